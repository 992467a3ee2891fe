// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ClassFolderReader.h"
#include "overview/analysis/RunPeriod.h"
#include "overview/models/RunTableProxy.h"
#include "overview/widgets/ExportService.h"

#include <QMainWindow>
#include <QStringListModel>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class QActionGroup;
class QTableView;
class QLabel;
class QProgressBar;

namespace Ui {
class OverviewWindow;
}

namespace leerkist::overview {

class ChildPage;
class ClassPage;
class ClassTableModel;
class OverviewController;
class RunTableModel;
class RunTableProxy;

// The teacher's window: the runs of one folder in a period as a sortable table and a chart, the details of
// the selected run, and what goes wrong most. Opened on a class folder it first shows the class: a row per
// child, also one who has not practised yet, and what the class gets wrong most; a child opened from there
// shows as a child's folder does, with a way back. Opened on a folder above classes it lists the classes.
// It follows the folder while it is open, so a run a child is doing appears and updates without a click,
// reading only the folder of the child that changed, and a folder that turns into a class (a first child
// folder, a first run) is shown as one. It only reads the results. Its size, place, splitters, period (with
// the days last chosen), whether the class report holds each child's and folder are remembered for the next
// start.
class OverviewWindow : public QMainWindow {
    Q_OBJECT
public:
    // A class's children's full names come from `fullNames`, the system's user database unless given.
    explicit OverviewWindow(const QString& folder, results::FullNameLookup fullNames = results::loginFullName,
                            QWidget* parent = nullptr);
    // Opens the folder chosen last, or the default when none was. Whether it is still there is found by the
    // reader, off the GUI thread (it may lie on a share that does not answer): one that is gone is not
    // offered again, and the default is opened instead, saying so.
    explicit OverviewWindow(results::FullNameLookup fullNames = results::loginFullName,
                            QWidget* parent = nullptr);
    ~OverviewWindow() override;

    QString folder() const;
    // Opens another folder, as "Andere map…" does once one is chosen.
    void openFolder(const QString& folder);
    // Looks for changes now, as it does by itself every few seconds and after every change notice.
    void poll();
    // Whether the folder is still being read; readingFinished() tells when it is no longer.
    bool isReading() const;

    // What the folder open is (known once the first look at it is done); whether a class folder is open,
    // and whether its class table rather than one child is shown.
    results::FolderKind kind() const;
    bool isClass() const;
    bool showsClass() const;
    // The child of the class shown, by the name of its folder; empty when none is.
    QString shownChild() const;
    // Opens a child of the class by its row in the class table as shown; back to the class table.
    void openChild(int shownRow);
    void showClass();

    // The period the table, chart, list and exports show; `today` decides where it starts.
    void setPeriod(RunPeriod period, QDate today);
    // Days of the teacher's own instead, both inclusive, as the choice "Van … tot …" with its two dates sets
    // them; `to` before `from` is taken as `from`.
    void setChosenDays(QDate from, QDate to);
    // Judges again, at `now`, which runs are still going on; a timer does this every minute.
    void setNow(const QDateTime& now);

signals:
    // Everything of the folder asked for has been read (after opening, after a change).
    void readingFinished();
    // An export started with the buttons is written, or failed (`error` says why).
    void exportFinished(const QString& path, const QString& error);

public:
    // The folder the launchers work in: $LEERKIST_HOME, or ~/Leerkist.
    static QString defaultFolder();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectActions();
    void connectReading();
    void opened();
    void childFolderRead();
    void classChildRead(int row);
    void updateClass();
    void showProgress(int read, int total);
    void showAnswering(bool answering);
    void showChildRuns();
    void showClassStatus();
    std::optional<std::size_t> shownChildIndex() const;
    QString shownChildFolder() const;
    void chooseFolder();
    // What each export action saves, fixed when it is asked for.
    ExportRequest pageExport(const QString& caption, ExportFormat format,
                             std::function<ExportContent()> ofClass,
                             std::function<ExportContent()> ofChild) const;
    ExportRequest reportExport() const;
    ExportRequest tableExport() const;
    ExportRequest classTableExport() const;
    ExportRequest parentSheetExport() const;
    ExportRequest questionChildrenExport() const;
    void showPeriod();
    void choosePeriod();
    void applyChosenDays();
    void periodChanged();
    void showExportChoices();
    bool showsChild() const;
    ExportPlace parentSheetPlace() const;
    void showClasses();
    void showWhere(const QString& name);
    QTableView* shownTable() const;
    void fillSortMenu();
    void restoreSettings();
    void saveSettings() const;

    QString folder_;
    bool checkingLastFolder_ = false; // the folder chosen last is open, not yet found to be there
    std::string shownChild_;          // the child of the class shown, by its folder's name
    std::unique_ptr<Ui::OverviewWindow> ui_;
    RunTableModel* runModel_;
    RunTableProxy* runProxy_;
    ClassTableModel* classModel_;
    QActionGroup* sortColumns_; // one per column of the table shown, made each time the menu opens
    QLabel* statusLabel_;
    ClassPage* classPage_;
    ChildPage* childPage_;
    QStringListModel classesModel_;
    QProgressBar* progressBar_;
    // Owns the reading, watching and polling of the folder.
    OverviewController* controller_;
    // Owns the save dialogs, the saves that wait for the reading, the writing and what is said of it.
    ExportService* exports_;
    // The class's mistakes and status are counted over every child: once after a burst of children read.
    QTimer classUpdateTimer_;
    // A run left halfway turns into "gestopt" while nothing changes on disk.
    QTimer stateTimer_;
};

} // namespace leerkist::overview
