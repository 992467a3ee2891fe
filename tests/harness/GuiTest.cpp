// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/GuiTest.h"

#include "desktop/ApplicationTitle.h"
#include "app/Spelling1Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace leerkist::testing {

void PrintTo(const Message& message, std::ostream* os) {
    *os << "{caption=\"" << message.caption.toStdString() << "\", text=\"" << message.text.toStdString()
        << "\", icon=" << static_cast<int>(message.icon) << ", buttons=[" << message.buttons.join(u',').toStdString()
        << "]}";
}

std::string editionName(const ::testing::TestParamInfo<Edition>& param) {
    return param.param == Edition::Music ? "Music" : "Silent";
}

Message infoBox(const QString& text) { return {applicationTitle(), text, QMessageBox::NoIcon, {QStringLiteral("OK")}}; }

Message errorBox(const QString& reportText) {
    return {applicationTitle(), reportText, QMessageBox::Critical, {QStringLiteral("OK")}};
}

ModalRecorder::ModalRecorder(QObject* parent) : QObject(parent) { QApplication::instance()->installEventFilter(this); }

ModalRecorder::~ModalRecorder() { QApplication::instance()->removeEventFilter(this); }

bool ModalRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            // Queued: the box has not finished showing yet (its own showEvent adds buttons and places it),
            // and exec() enters its event loop only after show() returns.
            QMetaObject::invokeMethod(
                this, [this, shown = QPointer<QMessageBox>(box)] { recordAndClose(shown.data()); },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalRecorder::recordAndClose(QMessageBox* box) {
    if (box == nullptr)
        return;
    Message message{box->windowTitle(), box->text(), box->icon(), {}};
    for (QAbstractButton* button : box->buttons())
        message.buttons << button->text();
    messages_.push_back(message);
    // A box that went away by itself was seen all the same; there is nothing left to look at or press.
    if (!box->isVisible())
        return;
    if (look_)
        look_();
    // Closing with the OK button, as the child does.
    if (QAbstractButton* ok = box->defaultButton())
        ok->click();
    else
        box->reject();
}

bool ModalRecorder::waitFor(std::size_t count, int timeoutMs) {
    return QTest::qWaitFor([&] { return messages_.size() >= count; }, timeoutMs);
}

std::vector<Message> ModalRecorder::take() { return std::exchange(messages_, {}); }

QStringList ModalRecorder::takeTexts() {
    QStringList texts;
    for (const Message& m : take())
        texts << m.text;
    return texts;
}

void GuiTest::SetUp() {
    ASSERT_TRUE(folder_.isValid());
    previousFolder_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
}

void GuiTest::TearDown() {
    app.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    // Nothing a test made outlives it: every top-level widget left is a failure, and is removed so that the
    // next test starts as the first one did.
    const QWidgetList left = QApplication::topLevelWidgets();
    for (const QWidget* widget : left)
        ADD_FAILURE() << "top-level widget left behind: " << widget->metaObject()->className() << " \""
                      << widget->objectName().toStdString() << "\" " << (widget->isVisible() ? "shown" : "hidden");
    std::vector<QPointer<QWidget>> leftBehind(left.begin(), left.end());
    for (const QPointer<QWidget>& widget : leftBehind)
        delete widget.data(); // a window's own child windows go with it
    EXPECT_TRUE(recorder.take().empty()) << "message boxes the test did not check";
    QDir::setCurrent(previousFolder_);
}

void GuiTest::start(Edition edition) {
    app = std::make_unique<WindowChain>(edition);
    app->spelling1()->showAndActivate();
    QApplication::processEvents();
}

QLineEdit* GuiTest::lineEdit(QWidget* form, const char* name) { return control<QLineEdit>(form, name); }

QPushButton* GuiTest::button(QWidget* form, const char* name) { return control<QPushButton>(form, name); }

void GuiTest::type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    EXPECT_EQ(box->text(), text);
}

void GuiTest::click(QWidget* control) {
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

void GuiTest::click(QWidget* form, const char* buttonName) { click(button(form, buttonName)); }

QString GuiTest::pathOf(const QString& name) const { return QDir(folder_.path()).filePath(name); }

std::string GuiTest::readFile(const QString& name) const {
    QFile file(pathOf(name));
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

void GuiTest::writeFile(const QString& name, const std::string& bytes) const {
    QFile file(pathOf(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

} // namespace leerkist::testing
