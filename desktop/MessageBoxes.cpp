// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MessageBoxes.h"

#include "desktop/ApplicationTitle.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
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
// its final size, so it is placed again once shown.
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
// A spacer as wide as the text, in a row of its own below the text, makes the text's column that wide.
void widenToTheText(QMessageBox& box, const QString& text) {
    const QScreen* screen = boxScreen();
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr || screen == nullptr)
        return;
    const QFontMetrics metrics(QApplication::font("QMessageBoxLabel"));
    const int textWidth = metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::TextExpandTabs, text).width();
    const int halfScreen = screen->availableGeometry().width() / 2;
    // The text stands in the last column, beside the icon.
    grid->addItem(new QSpacerItem(std::min(textWidth, halfScreen), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), grid->columnCount() - 1);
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
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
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
