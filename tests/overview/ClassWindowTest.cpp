// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window on a class folder, on the offscreen platform: a row per child in either layout, also
// before a first run, sorting, the names' one order, typing a name, opening a child and going back by
// keyboard, following a run a child is doing on the class table and on the child's page, a folder that
// turns into a class, a home folder and a folder above classes, and the exports of the class and of one
// child. Every model the window shows is
// checked by Qt's model tester throughout.
#include "overview/ClassTableModel.h"
#include "overview/ResultsOverviewWindow.h"
#include "overview/RunTableModel.h"

#include "IsolatedSettings.h"
#include "WindowReading.h"
#include "support/ResultsRunWriter.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace leerkist::overview {
namespace {

using testsupport::localTime;
using testsupport::ResultsRunWriter;

bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(3000);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(20);
    return done();
}

QString cellText(const QAbstractItemModel* model, int row, int column) {
    return model->index(row, column).data().toString();
}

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

        window = std::make_unique<ResultsOverviewWindow>(folder_.path());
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

    QTemporaryDir folder_;
    std::unique_ptr<ResultsOverviewWindow> window;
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
    EXPECT_TRUE(waitFor([&] { return cellText(rows, rowOf(QStringLiteral("Cor")), Score(1)) == QStringLiteral("100 %"); }))
        << cellText(rows, rowOf(QStringLiteral("Cor")), Score(1)).toStdString();

    // A child who starts a first run has it counted; a child folder made later is a row at once.
    ResultsRunWriter(path("Dirk-leeg/UitkomstenKind.txt")).spelling1(2, 1, localTime(2026, 12, 16, 10, 0, 0));
    EXPECT_TRUE(waitFor([&] {
        return cellText(rows, rowOf(QStringLiteral("Dirk-leeg")), ClassTableModel::RunsColumn) == QStringLiteral("1");
    }));
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Eva")));
    EXPECT_TRUE(waitFor([&] { return rowOf(QStringLiteral("Eva")) >= 0; }));

    // On a child's page, the child's next run appears on top.
    window->openChild(rowOf(QStringLiteral("Anna")));
    ASSERT_EQ(window->shownChild(), QStringLiteral("Anna"));
    ASSERT_EQ(runTable->model()->rowCount(), 2);
    ResultsRunWriter(path("Anna/UitkomstenKind.txt")).spelling1(7, 0, localTime(2026, 12, 16, 11, 0, 0));
    EXPECT_TRUE(waitFor([&] { return runTable->model()->rowCount() == 3; }));
    window->showClass();
    EXPECT_EQ(cellText(rows, rowOf(QStringLiteral("Anna")), ClassTableModel::RunsColumn), QStringLiteral("3"));
}

TEST_F(ClassWindowTest, SavesTheClassFromTheClassTableAndTheChildFromItsPage) {
    QTemporaryDir out;
    const QString classCsv = out.filePath(QStringLiteral("klas.csv"));
    ASSERT_EQ(window->saveCsv(classCsv), QString());
    QFile csv(classCsv);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    csv.close();
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("\xEF\xBB\xBF" "Kind;")) << lines[0].toStdString();
    // Two runs of Anna, one of bram, one of Cor, Dirk's line without a run, and the empty piece after the
    // last line's end.
    EXPECT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[3].startsWith("bram;")) << lines[3].toStdString();
    EXPECT_EQ(lines[5], "Dirk-leeg;;;;;;;;nog niet geoefend\r");

    const QString classPdf = out.filePath(QStringLiteral("klas.pdf"));
    EXPECT_EQ(window->savePdf(classPdf), QString());
    EXPECT_GT(QFileInfo(classPdf).size(), 0);

    window->openChild(rowOf(QStringLiteral("bram")));
    const QString childCsv = out.filePath(QStringLiteral("bram.csv"));
    ASSERT_EQ(window->saveCsv(childCsv), QString());
    QFile child(childCsv);
    ASSERT_TRUE(child.open(QIODevice::ReadOnly));
    const QList<QByteArray> childLines = child.readAll().split('\n');
    EXPECT_TRUE(childLines[0].startsWith("\xEF\xBB\xBF" "Datum en tijd;")) << childLines[0].toStdString();
    EXPECT_EQ(childLines.size(), 3);
    // bram's results are in his Leerkist folder; his report still names him.
    const QString childPdf = out.filePath(QStringLiteral("bram.pdf"));
    ASSERT_EQ(window->savePdf(childPdf), QString());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), childPdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Leerkist resultaten van bram")));
    // Never over a child's results.
    EXPECT_NE(window->saveCsv(QString::fromStdString(path("bram/Leerkist/UitkomstenKind.txt"))), QString());
}

TEST_F(ClassWindowTest, AChildsOwnFolderOpensAsAChildNotAsAClass) {
    ResultsOverviewWindow child(QString::fromStdString(path("bram/Leerkist")));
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
    ResultsOverviewWindow window(folder.path());
    ASSERT_TRUE(readWhole(window));
    const QAbstractItemModel* rows = window.findChild<QTableView*>(QStringLiteral("classTable"))->model();
    QStringList inWindow;
    for (int row = 0; row < rows->rowCount(); ++row)
        inWindow << cellText(rows, row, ClassTableModel::NameColumn);
    EXPECT_EQ(inWindow, (QStringList{"bram", "Émile", "kind-1", "kind-2", "kind-10", "Zoë"}));
    QTemporaryDir out;
    ASSERT_EQ(window.saveCsv(out.filePath(QStringLiteral("klas.csv"))), QString());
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
    ResultsOverviewWindow window(folder.path());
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
    ResultsOverviewWindow window(folder.path());
    window.show();
    ASSERT_TRUE(readWhole(window));
    EXPECT_FALSE(window.isClass());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("anna")));
    ASSERT_TRUE(waitFor([&] { return window.isClass(); }));
    const QAbstractItemModel* rows = window.findChild<QTableView*>(QStringLiteral("classTable"))->model();
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(cellText(rows, 0, ClassTableModel::LastRunColumn), QStringLiteral("nog niet geoefend"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("statusLabel"))->text(),
              QStringLiteral("1 kind, niet geoefend in deze periode, samen 0 keer."));
    ResultsRunWriter(folder.filePath(QStringLiteral("anna/UitkomstenKind.txt")).toStdString())
        .spelling1(4, 0, localTime(2026, 12, 16, 9, 0, 0));
    EXPECT_TRUE(waitFor([&] { return cellText(rows, 0, ClassTableModel::RunsColumn) == QStringLiteral("1"); }));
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

    ResultsOverviewWindow home(school.filePath(QStringLiteral("groep4/Émile")));
    ASSERT_TRUE(readWhole(home));
    EXPECT_EQ(home.kind(), FolderKind::Child);
    EXPECT_EQ(home.findChild<QTableView*>(QStringLiteral("runTable"))->model()->rowCount(), 1);
    EXPECT_TRUE(home.findChild<QLabel*>(QStringLiteral("folderLabel"))->text().startsWith(QStringLiteral("Kind: Émile")));

    ResultsOverviewWindow above(school.path());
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

} // namespace
} // namespace leerkist::overview
