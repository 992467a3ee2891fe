// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/widgets/ChildPage.h"

#include "overview/analysis/ChildNames.h"
#include "overview/analysis/DisplayText.h"
#include "overview/analysis/RunPeriod.h"
#include "overview/models/MistakesModel.h"
#include "overview/models/PlainToolTip.h"
#include "overview/models/RunDetailsModel.h"
#include "overview/models/RunTableModel.h"
#include "overview/models/RunTableProxy.h"
#include "overview/reports/ScoreChart.h"

#include "ui_ChildPage.h"

#include <QChartView>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSplitter>

#include <algorithm>

namespace leerkist::overview {

using results::RunEntry;

namespace {

// How wide a question, an answer or what was expected may be in the details, at most and when room is short.
constexpr int MaxDetailsColumnWidth = 360;
constexpr int MinDetailsColumnWidth = 120;
// Enough to read the chart's axes, lines and legend.
constexpr int MinimumChartWidth = 480;
constexpr int MinimumChartHeight = 200;

} // namespace

ChildPage::ChildPage(RunTableProxy* runs, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ChildPage>()), runs_(runs),
      details_(new RunDetailsModel(this)), mistakes_(new MistakesModel(this)), chart_(new ScoreChart) {
    ui_->setupUi(this);

    QTableView* runTable = ui_->runTable;
    runTable->setModel(runs_);
    runTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Columns are as wide as the newest hundred runs need: measuring every one of a thousand rows took
    // about 200 ms of start-up (leerkist_overview_bench), and every row holds the same kinds of texts.
    runTable->horizontalHeader()->setResizeContentsPrecision(100);
    runTable->horizontalHeader()->setSortIndicator(RunTableModel::WhenColumn, Qt::DescendingOrder);
    runTable->setSortingEnabled(true);

    // The view of a chart made beforehand is made here: one made from the layout would make a chart of its
    // own first.
    chartView_ = new QChartView(chart_, ui_->runsSplitter);
    chartView_->setObjectName(QStringLiteral("scoreChart"));
    chartView_->setAccessibleName(QStringLiteral("Grafiek van de score per oefening"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    // Nothing in the chart is done by keyboard; its description tells a screen reader what it shows.
    chartView_->setFocusPolicy(Qt::NoFocus);
    chartView_->setMinimumSize(MinimumChartWidth, MinimumChartHeight);
    // Beside the runs it shows.
    ui_->runsSplitter->insertWidget(1, chartView_);

    ui_->mistakesTable->setModel(mistakes_);
    ui_->mistakesTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    ui_->detailsTable->setModel(details_);
    ui_->detailsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    // The runs beside the chart above, the details of the run chosen beside what goes wrong most below, in
    // these shares of the room until the teacher moves a splitter: the tables get the width their columns
    // need.
    ui_->partsSplitter->setStretchFactor(0, 1);
    ui_->partsSplitter->setStretchFactor(1, 1);
    for (QSplitter* row : {ui_->runsSplitter, ui_->detailsSplitter}) {
        row->setStretchFactor(0, 13);
        row->setStretchFactor(1, 7);
    }
    // Rows as high as their text needs (the style's default is higher), so that more runs and details show.
    for (QTableView* table : {runTable, ui_->detailsTable, ui_->mistakesTable})
        table->verticalHeader()->setDefaultSectionSize(table->verticalHeader()->minimumSectionSize());

    // The notes on a run are read, by keyboard too, before its details. Text selectable by keyboard gives a
    // label click focus only; Tab must reach it.
    ui_->runNotesLabel->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(runTable, ui_->mistakesTable);
    setTabOrder(ui_->mistakesTable, ui_->runNotesLabel);
    setTabOrder(ui_->runNotesLabel, ui_->detailsTable);

    connect(runTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ChildPage::currentRunChanged);
}

ChildPage::~ChildPage() = default;

QTableView* ChildPage::runTable() const {
    return ui_->runTable;
}

QSplitter* ChildPage::partsSplitter() const {
    return ui_->partsSplitter;
}

QSplitter* ChildPage::runsSplitter() const {
    return ui_->runsSplitter;
}

QSplitter* ChildPage::detailsSplitter() const {
    return ui_->detailsSplitter;
}

void ChildPage::setChildName(const QString& name) {
    ui_->runTable->setAccessibleName(name.isEmpty() ? QStringLiteral("Alle keren in de periode")
                                                    : QStringLiteral("Alle keren van %1 in de periode").arg(name));
}

void ChildPage::showRuns(const std::vector<const RunEntry*>& shown) {
    chart_->setRuns(shown);
    // The chart's text alternative: what a screen reader says for it.
    chartView_->setAccessibleDescription(chart_->description());
    chartView_->setToolTip(chart_->description());
    mistakes_->setRuns(shown);
    // Its rows are kept by question through an update; the header measures its columns again only when
    // asked.
    ui_->mistakesTable->resizeColumnsToContents();
}

void ChildPage::runsChanged() {
    // The table keeps its own current run through every change; only a table with the keyboard's focus and
    // no current run at all gets the first one, so a change never moves what a screen reader is on.
    QTableView* table = ui_->runTable;
    if (!table->currentIndex().isValid() && runs_->rowCount() > 0 && table->hasFocus())
        table->setCurrentIndex(runs_->index(0, 0));
    showSelectedRun();
}

void ChildPage::periodChanging() { changingPeriod_ = true; }

void ChildPage::periodChanged() {
    QItemSelectionModel* selection = ui_->runTable->selectionModel();
    int row = -1;
    if (!chosenRun_.empty())
        for (int at = 0; at < runs_->rowCount() && row < 0; ++at)
            if (runs_->run(at).path == chosenRun_)
                row = at;
    if (row >= 0)
        selection->setCurrentIndex(runs_->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else if (!chosenRun_.empty())
        selection->clear();
    changingPeriod_ = false;
    runsChanged();
}

void ChildPage::currentRunChanged() {
    if (!changingPeriod_) {
        const QModelIndex current = ui_->runTable->currentIndex();
        chosenRun_ = current.isValid() ? runs_->run(current.row()).path : std::string();
    }
    showSelectedRun();
}

void ChildPage::showSelectedRun() {
    const QModelIndex current = ui_->runTable->currentIndex();
    const RunEntry* entry = current.isValid() ? &runs_->run(current.row()) : nullptr;
    details_->setRun(entry);
    if (entry == nullptr) {
        ui_->runNotesLabel->clear();
        ui_->runNotesLabel->setToolTip({});
        ui_->runNotesLabel->setAccessibleDescription({});
        ui_->detailsTable->setAccessibleDescription({});
        return;
    }
    // A run is named by when it last wrote; a kept file's name says when the next run replaced it.
    QString notes = entry->when ? QStringLiteral("Keer van ") + QString::fromStdString(entry->when->text())
                                : QStringLiteral("Bestand: ") + fileNameText(entry->fileName);
    const QString file = QDir::toNativeSeparators(fileNameText(entry->path));
    ui_->runNotesLabel->setToolTip(plainToolTip(file));
    ui_->runNotesLabel->setAccessibleDescription(file);
    if (entry->badReason)
        notes += QStringLiteral(" — ") + QString::fromStdString(*entry->badReason);
    for (const std::string& note : entry->run.notes)
        notes += QStringLiteral("\n• ") + displayText(note);
    ui_->runNotesLabel->setText(notes);
    // Heard on arriving in the details, also when the notes above them were passed by.
    ui_->detailsTable->setAccessibleDescription(notes);
    // A whole answers line shown as written, or a long sentence, would push the verdict out of sight: the
    // question, the answer and what was expected share the room the exercise and the verdict leave.
    QTableView* table = ui_->detailsTable;
    table->resizeColumnsToContents();
    const int texts = table->viewport()->width() - table->columnWidth(RunDetailsModel::ExerciseColumn) -
                      table->columnWidth(RunDetailsModel::VerdictColumn);
    const int widest = std::clamp(texts / 3, MinDetailsColumnWidth, MaxDetailsColumnWidth);
    for (const int column :
         {RunDetailsModel::QuestionColumn, RunDetailsModel::AnswerColumn, RunDetailsModel::ExpectedColumn})
        table->setColumnWidth(column, std::min(table->columnWidth(column), widest));
}

} // namespace leerkist::overview
