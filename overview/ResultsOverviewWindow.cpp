// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/ResultsOverviewWindow.h"

#include "overview/DisplayText.h"
#include "results/FrequentMistakes.h"
#include "overview/ResultsExport.h"
#include "overview/RunDetailsModel.h"
#include "overview/RunTableModel.h"
#include "overview/ScoreChart.h"

#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace leerkist::overview {

namespace {

constexpr int ReloadDelayMs = 150;
constexpr std::size_t MistakesShown = 10;
constexpr int MaxDetailsColumnWidth = 360;

// The label's font is copied, changed and set again, because a widget hands out its font as a
// constant. An ampersand in the text becomes a keyboard shortcut once the caller gives the label a
// buddy.
QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QTableView* tableView(const QString& name, const QString& accessibleName, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control; the arrow keys move within the table.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->setWordWrap(false);
    return table;
}

} // namespace

ResultsOverviewWindow::ResultsOverviewWindow(const QString& folder, QWidget* parent)
    : QMainWindow(parent), runModel_(new RunTableModel(this)), detailsModel_(new RunDetailsModel(this)),
      chart_(new ScoreChart), watcher_(this), reloadTimer_(this) {
    setObjectName(QStringLiteral("resultsOverviewWindow"));
    setWindowTitle(QStringLiteral("Leerkist resultaten"));
    setAccessibleName(QStringLiteral("Leerkist resultaten"));
    resize(1200, 860);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* folderRow = new QHBoxLayout;
    folderLabel_ = new QLabel(central);
    folderLabel_->setObjectName(QStringLiteral("folderLabel"));
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderButton_ = new QPushButton(QStringLiteral("Andere map…"), central);
    folderButton_->setObjectName(QStringLiteral("folderButton"));
    folderButton_->setAccessibleName(QStringLiteral("Andere map kiezen"));
    pdfButton_ = new QPushButton(QStringLiteral("PDF opslaan…"), central);
    pdfButton_->setObjectName(QStringLiteral("pdfButton"));
    pdfButton_->setAccessibleName(QStringLiteral("Verslag als PDF opslaan"));
    csvButton_ = new QPushButton(QStringLiteral("CSV opslaan…"), central);
    csvButton_->setObjectName(QStringLiteral("csvButton"));
    csvButton_->setAccessibleName(QStringLiteral("Tabel als CSV opslaan"));
    folderRow->addWidget(folderLabel_, 1);
    folderRow->addWidget(folderButton_);
    folderRow->addWidget(pdfButton_);
    folderRow->addWidget(csvButton_);
    layout->addLayout(folderRow);

    statusLabel_ = new QLabel(central);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusLabel_->setWordWrap(true);
    layout->addWidget(statusLabel_);

    auto* parts = new QSplitter(Qt::Vertical, central);
    parts->setChildrenCollapsible(false);

    runTable_ = tableView(QStringLiteral("runTable"), QStringLiteral("Alle keren, nieuwste eerst"), parts);
    runTable_->setModel(runModel_);
    runTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Columns are as wide as the newest hundred runs need: measuring every one of a thousand rows took
    // about 200 ms of start-up (leerkist_overview_bench), and every row holds the same kinds of texts.
    runTable_->horizontalHeader()->setResizeContentsPrecision(100);
    runTable_->horizontalHeader()->setStretchLastSection(true);
    parts->addWidget(runTable_);

    auto* middle = new QSplitter(Qt::Horizontal, parts);
    middle->setChildrenCollapsible(false);
    chartView_ = new QChartView(chart_, middle);
    chartView_->setObjectName(QStringLiteral("scoreChart"));
    chartView_->setAccessibleName(QStringLiteral("Grafiek van de score per oefening"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setFocusPolicy(Qt::StrongFocus);
    chartView_->setMinimumHeight(260);
    middle->addWidget(chartView_);

    auto* mistakesBox = new QWidget(middle);
    auto* mistakesLayout = new QVBoxLayout(mistakesBox);
    mistakesLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* mistakesHeading = heading(QStringLiteral("Wat gaat het vaakst fout"), mistakesBox);
    mistakeList_ = new QListWidget(mistakesBox);
    mistakeList_->setObjectName(QStringLiteral("mistakeList"));
    mistakeList_->setAccessibleName(QStringLiteral("Wat gaat het vaakst fout"));
    mistakesHeading->setBuddy(mistakeList_);
    mistakesLayout->addWidget(mistakesHeading);
    mistakesLayout->addWidget(mistakeList_);
    middle->addWidget(mistakesBox);
    middle->setStretchFactor(0, 3);
    middle->setStretchFactor(1, 2);
    middle->setSizes({600, 400});
    parts->addWidget(middle);

    auto* detailsBox = new QWidget(parts);
    auto* detailsLayout = new QVBoxLayout(detailsBox);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* detailsHeading = heading(QStringLiteral("Details van de gekozen keer"), detailsBox);
    runNotesLabel_ = new QLabel(detailsBox);
    runNotesLabel_->setObjectName(QStringLiteral("runNotesLabel"));
    runNotesLabel_->setWordWrap(true);
    runNotesLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detailsTable_ = tableView(QStringLiteral("detailsTable"), QStringLiteral("Details van de gekozen keer"), detailsBox);
    detailsTable_->setModel(detailsModel_);
    detailsTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    detailsTable_->horizontalHeader()->setStretchLastSection(true);
    detailsHeading->setBuddy(detailsTable_);
    detailsLayout->addWidget(detailsHeading);
    detailsLayout->addWidget(runNotesLabel_);
    detailsLayout->addWidget(detailsTable_);
    parts->addWidget(detailsBox);
    parts->setStretchFactor(0, 2);
    parts->setStretchFactor(1, 2);
    parts->setStretchFactor(2, 3);
    layout->addWidget(parts, 1);

    auto* legend = new QLabel(
        QStringLiteral("Kleuren: blauw meer dan 80 %, geel 41 tot 80 %, oranje 40 % of minder. "
                       "(2×) = twee keer gedaan, de laatste score staat er. ! = het totaal in het bestand klopt niet "
                       "met de antwoorden."),
        central);
    legend->setWordWrap(true);
    layout->addWidget(legend);
    setCentralWidget(central);

    setTabOrder(folderButton_, pdfButton_);
    setTabOrder(pdfButton_, csvButton_);
    setTabOrder(csvButton_, runTable_);
    setTabOrder(runTable_, chartView_);
    setTabOrder(chartView_, mistakeList_);
    setTabOrder(mistakeList_, detailsTable_);

    connect(folderButton_, &QPushButton::clicked, this, &ResultsOverviewWindow::chooseFolder);
    connect(pdfButton_, &QPushButton::clicked, this, &ResultsOverviewWindow::askAndSavePdf);
    connect(csvButton_, &QPushButton::clicked, this, &ResultsOverviewWindow::askAndSaveCsv);
    connect(runTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ResultsOverviewWindow::showSelectedRun);

    reloadTimer_.setSingleShot(true);
    reloadTimer_.setInterval(ReloadDelayMs);
    connect(&reloadTimer_, &QTimer::timeout, this, &ResultsOverviewWindow::reload);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &reloadTimer_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &reloadTimer_, qOverload<>(&QTimer::start));

    openFolder(folder);
}

ResultsOverviewWindow::~ResultsOverviewWindow() = default;

// LEERKIST_HOME names the folder itself when it is set and not empty. Otherwise it is the folder
// "Leerkist" in the user's home, which need not exist; childFolderRead has a message for that.
QString ResultsOverviewWindow::defaultFolder() {
    const QString home = qEnvironmentVariable("LEERKIST_HOME");
    return home.isEmpty() ? QDir::home().filePath(QStringLiteral("Leerkist")) : home;
}

QString ResultsOverviewWindow::folder() const { return QString::fromStdString(reader_->folder()); }

void ResultsOverviewWindow::openFolder(const QString& folder) {
    reader_ = std::make_unique<ResultsFolderReader>(QDir::cleanPath(folder).toStdString());
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    folderLabel_->setText(QStringLiteral("Map: ") + QDir::toNativeSeparators(this->folder()));
    reload();
}

void ResultsOverviewWindow::watchFolder() {
    // A path is followed only while it exists: the history folder and the results file appear with the
    // first runs, and the results file may be deleted and made again.
    const QStringList wanted = {folder(), QString::fromStdString(reader_->historyFolderPath()),
                                QString::fromStdString(reader_->resultsFilePath())};
    const QStringList watched = watcher_.files() + watcher_.directories();
    for (const QString& path : wanted)
        if (!watched.contains(path) && QFileInfo::exists(path))
            watcher_.addPath(path);
}

void ResultsOverviewWindow::reload() {
    const int selectedRow = runTable_->currentIndex().row();
    const std::string selectedPath =
        selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < runModel_->runs().size()
            ? runModel_->runs()[static_cast<std::size_t>(selectedRow)].path
            : std::string();

    std::string problem;
    std::vector<RunEntry> runs = reader_->read(&problem);
    watchFolder();

    if (!problem.empty()) {
        statusLabel_->setText(QStringLiteral("Deze map kan niet gelezen worden: ") + QString::fromStdString(problem));
    } else if (runs.empty()) {
        statusLabel_->setText(QStringLiteral("In deze map staan nog geen uitkomsten."));
    } else {
        const auto bad = std::count_if(runs.begin(), runs.end(), [](const RunEntry& e) { return e.badReason; });
        QString status = QStringLiteral("%1 keer gevonden").arg(runs.size() - static_cast<std::size_t>(bad));
        if (bad > 0)
            status += QStringLiteral(", %1 bestand(en) niet te lezen").arg(bad);
        statusLabel_->setText(status + QLatin1Char('.'));
    }

    chart_->setRuns(runs);
    mistakeList_->clear();
    const auto mistakes = frequentMistakes(runs, MistakesShown);
    for (const FrequentMistake& mistake : mistakes)
        mistakeList_->addItem(displayText(mistake.text()));
    if (mistakes.empty())
        mistakeList_->addItem(QStringLiteral("Nog niets fout."));

    runModel_->setRuns(std::move(runs));
    int row = 0;
    for (std::size_t i = 0; i < runModel_->runs().size(); ++i)
        if (runModel_->runs()[i].path == selectedPath)
            row = static_cast<int>(i);
    if (runModel_->rowCount() > 0)
        runTable_->setCurrentIndex(runModel_->index(row, 0));
    showSelectedRun();
}

void ResultsOverviewWindow::showSelectedRun() {
    const int row = runTable_->currentIndex().row();
    const RunEntry* entry = row >= 0 && row < runModel_->rowCount()
                                ? &runModel_->runs()[static_cast<std::size_t>(row)]
                                : nullptr;
    detailsModel_->setRun(entry);
    if (entry == nullptr) {
        runNotesLabel_->clear();
        return;
    }
    QString notes = QStringLiteral("Bestand: ") + QString::fromStdString(entry->fileName);
    if (entry->badReason)
        notes += QStringLiteral(" — ") + QString::fromStdString(*entry->badReason);
    for (const std::string& note : entry->run.notes)
        notes += QStringLiteral("\n• ") + displayText(note);
    runNotesLabel_->setText(notes);
    // A whole answers line shown as written, or a long sentence, would push the verdict out of sight.
    detailsTable_->resizeColumnsToContents();
    for (int column = 0; column < RunDetailsModel::ColumnCount; ++column)
        detailsTable_->setColumnWidth(column, std::min(detailsTable_->columnWidth(column), MaxDetailsColumnWidth));
}

void ResultsOverviewWindow::chooseFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Map met uitkomsten kiezen"), folder());
    // The dialog gives an empty text when it is cancelled, and then the open folder stays.
    if (!chosen.isEmpty())
        openFolder(chosen);
}

QString ResultsOverviewWindow::saveCsv(const QString& path) const {
    return exportCsv(runModel_->runs(), folder(), path);
}

QString ResultsOverviewWindow::savePdf(const QString& path) const {
    return exportPdf(runModel_->runs(), folder(), path);
}

void ResultsOverviewWindow::askAndSaveCsv() {
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(suggestedExportName(QStringLiteral("csv")));
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("CSV opslaan"), start, QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    if (const QString error = saveCsv(path); !error.isEmpty())
        QMessageBox::warning(this, windowTitle(), QStringLiteral("De CSV is niet opgeslagen: ") + error);
}

void ResultsOverviewWindow::askAndSavePdf() {
    const QString start = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(suggestedExportName(QStringLiteral("pdf")));
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("PDF opslaan"), start, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (const QString error = savePdf(path); !error.isEmpty())
        QMessageBox::warning(this, windowTitle(), QStringLiteral("De PDF is niet opgeslagen: ") + error);
}

} // namespace leerkist::overview
