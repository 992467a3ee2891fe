// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/RunTableModel.h"

#include "overview/DisplayText.h"
#include "results/RunTableCsv.h"

#include <QColor>
#include <QStringList>

namespace leerkist::overview {

RunTableModel::RunTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void RunTableModel::setRuns(std::vector<RunEntry> runs) {
    beginResetModel();
    runs_ = std::move(runs);
    endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no rows or columns beneath them.
int RunTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(runs_.size());
}

int RunTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString RunTableModel::remark(const RunEntry& entry) {
    if (entry.badReason)
        return QString::fromStdString(*entry.badReason);
    QStringList parts;
    if (entry.current)
        parts << QStringLiteral("laatste keer");
    if (entry.run.disagrees)
        parts << QStringLiteral("klopt niet met de antwoorden");
    if (entry.run.ambiguous)
        parts << QStringLiteral("antwoorden niet eenduidig");
    if (!entry.run.disagrees && !entry.run.ambiguous && !entry.run.notes.empty())
        parts << QStringLiteral("let op: zie details");
    return parts.join(QStringLiteral("; "));
}

QVariant RunTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RunEntry& entry = runs_[static_cast<std::size_t>(index.row())];
    const int column = index.column();

    if (column >= FirstScoreColumn && column < RemarkColumn) {
        const Exercise exercise = AllExercises[static_cast<std::size_t>(column - FirstScoreColumn)];
        // A plain value and a flag: GCC 12 takes an optional built by a conditional for uninitialised.
        const std::optional<double> recorded = entry.run.score(exercise);
        const bool known = recorded.has_value() && !entry.badReason;
        const double percent = recorded.value_or(0.0);
        const auto times = static_cast<int>(entry.run.of(exercise).size());
        const bool disagrees = !entry.run.of(exercise).empty() && entry.run.of(exercise).back().disagrees;
        switch (role) {
        case Qt::DisplayRole: {
            if (!known)
                return times > 0 && !entry.badReason ? QStringLiteral("?") : QString();
            QString text = percentDisplay(percent);
            if (times > 1)
                text += QStringLiteral(" (%1×)").arg(times);
            if (disagrees)
                text += QStringLiteral(" !");
            return text;
        }
        case Qt::BackgroundRole:
            return known ? QVariant(scoreBackground(percent)) : QVariant();
        case Qt::ForegroundRole:
            return known ? QVariant(QColor(Qt::black)) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case ScoreRole:
            return known ? QVariant(percent) : QVariant();
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: {
            const QString title = exerciseName(exercise);
            if (!known)
                return title + QStringLiteral(": niet gedaan");
            QString text = title + QStringLiteral(": ") + percentDisplay(percent);
            if (times > 1)
                text += QStringLiteral(", %1 keer gedaan").arg(times);
            if (disagrees)
                text += QStringLiteral(", klopt niet met de antwoorden");
            return text;
        }
        default:
            return {};
        }
    }

    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (column) {
        case WhenColumn:
            return entry.when ? QString::fromStdString(entry.when->text()) : QString();
        case EditionColumn:
            return entry.badReason ? QString() : QString::fromStdString(editionText(entry.run.edition));
        case RemarkColumn:
            return remark(entry);
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole && column == WhenColumn)
        return QString::fromStdString(entry.path);
    if (role == Qt::ToolTipRole && column == RemarkColumn) {
        QStringList notes;
        for (const std::string& note : entry.run.notes)
            notes << displayText(note);
        return notes.join(QLatin1Char('\n'));
    }
    return {};
}

QVariant RunTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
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
