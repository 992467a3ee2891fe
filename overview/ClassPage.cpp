// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/ClassPage.h"

#include "overview/ClassTableModel.h"

#include "ui_ClassPage.h"

#include <QHeaderView>

#include <algorithm>

namespace leerkist::overview {

namespace {

// A long name is cut short with an ellipsis, so the scores beside it stay on screen; its tooltip has it
// whole.
constexpr int MaxNameColumnWidth = 220;

} // namespace

ClassPage::ClassPage(ClassTableModel* children, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ClassPage>()), children_(children),
      proxy_(new ClassTableProxy(this)), mistakes_(new ClassMistakesModel(this)) {
    ui_->setupUi(this);
    proxy_->setSourceModel(children_);
    QTableView* table = ui_->classTable;
    table->setModel(proxy_);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(ClassTableModel::NameColumn, QHeaderView::Interactive);
    table->horizontalHeader()->setSortIndicator(ClassTableModel::NameColumn, Qt::AscendingOrder);
    table->setSortingEnabled(true);

    ui_->classMistakesTable->setModel(mistakes_);
    ui_->classMistakesTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The question takes the room; the counts stay beside it.
    ui_->classMistakesTable->horizontalHeader()->setSectionResizeMode(ClassMistakesModel::QuestionColumn,
                                                                      QHeaderView::Stretch);
    ui_->classSplitter->setStretchFactor(0, 3);
    ui_->classSplitter->setStretchFactor(1, 2);

    connect(table, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { emit childActivated(index.row()); });
}

ClassPage::~ClassPage() = default;

QTableView* ClassPage::classTable() const {
    return ui_->classTable;
}

QTableView* ClassPage::mistakesTable() const {
    return ui_->classMistakesTable;
}

QSplitter* ClassPage::splitter() const {
    return ui_->classSplitter;
}

// The range check comes first because an index outside the proxy would be invalid. With the table
// sorted, shown row 0 may be row 7 of the class model, and 7 is returned.
int ClassPage::childRow(int shownRow) const {
    if (shownRow < 0 || shownRow >= proxy_->rowCount())
        return -1;
    return proxy_->mapToSource(proxy_->index(shownRow, 0)).row();
}

void ClassPage::setCurrentRow(int shownRow) {
    ui_->classTable->setCurrentIndex(proxy_->index(shownRow, 0));
}

// While the help filter hides the child, mapFromSource finds no row for it and gives an invalid
// index, so no child becomes current.
void ClassPage::setCurrentChild(int childRow) {
    ui_->classTable->setCurrentIndex(proxy_->mapFromSource(children_->index(childRow, ClassTableModel::NameColumn)));
}

void ClassPage::showMistakes() {
    mistakes_->setClass(*children_);
}

void ClassPage::refresh() {
    fitNameColumn();
    showMistakes();
    QTableView* table = ui_->classTable;
    // A current row is left alone, and a table without the focus gets none, so a refresh while
    // children are read doesn't move the user's place.
    if (!table->currentIndex().isValid() && proxy_->rowCount() > 0 && table->hasFocus())
        table->setCurrentIndex(proxy_->index(0, 0));
}

// Long names are cut short: the scores beside them stay on screen.
void ClassPage::fitNameColumn() {
    QTableView* table = ui_->classTable;
    // Widened to the contents first and then capped: a name needing 300 pixels gets 220, one
    // needing 150 keeps 150. A width dragged by hand is replaced at the next refresh.
    table->resizeColumnToContents(ClassTableModel::NameColumn);
    table->setColumnWidth(ClassTableModel::NameColumn,
                          std::min(table->columnWidth(ClassTableModel::NameColumn), MaxNameColumnWidth));
}

} // namespace leerkist::overview
