// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QTimer>

#include <memory>

class QChartView;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace leerkist::overview {

class RunDetailsModel;
class RunTableModel;
class ScoreChart;

// The teacher's window: every run of one folder as a table and a chart, the details of the selected run,
// and what goes wrong most. It follows the folder while it is open, so a run the child is doing appears
// and updates without a click. It only reads the results.
class ResultsOverviewWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ResultsOverviewWindow(const QString& folder, QWidget* parent = nullptr);
    ~ResultsOverviewWindow() override;

    QString folder() const;
    // Reads the folder again now; the watcher does this by itself after every change.
    void reload();

    // The exports behind the two buttons, without their dialogs. Give an empty text or why they failed.
    QString saveCsv(const QString& path) const;
    QString savePdf(const QString& path) const;

    // The folder the launchers work in: $LEERKIST_HOME, or ~/Leerkist.
    static QString defaultFolder();

private:
    void openFolder(const QString& folder);
    void chooseFolder();
    void askAndSaveCsv();
    void askAndSavePdf();
    void showSelectedRun();
    void watchFolder();

    std::unique_ptr<ResultsFolderReader> reader_;
    RunTableModel* runModel_;
    RunDetailsModel* detailsModel_;
    ScoreChart* chart_;
    QLabel* folderLabel_;
    QLabel* statusLabel_;
    QLabel* runNotesLabel_;
    QPushButton* folderButton_;
    QPushButton* pdfButton_;
    QPushButton* csvButton_;
    QTableView* runTable_;
    QChartView* chartView_;
    QListWidget* mistakeList_;
    QTableView* detailsTable_;
    QFileSystemWatcher watcher_;
    // Changes come in bursts (an answers line and its total, a folder and its new file): read once after.
    QTimer reloadTimer_;
};

} // namespace leerkist::overview
