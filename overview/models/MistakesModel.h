// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"
#include "results/RunRecord.h"
#include "overview/models/KeyedTableModel.h"

#include <QString>

#include <array>
#include <map>
#include <string>
#include <unordered_map>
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

    void setRuns(const std::vector<const results::RunEntry*>& runs);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        std::string key; // the question's exercise and place there
        QString cells[ColumnCount];
    };
    // What one question's answers come to over the runs counted.
    struct Tally {
        results::Exercise exercise = results::Exercise::Spelling1;
        std::size_t place = 0; // of the question in its exercise
        std::string question;  // as the list shows it
        int wrong = 0;
        int asked = 0;
        std::map<std::string, int> answers; // each wrong answer as typed, with how often
    };

    // Adds a run's answers to the tallies (`sign` 1) or takes them off again (`sign` -1).
    void count(const results::RunRecord& run, int sign);

    std::vector<Row> rows_;
    // The tallies per exercise and question over the runs counted, each run kept by its file, so an update
    // counts only the runs that came, went or changed: a live update changes one run of thousands.
    std::array<std::vector<Tally>, results::ExerciseCount> tallies_;
    std::unordered_map<std::string, results::RunRecord> counted_;
    bool countedByFile_ = true; // false when the last runs named a file twice, so the tallies are not by file
};

} // namespace leerkist::overview
