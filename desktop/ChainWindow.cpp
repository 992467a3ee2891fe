// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/ChainWindow.h"

#include <QFont>
#include <QStyle>

namespace leerkist {

ChainWindow::ChainWindow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    // Later windows only hide when closed; the main window turns this back on.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The font common to every window; controls with a font of their own set it in their layout.
    QFont common(QStringLiteral("MS Sans Serif"));
    common.setPixelSize(11);
    setFont(common);
}

void ChainWindow::setBackgroundColour(const QColor& colour) {
    setStyleSheet(styleSheet() + QStringLiteral("\nQWidget#%1 { background-color: %2; }").arg(objectName(), colour.name()));
    // A second style sheet on the same window is not picked up until the window is polished anew.
    style()->unpolish(this);
    style()->polish(this);
}

void ChainWindow::showAndActivate() {
    show();
    raise();
    activateWindow();
}

void ChainWindow::placeAt(const QPoint& topLeft) { move(topLeft); }

} // namespace leerkist
