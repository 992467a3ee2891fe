// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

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

    // Places the frame at (left, top) of the screen, where the window was designed to stand.
    void placeAt(QPoint topLeft);

signals:
    // The exercise has recorded its results; the chain shows the next window.
    void finished();

protected:
    // Adds a background colour to the window's own style sheet rules, for a colour that differs per edition.
    void setBackgroundColour(const QColor& colour);

    bool event(QEvent* event) override;

private:
    bool activatedBefore_ = false;
};

} // namespace leerkist
