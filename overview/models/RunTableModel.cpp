// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/models/RunTableModel.h"

#include "overview/analysis/DisplayText.h"
#include "overview/analysis/RunState.h"
#include "overview/models/PlainToolTip.h"
#include "overview/models/ScoreColours.h"

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <string>

namespace leerkist::overview {

using results::AllExercises;
using results::Exercise;
using results::RunEntry;

namespace {

// The score of an exercise when the file could be read and the score is known.
std::optional<double> knownScore(const RunEntry& entry, Exercise exercise) {
    if (entry.badReason)
        return std::nullopt;
    return entry.run.score(exercise);
}

} // namespace

RunTableModel::RunTableModel(QObject* parent) : KeyedTableModel(parent), now_(QDateTime::currentDateTime()) {}

void RunTableModel::setRuns(std::vector<RunEntry> runs, const QDateTime& now) {
    const QDateTime before = now_;
    if (now.isValid())
        now_ = now;
    const auto update = [&](int row) {
        RunEntry& entry = runs_[static_cast<std::size_t>(row)];
        RunEntry& incoming = runs[static_cast<std::size_t>(row)];
        // The remark says whether a run is going on, which time alone can change, and only the current one's.
        const bool changed =
            !(entry == incoming) || (incoming.current && runState(entry, before) != runState(incoming, now_));
        entry = std::move(incoming);
        return changed;
    };
    // The same runs as before, as after most live updates: only their content may have changed.
    if (std::equal(runs_.begin(), runs_.end(), runs.begin(), runs.end(),
                   [](const RunEntry& a, const RunEntry& b) { return a.path == b.path; })) {
        updateRowsInPlace(update);
        return;
    }
    // The first runs shown are taken as they are: no lists of paths to compare, no second list of runs
    // while the first is moved over, at the moment the memory of a large folder peaks.
    if (runs_.empty()) {
        beginInsertRows({}, 0, static_cast<int>(runs.size()) - 1);
        runs_ = std::move(runs);
        endInsertRows();
        return;
    }
    std::vector<std::string> paths;
    paths.reserve(runs_.size());
    for (const RunEntry& entry : runs_)
        paths.push_back(entry.path);
    std::vector<std::string> newPaths;
    newPaths.reserve(runs.size());
    for (const RunEntry& entry : runs)
        newPaths.push_back(entry.path);
    const auto at = [](auto& list, int row) { return list.begin() + row; };
    updateRows(
        std::move(paths), std::move(newPaths),
        {
            .erase = [&](int first, int count) { runs_.erase(at(runs_, first), at(runs_, first + count)); },
            .insert =
                [&](int first, int count) {
                    runs_.insert(at(runs_, first), std::make_move_iterator(at(runs, first)),
                                 std::make_move_iterator(at(runs, first + count)));
                },
            .reorder =
                [&](const std::vector<int>& order) {
                    std::vector<RunEntry> ordered;
                    ordered.reserve(runs_.size());
                    for (const int row : order)
                        ordered.push_back(std::move(runs_[static_cast<std::size_t>(row)]));
                    runs_ = std::move(ordered);
                },
            .update = update,
        });
}

void RunTableModel::setNow(const QDateTime& now) {
    now_ = now;
    // A run the child left is "gestopt" once long enough has gone by without a line.
    if (!runs_.empty())
        Q_EMIT dataChanged(index(0, RemarkColumn), index(rowCount() - 1, RemarkColumn));
}

int RunTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(runs_.size());
}

int RunTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString RunTableModel::remark(const RunEntry& entry, const QDateTime& now) {
    if (entry.badReason)
        return QString::fromStdString(*entry.badReason);
    QStringList parts;
    // The results file itself is the run the child is doing, or did last; a kept file is a finished visit.
    const RunState state = runState(entry, now);
    if (state != RunState::Whole)
        parts << runStateName(state);
    else if (entry.current)
        parts << QStringLiteral("laatste keer");
    if (entry.run.disagrees)
        parts << QStringLiteral("klopt niet met de antwoorden");
    if (entry.run.ambiguous)
        parts << QStringLiteral("antwoorden niet eenduidig");
    if (!entry.run.disagrees && !entry.run.ambiguous && !entry.run.notes.empty())
        parts << QStringLiteral("let op: zie details");
    return parts.join(QStringLiteral("; "));
}

QString RunTableModel::marks(const RunEntry& entry, Exercise exercise) {
    const auto& attempts = entry.run.of(exercise);
    if (entry.badReason || attempts.empty())
        return {};
    if (!entry.run.score(exercise))
        return QStringLiteral("?");
    QStringList parts;
    if (attempts.size() > 1)
        parts << QStringLiteral("(%1×)").arg(attempts.size());
    if (attempts.back().disagrees)
        parts << QStringLiteral("!");
    return parts.join(QLatin1Char(' '));
}

QVariant RunTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RunEntry& entry = run(index.row());
    const int column = index.column();

    if (column >= FirstScoreColumn && column < RemarkColumn) {
        const Exercise exercise = AllExercises[static_cast<std::size_t>(column - FirstScoreColumn)];
        // A plain value and a flag: GCC 12 takes an optional built by a conditional for uninitialised.
        const std::optional<double> recorded = knownScore(entry, exercise);
        const bool known = recorded.has_value();
        const double percent = recorded.value_or(0.0);
        const QString cellMarks = marks(entry, exercise);
        switch (role) {
        case Qt::DisplayRole: {
            if (!known)
                return cellMarks;
            return cellMarks.isEmpty() ? percentDisplay(percent) : percentDisplay(percent) + QLatin1Char(' ') + cellMarks;
        }
        case Qt::BackgroundRole:
            return known ? QVariant(scoreBackground(percent)) : QVariant();
        case Qt::ForegroundRole:
            return known ? QVariant(QColor(Qt::black)) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case ScoreRole:
            return known ? QVariant(percent) : QVariant();
        case ScoreNumberRole:
            return known ? percentNumber(percent) : QString();
        case MarksRole:
            return cellMarks;
        case SortRole:
            return known ? percent : -1.0;
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: {
            // The band in words as well as in colour; the column's header names the exercise.
            if (!known)
                return cellMarks.isEmpty() ? QStringLiteral("niet gedaan") : QStringLiteral("score niet te lezen");
            QString text = percentDisplay(percent) + QStringLiteral(", ") + spokenBand(scoreBand(percent));
            const auto times = entry.run.of(exercise).size();
            if (times > 1)
                text += QStringLiteral(", %1 keer gedaan").arg(times);
            if (entry.run.of(exercise).back().disagrees)
                text += QStringLiteral(", klopt niet met de antwoorden");
            return text;
        }
        default:
            return {};
        }
    }

    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == SortRole || role == MarksRole) {
        switch (column) {
        case WhenColumn:
            if (role == SortRole)
                return entry.when ? QString::fromStdString(entry.when->text()) +
                                        QStringLiteral(" %1").arg(entry.when->sequence, 8, 10, QLatin1Char('0'))
                                  : QString();
            return role == MarksRole ? QString() : entry.when ? QString::fromStdString(entry.when->text()) : QString();
        case EditionColumn:
            return role == MarksRole || entry.badReason ? QString() : editionName(entry.run.edition);
        case RemarkColumn: {
            if (role != MarksRole)
                return remark(entry, now_);
            QStringList all;
            for (const Exercise exercise : AllExercises)
                if (const QString cellMarks = marks(entry, exercise); !cellMarks.isEmpty())
                    all << exerciseName(exercise) + QLatin1Char(' ') + cellMarks;
            if (const QString runRemark = remark(entry, now_); !runRemark.isEmpty())
                all << runRemark;
            return all.join(QStringLiteral("; "));
        }
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole && column == WhenColumn)
        return plainToolTip(QString::fromStdString(entry.path));
    if (role == Qt::ToolTipRole && column == RemarkColumn) {
        QStringList notes;
        for (const std::string& note : entry.run.notes)
            notes << displayText(note);
        return plainToolTip(notes.join(QLatin1Char('\n')));
    }
    return {};
}

QVariant RunTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return columnTitle(section);
}

QString RunTableModel::columnTitle(int section) {
    switch (section) {
    case WhenColumn:
        return QStringLiteral("Wanneer");
    case EditionColumn:
        return QStringLiteral("Uitgave");
    case RemarkColumn:
        return QStringLiteral("Opmerking");
    default:
        return exerciseName(AllExercises[static_cast<std::size_t>(section - FirstScoreColumn)]);
    }
}

} // namespace leerkist::overview
