// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/ClassTableModel.h"

#include "overview/DisplayText.h"

#include <QColor>
#include <QFile>

#include <utility>

namespace leerkist::overview {

namespace {

// A trend counts when the newest run's mean differs from the earlier ones' by more than this many points.
constexpr double TrendMargin = 5.0;
// The class's most missed questions shown at most.
constexpr std::size_t ClassMistakesShown = 20;

// The mean of the scores a run has; none when it has none.
std::optional<double> runMean(const RunEntry& entry) {
    double sum = 0.0;
    int count = 0;
    // Exercises without a score are left out rather than counted as 0: a run with just 80 and 60
    // has a mean of 70.
    for (const Exercise exercise : AllExercises) {
        if (const auto score = entry.run.score(exercise)) {
            sum += *score;
            ++count;
        }
    }
    // Without this a run that has no scores would divide by zero.
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

QString trendArrow(Trend trend) {
    switch (trend) {
    case Trend::Better:
        return QStringLiteral("↑ ");
    case Trend::Same:
        return QStringLiteral("→ ");
    case Trend::Worse:
        return QStringLiteral("↓ ");
    case Trend::Unknown:
        break;
    }
    return {};
}

// The numbers serve sorting alone. In ascending order a child without a trend (-2) comes first,
// then worse (-1), the same (0) and better (1).
int trendOrder(Trend trend) {
    switch (trend) {
    case Trend::Better:
        return 1;
    case Trend::Same:
        return 0;
    case Trend::Worse:
        return -1;
    case Trend::Unknown:
        break;
    }
    return -2;
}

QString unreadableText(const std::string& problem) {
    return QStringLiteral("niet te lezen: ") + displayText(problem);
}

// A folder's name as the file system gives it, as text.
QString fileNameText(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

} // namespace

QString trendName(Trend trend) {
    switch (trend) {
    case Trend::Better:
        return QStringLiteral("beter");
    case Trend::Same:
        return QStringLiteral("gelijk");
    case Trend::Worse:
        return QStringLiteral("slechter");
    case Trend::Unknown:
        break;
    }
    return {};
}

std::vector<const RunEntry*> runsInPeriod(const std::vector<RunEntry>& runs, std::optional<QDate> start) {
    std::vector<const RunEntry*> inPeriod;
    for (const RunEntry& entry : runs) {
        if (entry.badReason)
            continue;
        // The same rule as the child's table: a run without a time belongs to no period but "Alles".
        if (start && (!entry.when || QDate(entry.when->year, entry.when->month, entry.when->day) < *start))
            continue;
        inPeriod.push_back(&entry);
    }
    return inPeriod;
}

ChildSummary summarizeChild(const std::vector<const RunEntry*>& runsInPeriod) {
    ChildSummary summary;
    double sum = 0.0;
    int count = 0;
    // Each run's mean, newest first, for the trend.
    std::vector<double> means;
    for (const RunEntry* entry : runsInPeriod) {
        if (entry->badReason)
            continue;
        ++summary.runs;
        if (!summary.lastRun)
            summary.lastRun = entry->when;
        for (std::size_t i = 0; i < ExerciseCount; ++i) {
            const auto score = entry->run.score(AllExercises[i]);
            if (!score)
                continue;
            // The runs come newest first: the first score found is the latest.
            if (!summary.latest[i])
                summary.latest[i] = score;
            sum += *score;
            ++count;
        }
        if (const auto mean = runMean(*entry))
            means.push_back(*mean);
    }
    if (count > 0)
        summary.average = sum / count;
    if (means.size() >= 2) {
        double earlier = 0.0;
        for (std::size_t i = 1; i < means.size(); ++i)
            earlier += means[i];
        earlier /= static_cast<double>(means.size() - 1);
        const double difference = means.front() - earlier;
        summary.trend = difference > TrendMargin ? Trend::Better : difference < -TrendMargin ? Trend::Worse : Trend::Same;
    }
    return summary;
}

ClassTableModel::ClassTableModel(QObject* parent) : QAbstractTableModel(parent), today_(QDate::currentDate()) {}

void ClassTableModel::setChildren(std::vector<ClassChild> children) {
    beginResetModel();
    children_ = std::move(children);
    summaries_.clear();
    summaries_.reserve(children_.size());
    for (int row = 0; row < static_cast<int>(children_.size()); ++row)
        summaries_.push_back(summarizeChild(shownRuns(row)));
    endResetModel();
}

void ClassTableModel::setChild(std::size_t index, ClassChild child) {
    Q_ASSERT(index < children_.size());
    if (index >= children_.size())
        return;
    const int row = static_cast<int>(index);
    children_[index] = std::move(child);
    summaries_[index] = summarizeChild(shownRuns(row));
    Q_EMIT dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
}

void ClassTableModel::setPeriod(RunPeriod period, QDate today) {
    period_ = period;
    today_ = today;
    for (int row = 0; row < static_cast<int>(children_.size()); ++row)
        summaries_[static_cast<std::size_t>(row)] = summarizeChild(shownRuns(row));
    // The same children in the same rows: a view keeps the child selected.
    if (!children_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

std::vector<const RunEntry*> ClassTableModel::shownRuns(int row) const {
    return runsInPeriod(child(row).runs, periodStart(period_, today_));
}

// A flat table: a cell has no rows under it, so a valid parent gives 0.
int ClassTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(children_.size());
}

int ClassTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ClassTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ClassChild& shown = child(index.row());
    const ChildSummary& childSummary = summary(index.row());
    const int column = index.column();
    const bool readable = !shown.problem.has_value();

    if (column == NameColumn) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return fileNameText(shown.name);
        case SortRole:
            // "bram" between "Anna" and "Cor", also where the locale's collation tells case apart.
            return fileNameText(shown.name).toCaseFolded();
        case Qt::ToolTipRole:
            return QFile::decodeName(QByteArray::fromStdString(shown.resultsFolder.empty() ? shown.folder
                                                                                           : shown.resultsFolder));
        default:
            return {};
        }
    }

    if (column >= FirstScoreColumn && column <= AverageColumn) {
        const bool isAverage = column == AverageColumn;
        // A plain value and a flag: GCC 12 takes an optional built by a conditional for uninitialised.
        const std::optional<double> value =
            isAverage ? childSummary.average : childSummary.latest[static_cast<std::size_t>(column - FirstScoreColumn)];
        const bool known = readable && value.has_value();
        const double percent = value.value_or(0.0);
        switch (role) {
        case Qt::DisplayRole:
            return known ? percentDisplay(percent) : QString();
        case Qt::BackgroundRole:
            return known ? QVariant(scoreBackground(percent)) : QVariant();
        case Qt::ForegroundRole:
            return known ? QVariant(QColor(Qt::black)) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case ScoreRole:
            return known ? QVariant(percent) : QVariant();
        case SortRole:
            return known ? percent : -1.0;
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: {
            // The band in words as well as in colour.
            const QString title =
                isAverage ? QStringLiteral("Gemiddeld")
                          : exerciseName(AllExercises[static_cast<std::size_t>(column - FirstScoreColumn)]);
            if (!readable)
                return title + QStringLiteral(": niet te lezen");
            if (!known)
                return title + QStringLiteral(": niet gedaan in deze periode");
            return title + QStringLiteral(": ") + percentDisplay(percent) + QStringLiteral(", ") +
                   bandName(scoreBand(percent));
        }
        default:
            return {};
        }
    }

    switch (column) {
    case RunsColumn:
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return readable ? QString::number(childSummary.runs) : QString();
        case SortRole:
            return readable ? childSummary.runs : -1;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    case LastRunColumn:
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case SortRole:
            // "2026-12-16 09:41:07" sorts as the time it says.
            return readable && childSummary.lastRun ? QString::fromStdString(childSummary.lastRun->text()) : QString();
        default:
            return {};
        }
    case TrendColumn:
        switch (role) {
        case Qt::DisplayRole:
            if (!readable)
                return unreadableText(*shown.problem);
            return trendArrow(childSummary.trend) + trendName(childSummary.trend);
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole:
            if (!readable)
                return unreadableText(*shown.problem);
            return childSummary.trend == Trend::Unknown ? QString()
                                                        : QStringLiteral("Trend: ") + trendName(childSummary.trend);
        case SortRole:
            return readable ? trendOrder(childSummary.trend) : trendOrder(Trend::Unknown);
        default:
            return {};
        }
    default:
        return {};
    }
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return QStringLiteral("Kind");
    case RunsColumn:
        return QStringLiteral("Keren");
    case LastRunColumn:
        return QStringLiteral("Laatste keer");
    case AverageColumn:
        return QStringLiteral("Gemiddeld");
    case TrendColumn:
        return QStringLiteral("Trend");
    default:
        return exerciseName(AllExercises[static_cast<std::size_t>(section - FirstScoreColumn)]);
    }
}

ClassMistakesModel::ClassMistakesModel(QObject* parent) : QAbstractTableModel(parent) {}

void ClassMistakesModel::setClass(const ClassTableModel& table) {
    // Only the children whose results can be read make up the class the shares are of.
    std::vector<std::vector<const RunEntry*>> runsPerChild;
    for (int row = 0; row < table.rowCount(); ++row)
        if (!table.child(row).problem)
            runsPerChild.push_back(table.shownRuns(row));
    beginResetModel();
    mistakes_ = classMistakes(runsPerChild, ClassMistakesShown);
    endResetModel();
}

int ClassMistakesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mistakes_.size());
}

int ClassMistakesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ClassMistakesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ClassMistake& mistake = mistakes_[static_cast<std::size_t>(index.row())];
    // Dealt with before the roles below, which let through texts only; both count columns line up
    // on the right.
    if (role == Qt::TextAlignmentRole && (index.column() == ChildrenColumn || index.column() == TimesColumn))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case ExerciseColumn:
        return exerciseName(mistake.exercise);
    case QuestionColumn:
        return displayText(mistake.questionText);
    case ChildrenColumn:
        // The spoken text adds the noun that a sighted reader takes from the header: 3 of 24 shows
        // as "3 van 24" and is read as "3 van 24 kinderen".
        return role == Qt::AccessibleTextRole
                   ? QStringLiteral("%1 van %2 kinderen").arg(mistake.children).arg(mistake.classSize)
                   : QStringLiteral("%1 van %2").arg(mistake.children).arg(mistake.classSize);
    case TimesColumn:
        return role == Qt::AccessibleTextRole ? QStringLiteral("%1 keer").arg(mistake.wrong)
                                              : QString::number(mistake.wrong);
    default:
        return {};
    }
}

QVariant ClassMistakesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and the other roles keep what the base class gives them, as do sections
    // without a case below.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ExerciseColumn:
        return QStringLiteral("Oefening");
    case QuestionColumn:
        return QStringLiteral("Vraag");
    case ChildrenColumn:
        return QStringLiteral("Kinderen");
    case TimesColumn:
        return QStringLiteral("Keer");
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}

} // namespace leerkist::overview
