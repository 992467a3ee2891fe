// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/ChainWindow.h"

#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QStyle>
#include <QWindow>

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

void ChainWindow::presetFrame(const QString& name, const QString& caption, QSize size) {
    setObjectName(name);
    setWindowTitle(caption);
    resize(size);
}

void ChainWindow::ensureBuilt() {
    if (built_)
        return;
    built_ = true;
    build();
    // Polished as a whole once its controls exist, as a window built at once is: the controls then take
    // the window's font where their style sheet rules give none.
    ensurePolished();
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

void ChainWindow::placeAt(QPoint topLeft) { move(topLeft); }

void ChainWindow::setVisible(bool visible) {
    if (visible)
        ensureBuilt();
    // The desktop learns whom the window belongs to before it first appears.
    if (visible && owner_ != nullptr) {
        winId();
        owner_->winId();
        windowHandle()->setTransientParent(owner_->windowHandle());
    }
    QWidget::setVisible(visible);
}

bool ChainWindow::event(QEvent* event) {
    // Qt polishes every new widget on the next turn of the event loop; a bare window waits until it is built.
    if (event->type() == QEvent::PolishRequest && !built_)
        return true;
    // Anything else that polishes the window needs its controls first.
    if (event->type() == QEvent::Polish && !built_)
        ensureBuilt();
    // On the first activation the text of the first box is selected, so that typing replaces it.
    if (event->type() == QEvent::WindowActivate && !activatedBefore_) {
        activatedBefore_ = true;
        const bool handled = QWidget::event(event);
        // Qt would give the focus to the first control right after this event; it is given here so that the
        // box's text can be selected with it.
        if (focusWidget() == nullptr)
            focusNextPrevChild(true);
        selectFocusedBoxText();
        return handled;
    }
    return QWidget::event(event);
}

void ChainWindow::selectFocusedBoxText() {
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget()))
        box->selectAll();
}

} // namespace leerkist
