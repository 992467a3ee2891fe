// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/models/KeyedTableModel.h"
#include "results/FrequentMistakes.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace leerkist::overview {

class ClassTableModel;

// "132 (2×), 121": each distinct wrong answer as typed, most often first, with how often when more than once;
// an answer left empty is "(leeg)".
QString typedAnswersText(const std::vector<results::TypedAnswer>& answers);

// Who of a class got one question wrong in the period, as counted for the class's most missed questions:
// the child, how often wrong, what the child typed. Most often wrong first, then by name. Empty while no
// question is chosen.
class QuestionChildrenModel : public KeyedTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, WrongColumn, TypedColumn, ColumnCount };

    explicit QuestionChildrenModel(QObject* parent = nullptr);

    // The children of `table` (its period) who got `question` wrong; none clears the list. A child keeps its
    // row while it stays in the list.
    void setQuestion(const ClassTableModel& table, const std::optional<results::ClassMistake>& question);
    const std::optional<results::ClassMistake>& question() const { return question_; }
    // "Fout bij 121 : 11 = (REKENEN 2)"; empty while no question is chosen.
    QString title() const;
    // The name of the folder of the child in `row`, which the name shown may not be.
    QString folderName(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        std::string folder; // the child's key
        QString name;
        QString folderName;
        results::QuestionChild counted;

        bool operator==(const Row&) const = default;
    };

    std::optional<results::ClassMistake> question_;
    std::vector<Row> rows_;
};

} // namespace leerkist::overview
