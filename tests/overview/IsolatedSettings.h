// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace leerkist::overview {

// The overview remembers its window between starts: in the tests in a folder of the test program's own,
// never the user's. So is the home, where the save dialog starts in the documents folder (made when it is
// not there) and where the launchers' folder ~/Leerkist is looked for.
class IsolatedSettings : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(settings_.isValid());
        ASSERT_TRUE(home_.isValid());
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        qputenv("HOME", QFile::encodeName(home_.path()));
        qunsetenv("XDG_CONFIG_HOME");
    }

private:
    QTemporaryDir settings_;
    QTemporaryDir home_;
};

inline ::testing::Environment* const isolatedSettings = ::testing::AddGlobalTestEnvironment(new IsolatedSettings);

// Forgets what an earlier window remembered, so each test starts as a first start.
inline void forgetWindowState() {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("leerkist"), QStringLiteral("resultaten"))
        .clear();
}

} // namespace leerkist::overview
