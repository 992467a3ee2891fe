// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <vector>

namespace leerkist::overview {

// A table whose rows are known by a key (a run's path, a child's folder). A new list of rows comes in row by
// row: rows gone are removed, new ones inserted, changed ones reported, and a row that moves keeps its
// persistent indexes, so a view or proxy over it keeps its selection, current index, sort and scroll
// without any help; an unchanged list says nothing at all.
class KeyedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

protected:
    // What a model does to its own rows while updateRows() tells the views. Rows of the new list are named by
    // their place in it; when `insert` and `update` are called, that is also their row in the model.
    struct RowEdits {
        // Drops the rows [first, first + count).
        std::function<void(int first, int count)> erase;
        // Puts the new list's rows [first, first + count) in at row `first`.
        std::function<void(int first, int count)> insert;
        // Orders the rows anew: row r gets the row that was at order[r].
        std::function<void(const std::vector<int>& order)> reorder;
        // Gives row `row` the new list's row `row`; whether anything the model shows of it changed.
        std::function<bool(int row)> update;
    };

    // Brings the rows with `keys` to the new list with `newKeys`, in the new list's order. A key that comes
    // more than once stands for a row each time, the first for the first.
    void updateRows(std::vector<std::string> keys, std::vector<std::string> newKeys, const RowEdits& edits);
    // The same as updateRows() where the new list has the same keys in the same order, known without them:
    // each row takes its new content by `update` (as RowEdits::update).
    void updateRowsInPlace(const std::function<bool(int row)>& update);

private:
    // The `count` rows of the new list, each in its row, take their content, but for those `inserted`.
    void updateContent(int count, const std::vector<bool>& inserted,
                       const std::function<bool(int row)>& update);
};

} // namespace leerkist::overview
