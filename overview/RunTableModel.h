// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <QAbstractTableModel>

#include <vector>

namespace leerkist::overview {

// One row per run, newest first: when, the edition, the five scores, and a remark. A score cell shows the
// exercise's last score and how often it was done; its colour tells the band.
class RunTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { WhenColumn, EditionColumn, FirstScoreColumn, RemarkColumn = FirstScoreColumn + 5, ColumnCount };
    // The score as a number (double), or nothing where the exercise was not done.
    static constexpr int ScoreRole = Qt::UserRole + 1;

    explicit RunTableModel(QObject* parent = nullptr);

    void setRuns(std::vector<RunEntry> runs);
    const std::vector<RunEntry>& runs() const { return runs_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString columnTitle(int column);

    // The remark of a run: why its file could not be read, or what does not match.
    static QString remark(const RunEntry& entry);

private:
    std::vector<RunEntry> runs_;
};

} // namespace leerkist::overview
