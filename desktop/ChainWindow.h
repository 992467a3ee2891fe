// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace leerkist {

// A window of the exercise chain. Created hidden with only its caption, size and name; its contents
// (controls, style sheet, texts) are built by ensureBuilt(), which showing the window calls first, so a
// window the child has not reached costs nothing at start-up. showAndActivate() brings it up on top and
// gives it the focus. Closing a window hides it and keeps what was typed; the program ends when the main
// window closes, because only that window quits the application on close.
class ChainWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChainWindow(QWidget* parent = nullptr);

    // Builds the window's contents if they have not been built yet. Call it before looking inside a window
    // that has not been shown.
    void ensureBuilt();
    bool isBuilt() const { return built_; }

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
    // What the window shows before it is built, the same as its layout sets: its object name, caption and
    // client size.
    void presetFrame(const QString& name, const QString& caption, QSize size);

    // Sets up the window's controls and fills them; runs once, from ensureBuilt().
    virtual void build() = 0;

    bool event(QEvent* event) override;

signals:
    // The exercise has recorded its results; the chain shows the next window.
    void finished();

private:
    // Selects the text of the box that has the focus, so typing replaces it.
    void selectFocusedBoxText();

    ChainWindow* owner_ = nullptr;
    bool built_ = false;
    bool activatedBefore_ = false;
};

} // namespace leerkist
