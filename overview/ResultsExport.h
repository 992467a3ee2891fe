// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <QString>

#include <vector>

namespace leerkist::overview {

// The file name a save dialog suggests: "Leerkist resultaten 2026-12-16.pdf".
QString suggestedExportName(const QString& extension);

// Writes the table of runs as CSV (see runTableCsv). Gives an empty text, or why it failed.
QString exportCsv(const std::vector<RunEntry>& runs, const QString& folder, const QString& path);

// Writes the report of one child's history on one A4 page: the table (the newest runs that fit), the chart
// and what goes wrong most. Needs a QApplication for the chart. Gives an empty text, or why it failed.
QString exportPdf(const std::vector<RunEntry>& runs, const QString& folder, const QString& path);

} // namespace leerkist::overview
