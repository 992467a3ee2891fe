// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The music edition as the program runs it, driven to the moment its main window is closed: with the tune
// playing ("playing"), right after the click that starts it ("loading"), or without a click ("silent").
// Says "closing" on standard error just before the main window is closed.
#include "app/ClosingWindow.h"
#include "app/Spelling1Window.h"
#include "app/Startup.h"
#include "app/WindowChain.h"
#include "desktop/TunePlayer.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string moment = argc > 1 ? argv[1] : "playing";
    return leerkist::runProgram(1, argv, leerkist::Edition::Music, [moment](leerkist::WindowChain& chain) {
        leerkist::ClosingWindow* closing = chain.closing();
        leerkist::Spelling1Window* main = chain.spelling1();
        const auto closeMain = [main] {
            std::fputs("closing\n", stderr);
            std::fflush(stderr);
            main->close();
        };
        closing->showAndActivate();
        QTimer::singleShot(0, closing, [=] {
            if (moment == "silent") {
                closeMain();
                return;
            }
            closing->findChild<QPushButton*>(QStringLiteral("playButton"))->click();
            if (moment == "loading") {
                closeMain();
                return;
            }
            auto* player = closing->findChild<leerkist::TunePlayer*>(QStringLiteral("tunePlayer"));
            auto* watch = new QTimer(closing);
            QObject::connect(watch, &QTimer::timeout, closing, [=] {
                if (player->isPlaying() && player->positionMs() > 200) {
                    watch->stop();
                    closeMain();
                }
            });
            watch->start(10);
        });
    });
}
