// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"
#include "overview/RunPeriod.h"

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <string>

class QAction;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTableView;

namespace leerkist::overview {

class MistakesModel;
class RunDetailsModel;
class RunTableModel;
class RunTableProxy;
class ScoreChart;

// The teacher's window: the runs of one folder in a period as a sortable table and a chart, the details of
// the selected run, and what goes wrong most. It follows the folder while it is open, so a run the child is
// doing appears and updates without a click. It only reads the results. Its size, place, splitters, period
// and folder are remembered for the next start.
class ResultsOverviewWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ResultsOverviewWindow(const QString& folder, QWidget* parent = nullptr);
    ~ResultsOverviewWindow() override;

    QString folder() const;
    // Reads the folder again now; the watcher does this by itself after every change.
    void reload();

    // The period the table, chart, list and exports show; `today` decides where it starts.
    void setPeriod(RunPeriod period, QDate today);

    // The exports behind the two buttons, without their dialogs. Give an empty text or why they failed.
    QString saveCsv(const QString& path) const;
    QString savePdf(const QString& path) const;

    // The folder the launchers work in: $LEERKIST_HOME, or ~/Leerkist.
    static QString defaultFolder();
    // The folder to start in without one given: the one chosen last, while it exists, or the default.
    static QString startFolder();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openFolder(const QString& folder);
    void chooseFolder();
    void askAndSaveCsv();
    void askAndSavePdf();
    void showSelectedRun();
    void showPeriod();
    void selectRun(const std::string& path);
    std::string selectedPath() const;
    void watchFolder();
    void restoreSettings();
    void saveSettings() const;

    std::unique_ptr<ResultsFolderReader> reader_;
    RunTableModel* runModel_;
    RunTableProxy* runProxy_;
    RunDetailsModel* detailsModel_;
    MistakesModel* mistakesModel_;
    ScoreChart* chart_;
    QAction* openFolderAction_;
    QAction* savePdfAction_;
    QAction* saveCsvAction_;
    QAction* quitAction_;
    QLabel* folderLabel_;
    QLabel* statusLabel_;
    QLabel* runNotesLabel_;
    QPushButton* folderButton_;
    QPushButton* pdfButton_;
    QPushButton* csvButton_;
    QPushButton* firstFolderButton_;
    QComboBox* periodChoice_;
    QTableView* runTable_;
    QChartView* chartView_;
    QTableView* mistakesTable_;
    QTableView* detailsTable_;
    QSplitter* partsSplitter_;
    QSplitter* middleSplitter_;
    QFileSystemWatcher watcher_;
    // Changes come in bursts (an answers line and its total, a folder and its new file): read once after.
    QTimer reloadTimer_;
};

} // namespace leerkist::overview
