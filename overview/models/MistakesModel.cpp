// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/models/MistakesModel.h"

#include "results/FrequentMistakes.h"

#include "overview/analysis/DisplayText.h"
#include "overview/models/PlainToolTip.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace leerkist::overview {

namespace {

struct Tally {
    Exercise exercise = Exercise::Spelling1;
    std::string question;
    int wrong = 0;
    int asked = 0;
    std::map<std::string, int> answers; // each wrong answer as typed, with how often
};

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

MistakesModel::MistakesModel(QObject* parent) : QAbstractTableModel(parent) {}

void MistakesModel::setRuns(const std::vector<const RunEntry*>& runs) {
    std::map<std::pair<Exercise, std::size_t>, Tally> byQuestion;
    for (const RunEntry* entry : runs) {
        if (entry->badReason)
            continue;
        for (const Exercise exercise : AllExercises) {
            for (const ExerciseAttempt& attempt : entry->run.of(exercise)) {
                for (std::size_t i = 0; i < attempt.questions.size(); ++i) {
                    const AnsweredQuestion& answered = attempt.questions[i];
                    Tally& tally = byQuestion[{exercise, i}];
                    if (tally.asked == 0) {
                        tally.exercise = exercise;
                        tally.question = questionText(exercise, answered);
                    }
                    ++tally.asked;
                    if (!answered.right) {
                        ++tally.wrong;
                        ++tally.answers[answered.answer];
                    }
                }
            }
        }
    }
    std::vector<Tally> wrong;
    for (auto& [key, tally] : byQuestion)
        if (tally.wrong > 0)
            wrong.push_back(std::move(tally));
    std::stable_sort(wrong.begin(), wrong.end(), [](const Tally& a, const Tally& b) {
        if (a.wrong != b.wrong)
            return a.wrong > b.wrong;
        // a.wrong / a.asked > b.wrong / b.asked, without division.
        return static_cast<long long>(a.wrong) * b.asked > static_cast<long long>(b.wrong) * a.asked;
    });

    beginResetModel();
    rows_.clear();
    rows_.reserve(wrong.size());
    for (const Tally& tally : wrong)
        rows_.push_back({{exerciseName(tally.exercise), displayText(tally.question),
                          QStringLiteral("%1 van %2 keer").arg(tally.wrong).arg(tally.asked), answersText(tally.answers)}});
    endResetModel();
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
