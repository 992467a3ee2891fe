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

#include <algorithm>

namespace leerkist::overview {

namespace {

constexpr int MaxDetailsColumnWidth = 360;
// Enough to read the chart's axes and lines; the runs above it have the rest of the column.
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
    chartView_->setMinimumHeight(MinimumChartHeight);
    // Under the runs it shows, so that the runs and the details of one each have a column's height.
    ui_->runsSplitter->insertWidget(1, chartView_);

    ui_->mistakesTable->setModel(mistakes_);
    ui_->mistakesTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    ui_->detailsTable->setModel(details_);
    ui_->detailsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    // The runs and the chart on the left, as wide as the runs' columns need, the details of the run chosen
    // and what goes wrong most on the right, with the rest of the width; in height these shares of the room,
    // until the teacher moves a splitter.
    runTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    ui_->partsSplitter->setStretchFactor(0, 0);
    ui_->partsSplitter->setStretchFactor(1, 1);
    ui_->runsSplitter->setStretchFactor(0, 11);
    ui_->runsSplitter->setStretchFactor(1, 9);
    ui_->detailsSplitter->setStretchFactor(0, 13);
    ui_->detailsSplitter->setStretchFactor(1, 7);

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
    // A whole answers line shown as written, or a long sentence, would push the verdict out of sight.
    ui_->detailsTable->resizeColumnsToContents();
    for (int column = 0; column < RunDetailsModel::ColumnCount; ++column)
        ui_->detailsTable->setColumnWidth(
            column, std::min(ui_->detailsTable->columnWidth(column), MaxDetailsColumnWidth));
}

} // namespace leerkist::overview
