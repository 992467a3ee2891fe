// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/models/QuestionChildrenModel.h"

#include "overview/analysis/ChildNames.h"
#include "overview/analysis/DisplayText.h"
#include "overview/models/ClassTableModel.h"
#include "overview/models/PlainToolTip.h"

#include <utility>

namespace leerkist::overview {

using results::ClassChild;
using results::ClassMistake;
using results::QuestionChild;
using results::questionChildren;
using results::RunEntry;
using results::TypedAnswer;

QString typedAnswersText(const std::vector<TypedAnswer>& answers) {
    QStringList texts;
    for (const TypedAnswer& typed : answers) {
        QString text = typed.answer.empty() ? emptyAnswerText() : shownAnswer(typed.answer);
        if (typed.times > 1)
            text += QStringLiteral(" (%1×)").arg(typed.times);
        texts << text;
    }
    return texts.join(QStringLiteral(", "));
}

QuestionChildrenModel::QuestionChildrenModel(QObject* parent) : KeyedTableModel(parent) {}

void QuestionChildrenModel::setQuestion(const ClassTableModel& table, const std::optional<ClassMistake>& question) {
    question_ = question;
    std::vector<Row> rows;
    if (question) {
        // The children ClassMistakesModel counts, in the order of their names so that equals stay in it.
        std::vector<int> counted;
        std::vector<std::vector<const RunEntry*>> runsPerChild;
        for (const int row : table.rowsByName()) {
            if (table.child(row).problem || table.summary(row).runs == 0)
                continue;
            counted.push_back(row);
            runsPerChild.push_back(table.shownRuns(row));
        }
        for (QuestionChild& child : questionChildren(runsPerChild, question->exercise, question->question)) {
            const ClassChild& shown = table.child(counted[child.child]);
            rows.push_back(
                {shown.folder, childDisplayName(shown), fileNameText(shown.name), std::move(child)});
        }
    }
    const auto keys = [](const std::vector<Row>& list) {
        std::vector<std::string> made;
        made.reserve(list.size());
        for (const Row& row : list)
            made.push_back(row.folder);
        return made;
    };
    const auto at = [](auto& list, int row) { return list.begin() + row; };
    updateRows(keys(rows_), keys(rows),
               {
                   .erase = [&](int first, int count) { rows_.erase(at(rows_, first), at(rows_, first + count)); },
                   .insert =
                       [&](int first, int count) {
                           rows_.insert(at(rows_, first), at(rows, first), at(rows, first + count));
                       },
                   .reorder =
                       [&](const std::vector<int>& order) {
                           std::vector<Row> ordered;
                           ordered.reserve(order.size());
                           for (const int row : order)
                               ordered.push_back(std::move(rows_[static_cast<std::size_t>(row)]));
                           rows_ = std::move(ordered);
                       },
                   .update =
                       [&](int row) {
                           Row& shown = rows_[static_cast<std::size_t>(row)];
                           Row& incoming = rows[static_cast<std::size_t>(row)];
                           // The index of the child among those counted says nothing shown.
                           incoming.counted.child = shown.counted.child;
                           const bool changed = !(shown == incoming);
                           shown = std::move(incoming);
                           return changed;
                       },
               });
}

QString QuestionChildrenModel::title() const {
    if (!question_)
        return {};
    return QStringLiteral("Fout bij %1 (%2)").arg(displayText(question_->questionText), exerciseName(question_->exercise));
}

QString QuestionChildrenModel::folderName(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].folderName : QString();
}

int QuestionChildrenModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int QuestionChildrenModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant QuestionChildrenModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole && index.column() == WrongColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case NameColumn:
        return role == Qt::ToolTipRole ? plainToolTip(row.name) : row.name;
    case WrongColumn:
        return role == Qt::DisplayRole ? QString::number(row.counted.wrong)
                                       : QStringLiteral("%1 keer fout").arg(row.counted.wrong);
    case TypedColumn:
        return role == Qt::ToolTipRole ? plainToolTip(typedAnswersText(row.counted.answers))
                                       : typedAnswersText(row.counted.answers);
    default:
        return {};
    }
}

QVariant QuestionChildrenModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return QStringLiteral("Kind");
    case WrongColumn:
        return QStringLiteral("Keer fout");
    case TypedColumn:
        return QStringLiteral("Wat het kind typte");
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

} // namespace leerkist::overview
