// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/ResultsRunWriter.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTime>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace leerkist::overview {

// The process that serves a test's FUSE share: stopped, the share stops answering; let go on, it answers
// again.
class ShareServer {
public:
    void serve(pid_t server) { server_ = server; }
    pid_t pid() const { return server_; }
    bool stopped() const { return stopped_; }
    void stop() {
        ASSERT_EQ(::kill(server_, SIGSTOP), 0);
        stopped_ = true;
    }
    void resume() {
        if (stopped_)
            ::kill(server_, SIGCONT);
        stopped_ = false;
    }

private:
    pid_t server_ = 0;
    bool stopped_ = false;
};

// A run as a child's PC writes it in `childFolder`, last written at 9 o'clock that day of December 2026
// (never now: the tests' periods lie around that month).
inline void writeDecemberRun(const QString& childFolder, int day) {
    const QString path = childFolder + QStringLiteral("/UitkomstenKind.txt");
    testsupport::ResultsRunWriter(path.toStdString())
        .spelling1(15, 0, testsupport::localTime(2026, 12, day, 9, 0, 0));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, day), QTime(9, 0)), QFileDevice::FileModificationTime));
}

} // namespace leerkist::overview
