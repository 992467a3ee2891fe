// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The music edition under measurement. Modes:
//   startup  start exactly as P_Leerkist does; print "painted" once the first window is painted, then end
//   klaar    time a click on "Klaar!" of the first sheet of sums until the next window, made on that click,
//            is shown; the summary box in between is closed as soon as it is up
//   music    time a click on "Klik hier!" until the tune is playing
// The respond modes print "ms <milliseconds>" and expect the data files in the current folder.
#include "PaintProbe.h"
#include "desktop/TunePlayer.h"
#include "app/Startup.h"
#include "app/WindowChain.h"
#include "app/Spelling1Window.h"
#include "app/ArithmeticWindow.h"
#include "app/ClosingWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

void report(qint64 nanoseconds) {
    std::printf("ms %.3f\n", static_cast<double>(nanoseconds) / 1e6);
    std::fflush(stdout);
}

// The top-level window named `name` when it is shown; looking does not make it.
bool isShown(const QString& name) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [&name](const QWidget* window) { return window->objectName() == name && window->isVisible(); });
}

// Times from a click of "Klaar!" until the next window is shown, closing the summary box on the way, then
// ends the program.
void timeDoneButton(leerkist::WindowChain& chain) {
    chain.arithmetic1()->showAndActivate();
    auto* timer = new QElapsedTimer;
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, watch, [timer, watch] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            box->accept();
        } else if (isShown(QStringLiteral("spelling2Window"))) {
            report(timer->nsecsElapsed());
            watch->stop();
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        }
    });
    QTimer::singleShot(50, qApp, [&chain, timer, watch] {
        watch->start(0);
        timer->start();
        chain.arithmetic1()->findChild<QPushButton*>(QStringLiteral("doneButton"))->click();
    });
}

// Times from a click of "Klik hier!" until the player is playing, then ends the program.
void timeMusic(leerkist::WindowChain& chain) {
    chain.closing()->showAndActivate();
    auto* timer = new QElapsedTimer;
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, watch, [&chain, timer, watch] {
        auto* player = chain.closing()->findChild<leerkist::TunePlayer*>(QStringLiteral("tunePlayer"));
        if (player && player->isPlaying()) {
            report(timer->nsecsElapsed());
            watch->stop();
            QCoreApplication::quit();
        } else if (timer->elapsed() > 20000) {
            std::puts("ms failed");
            QCoreApplication::exit(1);
        }
    });
    QTimer::singleShot(50, qApp, [&chain, timer, watch] {
        timer->start();
        watch->start(1);
        chain.closing()->findChild<QPushButton*>(QStringLiteral("playButton"))->click();
    });
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "startup";
    return leerkist::runProgram(argc, argv, leerkist::Edition::Music, [mode](leerkist::WindowChain& chain) {
        if (std::strcmp(mode, "klaar") == 0)
            timeDoneButton(chain);
        else if (std::strcmp(mode, "music") == 0)
            timeMusic(chain);
        else
            new PaintProbe(chain.spelling1());
    });
}
