// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <optional>
#include <vector>

class QTextDocument;

namespace leerkist::overview {

// One page of a report laid out as one long page: the part of it from `top` to `bottom`, and before it, when
// the page goes on with a table, the table's header row from `headerTop` to `headerBottom`.
struct ReportPage {
    double top = 0;
    double bottom = 0;
    std::optional<double> headerTop;
    double headerBottom = 0;
    // The first page of the report or of a part of it that asks for a new page (a child's own report in the
    // class's): its pages are counted on their own, so that a part can be handed out alone.
    bool startsPart = false;

    double headerHeight() const { return headerTop ? headerBottom - *headerTop : 0.0; }
};

// Where the pages of a laid out report begin and end, `pageHeight` high each: never inside a table row (a row
// higher than a page excepted), never after a heading or the text that introduces a table without what
// follows it, a page before what asks for one ("page-break-before"), and the header row of a table repeated
// on each page it goes on to.
std::vector<ReportPage> reportPages(const QTextDocument& report, double pageHeight);

// Lays `report` out on A4 pages (upright, or on their side for a wide table) as reportPages() breaks them,
// with "Pagina 2 van 3" under each, counted within its part, as the bytes of a PDF with `title`. The report's
// HTML must be set; its layout is made for the PDF.
QByteArray printReportPages(QTextDocument& report, const QString& title,
                            QPageLayout::Orientation orientation = QPageLayout::Portrait);

} // namespace leerkist::overview
