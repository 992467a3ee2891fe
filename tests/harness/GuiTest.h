#pragma once

#include "platform/Edition.h"
#include "platform/TForm.h"
#include "windows/P_Leerkist.h"

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;

namespace leerkist::testing {

// Names the two editions in parameterised test names.
std::string EditionName(const ::testing::TestParamInfo<Edition>& param);

// One modal box as the child saw it.
struct Message {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;

    bool operator==(const Message&) const = default;
};
void PrintTo(const Message& message, std::ostream* os);

// A plain message box with the program's title and one "OK", as the exercises show them.
Message Info(const QString& text);
// The error report for a failure message (the "." is added as the report does).
Message Error(const QString& reportText);

// Watches for modal message boxes while a test drives the windows, records each one and presses OK,
// like a child closing it. Runs inside the nested event loop of the box itself.
class ModalRecorder : public QObject {
public:
    ModalRecorder();
    std::vector<Message> Take();
    QStringList TakeTexts();

    // Runs while each box is still up, before it is closed: for looking at the windows behind it.
    void OnEachBox(std::function<void()> look) { look_ = std::move(look); }

private:
    void Poll();
    QTimer timer_;
    std::vector<Message> messages_;
    std::function<void()> look_;
};

// A temporary working folder, the windows of one edition built exactly as start-up builds them, and
// helpers to type and click. Every test ends with no window left open.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Start(Edition edition);

    // The control named `name` in a window; fails the test when it does not exist.
    template <class T>
    T* Control(QWidget* form, const char* name) {
        T* control = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << "no control " << name << " in " << form->objectName().toStdString();
        return control;
    }
    QLineEdit* Edit(QWidget* form, const char* name);
    QPushButton* Button(QWidget* form, const char* name);

    // Replaces a box's text by typing, as a child would after selecting it.
    void Type(QLineEdit* box, const QString& text);
    void Click(QWidget* control);
    void Click(QWidget* form, const char* buttonName);

    std::string ReadFile(const QString& name) const;
    void WriteFile(const QString& name, const std::string& bytes) const;
    QString PathOf(const QString& name) const;

    std::unique_ptr<Leerkist> app;
    ModalRecorder recorder;
    int mainCloses = 0;

private:
    QTemporaryDir folder_;
    QString previousFolder_;
};

} // namespace leerkist::testing
