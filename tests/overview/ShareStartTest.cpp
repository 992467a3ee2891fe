// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's program never waits for a share that stopped answering (a FUSE mount, bindfs, whose file
// system process is stopped): not at its start, when the folder it opens without being told is on that
// share, and not while a class on the teacher's own disk has a child's folder linked onto it. The window
// shows, answers, says that the folder does not answer, and closing it ends the program.
#include "overview/models/ClassTableModel.h"
#include "overview/loading/OverviewController.h"
#include "overview/widgets/OverviewWindow.h"

#include "IsolatedSettings.h"
#include "StoppableShare.h"
#include "support/BindMount.h"
#include "support/NoLogins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/types.h>
#include <thread>

namespace leerkist::overview {

using results::FolderKind;
namespace {

using namespace std::chrono_literals;
using testsupport::knowsNoLogin;

// Lets a stopped share answer again after `limit`: a window that waits for the share then goes on, and the
// test fails instead of hanging. end() tells whether it had to.
class ShareRescue {
  public:
    ShareRescue(pid_t server, std::chrono::milliseconds limit)
        : thread_([this, server, limit] {
              std::unique_lock lock(mutex_);
              if (!wake_.wait_for(lock, limit, [this] { return ended_; })) {
                  ::kill(server, SIGCONT);
                  rescued_ = true;
              }
          }) {}
    ~ShareRescue() { end(); }
    ShareRescue(const ShareRescue&) = delete;
    ShareRescue& operator=(const ShareRescue&) = delete;

    bool end() {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
        return rescued_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool ended_ = false;
    bool rescued_ = false;
    std::thread thread_; // last: it starts once everything above is in place
};

constexpr int Generous = 20000;
constexpr int NoAnswerSaid = 4 * (OverviewController::PollMs + OverviewController::NoAnswerMs);

// The server's disk with a class of two children, anna and bram, shared through the mount at share/; and a
// class on the teacher's own disk, local/klas, with a child of its own, cor, and bram's folder on the share
// linked in by an administrator.
class ShareStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        forgetWindowState();
        threadsBefore_ = threadCount();
        ASSERT_TRUE(scratch_.isValid());
        for (const char* folder : {"disk/klas/anna", "disk/klas/bram", "share", "local/klas/cor", "home"})
            ASSERT_TRUE(QDir(scratch_.path()).mkpath(QString::fromLatin1(folder)));
        writeDecemberRun(disk() + QStringLiteral("/klas/anna"), 9);
        writeDecemberRun(disk() + QStringLiteral("/klas/bram"), 10);
        writeDecemberRun(localClass() + QStringLiteral("/cor"), 11);
        ASSERT_TRUE(
            QFile::link(share() + QStringLiteral("/klas/bram"), localClass() + QStringLiteral("/bram")));
        mount_.emplace(disk().toStdString(), share().toStdString());
        if (mount_->fuseAbsent())
            GTEST_SKIP() << mount_->failure();
        ASSERT_TRUE(mount_->mounted()) << mount_->failure();
        server_.serve(mount_->serverPid());
        ASSERT_GT(server_.pid(), 0) << "no bindfs process serves " << share().toStdString();
    }
    void TearDown() override {
        // The share answers again before anything leaves it, whatever the test came to, and the threads a
        // window left waiting on it have ended.
        resume();
        EXPECT_TRUE(QTest::qWaitFor([this] { return threadCount() <= threadsBefore_; }, Generous))
            << threadCount() << " threads, " << threadsBefore_ << " before the test";
        if (mount_) {
            EXPECT_EQ(mount_->unmount(), "");
        }
        forgetWindowState();
    }

    QString disk() const { return scratch_.filePath(QStringLiteral("disk")); }
    QString share() const { return scratch_.filePath(QStringLiteral("share")); }
    QString localClass() const { return scratch_.filePath(QStringLiteral("local/klas")); }


    void stop() { server_.stop(); }
    void resume() { server_.resume(); }

    // leerkist-resultaten as the teacher starts it, in a home of the test's own: its settings, its index and
    // its default folder there.
    void startProgram(QProcess& program, const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), scratch_.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("LEERKIST_HOME"),
                           scratch_.filePath(QStringLiteral("home/Leerkist")));
        // Under AddressSanitizer: its leak check at exit stops every thread first, and a thread waiting on a
        // stopped FUSE server cannot be stopped, so the check (not the program) would wait as long as the
        // share.
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (sanitizer.isEmpty() ? QString() : sanitizer + QLatin1Char(':')) +
                               QStringLiteral("detect_leaks=0"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(scratch_.filePath(QStringLiteral("home")));
        program.start(QStringLiteral(LEERKIST_SHARE_START_PROBE), arguments);
    }
    QString configHome() const { return scratch_.filePath(QStringLiteral("config")); }

    // The threads of this test program that bear its name, as every std::thread does (the readers' among
    // them); Qt's own pool names its threads, and keeps them for a while.
    static qsizetype threadCount() {
        const auto nameOf = [](const QString& task) {
            QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
            return name.open(QIODevice::ReadOnly) ? name.readAll() : QByteArray();
        };
        const QByteArray program = nameOf(QString::number(QCoreApplication::applicationPid()));
        const QStringList tasks =
            QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return std::count_if(tasks.begin(), tasks.end(),
                             [&](const QString& task) { return nameOf(task) == program; });
    }

    QTemporaryDir scratch_;
    std::optional<testsupport::BindMount> mount_;
    ShareServer server_;
    qsizetype threadsBefore_ = 0;
};

// What the program says next, within `ms` (empty when nothing): a deadline for a program that never says
// it, not a measure of its speed.
std::string nextLine(QProcess& program, int ms) {
    QDeadlineTimer deadline(ms);
    while (!program.canReadLine() && !deadline.hasExpired() && program.state() == QProcess::Running)
        program.waitForReadyRead(100);
    return program.readLine().trimmed().toStdString();
}

int runsOf(const OverviewWindow& window, const QString& child) {
    const QAbstractItemModel* rows = window.findChild<QTableView*>(QStringLiteral("classTable"))->model();
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->index(row, ClassTableModel::NameColumn).data().toString() == child)
            return rows->index(row, ClassTableModel::RunsColumn).data().toInt();
    return -1;
}

// Fault 1 of issue 36: the folder chosen last was looked at on the GUI thread before there was a window, so
// with its share stopped no window ever came.
TEST_F(ShareStartTest, TheWindowShowsWithTheFolderOfLastTimeOnAStoppedShare) {
    const QString lastFolder = share() + QStringLiteral("/klas");
    {
        QSettings settings(configHome() + QStringLiteral("/leerkist/resultaten.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("folder"), lastFolder);
    }
    ASSERT_NO_FATAL_FAILURE(stop());
    QProcess program;
    startProgram(program, {});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_EQ(nextLine(program, Generous), "venster " + lastFolder.toStdString()) << "no window";
    ASSERT_EQ(nextLine(program, NoAnswerSaid), "antwoordt niet");
    program.write("week\n");
    ASSERT_EQ(nextLine(program, Generous), "week");
    program.write("dicht\n");
    ASSERT_EQ(nextLine(program, Generous), "dicht");
    // Nothing waits for the share: the program ends while it still does not answer.
    const bool ended = program.waitForFinished(10000);
    EXPECT_TRUE(ended) << "still running with the share stopped";
    EXPECT_TRUE(server_.stopped());
    resume();
    if (!ended)
        program.waitForFinished(10000);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // The folder stays the one to start in: it was not found gone, only not answering.
    EXPECT_EQ(QSettings(configHome() + QStringLiteral("/leerkist/resultaten.conf"), QSettings::IniFormat)
                  .value(QStringLiteral("folder"))
                  .toString(),
              lastFolder);
}

// Fault 6 of issue 36: whether a watch could be added was judged for the class folder alone, so a child's
// folder linked onto a share was given to the watcher, on the GUI thread, as if it were on the local disk.
TEST_F(ShareStartTest, AChildLinkedOntoTheShareIsNeverGivenToTheWatcher) {
    OverviewController controller(nullptr, scratch_.filePath(QStringLiteral("index.sqlite")), knowsNoLogin);
    controller.open(localClass());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.kindKnown() && !controller.isReading(); }, Generous));
    ASSERT_EQ(controller.kind(), FolderKind::Class);
    ASSERT_EQ(controller.childrenRead(), 2);
    const auto* watcher = controller.findChild<QFileSystemWatcher*>();
    ASSERT_NE(watcher, nullptr);
    const QStringList watched = watcher->files() + watcher->directories();
    // The local children are followed by their notices ...
    EXPECT_TRUE(watched.contains(localClass())) << watched.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(watched.contains(localClass() + QStringLiteral("/cor/UitkomstenKind.txt")))
        << watched.join(QLatin1Char(' ')).toStdString();
    // ... the linked one only by the poll: none of its paths is watched, by either name.
    for (const QString& path : watched) {
        EXPECT_FALSE(path.startsWith(localClass() + QStringLiteral("/bram"))) << path.toStdString();
        EXPECT_FALSE(path.startsWith(share())) << path.toStdString();
        EXPECT_FALSE(path.startsWith(disk())) << path.toStdString();
    }
}

// Fault 6 in the window: what a child's linked folder gave is handed to the window after its share stopped
// answering. The window keeps answering, says the folder does not answer, and its period applies.
TEST_F(ShareStartTest, AChildLinkedOntoAStoppedShareLeavesTheWindowAnswering) {
    auto window = std::make_unique<OverviewWindow>(localClass(), knowsNoLogin);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isClass(); }, Generous));
    // The children are being read: the GUI thread does nothing meanwhile (no event is handled), so what the
    // reads find waits to be handed over until after the share stopped, and the kernel's knowledge of the
    // share's names (one second by FUSE's default) is gone.
    std::this_thread::sleep_for(1s);
    ASSERT_NO_FATAL_FAILURE(stop());
    std::this_thread::sleep_for(1500ms);
    ShareRescue rescue(server_.pid(), 15s);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return runsOf(*window, QStringLiteral("bram")) == 1 &&
                   runsOf(*window, QStringLiteral("cor")) == 1;
        },
        Generous));
    // The next look for changes waits for bram's folder: the window says so, going on answering.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return window->statusBar()->currentMessage().startsWith(QStringLiteral("De map antwoordt niet"));
        },
        NoAnswerSaid))
        << window->statusBar()->currentMessage().toStdString();
    window->setPeriod(RunPeriod::ThisWeek, QDate(2026, 12, 28));
    EXPECT_EQ(runsOf(*window, QStringLiteral("bram")), 0) << "the period applied while the share hangs";
    window->setPeriod(RunPeriod::Everything, QDate(2026, 12, 28));
    EXPECT_EQ(runsOf(*window, QStringLiteral("bram")), 1);
    window->close();
    window.reset();
    EXPECT_FALSE(rescue.end()) << "the window waited for the share until the test let it answer again";
}

// Closing the window ends the program while a child's folder linked onto the share does not answer.
TEST_F(ShareStartTest, ClosingEndsTheProgramWhileAChildLinkedOntoTheShareHangs) {
    QProcess program;
    startProgram(program, {localClass()});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_EQ(nextLine(program, Generous), "venster " + localClass().toStdString());
    ASSERT_EQ(nextLine(program, Generous), "gelezen");
    ASSERT_NO_FATAL_FAILURE(stop());
    ASSERT_EQ(nextLine(program, NoAnswerSaid), "antwoordt niet");
    program.write("week\n");
    ASSERT_EQ(nextLine(program, Generous), "week");
    program.write("dicht\n");
    ASSERT_EQ(nextLine(program, Generous), "dicht");
    const bool ended = program.waitForFinished(10000);
    EXPECT_TRUE(ended) << "still running with the share stopped";
    resume();
    if (!ended)
        program.waitForFinished(10000);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

} // namespace
} // namespace leerkist::overview
