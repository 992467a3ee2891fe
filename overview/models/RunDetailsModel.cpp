// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/models/RunDetailsModel.h"

#include "overview/analysis/DisplayText.h"
#include "overview/models/PlainToolTip.h"
#include "overview/models/ScoreColours.h"

namespace leerkist::overview {

using results::AllExercises;
using results::AnsweredQuestion;
using results::Exercise;
using results::ExerciseAttempt;
using results::RunEntry;

namespace {

QString title(Exercise exercise, std::size_t attempt, std::size_t attempts) {
    QString text = exerciseName(exercise);
    if (attempts > 1)
        text += QStringLiteral(" (%1e keer)").arg(attempt + 1);
    return text;
}

QString counts(ScoreTally tally) { return QStringLiteral("%1 goed, %2 fout").arg(tally.correct).arg(tally.wrong); }

} // namespace

RunDetailsModel::RunDetailsModel(QObject* parent) : QAbstractTableModel(parent) {}

void RunDetailsModel::setRun(const RunEntry* entry) {
    beginResetModel();
    rows_.clear();
    if (entry != nullptr && !entry->badReason) {
        for (const Exercise exercise : AllExercises) {
            const auto& attempts = entry->run.of(exercise);
            for (std::size_t a = 0; a < attempts.size(); ++a) {
                const ExerciseAttempt& attempt = attempts[a];
                const QString name = title(exercise, a, attempts.size());
                if (attempt.ambiguous || attempt.unreadable) {
                    // Shown as written: a guess at where one answer ends would judge the child wrongly.
                    rows_.push_back({{name, QStringLiteral("alle antwoorden, zoals geschreven"),
                                      shownAnswer(attempt.answersLine), QString(),
                                      attempt.ambiguous ? QStringLiteral("meer lezingen mogelijk")
                                                        : QStringLiteral("niet te lezen")},
                                     wrongBackground()});
                }
                for (const AnsweredQuestion& question : attempt.questions)
                    rows_.push_back({{name, displayText(question.question), shownAnswer(question.answer),
                                      displayText(question.expected),
                                      question.right ? QStringLiteral("goed") : QStringLiteral("fout")},
                                     question.right ? rightBackground() : wrongBackground()});
                Row total{{name, QStringLiteral("Totaal volgens het bestand"), QString(), QString(), QString()}, {}};
                if (attempt.statedTally) {
                    total.cells[AnswerColumn] = counts(*attempt.statedTally);
                    if (attempt.statedPercent)
                        total.cells[AnswerColumn] += QStringLiteral(" (") + percentDisplay(*attempt.statedPercent) +
                                                     QLatin1Char(')');
                } else {
                    total.cells[AnswerColumn] = QStringLiteral("ontbreekt");
                }
                if (attempt.judgedTally)
                    total.cells[ExpectedColumn] = QStringLiteral("opnieuw nagekeken: ") + counts(*attempt.judgedTally);
                if (attempt.disagrees) {
                    total.cells[VerdictColumn] = QStringLiteral("klopt niet");
                    total.verdictBackground = wrongBackground();
                } else if (attempt.statedTally && (attempt.judgedTally || exercise == Exercise::Spelling1)) {
                    total.cells[VerdictColumn] = QStringLiteral("klopt");
                }
                rows_.push_back(total);
            }
        }
    }
    endResetModel();
}

int RunDetailsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RunDetailsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RunDetailsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.cells[index.column()];
    case Qt::ToolTipRole:
        return index.column() == QuestionColumn || index.column() == AnswerColumn
                   ? QVariant(plainToolTip(row.cells[index.column()]))
                   : QVariant();
    case Qt::BackgroundRole:
        return index.column() == VerdictColumn && row.verdictBackground.isValid() ? QVariant(row.verdictBackground)
                                                                                   : QVariant();
    case Qt::ForegroundRole:
        return index.column() == VerdictColumn && row.verdictBackground.isValid() ? QVariant(QColor(Qt::black))
                                                                                   : QVariant();
    default:
        return {};
    }
}

QVariant RunDetailsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Short titles that show whole on a laptop's screen; the long one as a tooltip.
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == AnswerColumn)
        return QStringLiteral("Antwoord van het kind, zoals getypt");
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ExerciseColumn:
        return QStringLiteral("Oefening");
    case QuestionColumn:
        return QStringLiteral("Vraag");
    case AnswerColumn:
        return QStringLiteral("Antwoord");
    case ExpectedColumn:
        return QStringLiteral("Verwacht");
    case VerdictColumn:
        return QStringLiteral("Goed of fout");
    default:
        return {};
    }
}

} // namespace leerkist::overview
