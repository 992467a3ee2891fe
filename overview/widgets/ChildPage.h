// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"
#include "overview/models/RunTableProxy.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QChartView;
class QSplitter;
class QTableView;

namespace Ui {
class ChildPage;
}

namespace leerkist::overview {

class MistakesModel;
class RunDetailsModel;
class RunTableProxy;
class ScoreChart;

// The page of one child: its runs in the period as a sortable table beside their scores as a chart, and
// below them the details of the run chosen in the table beside what goes wrong most. Tab goes from part to
// part; the arrow keys move within a table.
class ChildPage : public QWidget {
    Q_OBJECT
public:
    // Shows the runs that `runs` lets through; the window keeps it and fills it in as the child is read.
    explicit ChildPage(RunTableProxy* runs, QWidget* parent = nullptr);
    ~ChildPage() override;

    QTableView* runTable() const;
    // The window remembers their states: between the two rows, between the runs and the chart, and between
    // the details and what goes wrong most.
    QSplitter* partsSplitter() const;
    QSplitter* runsSplitter() const;
    QSplitter* detailsSplitter() const;

    // The child whose runs are shown, named to a screen reader with the table; empty names none.
    void setChildName(const QString& name);

    // Shows these runs, those of the period, in the chart and in what goes wrong most.
    void showRuns(const std::vector<const results::RunEntry*>& shown);

    // After the runs or the period changed: the details of the current run shown again (the table keeps
    // its current run by itself).
    void runsChanged();

    // Around a change of period: the run chosen stays chosen by its path while the period shows it, nothing
    // is chosen while it does not, and it is chosen again when a period shows it again.
    void periodChanging();
    void periodChanged();

private:
    void showSelectedRun();
    void currentRunChanged();

    std::unique_ptr<Ui::ChildPage> ui_;
    RunTableProxy* runs_;
    RunDetailsModel* details_;
    MistakesModel* mistakes_;
    ScoreChart* chart_;
    QChartView* chartView_;
    std::string chosenRun_;        // the path of the run chosen last, also while the period leaves it out
    bool changingPeriod_ = false; // the rows and the current run change, not the teacher's choice
};

} // namespace leerkist::overview
