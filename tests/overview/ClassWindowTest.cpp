// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window on a class folder, on the offscreen platform: a row per child in either layout, also
// before a first run, sorting, the names' one order, typing a name, opening a child and going back by
// keyboard, following a run a child is doing on the class table and on the child's page, a folder that
// turns into a class, a home folder and a folder above classes, and the exports of the class and of one
// child, and how those are saved: a save asked for while reading belongs to the folder it was asked for,
// the same file asked twice is written once, a save that cannot start or fails is said without holding up
// the next one. Every model the window shows is checked by Qt's model tester throughout.
#include "overview/models/ClassTableModel.h"
#include "overview/models/QuestionChildrenModel.h"
#include "overview/reports/ResultsExport.h"
#include "overview/widgets/OverviewWindow.h"
#include "overview/models/RunTableModel.h"

#include "IsolatedSettings.h"
#include "SaveThroughDialog.h"
#include "WindowReading.h"
#include "support/FullDisk.h"
#include "support/NoLogins.h"
#include "support/NoThreadsToBeHad.h"
#include "support/PdfText.h"
#include "support/ResultsRunWriter.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <pthread.h>
#include <string>
#include <sys/mount.h>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// GoogleTest prints texts in its messages as text.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace leerkist::overview {

using results::FolderKind;
using results::FullNameLookup;
namespace {

using testsupport::knowsNoLogin;
using testsupport::localTime;
using testsupport::ResultsRunWriter;
using testsupport::NoThreadsToBeHad;

QString cellText(const QAbstractItemModel* model, int row, int column) {
    return model->index(row, column).data().toString();
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds the reading of a class while it is shut: the window's reader looks each child's full name up (knowing
// no login), and waits here before it does. A save asked for meanwhile is asked for while the class is read,
// however long the teacher takes in the save dialog.
class ReadingGate {
  public:
    ReadingGate() = default;
    ReadingGate(const ReadingGate&) = delete;
    ReadingGate& operator=(const ReadingGate&) = delete;
    // Open again whatever the test came to: no reader is left waiting.
    ~ReadingGate() { open(); }

    FullNameLookup lookup() const {
        return [state = state_](const std::string&) -> std::optional<std::string> {
            std::unique_lock lock(state->mutex);
            state->changed.wait(lock, [&] { return state->open; });
            return std::nullopt;
        };
    }
    void shut() { setOpen(false); }
    void open() { setOpen(true); }

  private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = true;
    };
    void setOpen(bool open) {
        {
            const std::lock_guard lock(state_->mutex);
            state_->open = open;
        }
        state_->changed.notify_all();
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A class of four children and what does not belong to it: Anna keeps her results in her own folder and
// has done two runs; bram's are in his Leerkist folder, as in a home folder, one run; Cor has begun a first
// run; Dirk-leeg has not practised yet. A hidden folder with results and a stray file are left out.
class ClassWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        forgetWindowState();
        ASSERT_TRUE(folder_.isValid());
        for (const char* made : {"Anna", "bram/Leerkist", "Cor", "Dirk-leeg", ".prullenbak"})
            ASSERT_TRUE(QDir(folder_.path()).mkpath(QString::fromLatin1(made)));
        const ResultsRunWriter anna(path("Anna/UitkomstenKind.txt"));
        anna.workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
        anna.spelling1(15, 0, localTime(2026, 12, 15, 9, 0, 0));
        anna.arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "27", "9"}, NumberItemStyle::Plain);
        const ResultsRunWriter bram(path("bram/Leerkist/UitkomstenKind.txt"));
        bram.spelling1(10, 5, localTime(2026, 12, 15, 10, 0, 0));
        bram.arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "0", "0", "0", "0"}, NumberItemStyle::Plain);
        ResultsRunWriter(path("Cor/UitkomstenKind.txt")).spelling1(3, 0, localTime(2026, 12, 16, 9, 0, 0));
        ResultsRunWriter(path(".prullenbak/UitkomstenKind.txt")).spelling1(1, 0, localTime(2026, 12, 16, 9, 0, 0));
        QFile stray(QString::fromStdString(path("namen.txt")));
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
        stray.write("Anna\nbram\nCor\n");
        stray.close();
        // The runs going on last wrote on Monday 4 January 2027, after every December day the tests look at;
        // never now, so no test depends on where the calendar stands.
        ASSERT_NO_FATAL_FAILURE(setLastChanges(QDateTime(QDate(2027, 1, 4), QTime(9, 10)),
                                               QDateTime(QDate(2027, 1, 4), QTime(10, 10)),
                                               QDateTime(QDate(2027, 1, 4), QTime(11, 5))));

        window = std::make_unique<OverviewWindow>(folder_.path(), knowsNoLogin);
        window->show();
        ASSERT_TRUE(readWhole(*window));
        classTable = control<QTableView>("classTable");
        runTable = control<QTableView>("runTable");
        for (const QTableView* table : window->findChildren<QTableView*>()) {
            testers_.push_back(std::make_unique<QAbstractItemModelTester>(
                table->model(), QAbstractItemModelTester::FailureReportingMode::Fatal));
            if (const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(table->model()))
                testers_.push_back(std::make_unique<QAbstractItemModelTester>(
                    proxy->sourceModel(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        }
    }

    void TearDown() override {
        testers_.clear();
        window.reset();
        QApplication::processEvents();
    }

    // The next start: the window closed, as it remembers what it shows, and made again on the same folder,
    // naming the children by `fullNames`. Gives whether it read the folder whole.
    [[nodiscard]] bool startAgain(FullNameLookup fullNames = knowsNoLogin) {
        testers_.clear();
        window->close();
        window = std::make_unique<OverviewWindow>(folder_.path(), std::move(fullNames));
        window->show();
        return readWhole(*window);
    }

    std::string path(const char* inFolder) const { return folder_.filePath(QString::fromLatin1(inFolder)).toStdString(); }

    template <class T> T* control(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QStringList shownNames() const {
        QStringList names;
        for (int row = 0; row < classTable->model()->rowCount(); ++row)
            names << cellText(classTable->model(), row, ClassTableModel::NameColumn);
        return names;
    }

    int rowOf(const QString& name) const { return static_cast<int>(shownNames().indexOf(name)); }

    // Cor finishes the sums of the run begun, typing 26 for 12 + 15, then does two whole runs, typing 28 there
    // both times: a low score for the riddle in both and, the second time, for the copying, so he goes back.
    void corPractisesOn() const {
        const ResultsRunWriter cor(path("Cor/UitkomstenKind.txt"));
        cor.arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "26", "9"}, NumberItemStyle::Plain);
        cor.workedRun(localTime(2026, 12, 16, 10, 0, 0), NumberItemStyle::Plain);
        cor.workedRun(localTime(2026, 12, 16, 11, 0, 0), NumberItemStyle::Plain, 2, 18);
    }

    // When the runs Anna, bram and Cor are on last wrote.
    void setLastChanges(const QDateTime& anna, const QDateTime& bram, const QDateTime& cor) const {
        for (const auto& [file, lastChange] : {std::pair{"Anna/UitkomstenKind.txt", anna},
                                               std::pair{"bram/Leerkist/UitkomstenKind.txt", bram},
                                               std::pair{"Cor/UitkomstenKind.txt", cor}}) {
            QFile results(QString::fromStdString(path(file)));
            ASSERT_TRUE(results.open(QIODevice::ReadWrite)) << file;
            ASSERT_TRUE(results.setFileTime(lastChange, QFileDevice::FileModificationTime)) << file;
        }
    }

    // The run each child is on last wrote at these times: bram's at the last minute of the 15th, Cor's at the
    // first of the 17th. Anna's first run, kept in her history, is of the 15th at 9:00.
    void runsAtTheEdgesOfDays() const {
        ASSERT_NO_FATAL_FAILURE(setLastChanges(QDateTime(QDate(2026, 12, 16), QTime(9, 30)),
                                               QDateTime(QDate(2026, 12, 15), QTime(23, 59)),
                                               QDateTime(QDate(2026, 12, 17), QTime(0, 0))));
        ASSERT_TRUE(pollAndRead(*window));
    }

    QStringList shownRows(const QAbstractItemModel* model) const {
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << cellText(model, row, column);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    QTemporaryDir folder_;
    std::unique_ptr<OverviewWindow> window;
    QTableView* classTable = nullptr;
    QTableView* runTable = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers_;
};

constexpr int Score(int exercise) { return ClassTableModel::FirstScoreColumn + exercise; }

TEST_F(ClassWindowTest, ShowsAClassOfTheChildrenInEitherLayoutSortable) {
    ASSERT_TRUE(window->isClass());
    EXPECT_TRUE(window->showsClass());
    EXPECT_TRUE(classTable->isVisible());
    EXPECT_FALSE(runTable->isVisible());
    // In the order of their names, whatever their case.
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Anna"), QStringLiteral("bram"), QStringLiteral("Cor"),
                                         QStringLiteral("Dirk-leeg")}));
    const QAbstractItemModel* rows = classTable->model();
    EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("Anna")), ClassTableModel::RunsColumn), QStringLiteral("2"));
    EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("bram")), ClassTableModel::RunsColumn), QStringLiteral("1"));
    // bram's first sums: four of eight.
    EXPECT_TRUE(cellText(rows, rowOf(QStringLiteral("bram")), Score(1)).startsWith(QStringLiteral("50 %")))
        << cellText(rows, rowOf(QStringLiteral("bram")), Score(1)).toStdString();
    EXPECT_TRUE(control<QLabel>("folderLabel")->text().startsWith(QStringLiteral("Klas: ")));
    EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("Dirk-leeg")), ClassTableModel::LastRunColumn),
              QStringLiteral("nog niet geoefend"));
    EXPECT_EQ(control<QLabel>("statusLabel")->text(),
              QStringLiteral("4 kinderen, waarvan 3 geoefend in deze periode, samen 4 keer."));

    // The weakest at the first sums first; Cor and Dirk, who have not done them, have no score and come before.
    classTable->sortByColumn(Score(1), Qt::AscendingOrder);
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Cor"), QStringLiteral("Dirk-leeg"), QStringLiteral("bram"),
                                         QStringLiteral("Anna")}));

    // What the class gets wrong: bram's wrong sums are there, counted once for one child.
    const QAbstractItemModel* mistakes = control<QTableView>("classMistakesTable")->model();
    EXPECT_GT(mistakes->rowCount(), 0);
}

TEST_F(ClassWindowTest, EnterOpensAChildAndTheBackKeyReturnsToTheClass) {
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    classTable->setFocus();
    // Tab goes from the class table to the class's mistakes and on round the window; the child's page is
    // not in the way.
    QTest::keyClick(classTable, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("classMistakesTable"));
    classTable->setFocus();

    classTable->setCurrentIndex(classTable->model()->index(rowOf(QStringLiteral("bram")), 0));
    QTest::keyClick(classTable, Qt::Key_Return);
    ASSERT_FALSE(window->showsClass());
    EXPECT_EQ(window->shownChild(), QStringLiteral("bram"));
    EXPECT_TRUE(runTable->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), runTable);
    EXPECT_EQ(runTable->model()->rowCount(), 1);
    EXPECT_TRUE(control<QLabel>("folderLabel")->text().endsWith(QStringLiteral("bram")));
    auto* back = control<QPushButton>("backButton");
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(back->accessibleName().isEmpty());

    const auto* backAction = window->findChild<QAction*>(QStringLiteral("backAction"));
    ASSERT_NE(backAction, nullptr);
    EXPECT_EQ(backAction->shortcuts(), QKeySequence::keyBindings(QKeySequence::Back));
    QTest::keySequence(window.get(), backAction->shortcut());
    EXPECT_TRUE(window->showsClass());
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), classTable);
    EXPECT_EQ(cellText(classTable->model(), classTable->currentIndex().row(), ClassTableModel::NameColumn),
              QStringLiteral("bram"));
}

TEST_F(ClassWindowTest, FollowsTheRunAChildIsDoingOnTheClassTableAndOnTheChildsPage) {
    const QAbstractItemModel* rows = classTable->model();
    const ResultsRunWriter cor(path("Cor/UitkomstenKind.txt"));
    cor.arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "27", "9"}, NumberItemStyle::Plain);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellText(rows, rowOf(QStringLiteral("Cor")), Score(1)) == QStringLiteral("100 %"); }))
        << cellText(rows, rowOf(QStringLiteral("Cor")), Score(1)).toStdString();

    // A child who starts a first run has it counted; a child folder made later is a row at once.
    ResultsRunWriter(path("Dirk-leeg/UitkomstenKind.txt")).spelling1(2, 1, localTime(2026, 12, 16, 10, 0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return cellText(rows, rowOf(QStringLiteral("Dirk-leeg")), ClassTableModel::RunsColumn) == QStringLiteral("1");
    }));
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Eva")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rowOf(QStringLiteral("Eva")) >= 0; }));

    // On a child's page, the child's next run appears on top.
    window->openChild(rowOf(QStringLiteral("Anna")));
    ASSERT_EQ(window->shownChild(), QStringLiteral("Anna"));
    ASSERT_EQ(runTable->model()->rowCount(), 2);
    ResultsRunWriter(path("Anna/UitkomstenKind.txt")).spelling1(7, 0, localTime(2026, 12, 16, 11, 0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runTable->model()->rowCount() == 3; }));
    window->showClass();
    EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("Anna")), ClassTableModel::RunsColumn), QStringLiteral("3"));
}

TEST_F(ClassWindowTest, SavesTheClassFromTheClassTableAndTheChildFromItsPage) {
    QTemporaryDir out;
    const QString classCsv = out.filePath(QStringLiteral("klas.csv"));
    ASSERT_EQ(savedThroughDialog(*window, "saveCsvAction", classCsv), QString());
    QFile csv(classCsv);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    csv.close();
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("\xEF\xBB\xBF" "Kind;")) << lines[0].toStdString();
    // Two runs of Anna, one of bram, one of Cor, Dirk's line without a run, and the empty piece after the
    // last line's end.
    EXPECT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[3].startsWith("bram;bram;")) << lines[3].toStdString();
    EXPECT_EQ(lines[5], "Dirk-leeg;Dirk-leeg;;;;;;;;nog niet geoefend\r");

    const QString classPdf = out.filePath(QStringLiteral("klas.pdf"));
    EXPECT_EQ(savedThroughDialog(*window, "savePdfAction", classPdf), QString());
    EXPECT_GT(QFileInfo(classPdf).size(), 0);

    window->openChild(rowOf(QStringLiteral("bram")));
    const QString childCsv = out.filePath(QStringLiteral("bram.csv"));
    ASSERT_EQ(savedThroughDialog(*window, "saveCsvAction", childCsv), QString());
    QFile child(childCsv);
    ASSERT_TRUE(child.open(QIODevice::ReadOnly));
    const QList<QByteArray> childLines = child.readAll().split('\n');
    EXPECT_TRUE(childLines[0].startsWith("\xEF\xBB\xBF" "Datum en tijd;")) << childLines[0].toStdString();
    EXPECT_EQ(childLines.size(), 3);
    // bram's results are in his Leerkist folder; his report still names him.
    const QString childPdf = out.filePath(QStringLiteral("bram.pdf"));
    ASSERT_EQ(savedThroughDialog(*window, "savePdfAction", childPdf), QString());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), childPdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Leerkist resultaten van bram")));
    // Never over a child's results.
    const QString results = QString::fromStdString(path("bram/Leerkist/UitkomstenKind.txt"));
    const QByteArray before = fileBytes(results);
    EXPECT_NE(savedThroughDialog(*window, "saveCsvAction", results), QString());
    EXPECT_EQ(fileBytes(results), before);
}

TEST_F(ClassWindowTest, AChildsOwnFolderOpensAsAChildNotAsAClass) {
    OverviewWindow child(QString::fromStdString(path("bram/Leerkist")), knowsNoLogin);
    child.show();
    ASSERT_TRUE(readWhole(child));
    EXPECT_FALSE(child.isClass());
    EXPECT_EQ(child.findChild<QTableView*>(QStringLiteral("runTable"))->model()->rowCount(), 1);
    child.close();
}

// Typing a name jumps to it from any row, also from the last one, round to the top.
TEST_F(ClassWindowTest, TypingANameFindsItFromTheLastRowToo) {
    classTable->setFocus();
    const QAbstractItemModel* rows = classTable->model();
    classTable->setCurrentIndex(rows->index(rows->rowCount() - 1, 0));
    QTest::keyClicks(classTable, QStringLiteral("an"));
    EXPECT_EQ(cellText(rows, classTable->currentIndex().row(), ClassTableModel::NameColumn), QStringLiteral("Anna"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClick(classTable, Qt::Key_C);
    EXPECT_EQ(cellText(rows, classTable->currentIndex().row(), ClassTableModel::NameColumn), QStringLiteral("Cor"));
}

// Typed letters find a name as the order of names sees it: without its accents, whatever the case.
TEST(TypeAheadTest, TypedLettersFindANameWithoutItsAccents) {
    forgetWindowState();
    QTemporaryDir folder;
    for (const QString& name : {QStringLiteral("Emma"), QStringLiteral("Olaf"), QStringLiteral("\u00D6mer"),
                                QStringLiteral("Zo\u00EB")})
        ASSERT_TRUE(QDir(folder.path()).mkdir(name));
    OverviewWindow window(folder.path(), knowsNoLogin);
    window.show();
    ASSERT_TRUE(readWhole(window));
    auto* table = window.findChild<QTableView*>(QStringLiteral("classTable"));
    ASSERT_NE(table, nullptr);
    table->setFocus();
    const QAbstractItemModel* rows = table->model();
    const struct {
        QString typed;
        QString found;
    } cases[] = {
        {QStringLiteral("om"), QStringLiteral("\u00D6mer")},
        {QStringLiteral("OL"), QStringLiteral("Olaf")},
        {QStringLiteral("e"), QStringLiteral("Emma")},
        {QStringLiteral("zoe"), QStringLiteral("Zo\u00EB")},
    };
    for (const auto& c : cases) {
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(table, c.typed);
        EXPECT_EQ(cellText(rows, table->currentIndex().row(), ClassTableModel::NameColumn), c.found)
            << c.typed.toStdString();
    }
    window.close();
}

// Who needs help is said in words in its own column, and the check box, also by its key, shows only them,
// the status bar saying how many of the class that is; the window keeps it for the next start.
TEST_F(ClassWindowTest, TheCheckBoxShowsOnlyWhoNeedsHelpWithWhyInWords) {
    corPractisesOn();
    ASSERT_TRUE(pollAndRead(*window));
    // Judged on the day the runs going on last wrote, never at the calendar's now.
    const QDateTime judgedAt(QDate(2027, 1, 4), QTime(12, 0));
    window->setNow(judgedAt);
    const QAbstractItemModel* rows = classTable->model();
    EXPECT_EQ(rows->headerData(ClassTableModel::HelpColumn, Qt::Horizontal).toString(), QStringLiteral("Hulp nodig"));
    ASSERT_EQ(shownNames().size(), 4);
    // Anna's and bram's newest runs are not whole: too little to say; Dirk has not practised at all.
    const struct {
        QString name;
        QString reasons;
    } children[] = {
        {QStringLiteral("Anna"), QString()},
        {QStringLiteral("bram"), QString()},
        {QStringLiteral("Cor"),
         QStringLiteral("SPELLEN 1 onder 40 % (10 %); RAADSEL onder 40 % (0 %); gaat achteruit")},
        {QStringLiteral("Dirk-leeg"), QStringLiteral("nog niet geoefend")},
    };
    for (const auto& child : children)
        EXPECT_EQ(cellText(rows, rowOf(child.name), ClassTableModel::HelpColumn), child.reasons)
            << child.name.toStdString();

    auto* onlyNeedingHelp = control<QCheckBox>("onlyNeedingHelpBox");
    EXPECT_FALSE(onlyNeedingHelp->isChecked());
    EXPECT_EQ(onlyNeedingHelp->accessibleName(), QStringLiteral("Alleen wie hulp nodig heeft"));
    const QString shownOfTheClass = QStringLiteral("2 van 4 kinderen getoond: alleen wie hulp nodig heeft. ");
    const QString classCount = control<QLabel>("statusLabel")->text();
    EXPECT_TRUE(classCount.startsWith(QStringLiteral("4 kinderen, waarvan 3 geoefend")))
        << classCount.toStdString();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    classTable->setFocus();
    // Alt+N is the check box's alone (Alt+H is the class report's): one press ticks it, the moment after as
    // for every button's key.
    QTest::keyClick(window.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return onlyNeedingHelp->isChecked(); }));
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Cor"), QStringLiteral("Dirk-leeg")}));
    EXPECT_EQ(control<QLabel>("statusLabel")->text(), shownOfTheClass + classCount);

    // The next start shows only them again.
    ASSERT_TRUE(startAgain());
    window->setNow(judgedAt);
    classTable = control<QTableView>("classTable");
    onlyNeedingHelp = control<QCheckBox>("onlyNeedingHelpBox");
    EXPECT_TRUE(onlyNeedingHelp->isChecked());
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Cor"), QStringLiteral("Dirk-leeg")}));
    EXPECT_EQ(control<QLabel>("statusLabel")->text(), shownOfTheClass + classCount);
    onlyNeedingHelp->click();
    EXPECT_EQ(shownNames().size(), 4);
    EXPECT_EQ(control<QLabel>("statusLabel")->text(), classCount);
}

// The keys the menus show work on every platform: where Qt's theme has no key to save as, Ctrl+Shift+S.
TEST_F(ClassWindowTest, TheSaveAsKeyOpensTheCsvDialogOnEveryDesktop) {
    auto* saveCsv = window->findChild<QAction*>(QStringLiteral("saveCsvAction"));
    ASSERT_NE(saveCsv, nullptr);
    ASSERT_FALSE(saveCsv->shortcut().isEmpty());
    if (QKeySequence::keyBindings(QKeySequence::SaveAs).isEmpty()) {
        EXPECT_EQ(saveCsv->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    }
    for (const char* name : {"openFolderAction", "savePdfAction", "quitAction", "backAction"})
        EXPECT_FALSE(window->findChild<QAction*>(QString::fromLatin1(name))->shortcut().isEmpty()) << name;

    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QString dialogTitle;
    QTimer::singleShot(0, window.get(), [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialogTitle = dialog->windowTitle();
            dialog->reject();
        }
    });
    QTest::keySequence(window.get(), saveCsv->shortcut());
    EXPECT_EQ(dialogTitle, QStringLiteral("CSV opslaan"));
}

// The names in the window in the order of the class's CSV: numbers by their value, accents among their
// letters, case ignored.
TEST(ClassNamesWindowTest, TheWindowListsTheNamesInTheOrderOfTheCsv) {
    forgetWindowState();
    QTemporaryDir folder;
    for (const char* name : {"kind-10", "kind-2", "Zoë", "Émile", "kind-1", "bram"})
        ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromUtf8(name)));
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    OverviewWindow window(folder.path(), knowsNoLogin);
    ASSERT_TRUE(readWhole(window));
    const QAbstractItemModel* rows = window.findChild<QTableView*>(QStringLiteral("classTable"))->model();
    QStringList inWindow;
    for (int row = 0; row < rows->rowCount(); ++row)
        inWindow << cellText(rows, row, ClassTableModel::NameColumn);
    EXPECT_EQ(inWindow, (QStringList{"bram", "Émile", "kind-1", "kind-2", "kind-10", "Zoë"}));
    QTemporaryDir out;
    ASSERT_EQ(savedThroughDialog(window, "saveCsvAction", out.filePath(QStringLiteral("klas.csv"))),
              QString());
    QFile csv(out.filePath(QStringLiteral("klas.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    QStringList inCsv;
    const QList<QByteArray> lines = csv.readAll().split('\n');
    for (qsizetype line = 1; line + 1 < lines.size(); ++line)
        inCsv << QString::fromUtf8(lines[line].split(';').first());
    EXPECT_EQ(inCsv, inWindow);
    QLocale::setDefault(before);
}

// A long name is cut short so that the average and the trend stay on screen; its tooltip and what a screen
// reader hears have it whole.
TEST(LongNameTest, ALongNameIsCutShortAndWholeInItsTooltip) {
    forgetWindowState();
    QTemporaryDir folder;
    const QString longName = QStringLiteral("Maximiliaan-Alexander Theodorus Bartholomeus van der Wetering-Zonneveld");
    ASSERT_GT(longName.size(), 70);
    ASSERT_TRUE(QDir(folder.path()).mkdir(longName));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("bo")));
    OverviewWindow window(folder.path(), knowsNoLogin);
    window.show();
    ASSERT_TRUE(readWhole(window));
    auto* table = window.findChild<QTableView*>(QStringLiteral("classTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_LT(table->columnWidth(ClassTableModel::NameColumn), table->fontMetrics().horizontalAdvance(longName));
    const QHeaderView* header = table->horizontalHeader();
    EXPECT_LT(header->sectionViewportPosition(ClassTableModel::TrendColumn), table->viewport()->width());
    const QModelIndex name = table->model()->index(1, ClassTableModel::NameColumn);
    EXPECT_EQ(name.data(Qt::AccessibleTextRole).toString(), longName);
    EXPECT_TRUE(name.data(Qt::ToolTipRole).toString().startsWith(longName));
    window.close();
}

// The first morning: a class folder whose child folders are still empty is the class, and an empty folder
// that gets its first child folder turns into one while the window is open.
TEST(FirstMorningTest, AnEmptyFolderTurnsIntoTheClassWhileOpen) {
    forgetWindowState();
    QTemporaryDir folder;
    OverviewWindow window(folder.path(), knowsNoLogin);
    window.show();
    ASSERT_TRUE(readWhole(window));
    EXPECT_FALSE(window.isClass());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("anna")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isClass(); }));
    const QAbstractItemModel* rows = window.findChild<QTableView*>(QStringLiteral("classTable"))->model();
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(cellText(rows, 0, ClassTableModel::LastRunColumn), QStringLiteral("nog niet geoefend"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("statusLabel"))->text(),
              QStringLiteral("1 kind, niet geoefend in deze periode, samen 0 keer."));
    ResultsRunWriter(folder.filePath(QStringLiteral("anna/UitkomstenKind.txt")).toStdString())
        .spelling1(4, 0, localTime(2026, 12, 16, 9, 0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellText(rows, 0, ClassTableModel::RunsColumn) == QStringLiteral("1"); }));
    window.close();
}

// A home folder opened on its own is its child, named by the folder; a folder above classes lists them and
// opens one with a click.
TEST(FolderKindWindowTest, AHomeFolderIsItsChildAndAFolderAboveClassesListsThem) {
    forgetWindowState();
    QTemporaryDir school;
    ASSERT_TRUE(QDir(school.path()).mkpath(QStringLiteral("groep4/Émile/Leerkist")));
    ResultsRunWriter(school.filePath(QStringLiteral("groep4/Émile/Leerkist/UitkomstenKind.txt")).toStdString())
        .spelling1(5, 0, localTime(2026, 12, 15, 9, 0, 0));
    ASSERT_TRUE(QDir(school.path()).mkpath(QStringLiteral("groep5/Fenna")));
    ResultsRunWriter(school.filePath(QStringLiteral("groep5/Fenna/UitkomstenKind.txt")).toStdString())
        .spelling1(6, 0, localTime(2026, 12, 15, 9, 0, 0));

    OverviewWindow home(school.filePath(QStringLiteral("groep4/Émile")), knowsNoLogin);
    ASSERT_TRUE(readWhole(home));
    EXPECT_EQ(home.kind(), FolderKind::Child);
    EXPECT_EQ(home.findChild<QTableView*>(QStringLiteral("runTable"))->model()->rowCount(), 1);
    EXPECT_TRUE(home.findChild<QLabel*>(QStringLiteral("folderLabel"))->text().startsWith(QStringLiteral("Kind: Émile")));

    OverviewWindow above(school.path(), knowsNoLogin);
    above.show();
    ASSERT_TRUE(readWhole(above));
    ASSERT_EQ(above.kind(), FolderKind::Classes);
    auto* classes = above.findChild<QListView*>(QStringLiteral("classesList"));
    ASSERT_NE(classes, nullptr);
    ASSERT_EQ(classes->model()->rowCount(), 2);
    EXPECT_EQ(classes->model()->index(1, 0).data().toString(), QStringLiteral("groep5"));
    EXPECT_EQ(above.findChild<QLabel*>(QStringLiteral("statusLabel"))->text(),
              QStringLiteral("Deze map bevat 2 klassen; kies er een."));
    QTest::mouseClick(classes->viewport(), Qt::LeftButton, {}, classes->visualRect(classes->model()->index(1, 0)).center());
    ASSERT_TRUE(readWhole(above));
    EXPECT_TRUE(above.isClass());
    EXPECT_EQ(QDir(above.folder()).dirName(), QStringLiteral("groep5"));
    above.close();
}

// The caption of the file dialog that `open` brings up, which is then closed without saving.
QString dialogCaption(const std::function<void()>& open) {
    QString caption;
    QTimer::singleShot(0, qApp, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            caption = dialog->windowTitle();
            dialog->reject();
        }
    });
    open();
    return caption;
}

// The file name that the save dialog `open` brings up proposes, which is then closed without saving.
QString proposedName(const std::function<void()>& open) {
    QString name;
    QTimer::singleShot(0, qApp, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            name = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->reject();
        }
    });
    open();
    return name;
}

// "Van … tot …" bounds the class table, a child's runs, the status and the exports to whole days of the
// teacher's own; "van" never comes after "tot en met"; the next start opens on the same days.
TEST_F(ClassWindowTest, ChosenDaysBoundWhatIsShownAndSavedAndAreRememberedForTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(runsAtTheEdgesOfDays());
    auto* choice = control<QComboBox>("periodChoice");
    auto* from = control<QDateEdit>("fromDate");
    auto* to = control<QDateEdit>("toDate");
    EXPECT_FALSE(from->isVisible());
    const int chosenDays = choice->findText(QStringLiteral("Van \u2026 tot \u2026"));
    ASSERT_GE(chosenDays, 0);
    choice->setCurrentIndex(chosenDays);
    EXPECT_TRUE(from->isVisible());
    EXPECT_TRUE(to->isVisible());

    const struct {
        QDate from;
        QDate to;
        int anna;
        int bram;
        int cor;
    } cases[] = {
        // Both days whole: the last minute of the last day is in, the first minute of the next is not.
        {QDate(2026, 12, 15), QDate(2026, 12, 15), 1, 1, 0},
        {QDate(2026, 12, 16), QDate(2026, 12, 16), 1, 0, 0},
        {QDate(2026, 12, 16), QDate(2026, 12, 17), 1, 0, 1},
        {QDate(2026, 12, 18), QDate(2027, 1, 31), 0, 0, 0},
        {QDate(2026, 12, 1), QDate(2026, 12, 16), 2, 1, 0},
    };
    QTemporaryDir out;
    const QString annaCsv = out.filePath(QStringLiteral("anna.csv"));
    const QAbstractItemModel* rows = classTable->model();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " " +
                     c.to.toString(Qt::ISODate).toStdString());
        // As a teacher moves the days: the end first when it moves later, the start first when it moves
        // earlier.
        if (c.to >= to->date()) {
            to->setDate(c.to);
            from->setDate(c.from);
        } else {
            from->setDate(c.from);
            to->setDate(c.to);
        }
        ASSERT_EQ(from->date(), c.from);
        ASSERT_EQ(to->date(), c.to);
        EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("Anna")), ClassTableModel::RunsColumn),
                  QString::number(c.anna));
        EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("bram")), ClassTableModel::RunsColumn),
                  QString::number(c.bram));
        EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("Cor")), ClassTableModel::RunsColumn),
                  QString::number(c.cor));
        EXPECT_TRUE(control<QLabel>("statusLabel")
                        ->text()
                        .endsWith(QStringLiteral("samen %1 keer.").arg(c.anna + c.bram + c.cor)))
            << control<QLabel>("statusLabel")->text().toStdString();

        window->openChild(rowOf(QStringLiteral("Anna")));
        EXPECT_EQ(runTable->model()->rowCount(), c.anna);
        ASSERT_EQ(savedThroughDialog(*window, "saveCsvAction", annaCsv), QString());
        EXPECT_EQ(fileBytes(annaCsv).count("\r\n"), c.anna + 1); // the header and a line per run
        window->showClass();
    }

    // "Van" never passes "tot en met": a day that would leave no days takes the other day along.
    from->setDate(QDate(2027, 3, 1));
    EXPECT_EQ(from->date(), QDate(2027, 3, 1));
    EXPECT_EQ(to->date(), QDate(2027, 3, 1));
    to->setDate(QDate(2026, 11, 1));
    EXPECT_EQ(from->date(), QDate(2026, 11, 1));
    EXPECT_EQ(to->date(), QDate(2026, 11, 1));
    to->setDate(QDate(2026, 12, 16));
    from->setDate(QDate(2026, 12, 1));

    ASSERT_TRUE(startAgain());
    classTable = control<QTableView>("classTable");
    rows = classTable->model();
    choice = control<QComboBox>("periodChoice");
    from = control<QDateEdit>("fromDate");
    to = control<QDateEdit>("toDate");
    EXPECT_EQ(choice->currentIndex(), chosenDays);
    EXPECT_TRUE(from->isVisible());
    EXPECT_EQ(from->date(), QDate(2026, 12, 1));
    EXPECT_EQ(to->date(), QDate(2026, 12, 16));
    EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("Anna")), ClassTableModel::RunsColumn),
              QStringLiteral("2"));
    EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("Cor")), ClassTableModel::RunsColumn), QStringLiteral("0"));

    // A fixed period puts the fields away and counts from its own start again.
    window->setPeriod(RunPeriod::Everything, QDate(2026, 12, 19));
    EXPECT_FALSE(from->isVisible());
    EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("Cor")), ClassTableModel::RunsColumn), QStringLiteral("1"));
}

// A day of "Van … tot …" is typed by keyboard as a whole: the other field does not refuse it halfway, and a
// day typed past the other day takes that day along. The days typed are the period counted.
TEST_F(ClassWindowTest, ChosenDaysTypedByKeyboardAreTheDaysCounted) {
    ASSERT_NO_FATAL_FAILURE(runsAtTheEdgesOfDays());
    const struct {
        QDate from;
        QDate to;
        const char* field;
        const char* typed;
        QDate shownFrom;
        QDate shownTo;
        int anna;
        int bram;
        int cor;
    } cases[] = {
        // Every digit typed into "van" on its way to 16-11-2026 lies after "tot en met".
        {QDate(2027, 1, 1), QDate(2027, 1, 1), "fromDate", "16112026",
         QDate(2026, 11, 16), QDate(2027, 1, 1), 2, 1, 1},
        {QDate(2026, 12, 1), QDate(2027, 1, 1), "toDate", "16122026",
         QDate(2026, 12, 1), QDate(2026, 12, 16), 2, 1, 0},
        // A "tot en met" before "van" takes "van" along, and the other way round.
        {QDate(2026, 12, 17), QDate(2026, 12, 31), "toDate", "16122026",
         QDate(2026, 12, 16), QDate(2026, 12, 16), 1, 0, 0},
        {QDate(2026, 12, 1), QDate(2026, 12, 15), "fromDate", "17122026",
         QDate(2026, 12, 17), QDate(2026, 12, 17), 0, 0, 1},
    };
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QAbstractItemModel* rows = classTable->model();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        window->setChosenDays(c.from, c.to);
        auto* field = control<QDateEdit>(c.field);
        // As Tab brings the teacher there from elsewhere: the day is selected, and typing replaces it.
        classTable->setFocus();
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(control<QDateEdit>("fromDate")->date(), c.shownFrom);
        EXPECT_EQ(control<QDateEdit>("toDate")->date(), c.shownTo);
        EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("Anna")), ClassTableModel::RunsColumn),
                  QString::number(c.anna));
        EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("bram")), ClassTableModel::RunsColumn),
                  QString::number(c.bram));
        EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("Cor")), ClassTableModel::RunsColumn),
                  QString::number(c.cor));
    }
}

// The class report is a summary; with "Met het verslag van elk kind" every child's own report follows it,
// each from a page of its own. The box is there only beside the class table, and kept for the next start.
TEST_F(ClassWindowTest, ThePerChildBoxAddsEachChildsReportToTheClassPdf) {
    auto* perChild = control<QCheckBox>("perChildCheck");
    ASSERT_TRUE(perChild->isVisible());
    EXPECT_FALSE(perChild->isChecked());
    QTemporaryDir out;
    const QString summary = out.filePath(QStringLiteral("samenvatting.pdf"));
    ASSERT_EQ(savedThroughDialog(*window, "savePdfAction", summary), QString());
    perChild->click();
    const QString everyChild = out.filePath(QStringLiteral("elk kind.pdf"));
    ASSERT_EQ(savedThroughDialog(*window, "savePdfAction", everyChild), QString());
    EXPECT_TRUE(window->statusBar()->currentMessage().startsWith(QStringLiteral("De PDF is opgeslagen")))
        << window->statusBar()->currentMessage().toStdString();

    const int summaryPages = pdfPageCount(summary);
    EXPECT_GE(summaryPages, 1);
    EXPECT_GE(pdfPageCount(everyChild), summaryPages + 4);
    const QString heading = QStringLiteral("Leerkist resultaten van ");
    EXPECT_EQ(pdfText(summary).count(heading), 1);
    const QString all = pdfText(everyChild);
    EXPECT_EQ(all.count(heading), 5) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Leerkist resultaten van Dirk-leeg"))) << all.toStdString();
    // The button follows the box as the menu's action does.
    const QString direct = out.filePath(QStringLiteral("knop.pdf"));
    ASSERT_EQ(
        savedThroughDialog(
            *window, [&] { QTest::mouseClick(control<QPushButton>("pdfButton"), Qt::LeftButton); }, direct),
        QString());
    EXPECT_EQ(pdfText(direct).count(heading), 5);

    window->openChild(rowOf(QStringLiteral("Anna")));
    EXPECT_FALSE(perChild->isVisible());
    window->showClass();
    EXPECT_TRUE(perChild->isVisible());

    ASSERT_TRUE(startAgain());
    EXPECT_TRUE(control<QCheckBox>("perChildCheck")->isChecked());
}

// The class table as CSV from the window is the model's own: a line per child, also one who has not
// practised, written in the background. It is offered only while the class table is shown.
TEST_F(ClassWindowTest, TheClassTableCsvIsTheModelsWithALinePerChild) {
    auto* saveTable = window->findChild<QAction*>(QStringLiteral("saveClassTableCsvAction"));
    ASSERT_NE(saveTable, nullptr);
    EXPECT_TRUE(saveTable->isEnabled());
    EXPECT_EQ(dialogCaption([&] { saveTable->trigger(); }), QStringLiteral("Klastabel opslaan"));
    const auto* model = window->findChild<ClassTableModel*>();
    ASSERT_NE(model, nullptr);
    // Each save proposes a name that says what it is, of the day of the table's now.
    const QString className = QFileInfo(folder_.path()).fileName();
    const QString day = model->now().date().toString(Qt::ISODate);
    auto* savePdf = window->findChild<QAction*>(QStringLiteral("savePdfAction"));
    auto* saveCsv = window->findChild<QAction*>(QStringLiteral("saveCsvAction"));
    ASSERT_NE(savePdf, nullptr);
    ASSERT_NE(saveCsv, nullptr);
    const struct {
        QAction* action;
        QString name;
    } proposals[] = {
        {saveTable, QStringLiteral("Klastabel %1 %2.csv").arg(className, day)},
        {savePdf, QStringLiteral("Klas %1 %2.pdf").arg(className, day)},
        {saveCsv, QStringLiteral("Klas %1 %2.csv").arg(className, day)},
    };
    for (const auto& proposal : proposals)
        EXPECT_EQ(proposedName([&] { proposal.action->trigger(); }), proposal.name);
    window->setChosenDays(QDate(2026, 12, 15), QDate(2026, 12, 16));

    QTemporaryDir out;
    const QString direct = out.filePath(QStringLiteral("klastabel.csv"));
    ASSERT_EQ(savedThroughDialog(*window, "saveClassTableCsvAction", direct), QString());
    const QByteArray bytes = fileBytes(direct);
    EXPECT_EQ(bytes, classTableCsv(*model));
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 6); // the header, four children, the empty piece after the last line's end
    EXPECT_TRUE(lines[1].startsWith("Anna;Anna;1;")) << lines[1].toStdString();
    EXPECT_TRUE(lines[4].startsWith("Dirk-leeg;Dirk-leeg;0;")) << lines[4].toStdString();

    // Saved again over the same file, as the teacher confirms replacing it.
    ASSERT_EQ(savedThroughDialog(*window, "saveClassTableCsvAction", direct), QString());
    EXPECT_EQ(fileBytes(direct), bytes);
    EXPECT_TRUE(window->statusBar()->currentMessage().startsWith(QStringLiteral("De CSV is opgeslagen")))
        << window->statusBar()->currentMessage().toStdString();

    window->openChild(rowOf(QStringLiteral("Anna")));
    EXPECT_FALSE(saveTable->isEnabled());
    const QString fromChild = out.filePath(QStringLiteral("kind.csv"));
    EXPECT_EQ(chooseInSaveDialog(
                  *window, [&] { saveTable->trigger(); }, fromChild),
              SaveDialog::NotShown);
    EXPECT_FALSE(QFile::exists(fromChild));
}

// The sheet for a parent: of a child opened from the class one page over the window's days that names the
// child and the class with its averages; of a child's own folder no class. No folder on either.
TEST_F(ClassWindowTest, TheParentSheetIsOnePageThatNamesTheChildAndItsClassWithoutPaths) {
    auto* saveSheet = window->findChild<QAction*>(QStringLiteral("saveParentSheetAction"));
    ASSERT_NE(saveSheet, nullptr);
    auto* sheetButton = control<QPushButton>("parentSheetButton");
    QTemporaryDir out;
    EXPECT_FALSE(saveSheet->isEnabled());
    EXPECT_FALSE(sheetButton->isVisible());
    EXPECT_EQ(chooseInSaveDialog(
                  *window, [&] { saveSheet->trigger(); }, out.filePath(QStringLiteral("klas.pdf"))),
              SaveDialog::NotShown);
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("klas.pdf"))));

    window->openChild(rowOf(QStringLiteral("Anna")));
    EXPECT_TRUE(saveSheet->isEnabled());
    EXPECT_TRUE(sheetButton->isVisible());
    EXPECT_EQ(dialogCaption([&] { QTest::mouseClick(sheetButton, Qt::LeftButton); }),
              QStringLiteral("Ouderblad opslaan"));
    // The sheet, the child's report and its table propose names that say whose they are.
    const auto* runs = window->findChild<RunTableModel*>();
    ASSERT_NE(runs, nullptr);
    const QString day = runs->now().date().toString(Qt::ISODate);
    const struct {
        const char* action;
        QString name;
    } proposals[] = {
        {"saveParentSheetAction", QStringLiteral("Ouderblad Anna %1.pdf").arg(day)},
        {"savePdfAction", QStringLiteral("Anna %1.pdf").arg(day)},
        {"saveCsvAction", QStringLiteral("Anna %1.csv").arg(day)},
    };
    for (const auto& proposal : proposals)
        EXPECT_EQ(proposedName(
                      [&] { window->findChild<QAction*>(QString::fromLatin1(proposal.action))->trigger(); }),
                  proposal.name)
            << proposal.action;
    window->setChosenDays(QDate(2026, 12, 15), QDate(2026, 12, 15));
    const QString ofClass = out.filePath(QStringLiteral("ouderblad anna.pdf"));
    ASSERT_EQ(savedThroughDialog(*window, "saveParentSheetAction", ofClass), QString());
    EXPECT_TRUE(window->statusBar()->currentMessage().startsWith(QStringLiteral("De PDF is opgeslagen")))
        << window->statusBar()->currentMessage().toStdString();

    OverviewWindow alone(QString::fromStdString(path("bram/Leerkist")), knowsNoLogin);
    alone.show();
    ASSERT_TRUE(readWhole(alone));
    const QString ofAlone = out.filePath(QStringLiteral("ouderblad bram.pdf"));
    ASSERT_EQ(savedThroughDialog(alone, "saveParentSheetAction", ofAlone), QString());
    alone.close();

    const struct {
        QString pdf;
        QStringList said;
        QStringList notSaid;
    } cases[] = {
        {ofClass,
         {QStringLiteral("Leerkist: hoe gaat het met Anna"),
          QStringLiteral("Klas %1.").arg(QFileInfo(folder_.path()).fileName()),
          QStringLiteral("In de klas gemiddeld"),
          QStringLiteral("Periode: van 15 tot en met 15 december 2026"),
          QStringLiteral("Anna heeft in deze periode één keer geoefend")},
         // The run of the period has every exercise: none is said not to be done.
         {QStringLiteral("niet gedaan")}},
        // bram's own Leerkist folder is named by his home.
        {ofAlone,
         {QStringLiteral("Leerkist: hoe gaat het met bram"), QStringLiteral("Periode: alle keren")},
         {QStringLiteral("Klas"), QStringLiteral("In de klas gemiddeld")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pdf.toStdString());
        EXPECT_EQ(pdfPageCount(c.pdf), 1);
        const QString sheet = pdfText(c.pdf);
        for (const QString& said : c.said)
            EXPECT_TRUE(sheet.contains(said)) << said.toStdString() << "\n" << sheet.toStdString();
        for (const QString& notSaid :
             c.notSaid + QStringList{folder_.path(), QStringLiteral("/"), QStringLiteral("Map")})
            EXPECT_FALSE(sheet.contains(notSaid)) << notSaid.toStdString() << "\n" << sheet.toStdString();
    }
}

// A child whose login has a full name is named by it, as in the window and the class table: in the sheet's
// title and sentences, in the name its save proposes, and in the class's CSVs beside the folder's name.
TEST_F(ClassWindowTest, AChildIsNamedByItsLoginsFullNameOnTheSheetAndBesideItsFolderInTheCsvs) {
    testers_.clear();
    window->close();
    window = std::make_unique<OverviewWindow>(folder_.path(), [](const std::string& login) {
        return login == "Anna" ? std::optional<std::string>("Anna el Amrani") : std::nullopt;
    });
    window->show();
    ASSERT_TRUE(readWhole(*window));
    classTable = control<QTableView>("classTable");
    runTable = control<QTableView>("runTable");
    QTemporaryDir out;
    const QString classCsv = out.filePath(QStringLiteral("klas.csv"));
    ASSERT_EQ(savedThroughDialog(*window, "saveCsvAction", classCsv), QString());
    EXPECT_TRUE(fileBytes(classCsv).contains("\r\nAnna el Amrani;Anna;")) << fileBytes(classCsv).toStdString();
    const QString tableCsv = out.filePath(QStringLiteral("klastabel.csv"));
    ASSERT_EQ(savedThroughDialog(*window, "saveClassTableCsvAction", tableCsv), QString());
    EXPECT_TRUE(fileBytes(tableCsv).contains("\r\nAnna el Amrani;Anna;2;")) << fileBytes(tableCsv).toStdString();

    window->openChild(rowOf(QStringLiteral("Anna el Amrani")));
    const auto* runs = window->findChild<RunTableModel*>();
    ASSERT_NE(runs, nullptr);
    auto* saveSheet = window->findChild<QAction*>(QStringLiteral("saveParentSheetAction"));
    ASSERT_NE(saveSheet, nullptr);
    EXPECT_EQ(proposedName([&] { saveSheet->trigger(); }),
              QStringLiteral("Ouderblad Anna el Amrani %1.pdf").arg(runs->now().date().toString(Qt::ISODate)));
    const QString pdf = out.filePath(QStringLiteral("ouderblad.pdf"));
    ASSERT_EQ(savedThroughDialog(*window, "saveParentSheetAction", pdf), QString());
    const QString sheet = pdfText(pdf);
    // Her latest run has no SPELLEN 2: it is told from the run before, which did it.
    for (const char* said :
         {"Leerkist: hoe gaat het met Anna el Amrani", "Anna el Amrani heeft in deze periode",
          "het goed schrijven): 9 van de 9 zinnen goed, voor het eerst in deze periode."})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(said))) << said << "\n" << sheet.toStdString();
    // Nowhere the login alone.
    static const QRegularExpression loginAlone(QStringLiteral("\\bAnna\\b(?! el Amrani)"));
    EXPECT_FALSE(sheet.contains(loginAlone)) << sheet.toStdString();
}

// A question chosen among the most missed lists the children who got it wrong in the period, how often and
// what they typed, follows the children read again and the period, and is saved as CSV from the File menu.
TEST_F(ClassWindowTest, AMostMissedQuestionListsWhoGotItWrongAndWhatTheyTyped) {
    corPractisesOn();
    ASSERT_TRUE(pollAndRead(*window));
    auto* mistakes = control<QTableView>("classMistakesTable");
    auto* children = control<QTableView>("questionChildrenTable");
    auto* heading = control<QLabel>("questionChildrenHeading");
    auto* saveButton = control<QPushButton>("questionChildrenButton");
    auto* save = window->findChild<QAction*>(QStringLiteral("saveQuestionChildrenAction"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(window->menuBar()->actions().first()->menu()->actions().contains(save));
    EXPECT_EQ(children->model()->rowCount(), 0);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(saveButton->isEnabled());

    // 12 + 15: Anna typed 28 in her first run, bram 0, and Cor 26 once and 28 twice.
    const QAbstractItemModel* missed = mistakes->model();
    int sum = -1;
    for (int row = 0; row < missed->rowCount(); ++row)
        if (cellText(missed, row, ClassMistakesModel::QuestionColumn) == QStringLiteral("12 + 15 ="))
            sum = row;
    ASSERT_GE(sum, 0);
    const QModelIndex chosen = missed->index(sum, ClassMistakesModel::QuestionColumn);
    mistakes->scrollTo(chosen);
    QTest::mouseClick(mistakes->viewport(), Qt::LeftButton, {}, mistakes->visualRect(chosen).center());
    EXPECT_EQ(heading->text(), QStringLiteral("Fout bij 12 + 15 = (REKENEN 1)"));
    EXPECT_EQ(shownRows(children->model()),
              (QStringList{QStringLiteral("Cor|3|28 (2×), 26"), QStringLiteral("Anna|1|28"), QStringLiteral("bram|1|0")}));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(saveButton->isEnabled());

    // bram does the sums again and types 72: his newest answer first, and he has it wrong more often than Anna.
    const ResultsRunWriter bram(path("bram/Leerkist/UitkomstenKind.txt"));
    bram.spelling1(12, 3, localTime(2026, 12, 16, 12, 0, 0));
    bram.arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "72", "9"}, NumberItemStyle::Plain);
    ASSERT_TRUE(pollAndRead(*window));
    const QStringList afterBram{QStringLiteral("Cor|3|28 (2×), 26"), QStringLiteral("bram|2|72, 0"),
                                QStringLiteral("Anna|1|28")};
    EXPECT_EQ(shownRows(children->model()), afterBram);

    // Saved through the File menu's action and its dialog, in the background, as the list shows it.
    EXPECT_EQ(dialogCaption([&] { save->trigger(); }), QStringLiteral("Lijst opslaan"));
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("fout bij 12 + 15.csv"));
    ASSERT_EQ(savedThroughDialog(
                  *window, [&] { save->trigger(); }, file),
              QString());
    const QString className = QFileInfo(folder_.path()).fileName();
    EXPECT_EQ(fileBytes(file).toStdString(), ("\xEF\xBB\xBF"
                                              "Vraag;12 + 15 =\r\n"
                                              "Oefening;REKENEN 1\r\n"
                                              "Klas;" +
                                              className.toStdString() +
                                              "\r\n"
                                              "Periode;alle keren\r\n"
                                              "\r\n"
                                              "Kind;Map;Keer fout;Wat het kind typte\r\n"
                                              "Cor;Cor;3;28 (2\u00D7), 26\r\n"
                                              "bram;bram;2;72, 0\r\n"
                                              "Anna;Anna;1;28\r\n"));
    // Its dialog proposes a name that says which question of which class, of the day of the table's now.
    const auto* model = window->findChild<ClassTableModel*>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(proposedName([&] { save->trigger(); }),
              QStringLiteral("Fout bij 12 + 15 (REKENEN 1) %1 %2.csv")
                  .arg(className, model->now().date().toString(Qt::ISODate)));

    // A period in which nobody practised has no most missed questions, so none is chosen.
    window->setPeriod(RunPeriod::ThisWeek, QDate(2027, 1, 18));
    EXPECT_EQ(children->model()->rowCount(), 0);
    EXPECT_EQ(heading->text(), QStringLiteral("Kies links een vraag om te zien wie hem fout had"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(saveButton->isEnabled());
    // Back to every run, the question is chosen again; on a child's page its list cannot be saved.
    window->setPeriod(RunPeriod::Everything, QDate(2027, 1, 18));
    EXPECT_EQ(shownRows(children->model()), afterBram);
    EXPECT_TRUE(save->isEnabled());
    window->openChild(rowOf(QStringLiteral("Anna")));
    EXPECT_FALSE(save->isEnabled());
    window->showClass();
    EXPECT_TRUE(save->isEnabled());
}

// The question chosen is kept by what it is, the exercise and the question, over a change of period: chosen
// still while it is among the period's most missed, wherever its row is; nothing chosen (and said so) while
// it is not; chosen again when a period brings it back.
TEST_F(ClassWindowTest, TheQuestionChosenIsKeptOverAChangeOfPeriodByWhatItIs) {
    corPractisesOn();
    ASSERT_TRUE(pollAndRead(*window));
    auto* mistakes = control<QTableView>("classMistakesTable");
    auto* heading = control<QLabel>("questionChildrenHeading");
    const QString noQuestion = QStringLiteral("Kies links een vraag om te zien wie hem fout had");
    const auto chosenQuestion = [&]() -> QString {
        const QModelIndexList chosen =
            mistakes->selectionModel()->selectedRows(ClassMistakesModel::QuestionColumn);
        return chosen.isEmpty() ? QString() : chosen.first().data().toString();
    };
    const struct {
        const char* question;
        // Each period in turn, with the question chosen after it; none where it is not among the most missed.
        std::vector<std::pair<PeriodRange, const char*>> periods;
    } cases[] = {
        // Only in a run of the 16th and after.
        {"5 x 7 =",
         {{PeriodRange{QDate(2026, 12, 14), QDate(2026, 12, 15)}, nullptr},
          {PeriodRange{}, "5 x 7 ="},
          {PeriodRange{QDate(2026, 12, 14), QDate(2026, 12, 14)}, nullptr},
          {PeriodRange{QDate(2026, 12, 14), QDate(2026, 12, 15)}, nullptr},
          {PeriodRange{}, "5 x 7 ="}}},
        // Missed in every period, on another row in some.
        {"121 : 11 =",
         {{PeriodRange{QDate(2026, 12, 16), QDate(2026, 12, 16)}, "121 : 11 ="},
          {PeriodRange{QDate(2026, 12, 14), QDate(2026, 12, 14)}, nullptr},
          {PeriodRange{QDate(2026, 12, 14), QDate(2026, 12, 15)}, "121 : 11 ="},
          {PeriodRange{}, "121 : 11 ="}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        window->setPeriod(RunPeriod::Everything, QDate(2027, 1, 18));
        const QAbstractItemModel* missed = mistakes->model();
        int row = -1;
        for (int at = 0; at < missed->rowCount(); ++at)
            if (cellText(missed, at, ClassMistakesModel::QuestionColumn) == QString::fromUtf8(c.question))
                row = at;
        ASSERT_GE(row, 0);
        const QModelIndex chosen = missed->index(row, ClassMistakesModel::QuestionColumn);
        mistakes->scrollTo(chosen);
        QTest::mouseClick(mistakes->viewport(), Qt::LeftButton, {}, mistakes->visualRect(chosen).center());
        ASSERT_EQ(chosenQuestion(), QString::fromUtf8(c.question));
        for (const auto& [period, stillChosen] : c.periods) {
            SCOPED_TRACE(rangeDescription(period).toStdString());
            if (period.isEverything())
                window->setPeriod(RunPeriod::Everything, QDate(2027, 1, 18));
            else
                window->setChosenDays(*period.from, *period.to);
            if (stillChosen == nullptr) {
                EXPECT_EQ(chosenQuestion(), QString());
                EXPECT_EQ(heading->text(), noQuestion);
            } else {
                EXPECT_EQ(chosenQuestion(), QString::fromUtf8(stillChosen));
                const QString named = QStringLiteral("Fout bij %1").arg(QString::fromUtf8(stillChosen));
                EXPECT_TRUE(heading->text().startsWith(named)) << heading->text().toStdString();
            }
        }
    }
}

// Tab goes through the period's days after the period, and each export's control beside the others; the
// labels' letters reach the two days.
TEST_F(ClassWindowTest, TabAndTheLabelsLettersReachTheNewControlsInOrder) {
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->setChosenDays(QDate(2026, 12, 1), QDate(2026, 12, 16));
    const auto tabFrom = [](QWidget* first) {
        first->setFocus();
        QStringList visited;
        for (int step = 0; step < 20; ++step) {
            QWidget* now = QApplication::focusWidget();
            if (now == nullptr)
                break;
            EXPECT_FALSE(now->accessibleName().isEmpty()) << now->objectName().toStdString();
            // Tab first goes through a date's day, month and year, as Qt's date fields do.
            if (visited.isEmpty() || visited.constLast() != now->objectName())
                visited << now->objectName();
            QTest::keyClick(now, Qt::Key_Tab);
            if (QApplication::focusWidget() == first)
                break;
        }
        return visited;
    };
    EXPECT_EQ(tabFrom(control<QPushButton>("folderButton")),
              (QStringList{"folderButton", "pdfButton", "perChildCheck", "csvButton", "periodChoice", "fromDate",
                           "toDate", "onlyNeedingHelpBox", "classTable", "classMistakesTable",
                           "questionChildrenTable"}));
    window->openChild(rowOf(QStringLiteral("Anna")));
    EXPECT_EQ(tabFrom(control<QPushButton>("backButton")).mid(0, 9),
              (QStringList{"backButton", "folderButton", "pdfButton", "csvButton", "parentSheetButton",
                           "periodChoice", "fromDate", "toDate", "runTable"}));

    QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), control<QDateEdit>("fromDate"));
    QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), control<QDateEdit>("toDate"));
}

// The failure boxes the window shows, visible ones only.
std::vector<QMessageBox*> shownBoxes(const QWidget& window) {
    std::vector<QMessageBox*> shown;
    for (QMessageBox* box : window.findChildren<QMessageBox*>())
        if (box->isVisible())
            shown.push_back(box);
    return shown;
}

// A save asked for while the class is read belongs to that class: when the teacher opens another folder
// before the reading ends, nothing of that folder is written to the file chosen for the class, and the
// status bar says the save is dropped.
TEST_F(ClassWindowTest, ASaveAskedWhileReadingIsDroppedWhenAnotherFolderIsOpened) {
    QTemporaryDir other;
    ResultsRunWriter(other.filePath(QStringLiteral("UitkomstenKind.txt")).toStdString())
        .spelling1(7, 0, localTime(2026, 12, 17, 9, 0, 0));
    ReadingGate gate;
    ASSERT_TRUE(startAgain(gate.lookup()));
    gate.shut();
    window->openFolder(folder_.path());
    ASSERT_TRUE(window->isReading());
    QSignalSpy finished(window.get(), &OverviewWindow::exportFinished);
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("klas.csv"));
    ASSERT_EQ(chooseInSaveDialog(
                  *window, [&] { control<QPushButton>("csvButton")->click(); }, target),
              SaveDialog::Confirmed);
    ASSERT_TRUE(window->isReading());
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("De CSV wordt opgeslagen zodra alles gelezen is\u2026"));

    window->openFolder(other.path());
    gate.open();
    ASSERT_TRUE(readWhole(*window));
    ASSERT_EQ(window->kind(), FolderKind::Child);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 3000));
    EXPECT_FALSE(QTest::qWaitFor([&] { return QFile::exists(target); }, 500))
        << "the other folder's runs were written for the class:\n"
        << fileBytes(target).toStdString();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), target);
    EXPECT_EQ(finished.at(0).at(1).toString(),
              QStringLiteral("er werd een andere map geopend voordat alles gelezen was"));
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral(
                  "De CSV is niet opgeslagen: er werd een andere map geopend voordat alles gelezen was"));
}

// Two clicks for the same file, while the class is read and again while it is written: it is written once
// each time, with the class read whole.
TEST_F(ClassWindowTest, TheSameFileAskedTwiceIsWrittenOnce) {
    ReadingGate gate;
    ASSERT_TRUE(startAgain(gate.lookup()));
    gate.shut();
    window->openFolder(folder_.path());
    ASSERT_TRUE(window->isReading());
    QSignalSpy finished(window.get(), &OverviewWindow::exportFinished);
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("klas.csv"));
    const auto clickCsv = [&] { control<QPushButton>("csvButton")->click(); };
    ASSERT_EQ(chooseInSaveDialog(*window, clickCsv, target), SaveDialog::Confirmed);
    ASSERT_EQ(chooseInSaveDialog(*window, clickCsv, target), SaveDialog::Confirmed);
    ASSERT_TRUE(window->isReading());
    EXPECT_TRUE(finished.isEmpty());
    gate.open();
    ASSERT_TRUE(readWhole(*window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10000));
    EXPECT_FALSE(QTest::qWaitFor([&] { return finished.size() > 1; }, 1000))
        << "written " << finished.size() << " times";
    EXPECT_EQ(finished.at(0).at(1).toString(), QString());
    const auto* model = window->findChild<ClassTableModel*>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(fileBytes(target), classCsv(*model));
    EXPECT_TRUE(window->statusBar()->currentMessage().startsWith(QStringLiteral("De CSV is opgeslagen: ")))
        << window->statusBar()->currentMessage().toStdString();

    // Everything read, the second click comes while the first one's file is written: a second dialog is
    // confirmed once the first has taken the file, and the first closes right after, with no event handled
    // between the two saves, so that the one file is still being written when it is asked for again.
    finished.clear();
    ASSERT_EQ(chooseInSaveDialog(
                  *window, clickCsv, target,
                  [&] { EXPECT_EQ(chooseInSaveDialog(*window, clickCsv, target), SaveDialog::Confirmed); }),
              SaveDialog::Confirmed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10000));
    EXPECT_FALSE(QTest::qWaitFor([&] { return finished.size() > 1; }, 1000))
        << "written " << finished.size() << " times";
    EXPECT_EQ(fileBytes(target), classCsv(*model));
}

// A save confirmed while the window looks for changes, as it does every few seconds, is written once the
// look is done, also when it found nothing changed and so read nothing.
TEST_F(ClassWindowTest, ASaveAskedWhileTheWindowLooksForChangesIsWritten) {
    QSignalSpy finished(window.get(), &OverviewWindow::exportFinished);
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("klas.csv"));
    ASSERT_EQ(chooseInSaveDialog(
                  *window, [&] { control<QPushButton>("csvButton")->click(); }, target,
                  [&] {
                      window->poll();
                      EXPECT_TRUE(window->isReading());
                  }),
              SaveDialog::Confirmed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10000))
        << "still: " << window->statusBar()->currentMessage().toStdString();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.at(0).at(1).toString(), QString());
    const auto* model = window->findChild<ClassTableModel*>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(fileBytes(target), classCsv(*model));
}

// No thread can be had to write the file: the teacher is told that it is not saved, in the status bar and
// in a box.
TEST_F(ClassWindowTest, ASaveThatCannotStartItsWritingIsSaid) {
    QSignalSpy finished(window.get(), &OverviewWindow::exportFinished);
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("klas.csv"));
    // Threads fail from the moment the dialog has taken the file: the dialog's own are made before. Qt may
    // paint with its own pool as the dialog closes: its threads are made with a stack of the usual size, so
    // that painting does not wait for a thread that cannot be had.
    QThreadPool* painting = QThreadPool::globalInstance();
    const uint paintingStack = painting->stackSize();
    painting->setStackSize(8u << 20);
    std::optional<NoThreadsToBeHad> noThreads;
    const SaveDialog chosen = chooseInSaveDialog(
        *window, [&] { control<QPushButton>("csvButton")->click(); }, target, [&] { noThreads.emplace(); });
    const bool failing = noThreads && noThreads->working();
    noThreads.reset();
    painting->setStackSize(paintingStack);
    ASSERT_EQ(chosen, SaveDialog::Confirmed);
    if (!failing)
        GTEST_SKIP() << "a thread with a stack larger than any address space starts here all the same";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 3000)) << "nothing said";
    const QString why = finished.at(0).at(1).toString();
    EXPECT_TRUE(why.startsWith(QStringLiteral("het schrijven kon niet beginnen"))) << why.toStdString();
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("De CSV is niet opgeslagen: %1").arg(why));
    const std::vector<QMessageBox*> boxes = shownBoxes(*window);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front()->text(), QStringLiteral("De CSV is niet opgeslagen: %1").arg(why));
    EXPECT_EQ(boxes.front()->windowTitle(), QStringLiteral("Leerkist resultaten"));
    boxes.front()->accept();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownBoxes(*window).empty(); }, 1000));
}

// No thread can be had when the class is opened again: the status bar says that not everything could be
// read, and why; once threads can be had, the next look reads the class whole, and a save asked for meanwhile
// is written, with nothing waiting for ever.
TEST_F(ClassWindowTest, AReadingWithoutThreadsIsSaidAndDoneAtTheNextLook) {
    QSignalSpy finished(window.get(), &OverviewWindow::exportFinished);
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("klas.csv"));
    {
        const NoThreadsToBeHad noThreads;
        if (!noThreads.working())
            GTEST_SKIP() << "a thread with a stack larger than any address space starts here all the same";
        window->openFolder(folder_.path());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return window->statusBar()->currentMessage().startsWith(
                    QStringLiteral("Niet alles kon gelezen worden: het systeem gaf geen nieuwe thread"));
            },
            3000))
            << window->statusBar()->currentMessage().toStdString();
        EXPECT_TRUE(window->isReading());
    }
    ASSERT_EQ(chooseInSaveDialog(
                  *window, [&] { control<QPushButton>("csvButton")->click(); }, target),
              SaveDialog::Confirmed);
    ASSERT_TRUE(readWhole(*window));
    const auto* model = window->findChild<ClassTableModel*>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10000));
    EXPECT_EQ(finished.at(0).at(1).toString(), QString());
    EXPECT_EQ(fileBytes(target), classCsv(*model));
}

// A save onto a full disk (a tmpfs filled to its last block) fails, for the class's report and its CSV: the
// window says so in its status bar and in a box, and nothing is left under the target's name.
TEST_F(ClassWindowTest, ASaveOntoAFullDiskIsSaidAndLeavesNothing) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString disk = out.filePath(QStringLiteral("schijf"));
    const testsupport::FullDisk full(disk);
    if (!full.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (" << full.why().toStdString() << "); CI, as root, can";
    const std::pair<QString, const char*> saves[] = {
        {QStringLiteral("PDF"), "savePdfAction"},
        {QStringLiteral("CSV"), "saveCsvAction"},
    };
    for (const auto& [format, action] : saves) {
        const QString target = QDir(disk).filePath(QStringLiteral("klas.") + format.toLower());
        EXPECT_EQ(savedThroughDialog(*window, action, target), QStringLiteral("De schijf is vol"))
            << format.toStdString();
        const QString said = QStringLiteral("De %1 is niet opgeslagen: De schijf is vol").arg(format);
        EXPECT_EQ(window->statusBar()->currentMessage(), said);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shownBoxes(*window).empty(); }, 2000)) << format.toStdString();
        EXPECT_EQ(shownBoxes(*window).front()->text(), said);
        for (QMessageBox* box : shownBoxes(*window))
            box->accept();
        EXPECT_EQ(QDir(disk).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList{QStringLiteral("vol")})
            << format.toStdString();
    }
}

// A save that fails is said in a box that waits for the teacher, while the next save, asked for right after
// it, is written meanwhile: nothing waits for the box to be closed.
TEST_F(ClassWindowTest, AFailedSaveIsSaidWithoutHoldingUpTheNextOne) {
    QTemporaryDir out;
    const QString failing = out.filePath(QStringLiteral("geen map/klas.csv"));
    const QString next = out.filePath(QStringLiteral("klas.csv"));
    // What the watch saw, shared with the window's signal.
    struct Seen {
        QString boxText;
        bool boxClosedByWatch = false;
        bool nextWrittenWithTheBoxOpen = false;
        QElapsedTimer boxShown;
    };
    const auto seen = std::make_shared<Seen>();
    // Closes the box after 3 s, as a teacher would, should the window wait for it.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [seen, shown = window.get()] {
        const std::vector<QMessageBox*> boxes = shownBoxes(*shown);
        if (boxes.empty())
            return;
        seen->boxText = boxes.front()->text();
        if (!seen->boxShown.isValid())
            seen->boxShown.start();
        if (seen->boxShown.elapsed() > 3000) {
            seen->boxClosedByWatch = true;
            boxes.front()->accept();
        }
    });
    watch.start(20);
    QSignalSpy finished(window.get(), &OverviewWindow::exportFinished);
    QObject::connect(window.get(), &OverviewWindow::exportFinished, &watch,
                     [seen, next](const QString& path) {
                         if (path == next)
                             seen->nextWrittenWithTheBoxOpen = !seen->boxClosedByWatch;
                     });
    ASSERT_EQ(chooseInSaveDialog(
                  *window, [&] { control<QPushButton>("csvButton")->click(); }, failing),
              SaveDialog::Confirmed);
    ASSERT_EQ(chooseInSaveDialog(
                  *window, [&] { control<QPushButton>("csvButton")->click(); }, next),
              SaveDialog::Confirmed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2; }, 10000));
    EXPECT_TRUE(seen->nextWrittenWithTheBoxOpen) << "the next save waited until the failure's box was closed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !seen->boxText.isEmpty(); }, 2000));
    EXPECT_TRUE(seen->boxText.startsWith(QStringLiteral("De CSV is niet opgeslagen: ")))
        << seen->boxText.toStdString();
    EXPECT_EQ(fileBytes(next).isEmpty(), false);
    watch.stop();
    for (QMessageBox* box : shownBoxes(*window))
        box->accept();
}

} // namespace
} // namespace leerkist::overview
