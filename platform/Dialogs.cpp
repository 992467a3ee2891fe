/*
 * Shows messages and errors in a box with one OK button, returning once it is closed.
 */
#include "platform/Dialogs.h"

#include "platform/ApplicationTitle.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace leerkist {

namespace {

void RunBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::NoButton);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Keeps Qt from reading a text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void ShowMessage(const QString& text) { RunBox(QMessageBox::NoIcon, text); }

QString ErrorReportText(const QString& message) {
    // Letters and digits sort above the full stop, "!" below it: "fout" becomes "fout.", "fout!"
    // stays.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void ShowException(const std::exception& error) {
    // A widget still grabbing the mouse would take the clicks meant for the box.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    RunBox(QMessageBox::Critical, ErrorReportText(QString::fromLocal8Bit(error.what())));
}

} // namespace leerkist
