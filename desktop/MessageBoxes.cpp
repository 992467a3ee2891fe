// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/MessageBoxes.h"

#include "desktop/ApplicationTitle.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace leerkist {

namespace {

// A message box whose button stands centred below the text and whose text is laid out on one line as long
// as it fits within half the screen's width, and wrapped within that width when it does not. Qt's own
// box wraps at about 500 pixels whatever the screen.
class ChildMessageBox final : public QMessageBox {
    Q_OBJECT
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // Qt sizes the box by its own rules first
        fitTextToHalfScreen();
    }

private:
    void fitTextToHalfScreen() {
        // Qt sets the buttons' alignment from the style whenever the style changes, so it is set here.
        if (auto* buttons = findChild<QDialogButtonBox*>())
            buttons->setCenterButtons(true);
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label == nullptr)
            return;
        const int limit = screen()->availableGeometry().width() / 2;
        label->setWordWrap(false);
        const int natural = label->sizeHint().width();
        label->setWordWrap(natural > limit);
        label->setFixedWidth(std::min(natural, limit));
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const int width = std::max(layout()->totalSizeHint().width(), layout()->totalMinimumSize().width());
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                         : layout()->totalSizeHint().height();
        setFixedSize(width, std::max(height, layout()->totalMinimumSize().height()));
    }
};

void runBox(QMessageBox::Icon icon, const QString& text) {
    // Parented to the window the child is using, so the box stands over it and belongs to its program.
    const QPointer<QWidget> owner = QApplication::activeWindow();
    ChildMessageBox box(icon, applicationTitle(), text, QMessageBox::NoButton, owner);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // The keyboard goes back to the window the child was using, also where no window manager hands it back.
    if (owner != nullptr && owner->isVisible())
        owner->activateWindow();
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

#include "MessageBoxes.moc"
