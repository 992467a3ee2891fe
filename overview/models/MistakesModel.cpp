// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/models/MistakesModel.h"

#include "results/FrequentMistakes.h"

#include "overview/analysis/DisplayText.h"
#include "overview/models/PlainToolTip.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace leerkist::overview {

using results::AllExercises;
using results::AnsweredQuestion;
using results::Exercise;
using results::ExerciseAttempt;
using results::ExerciseCount;
using results::questionText;
using results::RunEntry;
using results::RunRecord;

namespace {

QString answersText(const std::map<std::string, int>& answers) {
    std::vector<std::pair<std::string, int>> byCount(answers.begin(), answers.end());
    std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList parts;
    for (const auto& [answer, count] : byCount) {
        // An empty box is an answer too.
        QString text =
            answer.empty() ? emptyAnswerText() : QLatin1Char('"') + shownAnswer(answer) + QLatin1Char('"');
        if (count > 1)
            text += QStringLiteral(" (%1×)").arg(count);
        parts << text;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

MistakesModel::MistakesModel(QObject* parent) : KeyedTableModel(parent) {}

void MistakesModel::count(const RunRecord& run, int sign) {
    for (std::size_t e = 0; e < ExerciseCount; ++e) {
        const Exercise exercise = AllExercises[e];
        std::vector<Tally>& tallies = tallies_[e];
        for (const ExerciseAttempt& attempt : run.of(exercise)) {
            if (tallies.size() < attempt.questions.size())
                tallies.resize(attempt.questions.size());
            for (std::size_t i = 0; i < attempt.questions.size(); ++i) {
                const AnsweredQuestion& answered = attempt.questions[i];
                Tally& tally = tallies[i];
                if (tally.asked == 0) {
                    tally.exercise = exercise;
                    tally.question = questionText(exercise, answered);
                    tally.place = i;
                }
                tally.asked += sign;
                if (!answered.right) {
                    tally.wrong += sign;
                    const auto typed = tally.answers.try_emplace(std::string(answered.answer)).first;
                    typed->second += sign;
                    if (typed->second == 0)
                        tally.answers.erase(typed);
                }
            }
        }
    }
}

void MistakesModel::setRuns(const std::vector<const RunEntry*>& runs) {
    // The runs given by their file, each with whether it is counted as it is already.
    std::unordered_map<std::string_view, std::pair<const RunEntry*, bool>> given;
    given.reserve(runs.size());
    bool byFile = true;
    for (const RunEntry* entry : runs)
        if (!entry->badReason)
            byFile = given.try_emplace(entry->path, entry, false).second && byFile;

    if (!byFile || !countedByFile_) {
        tallies_ = {};
        counted_.clear();
    }
    countedByFile_ = byFile;
    if (!byFile) {
        // The same file twice (no reading gives that): each run is counted as often as it is given.
        for (const RunEntry* entry : runs)
            if (!entry->badReason)
                count(entry->run, 1);
    } else {
        // Runs that went or changed are taken off; the rest stay counted, and only new ones are added.
        for (auto kept = counted_.begin(); kept != counted_.end();) {
            const auto now = given.find(kept->first);
            if (now != given.end() && now->second.first->run == kept->second) {
                now->second.second = true;
                ++kept;
                continue;
            }
            count(kept->second, -1);
            kept = counted_.erase(kept);
        }
        for (const auto& [path, run] : given)
            if (!run.second) {
                count(run.first->run, 1);
                counted_.emplace(std::string(path), run.first->run);
            }
    }

    std::vector<const Tally*> wrong;
    for (const std::vector<Tally>& tallies : tallies_)
        for (const Tally& tally : tallies)
            if (tally.wrong > 0)
                wrong.push_back(&tally);
    std::stable_sort(wrong.begin(), wrong.end(), [](const Tally* a, const Tally* b) {
        if (a->wrong != b->wrong)
            return a->wrong > b->wrong;
        // a.wrong / a.asked > b.wrong / b.asked, without division.
        return static_cast<long long>(a->wrong) * b->asked > static_cast<long long>(b->wrong) * a->asked;
    });

    std::vector<Row> rows;
    rows.reserve(wrong.size());
    for (const Tally* tally : wrong)
        rows.push_back({std::to_string(static_cast<int>(tally->exercise)) + ' ' + std::to_string(tally->place),
                        {exerciseName(tally->exercise), displayText(tally->question),
                         QStringLiteral("%1 van %2 keer").arg(tally->wrong).arg(tally->asked),
                         answersText(tally->answers)}});
    // A question keeps its row while it is in the list, so what did not change says nothing and a view keeps
    // what it had selected.
    const auto keys = [](const std::vector<Row>& list) {
        std::vector<std::string> made;
        made.reserve(list.size());
        for (const Row& row : list)
            made.push_back(row.key);
        return made;
    };
    const auto at = [](auto& list, int row) { return list.begin() + row; };
    updateRows(
        keys(rows_), keys(rows),
        {
            .erase = [&](int first, int count) { rows_.erase(at(rows_, first), at(rows_, first + count)); },
            .insert =
                [&](int first, int count) {
                    rows_.insert(at(rows_, first), std::make_move_iterator(at(rows, first)),
                                 std::make_move_iterator(at(rows, first + count)));
                },
            .reorder =
                [&](const std::vector<int>& order) {
                    std::vector<Row> ordered;
                    ordered.reserve(rows_.size());
                    for (const int row : order)
                        ordered.push_back(std::move(rows_[static_cast<std::size_t>(row)]));
                    rows_ = std::move(ordered);
                },
            .update =
                [&](int row) {
                    Row& shown = rows_[static_cast<std::size_t>(row)];
                    Row& incoming = rows[static_cast<std::size_t>(row)];
                    const bool changed = !std::equal(std::begin(shown.cells), std::end(shown.cells),
                                                     std::begin(incoming.cells));
                    shown = std::move(incoming);
                    return changed;
                },
        });
}

int MistakesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MistakesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant MistakesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return rows_[static_cast<std::size_t>(index.row())].cells[index.column()];
    if (role == Qt::ToolTipRole && index.column() == AnswersColumn)
        return plainToolTip(rows_[static_cast<std::size_t>(index.row())].cells[index.column()]);
    return {};
}

QVariant MistakesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Short titles that show whole on a laptop's screen; the long one as a tooltip.
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == AnswersColumn)
        return QStringLiteral("Wat het kind antwoordde");
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ExerciseColumn:
        return QStringLiteral("Oefening");
    case QuestionColumn:
        return QStringLiteral("Vraag");
    case WrongColumn:
        return QStringLiteral("Fout");
    case AnswersColumn:
        return QStringLiteral("Antwoorden");
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

} // namespace leerkist::overview
