// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/RunRecord.h"

#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QSplitter;
class QTableView;

namespace Ui {
class ClassPage;
}

namespace leerkist::overview {

class ClassMistakesModel;
class ClassTableModel;
class ClassTableProxy;
class QuestionChildrenModel;

// The page of a class: a row per child, sortable, where typing a name jumps to it, with a check box that
// shows only who needs help; below it what the class gets wrong most in the period, and beside that who got
// the question chosen there wrong and what they typed. Tab goes from table to table; the arrow keys move
// within one.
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
    // Shows only the children who need help; the window remembers it.
    QCheckBox* onlyNeedingHelpBox() const;
    // How many children the table shows: all of them, or only those who need help.
    int shownChildCount() const;
    // Saves the list of the question chosen; the window writes it.
    QAbstractButton* questionChildrenButton() const;
    // The page's controls in the order Tab goes through them.
    QList<QWidget*> tabOrder() const;

    // Who got the question chosen among the most missed wrong; empty while none is chosen.
    const QuestionChildrenModel& questionChildren() const;
    bool hasQuestion() const;

    // The child's row in the class model of a row as the table shows it, or -1 when there is no such row.
    int childRow(int shownRow) const;
    // Makes a row as shown the current one.
    void setCurrentRow(int shownRow);
    // Makes a child's name, by its row in the class model, the current cell.
    void setCurrentChild(int childRow);

    // Counts what the class gets wrong most again: for another folder, another period, children read. The
    // question chosen is kept by what it is: chosen while it is among the most missed, again when it is back.
    void showMistakes();
    // After children were read: the names and times fitted, the mistakes counted, and, while the table has
    // the focus with no row current, the first row current so the arrow keys start there.
    void refresh();

signals:
    // A child was opened with Enter or a double click, by its row as shown.
    void childActivated(int shownRow);
    // A question was chosen among the most missed, or none is any more.
    void questionChanged(bool chosen);

private:
    void fitColumns();
    void showQuestionChildren();
    void questionSelected();
    int chosenRow() const;

    std::unique_ptr<Ui::ClassPage> ui_;
    ClassTableModel* children_;
    ClassTableProxy* proxy_;
    ClassMistakesModel* mistakes_;
    QuestionChildrenModel* questionChildren_;
    // A question is known by its exercise and its place there, whatever its row in a period.
    struct QuestionKey {
        results::Exercise exercise;
        std::size_t question;
    };
    std::optional<QuestionKey> chosenQuestion_; // chosen by the teacher, also while a period leaves it out
    bool countingMistakes_ = false;             // the rows and the selection change, not the teacher's choice
    QString noQuestionText_; // the heading of the list while no question is chosen, as the form gives it
};

} // namespace leerkist::overview
