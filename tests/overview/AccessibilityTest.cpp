// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window as a screen reader meets it, on a class folder on the offscreen platform: what each
// part is called and described through Qt's accessibility interfaces, the window's title on each page, the
// counts told when they change, and no focus or current row moved by a run that arrives.
#include "overview/models/ClassTableModel.h"
#include "overview/widgets/OverviewWindow.h"

#include "IsolatedSettings.h"
#include "WindowReading.h"
#include "support/NoLogins.h"
#include "support/ResultsRunWriter.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// GoogleTest prints texts in its messages as text.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace leerkist::overview {
namespace {

using testsupport::knowsNoLogin;
using testsupport::localTime;
using testsupport::ResultsRunWriter;

// The events the window sends to assistive technology while a test runs, by the object they are about.
struct SentEvent {
    QPointer<QObject> object;
    QAccessible::Event type;
};
std::vector<SentEvent> sentEvents;

void recordEvent(QAccessibleEvent* event) { sentEvents.push_back({event->object(), event->type()}); }

QString accessibleText(QObject* object, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face != nullptr ? face->text(text) : QStringLiteral("(no interface)");
}

// A class "klas 4b" of three children: anna has done two runs, bram one, Cor none yet.
class AccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        forgetWindowState();
        ASSERT_TRUE(root_.isValid());
        for (const char* made : {"klas 4b/anna", "klas 4b/bram", "klas 4b/Cor"})
            ASSERT_TRUE(QDir(root_.path()).mkpath(QString::fromLatin1(made)));
        const ResultsRunWriter anna(path("anna/UitkomstenKind.txt"));
        anna.workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
        anna.spelling1(6, 9, localTime(2026, 12, 15, 9, 0, 0));
        ResultsRunWriter(path("bram/UitkomstenKind.txt")).spelling1(12, 3, localTime(2026, 12, 15, 10, 0, 0));

        sentEvents.clear();
        QAccessible::installUpdateHandler(recordEvent);
        window = std::make_unique<OverviewWindow>(classFolder(), knowsNoLogin);
        window->show();
        ASSERT_TRUE(readWhole(*window));
        ASSERT_TRUE(window->showsClass());
        classTable = control<QTableView>("classTable");
        runTable = control<QTableView>("runTable");
    }

    void TearDown() override {
        window.reset();
        QApplication::processEvents();
        QAccessible::installUpdateHandler(nullptr);
        sentEvents.clear();
    }

    QString classFolder() const { return root_.filePath(QStringLiteral("klas 4b")); }
    std::string path(const char* inClass) const {
        return (classFolder() + QLatin1Char('/') + QString::fromLatin1(inClass)).toStdString();
    }

    template <class T> T* control(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The class table's row named `name`; a test that does not find it stops there (ASSERT_NO_FATAL_FAILURE),
    // never handing Qt a row that is not there.
    void classRowOf(const QString& name, int* found) const {
        const QAbstractItemModel* rows = classTable->model();
        QStringList names;
        for (int row = 0; row < rows->rowCount(); ++row) {
            names << rows->index(row, ClassTableModel::NameColumn).data().toString();
            if (names.last() == name) {
                *found = row;
                return;
            }
        }
        FAIL() << "no row " << name.toStdString() << " among "
               << names.join(QStringLiteral(", ")).toStdString();
    }

    // On X without a window manager the window asks for the focus itself.
    void activate() const {
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void openChild(const QString& name) {
        int row = -1;
        ASSERT_NO_FATAL_FAILURE(classRowOf(name, &row));
        window->openChild(row);
        ASSERT_EQ(window->shownChild(), name);
    }

    int eventsAbout(const QObject* object, QAccessible::Event type) const {
        int count = 0;
        for (const SentEvent& sent : sentEvents)
            count += sent.object == object && sent.type == type ? 1 : 0;
        return count;
    }

    QTemporaryDir root_;
    std::unique_ptr<OverviewWindow> window;
    QTableView* classTable = nullptr;
    QTableView* runTable = nullptr;
};

// Whether Qt sends events to assistive technology: only on a platform with a bridge to it, such as xcb with
// an AT-SPI bus (the _atspi run of this program); the offscreen platform has none.
bool accessibilityActive() {
    return QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
}

// The counts are said in the status bar, and a change of them is told without the focus going there.
TEST_F(AccessibilityTest, TheCountsAreInTheStatusBarAndAChangeIsTold) {
    auto* status = control<QLabel>("statusLabel");
    EXPECT_EQ(status->parentWidget(), static_cast<QWidget*>(window->statusBar()));
    EXPECT_EQ(accessibleText(status, QAccessible::Name),
              QStringLiteral("3 kinderen, waarvan 2 geoefend in deze periode, samen 3 keer."));
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        GTEST_SKIP() << "the offscreen platform sends no accessibility events; the _atspi run checks them";
    ASSERT_TRUE(accessibilityActive()) << "no AT-SPI bus answered";
    QWidget* focused = QApplication::focusWidget();

    sentEvents.clear();
    ResultsRunWriter(path("Cor/UitkomstenKind.txt")).spelling1(10, 0, localTime(2026, 12, 16, 9, 0, 0));
    ASSERT_TRUE(pollAndRead(*window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith(QStringLiteral("3 kinderen, waarvan 3 geoefend")); }))
        << status->text().toStdString();
    EXPECT_GE(eventsAbout(status, QAccessible::NameChanged), 1);
    EXPECT_EQ(accessibleText(status, QAccessible::Name), status->text());
    EXPECT_EQ(QApplication::focusWidget(), focused);

    // Nothing new, nothing told.
    sentEvents.clear();
    ASSERT_TRUE(pollAndRead(*window));
    QTest::qWait(200);
    EXPECT_EQ(eventsAbout(status, QAccessible::NameChanged), 0);
}

// A run that arrives moves neither the focus nor the current row of a view that does not have the focus.
TEST_F(AccessibilityTest, ARunThatArrivesMovesNoFocusNorCurrentRow) {
    activate();
    auto* period = control<QComboBox>("periodChoice");
    const struct {
        const char* page;
        QTableView* view;
        const char* writes;
    } cases[] = {
        {"class", classTable, "Cor/UitkomstenKind.txt"},
        {"anna", runTable, "anna/UitkomstenKind.txt"},
    };
    int minute = 0;
    for (const auto& c : cases) {
        if (c.view == runTable) {
            ASSERT_NO_FATAL_FAILURE(openChild(QStringLiteral("anna")));
        }
        c.view->selectionModel()->clear();
        period->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), period);
        sentEvents.clear();
        const int rowsBefore = c.view->model()->rowCount();
        ResultsRunWriter(path(c.writes)).spelling1(10, 0, localTime(2026, 12, 16, 11, minute++, 0));
        ASSERT_TRUE(pollAndRead(*window));
        if (c.view == runTable) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return c.view->model()->rowCount() == rowsBefore + 1; })) << c.page;
        }
        QTest::qWait(200);
        EXPECT_EQ(QApplication::focusWidget(), period) << c.page;
        EXPECT_FALSE(c.view->currentIndex().isValid()) << c.page;
        EXPECT_EQ(eventsAbout(c.view, QAccessible::Focus), 0) << c.page;
    }
}

// The window's title and the table of runs say where one is; back at the class the child's name is current.
TEST_F(AccessibilityTest, TheTitleAndTheTablesNameWhereOneIs) {
    activate();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Leerkist resultaten \u2014 klas 4b"));
    EXPECT_EQ(accessibleText(window.get(), QAccessible::Name), window->windowTitle());
    EXPECT_EQ(accessibleText(classTable, QAccessible::Name), QStringLiteral("De kinderen van de klas"));

    int bram = -1;
    ASSERT_NO_FATAL_FAILURE(classRowOf(QStringLiteral("bram"), &bram));
    classTable->setFocus();
    classTable->setCurrentIndex(classTable->model()->index(bram, 0));
    QTest::keyClick(classTable, Qt::Key_Return);
    ASSERT_EQ(window->shownChild(), QStringLiteral("bram"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Leerkist resultaten \u2014 bram"));
    EXPECT_EQ(accessibleText(runTable, QAccessible::Name), QStringLiteral("Alle keren van bram in de periode"));

    // Sorted another way while away, the class still comes back on bram's name.
    classTable->sortByColumn(ClassTableModel::RunsColumn, Qt::DescendingOrder);
    QTest::keyClick(runTable, Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(window->showsClass());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Leerkist resultaten \u2014 klas 4b"));
    EXPECT_EQ(QApplication::focusWidget(), classTable);
    ASSERT_NO_FATAL_FAILURE(classRowOf(QStringLiteral("bram"), &bram));
    EXPECT_EQ(classTable->currentIndex().row(), bram);
    EXPECT_EQ(classTable->currentIndex().column(), static_cast<int>(ClassTableModel::NameColumn));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(classTable);
    ASSERT_NE(table, nullptr);
    QAccessibleInterface* focused = table->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("bram"));
}

// The chart tells each exercise done in the period, from its first score to its latest, and how often.
TEST_F(AccessibilityTest, TheChartIsToldInWords) {
    const struct {
        QString child;
        QString described;
    } cases[] = {
        {QStringLiteral("anna"), QStringLiteral("SPELLEN 1 van 75 % naar 40 %, 2 keer; REKENEN 1 75 %, 1 keer; "
                                                "SPELLEN 2 100 %, 1 keer; REKENEN 2 50 %, 1 keer; RAADSEL 0 %, 1 keer.")},
        {QStringLiteral("bram"), QStringLiteral("SPELLEN 1 80 %, 1 keer.")},
        {QStringLiteral("Cor"), QStringLiteral("Nog geen scores in deze periode.")},
    };
    auto* chart = control<QWidget>("scoreChart");
    EXPECT_EQ(chart->focusPolicy(), Qt::NoFocus);
    for (const auto& c : cases) {
        window->showClass();
        openChild(c.child);
        EXPECT_EQ(accessibleText(chart, QAccessible::Name), QStringLiteral("Grafiek van de score per oefening"));
        EXPECT_EQ(accessibleText(chart, QAccessible::Description), c.described) << c.child.toStdString();
        EXPECT_EQ(chart->toolTip(), c.described);
    }
}

// What a screen reader says on a cell as it walks a table.
QString cellName(QTableView* view, int row, int column) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    if (table == nullptr || table->tableInterface() == nullptr)
        return QStringLiteral("(no table interface)");
    QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
    return cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

// A score cell says what its band means before its colour, and leaves the exercise to the column's header;
// a child without a trend yet says so.
TEST_F(AccessibilityTest, CellsSayWhatTheirBandMeansAndNotTheirColumn) {
    int bram = -1;
    int cor = -1;
    ASSERT_NO_FATAL_FAILURE(classRowOf(QStringLiteral("bram"), &bram));
    ASSERT_NO_FATAL_FAILURE(classRowOf(QStringLiteral("Cor"), &cor));
    const struct {
        int row;
        int column;
        QString spoken;
    } classCells[] = {
        {bram, ClassTableModel::NameColumn, QStringLiteral("bram")},
        {bram, ClassTableModel::FirstScoreColumn, QStringLiteral("80 %, midden (geel)")},
        {bram, ClassTableModel::AverageColumn, QStringLiteral("80 %, midden (geel)")},
        {bram, ClassTableModel::TrendColumn, QStringLiteral("nog geen trend")},
        {cor, ClassTableModel::FirstScoreColumn, QStringLiteral("nog niet geoefend")},
    };
    for (const auto& c : classCells)
        EXPECT_EQ(cellName(classTable, c.row, c.column), c.spoken) << c.row << "," << c.column;
    // The trend is shown in words too, not left empty.
    EXPECT_EQ(classTable->model()->index(bram, ClassTableModel::TrendColumn).data().toString(),
              QStringLiteral("nog geen trend"));
    QAccessibleInterface* header =
        QAccessible::queryAccessibleInterface(classTable)->tableInterface()->cellAt(bram, ClassTableModel::FirstScoreColumn);
    const QList<QAccessibleInterface*> headers = header->tableCellInterface()->columnHeaderCells();
    // Qt 6.4 hands out header cells that nothing owns; once known to Qt's cache of interfaces, it frees them.
    for (QAccessibleInterface* cell : headers)
        QAccessible::registerAccessibleInterface(cell);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.first()->text(QAccessible::Name), QStringLiteral("SPELLEN 1"));

    ASSERT_NO_FATAL_FAILURE(openChild(QStringLiteral("anna")));
    // anna's newest run is on top: only the first spelling, 6 of 15.
    EXPECT_EQ(cellName(runTable, 0, 2), QStringLiteral("40 %, laag (oranje)"));
    EXPECT_EQ(cellName(runTable, 0, 3), QStringLiteral("niet gedaan"));
    EXPECT_EQ(cellName(runTable, 1, 4), QStringLiteral("100 %, hoog (blauw)"));
}

// Every control with a tooltip has it as its description too; a run's notes are reached by keyboard, before
// its details, which have them as their description.
TEST_F(AccessibilityTest, TooltipsAreDescriptionsAndTheNotesAreReachedByKeyboard) {
    activate();
    EXPECT_EQ(accessibleText(classTable, QAccessible::Description), QStringLiteral("Enter of dubbelklik opent het kind."));
    ASSERT_NO_FATAL_FAILURE(openChild(QStringLiteral("anna")));
    runTable->setCurrentIndex(runTable->model()->index(1, 0));
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->toolTip().isEmpty()) {
            EXPECT_EQ(accessibleText(widget, QAccessible::Description), widget->toolTip())
                << widget->objectName().toStdString();
        }
    }

    auto* notes = control<QLabel>("runNotesLabel");
    auto* details = control<QTableView>("detailsTable");
    EXPECT_TRUE(notes->text().startsWith(QStringLiteral("Keer van 2026-12-1"))) << notes->text().toStdString();
    EXPECT_EQ(accessibleText(details, QAccessible::Description), notes->text());
    EXPECT_EQ(accessibleText(notes, QAccessible::Name), QStringLiteral("Over de gekozen keer"));
    control<QTableView>("mistakesTable")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), notes) << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_TRUE(notes->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    QTest::keyClick(notes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), details);
}

// The menu Beeld, Sorteren op, sorts the table shown by any of its columns, and turns the order round.
TEST_F(AccessibilityTest, TheTableShownIsSortedByKeyboard) {
    activate();
    classTable->setFocus();
    // Chooses the `step`th entry (from 0) of Beeld, Sorteren op, by keys only.
    const auto sortBy = [this](int step) {
        QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
        QWidget* view = QApplication::activePopupWidget();
        if (view == nullptr)
            return QStringList{QStringLiteral("(Beeld did not open)")};
        QTest::keyClick(view, Qt::Key_S);
        auto* sort = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (sort == nullptr || sort == view)
            return QStringList{QStringLiteral("(Sorteren op did not open)")};
        QStringList entries;
        const auto actions = sort->actions();
        for (const QAction* entry : actions)
            entries << entry->text() + (entry->isChecked() ? QStringLiteral(" *") : QString());
        for (int down = 0; down < step; ++down)
            QTest::keyClick(sort, Qt::Key_Down);
        QTest::keyClick(sort, Qt::Key_Return);
        return entries;
    };
    const auto shownNames = [this] {
        QStringList names;
        for (int row = 0; row < classTable->model()->rowCount(); ++row)
            names << classTable->model()->index(row, ClassTableModel::NameColumn).data().toString();
        return names;
    };
    // One entry per column, the column sorted by checked, and the order.
    EXPECT_EQ(sortBy(ClassTableModel::RunsColumn),
              (QStringList{"Kind *", "Keren", "Laatste keer", "SPELLEN 1", "REKENEN 1", "SPELLEN 2", "REKENEN 2",
                           "RAADSEL", "Gemiddeld", "Trend", "Hulp nodig", "", "&Aflopend"}));
    EXPECT_EQ(classTable->horizontalHeader()->sortIndicatorSection(), static_cast<int>(ClassTableModel::RunsColumn));
    EXPECT_EQ(shownNames(), (QStringList{"Cor", "bram", "anna"}));
    // Aflopend is the entry after the columns and the line between.
    sortBy(ClassTableModel::ColumnCount);
    EXPECT_EQ(classTable->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(shownNames(), (QStringList{"anna", "bram", "Cor"}));
    EXPECT_EQ(QApplication::focusWidget(), classTable);

    // On a child's page, the columns of its runs.
    ASSERT_NO_FATAL_FAILURE(openChild(QStringLiteral("anna")));
    const QStringList entries = sortBy(0);
    EXPECT_EQ(entries.first(), QStringLiteral("Wanneer *"));
    EXPECT_EQ(entries.size(), 10);
}

// A child's folder opened on its own is named by the folder; a folder of classes by the program alone.
TEST_F(AccessibilityTest, AFolderOnItsOwnIsNamedByItself) {
    const struct {
        QString folder;
        QString title;
        QString runTableName;
    } cases[] = {
        {classFolder() + QStringLiteral("/anna"), QStringLiteral("Leerkist resultaten \u2014 anna"),
         QStringLiteral("Alle keren van anna in de periode")},
        {root_.path(), QStringLiteral("Leerkist resultaten"), QStringLiteral("Alle keren in de periode")},
    };
    for (const auto& c : cases) {
        OverviewWindow other(c.folder, knowsNoLogin);
        other.show();
        ASSERT_TRUE(readWhole(other));
        EXPECT_EQ(other.windowTitle(), c.title) << c.folder.toStdString();
        EXPECT_EQ(accessibleText(other.findChild<QTableView*>(QStringLiteral("runTable")), QAccessible::Name),
                  c.runTableName)
            << c.folder.toStdString();
        other.close();
    }
}

} // namespace
} // namespace leerkist::overview
