// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every window of both editions to PNG files in the folder given on the command line, so the
// layouts can be looked at without clicking through the exercises.
#include "app/Startup.h"
#include "app/WindowChain.h"
#include "desktop/ChainWindow.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    leerkist::prepareApplication();

    int failures = 0;
    for (const auto& [edition, name] : {std::pair{leerkist::Edition::Music, "music"},
                                        std::pair{leerkist::Edition::Silent, "silent"}}) {
        leerkist::WindowChain chain(edition);
        const std::array<leerkist::ChainWindow*, leerkist::WindowChain::Length> windows = chain.windows();
        for (std::size_t i = 0; i < windows.size(); ++i) {
            windows[i]->showAndActivate();
            QApplication::processEvents();
            // Files sort in chain order: music-1-spelling1Window.png, music-2-arithmetic1Window.png, ...
            const QString file = folder.filePath(
                QStringLiteral("%1-%2-%3.png").arg(QLatin1String(name)).arg(i + 1).arg(windows[i]->objectName()));
            if (!windows[i]->grab().save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(file));
            }
            windows[i]->hide();
        }
    }
    return failures == 0 ? 0 : 1;
}
