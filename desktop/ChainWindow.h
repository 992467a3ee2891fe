// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLineEdit;

namespace leerkist {

// A window of the exercise chain; its subclass sets up its layout in its constructor. A window made
// without an owner is the main window: closing it ends the program. A window made with an owner belongs to
// it: a child of the owner that Qt hands to the window system as a dialog-type window transient for it, so
// the desktop gives the program one task-bar entry and minimises the windows together; closing it only
// hides it. showAndActivate() brings a window up on top and gives it the focus.
class ChainWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChainWindow(QWidget* owner = nullptr);

    void showAndActivate();

    // Places the frame at (left, top) of the screen, where the window was designed to stand, when the window
    // is then wholly within reach on the screen it opens on; otherwise as near there as it is (see
    // placeWithinReach). The size never changes.
    void placeAt(QPoint topLeft);

signals:
    // The exercise has recorded its results; the chain shows the next window.
    void finished();

protected:
    // Makes `box` the control that has the focus when the window first comes up, its text selected so that
    // typing replaces it; Qt keeps both until then. Called once the box holds its text, as a new text
    // clears the selection.
    static void startIn(QLineEdit* box);
};

// Where a window designed with its frame at `designed` and a client area of `clientSize` stands in the
// available area of a screen (task bars left out). It stays where designed when its client area, every
// control a child can reach, lies inside the area; otherwise it moves the least distance that brings the
// client area inside; along a side where the window is larger than the area, its frame starts at the area's
// edge, so that its title bar can be reached. The frame is the one the layouts were drawn with.
QPoint placeWithinReach(QPoint designed, QSize clientSize, QRect available);

struct DesignedFrame {
    static constexpr int Left = 4;   // border
    static constexpr int Top = 30;   // border and title bar
    static constexpr int Width = 8;  // both borders
    static constexpr int Height = 34;
};

} // namespace leerkist
