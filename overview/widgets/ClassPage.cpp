// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/widgets/ClassPage.h"

#include "overview/models/ClassTableModel.h"
#include "overview/models/QuestionChildrenModel.h"

#include "ui_ClassPage.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace leerkist::overview {

using results::ClassMistake;

namespace {

// A long name wraps within this width, so the scores beside it stay on screen; its tooltip has it whole.
constexpr int MaxNameColumnWidth = 220;

} // namespace

ClassPage::ClassPage(ClassTableModel* children, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ClassPage>()), children_(children),
      proxy_(new ClassTableProxy(this)), mistakes_(new ClassMistakesModel(this)),
      questionChildren_(new QuestionChildrenModel(this)) {
    ui_->setupUi(this);
    noQuestionText_ = ui_->questionChildrenHeading->text();
    proxy_->setSourceModel(children_);
    QTableView* table = ui_->classTable;
    table->setModel(proxy_);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(ClassTableModel::NameColumn, QHeaderView::Interactive);
    table->horizontalHeader()->setSectionResizeMode(ClassTableModel::LastRunColumn, QHeaderView::Interactive);
    // Every column but the name and the last run is as wide as its contents; "Hulp nodig", the last, takes
    // the room that is left and its reasons wrap there, each row as high as its texts need.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSortIndicator(ClassTableModel::NameColumn, Qt::AscendingOrder);
    table->setSortingEnabled(true);

    ui_->classMistakesTable->setModel(mistakes_);
    ui_->classMistakesTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The question takes the room; the counts stay beside it.
    ui_->classMistakesTable->horizontalHeader()->setSectionResizeMode(ClassMistakesModel::QuestionColumn,
                                                                      QHeaderView::Stretch);
    ui_->classSplitter->setStretchFactor(0, 3);
    ui_->classSplitter->setStretchFactor(1, 2);

    // Beside the mistakes, so that both keep their height on a small screen.
    ui_->questionChildrenTable->setModel(questionChildren_);
    ui_->questionChildrenTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui_->questionChildrenTable->horizontalHeader()->setStretchLastSection(true);
    ui_->classMistakesSplitter->setStretchFactor(0, 3);
    ui_->classMistakesSplitter->setStretchFactor(1, 2);

    connect(table, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { emit childActivated(index.row()); });
    connect(ui_->onlyNeedingHelpBox, &QCheckBox::toggled, proxy_, &ClassTableProxy::setOnlyNeedingHelp);
    connect(ui_->classMistakesTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ClassPage::questionSelected);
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

QCheckBox* ClassPage::onlyNeedingHelpBox() const {
    return ui_->onlyNeedingHelpBox;
}

int ClassPage::shownChildCount() const {
    return proxy_->rowCount();
}

QAbstractButton* ClassPage::questionChildrenButton() const {
    return ui_->questionChildrenButton;
}

QList<QWidget*> ClassPage::tabOrder() const {
    return {ui_->onlyNeedingHelpBox, ui_->classTable, ui_->classMistakesTable, ui_->questionChildrenTable,
            ui_->questionChildrenButton};
}

const QuestionChildrenModel& ClassPage::questionChildren() const {
    return *questionChildren_;
}

bool ClassPage::hasQuestion() const {
    return questionChildren_->question().has_value();
}

int ClassPage::childRow(int shownRow) const {
    if (shownRow < 0 || shownRow >= proxy_->rowCount())
        return -1;
    return proxy_->mapToSource(proxy_->index(shownRow, 0)).row();
}

void ClassPage::setCurrentRow(int shownRow) {
    ui_->classTable->setCurrentIndex(proxy_->index(shownRow, 0));
}

void ClassPage::setCurrentChild(int childRow) {
    ui_->classTable->setCurrentIndex(
        proxy_->mapFromSource(children_->index(childRow, ClassTableModel::NameColumn)));
}

void ClassPage::showMistakes() {
    {
        // The rows change under the selection; the question chosen is chosen again by what it is below.
        const QScopedValueRollback counting(countingMistakes_, true);
        mistakes_->setClass(*children_);
    }
    // Rows come in while the window is open, after the view last sized its columns to their contents.
    for (const int column : {ClassMistakesModel::ExerciseColumn, ClassMistakesModel::ChildrenColumn,
                             ClassMistakesModel::TimesColumn})
        ui_->classMistakesTable->resizeColumnToContents(column);
    // The question chosen stays chosen while it is among the most missed, wherever its row is now, and is
    // chosen again when it comes back; while it is not, nothing is. Its children are counted again.
    const int row = chosenRow();
    {
        const QScopedValueRollback counting(countingMistakes_, true);
        QItemSelectionModel* selection = ui_->classMistakesTable->selectionModel();
        if (row < 0)
            selection->clear();
        else
            selection->setCurrentIndex(mistakes_->index(row, ClassMistakesModel::QuestionColumn),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    showQuestionChildren();
}

// The teacher chose a question, or none.
void ClassPage::questionSelected() {
    if (countingMistakes_)
        return;
    const QModelIndexList chosen = ui_->classMistakesTable->selectionModel()->selectedRows();
    chosenQuestion_.reset();
    if (!chosen.isEmpty()) {
        const ClassMistake& mistake = mistakes_->mistake(chosen.first().row());
        chosenQuestion_ = QuestionKey{mistake.exercise, mistake.question};
    }
    showQuestionChildren();
}

// The row of the question chosen among the most missed; -1 when none is chosen or it is not there.
int ClassPage::chosenRow() const {
    if (!chosenQuestion_)
        return -1;
    for (int row = 0; row < mistakes_->rowCount(); ++row) {
        const ClassMistake& mistake = mistakes_->mistake(row);
        if (mistake.exercise == chosenQuestion_->exercise && mistake.question == chosenQuestion_->question)
            return row;
    }
    return -1;
}

void ClassPage::showQuestionChildren() {
    const bool had = hasQuestion();
    std::optional<ClassMistake> question;
    if (const int row = chosenRow(); row >= 0)
        question = mistakes_->mistake(row);
    questionChildren_->setQuestion(*children_, question);
    ui_->questionChildrenHeading->setText(question ? questionChildren_->title() : noQuestionText_);
    ui_->questionChildrenTable->setAccessibleDescription(questionChildren_->title());
    ui_->questionChildrenButton->setEnabled(question.has_value());
    if (had != hasQuestion())
        emit questionChanged(hasQuestion());
}

void ClassPage::refresh() {
    fitColumns();
    showMistakes();
    QTableView* table = ui_->classTable;
    if (!table->currentIndex().isValid() && proxy_->rowCount() > 0 && table->hasFocus())
        table->setCurrentIndex(proxy_->index(0, 0));
}

// Long names wrap, and so does the state after the last run's time ("(gestopt)") or a child's "niet geoefend
// in deze periode": the scores beside them and the reasons to need help stay on screen.
void ClassPage::fitColumns() {
    QTableView* table = ui_->classTable;
    table->resizeColumnToContents(ClassTableModel::NameColumn);
    table->setColumnWidth(ClassTableModel::NameColumn,
                          std::min(table->columnWidth(ClassTableModel::NameColumn), MaxNameColumnWidth));
    // The time on one line: its text, the cell's margins and the grid line.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const int timeWidth =
        table->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-16 09:41:07")) + 2 * margin + 2;
    table->resizeColumnToContents(ClassTableModel::LastRunColumn);
    table->setColumnWidth(ClassTableModel::LastRunColumn,
                          std::min(table->columnWidth(ClassTableModel::LastRunColumn),
                                   std::max(timeWidth, table->horizontalHeader()->sectionSizeHint(
                                                           ClassTableModel::LastRunColumn))));
    // The rows, measured while the columns were narrower, as high as their texts need now.
    table->resizeRowsToContents();
}

} // namespace leerkist::overview
