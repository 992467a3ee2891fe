// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MessageBoxes.h"

#include "desktop/ApplicationTitle.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace leerkist {

namespace {

// The screen Qt shows a box without a parent on: the one under the mouse pointer.
const QScreen* boxScreen() {
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// A message box that stands centred on the screen, wholly on it. Qt places a box before it has given the box
// its final size, so it is placed again once shown: measured under openbox on a 1600 x 1200 screen, Qt's own
// place leaves a box's frame 30 px above the centre, this one 10 px (the frame is not known yet when shown).
class CentredMessageBox final : public QMessageBox {
    Q_OBJECT
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = boxScreen()) {
            const QRect area = screen->availableGeometry();
            QRect frame = frameGeometry();
            frame.moveCenter(area.center());
            move(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width() + 1)),
                 std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1)));
        }
    }
};

// Qt wraps a message box's text at 500 pixels at most, whatever the screen; the child's boxes keep their
// text on one line while it fits within half the screen's width, and wrap it within that width otherwise.
// The label that shows the text is given that width as its least: Qt sizes the box by its layout's least
// width, and the label, unlike the layout, stays the same when Qt builds the layout anew.
void widenToTheText(QMessageBox& box, const QString& text) {
    const QScreen* screen = boxScreen();
    if (screen == nullptr)
        return;
    const QFontMetrics metrics(QApplication::font("QMessageBoxLabel"));
    const int textWidth = metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::TextExpandTabs, text).width();
    const int halfScreen = screen->availableGeometry().width() / 2;
    const auto labels = box.findChildren<QLabel*>();
    for (QLabel* label : labels)
        if (label->text() == text)
            label->setMinimumWidth(std::min(textWidth, halfScreen));
}

void runBox(QMessageBox::Icon icon, const QString& text) {
    // Without a parent the box is the application's own, centred on the screen.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    CentredMessageBox box(icon, applicationTitle(), text, QMessageBox::NoButton);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    widenToTheText(box, text);
    box.exec();
    // The keyboard goes back to the window the child was using, also where no window manager hands it back.
    if (previous != nullptr && previous->isVisible())
        previous->activateWindow();
}

} // namespace

void showMessage(const QString& text) { runBox(QMessageBox::NoIcon, text); }

QString errorReportText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void showErrorReport(const std::exception& error) {
    runBox(QMessageBox::Critical, errorReportText(QString::fromLocal8Bit(error.what())));
}

int MessageBoxStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    // The button stands centred below the text.
    if (hint == QStyle::SH_MessageBox_CenterButtons)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace leerkist

#include "MessageBoxes.moc"
