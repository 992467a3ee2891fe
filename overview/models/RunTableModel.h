// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/models/KeyedTableModel.h"
#include "results/ResultsFolderReader.h"
#include "results/RunRecord.h"

#include <QDateTime>

#include <vector>

namespace leerkist::overview {

// One row per run, newest first: when, the edition, the five scores, and a remark. A score cell shows the
// exercise's last score as shown everywhere and its marks; its colour tells the band. This model is the one
// source of every text and mark of a run: the window, the report and the CSV all read it.
class RunTableModel : public KeyedTableModel {
    Q_OBJECT
public:
    enum Column { WhenColumn, EditionColumn, FirstScoreColumn, RemarkColumn = FirstScoreColumn + 5, ColumnCount };
    enum Role {
        // The score as a number (double), or nothing where the exercise was not done.
        ScoreRole = Qt::UserRole + 1,
        // The score as shown without its unit ("66,7"), for the CSV; empty where there is none.
        ScoreNumberRole,
        // A score cell's marks ("(2×) !", "?"); on the remark column every mark of the run spelled out with
        // the exercise it belongs to, and the run's remark.
        MarksRole,
        // The value the table sorts by: the time (text that sorts as the time), a score (-1 when not done),
        // or the text.
        SortRole,
    };

    explicit RunTableModel(QObject* parent = nullptr);

    // The runs, and the time their state is judged at (when not given, the time set last: at the start or by
    // setNow, which the window calls every minute). A run is known by its path:
    // rows come and go and change one by one, in the order given, so a view keeps what it had selected.
    // References to runs given out before do not stay valid.
    void setRuns(std::vector<results::RunEntry> runs, const QDateTime& now = {});
    // Judges the runs' state again at `now`: a run left halfway turns from "nog bezig" into "gestopt".
    void setNow(const QDateTime& now);
    const QDateTime& now() const { return now_; }
    const std::vector<results::RunEntry>& runs() const { return runs_; }
    const results::RunEntry& run(int row) const { return runs_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString columnTitle(int column);

    // The remark of a run at `now`: why its file could not be read, whether it is still going on or was
    // stopped, and what does not match.
    static QString remark(const results::RunEntry& entry, const QDateTime& now);
    // The marks of one exercise's cell: "(2×)" when done more than once, "!" when its total does not
    // match the answers, "?" when its score cannot be read.
    static QString marks(const results::RunEntry& entry, results::Exercise exercise);

private:
    std::vector<results::RunEntry> runs_;
    QDateTime now_;
};

} // namespace leerkist::overview
