// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/ResultsExport.h"

#include "overview/DisplayText.h"
#include "results/FrequentMistakes.h"
#include "results/RunTableCsv.h"
#include "overview/RunTableModel.h"
#include "overview/ScoreChart.h"

#include "core/ResultsFile.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace leerkist::overview {

namespace {

constexpr int MistakesInReport = 8;
constexpr std::size_t MostRowsInReport = 40;
constexpr int ReportResolution = 300;
constexpr double ChartLayoutWidth = 700;

// The exports write only where they are told, and never over a results file or into the history folder.
QString refusedTarget(const QString& folder, const QString& path) {
    const QFileInfo target(path);
    const QString historyFolder = QFileInfo(QDir(folder).filePath(QString::fromLatin1(ResultsHistoryFolderName)))
                                      .canonicalFilePath();
    const QString resultsFile =
        QFileInfo(QDir(folder).filePath(QString::fromLatin1(ResultsFileName))).canonicalFilePath();
    const QString targetFolder = target.absoluteDir().canonicalPath();
    if ((!historyFolder.isEmpty() && targetFolder == historyFolder) ||
        (!resultsFile.isEmpty() && target.canonicalFilePath() == resultsFile))
        return QStringLiteral("Daar staan de uitkomsten zelf; kies een andere plek.");
    return {};
}

// A table cell; only the remark may wrap, so the numbers stay on one line each.
QString cell(const QString& text, const QColor& background = {}, bool wrap = false) {
    QString html = wrap ? QStringLiteral("<td") : QStringLiteral("<td style=\"white-space:nowrap\"");
    if (background.isValid())
        html += QStringLiteral(" bgcolor=\"%1\"").arg(background.name());
    return html + QLatin1Char('>') + text.toHtmlEscaped() + QStringLiteral("</td>");
}

// The table of the newest `rows` runs as HTML, with a line for the runs left out.
QString tableHtml(const std::vector<RunEntry>& runs, std::size_t rows) {
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    for (int column = 0; column < RunTableModel::ColumnCount; ++column) {
        const QString header = RunTableModel::columnTitle(column);
        html += (column == RunTableModel::RemarkColumn ? QStringLiteral("<th>")
                                                       : QStringLiteral("<th style=\"white-space:nowrap\">")) +
                header.toHtmlEscaped() + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr>");
    for (std::size_t r = 0; r < rows && r < runs.size(); ++r) {
        const RunEntry& entry = runs[r];
        html += QStringLiteral("<tr>");
        html += cell(entry.when ? QString::fromStdString(entry.when->text()) : QString());
        html += cell(entry.badReason ? QString() : QString::fromStdString(editionText(entry.run.edition)));
        for (const Exercise exercise : AllExercises) {
            const std::optional<double> recorded = entry.run.score(exercise);
            const bool known = recorded.has_value() && !entry.badReason;
            QString text;
            if (known) {
                text = percentDisplay(*recorded);
                const auto times = entry.run.of(exercise).size();
                if (times > 1)
                    text += QStringLiteral(" (%1×)").arg(times);
            }
            html += cell(text, known ? scoreBackground(*recorded) : QColor());
        }
        html += cell(RunTableModel::remark(entry), QColor(), true);
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (rows < runs.size())
        html += QStringLiteral("<p>En nog %1 eerdere keren; de CSV-export bevat ze allemaal.</p>")
                    .arg(runs.size() - rows);
    return html;
}

} // namespace

QString suggestedExportName(const QString& extension) {
    return QStringLiteral("Leerkist resultaten %1.%2").arg(QDate::currentDate().toString(Qt::ISODate), extension);
}

QString exportCsv(const std::vector<RunEntry>& runs, const QString& folder, const QString& path) {
    if (QString refused = refusedTarget(folder, path); !refused.isEmpty())
        return refused;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const std::string csv = runTableCsv(runs);
    file.write(csv.data(), static_cast<qint64>(csv.size()));
    if (!file.commit())
        return file.errorString();
    return {};
}

QString exportPdf(const std::vector<RunEntry>& runs, const QString& folder, const QString& path) {
    if (QString refused = refusedTarget(folder, path); !refused.isEmpty())
        return refused;
    // Written to a temporary name first, so a failed report never replaces a good one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(ReportResolution);
        writer.setTitle(QStringLiteral("Leerkist resultaten"));
        writer.setCreator(QStringLiteral("Leerkist resultaten"));

        QPainter painter(&writer);
        const QRect page = painter.viewport();
        const double width = page.width();

        // Text laid out for the writer's resolution, so point sizes come out as printed sizes.
        auto document = [&writer, width](const QString& html) {
            auto doc = std::make_unique<QTextDocument>();
            doc->documentLayout()->setPaintDevice(&writer);
            QFont font = doc->defaultFont();
            font.setPointSizeF(8);
            doc->setDefaultFont(font);
            doc->setHtml(html);
            doc->setTextWidth(width);
            return doc;
        };
        auto draw = [&painter](QTextDocument& doc, double top) {
            painter.save();
            painter.translate(0, top);
            doc.drawContents(&painter);
            painter.restore();
            return top + doc.size().height();
        };

        const auto readable = std::count_if(runs.begin(), runs.end(), [](const RunEntry& e) { return !e.badReason; });
        QString heading = QStringLiteral("<h2>Leerkist resultaten</h2><p>Map: %1<br>Gemaakt op %2 &mdash; %3 keer gevonden</p>")
                              .arg(folder.toHtmlEscaped(), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")))
                              .arg(readable);
        double top = draw(*document(heading), 0);

        QString mistakesHtml = QStringLiteral("<h3>Wat gaat het vaakst fout</h3>");
        const auto mistakes = frequentMistakes(runs, MistakesInReport);
        if (mistakes.empty())
            mistakesHtml += QStringLiteral("<p>Nog niets fout.</p>");
        for (const FrequentMistake& mistake : mistakes)
            mistakesHtml += QStringLiteral("<p>") + displayText(mistake.text()).toHtmlEscaped() + QStringLiteral("</p>");
        const auto mistakesDoc = document(mistakesHtml);

        // The chart takes a third of the page; the table gets what is left, as many of the newest rows as fit.
        const double chartHeight = page.height() / 3.0;
        const double tableRoom = page.height() - top - chartHeight - mistakesDoc->size().height();
        std::size_t rows = std::min<std::size_t>(runs.size(), MostRowsInReport);
        auto table = document(tableHtml(runs, rows));
        while (rows > 1 && table->size().height() > tableRoom) {
            --rows;
            table = document(tableHtml(runs, rows));
        }
        top = draw(*table, top);

        QGraphicsScene scene;
        auto* chart = new ScoreChart;
        scene.addItem(chart);
        chart->setRuns(runs);
        // Laid out at about screen size, so its texts print at about the size they have on screen.
        const QRectF chartSize(0, 0, ChartLayoutWidth, ChartLayoutWidth * chartHeight / width);
        chart->setGeometry(chartSize);
        scene.render(&painter, QRectF(0, top, width, chartHeight), chartSize);
        top += chartHeight;

        draw(*mistakesDoc, top);
        if (!painter.end())
            return QStringLiteral("Het PDF-bestand kon niet gemaakt worden.");
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace leerkist::overview
