// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace leerkist {

// A window of the exercise chain. Created hidden; showAndActivate() brings it up on top and gives it the
// focus. Closing a window hides it and keeps what was typed; the program ends when the main window
// closes, because only that window quits the application on close.
class ChainWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChainWindow(QWidget* parent = nullptr);

    void showAndActivate();

    // Paints the window's background in `colour` (for colours that are not fixed in the layout).
    void setBackgroundColour(const QColor& colour);

    // Places the frame at (left, top) of the screen, where the window was designed to stand.
    void placeAt(const QPoint& topLeft);

signals:
    // The exercise has recorded its results; the chain shows the next window.
    void finished();
};

} // namespace leerkist
