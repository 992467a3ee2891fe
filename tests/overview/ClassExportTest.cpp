// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class's exports over a class folder written by the exercise programs' own writer: the CSV to the
// byte, the report as pdftotext reads it (the class table, what the class gets wrong most, a page of each
// child), and the places they refuse to write to.
#include "overview/models/ClassTableModel.h"
#include "overview/models/QuestionChildrenModel.h"
#include "overview/reports/ResultsExport.h"

#include "support/ClassReading.h"
#include "support/NoLogins.h"
#include "support/PdfText.h"
#include "support/ResultsRunWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <utility>
#include <vector>

// GoogleTest prints texts in its messages as text.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
void PrintTo(const QStringList& texts, std::ostream* os) { *os << '[' << texts.join(QLatin1Char('|')).toStdString() << ']'; }

namespace leerkist::overview {

using results::ClassChild;
namespace {

using testsupport::ClassReading;
using testsupport::knowsNoLogin;
using testsupport::localTime;
using testsupport::ResultsRunWriter;

const std::vector<std::string> AllSumsOfSheet1Right = {"5", "2", "9", "1", "35", "10", "27", "9"};

// The class's exports written as the command line writes them: their bytes, then the one writer.
QString writeClassCsv(const ClassTableModel& table, const QString& folder, const QString& path) {
    return writeExport(classExportPlace(table, folder), path, classCsv(table));
}
QString writeClassTableCsv(const ClassTableModel& table, const QString& folder, const QString& path) {
    return writeExport(classExportPlace(table, folder), path, classTableCsv(table));
}
QString writeClassPdf(const ClassTableModel& table, const QString& folder, const QString& path,
                      bool perChild = false) {
    return writeExport(classExportPlace(table, folder), path, classReportPdf(table, folder, perChild));
}

// Gives a file the time it last changed, as a run that ended then leaves it.
void setLastChange(const QString& path, const QDateTime& time) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime)) << path.toStdString();
}

QDateTime on(int month, int day, int hour, int minute) { return QDateTime(QDate(2026, month, day), QTime(hour, minute)); }

// Class "groep 7": anna with a whole run on Monday 14 December and one begun on Tuesday, beside a file in
// her history that is no run; "bram; de tweede" with his results in his home's Leerkist folder, begun on
// Wednesday; eva, who last came in November; and dirk, whose folder the teacher cannot look into.
class ClassExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("groep 7/anna/Uitkomsten")));
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("groep 7/bram; de tweede/Leerkist")));
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("groep 7/eva")));

        const ResultsRunWriter anna(path("anna/UitkomstenKind.txt").toStdString());
        anna.workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
        setLastChange(path("anna/UitkomstenKind.txt"), on(12, 14, 9, 30));
        anna.spelling1(20, 0, localTime(2026, 12, 15, 10, 0, 0));
        anna.arithmetic(arithmeticSheet1(), AllSumsOfSheet1Right, NumberItemStyle::Plain);
        setLastChange(path("anna/UitkomstenKind.txt"), on(12, 15, 10, 20));
        QFile notARun(path("anna/Uitkomsten/UitkomstenKind 2026-12-13 09.00.00.txt"));
        ASSERT_TRUE(notARun.open(QIODevice::WriteOnly));
        notARun.write("melk\r\nbrood\r\n");
        notARun.close();
        setLastChange(notARun.fileName(), on(12, 13, 9, 0));

        const ResultsRunWriter bram(path("bram; de tweede/Leerkist/UitkomstenKind.txt").toStdString());
        bram.spelling1(10, 10, localTime(2026, 12, 16, 8, 0, 0));
        bram.arithmetic(arithmeticSheet1(), {"5", "3", "9", "1", "35", "10", "27", "9"}, NumberItemStyle::Plain);
        setLastChange(path("bram; de tweede/Leerkist/UitkomstenKind.txt"), on(12, 16, 8, 0));

        const ResultsRunWriter eva(path("eva/UitkomstenKind.txt").toStdString());
        eva.workedRun(localTime(2026, 11, 2, 9, 0, 0), NumberItemStyle::Plain);
        setLastChange(path("eva/UitkomstenKind.txt"), on(11, 2, 9, 40));

        ClassReading reader(classFolder().toStdString(), nullptr, knowsNoLogin);
        std::string problem;
        std::vector<ClassChild> children = reader.read(&problem);
        ASSERT_EQ(problem, "");
        std::vector<std::string> names;
        for (const ClassChild& child : children)
            names.push_back(child.name);
        ASSERT_EQ(names, (std::vector<std::string>{"anna", "bram; de tweede", "eva"}));
        // Made by hand: whoever runs the tests may read every folder.
        ClassChild dirk;
        dirk.name = "dirk";
        dirk.folder = path(QStringLiteral("dirk")).toStdString();
        dirk.problem = "Geen toegang";
        children.insert(children.begin() + 2, dirk);
        table.setChildren(std::move(children));
        table.setPeriod(RunPeriod::Everything, QDate(2026, 12, 16));
        // Half an hour after bram's last line: his run is going on, anna's of yesterday has stopped.
        table.setNow(on(12, 16, 8, 30));
    }

    QString classFolder() const { return root_.filePath(QStringLiteral("groep 7")); }
    QString path(const QString& inClass) const { return classFolder() + QLatin1Char('/') + inClass; }
    QString path(const char* inClass) const { return path(QString::fromUtf8(inClass)); }

    QTemporaryDir root_;
    ClassTableModel table;
};

const QByteArray Header =
    "\xEF\xBB\xBF"
    "Kind;Map;Datum en tijd;Uitgave;SPELLEN 1;REKENEN 1;SPELLEN 2;REKENEN 2;RAADSEL;Opmerkingen\r\n";
const QByteArray AnnaBegun = "anna;anna;2026-12-15 10:20:00;stil;100;100;;;;gestopt\r\n";
const QByteArray AnnaWhole = "anna;anna;2026-12-14 09:30:00;stil;75;75;100;50;0;\r\n";
const QByteArray AnnaNotARun = "anna;anna;2026-12-13 09:00:00;;;;;;;Geen uitkomstenbestand\r\n";
const QByteArray Bram =
    "\"bram; de tweede\";\"bram; de tweede\";2026-12-16 08:00:00;stil;50;87,5;;;;nog bezig\r\n";
const QByteArray Dirk = "dirk;dirk;;;;;;;;niet te lezen: Geen toegang\r\n";
const QByteArray Eva = "eva;eva;2026-11-02 09:40:00;stil;75;75;100;50;0;laatste keer\r\n";
// A child without runs in the period has a line that says so.
QByteArray notInPeriod(const QByteArray& name) {
    return name + ";" + name + ";;;;;;;;niet geoefend in deze periode\r\n";
}

// A line per file of each child in the period, in the child's own CSV's fields after the name; each child's
// newest first; the child that cannot be read on a line of its own with the reason.
TEST_F(ClassExportTest, CsvHasEveryChildsRunsInThePeriodAfterTheName) {
    const struct {
        RunPeriod period;
        QDate today;
        QByteArray bytes;
    } periods[] = {
        {RunPeriod::Everything, QDate(2026, 12, 16), Header + AnnaBegun + AnnaWhole + AnnaNotARun + Bram + Dirk + Eva},
        {RunPeriod::ThisWeek, QDate(2026, 12, 16), Header + AnnaBegun + AnnaWhole + Bram + Dirk + notInPeriod("eva")},
        {RunPeriod::ThisWeek, QDate(2026, 12, 21),
         Header + notInPeriod("anna") + notInPeriod("\"bram; de tweede\"") + Dirk + notInPeriod("eva")},
    };
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("klas.csv"));
    for (const auto& p : periods) {
        table.setPeriod(p.period, p.today);
        EXPECT_EQ(classCsv(table).toStdString(), p.bytes.toStdString()) << periodName(p.period).toStdString();
        ASSERT_EQ(writeClassCsv(table, classFolder(), csv), QString());
        QFile written(csv);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll().toStdString(), p.bytes.toStdString()) << periodName(p.period).toStdString();
    }
}

// The class table itself, a line per child in the order of the names: also cor, who never practised, and
// dirk, whose folder cannot be read; the scores as numbers, the trend in its word.
TEST_F(ClassExportTest, ClassTableCsvHasALinePerChildAsTheTableShowsIt) {
    std::vector<ClassChild> children = table.children();
    ClassChild cor;
    cor.name = "cor";
    cor.folder = path(QStringLiteral("cor")).toStdString();
    children.push_back(cor);
    table.setChildren(std::move(children));
    table.setNow(on(12, 16, 8, 30));

    const QByteArray header =
        "\xEF\xBB\xBF"
        "Kind;Map;Keren;Laatste keer;Stand;SPELLEN 1;REKENEN 1;SPELLEN 2;REKENEN 2;RAADSEL;Gemiddeld;Trend;"
        "Hulp nodig\r\n";
    const QByteArray bram =
        "\"bram; de tweede\";\"bram; de tweede\";1;2026-12-16 08:00:00;nog bezig;50;87,5;;;;68,8;;\r\n";
    const QByteArray cor0 = "cor;cor;0;;nog niet geoefend;;;;;;;;nog niet geoefend\r\n";
    const QByteArray dirk = "dirk;dirk;;;;;;;;;;niet te lezen: Geen toegang;\r\n";
    const struct {
        RunPeriod period;
        QDate today;
        QByteArray bytes;
    } periods[] = {
        {RunPeriod::Everything, QDate(2026, 12, 16),
         header + "anna;anna;2;2026-12-15 10:20:00;gestopt;100;100;;;;71,4;;\r\n" + bram + cor0 + dirk +
             "eva;eva;1;2026-11-02 09:40:00;;75;75;100;50;0;60;;\"gestopt met oefenen (niets sinds 2 "
             "november 2026); "
             "RAADSEL onder 40 % (0 %)\"\r\n"},
        {RunPeriod::ThisWeek, QDate(2026, 12, 16),
         header + "anna;anna;2;2026-12-15 10:20:00;gestopt;100;100;;;;71,4;;\r\n" + bram + cor0 + dirk +
             "eva;eva;0;;niet geoefend in deze periode;;;;;;;;gestopt met oefenen (niets sinds 2 november "
             "2026)\r\n"},
    };
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("klastabel.csv"));
    for (const auto& p : periods) {
        table.setPeriod(p.period, p.today);
        EXPECT_EQ(classTableCsv(table).toStdString(), p.bytes.toStdString()) << periodName(p.period).toStdString();
        ASSERT_EQ(writeClassTableCsv(table, classFolder(), csv), QString());
        QFile written(csv);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll().toStdString(), p.bytes.toStdString()) << periodName(p.period).toStdString();
    }
    // Like the class's other exports, never into a child's folder.
    EXPECT_NE(writeClassTableCsv(table, classFolder(), path("anna/klastabel.csv")), QString());
    EXPECT_FALSE(QFile::exists(path("anna/klastabel.csv")));
}

// With every child's own report, as asked for.
TEST_F(ClassExportTest, ReportHasTheClassThenEachChildFromANewPage) {
    table.setPeriod(RunPeriod::ThisWeek, QDate(2026, 12, 16));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("klas.pdf"));
    ASSERT_EQ(writeClassPdf(table, classFolder(), pdf, true), QString());
    const QStringList pages = pdfPages(pdf);
    ASSERT_FALSE(pages.isEmpty());
    const QString all = pages.join(QLatin1Char(' '));

    // Every heading of the report starts a page: the class's first, then each child's in the table's order.
    const QString heading = QStringLiteral("Leerkist resultaten van ");
    // Each report is its first page and the pages after it up to the next report's.
    QStringList startingPages;
    for (const QString& page : pages) {
        if (page.startsWith(heading))
            startingPages << page;
        else if (!startingPages.isEmpty())
            startingPages.back() += QLatin1Char(' ') + page;
    }
    ASSERT_EQ(startingPages.size(), all.count(heading)) << all.toStdString();
    ASSERT_EQ(startingPages.size(), 5) << all.toStdString();
    EXPECT_TRUE(startingPages.first().startsWith(pages.first()));

    const struct {
        int report; // 0 the class, then each child
        QStringList texts;
    } expected[] = {
        {0,
         {"Leerkist resultaten van de klas groep 7", "Periode: deze week (vanaf 14-12-2026)",
          "4 kinderen, waarvan 2 geoefend in deze periode.",
          // Each row shows its newest run and says how far it got; anna's whole run of Monday is not mixed
          // in. A child who has not yet done two whole runs has no trend yet, and the report says so.
          "anna 2 2026-12-15 10:20:00 (gestopt) 100 % 100 % 71,4 % nog geen trend",
          "bram; de tweede 1 2026-12-16 08:00:00 (nog bezig) 50 % 87,5 % 68,8 % nog geen trend dirk niet te "
          "lezen: "
          "Geen toegang "
          "eva 0 niet geoefend in deze periode gestopt met oefenen (niets sinds 2 november 2026) Wie heeft "
          "hulp "
          "nodig",
          // anna's newest run was left halfway and bram's is going on: too little to judge; eva has not
          // practised since 2 November.
          "Wie heeft hulp nodig eva: gestopt met oefenen (niets sinds 2 november 2026) Wat gaat de klas het "
          "vaakst "
          "fout",
          // Of the two children who practised this week.
          "blauw 80,1 % en meer", "REKENEN 1 4 : 2 = 2 van 2 2"}},
        {1,
         {"Leerkist resultaten van anna", "2 keer in deze periode", "100 % 100 % gestopt",
          "Details van de laatste keer (2026-12-15 10:20:00)"}},
        {2,
         {"Leerkist resultaten van bram; de tweede", "1 keer in deze periode",
          "REKENEN 1 4 : 2 = 1 van 1 keer \"3\""}},
        {3, {"Leerkist resultaten van dirk", "De uitkomsten zijn niet te lezen: Geen toegang."}},
        {4,
         {"Leerkist resultaten van eva",
          "Periode: deze week (vanaf 14-12-2026). Niet geoefend in deze periode."}},
    };
    for (const auto& e : expected)
        for (const QString& text : e.texts)
            EXPECT_TRUE(startingPages[e.report].contains(text))
                << text.toStdString() << "\n" << startingPages[e.report].toStdString();
    // A child's page holds that child's runs only.
    EXPECT_FALSE(startingPages[1].contains(QStringLiteral("2026-12-16 08:00:00"))) << startingPages[1].toStdString();
}

// The report's class table has the window's "Hulp nodig" column, on the page's width, beside its own list of
// who needs help.
TEST_F(ClassExportTest, ReportTableSaysWhoNeedsHelpAsTheWindowDoes) {
    table.setPeriod(RunPeriod::Everything, QDate(2026, 12, 16));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("klas.pdf"));
    ASSERT_EQ(writeClassPdf(table, classFolder(), pdf), QString());
    const QStringList pages = pdfPages(pdf);
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& text :
         {QStringLiteral("Trend Hulp nodig anna 2 2026-12-15 10:20:00 (gestopt)"),
          QStringLiteral("eva 1 2026-11-02 09:40:00 75 % 75 % 100 % 50 % 0 % 60 % nog geen trend "
                         "gestopt met oefenen (niets sinds 2 november 2026); RAADSEL onder 40 % "
                         "(0 %) Wie heeft hulp nodig eva: gestopt met oefenen (niets sinds 2 "
                         "november 2026), RAADSEL onder 40 % (0 %)")})
        EXPECT_TRUE(pages.first().contains(text)) << text.toStdString() << "\n" << pages.first().toStdString();
}

// The report's text is found as it was typed: no ligature glyph stands for "fi" ("Grafiek"), a date with its
// time stays on one line, and the report names its period and when it was made.
TEST_F(ClassExportTest, ReportTextIsSearchableAsTyped) {
    table.setPeriod(RunPeriod::ThisWeek, QDate(2026, 12, 16));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("klas.pdf"));
    ASSERT_EQ(writeClassPdf(table, classFolder(), pdf, true), QString());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000)) << "pdftotext (poppler-utils) did not run";
    const QString report = QString::fromUtf8(text.readAllStandardOutput());

    // A child's report for each of anna and bram, each with its chart.
    EXPECT_EQ(report.count(QStringLiteral("Grafiek")), 2) << report.toStdString();
    for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature)
        EXPECT_FALSE(report.contains(QChar(ligature))) << "ligature U+" << std::hex << int(ligature);
    // The state as of the table's time, the moment its runs are judged at (with --tot, the end of that day,
    // which need not be the day the report is made).
    const QString made = QStringLiteral("Stand van 16-12-2026");
    EXPECT_EQ(report.count(made), 3) << report.toStdString();
    EXPECT_GE(report.count(QStringLiteral("Periode: deze week (vanaf 14-12-2026)")), 3) << report.toStdString();
    // Wherever a date of a run stands, its time stands beside it on the same line.
    int dates = 0;
    for (const QString& line : report.split(QLatin1Char('\n'))) {
        if (!line.contains(QStringLiteral("2026-12-15")))
            continue;
        ++dates;
        EXPECT_TRUE(line.simplified().contains(QStringLiteral("2026-12-15 10:20:00"))) << line.toStdString();
    }
    EXPECT_GE(dates, 2);
}

// The class's exports hold the results of every child: never over a results file, never into a history
// folder, and nowhere in a child's folder, where that child would find them.
TEST_F(ClassExportTest, RefusesEveryChildsFolderAndTheResultsThemselves) {
    const QString outside = root_.filePath(QStringLiteral("klas"));
    const struct {
        QString path; // without its extension
        bool refused;
    } targets[] = {
        {path("anna/Uitkomsten/klas"), true},
        {path("anna/klas"), true},
        {path("bram; de tweede/Leerkist/klas"), true},
        {path("bram; de tweede/klas"), true},
        {path("dirk/klas"), true},
        {path("klas"), false},
        {outside, false},
    };
    ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("groep 7/dirk")));
    for (const auto& t : targets) {
        for (const QString& extension : {QStringLiteral(".csv"), QStringLiteral(".pdf")}) {
            const QString target = t.path + extension;
            const QString error = extension == QStringLiteral(".csv") ? writeClassCsv(table, classFolder(), target)
                                                                      : writeClassPdf(table, classFolder(), target);
            EXPECT_EQ(!error.isEmpty(), t.refused) << target.toStdString() << ": " << error.toStdString();
            EXPECT_EQ(QFile::exists(target), !t.refused) << target.toStdString();
        }
    }
    // Over a results file itself: refused, and the file is as it was.
    QFile results(path("anna/UitkomstenKind.txt"));
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    const QByteArray before = results.readAll();
    results.close();
    EXPECT_NE(writeClassCsv(table, classFolder(), results.fileName()), QString());
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    EXPECT_EQ(results.readAll(), before);
}

// What is at a target's name decides where an export may go: a link is followed to where it leads, also
// when nothing is there yet, and refused when that lies in a child's folder or is no regular file; a link to
// a file elsewhere is replaced by the export, the file it led to left as it was.
TEST_F(ClassExportTest, TargetsAreJudgedByWhereTheyLead) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString keptRun = path("anna/Uitkomsten/UitkomstenKind 2026-12-13 09.00.00.txt");
    const QString elsewhere = out.filePath(QStringLiteral("elders.txt"));
    QFile other(elsewhere);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("van de leerkracht\n");
    other.close();
    ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("een map")));
    const struct {
        const char* name;
        QString linkTo; // empty: the target is the name itself
        bool child;     // the child's own export (anna's), else the class's
        bool refused;
    } cases[] = {
        {"link to a kept run, class", keptRun, false, true},
        {"link to a kept run, child", keptRun, true, true},
        {"dangling link into a history, class", path("anna/Uitkomsten/nieuw.txt"), false, true},
        {"dangling link into a history, child", path("anna/Uitkomsten/nieuw.txt"), true, true},
        {"link to a results file", path("anna/UitkomstenKind.txt"), true, true},
        {"dangling link into another child's folder", path("bram; de tweede/klas.csv"), false, true},
        {"dangling link into a Leerkist folder", path("bram; de tweede/Leerkist/klas.csv"), false, true},
        {"link to a link into a history", out.filePath(QStringLiteral("tussen")), false, true},
        {"link to a device like /dev/null", out.filePath(QStringLiteral("null")), false, true},
        {"link to a device like /dev/full", out.filePath(QStringLiteral("full")), true, true},
        {"link to a named pipe", out.filePath(QStringLiteral("pijp")), false, true},
        {"link to a folder", out.filePath(QStringLiteral("een map")), false, true},
        {"a folder", {}, false, true},
        {"link to a file elsewhere", elsewhere, false, false},
        {"link to a file elsewhere, child", elsewhere, true, false},
    };
    ASSERT_TRUE(QFile::link(path("anna/Uitkomsten/later.txt"), out.filePath(QStringLiteral("tussen"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(out.filePath(QStringLiteral("pijp"))).constData(), 0600), 0);
    // Devices of the test's own, as /dev/null and /dev/full are, so that the system's own stay untouched
    // whatever the export does. Making one takes root, as CI runs; elsewhere those rows are skipped.
    bool devices = true;
    for (const auto& [name, minor] : {std::pair{"null", 3}, std::pair{"full", 7}})
        devices = devices && ::mknod(QFile::encodeName(out.filePath(QString::fromLatin1(name))).constData(),
                                     S_IFCHR | 0666, ::makedev(1, minor)) == 0;
    if (!devices)
        std::cout << "[   INFO   ] no device node can be made here (not root): its rows are skipped\n";
    QFile kept(keptRun);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray keptBytes = kept.readAll();
    kept.close();
    const auto history = [this] {
        return QDir(path("anna/Uitkomsten"))
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    };
    const QStringList historyBefore = history();
    int number = 0;
    for (const auto& c : cases) {
        if (!devices && std::string_view(c.name).find("device") != std::string_view::npos)
            continue;
        for (const bool pdf : {false, true}) {
            const QString target = std::string_view(c.name) == "a folder"
                                       ? out.filePath(QStringLiteral("een map"))
                                       : out.filePath(QStringLiteral("doel-%1").arg(++number));
            if (!c.linkTo.isEmpty()) {
                ASSERT_TRUE(QFile::link(c.linkTo, target)) << c.name;
            }
            const QString anna = path("anna");
            const QString error = c.child ? writeExport(childExportPlace(anna), target,
                                                      pdf ? runsReportPdf({}, anna) : runsCsv({}))
                                          : (pdf ? writeClassPdf(table, classFolder(), target)
                                                 : writeClassCsv(table, classFolder(), target));
            EXPECT_EQ(!error.isEmpty(), c.refused)
                << c.name << (pdf ? " (PDF)" : " (CSV)") << ": " << error.toStdString();
            const QFileInfo written(target);
            if (!c.refused) {
                EXPECT_TRUE(written.isFile() && !written.isSymLink()) << c.name;
                QFile file(target);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
                EXPECT_TRUE(file.readAll().startsWith(pdf ? QByteArray("%PDF") : QByteArray("\xEF\xBB\xBF")))
                    << c.name;
            }
        }
    }
    // Nothing of it reached a child's folder or a device.
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), keptBytes);
    for (const char* absent : {"anna/Uitkomsten/nieuw.txt", "anna/Uitkomsten/later.txt",
                               "bram; de tweede/klas.csv", "bram; de tweede/Leerkist/klas.csv"})
        EXPECT_FALSE(QFileInfo::exists(path(absent))) << absent;
    EXPECT_EQ(history(), historyBefore);
    for (const char* special : {"null", "full", "pijp"}) {
        struct stat status {};
        if (::lstat(QFile::encodeName(out.filePath(QString::fromLatin1(special))).constData(), &status) ==
            0) {
            EXPECT_FALSE(S_ISREG(status.st_mode)) << special;
        }
    }
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("van de leerkracht\n"));
    // No temporary file was left behind beside the targets.
    for (const QString& name : QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
}

// A CSV's records as a spreadsheet reads them: fields split at semicolons, records at CR LF, each outside
// quotes; a quoted field without its quotes and with its doubled quotes single.
std::vector<QStringList> csvRecords(const QByteArray& bytes) {
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    std::vector<QStringList> records(1);
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && text.mid(i + 1, 1) == QStringLiteral("\""))
                field += text.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            records.back() << std::exchange(field, QString());
        } else if (text.mid(i, 2) == QStringLiteral("\r\n")) {
            records.back() << std::exchange(field, QString());
            records.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(records.back().isEmpty() && field.isEmpty());
    records.pop_back();
    return records;
}

// What a child makes, a folder's name or a typed answer, never reaches a spreadsheet as a formula: read back,
// every CSV has such a field with a leading ' and as it was after it, and its numbers as numbers.
TEST(ClassCsvTest, AFormulaFromAChildIsReadBackAsText) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString classFolder = root.filePath(QStringLiteral("groep 3"));
    const QStringList names = {QStringLiteral("=HYPERLINK(\"example.invalid\";\"klik\")"),
                               QStringLiteral("+1+1"),
                               QStringLiteral("-1+2"),
                               QStringLiteral("@SUM(1;2)"),
                               QStringLiteral("\tanna"),
                               QStringLiteral("\rbram"),
                               QStringLiteral("eva")};
    // Each answers the first sum (5) wrong with a formula, and the second (2) with a number.
    const std::vector<std::string> answers = {"=1+1", "-3", "9", "1", "35", "10", "27", "9"};
    for (const QString& name : names) {
        ASSERT_TRUE(QDir().mkpath(classFolder + QLatin1Char('/') + name));
        const ResultsRunWriter child(
            (classFolder + QLatin1Char('/') + name + QStringLiteral("/UitkomstenKind.txt")).toStdString());
        child.spelling1(20, 0, localTime(2026, 12, 14, 9, 0, 0));
        child.arithmetic(arithmeticSheet1(), answers, NumberItemStyle::Plain);
    }
    ClassReading reader(classFolder.toStdString(), nullptr, knowsNoLogin);
    std::string problem;
    std::vector<ClassChild> children = reader.read(&problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(children.size(), std::size_t(names.size()));
    ClassTableModel table;
    table.setChildren(children);
    table.setPeriod(RunPeriod::Everything, QDate(2026, 12, 16));
    table.setNow(on(12, 16, 8, 30));
    ClassMistakesModel mistakes;
    mistakes.setClass(table);
    ASSERT_GT(mistakes.rowCount(), 0);
    QuestionChildrenModel question;
    question.setQuestion(table, mistakes.mistake(0));
    ASSERT_EQ(question.rowCount(), names.size()) << questionChildrenCsv(question, table, QStringLiteral("klas")).toStdString();

    const auto formula = [](const QString& field) {
        static const QRegularExpression number(QStringLiteral("^-\\d+([.,]\\d+)?$"));
        return !field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front()) &&
               !number.match(field).hasMatch();
    };
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList fromOutside; // as they must be read back
    } csvs[] = {
        {"the child's CSV", runsCsv(children.front().runs), {}},
        {"the class's CSV", classCsv(table), names},
        {"the class table's CSV", classTableCsv(table), names},
        {"the question's CSV", questionChildrenCsv(question, table, QStringLiteral("klas")), names + QStringList{QStringLiteral("=1+1")}},
    };
    for (const auto& csv : csvs) {
        QStringList fields;
        for (const QStringList& record : csvRecords(csv.bytes))
            fields += record;
        for (const QString& field : fields)
            EXPECT_FALSE(formula(field)) << csv.name << ": " << field.toStdString();
        for (const QString& outside : csv.fromOutside)
            EXPECT_TRUE(std::any_of(fields.cbegin(), fields.cend(),
                                    [&outside](const QString& field) {
                                        return field.startsWith(QLatin1Char('\'') + outside);
                                    }) ||
                        !formula(outside))
                << csv.name << ": " << outside.toStdString();
        EXPECT_TRUE(std::all_of(csv.fromOutside.cbegin(), csv.fromOutside.cend(),
                                [&fields](const QString& outside) {
                                    return std::any_of(
                                        fields.cbegin(), fields.cend(),
                                        [&outside](const QString& f) { return f.contains(outside); });
                                }))
            << csv.name;
    }
    // A typed number stays a number: the second sum, answered -3.
    bool typedNumber = false;
    for (int row = 0; row < mistakes.rowCount(); ++row) {
        if (mistakes.mistake(row).question != 1)
            continue;
        QuestionChildrenModel second;
        second.setQuestion(table, mistakes.mistake(row));
        typedNumber = questionChildrenCsv(second, table, QStringLiteral("klas")).contains(";1;-3\r\n");
    }
    EXPECT_TRUE(typedNumber);
    // The scores stay numbers: one right of two in the child's CSV, with no quote before it.
    bool scores = false;
    for (const QStringList& record : csvRecords(runsCsv(children.front().runs)))
        scores = scores || record.contains(QStringLiteral("75"));
    EXPECT_TRUE(scores);
}

// The names a save proposes say what is saved and of which day; what a file name cannot hold is made "-".
TEST(SuggestedExportNameTest, SaysWhatIsSavedAndHoldsNoSlashOrControlCharacter) {
    const QDate day(2027, 1, 3);
    const struct {
        QString made;
        QString expected;
    } cases[] = {
        {parentSheetFileName(QStringLiteral("Zoë"), day), QStringLiteral("Ouderblad Zoë 2027-01-03.pdf")},
        {classFileName(QStringLiteral("groep5"), day, QStringLiteral("pdf")),
         QStringLiteral("Klas groep5 2027-01-03.pdf")},
        {classFileName(QStringLiteral("groep5"), day, QStringLiteral("csv")),
         QStringLiteral("Klas groep5 2027-01-03.csv")},
        {classTableFileName(QStringLiteral("groep5"), day),
         QStringLiteral("Klastabel groep5 2027-01-03.csv")},
        {childFileName(QStringLiteral("Zoë"), day, QStringLiteral("pdf")),
         QStringLiteral("Zoë 2027-01-03.pdf")},
        {childFileName(QStringLiteral("Zoë"), day, QStringLiteral("csv")),
         QStringLiteral("Zoë 2027-01-03.csv")},
        // A slash or a control character in a name from outside.
        {parentSheetFileName(QStringLiteral("Tim/Tom"), day),
         QStringLiteral("Ouderblad Tim-Tom 2027-01-03.pdf")},
        {childFileName(QStringLiteral("a\u0007b%1"), day, QStringLiteral("csv")),
         QStringLiteral("a-b%1 2027-01-03.csv")},
        {classFileName(QStringLiteral("../groep5"), day, QStringLiteral("csv")),
         QStringLiteral("Klas ..-groep5 2027-01-03.csv")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.made, c.expected);
}

} // namespace
} // namespace leerkist::overview
