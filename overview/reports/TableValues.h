// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ClassFolderReader.h"
#include "results/ResultsFolderReader.h"
#include "overview/analysis/RunPeriod.h"
#include "overview/models/ClassTableModel.h"
#include "overview/models/RunTableModel.h"
#include "overview/models/RunTableProxy.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace leerkist::overview {

// What a report takes of a table the window shows, as values: taken on the GUI thread, and made there into a
// table of its own, of the same model classes, on the thread that makes the report. The runs' copies share
// their answers, which nothing changes once read.

// A child's run table as shown: its runs, their time of judging, its days and their words, and its order.
struct RunTableValues {
    std::vector<results::RunEntry> runs;
    QDateTime now;
    PeriodRange range;
    QString periodText;
    int sortColumn = RunTableModel::WhenColumn;
    Qt::SortOrder sortOrder = Qt::DescendingOrder;
};
RunTableValues runTableValues(const RunTableProxy& table);

// A run table made from its values, showing what the one they were taken of showed.
struct RunTableCopy {
    explicit RunTableCopy(const RunTableValues& values);
    RunTableModel model;
    RunTableProxy proxy;
};

// A class table: its children as read, their time of judging, and its period.
struct ClassTableValues {
    std::vector<results::ClassChild> children;
    QDateTime now;
    RunPeriod period = RunPeriod::Everything;
    QDate today;
    PeriodRange range;
    QString periodText;
};
ClassTableValues classTableValues(const ClassTableModel& table);

// A class table made from its values, with the rows and summaries of the one they were taken of.
struct ClassTableCopy {
    explicit ClassTableCopy(const ClassTableValues& values);
    ClassTableModel model;
};

} // namespace leerkist::overview
