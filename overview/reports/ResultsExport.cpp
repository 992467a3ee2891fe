// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/reports/ResultsExport.h"

#include "overview/analysis/ChildNames.h"
#include "overview/analysis/DisplayText.h"
#include "overview/analysis/NeedsHelp.h"
#include "overview/analysis/RunPeriod.h"
#include "overview/models/ClassTableModel.h"
#include "overview/models/MistakesModel.h"
#include "overview/models/QuestionChildrenModel.h"
#include "overview/models/RunDetailsModel.h"
#include "overview/models/RunTableModel.h"
#include "overview/models/RunTableProxy.h"
#include "overview/reports/ProgressPicture.h"
#include "overview/reports/ReportPages.h"
#include "overview/reports/ScoreChart.h"

#include "results/ReadProblem.h"

#include "core/ResultsFile.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <unistd.h>
#include <utility>

namespace leerkist::overview {

using results::AllExercises;
using results::ClassChild;
using results::ClassMistake;
using results::Exercise;
using results::ExerciseAttempt;
using results::ExerciseCount;
using results::holdsResults;
using results::RunEntry;
using results::writeProblemText;

namespace {

// The chart is laid out at about its size on screen, so its texts print at about that size, and drawn at
// twice that many pixels so that it prints sharply.
constexpr QSize ChartLayoutSize(700, 300);
constexpr qreal ChartPixelRatio = 2.0;

// Why a file could not be written, in Dutch (Qt's own texts are English): from what the path is where
// that tells, else from the last error of the system.
QString writeProblem(const QString& path, int err) {
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (target.isDir())
        err = EISDIR;
    else if (!QFileInfo(folder).isDir())
        return QStringLiteral("De map %1 bestaat niet").arg(QDir::toNativeSeparators(folder));
    else if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        err = errno;
    return QString::fromStdString(writeProblemText(err));
}

// An export's target with its folder resolved: the name it is written under, and where that leads, through
// every link at the name, also to what is not there yet (a dangling link). Empty when the folder is missing
// or the links go round.
struct ResolvedTarget {
    QString name;
    QString leadsTo;
};
std::optional<ResolvedTarget> resolveTarget(const QString& path) {
    // Linux follows at most 40 links in one path.
    constexpr int MostLinks = 40;
    std::optional<ResolvedTarget> resolved;
    QString step = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (int links = 0; links <= MostLinks; ++links) {
        const QFileInfo named(step);
        const QString folder = QFileInfo(named.absolutePath()).canonicalFilePath();
        if (folder.isEmpty() || named.fileName().isEmpty())
            return resolved;
        const QString inFolder = QDir(folder).filePath(named.fileName());
        if (!resolved)
            resolved = ResolvedTarget{inFolder, inFolder};
        resolved->leadsTo = inFolder;
        const QFileInfo found(inFolder);
        if (!found.isSymLink())
            return resolved;
        step = QDir::cleanPath(found.symLinkTarget());
    }
    return std::nullopt;
}

// Whether `path` is `folder` or lies in it; a folder that is not there holds nothing.
bool liesIn(const QString& path, const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return !canonical.isEmpty() && (path == canonical || path.startsWith(canonical + QLatin1Char('/')));
}

// The exports write only where they are told, and never over a results file or into a history folder or a
// home's Leerkist folder, where a child's own results are.
bool holdsResults(const QString& folder, const QString& path) {
    const QDir dir(folder);
    const QString resultsFile =
        QFileInfo(dir.filePath(QString::fromLatin1(ResultsFileName))).canonicalFilePath();
    return (!resultsFile.isEmpty() && path == resultsFile) ||
           liesIn(path, dir.filePath(QString::fromLatin1(ResultsHistoryFolderName))) ||
           liesIn(path, dir.filePath(QStringLiteral("Leerkist"))) ||
           (QFileInfo(QDir::cleanPath(folder)).fileName() == QLatin1String("Leerkist") &&
            liesIn(path, folder));
}

// Why `path` (a name or where it leads) may not be written for `place`; empty when it may.
QString refusedPlace(const ExportPlace& place, const QString& path) {
    const QString results = QStringLiteral("Daar staan de uitkomsten zelf; kies een andere plek.");
    if (holdsResults(place.folder, path))
        return results;
    // The class's exports hold every child's results: nowhere in a child's own folder either, where that
    // child would find the whole class.
    for (const ExportPlace::Child& child : place.children) {
        for (const QString& resultsFolder : child.resultsFolders)
            if (holdsResults(resultsFolder, path))
                return results;
        if (liesIn(path, child.folder))
            return QStringLiteral("Dat is de map van %1; de uitkomsten van de klas horen daar niet. "
                                  "Kies een andere plek.")
                .arg(child.name);
        // A results folder elsewhere, where a link in the child's folder leads.
        for (const QString& resultsFolder : child.resultsFolders)
            if (liesIn(path, resultsFolder))
                return results;
    }
    return {};
}

// Writes a new regular file beside the target and renames it into place, so that a failed export never
// replaces a good one and a link at the target's name is replaced, never written through. Every write and
// the rename are checked: a full disk leaves nothing under the target's name.
QString writeFile(const ResolvedTarget& target, const QByteArray& bytes) {
    const QFileInfo named(target.name);
    const bool replacesFile = named.isFile() && !named.isSymLink();
    QTemporaryFile file(named.absolutePath() + QStringLiteral("/.") + named.fileName() +
                        QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!file.open())
        return writeProblem(target.name, errno);
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        const int err = errno != 0 ? errno : EIO;
        return QString::fromStdString(writeProblemText(err));
    }
    // As a new file is made: readable by others unless it replaces a file with its own permissions.
    file.setPermissions(replacesFile ? named.permissions()
                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
    file.close();
    if (file.error() != QFileDevice::NoError)
        return QString::fromStdString(writeProblemText(EIO));
    std::error_code renamed;
    std::filesystem::rename(QFile::encodeName(file.fileName()).toStdString(),
                            QFile::encodeName(target.name).toStdString(), renamed);
    if (renamed)
        return QString::fromStdString(writeProblemText(renamed.value()));
    file.setAutoRemove(false);
    return {};
}

// A field as a spreadsheet reads it back. One from outside (a folder's name, a typed answer) that a
// spreadsheet would take for a formula, as it starts with =, +, -, @, a tab or a carriage return, gets a
// leading ' inside its quotes (OWASP's advice against CSV injection); a field that is wholly a number stays
// one.
QString csvField(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+([.,]\\d+)?$"));
    const bool formula = !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()) &&
                         !number.match(text).hasMatch();
    if (!formula && !text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + (formula ? QStringLiteral("'") : QString()) + quoted + QLatin1Char('"');
}

// A table of any model as HTML: its header row repeated on every page, each cell's text, background and
// alignment as the model gives them, each column in the share of the width it is given (in percent).
QString tableHtml(const QAbstractItemModel& model, const QList<int>& widths) {
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
                                  "style=\"font-size:7.5pt\"><thead><tr>");
    for (int column = 0; column < model.columnCount(); ++column)
        html += QStringLiteral("<th width=\"%1%\">%2</th>")
                    .arg(QString::number(widths.value(column)),
                         model.headerData(column, Qt::Horizontal).toString().toHtmlEscaped());
    html += QStringLiteral("</tr></thead>");
    for (int row = 0; row < model.rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            const QVariant background = index.data(Qt::BackgroundRole);
            const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            html += QStringLiteral("<td%1%2>%3</td>")
                        .arg(alignment.testFlag(Qt::AlignRight) ? QStringLiteral(" align=\"right\"") : QString(),
                             background.isValid()
                                 ? QStringLiteral(" bgcolor=\"%1\"").arg(background.value<QColor>().name())
                                 : QString(),
                             index.data().toString().toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString paragraph(const QString& text) { return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>"); }

// The CSV's column titles of a run, the same in the child's CSV and the class's.
QStringList runCsvHeader() {
    QStringList header = {QStringLiteral("Datum en tijd"), QStringLiteral("Uitgave")};
    for (const Exercise exercise : AllExercises)
        header << exerciseName(exercise);
    header << QStringLiteral("Opmerkingen");
    return header;
}

// One run's fields as the child's run table (a RunTableModel or a view of one) gives them.
QStringList runCsvFields(const QAbstractItemModel& table, int row) {
    QStringList fields;
    auto value = [&table, row](int column, int role) { return table.index(row, column).data(role).toString(); };
    fields << csvField(value(RunTableModel::WhenColumn, Qt::DisplayRole))
           << csvField(value(RunTableModel::EditionColumn, Qt::DisplayRole));
    for (int column = RunTableModel::FirstScoreColumn; column < RunTableModel::RemarkColumn; ++column)
        fields << value(column, RunTableModel::ScoreNumberRole);
    fields << csvField(value(RunTableModel::RemarkColumn, RunTableModel::MarksRole));
    return fields;
}

// A spreadsheet reads UTF-8 by its byte order mark; every line ends in CR LF.
QByteArray csvBytes(const QStringList& lines) {
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + QByteArray("\r\n");
}

// The report of one child's runs as the table shows them (its period and order): the child, the period,
// the table with its legend, the chart with its text, what goes wrong most, the details of the latest run.
// The folder where the runs are is named when one is given. The chart is added to `report` under `chartName`.
QString childReportHtml(QTextDocument& report, const RunTableProxy& table, const QString& child,
                        const QString& folder, const QString& chartName, const ChartPicture& chart) {
    const std::vector<const RunEntry*> shown = table.shownRuns();
    const std::vector<const RunEntry*> inTimeOrder = runsOldestFirst(shown);

    QString html = QStringLiteral("<h2>Leerkist resultaten van %1</h2>").arg(child.toHtmlEscaped());
    html += paragraph(QStringLiteral("Periode: %1. Stand van %2. %3 keer in deze periode.")
                          .arg(table.periodText(), table.now().date().toString(QStringLiteral("dd-MM-yyyy")),
                               QString::number(inTimeOrder.size())));
    // A child's own report says where its runs are; in the class's report the class is the place.
    if (!folder.isEmpty())
        html += paragraph(QStringLiteral("Map: ") + QDir::toNativeSeparators(QDir::cleanPath(folder)));

    html += QStringLiteral("<h3>Alle keren</h3>");
    html += paragraph(scoreLegend());
    // When (wide enough for a date and its time on one line), edition, the five scores, the remark.
    html += tableHtml(table, {19, 8, 10, 10, 10, 10, 10, 23});

    report.addResource(QTextDocument::ImageResource, QUrl(chartName), chart.image);
    // 16 cm wide on paper: the text is 17 cm wide, and an image is measured at 96 pixels an inch.
    constexpr int ChartPaperWidth = 605;
    html += QStringLiteral("<h3>Grafiek</h3><p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                .arg(chartName.toHtmlEscaped(), QString::number(ChartPaperWidth),
                     QString::number(ChartPaperWidth * ChartLayoutSize.height() / ChartLayoutSize.width()));
    html += paragraph(chart.summary);

    html += QStringLiteral("<h3>Wat gaat het vaakst fout</h3>");
    MistakesModel mistakes;
    mistakes.setRuns(shown);
    html += mistakes.rowCount() == 0 ? paragraph(QStringLiteral("Nog niets fout."))
                                     : tableHtml(mistakes, {12, 38, 12, 38});

    if (!inTimeOrder.empty()) {
        const RunEntry& latest = *inTimeOrder.back();
        html += QStringLiteral("<h3>Details van de laatste keer (%1)</h3>")
                    .arg(QString::fromStdString(latest.when->text()).toHtmlEscaped());
        RunDetailsModel details;
        details.setRun(&latest);
        html += tableHtml(details, {14, 40, 20, 14, 12});
        for (const std::string& note : latest.run.notes)
            html += paragraph(displayText(note));
    }
    return html;
}

// A date, a date and time, or a score and its unit ("78,9 %") stays on one line: its spaces become
// non-breaking ones. Only text has them: no tag or attribute of the reports holds a digit before a space.
QString unbrokenText(QString html) {
    static const QRegularExpression score(QStringLiteral("(\\d) %"));
    html.replace(score, QStringLiteral("\\1\u00A0%"));
    static const QRegularExpression dateTime(QStringLiteral("(\\d{4}-\\d{2}-\\d{2}) (\\d{2}:\\d{2})"));
    static const QRegularExpression dutchDay(
        QStringLiteral("(\\d{1,2}) (januari|februari|maart|april|mei|juni|juli|augustus|september|oktober|november|"
                       "december)( \\d{4})?"));
    html.replace(dateTime, QStringLiteral("\\1\u00A0\\2"));
    QString joined;
    qsizetype from = 0;
    for (auto match = dutchDay.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch day = match.next();
        joined += html.mid(from, day.capturedStart() - from) + day.captured().replace(QLatin1Char(' '), QChar(0x00A0));
        from = day.capturedEnd();
    }
    return joined + html.mid(from);
}

// Lays the report out on A4 pages, with the page number under each, as the bytes of a PDF.
QByteArray printReport(QTextDocument& report, const QString& html, const QString& title,
                       QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    QFont font = report.defaultFont();
    font.setPointSizeF(9);
    // Without shaping the PDF holds no ligature glyphs, so its text is found as typed ("fi", not "ﬁ").
    font.setStyleStrategy(QFont::PreferNoShaping);
    report.setDefaultFont(font);
    report.setHtml(unbrokenText(html));
    return printReportPages(report, title, orientation);
}

} // namespace

ChartPicture chartPicture(const std::vector<const RunEntry*>& runs) {
    QGraphicsScene scene;
    auto* chart = new ScoreChart;
    scene.addItem(chart);
    chart->setRuns(runs);
    chart->setGeometry(QRectF(QPointF(0, 0), ChartLayoutSize));
    QImage image(ChartLayoutSize * ChartPixelRatio, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(image.rect()), QRectF(QPointF(0, 0), ChartLayoutSize));
    painter.end();
    return {image, chart->summary()};
}

QString suggestedExportName(const QString& subject, QDate day, const QString& extension) {
    QString name = QStringLiteral("%1 %2.%3").arg(subject.simplified(), day.toString(Qt::ISODate), extension);
    // A name is outside text: only a slash and the control characters cannot stand in a file's name.
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    return name;
}

QString parentSheetFileName(const QString& childName, QDate day) {
    return suggestedExportName(QStringLiteral("Ouderblad %1").arg(childName), day, QStringLiteral("pdf"));
}

QString classFileName(const QString& className, QDate day, const QString& extension) {
    return suggestedExportName(QStringLiteral("Klas %1").arg(className), day, extension);
}

QString classTableFileName(const QString& className, QDate day) {
    return suggestedExportName(QStringLiteral("Klastabel %1").arg(className), day, QStringLiteral("csv"));
}

QString childFileName(const QString& childName, QDate day, const QString& extension) {
    return suggestedExportName(childName, day, extension);
}

QString questionChildrenFileName(const QuestionChildrenModel& children, const QString& className,
                                 QDate day) {
    const std::optional<ClassMistake>& question = children.question();
    if (!question)
        return suggestedExportName(QStringLiteral("Fout %1").arg(className), day, QStringLiteral("csv"));
    // The question without its "=": "Fout bij 12 + 15 (REKENEN 1) groep5".
    QString asked = displayText(question->questionText).trimmed();
    if (asked.endsWith(QLatin1Char('=')))
        asked.chop(1);
    return suggestedExportName(QStringLiteral("Fout bij %1 (%2) %3")
                                   .arg(asked.trimmed(), exerciseName(question->exercise), className),
                               day, QStringLiteral("csv"));
}

QByteArray runTableCsv(const RunTableProxy& table) {
    QStringList lines;
    lines << runCsvHeader().join(QLatin1Char(';'));
    for (int row = 0; row < table.rowCount(); ++row)
        lines << runCsvFields(table, row).join(QLatin1Char(';'));
    return csvBytes(lines);
}

QByteArray childReportPdf(const RunTableProxy& table, const QString& folder, const QString& childName) {
    return childReportPdf(table, folder, childName, chartPicture(table.shownRuns()));
}

QByteArray childReportPdf(const RunTableProxy& table, const QString& folder, const QString& childName,
                          const ChartPicture& chart) {
    const QString child = childName.isEmpty() ? QFileInfo(QDir::cleanPath(folder)).fileName() : childName;
    QTextDocument report;
    const QString html = childReportHtml(report, table, child, folder, QStringLiteral("chart.png"), chart);
    return printReport(report, html, QStringLiteral("Leerkist resultaten van ") + child);
}

ExportPlace childExportPlace(const QString& folder) { return {folder, {}}; }

QString writeExport(const ExportPlace& place, const QString& path, const QByteArray& bytes) {
    const std::optional<ResolvedTarget> target = resolveTarget(path);
    if (!target)
        return writeProblem(path, ELOOP);
    // The name itself, and where a link there leads.
    for (const QString& resolved : {target->name, target->leadsTo})
        if (QString refused = refusedPlace(place, resolved); !refused.isEmpty())
            return refused;
    const QFileInfo leadsTo(target->leadsTo);
    if (leadsTo.isDir())
        return QString::fromStdString(writeProblemText(EISDIR));
    if (leadsTo.exists() && !leadsTo.isFile())
        return QStringLiteral("%1 is geen gewoon bestand (een apparaat of een pijp); kies een andere plek.")
            .arg(QDir::toNativeSeparators(path));
    return writeFile(*target, bytes);
}



namespace {

// The table of every run of a folder, as the command line exports it.
struct EveryRun {
    EveryRun(std::vector<RunEntry> runs, const PeriodRange& range) : proxy(&model) {
        model.setRuns(std::move(runs));
        if (!range.isEverything())
            proxy.setRange(range);
    }
    RunTableModel model;
    RunTableProxy proxy;
};

} // namespace

QByteArray runsCsv(const std::vector<RunEntry>& runs, const PeriodRange& range) {
    const EveryRun table(runs, range);
    return runTableCsv(table.proxy);
}

QByteArray runsReportPdf(const std::vector<RunEntry>& runs, const QString& folder, const PeriodRange& range) {
    const EveryRun table(runs, range);
    return childReportPdf(table.proxy, folder);
}



namespace {

// A child's runs as its own table shows them in the class table's period, for the class's CSV and report.
struct ChildRunTable {
    ChildRunTable(const ClassChild& child, const ClassTableModel& table) : proxy(&model) {
        // Judged at the class table's time, so a child's page says what the child's row says.
        model.setRuns(child.runs, table.now());
        proxy.setRange(table.range(), table.periodText());
    }
    RunTableModel model;
    RunTableProxy proxy;
};

// A child's name as the class table shows it.
QString childName(const ClassTableModel& table, int row) {
    return table.index(row, ClassTableModel::NameColumn).data().toString();
}

// A child in the class's CSVs: the name as the window shows it, and its folder's name.
QString childCsvFields(const ClassTableModel& table, int row) {
    return csvField(childName(table, row)) + QLatin1Char(';') + csvField(fileNameText(table.child(row).name));
}

QString localPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// What stands for a child without runs: before a first run, or none in the period.
QString noRunsRemark(const ClassChild& child) {
    return hasPractised(child) ? QStringLiteral("niet geoefend in deze periode") : QStringLiteral("nog niet geoefend");
}

// The class table in the order of the names, as the window shows it at first.
struct ClassTableByName {
    explicit ClassTableByName(const ClassTableModel& table) {
        proxy.setSourceModel(const_cast<ClassTableModel*>(&table)); // only read: the proxy changes nothing
        proxy.sort(ClassTableModel::NameColumn, Qt::AscendingOrder);
    }
    ClassTableProxy proxy;
};

} // namespace

QByteArray classCsv(const ClassTableModel& table) {
    QStringList lines;
    lines << (QStringList{QStringLiteral("Kind"), QStringLiteral("Map")} + runCsvHeader())
                 .join(QLatin1Char(';'));
    const QString emptyRunFields(runCsvHeader().size() - 1, QLatin1Char(';'));
    for (const int row : table.rowsByName()) {
        const ClassChild& child = table.child(row);
        // The name as the window shows it, and the folder's as the children's PCs write it.
        const QString name = childCsvFields(table, row);
        if (child.problem) {
            lines << name + QLatin1Char(';') + emptyRunFields +
                         csvField(table.index(row, ClassTableModel::TrendColumn).data().toString());
            continue;
        }
        const ChildRunTable runs(child, table);
        if (runs.proxy.rowCount() == 0)
            lines << name + QLatin1Char(';') + emptyRunFields + noRunsRemark(child);
        for (int run = 0; run < runs.proxy.rowCount(); ++run)
            lines << name + QLatin1Char(';') + runCsvFields(runs.proxy, run).join(QLatin1Char(';'));
    }
    return csvBytes(lines);
}

QByteArray classTableCsv(const ClassTableModel& table) {
    QStringList header;
    for (int column = 0; column < ClassTableModel::ColumnCount; ++column) {
        header << table.headerData(column, Qt::Horizontal).toString();
        if (column == ClassTableModel::NameColumn)
            header << QStringLiteral("Map");
        // The last run's time and its state each in a column of its own, so a spreadsheet sorts by the time.
        if (column == ClassTableModel::LastRunColumn)
            header << QStringLiteral("Stand");
    }
    QStringList lines{header.join(QLatin1Char(';'))};
    for (const int row : table.rowsByName()) {
        const ClassChild& child = table.child(row);
        const ChildSummary& summary = table.summary(row);
        // The name and the folder's name, as in the class's CSV of every run.
        QStringList fields{childCsvFields(table, row)};
        const auto shown = [&table, row](int column) {
            return csvField(table.index(row, column).data().toString());
        };
        fields << shown(ClassTableModel::RunsColumn);
        if (child.problem) {
            fields << QString() << QString();
        } else if (summary.runs == 0) {
            fields << QString() << shown(ClassTableModel::LastRunColumn); // "nog niet geoefend", or in the period
        } else {
            fields << (summary.lastRun ? QString::fromStdString(summary.lastRun->text()) : QString())
                   << runStateName(summary.lastState);
        }
        // The scores as numbers a spreadsheet reads, without the unit.
        for (const auto& score : summary.latest)
            fields << (child.problem || !score ? QString() : percentNumber(*score));
        fields << (child.problem || !summary.average ? QString() : percentNumber(*summary.average));
        // The trend in its word, or why the child cannot be read.
        fields << csvField(child.problem ? table.index(row, ClassTableModel::TrendColumn).data().toString()
                                         : trendName(summary.trend));
        // Why the child needs help, in the table's words.
        fields << shown(ClassTableModel::HelpColumn);
        lines << fields.join(QLatin1Char(';'));
    }
    return csvBytes(lines);
}

QByteArray questionChildrenCsv(const QuestionChildrenModel& children, const ClassTableModel& table,
                               const QString& className) {
    QStringList lines;
    // What the list is of, a line each, before the list itself.
    if (const std::optional<ClassMistake>& question = children.question()) {
        lines << QStringLiteral("Vraag;") + csvField(displayText(question->questionText))
              << QStringLiteral("Oefening;") + csvField(exerciseName(question->exercise));
    }
    lines << QStringLiteral("Klas;") + csvField(className)
          << QStringLiteral("Periode;") + csvField(table.periodText()) << QString();
    QStringList header;
    for (int column = 0; column < QuestionChildrenModel::ColumnCount; ++column) {
        header << csvField(children.headerData(column, Qt::Horizontal).toString());
        if (column == QuestionChildrenModel::NameColumn)
            header << QStringLiteral("Map");
    }
    lines << header.join(QLatin1Char(';'));
    for (int row = 0; row < children.rowCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < QuestionChildrenModel::ColumnCount; ++column) {
            fields << csvField(children.index(row, column).data().toString());
            if (column == QuestionChildrenModel::NameColumn)
                fields << csvField(children.folderName(row));
        }
        lines << fields.join(QLatin1Char(';'));
    }
    return csvBytes(lines);
}


ExportPlace classExportPlace(const ClassTableModel& table, const QString& classFolder) {
    ExportPlace place{classFolder, {}};
    for (int row = 0; row < table.rowCount(); ++row) {
        const ClassChild& child = table.child(row);
        ExportPlace::Child protectedChild{childName(table, row), localPath(child.folder), {}};
        for (const std::string& resultsFolder : child.resultsFolders)
            protectedChild.resultsFolders << localPath(resultsFolder);
        place.children.push_back(std::move(protectedChild));
    }
    return place;
}


namespace {

// "25 kinderen, waarvan 20 geoefend in deze periode": every count says what it counts.
QString classCountText(const ClassTableModel& table) { return classCountSentence(table.rowCount(), table.practisingInPeriod()); }

} // namespace

std::vector<ChartPicture> classReportCharts(const ClassTableModel& table) {
    std::vector<ChartPicture> charts(static_cast<std::size_t>(table.rowCount()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const ClassChild& child = table.child(row);
        if (child.problem)
            continue;
        const ChildRunTable runs(child, table);
        if (runs.proxy.rowCount() > 0)
            charts[static_cast<std::size_t>(row)] = chartPicture(runs.proxy.shownRuns());
    }
    return charts;
}


QByteArray classReportPdf(const ClassTableModel& table, const QString& classFolder, bool perChild) {
    return classReportPdf(table, classFolder, perChild,
                          perChild ? classReportCharts(table) : std::vector<ChartPicture>{});
}

QByteArray classReportPdf(const ClassTableModel& table, const QString& classFolder, bool perChild,
                          const std::vector<ChartPicture>& charts) {
    const QString className = QFileInfo(QDir::cleanPath(classFolder)).fileName();

    QTextDocument report;
    QString html = QStringLiteral("<h2>Leerkist resultaten van de klas %1</h2>").arg(className.toHtmlEscaped());
    html += paragraph(QStringLiteral("Periode: %1. Stand van %2. %3.")
                          .arg(table.periodText(), table.now().date().toString(QStringLiteral("dd-MM-yyyy")),
                               classCountText(table)));
    html += paragraph(scoreLegend());
    // Child, runs, last run (wide enough for a date and its time on one line), the five latest scores, the
    // average, the trend, why help is needed.
    const ClassTableByName byName(table);
    html += tableHtml(byName.proxy, {14, 5, 17, 6, 6, 6, 6, 6, 8, 9, 17});

    // Who to look at first, each with why.
    html += QStringLiteral("<h3>Wie heeft hulp nodig</h3>");
    QString helpList;
    for (const int row : table.rowsByName()) {
        if (table.child(row).problem)
            continue;
        const QStringList reasons = needsHelpReasons(table.summary(row));
        if (!reasons.isEmpty())
            helpList += QStringLiteral("<li><b>%1</b>: %2</li>")
                            .arg(childName(table, row).toHtmlEscaped(), reasons.join(QStringLiteral(", ")).toHtmlEscaped());
    }
    html += helpList.isEmpty()
                ? paragraph(QStringLiteral("Niemand in deze periode: geen score onder %1 % in de laatste hele keer, "
                                           "niemand gaat achteruit.")
                                .arg(percentNumber(HelpBelowPercent)))
                : QStringLiteral("<ul>") + helpList + QStringLiteral("</ul>");

    html += QStringLiteral("<h3>Wat gaat de klas het vaakst fout</h3>");
    ClassMistakesModel mistakes;
    mistakes.setClass(table);
    html += mistakes.rowCount() == 0 ? paragraph(QStringLiteral("Nog niets fout."))
                                     : tableHtml(mistakes, {15, 55, 15, 15});

    // Only when asked: each child from a new page, with its own report as a parent gets it.
    for (const int row : perChild ? table.rowsByName() : std::vector<int>{}) {
        const ClassChild& child = table.child(row);
        const QString name = childName(table, row);
        html += QStringLiteral("<div style=\"page-break-before:always\">");
        if (child.problem) {
            html += QStringLiteral("<h2>Leerkist resultaten van %1</h2>").arg(name.toHtmlEscaped());
            html += paragraph(
                QStringLiteral("De uitkomsten zijn niet te lezen: %1.").arg(displayText(*child.problem)));
        } else {
            const ChildRunTable runs(child, table);
            if (runs.proxy.rowCount() == 0) {
                html += QStringLiteral("<h2>Leerkist resultaten van %1</h2>").arg(name.toHtmlEscaped());
                html +=
                    paragraph(QStringLiteral("Periode: %1. %2.")
                                  .arg(table.periodText(),
                                       hasPractised(child) ? QStringLiteral("Niet geoefend in deze periode")
                                                           : QStringLiteral("Nog niet geoefend")));
            } else {
                html += childReportHtml(report, runs.proxy, name, {}, QStringLiteral("chart-%1.png").arg(row),
                                        charts.at(static_cast<std::size_t>(row)));
            }
        }
        html += QStringLiteral("</div>");
    }
    // On pages on their side: the class table has a column for each exercise and says who needs help why.
    return printReport(report, html, QStringLiteral("Leerkist resultaten van de klas ") + className,
                       QPageLayout::Landscape);
}

namespace {

// The mean of what is known; none when nothing is.
std::optional<double> meanOf(const std::vector<double>& values) {
    if (values.empty())
        return std::nullopt;
    double sum = 0.0;
    for (const double value : values)
        sum += value;
    return sum / static_cast<double>(values.size());
}

// How the child did over the period, in words a parent reads without a legend.
QString progressText(const QString& child, const ChildSummary& summary) {
    if (summary.runs == 0)
        return QStringLiteral("%1 heeft in deze periode niet met Leerkist geoefend.").arg(child);
    QString text = summary.runs == 1 ? QStringLiteral("%1 heeft in deze periode één keer geoefend").arg(child)
                                     : QStringLiteral("%1 heeft in deze periode %2 keer geoefend").arg(child, QString::number(summary.runs));
    if (summary.lastRun)
        text += QStringLiteral(", het laatst op ") +
                dutchDate(QDate(summary.lastRun->year, summary.lastRun->month, summary.lastRun->day));
    text += QStringLiteral(". ");
    switch (summary.trend) {
    case Trend::Better:
        return text + QStringLiteral("De laatste keer ging het beter dan de keren ervoor.");
    case Trend::Same:
        return text + QStringLiteral("De laatste keer ging het ongeveer even goed als de keren ervoor.");
    case Trend::Worse:
        return text + QStringLiteral("De laatste keer ging het minder goed dan de keren ervoor.");
    case Trend::Unknown:
        break;
    }
    return text + QStringLiteral("Om te zien of het beter gaat, zijn minstens twee keer alle oefeningen nodig.");
}

// An exercise in a parent's words: what it practises, what its counts count, and what to do at home when
// it asks for practice. The sums are those of the exercises' own sheets (up to 35, and up to 1004).
struct ExerciseWords {
    QString practises;
    QString counted;
    QString atHome;
};
ExerciseWords exerciseWords(Exercise exercise) {
    switch (exercise) {
    case Exercise::Spelling1:
        return {QStringLiteral("woorden precies overschrijven"), QStringLiteral("pogingen"),
                QStringLiteral("Samen woorden letter voor letter overschrijven")};
    case Exercise::Arithmetic1:
        return {QStringLiteral("sommen tot 50 met plus, min, keer en delen"), QStringLiteral("sommen"),
                QStringLiteral("Samen sommen tot 50 oefenen")};
    case Exercise::Spelling2:
        return {
            QStringLiteral("in een zin het woord vinden dat verkeerd geschreven is, en het goed schrijven"),
            QStringLiteral("zinnen"),
            QStringLiteral("Samen zinnen lezen en verkeerd geschreven woorden zoeken")};
    case Exercise::Arithmetic2:
        return {QStringLiteral("sommen tot 1000 met plus, min, keer en delen"), QStringLiteral("sommen"),
                QStringLiteral("Samen sommen tot 1000 oefenen")};
    case Exercise::Riddle:
        return {QStringLiteral("een woordzoeker: namen van dieren vinden tussen de letters"),
                QStringLiteral("dieren"), QStringLiteral("Samen een woordzoeker met dieren maken")};
    }
    return {};
}

// How one exercise went in the period: the newest run that did it, and the one before that did it.
struct ExerciseOutcome {
    std::optional<ScoreTally> tally; // the counts of the newest
    std::optional<double> latest;    // its score
    std::optional<double> before;    // the score of the run before
};
ExerciseOutcome exerciseOutcome(const std::vector<const RunEntry*>& oldestFirst, Exercise exercise) {
    ExerciseOutcome outcome;
    for (const RunEntry* entry : oldestFirst) {
        const std::optional<double> score = entry->run.score(exercise);
        if (!score)
            continue;
        const ExerciseAttempt& attempt = entry->run.of(exercise).back();
        outcome.before = std::exchange(outcome.latest, score);
        outcome.tally = attempt.statedTally ? attempt.statedTally : attempt.judgedTally;
    }
    return outcome;
}

// Scores compared as they are shown, to the tenth, so that "75 %" twice is the same.
long shownTenths(double percent) {
    return std::lround(percent * 10.0);
}

// "REKENEN 2 (sommen tot 1000 …): 5 van de 8 sommen goed, beter dan vorige keer." An exercise not done in the
// period says so: the sheet names all five, as the child meets them, so a parent never wonders where one is.
// With the class, its mean in the same counts.
QString exerciseSentence(Exercise exercise, const ExerciseOutcome& outcome, std::optional<double> classMean) {
    const ExerciseWords words = exerciseWords(exercise);
    QString how;
    const int total = outcome.tally ? outcome.tally->correct + outcome.tally->wrong : 0;
    if (!outcome.latest) {
        how = QStringLiteral("niet gedaan in deze periode");
    } else {
        how = total > 0
                  ? QStringLiteral("%1 van de %2 %3 goed")
                        .arg(QString::number(outcome.tally->correct), QString::number(total), words.counted)
                  : QStringLiteral("gedaan");
        if (!outcome.before)
            how += QStringLiteral(", voor het eerst in deze periode");
        else if (shownTenths(*outcome.latest) > shownTenths(*outcome.before))
            how += QStringLiteral(", beter dan vorige keer");
        else if (shownTenths(*outcome.latest) < shownTenths(*outcome.before))
            how += QStringLiteral(", minder dan vorige keer");
        else
            how += QStringLiteral(", even goed als vorige keer");
    }
    QString sentence = QStringLiteral("<p><b>%1</b> (%2): %3.")
                           .arg(exerciseName(exercise).toHtmlEscaped(), words.practises.toHtmlEscaped(),
                                how.toHtmlEscaped());
    if (classMean && total > 0)
        sentence +=
            QStringLiteral(" In de klas gemiddeld %1 van de %2.")
                .arg(QString::number(std::lround(*classMean * total / 100.0)), QString::number(total));
    return sentence + QStringLiteral("</p>");
}

// What to practise at home, a short line each: a time of its own again for a child who stopped practising,
// each exercise that asks for help (the reasons the class table gives), a little more often when the child goes back, then the questions that went wrong most, with what
// they ask. Nothing asks for it: say so.
QStringList atHomeLines(const ChildSummary& summary, const std::vector<const RunEntry*>& shown) {
    QStringList lines;
    // A child who stopped: first of all a time of its own again.
    if (stoppedPractising(summary))
        lines << QStringLiteral("Weer een vaste tijd in de week samen met Leerkist oefenen");
    const QStringList reasons = needsHelpReasons(summary);
    for (const Exercise exercise : AllExercises) {
        const QString name = exerciseName(exercise) + QLatin1Char(' ');
        if (std::any_of(reasons.cbegin(), reasons.cend(),
                        [&name](const QString& reason) { return reason.startsWith(name); }))
            lines << exerciseWords(exercise).atHome;
    }
    if (summary.trend == Trend::Worse)
        lines << QStringLiteral("Vaker een korte keer samen oefenen, zonder haast");

    constexpr int MistakesShown = 3;
    MistakesModel mistakes;
    mistakes.setRuns(shown);
    for (int row = 0, taken = 0; row < mistakes.rowCount() && taken < MistakesShown; ++row) {
        const QString ofExercise = mistakes.index(row, MistakesModel::ExerciseColumn).data().toString();
        QString question = mistakes.index(row, MistakesModel::QuestionColumn).data().toString().trimmed();
        const auto exercise =
            std::find_if(AllExercises.cbegin(), AllExercises.cend(),
                         [&ofExercise](Exercise e) { return exerciseName(e) == ofExercise; });
        if (exercise == AllExercises.cend())
            continue;
        switch (*exercise) {
        case Exercise::Arithmetic1:
        case Exercise::Arithmetic2:
            if (question.endsWith(QLatin1Char('=')))
                question.chop(1);
            lines << QStringLiteral("De som %1 samen uitrekenen").arg(question.trimmed());
            break;
        case Exercise::Spelling2:
            lines << QStringLiteral("Het woord \u201E%1\u201D samen schrijven").arg(question);
            break;
        case Exercise::Riddle:
            lines << QStringLiteral("Samen het dier zoeken: %1").arg(question);
            break;
        case Exercise::Spelling1:
            continue;
        }
        ++taken;
    }
    if (lines.isEmpty())
        lines << (summary.runs == 0 ? QStringLiteral("Samen een keer alle oefeningen doen")
                                    : QStringLiteral("Niets in het bijzonder: zo doorgaan"));
    return lines;
}

// The progress picture on paper: 16 cm wide, as the text is 17 cm wide and an image is measured at 96
// pixels an inch, and drawn at three times that many pixels so that it prints sharply.
constexpr QSize ProgressPaperSize(605, 190);
constexpr qreal ProgressPixelRatio = 3.0;

} // namespace

QByteArray parentSheetPdf(const RunTableProxy& table, const QString& childName, const ClassTableModel* classTable,
                          const QString& className) {
    const std::vector<const RunEntry*> shown = table.shownRuns();
    const std::vector<const RunEntry*> oldestFirst = runsOldestFirst(shown);
    const ChildSummary summary = summarizeChild(shown, table.allRuns(), table.now());

    // The class beside the child: each exercise's mean of the children's latest scores, over the children who
    // practised in the same days.
    std::array<std::vector<double>, ExerciseCount> classLatest;
    if (classTable) {
        for (int row = 0; row < classTable->rowCount(); ++row) {
            if (classTable->child(row).problem)
                continue;
            const ChildSummary& other = classTable->summary(row);
            for (std::size_t i = 0; i < ExerciseCount; ++i)
                if (other.latest[i])
                    classLatest[i].push_back(*other.latest[i]);
        }
    }

    QTextDocument sheet;
    QString html = QStringLiteral("<h2>Leerkist: hoe gaat het met %1</h2>").arg(childName.toHtmlEscaped());
    if (classTable)
        html += paragraph(QStringLiteral("Klas %1.").arg(className));
    html += paragraph(
        QStringLiteral("Periode: %1. Stand van %2.").arg(table.periodText(), dutchDate(table.now().date())));
    html += paragraph(progressText(childName, summary));

    html += QStringLiteral("<h3>Hoe ging het per oefening</h3>");
    for (std::size_t i = 0; i < ExerciseCount; ++i)
        html += exerciseSentence(AllExercises[i], exerciseOutcome(oldestFirst, AllExercises[i]),
                                 classTable ? meanOf(classLatest[i]) : std::nullopt);

    if (const std::vector<const RunEntry*> pictured = picturedRuns(shown); !pictured.empty()) {
        html += QStringLiteral("<h3>Zo ging het in deze periode</h3>");
        sheet.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("progress.png")),
                          progressPicture(pictured, ProgressPaperSize, ProgressPixelRatio));
        html +=
            QStringLiteral("<p><img src=\"progress.png\" width=\"%1\" height=\"%2\"></p>")
                .arg(QString::number(ProgressPaperSize.width()), QString::number(ProgressPaperSize.height()));
        QString about =
            QStringLiteral("Elke staaf is één keer oefenen, van vroeger (links) naar nu (rechts): "
                           "hoe hoger, hoe meer goed.");
        if (pictured.size() < oldestFirst.size())
            about += QStringLiteral(" Op het plaatje staan de laatste %1 keer.")
                         .arg(QString::number(pictured.size()));
        html += paragraph(about);
    }

    html += QStringLiteral("<h3>Thuis oefenen</h3><ul>");
    for (const QString& line : atHomeLines(summary, shown))
        html += QStringLiteral("<li>%1</li>").arg(line.toHtmlEscaped());
    html += QStringLiteral("</ul>");
    return printReport(sheet, html, QStringLiteral("Leerkist: ") + childName);
}


QByteArray parentSheetPdf(const std::vector<RunEntry>& runs, const QString& folder, const PeriodRange& range,
                          const ClassTableModel* classTable, const QString& className,
                          const QString& childName) {
    const EveryRun table(runs, range);
    if (!childName.isEmpty())
        return parentSheetPdf(table.proxy, childName, classTable, className);
    // A home's "Leerkist" folder is named by the home, the child's.
    const QFileInfo place(QDir::cleanPath(folder));
    const QString child = place.fileName() == QLatin1String("Leerkist") ? QFileInfo(place.absolutePath()).fileName()
                                                                         : place.fileName();
    return parentSheetPdf(table.proxy, child, classTable, className);
}


} // namespace leerkist::overview
