// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

namespace leerkist::choosing {

// What a child who reads little knows its name by: a big initial on a colour, both the same for that name
// every time, in every class and on every PC.
struct NameBadge {
    QString initial; // the name's first letter (or digit), as a capital
    QColor colour;   // one of a few bright colours that a white initial stands out on

    bool operator==(const NameBadge&) const = default;
};

NameBadge badgeOf(const QString& name);

} // namespace leerkist::choosing
