// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/ChainWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <QFont>
#include <QLineEdit>

#include <algorithm>

namespace leerkist {

namespace {

// A window of its own with the frame and buttons of a normal window, which Qt hands to the window system
// as transient for its parent (on X11 WM_TRANSIENT_FOR, on Wayland xdg_toplevel.set_parent).
constexpr Qt::WindowFlags OwnedWindowFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

} // namespace

ChainWindow::ChainWindow(QWidget* owner) : QWidget(owner, owner != nullptr ? OwnedWindowFlags : Qt::Window) {
    setAttribute(Qt::WA_StyledBackground);
    // Only the main window ends the program when it is closed; the others hide.
    setAttribute(Qt::WA_QuitOnClose, owner == nullptr);
    // The font common to every window; controls with a font of their own set it in their layout.
    QFont common(QStringLiteral("MS Sans Serif"));
    common.setPixelSize(11);
    setFont(common);
}

void ChainWindow::showAndActivate() {
    show();
    raise();
    activateWindow();
}

QPoint placeWithinReach(QPoint designed, QSize clientSize, QRect available) {
    const auto alongOneSide = [](int frameStart, int frameBefore, int clientLength, int areaStart, int areaLength) {
        const int clientStart = frameStart + frameBefore;
        if (clientLength > areaLength)
            return areaStart;
        const int shift = std::clamp(clientStart, areaStart, areaStart + areaLength - clientLength) - clientStart;
        return frameStart + shift;
    };
    return {alongOneSide(designed.x(), DesignedFrame::Left, clientSize.width(), available.x(), available.width()),
            alongOneSide(designed.y(), DesignedFrame::Top, clientSize.height(), available.y(), available.height())};
}

void ChainWindow::placeAt(QPoint topLeft) {
    // The screen the window opens on: the one its designed place lies on, else the main screen.
    const QRect designedFrame(topLeft, size() + QSize(DesignedFrame::Width, DesignedFrame::Height));
    const QScreen* screen = QGuiApplication::screenAt(designedFrame.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    move(screen != nullptr ? placeWithinReach(topLeft, size(), screen->availableGeometry()) : topLeft);
}

void ChainWindow::startIn(QLineEdit* box) {
    box->selectAll();
    box->setFocus();
}

} // namespace leerkist
