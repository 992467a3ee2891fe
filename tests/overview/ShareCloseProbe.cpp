// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window on a folder, closed while the folder does not answer: prints "gelezen" once the
// folder is read, "antwoordt niet" once the window says the folder stopped answering, then closes the
// window as the teacher does and prints "dicht"; the process should then end at once.
#include "overview/app/OverviewProgram.h"
#include "overview/widgets/OverviewWindow.h"

#include <QApplication>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: overview_share_close_probe FOLDER\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    leerkist::overview::prepareOverviewApplication(app);
    leerkist::overview::OverviewWindow window(QString::fromLocal8Bit(argv[1]));
    window.show();
    const auto say = [](const char* line) {
        std::printf("%s\n", line);
        std::fflush(stdout);
    };
    QObject::connect(
        &window, &leerkist::overview::OverviewWindow::readingFinished, &window,
        [say] { say("gelezen"); }, Qt::SingleShotConnection);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
        if (window.statusBar()->currentMessage().startsWith(QStringLiteral("De map antwoordt niet"))) {
            watch.stop();
            say("antwoordt niet");
            window.close();
            say("dicht");
        }
    });
    watch.start(50);
    return QApplication::exec();
}
