// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/app/OverviewProgram.h"

#include "overview/analysis/ChildNames.h"
#include "overview/models/ClassTableModel.h"
#include "overview/app/QtTranslations.h"
#include "overview/reports/ResultsExport.h"
#include "overview/loading/OverviewController.h"
#include "overview/widgets/OverviewWindow.h"
#include "overview/app/WaitNotice.h"

#include "desktop/PlatformChoice.h"
#include "results/ReadProblem.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <system_error>
#include <utility>
#include <vector>

namespace leerkist::overview {

using results::ClassChild;
using results::folderKind;
using results::FolderKind;
using results::meansOwnLimit;
using results::RunEntry;

namespace {

constexpr const char* ProgramName = "leerkist-resultaten";

void say(const QString& line) {
    std::fprintf(stderr, "%s: %s\n", ProgramName, line.toLocal8Bit().constData());
}

int fail(const QString& line) {
    say(line);
    return 1;
}

// The options of the command line. Qt's own platform option is one of them, in both forms Qt takes
// ("-platform NAME", "--platform NAME"): the application takes it from the same command line.
struct OverviewOptions {
    QCommandLineParser parser;
    QCommandLineOption csv{QStringLiteral("csv"),
                           QStringLiteral("Schrijft alle keren als CSV naar BESTAND, zonder venster: van het kind, of "
                                          "van een klas elk kind met zijn keren."),
                           QStringLiteral("BESTAND")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("Schrijft het verslag als PDF naar BESTAND, zonder venster: van het kind, of "
                                          "van een klas een overzicht: de klastabel, wie hulp nodig heeft en wat het "
                                          "vaakst fout gaat."),
                           QStringLiteral("BESTAND")};
    QCommandLineOption classTable{QStringLiteral("klas-csv"),
                                  QStringLiteral("Schrijft de klastabel als CSV naar BESTAND, zonder venster: een regel "
                                                 "per kind met zijn keren, laatste keer, scores, gemiddelde en trend. "
                                                 "MAP is de map van een klas."),
                                  QStringLiteral("BESTAND")};
    QCommandLineOption perChild{QStringLiteral("per-kind"),
                                QStringLiteral("Met --pdf van een klas: daarna per kind zijn hele verslag.")};
    QCommandLineOption parentSheet{QStringLiteral("ouderblad"),
                                   QStringLiteral("Schrijft een blad voor de ouders als PDF naar BESTAND, zonder "
                                                  "venster: één bladzijde met de laatste scores, de vooruitgang en wat "
                                                  "het vaakst fout gaat, naast het gemiddelde van de klas. MAP is de "
                                                  "map van het kind; in een klasmap is de map erboven de klas."),
                                   QStringLiteral("BESTAND")};
    QCommandLineOption from{QStringLiteral("van"),
                            QStringLiteral("Alleen de keren vanaf DATUM (JJJJ-MM-DD), die dag meegerekend."),
                            QStringLiteral("DATUM")};
    QCommandLineOption to{QStringLiteral("tot"),
                          QStringLiteral("Alleen de keren tot en met DATUM (JJJJ-MM-DD), die hele dag meegerekend."),
                          QStringLiteral("DATUM")};
    QCommandLineOption platform{QStringLiteral("platform"),
                                QStringLiteral("Het Qt-platform voor het venster: xcb, wayland of offscreen."),
                                QStringLiteral("NAAM")};

    OverviewOptions() {
        parser.setApplicationDescription(
            QStringLiteral("Alle keren Leerkist van een kind of van een hele klas, voor de leerkracht."));
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({csv, pdf, perChild, classTable, parentSheet, from, to, platform});
        parser.addPositionalArgument(QStringLiteral("MAP"),
                                     QStringLiteral("De map van een kind (zijn Leerkist-map of thuismap), of van een klas "
                                                    "met een map per kind; anders $LEERKIST_HOME of ~/Leerkist."),
                                     QStringLiteral("[MAP]"));
    }
};

QStringList argumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Why the command line could not be read, in one Dutch line that names the option as it was typed.
QString commandLineProblem(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        for (const QString& argument : arguments.mid(1)) {
            QString name = argument.section(QLatin1Char('='), 0, 0);
            while (name.startsWith(QLatin1Char('-')))
                name.remove(0, 1);
            if (argument.startsWith(QLatin1Char('-')) && name == unknown.first())
                return QStringLiteral("onbekende optie %1; zie --help").arg(argument);
        }
        return QStringLiteral("onbekende optie %1; zie --help").arg(unknown.first());
    }
    const QString last = arguments.last();
    if (last.startsWith(QLatin1Char('-')))
        return QStringLiteral("na %1 hoort nog een %2; zie --help")
            .arg(last, last.endsWith(QLatin1String("platform")) ? QStringLiteral("naam") : QStringLiteral("bestandsnaam"));
    return QStringLiteral("de opdrachtregel klopt niet (%1); zie --help").arg(parser.errorText());
}

// A class folder's table over the days asked for (every run by default), as its exports write it. It is
// judged as at the end of the last day asked for, so a report up to a day says what was true then (who had
// stopped practising, which run was still going on); without one, now.
struct WholeClass {
    WholeClass(std::vector<ClassChild> children, const PeriodRange& range) {
        table.setNow(range.to ? QDateTime(*range.to, QTime(23, 59, 59)) : QDateTime::currentDateTime());
        table.setChildren(std::move(children));
        table.setPeriod(RunPeriod::Everything, QDate::currentDate());
        if (!range.isEverything())
            table.setRange(range);
    }
    ClassTableModel table;
};

// The days of --van and --tot; a date that is none is said in one line naming it as typed.
std::optional<PeriodRange> rangeOption(const OverviewOptions& options, QString* problem) {
    PeriodRange range;
    for (const auto& [option, end] : {std::pair{&options.from, &range.from}, std::pair{&options.to, &range.to}}) {
        if (!options.parser.isSet(*option))
            continue;
        const QString text = options.parser.value(*option);
        const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid()) {
            *problem = QStringLiteral("--%1 %2 is geen datum (JJJJ-MM-DD)").arg(option->names().constFirst(), text);
            return std::nullopt;
        }
        *end = day;
    }
    if (range.from && range.to && *range.from > *range.to) {
        *problem = QStringLiteral("--van %1 ligt na --tot %2")
                       .arg(options.parser.value(options.from), options.parser.value(options.to));
        return std::nullopt;
    }
    return range;
}

// What the exports are made of: the folder's kind and what was read there.
struct FolderContents {
    FolderKind kind = FolderKind::Child;
    QStringList classes;              // of a folder above classes
    std::vector<ClassChild> children; // of a class
    std::vector<RunEntry> runs;       // of a child
    std::string problem;              // why the folder cannot be read
    QString failure;                  // why not all of it could be read: no thread or memory for it
};

// What a folder holds, read by the window's own reader in this thread's event loop: a class's children
// several at a time, each with the index of what was read before. The folder is often a class folder on a
// share, which may stop answering: the reading waits for it as long as it hangs, and says so once when no
// file has answered for a while.
FolderContents readFolder(const QString& folder) {
    // The window's index of what was read: its cache folder is named by the program's name.
    QCoreApplication::setApplicationName(QString::fromLatin1(OverviewAppId));
    FolderContents contents;
    OverviewController reader;
    bool said = false;
    const auto sayWhenNotAnswering = [&said, &folder](bool answering) {
        if (!answering && !std::exchange(said, true))
            say(folderWaitText(folder));
    };
    QObject::connect(&reader, &OverviewController::answeringChanged, &reader, sayWhenNotAnswering);
    // A class's children as listed, each filled in as it is read; a child still listed keeps what was read.
    const auto listed = [&reader, &contents] {
        std::vector<ClassChild> children = reader.listedChildren();
        for (ClassChild& child : children)
            for (const ClassChild& known : contents.children)
                if (known.folder == child.folder)
                    child = known;
        contents.children = std::move(children);
    };
    QObject::connect(&reader, &OverviewController::opened, &reader, listed);
    QObject::connect(&reader, &OverviewController::classListed, &reader, listed);
    QObject::connect(&reader, &OverviewController::classChildRead, &reader, [&reader, &contents](int row) {
        OverviewController::ChildRead read = reader.takeClassChildRead();
        if (row < 0 || static_cast<std::size_t>(row) >= contents.children.size())
            return;
        ClassChild& child = contents.children[static_cast<std::size_t>(row)];
        child.runs = std::move(read.runs);
        child.resultsFolders = std::move(read.resultsFolders);
        child.problem = std::move(read.problem);
    });
    QEventLoop loop;
    QObject::connect(&reader, &OverviewController::readingFinished, &loop, &QEventLoop::quit);
    // What cannot be read now is not waited for: the export would not be whole.
    QObject::connect(&reader, &OverviewController::readingFailed, &loop, [&contents, &loop](const QString& why) {
        if (contents.failure.isEmpty())
            contents.failure = why;
        loop.quit();
    });
    reader.open(folder);
    while (reader.isReading() && contents.failure.isEmpty())
        loop.exec();
    contents.kind = reader.kind();
    contents.classes = reader.classes();
    contents.problem = reader.problem();
    if (contents.kind == FolderKind::Child)
        contents.runs = reader.takeChildRuns();
    return contents;
}

// Whether the reading may have open at once every file it may need: the process's limit is raised as far
// as that where the system allows it. Otherwise why not, in one line: a reading refused files would give an
// export that is not whole.
QString openFilesProblem() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return {};
    const auto needed = static_cast<rlim_t>(OverviewController::filesOpenAtOnce());
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed)
        return {};
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= needed) {
        const rlimit raised{needed, limit.rlim_max};
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            return {};
    }
    return QStringLiteral("er mogen maar %1 bestanden tegelijk open zijn (ulimit -n) en het lezen heeft er %2 nodig")
        .arg(QString::number(limit.rlim_cur), QString::number(needed));
}

// The first reason in what was read that says the reading ran into the program's own limits (files open at
// once, memory), not into a file's own trouble: what was read is then not the whole.
std::optional<std::string> ownLimitMet(const FolderContents& contents) {
    const auto inRuns = [](const std::vector<RunEntry>& runs) -> std::optional<std::string> {
        for (const RunEntry& run : runs)
            if (run.badReason && meansOwnLimit(*run.badReason))
                return run.badReason;
        return std::nullopt;
    };
    if (std::optional<std::string> found = inRuns(contents.runs))
        return found;
    for (const ClassChild& child : contents.children) {
        if (child.problem && meansOwnLimit(*child.problem))
            return child.problem;
        if (std::optional<std::string> found = inRuns(child.runs))
            return found;
    }
    return std::nullopt;
}

// Why what was read of `folder` cannot make an export, in one line; empty when it can.
QString notWholeProblem(const QString& folder, const FolderContents& contents) {
    if (!contents.failure.isEmpty())
        return QStringLiteral("kan de map %1 niet helemaal lezen: %2").arg(folder, contents.failure);
    if (const std::optional<std::string> limit = ownLimitMet(contents))
        return QStringLiteral("kan niet alle bestanden van %1 lezen: %2").arg(folder, QString::fromStdString(*limit));
    return {};
}

// What the command line writes instead of opening the window.
enum class ExportKind { Csv, Pdf, ClassTableCsv, ParentSheet };

// What an export is called in a line that says it could not be made.
QString exportName(ExportKind kind) {
    switch (kind) {
    case ExportKind::Csv:
        return QStringLiteral("de CSV");
    case ExportKind::Pdf:
        return QStringLiteral("het verslag");
    case ExportKind::ClassTableCsv:
        return QStringLiteral("de klastabel");
    case ExportKind::ParentSheet:
        return QStringLiteral("het ouderblad");
    }
    return {};
}

// How the command line asked for an export.
struct ExportRequest {
    ExportKind kind = ExportKind::Csv;
    QString target;
    QString folder;
    PeriodRange range;
    bool perChild = false;
};

int runExport(char* program, const ExportRequest& request) {
    const ExportKind kind = request.kind;
    const QString& target = request.target;
    const QString& folder = request.folder;
    const PeriodRange& range = request.range;
    const bool pdf = kind == ExportKind::Pdf || kind == ExportKind::ParentSheet;
    if (const QString tooFew = openFilesProblem(); !tooFew.isEmpty())
        return fail(tooFew);
    // An application comes first, on this thread, before any reading thread touches Qt; the one that draws
    // the report comes only once the folder is read, so a folder that cannot be read costs no platform.
    // Nothing is shown: the report is drawn on the offscreen platform, with or without a desktop, and
    // whatever platform the command line names.
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    char* offscreenArguments[] = {program, platformOption, offscreen, nullptr};
    int offscreenCount = 3;
    std::optional<QCoreApplication> reading(std::in_place, offscreenCount, offscreenArguments);
    std::optional<QApplication> drawing;

    // A class folder gives the class's exports, any other folder one child's.
    FolderContents contents = readFolder(folder);
    if (const QString notWhole = notWholeProblem(folder, contents); !notWhole.isEmpty())
        return fail(notWhole);
    if (contents.kind == FolderKind::Classes)
        return fail(QStringLiteral("%1 bevat klassen (%2); geef de map van een klas")
                        .arg(folder, contents.classes.join(QStringLiteral(", "))));
    if (!contents.problem.empty())
        return fail(QStringLiteral("kan de map %1 niet lezen: %2")
                        .arg(folder, QString::fromStdString(contents.problem)));
    const bool isClass = contents.kind == FolderKind::Class;
    if (kind == ExportKind::ClassTableCsv && !isClass)
        return fail(QStringLiteral("%1 is geen map van een klas; --klas-csv geeft de tabel van een klas").arg(folder));
    if (kind == ExportKind::ParentSheet && isClass)
        return fail(QStringLiteral("%1 is de map van een klas; --ouderblad wil de map van één kind").arg(folder));

    // A child in a class folder is shown beside its class: the folder above it.
    std::optional<std::vector<ClassChild>> classmates;
    QString className;
    // The child as the class's window and table name it: the login's full name where it has one.
    QString childName;
    if (kind == ExportKind::ParentSheet) {
        const QFileInfo childFolder(QDir::cleanPath(folder));
        const QString classFolder = childFolder.absolutePath();
        if (childFolder.absoluteFilePath() != classFolder &&
            folderKind(QFile::encodeName(classFolder).toStdString()) == FolderKind::Class) {
            FolderContents ofClass = readFolder(classFolder);
            if (const QString notWhole = notWholeProblem(classFolder, ofClass); !notWhole.isEmpty())
                return fail(notWhole);
            if (ofClass.problem.empty()) {
                for (const ClassChild& classmate : ofClass.children)
                    if (fileNameText(classmate.name) == childFolder.fileName())
                        childName = childDisplayName(classmate);
                classmates = std::move(ofClass.children);
                className = QFileInfo(classFolder).fileName();
            }
        }
    }

    // The export is made first, then written: the target may lie on the share as well, and only writing it
    // waits for the share, and says so when that takes long.
    ExportPlace place = childExportPlace(folder);
    QByteArray bytes;
    if (pdf) {
        reading.reset();
        drawing.emplace(offscreenCount, offscreenArguments);
        prepareOverviewApplication(*drawing);
        // Made once the application that draws exists, as every model of the exports.
        std::optional<WholeClass> classOfChild;
        if (classmates)
            classOfChild.emplace(std::move(*classmates), range);
        if (kind == ExportKind::ParentSheet) {
            // A child of a class: nowhere in a child's folder, as the window's sheet of that child.
            if (classOfChild)
                place =
                    classExportPlace(classOfChild->table, QFileInfo(QDir::cleanPath(folder)).absolutePath());
            bytes = parentSheetPdf(contents.runs, folder, range,
                                   classOfChild ? &classOfChild->table : nullptr, className, childName);
        } else if (isClass) {
            const WholeClass whole(std::move(contents.children), range);
            place = classExportPlace(whole.table, folder);
            bytes = classReportPdf(whole.table, folder, request.perChild);
        } else {
            bytes = runsReportPdf(contents.runs, folder, range);
        }
    } else if (isClass) {
        const WholeClass whole(std::move(contents.children), range);
        place = classExportPlace(whole.table, folder);
        bytes = kind == ExportKind::ClassTableCsv ? classTableCsv(whole.table) : classCsv(whole.table);
    } else {
        bytes = runsCsv(contents.runs, range);
    }
    QString error;
    {
        const WaitNotice waiting(writeWaitText(target), say);
        error = writeExport(place, target, bytes);
    }
    if (!error.isEmpty())
        return fail(QStringLiteral("kan %1 niet schrijven: %2").arg(target, error));
    return 0;
}

} // namespace

void prepareOverviewApplication(QApplication& app) {
    app.setApplicationName(QString::fromLatin1(OverviewAppId));
    app.setDesktopFileName(QString::fromLatin1(OverviewAppId));
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/leerkist-resultaten-256.png")));
    installQtTranslations(app);
}

int runOverviewProgram(int argc, char** argv) {
    const QStringList arguments = argumentList(argc, argv);
    OverviewOptions options;
    // Read before any application exists: the window's needs a desktop, the exports need none.
    if (!options.parser.parse(arguments))
        return fail(commandLineProblem(options.parser, arguments));
    if (options.parser.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", ProgramName, LEERKIST_VERSION);
        return 0;
    }
    if (options.parser.isSet(QStringLiteral("help")) || options.parser.isSet(QStringLiteral("help-all"))) {
        // The headings of the help come from Qt's own translations, which need an application.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QString::fromLatin1(ProgramName));
        installQtTranslations(app);
        const OverviewOptions translated;
        std::fputs(translated.parser.helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    const QStringList positional = options.parser.positionalArguments();
    if (positional.size() > 1)
        return fail(QStringLiteral("meer dan één map gegeven: %1; zie --help").arg(positional.join(QLatin1Char(' '))));
    // One export at a time.
    const std::pair<const QCommandLineOption*, ExportKind> exports[] = {
        {&options.csv, ExportKind::Csv},
        {&options.pdf, ExportKind::Pdf},
        {&options.classTable, ExportKind::ClassTableCsv},
        {&options.parentSheet, ExportKind::ParentSheet}};
    std::optional<std::pair<const QCommandLineOption*, ExportKind>> chosen;
    for (const auto& candidate : exports) {
        if (!options.parser.isSet(*candidate.first))
            continue;
        if (chosen)
            return fail(QStringLiteral("--%1 en --%2 gaan niet samen; zie --help")
                            .arg(chosen->first->names().constFirst(), candidate.first->names().constFirst()));
        chosen = candidate;
    }
    QString rangeProblem;
    const std::optional<PeriodRange> range = rangeOption(options, &rangeProblem);
    if (!range)
        return fail(rangeProblem);
    if (chosen) {
        const ExportKind kind = chosen->second;
        // What the export cannot be made with (memory, or a thread the system will not give) ends it as any
        // other failure: one line, exit status 1.
        try {
            return runExport(argv[0], {kind, options.parser.value(*chosen->first),
                                       positional.isEmpty() ? OverviewWindow::defaultFolder() : positional.first(),
                                       *range, options.parser.isSet(options.perChild)});
        } catch (const std::bad_alloc&) {
            return fail(QStringLiteral("te weinig geheugen om %1 te maken").arg(exportName(kind)));
        } catch (const std::system_error& error) {
            return fail(QStringLiteral("kan %1 niet maken: het systeem gaf geen nieuwe thread (te weinig geheugen of "
                                       "te veel threads, systeemfout %2)")
                            .arg(exportName(kind), QString::number(error.code().value())));
        }
    }

    // Qt takes the option's two separate forms itself, but not "--platform=NAME": its environment variable
    // carries the choice in every form the parser read.
    if (options.parser.isSet(options.platform))
        qputenv("QT_QPA_PLATFORM", options.parser.value(options.platform).toLocal8Bit());
    if (noDesktopToFind(argc, argv))
        return fail(QStringLiteral("het venster heeft een bureaublad nodig en er is er geen (geen beeldscherm); "
                                   "--csv en --pdf werken zonder"));
    QApplication app(argc, argv);
    prepareOverviewApplication(app);
    // Without a folder named, the window opens the one the teacher chose last. It shows at once: whether a
    // folder is there is found by its reader, as the folder may lie on a share that does not answer.
    const auto window = positional.isEmpty() ? std::make_unique<OverviewWindow>()
                                             : std::make_unique<OverviewWindow>(positional.first());
    window->show();
    return QApplication::exec();
}

} // namespace leerkist::overview
