// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reports' own page breaks, read back from the PDF with pdftotext: a table row that would straddle a page
// stays whole, a heading never stands alone at a page's foot, a table's header row heads every page it goes on
// to, a page asked for comes, and nothing is printed twice.

#include "overview/reports/ReportPages.h"

#include "support/PdfText.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <optional>

using namespace leerkist::overview;

namespace {

// Sections of a heading, a line and a table whose rows wrap over a few lines of a narrow column, so that
// rows of every height meet the foot of a page somewhere.
QString sectionsHtml(int sections, int rows) {
    QString html = QStringLiteral("<h2>Verslag</h2><p>Een verslag met lange rijen.</p>");
    for (int section = 1; section <= sections; ++section) {
        html += QStringLiteral("<h3>Deel %1</h3><p>Over deel %1.</p>").arg(section);
        html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">"
                               "<thead><tr><th width=\"20%\">Kolomkop</th><th width=\"80%\">Inhoud</th></tr></thead>");
        for (int row = 1; row <= rows; ++row) {
            const int words = 4 + (row * 7 + section * 3) % 30;
            // Each row's first and last word are its own, and no other word holds them.
            html += QStringLiteral("<tr><td>rij %1.%2</td><td>begin%1x%2x %3 eind%1x%2x</td></tr>")
                        .arg(section)
                        .arg(row)
                        .arg(QStringLiteral("woord ").repeated(words));
        }
        html += QStringLiteral("</table>");
    }
    html += QStringLiteral("<h3>Lijst</h3><ul>");
    for (int item = 1; item <= 70; ++item)
        html += QStringLiteral("<li><b>kind%1</b>: lijstregel%1x</li>").arg(item);
    html += QStringLiteral("</ul>");
    html += QStringLiteral("<div style=\"page-break-before:always\"><h3>Nieuwe bladzijde</h3><p>Slot.</p></div>");
    return html;
}

QStringList printed(const QString& html, const QString& pdf) {
    QTextDocument report;
    report.setHtml(html);
    QFile file(pdf);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << pdf.toStdString();
        return {};
    }
    file.write(printReportPages(report, QStringLiteral("Verslag")));
    file.close();
    return pdfPages(pdf);
}

} // namespace

TEST(ReportPagesTest, RowsStayWholeAndHeadingsStayWithWhatFollows) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    constexpr int Sections = 4;
    constexpr int Rows = 30;
    const QStringList pages = printed(sectionsHtml(Sections, Rows), folder.filePath(QStringLiteral("verslag.pdf")));
    ASSERT_GT(pages.size(), 4) << "too few pages to meet a page's foot";

    for (int index = 0; index < pages.size(); ++index) {
        const QString& page = pages[index];
        SCOPED_TRACE(QStringLiteral("page %1: %2").arg(index + 1).arg(page).toStdString());
        // Each page says which it is, last, counted within its part: the page asked for at the end is a
        // part of its own.
        const bool last = index == pages.size() - 1;
        EXPECT_TRUE(page.endsWith(
            QStringLiteral("Pagina %1 van %2")
                .arg(QString::number(last ? 1 : index + 1), QString::number(last ? 1 : pages.size() - 1))));
        const QString body = page.section(QStringLiteral("Pagina "), 0, -2).trimmed();
        // The last text of a page is never a heading: a table's row, or the last text of a section.
        static const QRegularExpression heading(QStringLiteral("Deel \\d+$"));
        static const QRegularExpression introduction(QStringLiteral("Over deel \\d+\\.$"));
        EXPECT_FALSE(body.contains(heading));
        EXPECT_FALSE(body.contains(introduction));
        EXPECT_FALSE(body.endsWith(QStringLiteral("Kolomkop Inhoud")));
        // A page that goes on with a table starts with its header row.
        if (index > 0 && body.startsWith(QStringLiteral("rij")))
            ADD_FAILURE() << "a table goes on without its header row";
    }
    for (int section = 1; section <= Sections; ++section) {
        for (int row = 1; row <= Rows; ++row) {
            const QString begin = QStringLiteral("begin%1x%2x").arg(section).arg(row);
            const QString end = QStringLiteral("eind%1x%2x").arg(section).arg(row);
            int beginPage = -1;
            int endPage = -1;
            int times = 0;
            for (int index = 0; index < pages.size(); ++index) {
                const int here = static_cast<int>(pages[index].count(begin));
                times += here;
                if (here > 0)
                    beginPage = index;
                if (pages[index].contains(end))
                    endPage = index;
            }
            EXPECT_EQ(times, 1) << begin.toStdString() << " printed " << times << " times";
            EXPECT_GE(beginPage, 0) << begin.toStdString();
            EXPECT_EQ(beginPage, endPage) << "row " << section << "." << row << " straddles pages " << beginPage + 1
                                          << " and " << endPage + 1;
        }
    }
    // Every line of a list once, whole.
    const QString all = pages.join(QLatin1Char(' '));
    for (int item = 1; item <= 70; ++item)
        EXPECT_EQ(all.count(QStringLiteral(" kind%1: lijstregel%1x").arg(item)), 1) << item;
    // The page asked for holds only what comes after it.
    EXPECT_TRUE(pages.back().startsWith(QStringLiteral("Nieuwe bladzijde Slot."))) << pages.back().toStdString();
}

// A row higher than a whole page cannot stay whole: it goes on on the next page, with nothing lost.
TEST(ReportPagesTest, ARowHigherThanAPageGoesOnOnTheNext) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString words;
    for (int word = 1; word <= 1400; ++word)
        words += QStringLiteral("w%1w ").arg(word);
    const QStringList pages =
        printed(QStringLiteral("<table border=\"1\"><thead><tr><th>Kop</th></tr></thead><tr><td>%1</td></tr></table>")
                    .arg(words),
                folder.filePath(QStringLiteral("hoog.pdf")));
    ASSERT_GE(pages.size(), 2);
    const QString all = pages.join(QLatin1Char(' '));
    for (const int word : {1, 700, 1400})
        EXPECT_EQ(all.count(QStringLiteral("w%1w").arg(word)), 1) << word;
}

// A heading under a table has at least the room above it that it has under a paragraph: Qt gives a heading
// its space only after a paragraph, so without more it sat on the table's last line.
TEST(ReportPagesTest, AHeadingUnderATableHasRoomAboveIt) {
    QTextDocument report;
    report.setHtml(QStringLiteral("<p>Inleiding.</p><h3>Na tekst</h3><table border=\"1\" width=\"100%\">"
                                  "<tr><td>cel</td></tr></table><h3>Na tabel</h3><p>Slot.</p>"));
    printReportPages(report, QStringLiteral("Verslag"));
    const QAbstractTextDocumentLayout& layout = *report.documentLayout();
    // From the bottom of what stands above to the top of the heading's text.
    const auto textTop = [](const QTextBlock& block) {
        return block.layout()->position().y() + block.layout()->lineAt(0).y();
    };
    std::optional<double> afterText;
    std::optional<double> afterTable;
    double above = 0;
    for (auto it = report.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            above = layout.frameBoundingRect(frame).bottom();
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (block.text() == QStringLiteral("Na tekst"))
            afterText = textTop(block) - above;
        else if (block.text() == QStringLiteral("Na tabel"))
            afterTable = textTop(block) - above;
        if (block.length() > 1)
            above = block.layout()->position().y() + block.layout()->boundingRect().bottom();
    }
    ASSERT_TRUE(afterText && afterTable);
    EXPECT_GE(*afterTable, *afterText);
}
