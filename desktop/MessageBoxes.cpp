// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MessageBoxes.h"

#include "desktop/ApplicationTitle.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace leerkist {

namespace {

void runBox(QMessageBox::Icon icon, const QString& text) {
    // Parented to the window the child is using, so the box stands over it and belongs to its program.
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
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

} // namespace leerkist
