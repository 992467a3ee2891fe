// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>

class QSplitter;
class QTableView;

namespace Ui {
class ClassPage;
}

namespace leerkist::overview {

class ClassMistakesModel;
class ClassTableModel;
class ClassTableProxy;

// The page of a class: a row per child, sortable, where typing a name jumps to it, and below it what the
// class gets wrong most in the period. Tab goes from table to table; the arrow keys move within one.
class ClassPage : public QWidget {
    Q_OBJECT
public:
    // Shows `children`, which the window keeps and fills in as the class is read.
    explicit ClassPage(ClassTableModel* children, QWidget* parent = nullptr);
    ~ClassPage() override;

    QTableView* classTable() const;
    QTableView* mistakesTable() const;
    // Between the two tables; the window remembers its state.
    QSplitter* splitter() const;

    // The child's row in the class model of a row as the table shows it, or -1 when there is no such row.
    int childRow(int shownRow) const;
    // Makes a row as shown the current one.
    void setCurrentRow(int shownRow);
    // Makes a child's name, by its row in the class model, the current cell.
    void setCurrentChild(int childRow);

    // Counts what the class gets wrong most again: for another folder, another period, children read.
    void showMistakes();
    // After children were read: the names fitted, the mistakes counted, and, while the table has the focus
    // with no row current, the first row current so the arrow keys start there.
    void refresh();

signals:
    // A child was opened with Enter or a double click, by its row as shown.
    void childActivated(int shownRow);

private:
    void fitNameColumn();

    std::unique_ptr<Ui::ClassPage> ui_;
    ClassTableModel* children_;
    ClassTableProxy* proxy_;
    ClassMistakesModel* mistakes_;
};

} // namespace leerkist::overview
