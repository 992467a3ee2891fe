// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/widgets/OverviewWindow.h"

#include "overview/analysis/ChildNames.h"
#include "overview/widgets/ChildPage.h"
#include "overview/widgets/ClassPage.h"
#include "overview/models/ClassTableModel.h"
#include "overview/analysis/DisplayText.h"
#include "overview/loading/OverviewController.h"
#include "overview/models/QuestionChildrenModel.h"
#include "overview/reports/ResultsExport.h"
#include "overview/models/RunTableModel.h"
#include "overview/models/RunTableProxy.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace leerkist::overview {

namespace {

constexpr int ClassUpdateDelayMs = 100;
constexpr int StateCheckMs = 60 * 1000;
// The program's name: the window's title, before what it shows.
QString programTitle() { return QStringLiteral("Leerkist resultaten"); }
// How long it stands in the status bar that the folder of last time is gone.
constexpr int GoneMessageMs = 10 * 1000;
// Why a child's export asked for while reading is not made once the reading is done.
QString anotherShown() { return QStringLiteral("intussen werd iets anders getoond"); }
// Where the teacher's handbook is installed: beside the program, as the package lays it out.
QString handbookPath() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QStringLiteral(LEERKIST_HANDBOOK_FROM_PROGRAM));
}
// The size the window asks for on a large screen; on a smaller one it takes what the screen offers.
constexpr QSize PreferredSize(1200, 860);
// Room for a window frame before the window is shown and its real frame is known.
constexpr QSize FrameAllowance(8, 34);

// Where the window's state is kept between starts: ~/.config/leerkist/resultaten.conf on Linux.
QSettings windowSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("leerkist"),
                     QStringLiteral("resultaten"));
}
constexpr QLatin1String FolderKey("folder");
constexpr QLatin1String GeometryKey("geometry");
constexpr QLatin1String PartsKey("partsSplitter");
constexpr QLatin1String MiddleKey("middleSplitter");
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

// The period box's choice of days of the teacher's own; each fixed period's choice is its RunPeriod.
constexpr int ChosenDaysChoice = -1;
// The days as the rest of the window writes them, with Dutch month and day names in the calendar.
constexpr QLatin1String ChosenDayFormat("dd-MM-yyyy");

QDateEdit* dayField(const QString& name, const QString& accessibleName, QWidget* parent) {
    auto* field = new QDateEdit(parent);
    field->setObjectName(name);
    field->setAccessibleName(accessibleName);
    field->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    field->setDisplayFormat(ChosenDayFormat);
    field->setCalendarPopup(true);
    // The tables are counted again once a date is whole, not at every digit typed.
    field->setKeyboardTracking(false);
    return field;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The desktop's standard keys for an action; where this platform's theme has none (SaveAs under a plain
// window manager), the key most desktops use, so every key the README names works everywhere.
QAction* action(const QString& name, const QString& text, QKeySequence::StandardKey keys, const QKeySequence& fallback,
                QObject* parent) {
    auto* made = new QAction(text, parent);
    made->setObjectName(name);
    QList<QKeySequence> bindings = QKeySequence::keyBindings(keys);
    if (bindings.isEmpty())
        bindings << fallback;
    made->setShortcuts(bindings);
    return made;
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
    : QMainWindow(parent), runModel_(new RunTableModel(this)), runProxy_(new RunTableProxy(runModel_, this)),
      classModel_(new ClassTableModel(this)),
      controller_(new OverviewController(this, {}, std::move(fullNames))),
      exports_(new ExportService(this, [this] { return controller_->isReading(); })), classUpdateTimer_(this),
      stateTimer_(this) {
    setObjectName(QStringLiteral("resultsOverviewWindow"));
    setWindowTitle(programTitle());

    openFolderAction_ = action(QStringLiteral("openFolderAction"), QStringLiteral("Andere &map openen…"),
                               QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O), this);
    savePdfAction_ = action(QStringLiteral("savePdfAction"), QStringLiteral("Verslag als &PDF opslaan…"),
                            QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S), this);
    saveCsvAction_ = action(QStringLiteral("saveCsvAction"), QStringLiteral("Tabel als &CSV opslaan…"),
                            QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this);
    // Only while a question is chosen on the class page.
    saveQuestionChildrenAction_ = new QAction(QStringLiteral("&Lijst van de gekozen vraag opslaan…"), this);
    saveQuestionChildrenAction_->setObjectName(QStringLiteral("saveQuestionChildrenAction"));
    saveQuestionChildrenAction_->setEnabled(false);
    quitAction_ = action(QStringLiteral("quitAction"), QStringLiteral("&Afsluiten"), QKeySequence::Quit,
                         QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    backAction_ = action(QStringLiteral("backAction"), QStringLiteral("&Terug naar de klas"), QKeySequence::Back,
                         QKeySequence(Qt::ALT | Qt::Key_Left), this);
    backAction_->setEnabled(false);
    saveClassTableCsvAction_ = new QAction(QStringLiteral("&Klastabel opslaan als CSV…"), this);
    saveClassTableCsvAction_->setObjectName(QStringLiteral("saveClassTableCsvAction"));
    saveClassTableCsvAction_->setEnabled(false);
    saveParentSheetAction_ = new QAction(QStringLiteral("&Ouderblad opslaan als PDF…"), this);
    saveParentSheetAction_->setObjectName(QStringLiteral("saveParentSheetAction"));
    saveParentSheetAction_->setEnabled(false);
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&Bestand"));
    fileMenu->addAction(openFolderAction_);
    fileMenu->addAction(savePdfAction_);
    fileMenu->addAction(saveCsvAction_);
    fileMenu->addAction(saveClassTableCsvAction_);
    fileMenu->addAction(saveParentSheetAction_);
    fileMenu->addAction(saveQuestionChildrenAction_);
    fileMenu->addSeparator();
    fileMenu->addAction(quitAction_);
    QMenu* goMenu = menuBar()->addMenu(QStringLiteral("&Ga"));
    goMenu->addAction(backAction_);
    // Sorting by keyboard: a table's header takes only clicks.
    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("B&eeld"));
    sortMenu_ = viewMenu->addMenu(QStringLiteral("&Sorteren op"));
    sortMenu_->setObjectName(QStringLiteral("sortMenu"));
    sortColumns_ = new QActionGroup(this);
    descendingAction_ = new QAction(QStringLiteral("&Aflopend"), this);
    descendingAction_->setObjectName(QStringLiteral("descendingAction"));
    descendingAction_->setCheckable(true);
    connect(sortMenu_, &QMenu::aboutToShow, this, &OverviewWindow::fillSortMenu);
    connect(sortColumns_, &QActionGroup::triggered, this, [this](const QAction* column) {
        if (QTableView* table = shownTable())
            table->sortByColumn(column->data().toInt(), table->horizontalHeader()->sortIndicatorOrder());
    });
    connect(descendingAction_, &QAction::triggered, this, [this](bool descending) {
        if (QTableView* table = shownTable())
            table->sortByColumn(table->horizontalHeader()->sortIndicatorSection(),
                                descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // The teacher's handbook, installed with the program, opened by the desktop (F1, the desktop's key).
    QAction* handbook = action(QStringLiteral("handbookAction"), QStringLiteral("&Handleiding"),
                               QKeySequence::HelpContents, QKeySequence(Qt::Key_F1), this);
    menuBar()->addMenu(QStringLiteral("&Help"))->addAction(handbook);
    connect(handbook, &QAction::triggered, this, [this] {
        const QString path = handbookPath();
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            statusBar()->showMessage(QStringLiteral("De handleiding is niet te openen: %1")
                                         .arg(QDir::toNativeSeparators(path)));
    });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* folderRow = new QHBoxLayout;
    folderLabel_ = new QLabel(central);
    folderLabel_->setObjectName(QStringLiteral("folderLabel"));
    // It shows folder names, which a child makes: never as markup.
    folderLabel_->setTextFormat(Qt::PlainText);
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderButton_ = new QPushButton(QStringLiteral("Andere &map…"), central);
    folderButton_->setObjectName(QStringLiteral("folderButton"));
    folderButton_->setAccessibleName(QStringLiteral("Andere map kiezen"));
    pdfButton_ = new QPushButton(QStringLiteral("&PDF opslaan…"), central);
    pdfButton_->setObjectName(QStringLiteral("pdfButton"));
    pdfButton_->setAccessibleName(QStringLiteral("Verslag als PDF opslaan"));
    csvButton_ = new QPushButton(QStringLiteral("&CSV opslaan…"), central);
    csvButton_->setObjectName(QStringLiteral("csvButton"));
    csvButton_->setAccessibleName(QStringLiteral("Tabel als CSV opslaan"));
    backButton_ = new QPushButton(QStringLiteral("\u2190 &Klas"), central);
    backButton_->setObjectName(QStringLiteral("backButton"));
    backButton_->setAccessibleName(QStringLiteral("Terug naar de klas"));
    backButton_->setToolTip(backAction_->text().remove(QLatin1Char('&')) + QStringLiteral(" (") +
                            backAction_->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
    backButton_->setAccessibleDescription(backButton_->toolTip());
    backButton_->hide();
    // Beside the PDF button on the class page: the class report with each child's own report after it.
    perChildCheck_ = new QCheckBox(QStringLiteral("Met &het verslag van elk kind"), central);
    perChildCheck_->setObjectName(QStringLiteral("perChildCheck"));
    perChildCheck_->setAccessibleName(QStringLiteral("Met het verslag van elk kind"));
    perChildCheck_->hide();
    // On a child's page: the sheet for the child's parents.
    parentSheetButton_ = new QPushButton(QStringLiteral("Ou&derblad…"), central);
    parentSheetButton_->setObjectName(QStringLiteral("parentSheetButton"));
    parentSheetButton_->setAccessibleName(QStringLiteral("Ouderblad als PDF opslaan"));
    parentSheetButton_->hide();
    folderRow->addWidget(backButton_);
    folderRow->addWidget(folderLabel_, 1);
    folderRow->addWidget(folderButton_);
    folderRow->addWidget(pdfButton_);
    folderRow->addWidget(perChildCheck_);
    folderRow->addWidget(csvButton_);
    folderRow->addWidget(parentSheetButton_);
    layout->addLayout(folderRow);

    auto* periodRow = new QHBoxLayout;
    auto* periodLabel = new QLabel(QStringLiteral("Peri&ode:"), central);
    periodChoice_ = new QComboBox(central);
    periodChoice_->setObjectName(QStringLiteral("periodChoice"));
    periodChoice_->setAccessibleName(QStringLiteral("Periode"));
    for (const RunPeriod period : AllPeriods)
        periodChoice_->addItem(period == RunPeriod::SchoolYear ? QStringLiteral("Dit schooljaar (vanaf 1 augustus)")
                                                               : periodName(period),
                               static_cast<int>(period));
    periodChoice_->addItem(QStringLiteral("Van \u2026 tot \u2026"), ChosenDaysChoice);
    periodChoice_->setCurrentIndex(periodChoice_->findData(static_cast<int>(RunPeriod::Everything)));
    periodLabel->setBuddy(periodChoice_);
    // The days of "Van … tot …", both whole days; "van" never after "tot en met".
    chosenDays_ = new QWidget(central);
    chosenDays_->setObjectName(QStringLiteral("chosenDays"));
    auto* chosenDaysRow = new QHBoxLayout(chosenDays_);
    chosenDaysRow->setContentsMargins(0, 0, 0, 0);
    auto* fromLabel = new QLabel(QStringLiteral("&Van:"), chosenDays_);
    fromDate_ = dayField(QStringLiteral("fromDate"), QStringLiteral("Van"), chosenDays_);
    fromLabel->setBuddy(fromDate_);
    auto* toLabel = new QLabel(QStringLiteral("&tot en met:"), chosenDays_);
    toDate_ = dayField(QStringLiteral("toDate"), QStringLiteral("Tot en met"), chosenDays_);
    toLabel->setBuddy(toDate_);
    chosenDaysRow->addWidget(fromLabel);
    chosenDaysRow->addWidget(fromDate_);
    chosenDaysRow->addWidget(toLabel);
    chosenDaysRow->addWidget(toDate_);
    chosenDays_->hide();
    firstFolderButton_ = new QPushButton(QStringLiteral("Map &kiezen…"), central);
    firstFolderButton_->setObjectName(QStringLiteral("firstFolderButton"));
    firstFolderButton_->setAccessibleName(QStringLiteral("Map met uitkomsten kiezen"));
    firstFolderButton_->hide();
    periodRow->addWidget(periodLabel);
    periodRow->addWidget(periodChoice_);
    periodRow->addWidget(chosenDays_);
    periodRow->addSpacing(12);
    periodRow->addWidget(firstFolderButton_);
    periodRow->addStretch(1);
    layout->addLayout(periodRow);

    pages_ = new QStackedWidget(central);
    pages_->setObjectName(QStringLiteral("pages"));

    // The class: a row per child, and what the class gets wrong most.
    classPage_ = new ClassPage(classModel_, pages_);
    pages_->addWidget(classPage_);

    // One child: its runs, the chart, what goes wrong most and the details of the chosen run.
    childPage_ = new ChildPage(runProxy_, pages_);
    pages_->addWidget(childPage_);

    // A folder above classes: which classes it holds, each opened with a click.
    classesPage_ = new QWidget(pages_);
    auto* classesLayout = new QVBoxLayout(classesPage_);
    classesLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* classesHeading = heading(QStringLiteral("&Klassen in deze map (klik om een klas te openen)"), classesPage_);
    classesList_ = new QListView(classesPage_);
    classesList_->setObjectName(QStringLiteral("classesList"));
    classesList_->setAccessibleName(QStringLiteral("Klassen in deze map"));
    classesList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    classesList_->setModel(&classesModel_);
    classesHeading->setBuddy(classesList_);
    classesLayout->addWidget(classesHeading);
    classesLayout->addWidget(classesList_, 1);
    pages_->addWidget(classesPage_);
    pages_->setCurrentWidget(childPage_);
    layout->addWidget(pages_, 1);

    auto* legend = new QLabel(scoreLegend(), central);
    legend->setObjectName(QStringLiteral("legendLabel"));
    legend->setWordWrap(true);
    layout->addWidget(legend);
    setCentralWidget(central);

    setTabOrder(backButton_, folderButton_);
    setTabOrder(folderButton_, pdfButton_);
    setTabOrder(pdfButton_, perChildCheck_);
    setTabOrder(perChildCheck_, csvButton_);
    setTabOrder(csvButton_, parentSheetButton_);
    setTabOrder(parentSheetButton_, periodChoice_);
    setTabOrder(periodChoice_, fromDate_);
    setTabOrder(fromDate_, toDate_);
    setTabOrder(toDate_, firstFolderButton_);
    QWidget* beforeInTabOrder = firstFolderButton_;
    for (QWidget* onClassPage : classPage_->tabOrder()) {
        setTabOrder(beforeInTabOrder, onClassPage);
        beforeInTabOrder = onClassPage;
    }
    setTabOrder(beforeInTabOrder, childPage_->runTable());

    connect(openFolderAction_, &QAction::triggered, this, &OverviewWindow::chooseFolder);
    connect(savePdfAction_, &QAction::triggered, this, [this] { exports_->ask(reportExport()); });
    connect(saveCsvAction_, &QAction::triggered, this, [this] { exports_->ask(tableExport()); });
    connect(quitAction_, &QAction::triggered, this, &QWidget::close);
    connect(backAction_, &QAction::triggered, this, &OverviewWindow::showClass);
    connect(backButton_, &QPushButton::clicked, backAction_, &QAction::trigger);
    connect(classPage_, &ClassPage::childActivated, this, &OverviewWindow::openChild);
    connect(saveQuestionChildrenAction_, &QAction::triggered, this,
            [this] { exports_->ask(questionChildrenExport()); });
    connect(classPage_->questionChildrenButton(), &QAbstractButton::clicked, saveQuestionChildrenAction_,
            &QAction::trigger);
    const auto offerQuestionChildren = [this] {
        saveQuestionChildrenAction_->setEnabled(pages_->currentWidget() == classPage_ && classPage_->hasQuestion());
    };
    connect(classPage_, &ClassPage::questionChanged, this, offerQuestionChildren);
    connect(pages_, &QStackedWidget::currentChanged, this, offerQuestionChildren);
    const auto openClass = [this](const QModelIndex& index) {
        if (kind() == FolderKind::Classes && index.isValid())
            openFolder(QDir(folder_).filePath(index.data().toString()));
    };
    connect(classesList_, &QAbstractItemView::clicked, this, openClass);
    connect(classesList_, &QAbstractItemView::activated, this, openClass);
    connect(folderButton_, &QPushButton::clicked, openFolderAction_, &QAction::trigger);
    connect(firstFolderButton_, &QPushButton::clicked, openFolderAction_, &QAction::trigger);
    connect(pdfButton_, &QPushButton::clicked, savePdfAction_, &QAction::trigger);
    connect(csvButton_, &QPushButton::clicked, saveCsvAction_, &QAction::trigger);
    connect(periodChoice_, &QComboBox::currentIndexChanged, this, &OverviewWindow::choosePeriod);
    // Each field bounds the other, so "van" cannot come after "tot en met".
    connect(fromDate_, &QDateEdit::dateChanged, this, [this](QDate from) {
        toDate_->setMinimumDate(from);
        applyChosenDays();
    });
    connect(toDate_, &QDateEdit::dateChanged, this, [this](QDate to) {
        fromDate_->setMaximumDate(to);
        applyChosenDays();
    });
    connect(saveClassTableCsvAction_, &QAction::triggered, this,
            [this] { exports_->ask(classTableExport()); });
    connect(saveParentSheetAction_, &QAction::triggered, this,
            [this] { exports_->ask(parentSheetExport()); });
    connect(exports_, &ExportService::finished, this, &OverviewWindow::exportFinished);
    connect(parentSheetButton_, &QPushButton::clicked, saveParentSheetAction_, &QAction::trigger);
    connect(pages_, &QStackedWidget::currentChanged, this, &OverviewWindow::showExportChoices);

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
    // The class table takes what is listed and read first, before anything that shows it hears of it.
    const auto takeListed = [this] {
        if (controller_->kind() == FolderKind::Class)
            classModel_->setListedChildren(controller_->listedChildren());
    };
    connect(controller_, &OverviewController::opened, this, takeListed);
    connect(controller_, &OverviewController::classListed, this, takeListed);
    connect(controller_, &OverviewController::classChildRead, this, [this](int row) {
        OverviewController::ChildRead read = controller_->takeClassChildRead();
        classModel_->setChildRead(static_cast<std::size_t>(row), std::move(read.runs), std::move(read.resultsFolders),
                                  std::move(read.problem));
    });
    connect(controller_, &OverviewController::opened, this, &OverviewWindow::opened);
    connect(controller_, &OverviewController::childFolderRead, this, &OverviewWindow::childFolderRead);
    connect(controller_, &OverviewController::classChildRead, this, &OverviewWindow::classChildRead);
    connect(controller_, &OverviewController::classListed, &classUpdateTimer_, qOverload<>(&QTimer::start));
    connect(controller_, &OverviewController::progress, this, &OverviewWindow::showProgress);
    connect(controller_, &OverviewController::answeringChanged, this, &OverviewWindow::showAnswering);
    // Once everything is read, the class's counts are brought up to date before anyone is told.
    connect(controller_, &OverviewController::readingFinished, this, [this] {
        if (classUpdateTimer_.isActive()) {
            classUpdateTimer_.stop();
            updateClass();
        }
        exports_->readingFinished();
        emit readingFinished();
    });
    classUpdateTimer_.setSingleShot(true);
    classUpdateTimer_.setInterval(ClassUpdateDelayMs);
    connect(&classUpdateTimer_, &QTimer::timeout, this, &OverviewWindow::updateClass);
    stateTimer_.setInterval(StateCheckMs);
    connect(&stateTimer_, &QTimer::timeout, this, [this] { setNow(QDateTime::currentDateTime()); });
    stateTimer_.start();

    restoreSettings();
    openFolder(folder);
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
        resize(PreferredSize.boundedTo(area.size() - FrameAllowance).expandedTo(minimumSizeHint()));
        move(area.topLeft() + QPoint((area.width() - width() - FrameAllowance.width()) / 2,
                                     (area.height() - height() - FrameAllowance.height()) / 2));
    }
    // At a first start the chart gets the most room: the table and the details scroll.
    if (!childPage_->partsSplitter()->restoreState(settings.value(PartsKey).toByteArray()))
        childPage_->partsSplitter()->setSizes({height() * 3 / 10, height() * 4 / 10, height() * 3 / 10});
    childPage_->middleSplitter()->restoreState(settings.value(MiddleKey).toByteArray());
    if (!classPage_->splitter()->restoreState(settings.value(ClassKey).toByteArray()))
        classPage_->splitter()->setSizes({height() * 6 / 10, height() * 4 / 10});
    // The days last chosen are kept also while a fixed period is shown; at a first start, this month so far.
    const QDate today = QDate::currentDate();
    const QDate from = settings.value(FromKey).toDate();
    const QDate to = settings.value(ToKey).toDate();
    fillChosenDays(from.isValid() ? from : periodStart(RunPeriod::ThisMonth, today).value_or(today),
                   to.isValid() ? to : today);
    classPage_->onlyNeedingHelpBox()->setChecked(settings.value(OnlyNeedingHelpKey, false).toBool());
    const int period = periodChoice_->findData(settings.value(PeriodKey, static_cast<int>(RunPeriod::Everything)));
    if (period >= 0) {
        const QSignalBlocker quiet(periodChoice_);
        periodChoice_->setCurrentIndex(period);
    }
    if (periodChoice_->currentData().toInt() == ChosenDaysChoice) {
        chosenDays_->show();
        const PeriodRange range{fromDate_->date(), toDate_->date()};
        runProxy_->setRange(range);
        classModel_->setRange(range);
    } else {
        runProxy_->setPeriod(static_cast<RunPeriod>(periodChoice_->currentData().toInt()), today);
        classModel_->setPeriod(runProxy_->period(), runProxy_->today());
    }
    perChildCheck_->setChecked(settings.value(PerChildKey, false).toBool());
}

void OverviewWindow::saveSettings() const {
    QSettings settings = windowSettings();
    settings.setValue(FolderKey, folder());
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue(PartsKey, childPage_->partsSplitter()->saveState());
    settings.setValue(MiddleKey, childPage_->middleSplitter()->saveState());
    settings.setValue(ClassKey, classPage_->splitter()->saveState());
    settings.setValue(PeriodKey, periodChoice_->currentData());
    settings.setValue(FromKey, fromDate_->date());
    settings.setValue(ToKey, toDate_->date());
    settings.setValue(PerChildKey, perChildCheck_->isChecked());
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

QString OverviewWindow::folder() const { return folder_; }

FolderKind OverviewWindow::kind() const { return controller_->kind(); }

bool OverviewWindow::isClass() const { return controller_->kindKnown() && controller_->kind() == FolderKind::Class; }

bool OverviewWindow::isReading() const { return controller_->isReading(); }

void OverviewWindow::poll() { controller_->poll(); }

bool OverviewWindow::showsClass() const { return isClass() && shownChild_.empty(); }

QString OverviewWindow::shownChild() const { return QString::fromStdString(shownChild_); }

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
    backButton_->hide();
    backAction_->setEnabled(false);
    firstFolderButton_->hide();
    folderLabel_->setText(QStringLiteral("Map: ") + QDir::toNativeSeparators(folder_));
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
        pages_->setCurrentWidget(childPage_);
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
    if (pages_->currentWidget() == classPage_)
        return classPage_->classTable();
    if (pages_->currentWidget() == childPage_)
        return childPage_->runTable();
    return nullptr;
}

// A checkable action per column of the table shown, the column it is sorted by checked.
void OverviewWindow::fillSortMenu() {
    qDeleteAll(sortColumns_->actions());
    sortMenu_->clear();
    QTableView* table = shownTable();
    if (table == nullptr) {
        sortMenu_->addAction(QStringLiteral("Geen tabel"))->setEnabled(false);
        return;
    }
    const QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        auto* byColumn = new QAction(table->model()->headerData(column, Qt::Horizontal).toString(), sortColumns_);
        byColumn->setCheckable(true);
        byColumn->setChecked(column == header->sortIndicatorSection());
        byColumn->setData(column);
        sortMenu_->addAction(byColumn);
    }
    sortMenu_->addSeparator();
    descendingAction_->setChecked(header->sortIndicatorOrder() == Qt::DescendingOrder);
    sortMenu_->addAction(descendingAction_);
}

void OverviewWindow::showClasses() {
    showWhere({});
    classesModel_.setStringList(controller_->classes());
    pages_->setCurrentWidget(classesPage_);
    backButton_->hide();
    backAction_->setEnabled(false);
    folderLabel_->setText(QStringLiteral("Map: ") + QDir::toNativeSeparators(folder_));
    statusLabel_->setText(QStringLiteral("Deze map bevat %1; kies er een.")
                              .arg(countText(controller_->classes().size(), QStringLiteral("klas"),
                                             QStringLiteral("klassen"))));
    firstFolderButton_->hide();
}

// A child's folder opened on its own was read (again).
void OverviewWindow::childFolderRead() {
    const std::string& problem = controller_->problem();
    firstFolderButton_->setVisible(!problem.empty() || !controller_->folderExists());
    if (!controller_->folderExists()) {
        statusLabel_->setText(QStringLiteral("De map %1 is er nog niet: laat het kind eerst een keer oefenen met "
                                             "Leerkist, of kies met \u201cMap kiezen\u201d de map met de uitkomsten.")
                                  .arg(QDir::toNativeSeparators(folder())));
    } else if (!problem.empty()) {
        statusLabel_->setText(QStringLiteral("Deze map kan niet gelezen worden: ") + QString::fromStdString(problem));
    }
    // A home folder is named as its child, whose results are in its Leerkist folder.
    const std::vector<std::string>& resultsFolders = controller_->childResultsFolders();
    const bool home = resultsFolders.size() == 1 && resultsFolders.front() != QFile::encodeName(folder_).toStdString();
    showWhere(QFileInfo(folder_).fileName());
    folderLabel_->setText((home ? QStringLiteral("Kind: %1 \u2014 map: ").arg(QFileInfo(folder_).fileName())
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
    firstFolderButton_->setVisible(!problem.empty());
    if (!problem.empty())
        statusLabel_->setText(QStringLiteral("Deze map kan niet gelezen worden: ") + QString::fromStdString(problem));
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
    statusBar()->showMessage(asOf.isValid() ? QStringLiteral("De map antwoordt niet; dit is de stand van %1.")
                                                  .arg(asOf.toString(QStringLiteral("HH:mm")))
                                            : QStringLiteral("De map antwoordt niet; er is nog niets gelezen."));
}

void OverviewWindow::openChild(int shownRow) {
    const int row = classPage_->childRow(shownRow);
    if (!isClass() || row < 0)
        return;
    shownChild_ = classModel_->child(row).name;
    classPage_->setCurrentRow(shownRow);
    pages_->setCurrentWidget(childPage_);
    backButton_->show();
    backAction_->setEnabled(true);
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
    pages_->setCurrentWidget(classPage_);
    backButton_->hide();
    backAction_->setEnabled(false);
    folderLabel_->setText(QStringLiteral("Klas: ") + QDir::toNativeSeparators(folder_));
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
    folderLabel_->setText(QStringLiteral("Klas: %1 \u2014 %2")
                              .arg(QDir::toNativeSeparators(folder_), childDisplayName(child)));
    runModel_->setRuns(child.runs);
    childPage_->runsChanged();
    showPeriod();
    if (child.problem)
        statusLabel_->setText(QStringLiteral("De uitkomsten van %1 kunnen niet gelezen worden: %2")
                                  .arg(childDisplayName(child), QString::fromStdString(*child.problem)));
}

void OverviewWindow::showClassStatus() {
    if (!firstFolderButton_->isHidden())
        return;
    const std::vector<ClassChild>& children = classModel_->children();
    const auto unreadable =
        std::count_if(children.begin(), children.end(), [](const ClassChild& child) { return child.problem.has_value(); });
    int runs = 0;
    for (int row = 0; row < classModel_->rowCount(); ++row)
        runs += classModel_->summary(row).runs;
    QString status = classCountSentence(classModel_->rowCount(), classModel_->practisingInPeriod()) +
                     QStringLiteral(", samen %1 keer").arg(runs);
    if (unreadable > 0)
        status += QStringLiteral("; van %1 kunnen de uitkomsten niet gelezen worden")
                      .arg(countText(unreadable, QStringLiteral("kind"), QStringLiteral("kinderen")));
    statusLabel_->setText(status + QLatin1Char('.'));
}

void OverviewWindow::setPeriod(RunPeriod period, QDate today) {
    {
        const QSignalBlocker quiet(periodChoice_);
        periodChoice_->setCurrentIndex(periodChoice_->findData(static_cast<int>(period)));
    }
    chosenDays_->hide();
    runProxy_->setPeriod(period, today);
    classModel_->setPeriod(period, today);
    periodChanged();
}

void OverviewWindow::setChosenDays(QDate from, QDate to) {
    fillChosenDays(from, to);
    {
        const QSignalBlocker quiet(periodChoice_);
        periodChoice_->setCurrentIndex(periodChoice_->findData(ChosenDaysChoice));
    }
    chosenDays_->show();
    applyChosenDays();
}

// Puts two days in the fields, each bounding the other, without counting anything again.
void OverviewWindow::fillChosenDays(QDate from, QDate to) {
    to = std::max(from, to);
    const QSignalBlocker quietFrom(fromDate_);
    const QSignalBlocker quietTo(toDate_);
    fromDate_->clearMaximumDate();
    toDate_->clearMinimumDate();
    fromDate_->setDate(from);
    toDate_->setDate(to);
    fromDate_->setMaximumDate(to);
    toDate_->setMinimumDate(from);
}

// The period box changed: a fixed period from today, or the days of the two fields.
void OverviewWindow::choosePeriod() {
    const int choice = periodChoice_->currentData().toInt();
    if (choice != ChosenDaysChoice) {
        setPeriod(static_cast<RunPeriod>(choice), QDate::currentDate());
        return;
    }
    chosenDays_->show();
    applyChosenDays();
}

void OverviewWindow::applyChosenDays() {
    if (periodChoice_->currentData().toInt() != ChosenDaysChoice)
        return;
    const PeriodRange range{fromDate_->date(), toDate_->date()};
    runProxy_->setRange(range);
    classModel_->setRange(range);
    periodChanged();
}

// Everything that is counted over the period, counted again.
void OverviewWindow::periodChanged() {
    classPage_->showMistakes();
    childPage_->runsChanged();
    if (showsClass())
        showClassStatus();
    else
        showPeriod();
}

void OverviewWindow::setNow(const QDateTime& now) {
    runModel_->setNow(now);
    classModel_->setNow(now);
}

void OverviewWindow::showPeriod() {
    const std::vector<const RunEntry*> shown = runProxy_->shownRuns();
    childPage_->showRuns(shown);

    if (!firstFolderButton_->isHidden())
        return;
    const auto all = runModel_->runs().size();
    if (all == 0) {
        statusLabel_->setText(QStringLiteral("In deze map staan nog geen uitkomsten."));
        return;
    }
    const auto bad = std::count_if(shown.begin(), shown.end(), [](const RunEntry* e) { return e->badReason; });
    QString status = QStringLiteral("%1 keer in deze periode").arg(shown.size() - static_cast<std::size_t>(bad));
    if (bad > 0)
        status += QStringLiteral(", %1 niet te lezen").arg(countText(bad, QStringLiteral("bestand"), QStringLiteral("bestanden")));
    statusLabel_->setText(status + QLatin1Char('.'));
}

void OverviewWindow::chooseFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Map met uitkomsten kiezen"), folder());
    if (!chosen.isEmpty())
        openFolder(chosen);
}

QString OverviewWindow::saveCsv(const QString& path) const {
    if (showsClass())
        return exportClassCsv(*classModel_, folder_, path);
    return exportCsv(*runProxy_, shownChildFolder(), path);
}

QString OverviewWindow::savePdf(const QString& path) const {
    if (showsClass())
        return exportClassPdf(*classModel_, folder_, path, perChildCheck_->isChecked());
    // A child of a class is named as the class table names it, also where its results are in its Leerkist
    // folder.
    return exportPdf(*runProxy_, shownChildFolder(), path,
                     exportedChildName(*classModel_, shownChildIndex(), folder_));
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
        [this, perChild = perChildCheck_->isChecked()] {
            return ExportContent{
                classExportPlace(*classModel_, folder_), classReportPdf(*classModel_, folder_, perChild), {}};
        },
        [this] {
            // A child of a class is named as the class table names it, also where its results are in its
            // Leerkist folder.
            return ExportContent{childExportPlace(shownChildFolder()),
                                 childReportPdf(*runProxy_, shownChildFolder(),
                                                exportedChildName(*classModel_, shownChildIndex(), folder_)),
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
            return ExportContent{classExportPlace(*classModel_, folder_), classCsv(*classModel_), {}};
        },
        [this] {
            return ExportContent{childExportPlace(shownChildFolder()), runTableCsv(*runProxy_), {}};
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
        return ExportContent{classExportPlace(*classModel_, folder_), classTableCsv(*classModel_), {}};
    };
    return request;
}

ExportRequest OverviewWindow::parentSheetExport() const {
    ExportRequest request = pageExport(QStringLiteral("Ouderblad opslaan"), ExportFormat::Pdf, {}, [this] {
        return ExportContent{parentSheetPlace(), parentSheet(), {}};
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
    request.make = [this] {
        return ExportContent{
            classExportPlace(*classModel_, folder_),
            questionChildrenCsv(classPage_->questionChildren(), *classModel_, QFileInfo(folder_).fileName()),
            {}};
    };
    return request;
}

void OverviewWindow::saveQuestionChildrenInBackground(const QString& path) {
    exports_->save(path, questionChildrenExport());
}

void OverviewWindow::saveCsvInBackground(const QString& path) {
    exports_->save(path, tableExport());
}

void OverviewWindow::savePdfInBackground(const QString& path) {
    exports_->save(path, reportExport());
}

// What can be saved besides the report and the table depends on the page: the class table's own CSV, or the
// sheet for a child's parents.
void OverviewWindow::showExportChoices() {
    const bool classShown = showsClass() && pages_->currentWidget() == classPage_;
    saveClassTableCsvAction_->setEnabled(classShown);
    perChildCheck_->setVisible(classShown);
    const bool childShown = showsChild();
    saveParentSheetAction_->setEnabled(childShown);
    parentSheetButton_->setVisible(childShown);
}

// A child's page: of a child's own folder, or of a child opened from its class.
bool OverviewWindow::showsChild() const {
    if (pages_->currentWidget() != childPage_ || !controller_->kindKnown())
        return false;
    return controller_->kind() == FolderKind::Child || shownChildIndex().has_value();
}

QString OverviewWindow::saveClassTableCsv(const QString& path) const {
    if (!showsClass())
        return QStringLiteral("er is geen klastabel te zien");
    return exportClassTableCsv(*classModel_, folder_, path);
}

void OverviewWindow::saveClassTableCsvInBackground(const QString& path) {
    exports_->save(path, classTableExport());
}

// Never into the results of any child: a child of a class is guarded as its whole class is.
ExportPlace OverviewWindow::parentSheetPlace() const {
    return shownChildIndex() ? classExportPlace(*classModel_, folder_) : childExportPlace(folder_);
}

// The child shown over the window's period; a child of a class beside the class's averages.
QByteArray OverviewWindow::parentSheet() const {
    const QString child = exportedChildName(*classModel_, shownChildIndex(), folder_);
    if (shownChildIndex())
        return parentSheetPdf(*runProxy_, child, classModel_, QFileInfo(folder_).fileName());
    return parentSheetPdf(*runProxy_, child);
}

QString OverviewWindow::saveParentSheet(const QString& path) const {
    if (!showsChild())
        return QStringLiteral("er is geen kind te zien");
    return writeExport(parentSheetPlace(), path, parentSheet());
}

void OverviewWindow::saveParentSheetInBackground(const QString& path) {
    exports_->save(path, parentSheetExport());
}

} // namespace leerkist::overview
