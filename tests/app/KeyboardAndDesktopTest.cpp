// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as a child meets them with the keyboard and as the desktop sees them: tab order, what Enter
// and Escape do, the first selection, windows belonging to the main one, the message box's layout, and the
// names a screen reader speaks.
#include "app/ArithmeticWindow.h"
#include "app/ClosingWindow.h"
#include "app/RiddleWindow.h"
#include "app/Spelling1Window.h"
#include "app/Spelling2Window.h"
#include "desktop/EditBox.h"
#include "desktop/MessageBoxes.h"
#include "exercises/Arithmetic.h"
#include "exercises/Spelling2.h"
#include "harness/GuiTest.h"

#include <QAccessible>
#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace leerkist::testing {
namespace {

// The numbers agree with each other: 12 right out of 15 is 80%. The line ends in CR LF like the
// other result lines, because it stands in for a finished first exercise in the results file.
const std::string kFirstLine = "SPELLEN: 12 goed en 3 fout.  Result is 80% goed.\r\n";

// Runs every test once per edition, on an app that is already started. Some tests type or look for
// focus without calling bringUp() first, so they rely on start() leaving the main window active
// with its first box focused.
class KeyboardTest : public GuiTest, public ::testing::WithParamInterface<Edition> {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        start(GetParam());
    }
    void TearDown() override {
        // The windows are hidden while the app still exists, before the base class cleans up.
        // windows() dereferences app unchecked, so a test on this fixture must not reset app
        // itself.
        for (ChainWindow* window : windows())
            window->hide();
        GuiTest::TearDown();
    }

    // Main window first, then the later ones. The pointers are borrowed from app and are of no use
    // once it is gone.
    std::array<ChainWindow*, 6> windows() const {
        return {app->spelling1(), app->arithmetic1(), app->spelling2(),
                app->arithmetic2(), app->riddle(),     app->closing()};
    }

    ChainWindow* bringUp(ChainWindow* window) {
        window->showAndActivate();
        // Showing and activating only take effect fully once their events are handled; without
        // this, a test that reads the focus widget next could still see the previous window's
        // control.
        QApplication::processEvents();
        return window;
    }

    // The object names that Tab (or Shift+Tab) visits from the focused control, one full round.
    static QStringList tabRound(ChainWindow* window, bool backwards) {
        QStringList visited;
        // Some control must hold the focus on entry, as the first key is sent to it. It also marks
        // the end of the round.
        QWidget* start = QApplication::focusWidget();
        // The longest order has 17 controls (eight sums, eight answers and a button), so 40 steps
        // leave ample room. The bound ends a walk that never gets back to its start, for instance
        // when a box keeps Tab for itself and its name is added again and again.
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* now = QApplication::focusWidget();
            // Losing the focus, or passing it to another window, ends the walk early; the list is
            // then too short and the caller's comparison fails.
            if (now == nullptr || now->window() != window)
                break;
            // The name is added before the check for the start, so a full round ends with the
            // starting control. From "word" forwards that gives copy, checkButton, giveUpButton,
            // word; with a single control, one Tab gives just that control.
            visited << now->objectName();
            if (now == start)
                break;
        }
        return visited;
    }
};

// Numbers run from 1, as in the object names: names("answer", 3) gives answer1, answer2, answer3.
QStringList names(const char* prefix, int count) {
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
    return list;
}

TEST_P(KeyboardTest, TabAndShiftTabCycleThroughEachWindowInItsOrderAndLeaveEveryMemo) {
    const bool music = GetParam() == Edition::Music;
    const struct {
        ChainWindow* window;
        QStringList order;
    } rows[] = {
        {app->spelling1(), {"word", "copy", "checkButton", "giveUpButton"}},
        {app->arithmetic1(), names("answer", 8) << "doneButton"},
        {app->spelling2(), names("answer", 9) << "doneButton"},
        {app->arithmetic2(), names("sum", 8) + names("answer", 8) << "doneButton"},
        {app->riddle(), QStringList{"grid"} + names("answer", 9) << "loadButton" << "instructions" << "doneButton"},
        {app->closing(), music ? QStringList{"playButton"} : QStringList{}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.window->windowTitle().toStdString());
        bringUp(row.window);
        // The silent closing window has nothing that takes the focus. Tabbing from nowhere is
        // impossible, so this row only checks that no control is focused.
        if (row.order.isEmpty()) {
            EXPECT_EQ(QApplication::focusWidget(), nullptr);
            continue;
        }
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), row.order.front());
        // One round forwards ends where it began; backwards visits the same controls in reverse.
        QStringList forwards = row.order.mid(1) << row.order.front();
        // Ending on the first control again matters for the next step too: the backwards round
        // starts from there.
        EXPECT_EQ(tabRound(row.window, false), forwards);
        QStringList backwards;
        // From the first control, Shift+Tab wraps to the last one and works back to the first, so
        // the plain reverse is the expected list, without the rotation the forward list needs:
        // giveUpButton, checkButton, copy, word.
        for (auto it = row.order.crbegin(); it != row.order.crend(); ++it)
            backwards << *it;
        EXPECT_EQ(tabRound(row.window, true), backwards);
        row.window->hide();
    }
}

TEST_P(KeyboardTest, TheFirstBoxsTextIsSelectedOnFirstActivationSoTypingReplacesIt) {
    // No click or selection comes first: the keys go to whatever has the focus. Text that was not
    // selected would stay beside the typed letters and break the exact comparison.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    EXPECT_EQ(lineEdit(app->spelling1(), "word")->text(), QStringLiteral("abc"));

    bringUp(app->arithmetic2());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7 x 7 ="));
    EXPECT_EQ(lineEdit(app->arithmetic2(), "sum1")->text(), QStringLiteral("7 x 7 ="));
}

TEST_P(KeyboardTest, EnterOnAFocusedButtonPressesItAndEnterOrEscapeInABoxDoNothing) {
    writeFile("UitkomstenKind.txt", kFirstLine);
    ChainWindow* spelling1 = app->spelling1();
    QLineEdit* copy = lineEdit(spelling1, "copy");
    type(copy, QStringLiteral("stoel"));
    // Return and the keypad's Enter are different keys in Qt, so both are tried. None of the three
    // may reach a button or close the window, which the checks below confirm by the absence of
    // messages, the unchanged text and the visible window.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(copy, key);
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_EQ(copy->text(), QStringLiteral("stoel"));
    EXPECT_TRUE(spelling1->isVisible());

    // Each button, focused and given Enter, does what its click does.
    const struct {
        ChainWindow* window;
        const char* button;
        Qt::Key key;
        // Only the first message is compared, since a press may lead to more than one. "Goed
        // gedaan!" depends on the "stoel" typed above; the sheets are left untouched, so all their
        // 8 or 9 answers count as wrong.
        QString firstMessage;
    } rows[] = {
        {spelling1, "checkButton", Qt::Key_Return, QStringLiteral("Goed gedaan!")},
        {app->arithmetic1(), "doneButton", Qt::Key_Enter, QStringLiteral("Jij hebt 0 goed en 8 fout!")},
        {app->spelling2(), "doneButton", Qt::Key_Return, QStringLiteral("Jij hebt 0 goed en 9 fout!")},
        {app->arithmetic2(), "doneButton", Qt::Key_Return, QStringLiteral("Jij hebt 0 goed en 8 fout!")},
        {app->riddle(), "loadButton", Qt::Key_Return, QStringLiteral("File not found.")},
        {app->riddle(), "doneButton", Qt::Key_Return, QStringLiteral("Jij hebt 0 goed en 9 fout!")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        bringUp(row.window);
        QPushButton* pressed = button(row.window, row.button);
        pressed->setFocus();
        QTest::keyClick(pressed, row.key);
        // Taking the messages after each press empties the recorder, so a row cannot pass on a
        // message left by the row before.
        const QStringList texts = recorder.takeTexts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.front(), row.firstMessage);
    }
    EXPECT_EQ(lineEdit(spelling1, "word")->text(), QStringLiteral("woord"));
    // Nothing here brings up the closing window, so it can only be visible because finishing the
    // riddle opened it.
    EXPECT_TRUE(app->closing()->isVisible());

    // "Geen zin meer?" by Enter evaluates, as its click does.
    bringUp(spelling1);
    // The only word checked so far was right, so the evaluation gives its praise for one attempt
    // without a mistake.
    button(spelling1, "giveUpButton")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(recorder.takeTexts(), QStringList{QStringLiteral("Heel goed gedaan! Jij bent een echte spel-expert!")});
}

TEST_P(KeyboardTest, TheLaterWindowsBelongToTheMainWindowAndClosingThemOnlyHidesThem) {
    // All windows are shown first, because windowHandle() stays null until a widget has its native
    // window.
    for (ChainWindow* window : windows())
        bringUp(window);
    QWindow* main = app->spelling1()->windowHandle();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->transientParent(), nullptr);
    for (ChainWindow* window : windows()) {
        if (window == app->spelling1())
            continue;
        SCOPED_TRACE(window->windowTitle().toStdString());
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), main);
        // Belonging to the main window must not turn a later one into a child widget inside it: it
        // stays a top-level window.
        EXPECT_TRUE(window->isWindow());
        // The pointer is used again right after closing, so closing must hide the window and not
        // delete it.
        window->close();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(app->spelling1()->isVisible());
    }
}

// Gives each KeyboardTest case two runs, with editionName supplying the suffix that tells them
// apart in the test output.
INSTANTIATE_TEST_SUITE_P(BothEditions, KeyboardTest, ::testing::Values(Edition::Music, Edition::Silent), editionName);

// A screen reader names every control a child can reach, and an answer box by the question it answers.
TEST_F(GuiTest, EveryFocusableControlHasANameAndADescriptionForAScreenReader) {
    // The Music edition is used because only there does the closing window have its play button,
    // which is looked up by name at the end.
    start(Edition::Music);
    const std::array<ChainWindow*, 6> windows = {app->spelling1(), app->arithmetic1(), app->spelling2(),
                                                 app->arithmetic2(), app->riddle(),     app->closing()};
    for (ChainWindow* window : windows) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Keeps what Tab can reach, plus labels. The next check then drops every label but the
            // pictures, so plain captions need no description of their own.
            if (!(control->focusPolicy() & Qt::TabFocus) && !qobject_cast<QLabel*>(control))
                continue;
            if (qobject_cast<QLabel*>(control) && control->objectName() != QLatin1String("picture"))
                continue;
            SCOPED_TRACE((window->objectName() + QLatin1Char('/') + control->objectName()).toStdString());
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(spoken, nullptr);
            // Trimmed, so a name of nothing but spaces counts as missing. A picture needs only a
            // name; the description is asked of controls that Tab reaches.
            EXPECT_FALSE(spoken->text(QAccessible::Name).trimmed().isEmpty());
            if (control->focusPolicy() & Qt::TabFocus) {
                EXPECT_FALSE(spoken->text(QAccessible::Description).trimmed().isEmpty());
            }
        }
    }
    const auto name = [](QWidget* window, const QString& control) {
        return QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(control))->text(QAccessible::Name);
    };
    // Sheet rows count from 0 and boxes from 1, so rows[0].sum must be the spoken name of answer1.
    // The riddle's boxes follow the same shift: item 0 is "dier 1".
    for (int row = 0; row < 8; ++row) {
        const QString answer = QStringLiteral("answer%1").arg(row + 1);
        EXPECT_EQ(name(app->arithmetic1(), answer), QString::fromStdString(arithmeticSheet1().rows[row].sum));
        EXPECT_EQ(name(app->arithmetic2(), answer), QString::fromStdString(arithmeticSheet2().rows[row].sum));
    }
    for (int item = 0; item < 9; ++item) {
        const QString answer = QStringLiteral("answer%1").arg(item + 1);
        EXPECT_EQ(name(app->spelling2(), answer), QString::fromStdString(spelling2Items()[item].sentence));
        EXPECT_EQ(name(app->riddle(), answer), QStringLiteral("dier %1").arg(item + 1));
    }
    EXPECT_EQ(name(app->closing(), QStringLiteral("playButton")), QStringLiteral("Klik hier!"));
    app->spelling1()->hide();
}

// The message box: its one button centred under the text, the text no wider than half the screen, and on
// one line when it fits there.
TEST_F(GuiTest, TheMessageBoxCentresItsButtonAndKeepsItsTextWithinHalfTheScreen) {
    start(Edition::Music);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int half = screen.width() / 2;
    // Which of the longer texts must wrap depends on the screen, so the log shows the limit that
    // applied.
    std::printf("half the screen is %d px\n", half);
    const QString verdict = QStringLiteral("Pippi zegt: Mijn aapje spelt zo goed als jou. Dat moet je nog een keer oefenen!");
    for (const QString& text : {QStringLiteral("Goed gedaan!"), verdict, verdict + QLatin1Char(' ') + verdict}) {
        SCOPED_TRACE(text.toStdString());
        // An ASSERT inside the callback only leaves the callback, not the test. This flag stays
        // false when that happens, or when no box appears at all, and the check after
        // showMessage() reports it.
        bool looked = false;
        // Installed before the message is shown, because the box can only be measured while it is
        // open. The callback refers to this round's locals, so it must not run after the round.
        recorder.onEachBox([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The label that shows the text.
            const QList<QLabel*> labels = box->findChildren<QLabel*>();
            // A message box can hold other labels, such as one for its icon, so the right one is
            // found by its text.
            const auto shown = std::find_if(labels.begin(), labels.end(), [&](const QLabel* l) { return l->text() == text; });
            ASSERT_NE(shown, labels.end());
            const QLabel* label = *shown;
            const QAbstractButton* ok = box->buttons().constFirst();
            // The button sits in a nested button box, so its position is mapped to the message box
            // before the two are compared.
            const QRect okRect(ok->mapTo(box, QPoint(0, 0)), ok->size());
            // One pixel of slack covers whole-number centres: a box 301 wide has its centre at
            // 150, while an 80 wide button at 110 has its centre at 149.
            EXPECT_LE(std::abs(okRect.center().x() - box->rect().center().x()), 1)
                << "box " << box->width() << " button at " << okRect.x() << " width " << okRect.width()
                << " buttons " << box->findChild<QDialogButtonBox*>()->geometry().x() << "+"
                << box->findChild<QDialogButtonBox*>()->geometry().width();
            // Compares with the label's last pixel row: a label at 20 with height 30 ends at row
            // 49, so the button may start at 50 at the earliest.
            EXPECT_GT(okRect.top(), label->mapTo(box, QPoint(0, 0)).y() + label->height() - 1);
            EXPECT_LE(label->width(), half);
            // Centred on the screen and wholly on it.
            EXPECT_TRUE(screen.contains(box->frameGeometry()));
            EXPECT_LE((box->frameGeometry().center() - screen.center()).manhattanLength(), 2);
            const int natural = label->fontMetrics().horizontalAdvance(text);
            // Whole-number division ignores spare height of less than a line: 40 px at a spacing
            // of 17 counts as 2 lines. The natural width above is that of the text on one line,
            // whatever wrapping the label applies.
            const int lines = label->height() / label->fontMetrics().lineSpacing();
            if (natural <= half) {
                EXPECT_EQ(lines, 1) << "width " << natural << " fits within " << half;
            } else {
                EXPECT_GE(lines, 2);
            }
            looked = true;
        });
        showMessage(text);
        EXPECT_TRUE(looked);
        EXPECT_EQ(recorder.takeTexts(), QStringList{text});
    }
    // The last callback still refers to locals of a finished round, so it is removed before any
    // other box can call it.
    recorder.onEachBox({});
    app->spelling1()->hide();
}

// The point in a box where a click or a drop puts the cursor before the character at `index`.
QPoint pointBefore(QLineEdit& box, int index) {
    const int middle = box.height() / 2;
    // Asking the box itself at each x avoids assumptions about fonts and margins. The first match
    // from the left wins; in an empty box index 0 matches at once, at the left edge.
    for (int x = 0; x < box.width(); ++x) {
        if (box.cursorPositionAt(QPoint(x, middle)) == index)
            return {x, middle};
    }
    // Reached when the index lies beyond the text or out of view. The failure is recorded but does
    // not stop the test, so a usable point is still returned.
    ADD_FAILURE() << "no point before character " << index;
    return {0, middle};
}

// Every way a child can paste into a box: the text arrives at the cursor, or where it is dropped or
// middle-clicked, and only its first line stays.
TEST(EditBoxTest, APasteKeepsOnlyItsFirstLineAndTheBoxHasNoLengthLimit) {
    EditBox box;
    box.resize(200, 30);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Qt's own default limit is 32767 characters, so the box must have raised it; the 40000
    // character paste at the end proves it in practice.
    EXPECT_EQ(box.maxLength(), std::numeric_limits<int>::max());
    // The position is ignored here, as in the menu variant: the caller has already put the cursor
    // where the text must arrive.
    const auto pasteFromClipboard = [](EditBox& into, const QString& text, int) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&into, Qt::Key_V, Qt::ControlModifier);
    };
    const auto pasteFromMenu = [](EditBox& into, const QString& text, int) {
        QGuiApplication::clipboard()->setText(text);
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), into.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&into, &request);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        // Paste by its mnemonic, as a child with a keyboard picks it.
        QTest::keyClick(menu, Qt::Key_P);
        // A closed menu is deleted later, by the event loop. Delivering that deletion now keeps an
        // old menu from lingering into the next paste.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto pasteSelection = [](EditBox& into, const QString& text, int at) {
        // The primary selection is separate from the ordinary clipboard, and it is what a middle
        // click pastes.
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(&into, Qt::MiddleButton, Qt::NoModifier, pointBefore(into, at));
    };
    const auto drop = [](EditBox& into, const QString& text, int at) {
        // The events only point to this data. sendEvent() handles each before it returns, so a
        // local object lives long enough.
        QMimeData dragged;
        dragged.setText(text);
        // A drag enters the box before it drops there: Qt hands the drop to the widget that took the drag.
        const QPoint point = pointBefore(into, at);
        QDragEnterEvent entered(point, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&into, &entered);
        ASSERT_TRUE(entered.isAccepted());
        QDropEvent dropped(point, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&into, &dropped);
        // A text that starts with a line break leaves nothing to insert, so for that row the box
        // may refuse the drop or accept it; the text afterwards is checked either way.
        EXPECT_TRUE(dropped.isAccepted() || text.startsWith(u'\n'));
    };
    const struct {
        const char* name;
        std::function<void(EditBox&, const QString&, int)> paste;
        bool available;
    } ways[] = {
        {"Ctrl+V", pasteFromClipboard, true},
        {"the context menu's Paste", pasteFromMenu, true},
        {"a middle click", pasteSelection, QGuiApplication::clipboard()->supportsSelection()},
        {"a drop", drop, true},
    };
    const struct {
        QString before;
        int cursor;
        QString pasted;
        // Only the pasted text is cut, not what was in the box: "x\ny" pasted at 2 in "abc" gives
        // "abxc", with the c kept. A tab is no line break and stays.
        QString after;
    } rows[] = {
        {"", 0, "katten\nfamilie", "katten"},
        {"", 0, "katten\r\nfamilie", "katten"},
        {"", 0, "katten\rfamilie", "katten"},
        {"abc", 2, "x\ny", "abxc"},
        {"", 0, "\nweg", ""},
        {"", 0, "met\ttab", "met\ttab"},
    };
    for (const auto& way : ways) {
        if (!way.available) {
            std::printf("skipped: pasting by %s, as the %s platform has no primary selection\n", way.name,
                        qPrintable(QGuiApplication::platformName()));
            continue;
        }
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(way.name) + ": " + row.pasted.toStdString());
            box.setText(row.before);
            // Comes after setText(), which moves the cursor to the end.
            box.setCursorPosition(row.cursor);
            way.paste(box, row.pasted, row.cursor);
            EXPECT_EQ(box.text(), row.after);
        }
    }
    // Whatever way a line break arrives, nothing from it on stays.
    box.clear();
    // Inserting from code bypasses keyboard, menu and mouse, so the cut cannot depend on handling
    // those alone.
    box.insert(QStringLiteral("een\ntwee"));
    EXPECT_EQ(box.text(), QStringLiteral("een"));
    const QString long40k(40000, QLatin1Char('a'));
    QGuiApplication::clipboard()->setText(long40k);
    box.clear();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text().size(), 40000);
}

// Apart from KeyboardTest, as it needs no tabbing helpers; each test starts the app itself.
class AccessibilityTest : public GuiTest, public ::testing::WithParamInterface<Edition> {};

// A screen reader announces each window as a window, and offers to press the closing picture where a click
// on it plays the tune, as it offers to press the button beside it.
TEST_P(AccessibilityTest, WindowsAreWindowsAndThePictureThatPlaysTheTuneCanBePressed) {
    start(GetParam());
    for (ChainWindow* window : app->windows()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Window) << window->windowTitle().toStdString();
    }
    const bool music = GetParam() == Edition::Music;
    // The flag says whether a press must be offered. The main window's picture never offers one,
    // and the closing picture only in the Music edition, as a silent click does nothing.
    const std::pair<QWidget*, bool> pictures[] = {
        {app->spelling1()->findChild<QWidget*>(QStringLiteral("picture")), false},
        {app->closing()->findChild<QWidget*>(QStringLiteral("picture")), music},
    };
    for (const auto& [picture, pressable] : pictures) {
        ASSERT_NE(picture, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Graphic);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
        QAccessibleActionInterface* actions = accessible->actionInterface();
        ASSERT_NE(actions, nullptr);
        // Compared with the flag, so a picture that wrongly offers a press fails just as one that
        // lacks it.
        EXPECT_EQ(actions->actionNames().contains(QAccessibleActionInterface::pressAction()), pressable);
    }
    if (music) {
        // Pressing it does what a click does: without the tune in the folder, the sound system says so.
        QAccessible::queryAccessibleInterface(pictures[1].first)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        // The report comes after the press has returned, so it is waited for, at most 10 seconds.
        EXPECT_TRUE(recorder.waitFor(1, 10000));
        EXPECT_EQ(recorder.take(), std::vector<Message>{errorBox(QStringLiteral("Resource not found."))});
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, AccessibilityTest, ::testing::Values(Edition::Music, Edition::Silent),
                         editionName);

} // namespace
} // namespace leerkist::testing
