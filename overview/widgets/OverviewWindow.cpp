// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/widgets/OverviewWindow.h"

#include "overview/analysis/ChildNames.h"
#include "overview/analysis/DisplayText.h"
#include "overview/loading/OverviewController.h"
#include "overview/models/ClassTableModel.h"
#include "overview/models/QuestionChildrenModel.h"
#include "overview/models/RunTableModel.h"
#include "overview/models/RunTableProxy.h"
#include "overview/reports/ResultsExport.h"
#include "overview/reports/TableValues.h"
#include "overview/widgets/ChildPage.h"
#include "overview/widgets/ClassPage.h"
#include "overview/widgets/LocalFileDialog.h"
#include "overview/widgets/PeriodChooser.h"

#include "ui_OverviewWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace leerkist::overview {

using results::ClassChild;
using results::FolderKind;
using results::FullNameLookup;
using results::RunEntry;

namespace {

constexpr int ClassUpdateDelayMs = 100;
constexpr int StateCheckMs = 60 * 1000;
// The program's name: the window's title, before what it shows.
QString programTitle() {
    return QStringLiteral("Leerkist resultaten");
}
// How long it stands in the status bar that the folder of last time is gone.
constexpr int GoneMessageMs = 10 * 1000;
// Why a child's export asked for while reading is not made once the reading is done.
QString anotherShown() {
    return QStringLiteral("intussen werd iets anders getoond");
}
// Where the teacher's handbook is installed: beside the program, as the package lays it out.
QString handbookPath() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QStringLiteral(LEERKIST_HANDBOOK_FROM_PROGRAM));
}
// The window's first size: the room its screen has, up to this on a large screen. The class table's eleven
// columns and its reasons to need help take most of a 1366 pixels wide laptop screen.
constexpr QSize LargestFirstSize(1600, 1000);
// Room for a window frame before the window is shown and its real frame is known.
constexpr QSize FrameAllowance(8, 34);

// Where the window's state is kept between starts: ~/.config/leerkist/resultaten.conf on Linux.
QSettings windowSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("leerkist"),
                     QStringLiteral("resultaten"));
}
constexpr QLatin1String FolderKey("folder");
constexpr QLatin1String GeometryKey("geometry");
// A child's page: between its two rows, between the runs and the chart, between the details and the
// mistakes.
constexpr QLatin1String ChildPartsKey("childPartsSplitter");
constexpr QLatin1String ChildRunsKey("childRunsSplitter");
constexpr QLatin1String ChildDetailsKey("childDetailsSplitter");
constexpr QLatin1String ClassKey("classSplitter");
constexpr QLatin1String PeriodKey("period");
constexpr QLatin1String FromKey("periodFrom");
constexpr QLatin1String ToKey("periodTo");
constexpr QLatin1String PerChildKey("classReportPerChild");
constexpr QLatin1String OnlyNeedingHelpKey("onlyNeedingHelp");

// The folder chosen last, or the default: by its name alone, touching no file.
QString folderToStartIn() {
    const QString remembered = windowSettings().value(FolderKey).toString();
    return remembered.isEmpty() ? OverviewWindow::defaultFolder() : remembered;
}

// The period remembered when it is "Van … tot …"; a fixed period is remembered as its RunPeriod.
constexpr int ChosenDaysSetting = -1;

// The desktop's standard keys for an action; where this platform's theme has none (SaveAs under a plain
// window manager), the key most desktops use, so every key the README names works everywhere.
void useStandardKeys(QAction* action, QKeySequence::StandardKey keys, const QKeySequence& fallback) {
    QList<QKeySequence> bindings = QKeySequence::keyBindings(keys);
    if (bindings.isEmpty())
        bindings << fallback;
    action->setShortcuts(bindings);
}

// The name a child's exports give it: as the class table names it (the login's full name where it has one),
// or, of a child's own folder, the folder's name; a home's "Leerkist" folder is named by the home.
QString exportedChildName(const ClassTableModel& classes, std::optional<std::size_t> index,
                          const QString& folder) {
    if (index)
        return childDisplayName(classes.children()[*index]);
    const QFileInfo place(folder);
    return place.fileName() == QLatin1String("Leerkist") ? QFileInfo(place.absolutePath()).fileName()
                                                         : place.fileName();
}

} // namespace

OverviewWindow::OverviewWindow(const QString& folder, FullNameLookup fullNames, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::OverviewWindow>()), runModel_(new RunTableModel(this)),
      runProxy_(new RunTableProxy(runModel_, this)), classModel_(new ClassTableModel(this)),
      controller_(new OverviewController(this, {}, std::move(fullNames))),
      exports_(new ExportService(this, [this] { return controller_->readingToBeTold(); })),
      classUpdateTimer_(this), stateTimer_(this) {
    ui_->setupUi(this);
    setWindowTitle(programTitle());
    // A .ui names one key per action; these take the desktop's standard keys, with a fallback where it has
    // none.
    useStandardKeys(ui_->openFolderAction, QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    useStandardKeys(ui_->savePdfAction, QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    useStandardKeys(ui_->saveCsvAction, QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    useStandardKeys(ui_->quitAction, QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    useStandardKeys(ui_->backAction, QKeySequence::Back, QKeySequence(Qt::ALT | Qt::Key_Left));
    useStandardKeys(ui_->handbookAction, QKeySequence::HelpContents, QKeySequence(Qt::Key_F1));
    ui_->backButton->setToolTip(ui_->backAction->text().remove(QLatin1Char('&')) + QStringLiteral(" (") +
                                ui_->backAction->shortcut().toString(QKeySequence::NativeText) +
                                QLatin1Char(')'));
    ui_->backButton->setAccessibleDescription(ui_->backButton->toolTip());
    // One column per entry of the sort menu, made each time it opens.
    sortColumns_ = new QActionGroup(this);

    // The class and one child's page show the window's models, so they are made here; the .ui holds the
    // list of classes of a folder above classes.
    classPage_ = new ClassPage(classModel_, ui_->pages);
    childPage_ = new ChildPage(runProxy_, ui_->pages);
    ui_->pages->insertWidget(0, classPage_);
    ui_->pages->insertWidget(1, childPage_);
    ui_->pages->setCurrentWidget(childPage_);
    ui_->classesList->setModel(&classesModel_);
    ui_->legendLabel->setText(scoreLegend());
    QWidget* beforeInTabOrder = ui_->firstFolderButton;
    for (QWidget* onClassPage : classPage_->tabOrder()) {
        setTabOrder(beforeInTabOrder, onClassPage);
        beforeInTabOrder = onClassPage;
    }
    setTabOrder(beforeInTabOrder, childPage_->runTable());

    // How far the reading is, and whether the folder answers, in the status bar.
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("readingProgress"));
    progressBar_->setFormat(QStringLiteral("%v van %m kinderen gelezen"));
    progressBar_->setAccessibleName(QStringLiteral("Voortgang van het lezen"));
    progressBar_->hide();
    // What the page shows, counted; a passing message covers it while it stands. A label's accessible name is
    // its text, and QLabel tells a screen reader of every change of it, so the counts are heard without the
    // focus going there.
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusLabel_->setTextFormat(Qt::PlainText); // with folder names in it
    statusLabel_->setWordWrap(true);
    statusBar()->addWidget(statusLabel_, 1);
    statusBar()->addPermanentWidget(progressBar_);

    connectActions();
    connectReading();
    classUpdateTimer_.setSingleShot(true);
    classUpdateTimer_.setInterval(ClassUpdateDelayMs);
    stateTimer_.setInterval(StateCheckMs);
    stateTimer_.start();

    restoreSettings();
    openFolder(folder);
}

// What the menus, buttons and pages ask for.
void OverviewWindow::connectActions() {
    connect(ui_->openFolderAction, &QAction::triggered, this, &OverviewWindow::chooseFolder);
    connect(ui_->savePdfAction, &QAction::triggered, this, [this] { exports_->ask(reportExport()); });
    connect(ui_->saveCsvAction, &QAction::triggered, this, [this] { exports_->ask(tableExport()); });
    connect(ui_->saveClassTableCsvAction, &QAction::triggered, this,
            [this] { exports_->ask(classTableExport()); });
    connect(ui_->saveParentSheetAction, &QAction::triggered, this,
            [this] { exports_->ask(parentSheetExport()); });
    connect(ui_->saveQuestionChildrenAction, &QAction::triggered, this,
            [this] { exports_->ask(questionChildrenExport()); });
    connect(ui_->quitAction, &QAction::triggered, this, &QWidget::close);
    connect(ui_->backAction, &QAction::triggered, this, &OverviewWindow::showClass);
    connect(ui_->handbookAction, &QAction::triggered, this, [this] {
        const QString path = handbookPath();
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            statusBar()->showMessage(
                QStringLiteral("De handleiding is niet te openen: %1").arg(QDir::toNativeSeparators(path)));
    });
    // Sorting by keyboard: a table's header takes only clicks.
    connect(ui_->sortMenu, &QMenu::aboutToShow, this, &OverviewWindow::fillSortMenu);
    connect(sortColumns_, &QActionGroup::triggered, this, [this](const QAction* column) {
        if (QTableView* table = shownTable())
            table->sortByColumn(column->data().toInt(), table->horizontalHeader()->sortIndicatorOrder());
    });
    connect(ui_->descendingAction, &QAction::triggered, this, [this](bool descending) {
        if (QTableView* table = shownTable())
            table->sortByColumn(table->horizontalHeader()->sortIndicatorSection(),
                                descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    });

    connect(ui_->backButton, &QPushButton::clicked, ui_->backAction, &QAction::trigger);
    connect(ui_->folderButton, &QPushButton::clicked, ui_->openFolderAction, &QAction::trigger);
    connect(ui_->firstFolderButton, &QPushButton::clicked, ui_->openFolderAction, &QAction::trigger);
    connect(ui_->pdfButton, &QPushButton::clicked, ui_->savePdfAction, &QAction::trigger);
    connect(ui_->csvButton, &QPushButton::clicked, ui_->saveCsvAction, &QAction::trigger);
    connect(ui_->parentSheetButton, &QPushButton::clicked, ui_->saveParentSheetAction, &QAction::trigger);
    connect(classPage_->questionChildrenButton(), &QAbstractButton::clicked, ui_->saveQuestionChildrenAction,
            &QAction::trigger);
    connect(exports_, &ExportService::finished, this, &OverviewWindow::exportFinished);

    connect(classPage_, &ClassPage::childActivated, this, &OverviewWindow::openChild);
    // The list of the chosen question can be saved only while it is shown.
    const auto offerQuestionChildren = [this] {
        ui_->saveQuestionChildrenAction->setEnabled(ui_->pages->currentWidget() == classPage_ &&
                                                    classPage_->hasQuestion());
    };
    connect(classPage_, &ClassPage::questionChanged, this, offerQuestionChildren);
    connect(ui_->pages, &QStackedWidget::currentChanged, this, offerQuestionChildren);
    connect(ui_->pages, &QStackedWidget::currentChanged, this, &OverviewWindow::showExportChoices);
    const auto openClass = [this](const QModelIndex& index) {
        if (kind() == FolderKind::Classes && index.isValid())
            openFolder(QDir(folder_).filePath(index.data().toString()));
    };
    connect(ui_->classesList, &QAbstractItemView::clicked, this, openClass);
    connect(ui_->classesList, &QAbstractItemView::activated, this, openClass);

    connect(ui_->periodChooser, &PeriodChooser::periodChanged, this, &OverviewWindow::choosePeriod);
    // The status bar counts the children shown.
    connect(classPage_->onlyNeedingHelpBox(), &QCheckBox::toggled, this, [this] {
        if (showsClass())
            showClassStatus();
    });
}

// What the reader finds, and the timers that count again.
void OverviewWindow::connectReading() {
    // The class table takes what is listed and read first, before anything that shows it hears of it.
    const auto takeListed = [this] {
        if (controller_->kind() == FolderKind::Class)
            classModel_->setListedChildren(controller_->listedChildren());
    };
    connect(controller_, &OverviewController::opened, this, takeListed);
    connect(controller_, &OverviewController::classListed, this, takeListed);
    connect(controller_, &OverviewController::classChildRead, this, [this](int row) {
        OverviewController::ChildRead read = controller_->takeClassChildRead();
        classModel_->setChildRead(static_cast<std::size_t>(row), std::move(read.runs),
                                  std::move(read.resultsFolders), std::move(read.problem));
    });
    connect(controller_, &OverviewController::opened, this, &OverviewWindow::opened);
    connect(controller_, &OverviewController::childFolderRead, this, &OverviewWindow::childFolderRead);
    connect(controller_, &OverviewController::classChildRead, this, &OverviewWindow::classChildRead);
    connect(controller_, &OverviewController::classListed, &classUpdateTimer_, qOverload<>(&QTimer::start));
    connect(controller_, &OverviewController::progress, this, &OverviewWindow::showProgress);
    connect(controller_, &OverviewController::answeringChanged, this, &OverviewWindow::showAnswering);
    // What could not be read now is read at a later look; meanwhile the rest is shown and works.
    connect(controller_, &OverviewController::readingFailed, this, [this](const QString& why) {
        statusBar()->showMessage(
            QStringLiteral("Niet alles kon gelezen worden: %1. Het wordt zo opnieuw geprobeerd.").arg(why));
    });
    // Said once as a sentence: the runs are read and shown all the same.
    connect(controller_, &OverviewController::indexProblem, this, [this](const QString& line) {
        statusBar()->showMessage(line.left(1).toUpper() + line.mid(1) + QLatin1Char('.'));
    });
    // Once everything is read, the class's counts are brought up to date before anyone is told.
    connect(controller_, &OverviewController::readingFinished, this, [this] {
        if (classUpdateTimer_.isActive()) {
            classUpdateTimer_.stop();
            updateClass();
        }
        exports_->readingFinished();
        emit readingFinished();
    });
    connect(&classUpdateTimer_, &QTimer::timeout, this, &OverviewWindow::updateClass);
    connect(&stateTimer_, &QTimer::timeout, this, [this] { setNow(QDateTime::currentDateTime()); });
}

OverviewWindow::OverviewWindow(FullNameLookup fullNames, QWidget* parent)
    : OverviewWindow(folderToStartIn(), std::move(fullNames), parent) {
    // The default is shown as at a first start, also before it is there.
    checkingLastFolder_ = folder_ != QDir::cleanPath(defaultFolder());
}

OverviewWindow::~OverviewWindow() = default;

QString OverviewWindow::defaultFolder() {
    const QString home = qEnvironmentVariable("LEERKIST_HOME");
    return home.isEmpty() ? QDir::home().filePath(QStringLiteral("Leerkist")) : home;
}

void OverviewWindow::restoreSettings() {
    const QSettings settings = windowSettings();
    // Qt moves a window that would lie off every screen back onto one, and shrinks it to fit.
    if (!restoreGeometry(settings.value(GeometryKey).toByteArray())) {
        const QRect area = screen()->availableGeometry();
        resize(LargestFirstSize.boundedTo(area.size() - FrameAllowance).expandedTo(minimumSizeHint()));
        move(area.topLeft() + QPoint((area.width() - width() - FrameAllowance.width()) / 2,
                                     (area.height() - height() - FrameAllowance.height()) / 2));
    }
    // At a first start the child's page divides its room as it is made to.
    childPage_->partsSplitter()->restoreState(settings.value(ChildPartsKey).toByteArray());
    childPage_->runsSplitter()->restoreState(settings.value(ChildRunsKey).toByteArray());
    childPage_->detailsSplitter()->restoreState(settings.value(ChildDetailsKey).toByteArray());
    if (!classPage_->splitter()->restoreState(settings.value(ClassKey).toByteArray()))
        classPage_->splitter()->setSizes({height() * 6 / 10, height() * 4 / 10});
    // The days last chosen are kept also while a fixed period is shown; at a first start, this month so far.
    const QDate today = QDate::currentDate();
    const QDate from = settings.value(FromKey).toDate();
    const QDate to = settings.value(ToKey).toDate();
    ui_->periodChooser->fillChosenDays(
        from.isValid() ? from : periodStart(RunPeriod::ThisMonth, today).value_or(today),
        to.isValid() ? to : today);
    classPage_->onlyNeedingHelpBox()->setChecked(settings.value(OnlyNeedingHelpKey, false).toBool());
    const int remembered = settings.value(PeriodKey, static_cast<int>(RunPeriod::Everything)).toInt();
    const auto* fixed =
        std::find_if(std::begin(AllPeriods), std::end(AllPeriods),
                     [remembered](RunPeriod period) { return static_cast<int>(period) == remembered; });
    if (remembered == ChosenDaysSetting) {
        const PeriodRange range = ui_->periodChooser->chosenDays();
        ui_->periodChooser->showChosenDays(*range.from, *range.to);
        runProxy_->setRange(range);
        classModel_->setRange(range);
    } else {
        if (fixed != std::end(AllPeriods))
            ui_->periodChooser->showFixedPeriod(*fixed);
        runProxy_->setPeriod(ui_->periodChooser->fixedPeriod().value_or(RunPeriod::Everything), today);
        classModel_->setPeriod(runProxy_->period(), runProxy_->today());
    }
    ui_->perChildCheck->setChecked(settings.value(PerChildKey, false).toBool());
}

void OverviewWindow::saveSettings() const {
    QSettings settings = windowSettings();
    settings.setValue(FolderKey, folder());
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue(ChildPartsKey, childPage_->partsSplitter()->saveState());
    settings.setValue(ChildRunsKey, childPage_->runsSplitter()->saveState());
    settings.setValue(ChildDetailsKey, childPage_->detailsSplitter()->saveState());
    settings.setValue(ClassKey, classPage_->splitter()->saveState());
    const std::optional<RunPeriod> fixed = ui_->periodChooser->fixedPeriod();
    settings.setValue(PeriodKey, fixed ? static_cast<int>(*fixed) : ChosenDaysSetting);
    const PeriodRange days = ui_->periodChooser->chosenDays();
    settings.setValue(FromKey, *days.from);
    settings.setValue(ToKey, *days.to);
    settings.setValue(PerChildKey, ui_->perChildCheck->isChecked());
    settings.setValue(OnlyNeedingHelpKey, classPage_->onlyNeedingHelpBox()->isChecked());
}

void OverviewWindow::closeEvent(QCloseEvent* event) {
    // A save still being written is finished first, the window saying so, or the teacher is asked.
    if (!exports_->mayClose()) {
        event->ignore();
        return;
    }
    saveSettings();
    QMainWindow::closeEvent(event);
}

QString OverviewWindow::folder() const {
    return folder_;
}

FolderKind OverviewWindow::kind() const {
    return controller_->kind();
}

bool OverviewWindow::isClass() const {
    return controller_->kindKnown() && controller_->kind() == FolderKind::Class;
}

bool OverviewWindow::isReading() const {
    return controller_->isReading();
}

void OverviewWindow::poll() {
    controller_->poll();
}

bool OverviewWindow::showsClass() const {
    return isClass() && shownChild_.empty();
}

QString OverviewWindow::shownChild() const {
    return QString::fromStdString(shownChild_);
}

std::optional<std::size_t> OverviewWindow::shownChildIndex() const {
    if (!isClass() || shownChild_.empty())
        return std::nullopt;
    const std::vector<ClassChild>& children = classModel_->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].name == shownChild_)
            return i;
    return std::nullopt;
}

// The folder whose runs the child's page shows: the folder opened, or the results folder of the child of
// the class shown.
QString OverviewWindow::shownChildFolder() const {
    if (const auto index = shownChildIndex()) {
        const ClassChild& child = classModel_->children()[*index];
        return fileNameText(child.resultsFolders.size() == 1 ? child.resultsFolders.front() : child.folder);
    }
    return folder_;
}

void OverviewWindow::openFolder(const QString& folder) {
    folder_ = QDir::cleanPath(folder);
    checkingLastFolder_ = false;
    shownChild_.clear();
    showWhere({});
    runModel_->setRuns({});
    classPage_->showMistakes();
    classesModel_.setStringList({});
    ui_->backButton->hide();
    ui_->backAction->setEnabled(false);
    ui_->firstFolderButton->hide();
    ui_->folderLabel->setText(QStringLiteral("Map: ") + QDir::toNativeSeparators(folder_));
    statusLabel_->setText(QStringLiteral("De map wordt gelezen\u2026"));
    classModel_->setChildren({});
    showExportChoices();
    exports_->folderOpened();
    controller_->open(folder_);
}

// The first look at the folder is done: it is shown as what it is, filled in as it is read.
void OverviewWindow::opened() {
    // The folder chosen last is gone: the default is opened instead, and is the one kept for the next start.
    if (std::exchange(checkingLastFolder_, false) && !controller_->folderExists()) {
        const QString gone = folder_;
        openFolder(defaultFolder());
        statusBar()->showMessage(QStringLiteral("De map van de vorige keer, %1, is er niet meer.")
                                     .arg(QDir::toNativeSeparators(gone)),
                                 GoneMessageMs);
        return;
    }
    switch (controller_->kind()) {
    case FolderKind::Class:
        updateClass();
        showClass();
        break;
    case FolderKind::Classes:
        showClasses();
        break;
    case FolderKind::Child:
        ui_->pages->setCurrentWidget(childPage_);
        break;
    }
    showExportChoices();
}

// The window's title and the table of runs name what is shown, so a screen reader says where one is.
void OverviewWindow::showWhere(const QString& name) {
    setWindowTitle(name.isEmpty() ? programTitle() : programTitle() + QStringLiteral(" \u2014 ") + name);
    childPage_->setChildName(name.isEmpty() || showsClass() ? QString() : name);
}

QTableView* OverviewWindow::shownTable() const {
    if (ui_->pages->currentWidget() == classPage_)
        return classPage_->classTable();
    if (ui_->pages->currentWidget() == childPage_)
        return childPage_->runTable();
    return nullptr;
}

// A checkable action per column of the table shown, the column it is sorted by checked.
void OverviewWindow::fillSortMenu() {
    qDeleteAll(sortColumns_->actions());
    ui_->sortMenu->clear();
    QTableView* table = shownTable();
    if (table == nullptr) {
        ui_->sortMenu->addAction(QStringLiteral("Geen tabel"))->setEnabled(false);
        return;
    }
    const QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        auto* byColumn =
            new QAction(table->model()->headerData(column, Qt::Horizontal).toString(), sortColumns_);
        byColumn->setCheckable(true);
        byColumn->setChecked(column == header->sortIndicatorSection());
        byColumn->setData(column);
        ui_->sortMenu->addAction(byColumn);
    }
    ui_->sortMenu->addSeparator();
    ui_->descendingAction->setChecked(header->sortIndicatorOrder() == Qt::DescendingOrder);
    ui_->sortMenu->addAction(ui_->descendingAction);
}

void OverviewWindow::showClasses() {
    showWhere({});
    classesModel_.setStringList(controller_->classes());
    ui_->pages->setCurrentWidget(ui_->classesPage);
    ui_->backButton->hide();
    ui_->backAction->setEnabled(false);
    ui_->folderLabel->setText(QStringLiteral("Map: ") + QDir::toNativeSeparators(folder_));
    statusLabel_->setText(QStringLiteral("Deze map bevat %1; kies er een.")
                              .arg(countText(controller_->classes().size(), QStringLiteral("klas"),
                                             QStringLiteral("klassen"))));
    ui_->firstFolderButton->hide();
}

// A child's folder opened on its own was read (again).
void OverviewWindow::childFolderRead() {
    const std::string& problem = controller_->problem();
    ui_->firstFolderButton->setVisible(!problem.empty() || !controller_->folderExists());
    if (!controller_->folderExists()) {
        statusLabel_->setText(
            QStringLiteral("De map %1 is er nog niet: laat het kind eerst een keer oefenen met "
                           "Leerkist, of kies met \u201cMap kiezen\u201d de map met de uitkomsten.")
                .arg(QDir::toNativeSeparators(folder())));
    } else if (!problem.empty()) {
        statusLabel_->setText(QStringLiteral("Deze map kan niet gelezen worden: ") +
                              QString::fromStdString(problem));
    }
    // A home folder is named as its child, whose results are in its Leerkist folder.
    const std::vector<std::string>& resultsFolders = controller_->childResultsFolders();
    const bool home =
        resultsFolders.size() == 1 && resultsFolders.front() != QFile::encodeName(folder_).toStdString();
    showWhere(QFileInfo(folder_).fileName());
    ui_->folderLabel->setText(
        (home ? QStringLiteral("Kind: %1 \u2014 map: ").arg(QFileInfo(folder_).fileName())
              : QStringLiteral("Map: ")) +
        QDir::toNativeSeparators(folder_));
    runModel_->setRuns(controller_->takeChildRuns());
    childPage_->runsChanged();
    showPeriod();
}

void OverviewWindow::classChildRead(int row) {
    classUpdateTimer_.start();
    if (const auto shown = shownChildIndex(); shown && static_cast<int>(*shown) == row)
        showChildRuns();
}

// What is counted over the whole class, once after a burst of children read.
void OverviewWindow::updateClass() {
    if (!isClass())
        return;
    classPage_->refresh();
    const std::string& problem = controller_->problem();
    ui_->firstFolderButton->setVisible(!problem.empty());
    if (!problem.empty())
        statusLabel_->setText(QStringLiteral("Deze map kan niet gelezen worden: ") +
                              QString::fromStdString(problem));
    if (!shownChild_.empty() && !shownChildIndex()) {
        showClass(); // the child's folder is gone
        return;
    }
    if (shownChild_.empty())
        showClassStatus();
}

void OverviewWindow::showProgress(int read, int total) {
    progressBar_->setMaximum(std::max(total, 1));
    progressBar_->setValue(read);
    progressBar_->setVisible(read < total);
}

void OverviewWindow::showAnswering(bool answering) {
    if (answering) {
        statusBar()->clearMessage();
        return;
    }
    const QDateTime asOf = controller_->shownAsOf();
    statusBar()->showMessage(asOf.isValid()
                                 ? QStringLiteral("De map antwoordt niet; dit is de stand van %1.")
                                       .arg(asOf.toString(QStringLiteral("HH:mm")))
                                 : QStringLiteral("De map antwoordt niet; er is nog niets gelezen."));
}

void OverviewWindow::openChild(int shownRow) {
    const int row = classPage_->childRow(shownRow);
    if (!isClass() || row < 0)
        return;
    shownChild_ = classModel_->child(row).name;
    classPage_->setCurrentRow(shownRow);
    ui_->pages->setCurrentWidget(childPage_);
    ui_->backButton->show();
    ui_->backAction->setEnabled(true);
    runModel_->setRuns({});
    showChildRuns();
    if (runProxy_->rowCount() > 0)
        childPage_->runTable()->setCurrentIndex(runProxy_->index(0, 0));
    childPage_->runTable()->setFocus();
}

void OverviewWindow::showClass() {
    if (!isClass())
        return;
    // Back from a child, that child's row is where the keyboard is.
    const auto child = shownChildIndex();
    shownChild_.clear();
    showWhere(QFileInfo(folder_).fileName());
    if (child)
        classPage_->setCurrentChild(static_cast<int>(*child));
    ui_->pages->setCurrentWidget(classPage_);
    ui_->backButton->hide();
    ui_->backAction->setEnabled(false);
    ui_->folderLabel->setText(QStringLiteral("Klas: ") + QDir::toNativeSeparators(folder_));
    showClassStatus();
    classPage_->classTable()->setFocus();
}

// The runs of the child of the class shown, on the child's page.
void OverviewWindow::showChildRuns() {
    const auto index = shownChildIndex();
    if (!index)
        return;
    const ClassChild& child = classModel_->children()[*index];
    showWhere(childDisplayName(child));
    ui_->folderLabel->setText(
        QStringLiteral("Klas: %1 \u2014 %2").arg(QDir::toNativeSeparators(folder_), childDisplayName(child)));
    runModel_->setRuns(child.runs);
    childPage_->runsChanged();
    showPeriod();
    if (child.problem)
        statusLabel_->setText(QStringLiteral("De uitkomsten van %1 kunnen niet gelezen worden: %2")
                                  .arg(childDisplayName(child), QString::fromStdString(*child.problem)));
}

void OverviewWindow::showClassStatus() {
    if (!ui_->firstFolderButton->isHidden())
        return;
    const std::vector<ClassChild>& children = classModel_->children();
    const auto unreadable = std::count_if(children.begin(), children.end(),
                                          [](const ClassChild& child) { return child.problem.has_value(); });
    int runs = 0;
    for (int row = 0; row < classModel_->rowCount(); ++row)
        runs += classModel_->summary(row).runs;
    QString status = classCountSentence(classModel_->rowCount(), classModel_->practisingInPeriod()) +
                     QStringLiteral(", samen %1 keer").arg(runs);
    if (unreadable > 0)
        status += QStringLiteral("; van %1 kunnen de uitkomsten niet gelezen worden")
                      .arg(countText(unreadable, QStringLiteral("kind"), QStringLiteral("kinderen")));
    // With only who needs help shown, first how many of the class that is.
    if (classPage_->onlyNeedingHelpBox()->isChecked())
        status =
            QStringLiteral("%1 van %2 getoond: alleen wie hulp nodig heeft. ")
                .arg(QString::number(classPage_->shownChildCount()),
                     countText(classModel_->rowCount(), QStringLiteral("kind"), QStringLiteral("kinderen"))) +
            status;
    statusLabel_->setText(status + QLatin1Char('.'));
}

void OverviewWindow::setPeriod(RunPeriod period, QDate today) {
    ui_->periodChooser->showFixedPeriod(period);
    childPage_->periodChanging();
    runProxy_->setPeriod(period, today);
    classModel_->setPeriod(period, today);
    periodChanged();
}

void OverviewWindow::setChosenDays(QDate from, QDate to) {
    ui_->periodChooser->showChosenDays(from, to);
    applyChosenDays();
}

// The teacher chose a period: a fixed period from today, or the days of "Van … tot …".
void OverviewWindow::choosePeriod() {
    if (const std::optional<RunPeriod> fixed = ui_->periodChooser->fixedPeriod()) {
        setPeriod(*fixed, QDate::currentDate());
        return;
    }
    applyChosenDays();
}

void OverviewWindow::applyChosenDays() {
    if (ui_->periodChooser->fixedPeriod())
        return;
    const PeriodRange range = ui_->periodChooser->chosenDays();
    childPage_->periodChanging();
    runProxy_->setRange(range);
    classModel_->setRange(range);
    periodChanged();
}

// Everything that is counted over the period, counted again.
void OverviewWindow::periodChanged() {
    classPage_->showMistakes();
    childPage_->periodChanged();
    if (showsClass())
        showClassStatus();
    else
        showPeriod();
}

void OverviewWindow::setNow(const QDateTime& now) {
    runModel_->setNow(now);
    classModel_->setNow(now);
    // Who stopped practising may have changed, and with it the children shown.
    if (showsClass())
        showClassStatus();
}

void OverviewWindow::showPeriod() {
    const std::vector<const RunEntry*> shown = runProxy_->shownRuns();
    childPage_->showRuns(shown);

    if (!ui_->firstFolderButton->isHidden())
        return;
    const auto all = runModel_->runs().size();
    if (all == 0) {
        statusLabel_->setText(QStringLiteral("In deze map staan nog geen uitkomsten."));
        return;
    }
    const auto bad =
        std::count_if(shown.begin(), shown.end(), [](const RunEntry* e) { return e->badReason; });
    QString status =
        QStringLiteral("%1 keer in deze periode").arg(shown.size() - static_cast<std::size_t>(bad));
    if (bad > 0)
        status += QStringLiteral(", %1 niet te lezen")
                      .arg(countText(bad, QStringLiteral("bestand"), QStringLiteral("bestanden")));
    statusLabel_->setText(status + QLatin1Char('.'));
}

// The dialog lists the folder that holds the one open, beside its neighbours, when the reader found it on
// this PC's own disk; else the documents folder: the folder open may lie on a share that does not answer.
void OverviewWindow::chooseFolder() {
    const QString start =
        controller_->folderOnLocalDisk() ? QFileInfo(folder_).absolutePath() : documentsFolder();
    const QStringList chosen = chooseOnLocalDisk(this, QStringLiteral("Map met uitkomsten kiezen"), start, {},
                                                 [](QFileDialog& dialog) {
                                                     dialog.setFileMode(QFileDialog::Directory);
                                                     dialog.setOption(QFileDialog::ShowDirsOnly);
                                                 });
    if (!chosen.isEmpty())
        openFolder(chosen.constFirst());
}

// An export of what the page shows, made once everything is read, of what was shown when it was asked for:
// the class's from the class table, whatever is shown by then; a child's only while that child is still
// shown, as the run table holds the runs of the child shown. Asked for before the folder's first look is
// done, it is of whatever the folder turns out to be.
ExportRequest OverviewWindow::pageExport(const QString& caption, ExportFormat format,
                                         std::function<ExportContent()> ofClass,
                                         std::function<ExportContent()> ofChild) const {
    ExportRequest request{caption, format};
    request.make = [this, known = controller_->kindKnown(), classShown = showsClass(), child = shownChild_,
                    ofClass = std::move(ofClass), ofChild = std::move(ofChild)]() -> ExportContent {
        if (!known)
            return showsClass() ? ofClass() : ofChild();
        if (classShown)
            return ofClass();
        if (showsClass() || shownChild_ != child)
            return {{}, {}, anotherShown()};
        return ofChild();
    };
    return request;
}

ExportRequest OverviewWindow::reportExport() const {
    ExportRequest request = pageExport(
        QStringLiteral("PDF opslaan"), ExportFormat::Pdf,
        [this, perChild = ui_->perChildCheck->isChecked()] {
            // The charts are graphics items, drawn here; the rest is made from the class's values.
            return ExportContent{
                classExportPlace(*classModel_, folder_),
                [classTable = classTableValues(*classModel_), folder = folder_, perChild,
                 charts = perChild ? classReportCharts(*classModel_) : std::vector<ChartPicture>{}] {
                    const ClassTableCopy table(classTable);
                    return classReportPdf(table.model, folder, perChild, charts);
                },
                {}};
        },
        [this] {
            // A child of a class is named as the class table names it, also where its results are in its
            // Leerkist folder.
            return ExportContent{childExportPlace(shownChildFolder()),
                                 [runs = runTableValues(*runProxy_), folder = shownChildFolder(),
                                  child = exportedChildName(*classModel_, shownChildIndex(), folder_),
                                  chart = chartPicture(runProxy_->shownRuns())] {
                                     const RunTableCopy table(runs);
                                     return childReportPdf(table.proxy, folder, child, chart);
                                 },
                                 {}};
        });
    request.proposedName =
        showsClass()
            ? classFileName(QFileInfo(folder_).fileName(), classModel_->now().date(), QStringLiteral("pdf"))
            : childFileName(exportedChildName(*classModel_, shownChildIndex(), folder_),
                            runProxy_->now().date(), QStringLiteral("pdf"));
    return request;
}

ExportRequest OverviewWindow::tableExport() const {
    ExportRequest request = pageExport(
        QStringLiteral("CSV opslaan"), ExportFormat::Csv,
        [this] {
            return ExportContent{classExportPlace(*classModel_, folder_),
                                 [classTable = classTableValues(*classModel_)] {
                                     return classCsv(ClassTableCopy(classTable).model);
                                 },
                                 {}};
        },
        [this] {
            return ExportContent{
                childExportPlace(shownChildFolder()),
                [runs = runTableValues(*runProxy_)] { return runTableCsv(RunTableCopy(runs).proxy); },
                {}};
        });
    request.proposedName =
        showsClass()
            ? classFileName(QFileInfo(folder_).fileName(), classModel_->now().date(), QStringLiteral("csv"))
            : childFileName(exportedChildName(*classModel_, shownChildIndex(), folder_),
                            runProxy_->now().date(), QStringLiteral("csv"));
    return request;
}

ExportRequest OverviewWindow::classTableExport() const {
    ExportRequest request{QStringLiteral("Klastabel opslaan"), ExportFormat::Csv};
    request.proposedName = classTableFileName(QFileInfo(folder_).fileName(), classModel_->now().date());
    if (!showsClass())
        request.refusal = QStringLiteral("er is geen klastabel te zien");
    request.make = [this] {
        return ExportContent{classExportPlace(*classModel_, folder_),
                             [classTable = classTableValues(*classModel_)] {
                                 return classTableCsv(ClassTableCopy(classTable).model);
                             },
                             {}};
    };
    return request;
}

ExportRequest OverviewWindow::parentSheetExport() const {
    ExportRequest request = pageExport(QStringLiteral("Ouderblad opslaan"), ExportFormat::Pdf, {}, [this] {
        // The class's values only for a child opened from the class, whose averages stand beside it.
        std::optional<ClassTableValues> ofClass;
        if (shownChildIndex())
            ofClass = classTableValues(*classModel_);
        return ExportContent{parentSheetPlace(),
                             [runs = runTableValues(*runProxy_), ofClass = std::move(ofClass),
                              child = exportedChildName(*classModel_, shownChildIndex(), folder_),
                              className = QFileInfo(folder_).fileName()] {
                                 const RunTableCopy table(runs);
                                 if (!ofClass)
                                     return parentSheetPdf(table.proxy, child);
                                 const ClassTableCopy classTable(*ofClass);
                                 return parentSheetPdf(table.proxy, child, &classTable.model, className);
                             },
                             {}};
    });
    if (!showsChild())
        request.refusal = QStringLiteral("er is geen kind te zien");
    request.proposedName = parentSheetFileName(exportedChildName(*classModel_, shownChildIndex(), folder_),
                                               runProxy_->now().date());
    return request;
}

// The list as it stands when it is saved: it is counted again whenever children are read.
ExportRequest OverviewWindow::questionChildrenExport() const {
    ExportRequest request{QStringLiteral("Lijst opslaan"), ExportFormat::Csv};
    request.proposedName = questionChildrenFileName(classPage_->questionChildren(),
                                                    QFileInfo(folder_).fileName(), classModel_->now().date());
    if (!classPage_->hasQuestion())
        request.refusal = QStringLiteral("er is geen vraag gekozen");
    request.afterReading = false;
    // A short list, made here at once.
    request.make = [this] {
        return ExportContent{classExportPlace(*classModel_, folder_),
                             [bytes = questionChildrenCsv(classPage_->questionChildren(), *classModel_,
                                                          QFileInfo(folder_).fileName())] { return bytes; },
                             {}};
    };
    return request;
}

// What can be saved besides the report and the table depends on the page: the class table's own CSV, or the
// sheet for a child's parents.
void OverviewWindow::showExportChoices() {
    const bool classShown = showsClass() && ui_->pages->currentWidget() == classPage_;
    ui_->saveClassTableCsvAction->setEnabled(classShown);
    ui_->perChildCheck->setVisible(classShown);
    const bool childShown = showsChild();
    ui_->saveParentSheetAction->setEnabled(childShown);
    ui_->parentSheetButton->setVisible(childShown);
}

// A child's page: of a child's own folder, or of a child opened from its class.
bool OverviewWindow::showsChild() const {
    if (ui_->pages->currentWidget() != childPage_ || !controller_->kindKnown())
        return false;
    return controller_->kind() == FolderKind::Child || shownChildIndex().has_value();
}

// Never into the results of any child: a child of a class is guarded as its whole class is.
ExportPlace OverviewWindow::parentSheetPlace() const {
    return shownChildIndex() ? classExportPlace(*classModel_, folder_) : childExportPlace(folder_);
}

} // namespace leerkist::overview
