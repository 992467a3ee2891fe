// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/models/KeyedTableModel.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <unordered_map>

namespace leerkist::overview {

namespace {

// A key met again gets its count behind a NUL, which no path holds, so every row has a key of its own.
void makeUnique(std::vector<std::string>& keys) {
    std::unordered_map<std::string, int> seen;
    for (std::string& key : keys)
        if (const int times = seen[key]++; times > 0)
            key += '\0' + std::to_string(times);
}

} // namespace

void KeyedTableModel::updateRows(std::vector<std::string> keys, std::vector<std::string> newKeys,
                                 const RowEdits& edits) {
    // The same rows in the same order, as after most live updates: only their content may have changed.
    if (keys == newKeys) {
        updateRowsInPlace(edits.update);
        return;
    }
    makeUnique(keys);
    makeUnique(newKeys);
    std::unordered_map<std::string, int> newRow;
    for (std::size_t row = 0; row < newKeys.size(); ++row)
        newRow.emplace(newKeys[row], static_cast<int>(row));
    const auto kept = [&newRow](const std::string& key) { return newRow.count(key) > 0; };

    // The rows gone, from the last one up, neighbours together.
    for (int last = static_cast<int>(keys.size()) - 1; last >= 0;) {
        if (kept(keys[static_cast<std::size_t>(last)])) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !kept(keys[static_cast<std::size_t>(first - 1)]))
            --first;
        beginRemoveRows({}, first, last);
        edits.erase(first, last - first + 1);
        keys.erase(keys.begin() + first, keys.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }

    // The rows kept, in the new list's order: they only move when a run's time changed.
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    const auto placeInNew = [&](int row) { return newRow.at(keys[static_cast<std::size_t>(row)]); };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return placeInNew(a) < placeInNew(b); });
    if (!std::is_sorted(order.begin(), order.end())) {
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> movedTo(order.size());
        for (std::size_t row = 0; row < order.size(); ++row)
            movedTo[static_cast<std::size_t>(order[row])] = static_cast<int>(row);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& index : from)
            to.append(this->index(movedTo[static_cast<std::size_t>(index.row())], index.column()));
        edits.reorder(order);
        std::vector<std::string> ordered;
        ordered.reserve(keys.size());
        for (const int row : order)
            ordered.push_back(std::move(keys[static_cast<std::size_t>(row)]));
        keys = std::move(ordered);
        changePersistentIndexList(from, to);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // The new rows where the new list has them, neighbours together; the rows kept are now the new list
    // without them, so a block of new rows ends where the next kept row comes.
    const int count = static_cast<int>(newKeys.size());
    std::vector<bool> inserted(newKeys.size(), false);
    for (int row = 0; row < count;) {
        const auto at = static_cast<std::size_t>(row);
        if (at < keys.size() && keys[at] == newKeys[at]) {
            ++row;
            continue;
        }
        const std::string nextKept = at < keys.size() ? keys[at] : std::string();
        int end = row;
        while (end < count && (at >= keys.size() || newKeys[static_cast<std::size_t>(end)] != nextKept))
            ++end;
        beginInsertRows({}, row, end - 1);
        edits.insert(row, end - row);
        keys.insert(keys.begin() + row, newKeys.begin() + row, newKeys.begin() + end);
        std::fill(inserted.begin() + row, inserted.begin() + end, true);
        endInsertRows();
        row = end;
    }

    updateContent(count, inserted, edits.update);
}

void KeyedTableModel::updateRowsInPlace(const std::function<bool(int row)>& update) {
    const int count = rowCount();
    updateContent(count, std::vector<bool>(static_cast<std::size_t>(count), false), update);
}

void KeyedTableModel::updateContent(int count, const std::vector<bool>& inserted,
                                    const std::function<bool(int row)>& update) {
    // The rows kept take their new content; those that show something else say so, neighbours together.
    std::vector<bool> changed(static_cast<std::size_t>(count), false);
    for (int row = 0; row < count; ++row)
        if (!inserted[static_cast<std::size_t>(row)])
            changed[static_cast<std::size_t>(row)] = update(row);
    const int lastColumn = columnCount() - 1;
    for (int row = 0; row < count;) {
        if (!changed[static_cast<std::size_t>(row)]) {
            ++row;
            continue;
        }
        int last = row;
        while (last + 1 < count && changed[static_cast<std::size_t>(last + 1)])
            ++last;
        Q_EMIT dataChanged(index(row, 0), index(last, lastColumn));
        row = last + 1;
    }
}

} // namespace leerkist::overview
