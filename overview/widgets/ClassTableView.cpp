// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/widgets/ClassTableView.h"

#include "overview/analysis/ChildNames.h"
#include "overview/models/ClassTableModel.h"

#include <QApplication>

#include <algorithm>

namespace leerkist::overview {

ClassTableView::ClassTableView(QWidget* parent) : QTableView(parent) {}

void ClassTableView::keyboardSearch(const QString& search) {
    QAbstractItemModel* names = model();
    if (names == nullptr || names->rowCount() == 0 || search.isEmpty()) {
        QTableView::keyboardSearch(search);
        return;
    }
    // Letters typed in quick succession make one name, as in Qt's own search.
    const bool goesOn = typing_.isValid() && !typing_.hasExpired(QApplication::keyboardInputInterval());
    typed_ = goesOn ? typed_ + search : search;
    typing_.start();
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    // The first name from `from` on, going round, that begins with the letters as the order of names sees
    // them: "om" finds "Ömer" where the names sort it, among the O's.
    const auto find = [names](int from, const QString& text) {
        const int rows = names->rowCount();
        for (int step = 0; step < rows; ++step) {
            const QModelIndex name = names->index((std::max(from, 0) + step) % rows, ClassTableModel::NameColumn);
            if (nameBeginsWith(name.data(Qt::DisplayRole).toString(), text))
                return QModelIndexList{name};
        }
        return QModelIndexList{};
    };
    // A new search starts below the current row, so the same letter again finds the next name.
    QModelIndexList found = find(goesOn ? std::max(current, 0) : current + 1, typed_);
    if (found.isEmpty() && goesOn) {
        typed_ = search;
        found = find(current + 1, typed_);
    }
    if (!found.isEmpty())
        setCurrentIndex(found.first());
}

} // namespace leerkist::overview
