// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/reports/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <limits>
#include <utility>

namespace leerkist::overview {

namespace {

constexpr int Resolution = 300;
constexpr double MarginMillimetres = 20.0;

// A part of the report that a page break may not cut: a paragraph, a heading, a picture, or a table's row (its
// first together with the header row, which is never alone at a page's foot).
struct Piece {
    double top = 0;
    double bottom = 0;
    bool keepWithNext = false; // a heading, or the text right before a table
    bool breakBefore = false;  // asks for a new page
    std::optional<double> headerTop; // a table's later row: the header row goes with it on a new page
    double headerBottom = 0;
};

// The table's rows as they lie on the long page: each row from the top of its cells' first text to the
// bottom of their last, which leaves the cells' padding and the lines between the rows out.
struct RowExtent {
    double textTop = std::numeric_limits<double>::max();
    double textBottom = std::numeric_limits<double>::lowest();
};

std::vector<RowExtent> rowExtents(const QAbstractTextDocumentLayout& layout, QTextTable& table) {
    std::vector<RowExtent> rows(static_cast<std::size_t>(table.rows()));
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (!cell.isValid() || cell.row() != row)
                continue;
            const QRectF first = layout.blockBoundingRect(cell.firstCursorPosition().block());
            const QRectF last = layout.blockBoundingRect(cell.lastCursorPosition().block());
            rows[static_cast<std::size_t>(row)].textTop = std::min(rows[static_cast<std::size_t>(row)].textTop, first.top());
            rows[static_cast<std::size_t>(row)].textBottom =
                std::max(rows[static_cast<std::size_t>(row)].textBottom, last.bottom());
        }
    }
    return rows;
}

void addTable(std::vector<Piece>& pieces, const QAbstractTextDocumentLayout& layout, QTextTable& table, double scale) {
    const bool breakBefore = (table.format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
    const std::vector<RowExtent> rows = rowExtents(layout, table);
    if (rows.empty() || rows.front().textTop > rows.front().textBottom) {
        const QRectF bounds = layout.frameBoundingRect(&table);
        pieces.push_back({bounds.top(), bounds.bottom(), false, breakBefore, {}, 0});
        return;
    }
    // Between two rows lie the padding and the lines of both; a cut runs halfway, where one row's cells end
    // and the next row's begin. (The table's own bounds are off by its first cell's place, so the rows tell
    // where it begins and ends: the same half way out, and the table's outer line.)
    const double outerLine = table.format().border() * scale;
    const double halfGap = rows.size() > 1 ? (rows[1].textTop - rows[0].textBottom) / 2
                                           : (table.format().cellPadding() + table.format().border()) * scale;
    const auto lastIndex = rows.size() - 1;
    const auto pageEndAfter = [&](std::size_t row) {
        return row == lastIndex ? rows[row].textBottom + halfGap + outerLine
                                : (rows[row].textBottom + rows[row + 1].textTop) / 2;
    };
    const auto pageStartAt = [&](std::size_t row) {
        return row == 0 ? rows[0].textTop - halfGap - outerLine : (rows[row - 1].textBottom + rows[row].textTop) / 2;
    };

    const auto headerRows =
        static_cast<std::size_t>(std::clamp(table.format().headerRowCount(), 0, static_cast<int>(lastIndex)));
    const std::size_t firstBody = std::min(headerRows, lastIndex);
    pieces.push_back({pageStartAt(0), pageEndAfter(firstBody), false, breakBefore, {}, 0});
    const std::optional<double> headerTop = headerRows > 0 ? std::optional<double>(pageStartAt(0)) : std::nullopt;
    const double headerBottom = headerRows > 0 ? pageEndAfter(headerRows - 1) : 0.0;
    for (std::size_t row = firstBody + 1; row < rows.size(); ++row)
        pieces.push_back({pageStartAt(row), pageEndAfter(row), false, false, headerTop, headerBottom});
}

std::vector<Piece> reportPieces(const QTextDocument& report) {
    const QAbstractTextDocumentLayout& layout = *report.documentLayout();
    const QPaintDevice* device = layout.paintDevice();
    // Widths given in pixels (borders, padding) are laid out at the device's resolution.
    const double scale = device ? device->logicalDpiY() / 96.0 : 1.0;
    std::vector<Piece> pieces;
    bool breakNext = false;
    for (auto it = report.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(frame)) {
                if (!pieces.empty())
                    pieces.back().keepWithNext = true; // the text that introduces the table
                addTable(pieces, layout, *table, scale);
            } else {
                const QRectF bounds = layout.frameBoundingRect(frame);
                pieces.push_back({bounds.top(), bounds.bottom(), false, false, {}, 0});
            }
            pieces.back().breakBefore = pieces.back().breakBefore || breakNext;
            breakNext = false;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextBlockFormat format = block.blockFormat();
        const bool asksBefore = (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
        const bool asksAfter = (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) != 0;
        // An empty paragraph (Qt's after a table) prints nothing; a break it asks for goes to what follows.
        if (block.length() <= 1 && !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            breakNext = breakNext || asksBefore || asksAfter;
            continue;
        }
        const QRectF bounds = layout.blockBoundingRect(block);
        pieces.push_back({bounds.top(), bounds.bottom(), format.headingLevel() > 0, breakNext || asksBefore, {}, 0});
        breakNext = asksAfter;
    }
    // A page that ends with a table ends where the text after it begins.
    for (std::size_t index = 1; index < pieces.size(); ++index)
        if (!pieces[index].headerTop)
            pieces[index - 1].bottom = std::min(pieces[index - 1].bottom, pieces[index].top);
    return pieces;
}

// A heading right after a table would sit on the table's last line, as Qt gives the space above a heading
// only after a paragraph: it gets the room of a line more.
void spaceHeadingsAfterTables(QTextDocument& report) {
    constexpr qreal SpaceAfterTable = 12; // in the document's pixels, as the HTML's own margins
    bool afterTable = false;
    for (auto it = report.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (qobject_cast<QTextTable*>(it.currentFrame())) {
            afterTable = true;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        // The empty paragraph Qt puts after a table is passed over.
        if (block.length() <= 1)
            continue;
        if (afterTable && block.blockFormat().headingLevel() > 0) {
            QTextBlockFormat format = block.blockFormat();
            format.setTopMargin(format.topMargin() + SpaceAfterTable);
            QTextCursor(block).setBlockFormat(format);
        }
        afterTable = false;
    }
}

} // namespace

std::vector<ReportPage> reportPages(const QTextDocument& report, double pageHeight) {
    std::vector<Piece> pieces = reportPieces(report);
    std::vector<ReportPage> pages;
    std::size_t next = 0;
    while (next < pieces.size()) {
        const Piece& first = pieces[next];
        ReportPage page{first.top, first.bottom, first.headerTop, first.headerBottom,
                        pages.empty() || first.breakBefore};
        const double room = pageHeight - page.headerHeight();
        std::size_t end = next;
        while (end < pieces.size() && (end == next || !pieces[end].breakBefore) &&
               pieces[end].bottom - page.top <= room)
            ++end;
        if (end == next) {
            // Higher than a page: cut where the page ends, and go on from there.
            page.bottom = page.top + room;
            pieces[next].top = page.bottom;
            pieces[next].breakBefore = false;
            pages.push_back(page);
            continue;
        }
        // What must stay with what follows goes to the next page with it, unless it would fill that page alone.
        if (end < pieces.size() && !pieces[end].breakBefore) {
            std::size_t kept = end;
            while (kept > next + 1 && pieces[kept - 1].keepWithNext)
                --kept;
            if (!pieces[kept - 1].keepWithNext)
                end = kept;
        }
        page.bottom = pieces[end - 1].bottom;
        pages.push_back(page);
        next = end;
    }
    return pages;
}

QByteArray printReportPages(QTextDocument& report, const QString& title, QPageLayout::Orientation orientation) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(orientation);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(Resolution);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Leerkist resultaten"));

    // Laid out for the PDF's resolution as one long page, then cut into pages of our own.
    const double margin = MarginMillimetres / 25.4 * Resolution;
    const QRectF text(margin, margin, writer.width() - 2 * margin, writer.height() - 2 * margin);
    report.setDocumentMargin(0);
    spaceHeadingsAfterTables(report);
    report.documentLayout()->setPaintDevice(&writer);
    report.setTextWidth(text.width());
    const std::vector<ReportPage> pages = reportPages(report, text.height());

    QPainter painter(&writer);
    QFont numberFont = report.defaultFont();
    numberFont.setPointSizeF(8);
    painter.setFont(QFont(numberFont, &writer));
    // Each page's number within its part, and the part's number of pages.
    std::vector<std::pair<std::size_t, std::size_t>> numbers;
    std::size_t partStart = 0;
    for (std::size_t index = 0; index <= pages.size(); ++index) {
        if (index < pages.size() && (index == 0 || !pages[index].startsPart))
            continue;
        for (std::size_t inPart = partStart; inPart < index; ++inPart)
            numbers.emplace_back(inPart - partStart + 1, index - partStart);
        partStart = index;
    }
    for (std::size_t index = 0; index < pages.size(); ++index) {
        if (index > 0)
            writer.newPage();
        const ReportPage& page = pages[index];
        double y = text.top();
        const auto draw = [&](double from, double to) {
            painter.save();
            painter.translate(text.left(), y - from);
            // Qt draws a line that only touches the clip's edge too: kept off by a hair, so that a block
            // just past a page's end is not drawn (and found) on it as well.
            constexpr double Hair = 0.01;
            report.drawContents(&painter, QRectF(0, from + Hair, text.width(), to - from - 2 * Hair));
            painter.restore();
            y += to - from;
        };
        if (page.headerTop)
            draw(*page.headerTop, page.headerBottom);
        draw(page.top, page.bottom);
        painter.drawText(
            QRectF(text.left(), text.bottom(), text.width(), margin / 2), Qt::AlignCenter,
            QStringLiteral("Pagina %1 van %2")
                .arg(QString::number(numbers[index].first), QString::number(numbers[index].second)));
    }
    painter.end();
    report.documentLayout()->setPaintDevice(nullptr);
    return bytes;
}

} // namespace leerkist::overview
