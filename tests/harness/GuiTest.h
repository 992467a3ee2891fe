// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/Edition.h"
#include "desktop/ChainWindow.h"
#include "app/WindowChain.h"

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QPoint>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;

namespace leerkist::testing {

// Names the two editions in parameterised test names.
std::string editionName(const ::testing::TestParamInfo<Edition>& param);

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
Message infoBox(const QString& text);
// The error report for a failure message (the "." is added as the report does).
Message errorBox(const QString& reportText);

// Watches for message boxes while a test drives the windows, records each one and presses OK, like a
// child closing it. Every box is seen as it is shown (an event filter on the application); the recording
// and the press follow in a queued call, which runs inside the box's own event loop once exec() has
// started it.
class ModalRecorder : public QObject {
    Q_OBJECT
public:
    explicit ModalRecorder(QObject* parent = nullptr);
    ~ModalRecorder() override;
    std::vector<Message> take();
    // Runs the event loop until `count` boxes have been seen since the last take(), or `timeoutMs` passed.
    bool waitFor(std::size_t count, int timeoutMs);
    QStringList takeTexts();

    // Runs while each box is still up, before it is closed: for looking at the windows behind it.
    void onEachBox(std::function<void()> look) { look_ = std::move(look); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recordAndClose(QMessageBox* box);
    std::vector<Message> messages_;
    std::function<void()> look_;
};

// A temporary working folder, the windows of one edition built exactly as start-up builds them, and
// helpers to type and click. Every test ends with no window left open.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the chain of `edition` with every window built, and shows the main window.
    void start(Edition edition);

    // The control named `name` in a window; fails the test when it does not exist.
    template <class T>
    T* control(QWidget* form, const char* name) {
        T* control = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << "no control " << name << " in " << form->objectName().toStdString();
        return control;
    }
    QLineEdit* lineEdit(QWidget* form, const char* name);
    QPushButton* button(QWidget* form, const char* name);

    // Replaces a box's text by typing, as a child would after selecting it.
    void type(QLineEdit* box, const QString& text);
    void click(QWidget* control);
    void click(QWidget* form, const char* buttonName);

    std::string readFile(const QString& name) const;
    void writeFile(const QString& name, const std::string& bytes) const;
    QString pathOf(const QString& name) const;

    std::unique_ptr<WindowChain> app;
    ModalRecorder recorder;

private:
    QTemporaryDir folder_;
    QString previousFolder_;
};

// Where each window's frame was designed to stand, in chain order, as the two editions' layouts place them:
// written out here, not taken from the table the windows are placed from.
inline std::array<QPoint, 6> designedFramePositions(Edition edition) {
    return edition == Edition::Music
               ? std::array{QPoint(312, 18), QPoint(339, 43), QPoint(218, 51), QPoint(178, 385), QPoint(168, 348),
                            QPoint(104, -12)}
               : std::array{QPoint(223, 112), QPoint(357, 134), QPoint(218, 51), QPoint(220, 485), QPoint(181, -5),
                            QPoint(121, -7)};
}

} // namespace leerkist::testing
