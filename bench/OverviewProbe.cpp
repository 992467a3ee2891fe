// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's overview under measurement: starts as leerkist-resultaten does, on the given folder (a
// child's or a class's), and
// prints "painted <peak resident KiB>" once the window has painted for the first time, and "read <peak
// resident KiB>" once it has read the whole folder in the background; then selects runs one after another
// and prints "select <milliseconds per selection>", then looks for changes in the unchanged folder as its
// poll does and prints "reload <milliseconds per look>" before it ends.
#include "PeakMemory.h"
#include "overview/ResultatenProgram.h"
#include "overview/ResultsOverviewWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Reports the first paint of the window, then times selecting rows.
class FirstPaintReporter : public QObject {
    Q_OBJECT
public:
    explicit FirstPaintReporter(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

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
        std::printf("painted %ld\n", peakResidentKiB("/proc/self/status"));
        std::fflush(stdout);
        auto* window = qobject_cast<leerkist::overview::ResultsOverviewWindow*>(window_);
        if (!window->isReading()) {
            reportRead();
            return;
        }
        connect(window, &leerkist::overview::ResultsOverviewWindow::readingFinished, this,
                &FirstPaintReporter::reportRead, Qt::SingleShotConnection);
    }

    void reportRead() {
        // Painted with every run in it, as the window paints after every change.
        QCoreApplication::processEvents();
        std::printf("read %ld\n", peakResidentKiB("/proc/self/status"));
        std::fflush(stdout);
        // On a class folder the class table is the one shown.
        auto* window = qobject_cast<leerkist::overview::ResultsOverviewWindow*>(window_);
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
        QCoreApplication::quit();
    }

    QWidget* window_;
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bench_overview_probe FOLDER\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    leerkist::overview::prepareResultatenApplication(app);
    leerkist::overview::ResultsOverviewWindow window(QString::fromLocal8Bit(argv[1]));
    new FirstPaintReporter(&window);
    window.show();
    return QApplication::exec();
}

#include "OverviewProbe.moc"
