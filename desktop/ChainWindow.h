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
    void placeAt(QPoint topLeft);

    // Makes this a window that belongs to `owner` on the desktop (a transient window: no task-bar entry
    // of its own, minimised with its owner), while it stays a top-level widget with its own font and style.
    void belongTo(ChainWindow* owner) { owner_ = owner; }

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;

signals:
    // The exercise has recorded its results; the chain shows the next window.
    void finished();

private:
    // Selects the text of the box that has the focus, so typing replaces it.
    void selectFocusedBoxText();

    ChainWindow* owner_ = nullptr;
    bool activatedBefore_ = false;
};

} // namespace leerkist
