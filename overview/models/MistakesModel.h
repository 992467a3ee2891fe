// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/analysis/ResultsNames.h"
#include "overview/models/KeyedTableModel.h"
#include "results/ResultsFolderReader.h"

#include <QString>

#include <string>
#include <vector>

namespace leerkist::overview {

// What goes wrong most over a set of runs: every question answered wrong at least once, most often wrong
// first (then by the larger share wrong, then in the order of the chain), with what the child answered
// instead, most frequent answer first. Only evaluations whose answers could be read count.
class MistakesModel : public KeyedTableModel {
    Q_OBJECT
public:
    enum Column { ExerciseColumn, QuestionColumn, WrongColumn, AnswersColumn, ColumnCount };

    explicit MistakesModel(QObject* parent = nullptr);

    void setRuns(const std::vector<const RunEntry*>& runs);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        std::string key; // the question's exercise and place there
        QString cells[ColumnCount];
    };
    std::vector<Row> rows_;
};

} // namespace leerkist::overview
