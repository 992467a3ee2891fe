// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's overview under measurement: starts as leerkist-resultaten does, on the given folder (a
// child's or a class's), and
// prints "painted <peak resident KiB>" once the window has painted for the first time, and "read <peak
// resident KiB>" once it has read the whole folder in the background; then selects runs one after another
// and prints "select <milliseconds per selection>", then looks for changes in the unchanged folder as its
// poll does and prints "reload <milliseconds per look>". With --write RESULTS_FILE, it then adds a line to
// that results file, as a child's exercise does, looks for changes as the poll does and prints "written
// <milliseconds per line>", the time until the window shows it, before it ends.
// With --share CALLS_FILE, for a folder on a slow share whose count of calls answered is in CALLS_FILE (as
// slowfs keeps it), it adds that count to "painted" and "read", then waits until the share has been quiet
// for longer than its client keeps what it saw, as it is between two of the window's own polls, looks for
// changes once and prints "poll <milliseconds> <calls>", and ends: selecting touches no file, and on a
// share each look is a figure of its own.
#include "PeakMemory.h"
#include "overview/app/OverviewProgram.h"
#include "overview/widgets/OverviewWindow.h"

#include "core/ResultsFile.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

namespace {

// Reports the first paint of the window, then times selecting rows.
class FirstPaintReporter : public QObject {
    Q_OBJECT
public:
    // Without `callsFile`, on a folder of this PC; with it, on a share that counts its calls there. With
    // `writtenFile`, a results file that lines are added to once everything else is measured.
    FirstPaintReporter(QWidget* window, std::string callsFile, std::string writtenFile)
        : QObject(window), window_(window), callsFile_(std::move(callsFile)),
          writtenFile_(std::move(writtenFile)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The filter runs before the paint; report from the event loop once it is done.
            QTimer::singleShot(0, this, &FirstPaintReporter::reportPaint);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void reportPaint() {
        std::printf("painted %ld%s\n", peakResidentKiB("/proc/self/status"), callsSoFar().c_str());
        std::fflush(stdout);
        auto* window = qobject_cast<leerkist::overview::OverviewWindow*>(window_);
        if (!window->isReading()) {
            reportRead();
            return;
        }
        connect(window, &leerkist::overview::OverviewWindow::readingFinished, this,
                &FirstPaintReporter::reportRead, Qt::SingleShotConnection);
    }

    void reportRead() {
        // Painted with every run in it, as the window paints after every change.
        QCoreApplication::processEvents();
        std::printf("read %ld%s\n", peakResidentKiB("/proc/self/status"), callsSoFar().c_str());
        std::fflush(stdout);
        auto* window = qobject_cast<leerkist::overview::OverviewWindow*>(window_);
        if (!callsFile_.empty()) {
            quiet_.start();
            pollWhenQuiet();
            return;
        }
        // On a class folder the class table is the one shown.
        auto* table = window_->findChild<QTableView*>(window->isClass() ? QStringLiteral("classTable")
                                                                          : QStringLiteral("runTable"));
        const int rows = std::max(table->model()->rowCount(), 1);
        constexpr int Selections = 50;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Selections; ++i) {
            table->setCurrentIndex(table->model()->index((i * 37) % rows, 0));
            table->scrollTo(table->currentIndex());
            QCoreApplication::processEvents();
        }
        std::printf("select %.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6 / Selections);
        // What the poll does every few seconds: a look at every folder and results file, and a reading of
        // what changed. Nothing changed here, so this is the part of every live update that does not depend
        // on the change.
        constexpr int Reloads = 5;
        timer.restart();
        for (int i = 0; i < Reloads; ++i) {
            window->poll();
            while (window->isReading())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        std::printf("reload %.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e6 / Reloads);
        std::fflush(stdout);
        if (!writtenFile_.empty())
            reportLinesWritten();
        QCoreApplication::quit();
    }

    // A child adding a line to its results file while the window is open: the time from the line written
    // until the window shows it, as the poll (or a local folder's notice) looks. Between two lines the window
    // is left alone for a moment, so the notice of one line is not taken for the next.
    void reportLinesWritten() {
        auto* window = qobject_cast<leerkist::overview::OverviewWindow*>(window_);
        constexpr int Lines = 5;
        double totalMs = 0;
        for (int i = 0; i < Lines; ++i) {
            QElapsedTimer quiet;
            quiet.start();
            while (quiet.elapsed() < 400 || window->isReading())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QElapsedTimer timer;
            timer.start();
            leerkist::appendResultLine(leerkist::totalLine(i + 3, 2, '.'), writtenFile_);
            window->poll();
            while (window->isReading())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::processEvents();
            totalMs += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        }
        std::printf("written %.3f\n", totalMs / Lines);
        std::fflush(stdout);
    }

    // slowfs keeps names and attributes for a second; the window's own polls come two seconds apart, so the
    // share is quiet for longer than that after each of them.
    void pollWhenQuiet() {
        auto* window = qobject_cast<leerkist::overview::OverviewWindow*>(window_);
        if (const long now = calls(); now != lastCalls_ || window->isReading()) {
            lastCalls_ = now;
            quiet_.restart();
        }
        if (quiet_.elapsed() < 1200) {
            QTimer::singleShot(50, this, &FirstPaintReporter::pollWhenQuiet);
            return;
        }
        reportPoll();
    }

    // One look for changes on the share, with the calls it took.
    void reportPoll() {
        auto* window = qobject_cast<leerkist::overview::OverviewWindow*>(window_);
        const long before = calls();
        QElapsedTimer timer;
        timer.start();
        window->poll();
        while (window->isReading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("poll %.3f %ld\n", static_cast<double>(timer.nsecsElapsed()) / 1e6, calls() - before);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    // The share's count of calls answered; reading it is not one of them.
    long calls() const {
        long count = -1;
        std::ifstream(callsFile_) >> count;
        return count;
    }
    std::string callsSoFar() const {
        return callsFile_.empty() ? std::string() : " " + std::to_string(calls());
    }

    QWidget* window_;
    std::string callsFile_;
    std::string writtenFile_;
    long lastCalls_ = -1;
    QElapsedTimer quiet_;
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv) {
    const bool onShare = argc == 4 && std::strcmp(argv[1], "--share") == 0;
    const bool writing = argc == 4 && std::strcmp(argv[1], "--write") == 0;
    if (argc != 2 && !onShare && !writing) {
        std::fputs("usage: bench_overview_probe [--share CALLS_FILE | --write RESULTS_FILE] FOLDER\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    leerkist::overview::prepareOverviewApplication(app);
    leerkist::overview::OverviewWindow window(QString::fromLocal8Bit(argv[argc - 1]));
    new FirstPaintReporter(&window, onShare ? argv[2] : "", writing ? argv[2] : "");
    window.show();
    return QApplication::exec();
}

#include "OverviewProbe.moc"
