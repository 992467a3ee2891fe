// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace leerkist::overview {

// A tooltip that shows `text` as it is. Qt shows a tooltip that looks like markup as rich text, and would
// then draw a child's <font> and load a child's <img src>: such a text is given as rich text that holds
// it escaped.
QString plainToolTip(const QString& text);

} // namespace leerkist::overview
