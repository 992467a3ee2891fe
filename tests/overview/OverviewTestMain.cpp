// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the overview's window tests: one application for all tests, set up as leerkist-resultaten
// sets up its own.
#include "overview/app/OverviewProgram.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A home folder of the test program's own: the index of what was read (in Qt's test mode under the home
    // folder's .qttest), what Qt's dialogs remember, the documents folder the save dialog starts in (made
    // when it is not there) and the launchers' ~/Leerkist are never the user's, nor another test program's
    // that runs at the same time (on another day, it would forget what this one read).
    const QTemporaryDir home;
    if (!home.isValid())
        return EXIT_FAILURE;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    // Window tests never need a display; listing the tests at build time has no environment of its own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", LEERKIST_TEST_PLATFORM);
    QApplication app(argc, argv);
    leerkist::overview::prepareOverviewApplication(app);
    return RUN_ALL_TESTS();
}
