#include "harness/GuiTest.h"

#include "platform/ApplicationTitle.h"
#include "windows/U_Leerkist.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace leerkist::testing {

void PrintTo(const Message& message, std::ostream* os) {
    *os << "{caption=\"" << message.caption.toStdString() << "\", text=\"" << message.text.toStdString()
        << "\", icon=" << static_cast<int>(message.icon) << ", buttons=[" << message.buttons.join(u',').toStdString()
        << "]}";
}

std::string EditionName(const ::testing::TestParamInfo<Edition>& param) {
    return param.param == Edition::Music ? "Music" : "Silent";
}

Message Info(const QString& text) { return {ApplicationTitle(), text, QMessageBox::NoIcon, {QStringLiteral("OK")}}; }

Message Error(const QString& reportText) {
    return {ApplicationTitle(), reportText, QMessageBox::Critical, {QStringLiteral("OK")}};
}

ModalRecorder::ModalRecorder() {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalRecorder::Poll);
    timer_.start();
}

void ModalRecorder::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    Message message{box->windowTitle(), box->text(), box->icon(), {}};
    for (QAbstractButton* button : box->buttons())
        message.buttons << button->text();
    messages_.push_back(message);
    if (look_)
        look_();
    // Closing with the OK button, as the child does.
    if (QAbstractButton* ok = box->defaultButton())
        ok->click();
    else
        box->reject();
}

std::vector<Message> ModalRecorder::Take() { return std::exchange(messages_, {}); }

QStringList ModalRecorder::TakeTexts() {
    QStringList texts;
    for (const Message& m : Take())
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
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << "window left open: " << w->objectName().toStdString();
    EXPECT_TRUE(recorder.Take().empty()) << "message boxes the test did not check";
    QDir::setCurrent(previousFolder_);
}

void GuiTest::Start(Edition edition) {
    app = CreateForms(edition, [this] { ++mainCloses; });
    app->Form1->Show();
    QApplication::processEvents();
}

QLineEdit* GuiTest::Edit(QWidget* form, const char* name) { return Control<QLineEdit>(form, name); }

QPushButton* GuiTest::Button(QWidget* form, const char* name) { return Control<QPushButton>(form, name); }

void GuiTest::Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    EXPECT_EQ(box->text(), text);
}

void GuiTest::Click(QWidget* control) {
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

void GuiTest::Click(QWidget* form, const char* buttonName) { Click(Button(form, buttonName)); }

QString GuiTest::PathOf(const QString& name) const { return QDir(folder_.path()).filePath(name); }

std::string GuiTest::ReadFile(const QString& name) const {
    QFile file(PathOf(name));
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

void GuiTest::WriteFile(const QString& name, const std::string& bytes) const {
    QFile file(PathOf(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

} // namespace leerkist::testing
