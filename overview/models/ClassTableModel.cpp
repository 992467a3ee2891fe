// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/models/ClassTableModel.h"

#include "overview/analysis/ChildNames.h"
#include "overview/analysis/DisplayText.h"
#include "overview/analysis/NeedsHelp.h"
#include "overview/models/PlainToolTip.h"
#include "overview/models/ScoreColours.h"

#include <QColor>
#include <QDir>

#include <algorithm>
#include <string>
#include <utility>

namespace leerkist::overview {

using results::AllExercises;
using results::ClassChild;
using results::ClassMistake;
using results::classMistakes;
using results::RunEntry;

namespace {

// The class's most missed questions shown at most.
constexpr std::size_t ClassMistakesShown = 20;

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

// Said where a child has no run to show: one who has not begun, by the day judged at, or none in the period.
QString noRunsText(bool practised) {
    return practised ? QStringLiteral("niet geoefend in deze periode") : QStringLiteral("nog niet geoefend");
}

// A child who practised, but not yet twice as a whole, has no trend yet; one who did not, none to speak of.
QString noTrendText(const ChildSummary& summary) {
    return summary.runs > 0 ? QStringLiteral("nog geen trend") : QString();
}

} // namespace

ClassTableModel::ClassTableModel(QObject* parent)
    : KeyedTableModel(parent), today_(QDate::currentDate()), periodText_(periodDescription(period_, today_)),
      now_(QDateTime::currentDateTime()) {}

ChildSummary ClassTableModel::summaryOf(const ClassChild& child) const {
    return summarizeChild(runsInPeriod(child.runs, range_), child.runs, now_);
}

void ClassTableModel::summarize() {
    summaries_.clear();
    summaries_.reserve(children_.size());
    for (const ClassChild& child : children_)
        summaries_.push_back(summaryOf(child));
}

void ClassTableModel::setListedChildren(std::vector<ClassChild> listed) {
    for (ClassChild& child : listed)
        for (const ClassChild& known : children_)
            if (known.folder == child.folder) {
                child.runs = known.runs;
                child.resultsFolders = known.resultsFolders;
                child.problem = known.problem;
            }
    setChildren(std::move(listed));
}

void ClassTableModel::setChildRead(std::size_t index, std::vector<RunEntry> runs,
                                   std::vector<std::string> resultsFolders, std::optional<std::string> problem) {
    if (index >= children_.size())
        return;
    ClassChild child = children_[index];
    child.runs = std::move(runs);
    child.resultsFolders = std::move(resultsFolders);
    child.problem = std::move(problem);
    setChild(index, std::move(child));
}

void ClassTableModel::setChildren(std::vector<ClassChild> children) {
    std::vector<std::string> folders;
    folders.reserve(children_.size());
    for (const ClassChild& child : children_)
        folders.push_back(child.folder);
    std::vector<std::string> newFolders;
    newFolders.reserve(children.size());
    for (const ClassChild& child : children)
        newFolders.push_back(child.folder);
    const auto at = [](auto& list, int row) { return list.begin() + row; };
    updateRows(std::move(folders), std::move(newFolders),
               {
                   .erase =
                       [&](int first, int count) {
                           children_.erase(at(children_, first), at(children_, first + count));
                           summaries_.erase(at(summaries_, first), at(summaries_, first + count));
                       },
                   .insert =
                       [&](int first, int count) {
                           for (int row = first; row < first + count; ++row) {
                               ClassChild& incoming = children[static_cast<std::size_t>(row)];
                               summaries_.insert(at(summaries_, row), summaryOf(incoming));
                               children_.insert(at(children_, row), std::move(incoming));
                           }
                       },
                   .reorder =
                       [&](const std::vector<int>& order) {
                           std::vector<ClassChild> orderedChildren;
                           std::vector<ChildSummary> orderedSummaries;
                           orderedChildren.reserve(order.size());
                           orderedSummaries.reserve(order.size());
                           for (const int row : order) {
                               orderedChildren.push_back(std::move(children_[static_cast<std::size_t>(row)]));
                               orderedSummaries.push_back(summaries_[static_cast<std::size_t>(row)]);
                           }
                           children_ = std::move(orderedChildren);
                           summaries_ = std::move(orderedSummaries);
                       },
                   .update =
                       [&](int row) {
                           const auto place = static_cast<std::size_t>(row);
                           ClassChild& incoming = children[place];
                           // The summary also judges the newest run's state at the new time.
                           ChildSummary summary = summaryOf(incoming);
                           const bool changed =
                               !(children_[place] == incoming) || !(summaries_[place] == summary);
                           children_[place] = std::move(incoming);
                           summaries_[place] = summary;
                           return changed;
                       },
               });
}

void ClassTableModel::setChild(std::size_t index, ClassChild child) {
    Q_ASSERT(index < children_.size());
    if (index >= children_.size())
        return;
    const int row = static_cast<int>(index);
    children_[index] = std::move(child);
    summaries_[index] = summaryOf(children_[index]);
    Q_EMIT dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
}

void ClassTableModel::setPeriod(RunPeriod period, QDate today) {
    period_ = period;
    today_ = today;
    range_ = periodRange(period, today);
    periodText_ = periodDescription(period, today);
    summarize();
    // The same children in the same rows: a view keeps the child selected.
    if (!children_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void ClassTableModel::setRange(const PeriodRange& range) {
    range_ = range;
    periodText_ = rangeDescription(range);
    summarize();
    if (!children_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void ClassTableModel::setNow(const QDateTime& now) {
    now_ = now;
    summarize();
    // From the state of the newest run to who stopped practising.
    if (!children_.empty())
        Q_EMIT dataChanged(index(0, LastRunColumn), index(rowCount() - 1, HelpColumn));
}

std::vector<int> ClassTableModel::rowsByName() const {
    std::vector<int> rows(children_.size());
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        rows[static_cast<std::size_t>(row)] = row;
    const QCollator collator = nameCollator();
    std::stable_sort(rows.begin(), rows.end(), [this, &collator](int a, int b) {
        return collator.compare(childDisplayName(child(a)), childDisplayName(child(b))) < 0;
    });
    return rows;
}

QStringList ClassTableModel::helpReasons(int row) const {
    if (child(row).problem)
        return {};
    return needsHelpReasons(summary(row));
}

int ClassTableModel::practisingInPeriod() const {
    return static_cast<int>(std::count_if(summaries_.begin(), summaries_.end(),
                                          [](const ChildSummary& summary) { return summary.runs > 0; }));
}

std::vector<const RunEntry*> ClassTableModel::shownRuns(int row) const {
    return runsInPeriod(child(row).runs, range_);
}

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
        case SortRole:
            return childDisplayName(shown);
        case Qt::ToolTipRole:
            // The whole name, the folder it is read from, and how to open the child.
            return plainToolTip(childDisplayName(shown) + QStringLiteral("\nMap: ") +
                                QDir::toNativeSeparators(fileNameText(shown.folder)) +
                                QStringLiteral("\nEnter of dubbelklik opent het kind."));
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
            // The band in words as well as in colour; the column's header names the exercise.
            if (!readable)
                return QStringLiteral("niet te lezen");
            if (childSummary.runs == 0)
                return noRunsText(childSummary.started);
            if (!known)
                return isAverage ? QStringLiteral("geen score") : QStringLiteral("niet gedaan in de laatste keer");
            return percentDisplay(percent) + QStringLiteral(", ") + spokenBand(scoreBand(percent));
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
        case Qt::AccessibleTextRole: {
            if (!readable)
                return QString();
            if (childSummary.runs == 0)
                return noRunsText(childSummary.started);
            // The scores beside it are of this run: say when it is not whole.
            QString text = childSummary.lastRun ? QString::fromStdString(childSummary.lastRun->text()) : QString();
            if (childSummary.lastState != RunState::Whole)
                text += QStringLiteral(" (") + runStateName(childSummary.lastState) + QLatin1Char(')');
            return text;
        }
        case SortRole:
            // "2026-12-16 09:41:07" sorts as the time it says; a child without runs first.
            return readable && childSummary.lastRun ? QString::fromStdString(childSummary.lastRun->text()) : QString();
        case Qt::ToolTipRole:
            return readable && childSummary.runs > 0
                       ? QStringLiteral("De scores in deze rij zijn van deze keer, de nieuwste in de periode.")
                       : QVariant();
        default:
            return {};
        }
    case HelpColumn:
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        case SortRole:
            // Sorted by its words, so those with the most pressing reasons line up.
            return helpReasons(index.row()).join(QStringLiteral("; "));
        case Qt::ToolTipRole: {
            // Every reason, also where the column cuts them short.
            const QStringList reasons = helpReasons(index.row());
            return reasons.isEmpty() ? QVariant()
                                     : QVariant(plainToolTip(reasons.join(QStringLiteral("; "))));
        }
        default:
            return {};
        }
    case TrendColumn:
        switch (role) {
        case Qt::DisplayRole:
            if (!readable)
                return unreadableText(*shown.problem);
            if (childSummary.trend == Trend::Unknown)
                return noTrendText(childSummary);
            return trendArrow(childSummary.trend) + trendName(childSummary.trend);
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole:
            if (!readable)
                return unreadableText(*shown.problem);
            return childSummary.trend == Trend::Unknown
                       ? noTrendText(childSummary)
                       : trendName(childSummary.trend) +
                             QStringLiteral(" (de laatste hele keer tegen de hele keren ervoor)");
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
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::ToolTipRole) {
        if (section >= FirstScoreColumn && section < AverageColumn)
            return QStringLiteral("De score van de laatste keer in de periode");
        if (section == AverageColumn)
            return QStringLiteral("Het gemiddelde van alle scores in de periode");
        if (section == TrendColumn)
            return QStringLiteral("De laatste hele keer tegen de hele keren ervoor in de periode");
        if (section == HelpColumn)
            return QStringLiteral(
                       "Nog niet geoefend, %1 dagen of langer niet geoefend, een score onder %2 % in "
                       "de laatste hele keer, of de trend gaat achteruit")
                .arg(QString::number(StoppedPractisingDays), percentNumber(HelpBelowPercent));
        return {};
    }
    if (role != Qt::DisplayRole)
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
    case HelpColumn:
        return QStringLiteral("Hulp nodig");
    default:
        return exerciseName(AllExercises[static_cast<std::size_t>(section - FirstScoreColumn)]);
    }
}

ClassTableProxy::ClassTableProxy(QObject* parent) : QSortFilterProxyModel(parent), collator_(nameCollator()) {
    setSortRole(ClassTableModel::SortRole);
}

void ClassTableProxy::setOnlyNeedingHelp(bool only) {
    if (only == onlyNeedingHelp_)
        return;
    onlyNeedingHelp_ = only;
    invalidateRowsFilter();
}

bool ClassTableProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (!onlyNeedingHelp_)
        return true;
    return !sourceModel()->index(sourceRow, ClassTableModel::HelpColumn, sourceParent).data().toString().isEmpty();
}

bool ClassTableProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto name = [](const QModelIndex& index) {
        return index.sibling(index.row(), ClassTableModel::NameColumn).data(ClassTableModel::SortRole).toString();
    };
    if (left.column() != ClassTableModel::NameColumn) {
        const QVariant a = left.data(ClassTableModel::SortRole);
        const QVariant b = right.data(ClassTableModel::SortRole);
        const QPartialOrdering order = QVariant::compare(a, b);
        if (order == QPartialOrdering::Less)
            return true;
        if (order == QPartialOrdering::Greater)
            return false;
    }
    return collator_.compare(name(left), name(right)) < 0;
}

ClassMistakesModel::ClassMistakesModel(QObject* parent) : KeyedTableModel(parent) {}

void ClassMistakesModel::setClass(const ClassTableModel& table) {
    // The shares are of the children who practised in the period and whose results can be read.
    std::vector<std::vector<const RunEntry*>> runsPerChild;
    for (int row = 0; row < table.rowCount(); ++row)
        if (!table.child(row).problem && table.summary(row).runs > 0)
            runsPerChild.push_back(table.shownRuns(row));
    std::vector<ClassMistake> mistakes = classMistakes(runsPerChild, ClassMistakesShown);
    // A question is known by its exercise and its place there.
    const auto keys = [](const std::vector<ClassMistake>& list) {
        std::vector<std::string> made;
        made.reserve(list.size());
        for (const ClassMistake& mistake : list)
            made.push_back(std::to_string(static_cast<int>(mistake.exercise)) + ' ' +
                           std::to_string(mistake.question));
        return made;
    };
    const auto at = [](auto& list, int row) { return list.begin() + row; };
    updateRows(
        keys(mistakes_), keys(mistakes),
        {
            .erase =
                [&](int first, int count) {
                    mistakes_.erase(at(mistakes_, first), at(mistakes_, first + count));
                },
            .insert =
                [&](int first, int count) {
                    mistakes_.insert(at(mistakes_, first), at(mistakes, first), at(mistakes, first + count));
                },
            .reorder =
                [&](const std::vector<int>& order) {
                    std::vector<ClassMistake> ordered;
                    ordered.reserve(order.size());
                    for (const int row : order)
                        ordered.push_back(std::move(mistakes_[static_cast<std::size_t>(row)]));
                    mistakes_ = std::move(ordered);
                },
            .update =
                [&](int row) {
                    ClassMistake& mistake = mistakes_[static_cast<std::size_t>(row)];
                    const ClassMistake& incoming = mistakes[static_cast<std::size_t>(row)];
                    const bool changed = !(mistake == incoming);
                    mistake = incoming;
                    return changed;
                },
        });
}

int ClassMistakesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mistakes_.size());
}

int ClassMistakesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ClassMistakesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ClassMistake& mistake = mistakes_[static_cast<std::size_t>(index.row())];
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
