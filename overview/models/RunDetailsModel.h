// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <vector>

namespace leerkist::overview {

// The details of one run: every question of every evaluation with the child's answer as typed, the
// expected answer and the verdict of the exercise's own rules; after each evaluation its total as the file
// states it, marked where the answers give another.
class RunDetailsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ExerciseColumn, QuestionColumn, AnswerColumn, ExpectedColumn, VerdictColumn, ColumnCount };

    explicit RunDetailsModel(QObject* parent = nullptr);

    void setRun(const results::RunEntry* entry);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        QString cells[ColumnCount];
        QColor verdictBackground;
    };
    std::vector<Row> rows_;
};

} // namespace leerkist::overview
