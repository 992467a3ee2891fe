// The music edition under measurement. Modes:
//   startup  start exactly as P_Leerkist does; print "painted" once the first window is painted, then end
//   klaar    time a click on "Klaar!" of the first sheet of sums until its message box is on screen
//   music    time a click on "Klik hier!" until the tune is playing
// The respond modes print "ms <milliseconds>" and expect the data files in the current folder.
#include "PaintProbe.h"
#include "platform/TMediaPlayer.h"
#include "windows/P_Leerkist.h"
#include "windows/U_Leerkist.h"
#include "windows/Unit2.h"
#include "windows/Unit6.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

void Report(qint64 nanoseconds) {
    std::printf("ms %.3f\n", static_cast<double>(nanoseconds) / 1e6);
    std::fflush(stdout);
}

// Times from a click of "Klaar!" until the summary box is shown, then closes it and ends the program.
void TimeKlaar(leerkist::Leerkist& chain) {
    chain.Form2->Show();
    auto* timer = new QElapsedTimer;
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [timer, watch] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            Report(timer->nsecsElapsed());
            watch->stop();
            box->accept();
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        }
    });
    QTimer::singleShot(50, qApp, [&chain, timer, watch] {
        watch->start(0);
        timer->start();
        chain.Form2->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
}

// Times from a click of "Klik hier!" until the player is playing, then ends the program.
void TimeMusic(leerkist::Leerkist& chain) {
    chain.Form6->Show();
    auto* timer = new QElapsedTimer;
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [&chain, timer, watch] {
        auto* player = chain.Form6->findChild<leerkist::TMediaPlayer*>(QStringLiteral("MediaPlayer1"));
        if (player && player->IsPlaying()) {
            Report(timer->nsecsElapsed());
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
        chain.Form6->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "startup";
    return leerkist::RunProgram(argc, argv, leerkist::Edition::Music, [mode](leerkist::Leerkist& chain) {
        if (std::strcmp(mode, "klaar") == 0)
            TimeKlaar(chain);
        else if (std::strcmp(mode, "music") == 0)
            TimeMusic(chain);
        else
            new PaintProbe(chain.Form1.get());
    });
}
