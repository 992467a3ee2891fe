// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Two whole runs in a class folder on a school's share, modelled by a FUSE mount (bindfs) of a folder that
// stands for the server's disk: the second run keeps the first one's file, byte for byte and with its time.
#include "e2e/ChainRunTest.h"
#include "support/BindMount.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace leerkist::testing {
namespace {

class ShareRunTest : public ChainRunTest {
protected:
    void SetUp() override {
        ChainRunTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(QDir().mkdir(disk()));
        ASSERT_TRUE(QDir().mkdir(share()));
        mount_.emplace(disk().toStdString(), share().toStdString());
        if (mount_->fuseAbsent())
            GTEST_SKIP() << mount_->failure();
        ASSERT_TRUE(mount_->mounted()) << mount_->failure();
        // The program works in the class folder as the children's PCs see it.
        ASSERT_TRUE(QDir::setCurrent(share()));
    }
    void TearDown() override {
        // Out of the mount first, then off with it, whatever the test came to.
        ChainRunTest::TearDown();
        if (mount_) {
            EXPECT_EQ(mount_->unmount(), "");
        }
    }

    QString disk() const { return pathOf(QStringLiteral("disk")); }
    QString share() const { return pathOf(QStringLiteral("share")); }

    // The whole chain of one edition.
    void runWholeChain(Edition edition) {
        start(edition);
        ASSERT_NO_FATAL_FAILURE(answerSpelling1());
        ASSERT_NO_FATAL_FAILURE(answerTheRest());
        hideAll();
        app.reset();
    }

private:
    std::optional<testsupport::BindMount> mount_;
};

TEST_F(ShareRunTest, TheNextRunKeepsTheFirstByteForByteWithTheTimeItLastWrote) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(LEERKIST_DATA_DIR "/Raadsel.txt"), share() + "/Raadsel.txt"));
    ASSERT_NO_FATAL_FAILURE(runWholeChain(Edition::Music));
    const QString results = share() + "/UitkomstenKind.txt";
    ASSERT_EQ(readBytes(results), workedResultsFile(Edition::Music));
    // That run last wrote on Monday morning, to the nanosecond: a copy made now cannot carry it by chance.
    const timespec lastWrite{1797237015, 123456789}; // 2026-12-14 08:30:15 UTC
    const timespec times[2] = {lastWrite, lastWrite};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(results).constData(), times, 0), 0)
        << "errno " << errno;

    // The next run, of the other edition, replaces the file at the end of its first exercise.
    ASSERT_NO_FATAL_FAILURE(runWholeChain(Edition::Silent));

    // As the children's PCs see the class folder, and on the server's disk behind it.
    for (const QString& folder : {share(), disk()}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(readBytes(folder + "/UitkomstenKind.txt"), workedResultsFile(Edition::Silent));
        const QStringList kept = QDir(folder + "/Uitkomsten").entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(kept.size(), 1) << kept.join(QStringLiteral(", ")).toStdString();
        const QString copy = folder + "/Uitkomsten/" + kept[0];
        EXPECT_EQ(readBytes(copy), workedResultsFile(Edition::Music));
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &info), 0) << "errno " << errno;
        EXPECT_EQ(info.st_mtim.tv_sec, lastWrite.tv_sec);
        EXPECT_EQ(info.st_mtim.tv_nsec, lastWrite.tv_nsec);
    }
}

} // namespace
} // namespace leerkist::testing
