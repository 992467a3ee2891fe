// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/EditBox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QValidator>
#include <algorithm>
#include <limits>

namespace leerkist {

namespace {

// The last guard: whatever way text arrives (input methods included), nothing from a line break on
// stays in the box.
class SingleLineValidator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        const QString kept = EditBox::firstLine(input);
        if (kept.size() != input.size()) {
            input = kept;
            pos = std::min(pos, static_cast<int>(kept.size()));
        }
        return Acceptable;
    }
};

} // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new SingleLineValidator(this));
}

// A plain scan rather than a regular expression: this runs on every change of every box, the first time
// before the main window is painted, and the expression engine costs half a megabyte of memory to start.
QString EditBox::firstLine(const QString& text) {
    const auto end = std::find_if(text.cbegin(), text.cend(),
                                  [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); });
    return end == text.cend() ? text : text.left(end - text.cbegin());
}

// Each way of pasting inserts only the first line itself: the validator alone, seeing the text after the
// paste, would also cut off the box's own text that follows the cursor.
void EditBox::pasteFirstLine(bool fromSelection) {
    if (isReadOnly())
        return;
    const QClipboard::Mode mode = fromSelection ? QClipboard::Selection : QClipboard::Clipboard;
    const QString text = firstLine(QGuiApplication::clipboard()->text(mode));
    if (!text.isEmpty() || hasSelectedText())
        insert(text);
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        pasteFirstLine(false);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditBox::mouseReleaseEvent(QMouseEvent* event) {
    // A middle click pastes the primary selection on X11.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteFirstLine(true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void EditBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's own Paste would insert every line; this one keeps the first. Its action is found by what it
    // does, as its text is translated and it has no name: a disconnect reports whether a connection of its
    // trigger to paste() was there (made by slot index, as Qt 6.4 makes it, or by member function).
    const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    const QMetaMethod paste = staticMetaObject.method(staticMetaObject.indexOfSlot("paste()"));
    for (QAction* action : menu->actions()) {
        if (disconnect(action, triggered, this, paste) ||
            disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            connect(action, &QAction::triggered, this, [this] { pasteFirstLine(false); });
    }
    menu->popup(event->globalPos());
}

void EditBox::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    if (dropped == nullptr || !dropped->hasText() || firstLine(dropped->text()) == dropped->text()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData firstLineOnly;
    firstLineOnly.setText(firstLine(dropped->text()));
    QDropEvent trimmed(event->position(), event->possibleActions(), &firstLineOnly, event->buttons(),
                       event->modifiers(), event->type());
    trimmed.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&trimmed);
    event->setAccepted(trimmed.isAccepted());
    event->setDropAction(trimmed.dropAction());
}

} // namespace leerkist

#include "EditBox.moc"
