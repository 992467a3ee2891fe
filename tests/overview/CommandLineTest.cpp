// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// leerkist-resultaten's command line, run as a process on a machine without a desktop: what it prints, on
// which stream, and how it ends.
#include "exercises/CaseName.h"
#include "support/BindMount.h"
#include "support/FileOpenWatch.h"
#include "support/FullDisk.h"
#include "support/NoLogins.h"
#include "support/PdfText.h"
#include "support/PermissionsHold.h"
#include "support/ResultsRunWriter.h"


#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace leerkist::overview {
namespace {

using testsupport::localTime;
using testsupport::ResultsRunWriter;

struct CommandLineCase {
    std::string name;
    QStringList arguments; // "{map}" is a folder with one run, "{uit}" a folder to write to
    int exitCode = 0;
    QString output;        // what standard output starts with
    QString errors;        // what the one line on standard error starts with; empty: nothing there
    QString written;       // a file that must exist afterwards, in "{uit}"
};

using leerkist::PrintTo;

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// A worked run of 1 November 2026 in `child`'s folder of the class, its file last changed at `lastChange`:
// the time the run is known by.
void writeRunLastChangedAt(const QString& classFolder, const QString& child, const QDateTime& lastChange) {
    ASSERT_TRUE(QDir().mkpath(classFolder + QLatin1Char('/') + child));
    const QString file = classFolder + QLatin1Char('/') + child + QStringLiteral("/UitkomstenKind.txt");
    ResultsRunWriter(file.toStdString()).workedRun(localTime(2026, 11, 1, 0, 0, 0), NumberItemStyle::Plain);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadWrite));
    ASSERT_TRUE(written.setFileTime(lastChange, QFileDevice::FileModificationTime));
}

// A bare terminal session: no display of any kind, no platform chosen, a home and runtime folder of its own,
// and so a cache folder of its own; a user database that knows no child as a login.
QProcessEnvironment bareSession(const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LEERKIST_HOME", "XDG_CACHE_HOME"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    static const QTemporaryDir logins; // beside the test's folders, whose contents the tests look at
    for (const auto& [name, value] : testsupport::noLoginsEnvironment(logins.path().toStdString()))
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    return environment;
}

TEST_P(CommandLineTest, PrintsAndEndsAsQtProgramsDo) {
    const CommandLineCase& row = GetParam();
    QTemporaryDir folder;
    QTemporaryDir out;
    ASSERT_TRUE(folder.isValid() && out.isValid());
    ResultsRunWriter((folder.path() + QStringLiteral("/UitkomstenKind.txt")).toStdString())
        .workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    QStringList arguments;
    for (QString argument : row.arguments)
        arguments << argument.replace(QStringLiteral("{map}"), folder.path()).replace(QStringLiteral("{uit}"), out.path());

    QProcess program;
    program.setProcessEnvironment(bareSession(out.path()));
    program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), arguments);
    ASSERT_TRUE(program.waitForFinished(30000));

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort, no core dump";
    EXPECT_EQ(program.exitCode(), row.exitCode);
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(output.startsWith(row.output)) << output.toStdString();
    if (row.output.isEmpty()) {
        EXPECT_EQ(output.toStdString(), "");
    }
    // Nothing on standard error, or one line that starts as the row says.
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    if (row.errors.isEmpty()) {
        EXPECT_EQ(errors.toStdString(), "");
    } else {
        EXPECT_TRUE(errors.startsWith(row.errors)) << errors.toStdString();
        EXPECT_EQ(errors.count(QLatin1Char('\n')), 1) << errors.toStdString();
        EXPECT_TRUE(errors.endsWith(QLatin1Char('\n'))) << errors.toStdString();
    }
    if (!row.written.isEmpty()) {
        EXPECT_GT(QFileInfo(out.filePath(row.written)).size(), 0);
    }
}

const QString NoDesktop = QStringLiteral("leerkist-resultaten: het venster heeft een bureaublad nodig en er is er geen "
                                         "(geen beeldscherm); --csv en --pdf werken zonder\n");

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"Version", {QStringLiteral("--version")}, 0, QStringLiteral("leerkist-resultaten 1.0.0\n")},
        CommandLineCase{"VersionShort", {QStringLiteral("-v")}, 0, QStringLiteral("leerkist-resultaten 1.0.0\n")},
        CommandLineCase{"Help", {QStringLiteral("--help")}, 0, QStringLiteral("Usage: ")},
        CommandLineCase{"UnknownOptionIsNamed", {QStringLiteral("--frobnicate"), QStringLiteral("{map}")}, 1, {},
                        QStringLiteral("leerkist-resultaten: onbekende optie --frobnicate; zie --help\n")},
        CommandLineCase{"UnknownSingleDashOptionIsNamedAsTyped", {QStringLiteral("-platformx"), QStringLiteral("xcb")}, 1,
                        {}, QStringLiteral("leerkist-resultaten: onbekende optie -platformx; zie --help\n")},
        CommandLineCase{"OptionWithoutItsFile", {QStringLiteral("--csv")}, 1, {},
                        QStringLiteral("leerkist-resultaten: na --csv hoort nog een bestandsnaam; zie --help\n")},
        CommandLineCase{"TwoFolders", {QStringLiteral("{map}"), QStringLiteral("{uit}")}, 1, {},
                        QStringLiteral("leerkist-resultaten: meer dan één map gegeven: ")},
        CommandLineCase{"CsvAndPdfAtOnce",
                        {QStringLiteral("--csv"), QStringLiteral("{uit}/a.csv"), QStringLiteral("--pdf"),
                         QStringLiteral("{uit}/a.pdf")},
                        1, {}, QStringLiteral("leerkist-resultaten: --csv en --pdf gaan niet samen; zie --help\n")},
        CommandLineCase{"ClassTableOfAChild", {QStringLiteral("--klas-csv"), QStringLiteral("{uit}/t.csv"), QStringLiteral("{map}")},
                        1, {}, QStringLiteral("leerkist-resultaten: ")},
        CommandLineCase{"ClassTableAndPdfAtOnce",
                        {QStringLiteral("--pdf"), QStringLiteral("{uit}/a.pdf"), QStringLiteral("--klas-csv"),
                         QStringLiteral("{uit}/a.csv")},
                        1, {}, QStringLiteral("leerkist-resultaten: --pdf en --klas-csv gaan niet samen; zie --help\n")},
        CommandLineCase{"QtPlatformBeforeCsv",
                        {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--csv"),
                         QStringLiteral("{uit}/tabel.csv"), QStringLiteral("{map}")},
                        0, {}, {}, QStringLiteral("tabel.csv")},
        CommandLineCase{"QtPlatformWithTwoDashesBeforePdf",
                        {QStringLiteral("--platform"), QStringLiteral("xcb"), QStringLiteral("--pdf"),
                         QStringLiteral("{uit}/verslag.pdf"), QStringLiteral("{map}")},
                        0, {}, {}, QStringLiteral("verslag.pdf")},
        CommandLineCase{"WindowWithoutADesktop", {QStringLiteral("{map}")}, 1, {}, NoDesktop},
        CommandLineCase{"WindowOfTheDefaultFolderWithoutADesktop", {}, 1, {}, NoDesktop}),
    CaseName());

// A class folder named on the command line gives the class's exports, over every run; its help says so.
TEST(CommandLine, AClassFolderGivesTheClasssCsvAndReport) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString classFolder = home.filePath(QStringLiteral("klas"));
    ASSERT_TRUE(QDir().mkpath(classFolder + QStringLiteral("/anna")));
    ASSERT_TRUE(QDir().mkpath(classFolder + QStringLiteral("/bram/Leerkist")));
    const struct {
        QString file;
        QDateTime lastChange;
    } runs[] = {
        {classFolder + QStringLiteral("/anna/UitkomstenKind.txt"), QDateTime(QDate(2026, 12, 14), QTime(9, 30))},
        {classFolder + QStringLiteral("/bram/Leerkist/UitkomstenKind.txt"), QDateTime(QDate(2026, 12, 15), QTime(8, 0))},
    };
    ResultsRunWriter(runs[0].file.toStdString()).workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    ResultsRunWriter(runs[1].file.toStdString()).spelling1(10, 10, localTime(2026, 12, 15, 8, 0, 0));
    for (const auto& run : runs) {
        QFile file(run.file);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(run.lastChange, QFileDevice::FileModificationTime));
    }
    auto runProgram = [&home](const QStringList& arguments) {
        QProcess program;
        program.setProcessEnvironment(bareSession(home.path()));
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(program.readAllStandardError().toStdString(), "");
        return QString::fromUtf8(program.readAllStandardOutput());
    };

    const QString csv = home.filePath(QStringLiteral("klas.csv"));
    runProgram({QStringLiteral("--csv"), csv, classFolder});
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_EQ(table.readAll().toStdString(),
              "\xEF\xBB\xBF"
              "Kind;Map;Datum en tijd;Uitgave;SPELLEN 1;REKENEN 1;SPELLEN 2;REKENEN 2;RAADSEL;Opmerkingen\r\n"
              "anna;anna;2026-12-14 09:30:00;stil;75;75;100;50;0;laatste keer\r\n"
              "bram;bram;2026-12-15 08:00:00;;50;;;;;gestopt\r\n");

    // The class table itself, a line per child; judged at the end of the last day of December, so that who
    // stopped practising does not depend on the calendar.
    const QString classTable = home.filePath(QStringLiteral("klastabel.csv"));
    runProgram({QStringLiteral("--klas-csv"), classTable, QStringLiteral("--tot"),
                QStringLiteral("2026-12-31"), classFolder});
    QFile tableCsv(classTable);
    ASSERT_TRUE(tableCsv.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        tableCsv.readAll().toStdString(),
        "\xEF\xBB\xBF"
        "Kind;Map;Keren;Laatste keer;Stand;SPELLEN 1;REKENEN 1;SPELLEN 2;REKENEN 2;RAADSEL;Gemiddeld;Trend;"
        "Hulp nodig\r\n"
        "anna;anna;1;2026-12-14 09:30:00;;75;75;100;50;0;60;;RAADSEL onder 40 % (0 %)\r\n"
        "bram;bram;1;2026-12-15 08:00:00;gestopt;50;;;;;50;;\r\n");

    const QString pdf = home.filePath(QStringLiteral("klas.pdf"));
    runProgram({QStringLiteral("--pdf"), pdf, QStringLiteral("--per-kind"), classFolder});
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000)) << "pdftotext (poppler-utils) did not run";
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The class, then each child from a page of its own, each over every run.
    QStringList headings;
    for (const QString& page : pages)
        if (page.simplified().startsWith(QStringLiteral("Leerkist resultaten van ")))
            headings << page.simplified().section(QStringLiteral(" Periode: alle keren"), 0, 0);
    EXPECT_EQ(headings.join(QLatin1Char('|')).toStdString(),
              "Leerkist resultaten van de klas klas|Leerkist resultaten van anna|Leerkist resultaten van bram");
    // No folder is named, and each part counts its own pages from 1, so one child's part can be handed out.
    static const QRegularExpression pageNumber(QStringLiteral("Pagina (\\d+) van (\\d+)$"));
    int expected = 1;
    int partsBegun = 0;
    for (const QString& page : pages) {
        const QString simple = page.simplified();
        if (simple.isEmpty())
            continue;
        EXPECT_FALSE(simple.contains(QStringLiteral("Map:"))) << simple.toStdString();
        const QRegularExpressionMatch number = pageNumber.match(simple);
        ASSERT_TRUE(number.hasMatch()) << simple.toStdString();
        if (simple.startsWith(QStringLiteral("Leerkist resultaten van "))) {
            EXPECT_EQ(expected, 1) << "the part before ended early: " << simple.toStdString();
            expected = 1;
            ++partsBegun;
        }
        EXPECT_EQ(number.captured(1).toInt(), expected) << simple.toStdString();
        expected = number.captured(1) == number.captured(2) ? 1 : expected + 1;
    }
    EXPECT_EQ(partsBegun, 3);
    EXPECT_EQ(expected, 1) << "the last part ended early";

    const QString help = runProgram({QStringLiteral("--help")});
    for (const char* said : {"van een kind of van een hele klas", "De map van een kind", "of van een klas",
                             "van een klas elk kind met zijn keren", "de klastabel, wie hulp nodig heeft",
                             "daarna per kind zijn hele verslag",
                             "Schrijft de klastabel als CSV", "tot en met DATUM (JJJJ-MM-DD)"})
        EXPECT_TRUE(help.simplified().contains(QString::fromUtf8(said))) << said << "\n" << help.toStdString();
}

// A child in a class folder is named on its sheet as the window and the class table name it: by its login's
// full name; the class table's CSV gives that name and the folder's, each in its own column.
TEST(CommandLine, TheParentSheetAndTheClassTableNameAChildByItsLoginsFullName) {
    QTemporaryDir home;
    QTemporaryDir logins;
    ASSERT_TRUE(home.isValid() && logins.isValid());
    const QString classFolder = home.filePath(QStringLiteral("groep5"));
    for (const char* child : {"fatima", "bram"}) {
        const QString folder = classFolder + QLatin1Char('/') + QString::fromLatin1(child);
        ASSERT_TRUE(QDir().mkpath(folder));
        ResultsRunWriter((folder + QStringLiteral("/UitkomstenKind.txt")).toStdString())
            .workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    }
    // A user database of the test's own that knows fatima's login by her full name, and bram's by none.
    QProcessEnvironment environment = bareSession(home.path());
    const auto variables = testsupport::noLoginsEnvironment(logins.path().toStdString());
    if (variables.empty())
        GTEST_SKIP() << "the login the test runs as cannot be looked up";
    for (const auto& [name, value] : variables)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    {
        QFile users(logins.filePath(QStringLiteral("passwd")));
        ASSERT_TRUE(users.open(QIODevice::Append));
        users.write("fatima:x:64001:64001:Fatima el Amrani,,,:/nonexistent:/usr/sbin/nologin\n");
    }
    const auto run = [&environment](const QStringList& arguments) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    };

    const QString pdf = home.filePath(QStringLiteral("ouderblad.pdf"));
    run({QStringLiteral("--ouderblad"), pdf, classFolder + QStringLiteral("/fatima")});
    const QString sheet = pdfText(pdf);
    for (const char* said : {"Leerkist: hoe gaat het met Fatima el Amrani", "Klas groep5.",
                             "Fatima el Amrani heeft in deze periode één keer geoefend"})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(said))) << said << "\n" << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QStringLiteral("fatima"))) << sheet.toStdString();

    const QString csv = home.filePath(QStringLiteral("klastabel.csv"));
    run({QStringLiteral("--klas-csv"), csv, classFolder});
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = table.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("\xEF\xBB\xBF" "Kind;Map;Keren;")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("bram;bram;1;")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("Fatima el Amrani;fatima;1;")) << lines[2].toStdString();
}

// The class report of a class of 25 is a summary of a few pages; every child's own report comes only with
// --per-kind, each from a page of its own.
TEST(CommandLine, TheClassReportIsASummaryUnlessEachChildIsAskedFor) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString classFolder = home.filePath(QStringLiteral("groep 5"));
    constexpr int Children = 25;
    for (int child = 1; child <= Children; ++child) {
        const QString folder = classFolder + QStringLiteral("/kind %1").arg(child, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(QDir().mkpath(folder));
        const ResultsRunWriter writer((folder + QStringLiteral("/UitkomstenKind.txt")).toStdString());
        writer.workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    }
    const struct {
        QStringList options;
        int fewestPages;
        int mostPages;
    } cases[] = {
        {{}, 1, 3},
        {{QStringLiteral("--per-kind")}, Children + 1, 3 * Children + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        const QString pdf = home.filePath(QStringLiteral("klas%1.pdf").arg(c.options.size()));
        QProcess program;
        program.setProcessEnvironment(bareSession(home.path()));
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM),
                      QStringList{QStringLiteral("--pdf"), pdf} + c.options + QStringList{classFolder});
        ASSERT_TRUE(program.waitForFinished(120000));
        ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        const int pages = pdfPageCount(pdf);
        EXPECT_GE(pages, c.fewestPages);
        EXPECT_LE(pages, c.mostPages);

        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(20000)) << "pdftotext (poppler-utils) did not run";
        const QString report = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        // Every child's riddle scored 0 %: each one is named with why.
        EXPECT_EQ(report.count(QStringLiteral(": RAADSEL onder 40 % (0 %)")), Children) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("kind 25: RAADSEL onder 40 % (0 %)"))) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("Wat gaat de klas het vaakst fout"))) << report.toStdString();
        EXPECT_EQ(report.count(QStringLiteral("Leerkist resultaten van kind ")), c.options.isEmpty() ? 0 : Children);
    }
}

// The sheet for a parent: one page that names the child and, for a child in a class folder, the class with
// its averages; no folder, none of the checker's words.
TEST(CommandLine, TheParentSheetIsOnePageWithoutPaths) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString classFolder = home.filePath(QStringLiteral("groep 6"));
    ASSERT_TRUE(QDir().mkpath(classFolder + QStringLiteral("/anna")));
    ASSERT_TRUE(QDir().mkpath(classFolder + QStringLiteral("/bram")));
    ResultsRunWriter((classFolder + QStringLiteral("/anna/UitkomstenKind.txt")).toStdString())
        .workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    ResultsRunWriter((classFolder + QStringLiteral("/bram/UitkomstenKind.txt")).toStdString())
        .spelling1(5, 15, localTime(2026, 12, 15, 8, 0, 0));
    // A child's own Leerkist folder in its home: the home is the child's, no class.
    const QString alone = home.filePath(QStringLiteral("cees/Leerkist"));
    ASSERT_TRUE(QDir().mkpath(alone));
    ResultsRunWriter((alone + QStringLiteral("/UitkomstenKind.txt")).toStdString())
        .workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    // A name with a % in it is text, never a place for a number.
    const QString percent = home.filePath(QStringLiteral("Tim%2/Leerkist"));
    ASSERT_TRUE(QDir().mkpath(percent));
    const ResultsRunWriter tim((percent + QStringLiteral("/UitkomstenKind.txt")).toStdString());
    tim.workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    tim.workedRun(localTime(2026, 12, 15, 9, 0, 0), NumberItemStyle::Plain);

    const struct {
        QString folder;
        QStringList said;
        QStringList notSaid;
    } cases[] = {
        {classFolder + QStringLiteral("/anna"),
         {"Leerkist: hoe gaat het met anna", "Klas groep 6.",
          // anna's 15 of 20 beside the class's mean of anna's 75 % and bram's 25 % in the same counts.
          "pogingen goed, voor het eerst in deze periode. In de klas gemiddeld 10 van de 20.",
          "0 van de 9 dieren goed, voor het eerst in deze periode. In de klas gemiddeld 0 van de 9.",
          "Thuis oefenen Samen een woordzoeker met dieren maken",
          "anna heeft in deze periode één keer geoefend"},
         {}},
        // Every exercise done: none said not to be.
        {alone,
         {"Leerkist: hoe gaat het met cees", "15 van de 20 pogingen goed"},
         {"Klas", "In de klas gemiddeld", "niet gedaan"}},
        {percent,
         {"Leerkist: hoe gaat het met Tim%2", "Tim%2 heeft in deze periode 2 keer geoefend"},
         {"Klas", "niet gedaan"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const QString pdf = home.filePath(QStringLiteral("ouderblad.pdf"));
        QProcess program;
        program.setProcessEnvironment(bareSession(home.path()));
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), {QStringLiteral("--ouderblad"), pdf, c.folder});
        ASSERT_TRUE(program.waitForFinished(60000));
        ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        EXPECT_EQ(program.readAllStandardError().toStdString(), "");
        EXPECT_EQ(pdfPageCount(pdf), 1);

        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(20000)) << "pdftotext (poppler-utils) did not run";
        const QString sheet = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        for (const QString& said : c.said)
            EXPECT_TRUE(sheet.contains(said)) << said.toStdString() << "\n" << sheet.toStdString();
        for (const QString& notSaid : c.notSaid + QStringList{home.path(), QStringLiteral("/"), QStringLiteral("Map"),
                                                             QStringLiteral("klopt"), QStringLiteral("nagekeken")})
            EXPECT_FALSE(sheet.contains(notSaid)) << notSaid.toStdString() << "\n" << sheet.toStdString();
    }
}

// A child's parent sheet holds the class's averages: never into another child's folder, where that child
// would find them, nor into the history of its own.
TEST(CommandLine, TheParentSheetOfAChildOfAClassStaysOutOfTheChildrensFolders) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString classFolder = home.filePath(QStringLiteral("groep 6"));
    for (const char* child : {"anna", "bram"}) {
        ASSERT_TRUE(QDir().mkpath(classFolder + QLatin1Char('/') + QString::fromLatin1(child)));
        ResultsRunWriter((classFolder + QLatin1Char('/') + QString::fromLatin1(child) +
                          QStringLiteral("/UitkomstenKind.txt"))
                             .toStdString())
            .spelling1(5, 15, localTime(2026, 12, 15, 8, 0, 0));
    }
    const QString target = classFolder + QStringLiteral("/bram/ouderblad anna.pdf");
    QProcess program;
    program.setProcessEnvironment(bareSession(home.path()));
    program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM),
                  {QStringLiteral("--ouderblad"), target, classFolder + QStringLiteral("/anna")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()).toStdString(),
              QStringLiteral(
                  "leerkist-resultaten: kan %1 niet schrijven: Dat is de map van bram; de uitkomsten van "
                  "de klas horen daar niet. Kies een andere plek.\n")
                  .arg(target)
                  .toStdString());
    EXPECT_FALSE(QFileInfo::exists(target));
}

// --van and --tot bound every export to days of the teacher's own, both ends whole days: a class with a run at
// the first minute of 1 November, one at the last minute of 14 November, one at the first of 15 November and a
// child who never practised.
TEST(CommandLine, ChosenDaysBoundTheClassExports) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString classFolder = home.filePath(QStringLiteral("klas"));
    const struct {
        QString child;
        QDateTime lastChange;
    } runs[] = {
        {QStringLiteral("anna"), QDateTime(QDate(2026, 11, 1), QTime(0, 0))},
        {QStringLiteral("bram"), QDateTime(QDate(2026, 11, 14), QTime(23, 59, 59))},
        {QStringLiteral("cees"), QDateTime(QDate(2026, 11, 15), QTime(0, 0))},
    };
    for (const auto& run : runs)
        ASSERT_NO_FATAL_FAILURE(writeRunLastChangedAt(classFolder, run.child, run.lastChange));
    ASSERT_TRUE(QDir().mkpath(classFolder + QStringLiteral("/dirk")));

    const std::string header =
        "\xEF\xBB\xBF"
        "Kind;Map;Datum en tijd;Uitgave;SPELLEN 1;REKENEN 1;SPELLEN 2;REKENEN 2;RAADSEL;Opmerkingen\r\n";
    const std::string anna = "anna;anna;2026-11-01 00:00:00;stil;75;75;100;50;0;laatste keer\r\n";
    const std::string bram = "bram;bram;2026-11-14 23:59:59;stil;75;75;100;50;0;laatste keer\r\n";
    const std::string cees = "cees;cees;2026-11-15 00:00:00;stil;75;75;100;50;0;laatste keer\r\n";
    const auto none = [](const char* name) {
        return std::string(name) + ";" + name + ";;;;;;;;niet geoefend in deze periode\r\n";
    };
    const std::string dirk = "dirk;dirk;;;;;;;;nog niet geoefend\r\n";
    const struct {
        const char* name;
        QStringList range;
        int exitCode;
        std::string csv;    // when it is written
        std::string errors; // the one line on standard error
        QString period;     // as the report names it
    } cases[] = {
        {"BothEnds", {"--van", "2026-11-01", "--tot", "2026-11-14"}, 0, header + anna + bram + none("cees") + dirk, "",
         "van 1 tot en met 14 november 2026"},
        {"OneDay", {"--van", "2026-11-14", "--tot", "2026-11-14"}, 0, header + none("anna") + bram + none("cees") + dirk,
         "", "van 14 tot en met 14 november 2026"},
        {"OnlyFrom", {"--van", "2026-11-02"}, 0, header + none("anna") + bram + cees + dirk, "",
         "vanaf 2 november 2026"},
        {"OnlyTo", {"--tot", "2026-10-31"}, 0, header + none("anna") + none("bram") + none("cees") + dirk, "",
         "tot en met 31 oktober 2026"},
        {"AcrossYears", {"--van=2025-12-31", "--tot=2026-11-15"}, 0, header + anna + bram + cees + dirk, "",
         "van 31 december 2025 tot en met 15 november 2026"},
        {"WrongMonth", {"--van", "2026-13-01"}, 1, "",
         "leerkist-resultaten: --van 2026-13-01 is geen datum (JJJJ-MM-DD)\n"},
        {"WrongDay", {"--tot", "2026-02-30"}, 1, "", "leerkist-resultaten: --tot 2026-02-30 is geen datum (JJJJ-MM-DD)\n"},
        {"NotIso", {"--tot", "14-11-2026"}, 1, "", "leerkist-resultaten: --tot 14-11-2026 is geen datum (JJJJ-MM-DD)\n"},
        {"FromAfterTo", {"--van", "2026-11-15", "--tot", "2026-11-14"}, 1, "",
         "leerkist-resultaten: --van 2026-11-15 ligt na --tot 2026-11-14\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& kind : {QStringLiteral("csv"), QStringLiteral("pdf")}) {
            const QString target = home.filePath(QStringLiteral("%1.%2").arg(QString::fromLatin1(c.name), kind));
            QProcess program;
            program.setProcessEnvironment(bareSession(home.path()));
            program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM),
                          QStringList{QStringLiteral("--") + kind, target} + c.range + QStringList{classFolder});
            ASSERT_TRUE(program.waitForFinished(30000));
            EXPECT_EQ(program.exitCode(), c.exitCode);
            EXPECT_EQ(program.readAllStandardError().toStdString(), c.errors);
            EXPECT_EQ(QFile::exists(target), c.exitCode == 0) << target.toStdString();
            if (c.exitCode != 0)
                continue;
            QFile written(target);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            if (kind == QStringLiteral("csv")) {
                EXPECT_EQ(written.readAll().toStdString(), c.csv);
                continue;
            }
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), target, QStringLiteral("-")});
            ASSERT_TRUE(text.waitForFinished(20000)) << "pdftotext (poppler-utils) did not run";
            const QString report = QString::fromUtf8(text.readAllStandardOutput()).simplified();
            EXPECT_TRUE(report.contains(QStringLiteral("Periode: ") + c.period)) << report.toStdString();
        }
    }
}

// The class table of --klas-csv says who needs help as at the end of the day --tot names: who had not yet
// practised by then, and who had not practised for 28 days or more. anna practised last on 3 November, bram
// on 4 November, dees first on 2 December; cor never did.
TEST(CommandLine, TheClassTableJudgesWhoNeedsHelpAtTheEndOfTheLastDay) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString classFolder = home.filePath(QStringLiteral("klas"));
    const struct {
        QString child;
        QDateTime lastChange;
    } runs[] = {
        {QStringLiteral("anna"), QDateTime(QDate(2026, 11, 3), QTime(10, 0))},
        {QStringLiteral("bram"), QDateTime(QDate(2026, 11, 4), QTime(23, 59, 59))},
        {QStringLiteral("dees"), QDateTime(QDate(2026, 12, 2), QTime(8, 0))},
    };
    for (const auto& run : runs)
        ASSERT_NO_FATAL_FAILURE(writeRunLastChangedAt(classFolder, run.child, run.lastChange));
    ASSERT_TRUE(QDir().mkpath(classFolder + QStringLiteral("/cor")));

    // Every worked run has RAADSEL at 0 %.
    const QString low = QStringLiteral("RAADSEL onder 40 % (0 %)");
    const QString notYet = QStringLiteral("nog niet geoefend");
    const auto stopped = [&low](const char* since) {
        return QStringLiteral("\"gestopt met oefenen (niets sinds %1); %2\"")
            .arg(QString::fromUtf8(since), low);
    };
    const struct {
        const char* to;
        QStringList help; // of anna, bram, cor and dees
    } cases[] = {
        // 27 and 26 days after their last runs; dees's first run was still to come.
        {"2026-11-30", {low, low, notYet, notYet}},
        {"2026-12-01", {stopped("3 november 2026"), low, notYet, notYet}},
        {"2026-12-02", {stopped("3 november 2026"), stopped("4 november 2026"), notYet, low}},
        // dees 27 days after her run, then 30 over the end of the year.
        {"2026-12-29", {stopped("3 november 2026"), stopped("4 november 2026"), notYet, low}},
        {"2027-01-01",
         {stopped("3 november 2026"), stopped("4 november 2026"), notYet, stopped("2 december 2026")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const QString target =
            home.filePath(QStringLiteral("klastabel-%1.csv").arg(QString::fromLatin1(c.to)));
        QProcess program;
        program.setProcessEnvironment(bareSession(home.path()));
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM),
                      {QStringLiteral("--klas-csv"), target, QStringLiteral("--tot"),
                       QString::fromLatin1(c.to), classFolder});
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(program.readAllStandardError().toStdString(), "");
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(written.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 5);
        ASSERT_TRUE(lines[0].endsWith(QStringLiteral(";Trend;Hulp nodig")));
        // The help column is the last; the fields before it hold no semicolon.
        QStringList help;
        for (qsizetype line = 1; line < lines.size(); ++line)
            help << lines[line].section(QLatin1Char(';'), 12);
        EXPECT_EQ(help.join(QLatin1Char('|')).toStdString(), c.help.join(QLatin1Char('|')).toStdString());
    }
}

// What goes wrong on the command line is said in one Dutch line: a target that cannot be written, and a
// folder above classes, which names its classes.
TEST(CommandLine, WhatGoesWrongIsSaidInDutch) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("school/groep4/anna"))));
    ResultsRunWriter(home.filePath(QStringLiteral("school/groep4/anna/UitkomstenKind.txt")).toStdString())
        .spelling1(10, 0, localTime(2026, 12, 15, 8, 0, 0));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("school/groep5/bram"))));
    ResultsRunWriter(home.filePath(QStringLiteral("school/groep5/bram/UitkomstenKind.txt")).toStdString())
        .spelling1(10, 0, localTime(2026, 12, 15, 8, 0, 0));
    const QString child = home.filePath(QStringLiteral("school/groep4/anna"));
    const QString missing = home.filePath(QStringLiteral("weg/tabel.csv"));
    const struct {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{QStringLiteral("--csv"), missing, child},
         QStringLiteral("kan %1 niet schrijven: De map %2 bestaat niet").arg(missing, home.filePath(QStringLiteral("weg")))},
        {{QStringLiteral("--csv"), home.path(), child},
         QStringLiteral("kan %1 niet schrijven: Is een map, geen bestand").arg(home.path())},
        {{QStringLiteral("--pdf"), home.path(), child},
         QStringLiteral("kan %1 niet schrijven: Is een map, geen bestand").arg(home.path())},
        {{QStringLiteral("--csv"), home.filePath(QStringLiteral("a.csv")), home.filePath(QStringLiteral("school"))},
         QStringLiteral("%1 bevat klassen (groep4, groep5); geef de map van een klas").arg(home.filePath(QStringLiteral("school")))},
    };
    for (const auto& c : cases) {
        QProcess program;
        program.setProcessEnvironment(bareSession(home.path()));
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), c.arguments);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 1) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()).toStdString(),
                  ("leerkist-resultaten: " + c.error + QLatin1Char('\n')).toStdString());
    }
}

// A target on a full disk (a tmpfs with no room left): exit 1 with the Dutch reason, nothing under the
// target's name; and a target that is a link to one of the child's kept runs is refused, the run untouched.
TEST(CommandLine, AnExportThatCannotBeWrittenWholeLeavesNothing) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString child = home.filePath(QStringLiteral("klas/anna"));
    ASSERT_TRUE(QDir().mkpath(child));
    const ResultsRunWriter anna(QDir(child).filePath(QStringLiteral("UitkomstenKind.txt")).toStdString());
    anna.spelling1(20, 0, localTime(2026, 12, 14, 8, 0, 0));
    anna.spelling1(10, 0, localTime(2026, 12, 15, 8, 0, 0));
    const QStringList kept = QDir(child + QStringLiteral("/Uitkomsten")).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QString keptRun = child + QStringLiteral("/Uitkomsten/") + kept.first();
    QFile keptFile(keptRun);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    const QByteArray keptBytes = keptFile.readAll();
    keptFile.close();

    const auto run = [&home](const QStringList& arguments) {
        QProcess program;
        program.setProcessEnvironment(bareSession(home.path()));
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(60000));
        return std::pair{program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError())};
    };
    for (const QString& kind : {QStringLiteral("csv"), QStringLiteral("pdf")}) {
        const QString link = home.filePath(QStringLiteral("rapport.") + kind);
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(keptRun, link));
        const auto [exitCode, errors] = run({QStringLiteral("--") + kind, link, child});
        EXPECT_EQ(exitCode, 1) << kind.toStdString();
        EXPECT_EQ(
            errors.toStdString(),
            QStringLiteral("leerkist-resultaten: kan %1 niet schrijven: Daar staan de uitkomsten zelf; kies "
                           "een andere plek.\n")
                .arg(link)
                .toStdString());
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(keptFile.readAll(), keptBytes) << kind.toStdString();
        keptFile.close();
    }

    const QString disk = home.filePath(QStringLiteral("schijf"));
    const testsupport::FullDisk full(disk);
    if (!full.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (" << full.why().toStdString() << "); CI, as root, can";
    for (const QString& kind : {QStringLiteral("csv"), QStringLiteral("pdf")}) {
        const QString target = QDir(disk).filePath(QStringLiteral("rapport.") + kind);
        const auto [exitCode, errors] = run({QStringLiteral("--") + kind, target, child});
        EXPECT_EQ(exitCode, 1) << kind.toStdString();
        EXPECT_EQ(errors.toStdString(),
                  QStringLiteral("leerkist-resultaten: kan %1 niet schrijven: De schijf is vol\n")
                      .arg(target)
                      .toStdString());
        EXPECT_EQ(QDir(disk).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList{QStringLiteral("vol")})
            << kind.toStdString();
    }
}

// The exports keep what they read in the index of the user's cache folder, the user's alone: the next
// export, CSV or PDF, opens no results file that did not change, and writes the same.
TEST(CommandLine, AnExportReadsAgainOnlyWhatChanged) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("anna"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const ResultsRunWriter writer((folder + QStringLiteral("/UitkomstenKind.txt")).toStdString());
    for (int day = 10; day <= 14; ++day)
        writer.workedRun(localTime(2026, 12, day, 9, 0, 0), NumberItemStyle::Plain);
    auto exportTo = [&home, &folder](const char* option, const QString& target) {
        QProcess program;
        program.setProcessEnvironment(bareSession(home.path()));
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), {QString::fromLatin1(option), target, folder});
        EXPECT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 0) << option;
        EXPECT_EQ(program.readAllStandardError().toStdString(), "") << option;
        QFile written(target);
        return written.open(QIODevice::ReadOnly) ? written.readAll().toStdString() : std::string("(nothing written)");
    };
    const std::string first = exportTo("--csv", home.filePath(QStringLiteral("eerste.csv")));

    testsupport::FileOpenWatch watch;
    for (const QString& watched : {folder, folder + QStringLiteral("/Uitkomsten")})
        ASSERT_TRUE(watch.watch(watched.toStdString()));
    EXPECT_EQ(exportTo("--csv", home.filePath(QStringLiteral("tweede.csv"))), first);
    EXPECT_NE(exportTo("--pdf", home.filePath(QStringLiteral("verslag.pdf"))), "(nothing written)");
    EXPECT_EQ(watch.opened(), std::set<std::string>());

    struct stat index {};
    ASSERT_EQ(::stat(QFile::encodeName(home.filePath(QStringLiteral(".cache/io.github.leerkist.Resultaten/"
                                                                    "run-index.sqlite")))
                         .constData(),
                     &index),
              0);
    EXPECT_EQ(index.st_mode & 07777, 0600u);
}

// A cache folder the teacher may not write in (mode 0555; for root too, whose power to pass over modes the
// program is started without): the export is written whole, with the exit status it always has, and one line
// says truthfully that the index cannot be kept there and why; the folder read is never called missing.
TEST(CommandLine, AnExportWithoutAPlaceForItsIndexSaysWhyOnce) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("anna"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ResultsRunWriter((folder + QStringLiteral("/UitkomstenKind.txt")).toStdString())
        .workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    const QString cache = home.filePath(QStringLiteral(".cache"));
    ASSERT_TRUE(QDir().mkpath(cache));
    ASSERT_EQ(::chmod(QFile::encodeName(cache).constData(), 0555), 0);
    const QString target = home.filePath(QStringLiteral("anna.csv"));

    QProcess program;
    program.setProcessEnvironment(bareSession(home.path()));
    program.setChildProcessModifier(testsupport::dropPermissionOverridesForThePrograms);
    program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), {QStringLiteral("--csv"), target, folder});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()).toStdString(),
              QStringLiteral("leerkist-resultaten: kan hier geen index bijhouden van wat al gelezen is (%1: Geen "
                             "toegang): elk bestand wordt gelezen, dat duurt alleen langer\n")
                  .arg(cache + QStringLiteral("/io.github.leerkist.Resultaten"))
                  .toStdString());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().endsWith(";stil;75;75;100;50;0;laatste keer\r\n"));
    EXPECT_FALSE(QFileInfo::exists(cache + QStringLiteral("/io.github.leerkist.Resultaten")));
}

// An export under a small limit of files open at once (`ulimit -n 20`), soft and hard: it could not open
// every file it needs, so it is refused at once with exit status 1 and one Dutch line naming the limit,
// rather than written with rows of files "te veel bestanden tegelijk open". With a soft limit that small and
// room under the hard one, the program raises its own limit and writes the export whole.
TEST(CommandLine, AnExportUnderTooSmallALimitOfOpenFilesIsRefusedOrRaisesIt) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString klas = home.filePath(QStringLiteral("klas"));
    for (int child = 1; child <= 12; ++child) {
        const QString folder = klas + QStringLiteral("/kind%1").arg(child);
        ASSERT_TRUE(QDir().mkpath(folder));
        const ResultsRunWriter writer((folder + QStringLiteral("/UitkomstenKind.txt")).toStdString());
        for (int day = 1; day <= 12; ++day)
            writer.workedRun(localTime(2026, 12, day, 9, 0, 0), NumberItemStyle::Plain);
    }
    const auto exportUnder = [&home, &klas](const std::optional<rlimit>& limit, const QString& name) {
        QProcess program;
        program.setProcessEnvironment(bareSession(home.path()));
        if (limit)
            program.setChildProcessModifier([limit] { ::setrlimit(RLIMIT_NOFILE, &*limit); });
        const QString target = home.filePath(name);
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), {QStringLiteral("--csv"), target, klas});
        EXPECT_TRUE(program.waitForFinished(30000)) << name.toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name.toStdString();
        QFile written(target);
        return std::tuple{program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError()),
                          written.open(QIODevice::ReadOnly) ? std::optional(written.readAll()) : std::nullopt};
    };
    const auto [wholeExit, wholeErrors, whole] = exportUnder(std::nullopt, QStringLiteral("zonder-grens.csv"));
    ASSERT_EQ(wholeExit, 0) << wholeErrors.toStdString();
    ASSERT_TRUE(whole);
    ASSERT_FALSE(whole->contains("te veel bestanden"));

    rlimit own{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &own), 0);
    const auto [refusedExit, refusedErrors, refused] = exportUnder(rlimit{20, 20}, QStringLiteral("twintig.csv"));
    EXPECT_EQ(refusedExit, 1);
    EXPECT_TRUE(refusedErrors.startsWith(QStringLiteral("leerkist-resultaten: er mogen maar 20 bestanden tegelijk "
                                                        "open zijn (ulimit -n) en het lezen heeft er ")) &&
                refusedErrors.endsWith(QStringLiteral(" nodig\n")) && refusedErrors.count(QLatin1Char('\n')) == 1)
        << refusedErrors.toStdString();
    EXPECT_FALSE(refused) << "written: " << refused->left(300).toStdString();

    if (own.rlim_max != RLIM_INFINITY && own.rlim_max < 1024)
        GTEST_SKIP() << "the hard limit here (" << own.rlim_max << ") leaves no room to raise a soft one";
    const auto [raisedExit, raisedErrors, raised] = exportUnder(rlimit{20, own.rlim_max}, QStringLiteral("verhoogd.csv"));
    EXPECT_EQ(raisedExit, 0) << raisedErrors.toStdString();
    EXPECT_EQ(raisedErrors.toStdString(), "");
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->toStdString(), whole->toStdString());
}

// A child's folder read when the system gives the program no more than a few threads (a login's limit of
// processes, RLIMIT_NPROC, which does not hold for root: the program runs as a user of its own, whom nothing
// else on the machine runs as). The threads that would read its files at once cannot start: the files are
// read all the same, and the export is written whole; nothing waits for a thread that never came.
TEST(CommandLine, AnExportWithoutThreadsToReadItsFilesAtOnceIsWrittenWhole) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "not running as root: cannot start the program as a user of its own";
    // A user of this process's own: the limit counts every process of the user on the machine, and the same
    // test may run at the same time in another process (the suite runs each program whole more than once).
    const uid_t OwnUser = 200000 + static_cast<uid_t>(::getpid());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("anna"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const ResultsRunWriter writer((folder + QStringLiteral("/UitkomstenKind.txt")).toStdString());
    for (int day = 1; day <= 24; ++day)
        writer.workedRun(localTime(2026, 12, day, 9, 0, 0), NumberItemStyle::Plain);
    for (const QString& path : {home.path(), folder, folder + QStringLiteral("/Uitkomsten")})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), OwnUser, OwnUser), 0);
    for (const QString& kept : QDir(folder + QStringLiteral("/Uitkomsten")).entryList(QDir::Files))
        ASSERT_EQ(::chown(QFile::encodeName(folder + QStringLiteral("/Uitkomsten/") + kept).constData(), OwnUser,
                          OwnUser),
                  0);
    ASSERT_EQ(::chown(QFile::encodeName(folder + QStringLiteral("/UitkomstenKind.txt")).constData(), OwnUser,
                      OwnUser),
              0);

    const auto exportAs = [&home, &folder, OwnUser](std::optional<rlim_t> threads, const QString& name) {
        QProcess program;
        program.setProcessEnvironment(bareSession(home.path()));
        program.setChildProcessModifier([threads, OwnUser] {
            if (threads) {
                const rlimit limit{*threads, *threads};
                ::setrlimit(RLIMIT_NPROC, &limit);
            }
            if (::setgroups(0, nullptr) != 0 || ::setgid(OwnUser) != 0 || ::setuid(OwnUser) != 0)
                ::_exit(99);
        });
        const QString target = home.filePath(name);
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), {QStringLiteral("--csv"), target, folder});
        const bool ended = program.waitForFinished(30000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        EXPECT_TRUE(ended) << name.toStdString() << " still running after 30 s";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name.toStdString();
        EXPECT_EQ(program.exitCode(), 0) << name.toStdString() << ": " << program.readAllStandardError().toStdString();
        QFile written(target);
        return written.open(QIODevice::ReadOnly) ? written.readAll().toStdString() : std::string("(nothing written)");
    };
    const std::string whole = exportAs(std::nullopt, QStringLiteral("vrij.csv"));
    ASSERT_NE(whole, "(nothing written)");
    // The program itself, its index, the look at the folder (which may not have ended yet), the thread that
    // reads the folder and one more: most of the threads that would read its files at once cannot start.
    EXPECT_EQ(exportAs(5, QStringLiteral("vijf.csv")), whole);
}

#if !defined(__SANITIZE_ADDRESS__) // AddressSanitizer reserves terabytes of address space at start

// The program started with its address space limited to `limit` bytes, as `ulimit -v` does, and the stack
// of each thread it starts at the usual 8 MiB, whatever the test's own limit is.
void startLimited(QProcess& program, rlim_t limit, const QStringList& arguments) {
    program.setChildProcessModifier([limit] {
        const rlimit stack{8 * 1024 * 1024, 8 * 1024 * 1024};
        ::setrlimit(RLIMIT_STACK, &stack);
        const rlimit space{limit, limit};
        ::setrlimit(RLIMIT_AS, &space);
    });
    program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), arguments);
}

// The smallest address space, to a MiB, in which the program starts and ends at all (`--version`): what it
// and its libraries take here, whatever the machine.
std::optional<rlim_t> addressSpaceToStart(const QString& home) {
    constexpr rlim_t MiB = 1024 * 1024;
    rlim_t low = 4 * MiB;     // too little for any program of Qt's
    rlim_t high = 4096 * MiB; // enough for it
    const auto starts = [&home](rlim_t limit) {
        QProcess program;
        program.setProcessEnvironment(bareSession(home));
        startLimited(program, limit, {QStringLiteral("--version")});
        return program.waitForFinished(30000) && program.exitStatus() == QProcess::NormalExit &&
               program.exitCode() == 0;
    };
    if (!starts(high))
        return std::nullopt;
    while (high - low > MiB) {
        const rlim_t middle = low + (high - low) / 2;
        (starts(middle) ? high : low) = middle;
    }
    return high;
}

// An export in an address space too small for it (`ulimit -v`; the campaign's 250,000 KiB was such a one
// here, for the stacks and memory arenas its threads reserve): it ends with exit status 1 and one Dutch
// line, never with an abort, a crash or a wait for ever. The limit is counted from what the program needs
// to start at all, so it means the same on any machine: 6 MiB more, room for the application but not for
// the stack of the export's first thread. Measured here (Debian 12, Qt 6.4, 15 cores) for this class,
// four times each: `--version` starts from 80 MiB; 4, 6, 8 and 10 MiB above that the export says it could
// not have a thread, every time, and so it does 16 MiB above; at 12, 14 and 20 MiB above, Qt says in lines
// of its own that it could not load its SQLite driver or SQLite ran out of memory (exit 1 all the same),
// and higher up Qt's thread pool and GLib say what they could not have, or a library ends the program: no
// limit there gives the same on every machine.
TEST(CommandLine, AnExportWithoutMemoryForItEndsWithOneDutchLine) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString klas = home.filePath(QStringLiteral("klas"));
    for (const char* child : {"anna", "bram", "cor"}) {
        const QString folder = klas + QLatin1Char('/') + QString::fromLatin1(child);
        ASSERT_TRUE(QDir().mkpath(folder));
        const ResultsRunWriter writer((folder + QStringLiteral("/UitkomstenKind.txt")).toStdString());
        for (int day = 10; day <= 14; ++day)
            writer.workedRun(localTime(2026, 12, day, 9, 0, 0), NumberItemStyle::Plain);
    }
    const std::optional<rlim_t> toStart = addressSpaceToStart(home.path());
    if (!toStart)
        GTEST_SKIP() << "the program does not start even in 4 GiB of address space here";
    constexpr rlim_t MiB = 1024 * 1024;
    const QString target = home.filePath(QStringLiteral("klas.csv"));
    QProcess program;
    program.setProcessEnvironment(bareSession(home.path()));
    startLimited(program, *toStart + 6 * MiB, {QStringLiteral("--csv"), target, klas});
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        FAIL() << "still running after 30 s";
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(errors.count(QLatin1Char('\n')), 1) << errors.toStdString();
    EXPECT_TRUE(errors.startsWith(QStringLiteral("leerkist-resultaten: ")) && errors.endsWith(QLatin1Char('\n')))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("te weinig geheugen"))) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
}

#endif

// The window opens on the platform the command line names, in each form of Qt's option, with no desktop
// around: it is still showing a while later, with nothing said on standard error about a desktop.
TEST(CommandLine, TheWindowOpensOnThePlatformChosenInEveryForm) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QList<QStringList> forms = {{QStringLiteral("-platform"), QStringLiteral("offscreen")},
                                      {QStringLiteral("--platform"), QStringLiteral("offscreen")},
                                      {QStringLiteral("--platform=offscreen")}};
    for (const QStringList& form : forms) {
        QProcess program;
        program.setProcessEnvironment(bareSession(home.path()));
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), form + QStringList{home.path()});
        ASSERT_TRUE(program.waitForStarted());
        EXPECT_FALSE(program.waitForFinished(1500))
            << form.join(QLatin1Char(' ')).toStdString() << " ended: " << program.readAllStandardError().toStdString();
        program.kill();
        program.waitForFinished();
        EXPECT_FALSE(program.readAllStandardError().contains("bureaublad")) << form.join(QLatin1Char(' ')).toStdString();
    }
}

// How an export meets a class folder on a school's share, modelled by a FUSE mount (bindfs): the class read
// through the share or the export written to it, and the share answering or stopped (its file system
// process halted) before the program starts.
struct ShareCase {
    std::string name;
    const char* option = "--csv";
    bool classOnShare = true; // the class is read through the share; otherwise the export is written there
    bool stopped = false;
};

class ShareExportTest : public ::testing::TestWithParam<ShareCase> {};

// The share's file system process held still, as a server that stops answering, until it is continued:
// at the latest when the guard goes, so no test ever leaves a share behind that hangs.
class StoppedShare {
public:
    explicit StoppedShare(pid_t server) : server_(server) {
        ::kill(server_, SIGSTOP);
        // The signal is taken asynchronously: wait (with a generous limit) until the process is stopped.
        const QDeadlineTimer deadline(60000);
        while (!isStopped() && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~StoppedShare() { resume(); }
    StoppedShare(const StoppedShare&) = delete;
    StoppedShare& operator=(const StoppedShare&) = delete;

    bool isStopped() const {
        // The state is the field after the name, which stands in parentheses.
        std::ifstream stat("/proc/" + std::to_string(server_) + "/stat");
        const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t nameEnd = line.rfind(')');
        return nameEnd != std::string::npos && line.size() > nameEnd + 2 && line[nameEnd + 2] == 'T';
    }
    void resume() { ::kill(server_, SIGCONT); }

private:
    pid_t server_;
};

// The class's report as pdftotext reads it: the heading of every page that has one.
std::string reportHeadings(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(20000))
        return "(pdftotext, of poppler-utils, did not run)";
    QStringList headings;
    for (const QString& page : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f')))
        if (page.simplified().startsWith(QStringLiteral("Leerkist resultaten van ")))
            headings << page.simplified().section(QStringLiteral(" Periode: alle keren"), 0, 0);
    return headings.join(QLatin1Char('|')).toStdString();
}

// While the share does not answer, the export waits for it and says once, after a few seconds, what it
// waits for; continued, the share gives the same export as the class's own disk, and the program ends as
// always. An export that does not wait says nothing.
TEST_P(ShareExportTest, WaitsForTheShareAndSaysSoOnce) {
    const ShareCase& row = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The server's disk with the class, the share that shows it, and this computer's own folders.
    const QString disk = root.filePath(QStringLiteral("schijf"));
    const QString share = root.filePath(QStringLiteral("share"));
    const QString home = root.filePath(QStringLiteral("thuis"));
    for (const QString& folder :
         {disk + QStringLiteral("/klas/anna"), disk + QStringLiteral("/klas/bram/Leerkist"), share, home})
        ASSERT_TRUE(QDir().mkpath(folder));
    // The home is also the session's runtime folder, which Qt wants the user's alone.
    ASSERT_TRUE(QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner));
    const struct {
        QString file;
        QDateTime lastChange;
    } runs[] = {
        {disk + QStringLiteral("/klas/anna/UitkomstenKind.txt"),
         QDateTime(QDate(2026, 12, 14), QTime(9, 30))},
        {disk + QStringLiteral("/klas/bram/Leerkist/UitkomstenKind.txt"),
         QDateTime(QDate(2026, 12, 15), QTime(8, 0))},
    };
    ResultsRunWriter(runs[0].file.toStdString())
        .workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    ResultsRunWriter(runs[1].file.toStdString()).spelling1(10, 10, localTime(2026, 12, 15, 8, 0, 0));
    for (const auto& run : runs) {
        QFile file(run.file);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(run.lastChange, QFileDevice::FileModificationTime));
    }
    const bool csv = QLatin1String(row.option) == QLatin1String("--csv");
    const QString extension = csv ? QStringLiteral(".csv") : QStringLiteral(".pdf");
    // The report with each child's as well, so that every child's folder is read for it.
    const QStringList perChild = csv ? QStringList() : QStringList{QStringLiteral("--per-kind")};

    // The same export straight from the disk, to compare with.
    const QString direct = home + QStringLiteral("/direct") + extension;
    {
        QProcess program;
        program.setProcessEnvironment(bareSession(home));
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM),
                      QStringList{QString::fromLatin1(row.option), direct, disk + QStringLiteral("/klas")} + perChild);
        ASSERT_TRUE(program.waitForFinished(60000));
        ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }

    testsupport::BindMount mount(disk.toStdString(), share.toStdString());
    if (mount.fuseAbsent())
        GTEST_SKIP() << mount.failure();
    ASSERT_TRUE(mount.mounted()) << mount.failure();
    const QString classFolder = (row.classOnShare ? share : disk) + QStringLiteral("/klas");
    const QString target = (row.classOnShare ? home : share) + QStringLiteral("/klas") + extension;
    const QString waitedFor = row.classOnShare
                                  ? QStringLiteral("de map %1 reageert niet").arg(classFolder)
                                  : QStringLiteral("bij het schrijven van %1 reageert een map niet").arg(target);
    const QString notice = QStringLiteral("leerkist-resultaten: %1; het programma wacht tot die weer reageert …\n")
                               .arg(waitedFor);
    const pid_t server = mount.serverPid();
    ASSERT_GT(server, 0) << "no bindfs process names " << share.toStdString();

    // From here on only the program touches the share: with the share stopped, any call there would hold
    // this test too. The guard continues the share before the program is waited for or the mount goes.
    QProcess program;
    program.setProcessEnvironment(bareSession(home));
    std::optional<StoppedShare> stopped;
    if (row.stopped) {
        stopped.emplace(server);
        ASSERT_TRUE(stopped->isStopped());
    }
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM),
                  QStringList{QString::fromLatin1(row.option), target, classFolder} + perChild);
    ASSERT_TRUE(program.waitForStarted());
    QByteArray errors;
    if (row.stopped) {
        // The notice comes after a few seconds; the limit is only there so that a missing one fails.
        const QDeadlineTimer deadline(120000);
        while (!errors.contains('\n') && program.state() == QProcess::Running && !deadline.hasExpired()) {
            program.waitForReadyRead(1000);
            errors += program.readAllStandardError();
        }
        EXPECT_EQ(QString::fromUtf8(errors).toStdString(), notice.toStdString());
        EXPECT_EQ(program.state(), QProcess::Running) << "the export must wait for the share";
        stopped->resume();
    }
    ASSERT_TRUE(program.waitForFinished(120000));
    errors += program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // Only the one notice, however long the share hung; nothing at all where nothing waited.
    EXPECT_EQ(QString::fromUtf8(errors).toStdString(), row.stopped ? notice.toStdString() : std::string());

    // The export is whole: the CSV to the byte, the report with the class's page and each child's.
    if (csv) {
        QFile written(target);
        QFile expected(direct);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll().toStdString(), expected.readAll().toStdString());
    } else {
        EXPECT_EQ(reportHeadings(target), reportHeadings(direct));
        EXPECT_EQ(
            reportHeadings(target),
            "Leerkist resultaten van de klas klas|Leerkist resultaten van anna|Leerkist resultaten van bram");
    }
    stopped.reset();
    EXPECT_EQ(mount.unmount(), "");
}

INSTANTIATE_TEST_SUITE_P(Share, ShareExportTest,
                         ::testing::Values(ShareCase{"CsvOfAClassOnAShareThatAnswers"},
                                           ShareCase{"CsvOfAClassOnAShareThatStops", "--csv", true, true},
                                           ShareCase{"CsvWrittenToAShareThatStops", "--csv", false, true},
                                           ShareCase{"PdfOfAClassOnAShareThatAnswers", "--pdf"},
                                           ShareCase{"PdfOfAClassOnAShareThatStops", "--pdf", true, true},
                                           ShareCase{"PdfWrittenToAShareThatStops", "--pdf", false, true}),
                         CaseName());

} // namespace
} // namespace leerkist::overview
