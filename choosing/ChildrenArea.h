// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollArea>

namespace leerkist::choosing {

// The scroll area around the children's buttons. It asks for room for all of them, where Qt's own asks
// for a few lines at most, so that the window shows the whole class when the screen has room; a smaller
// screen gives it less, and the rest is scrolled to.
class ChildrenArea : public QScrollArea {
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget() != nullptr ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

} // namespace leerkist::choosing
