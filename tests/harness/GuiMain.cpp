// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every window test: one application for all tests, set up as the programs set it up.
#include "app/Startup.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Window tests never need a display; listing the tests at build time has no environment of its own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", LEERKIST_TEST_PLATFORM);
    QApplication app(argc, argv);
    leerkist::prepareApplication();
    return RUN_ALL_TESTS();
}
