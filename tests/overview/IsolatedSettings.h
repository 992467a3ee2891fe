// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace leerkist::overview {

// The overview remembers its window between starts: in the tests in a folder of the test program's own,
// never the user's. (The test program's home folder is its own too: see OverviewTestMain.cpp.)
class IsolatedSettings : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(settings_.isValid());
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    }

private:
    QTemporaryDir settings_;
};

inline ::testing::Environment* const isolatedSettings = ::testing::AddGlobalTestEnvironment(new IsolatedSettings);

// Forgets what an earlier window remembered, so each test starts as a first start.
inline void forgetWindowState() {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("leerkist"), QStringLiteral("resultaten"))
        .clear();
}

} // namespace leerkist::overview
