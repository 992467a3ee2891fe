// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// "Wie ben jij?" offscreen: a button per child with its name and badge, in the order given; the keys and the
// mouse that choose, Escape that chooses nothing; the edition's colour; a class of 30 on the screen given.
#include "choosing/NameBadge.h"
#include "choosing/NameChoiceWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace leerkist::choosing {
namespace {

std::vector<ChoosableChild> classOf(const QStringList& names) {
    std::vector<ChoosableChild> children;
    for (const QString& name : names)
        children.push_back({name, "/klas/" + name.toStdString()});
    return children;
}

QStringList thirtyNames() {
    QStringList names;
    for (int i = 1; i <= 30; ++i)
        names.append(QStringLiteral("Kind nummer %1").arg(i));
    return names;
}

// The colour of a button's badge, read from its icon beside the initial.
QRgb badgeColourOn(const QPushButton* button) {
    const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
    return picture.pixel(picture.width() / 7, picture.height() / 2) & 0xffffffu;
}

class NameChoice : public ::testing::Test {
protected:
    void show(const QStringList& names, Edition edition = Edition::Music) {
        window = std::make_unique<NameChoiceWindow>(classOf(names), edition);
        window->fitToScreen();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window.reset();
        // No window of the test outlives it.
        const QWidgetList windows = QApplication::topLevelWidgets();
        EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); }));
    }
    QPushButton* focused() const { return qobject_cast<QPushButton*>(QApplication::focusWidget()); }
    std::unique_ptr<NameChoiceWindow> window;
};

TEST_F(NameChoice, AButtonPerChildWithItsNameAndBadgeInTheOrderGiven) {
    const QStringList names = {QStringLiteral("Anna de Vries"), QStringLiteral("bram"), QStringLiteral("Émile")};
    show(names);
    ASSERT_EQ(window->childButtons().size(), 3u);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Wie ben jij?"));
    for (int i = 0; i < 3; ++i) {
        const QPushButton* button = window->childButtons()[static_cast<std::size_t>(i)];
        EXPECT_EQ(button->text(), names[i]);
        // A screen reader hears the name.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QPushButton*>(button));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), names[i]);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_EQ(badgeColourOn(button), badgeOf(names[i]).colour.rgb() & 0xffffffu) << names[i].toStdString();
    }
    EXPECT_EQ(focused(), window->childButtons().front());
}

TEST_F(NameChoice, ABadgeStaysTheSameForANameWhateverTheClass) {
    show({QStringLiteral("Anna"), QStringLiteral("Bram"), QStringLiteral("Fien")});
    const QRgb fienFirst = badgeColourOn(window->childButtons()[2]);
    window.reset();
    show({QStringLiteral("Fien"), QStringLiteral("Zoef")});
    EXPECT_EQ(badgeColourOn(window->childButtons()[0]), fienFirst);
}

// What the child does, and who is chosen (-1: nobody, the window rejected).
struct KeysCase {
    const char* name;
    std::function<void(NameChoiceWindow*)> act;
    int chosen;
};

void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

const QStringList FourNames = {QStringLiteral("Anna"), QStringLiteral("Bram"), QStringLiteral("Bert"),
                               QStringLiteral("Émile")};

void keys(QWidget* window, const QList<Qt::Key>& keys) {
    for (Qt::Key key : keys)
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window, key);
}

const KeysCase KeysCases[] = {
    {"EnterChoosesTheFirstNameThatHasTheFocus", [](NameChoiceWindow* w) { keys(w, {Qt::Key_Return}); }, 0},
    {"LettersThenEnter",
     [](NameChoiceWindow* w) {
         QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("be"));
         keys(w, {Qt::Key_Enter});
     },
     2},
    {"ALetterWithoutItsAccent",
     [](NameChoiceWindow* w) {
         QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("e"));
         keys(w, {Qt::Key_Return});
     },
     3},
    {"TheSameLetterAgainGoesToTheNextName",
     [](NameChoiceWindow* w) {
         QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bb"));
         keys(w, {Qt::Key_Return});
     },
     2},
    {"ArrowsAlongTheRow", [](NameChoiceWindow* w) { keys(w, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return}); }, 1},
    {"TabAndBacktab", [](NameChoiceWindow* w) { keys(w, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return}); }, 2},
    {"SpaceAsOnAnyButton", [](NameChoiceWindow* w) { keys(w, {Qt::Key_Right, Qt::Key_Space}); }, 1},
    {"AClick", [](NameChoiceWindow* w) { QTest::mouseClick(w->childButtons()[3], Qt::LeftButton); }, 3},
    {"EscapeChoosesNobody", [](NameChoiceWindow* w) { keys(w, {Qt::Key_Right, Qt::Key_Escape}); }, -1},
    {"ClosingChoosesNobody", [](NameChoiceWindow* w) { w->close(); }, -1},
    {"LettersOfNoNameLeaveTheFocus",
     [](NameChoiceWindow* w) {
         keys(w, {Qt::Key_Right});
         QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xyz"));
         keys(w, {Qt::Key_Return});
     },
     1},
};

class NameChoiceKeys : public NameChoice, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(NameChoiceKeys, ChooseTheChildOrNobody) {
    show(FourNames);
    GetParam().act(window.get());
    if (GetParam().chosen < 0) {
        EXPECT_EQ(window->result(), QDialog::Rejected);
        EXPECT_FALSE(window->chosen().has_value());
    } else {
        EXPECT_EQ(window->result(), QDialog::Accepted);
        ASSERT_TRUE(window->chosen().has_value());
        EXPECT_EQ(window->chosen()->name, FourNames[GetParam().chosen]);
        EXPECT_EQ(window->chosen()->folder, "/klas/" + FourNames[GetParam().chosen].toStdString());
    }
    EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, NameChoiceKeys, ::testing::ValuesIn(KeysCases),
                         [](const ::testing::TestParamInfo<KeysCase>& row) { return std::string(row.param.name); });

TEST_F(NameChoice, OneChildIsOneButtonThatEnterChooses) {
    show({QStringLiteral("Fien")});
    ASSERT_EQ(window->childButtons().size(), 1u);
    EXPECT_EQ(focused(), window->childButtons().front());
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_TRUE(window->chosen().has_value());
    EXPECT_EQ(window->chosen()->name, QStringLiteral("Fien"));
}

TEST_F(NameChoice, TheEditionsOwnColour) {
    for (const auto& [edition, colour] : {std::pair{Edition::Music, QColor(0xb9d1ea)}, std::pair{Edition::Silent, QColor(0xa6caf0)}}) {
        show({QStringLiteral("Fien")}, edition);
        EXPECT_EQ(window->grab().toImage().pixelColor(2, 2), colour);
        window.reset();
    }
}

// A class of 30 on the screen the test is given: the window lies on it, and Tab brings every name into view;
// on a school laptop (LEERKIST_WHOLE_CLASS_SHOWN=1) every name is in view at once.
class NameChoiceScreen : public NameChoice {};

TEST_F(NameChoiceScreen, AClassOfThirtyIsWhollyReachable) {
    show(thirtyNames());
    const QRect available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->geometry())) << window->geometry().width() << "x" << window->geometry().height();
    const auto* area = window->findChild<QScrollArea*>(QStringLiteral("childrenArea"));
    ASSERT_NE(area, nullptr);
    const bool wholeShown = qEnvironmentVariableIntValue("LEERKIST_WHOLE_CLASS_SHOWN") == 1;
    for (std::size_t i = 0; i < window->childButtons().size(); ++i) {
        QPushButton* button = window->childButtons()[i];
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_EQ(focused(), button);
        const QRect inView(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(area->viewport()->rect().contains(inView));
        if (wholeShown) {
            EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
        }
        QTest::keyClick(button, Qt::Key_Tab);
    }
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
}

} // namespace
} // namespace leerkist::choosing
