// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window on a class folder on a school's share, modelled by a FUSE mount (bindfs) of a folder
// that stands for the server's disk: runs written behind the mount, as by the children's PCs, appear by
// the poll; a share whose file system process is stopped leaves the window answering, is said, and is
// caught up with once it answers again; and closing the window ends the program while the share hangs. On a
// share whose every call is slow (slowfs), one child's folder is read several files at once.
// Saving beside a share that stopped: the save dialog, started where the share's mount point lies in the
// working folder, never waits for it; a report still being written to the share at close is finished once
// the share answers, or the teacher is asked, and the program ends either way.
#include "overview/models/ClassTableModel.h"
#include "overview/loading/OverviewController.h"
#include "overview/widgets/OverviewWindow.h"

#include "IsolatedSettings.h"
#include "StoppableShare.h"
#include "WindowReading.h"
#include "support/BindMount.h"
#include "support/NoLogins.h"
#include "support/ResultsRunWriter.h"
#include "support/SlowMount.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sys/types.h>

// GoogleTest prints texts in its messages as text.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace leerkist::overview {
namespace {

using testsupport::knowsNoLogin;
using testsupport::localTime;
using testsupport::ResultsRunWriter;

// The next line a probe prints, within `ms`; empty when none comes.
QString nextLine(QProcess& probe, int ms) {
    QDeadlineTimer deadline(ms);
    while (!probe.canReadLine() && !deadline.hasExpired() && probe.state() == QProcess::Running)
        probe.waitForReadyRead(50);
    return QString::fromLocal8Bit(probe.readLine()).trimmed();
}

// Reads the probe's lines until one starts with `start`, within `ms`; gives the rest of that line, or
// nothing when no such line comes (the lines read on the way are in `seen`).
std::optional<QString> lineStarting(QProcess& probe, const QString& start, int ms, QStringList& seen) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        const QString line = nextLine(probe, static_cast<int>(deadline.remainingTime()));
        if (line.isEmpty() && probe.state() != QProcess::Running && !probe.canReadLine())
            return std::nullopt;
        if (line.isEmpty())
            continue;
        seen << line;
        if (line.startsWith(start))
            return line.mid(start.size());
    }
    return std::nullopt;
}

std::string said(const QStringList& seen) {
    return seen.join(QStringLiteral(" | ")).toStdString();
}

class ShareWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        forgetWindowState();
        ASSERT_TRUE(scratch_.isValid());
        ASSERT_TRUE(QDir(scratch_.path()).mkpath(QStringLiteral("disk/klas/anna")));
        ASSERT_TRUE(QDir(scratch_.path()).mkpath(QStringLiteral("disk/klas/bram")));
        ASSERT_TRUE(QDir(scratch_.path()).mkpath(QStringLiteral("share")));
        writeDecemberRun(disk() + QStringLiteral("/klas/anna"), 9);
        writeDecemberRun(disk() + QStringLiteral("/klas/bram"), 10);
        ASSERT_TRUE(QDir(scratch_.path()).mkpath(QStringLiteral("home")));
        mount_.emplace(disk().toStdString(), share().toStdString());
        if (mount_->fuseAbsent())
            GTEST_SKIP() << mount_->failure();
        ASSERT_TRUE(mount_->mounted()) << mount_->failure();
        server_.serve(mount_->serverPid());
        ASSERT_GT(server_.pid(), 0) << "no bindfs process serves " << share().toStdString();
    }
    void TearDown() override {
        // The share answers again before anything leaves it, whatever the test came to.
        resume();
        if (mount_) {
            EXPECT_EQ(mount_->unmount(), "");
        }
    }

    QString disk() const { return scratch_.filePath(QStringLiteral("disk")); }
    QString share() const { return scratch_.filePath(QStringLiteral("share")); }


    // The probe ends by itself while the share is still stopped (`seen`: what it said), then the share answers
    // again.
    void expectEndedWhileTheShareIsStopped(QProcess& probe, const std::string& seen) {
        const bool ended = probe.waitForFinished(10000);
        EXPECT_TRUE(ended) << "still running with the share stopped: " << seen;
        EXPECT_TRUE(server_.stopped());
        resume();
        if (!ended && !probe.waitForFinished(10000)) {
            probe.kill();
            probe.waitForFinished(10000);
        }
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    }

    void stop() { server_.stop(); }
    void resume() { server_.resume(); }

    // The report chosen on the share in the save dialog, while the share answers and the class is still
    // read; then the share stops, and the probe's reading goes on: the report is written to a share that
    // stopped.
    void chosenThenStopped(QProcess& probe, QStringList& seen) {
        ASSERT_TRUE(lineStarting(probe, QStringLiteral("gekozen"), 20000, seen)) << said(seen);
        ASSERT_NO_FATAL_FAILURE(stop());
        ASSERT_EQ(probe.write("verder\n"), 7);
    }

    // A program that shows the window, as started by the launchers, in the working folder `workingFolder`
    // and with a home of its own (without a documents folder, as on a fresh account).
    void startProbe(QProcess& probe, const QString& program, const QStringList& arguments,
                    const QString& workingFolder) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), scratch_.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch_.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), scratch_.filePath(QStringLiteral("cache")));
        // Under AddressSanitizer: its leak check at exit stops every thread first, and a thread waiting on a
        // stopped FUSE server cannot be stopped, so the check (not the program) would wait as long as the
        // share.
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (sanitizer.isEmpty() ? QString() : sanitizer + QLatin1Char(':')) +
                               QStringLiteral("detect_leaks=0"));
        probe.setProcessEnvironment(environment);
        probe.setWorkingDirectory(workingFolder);
        probe.start(program, arguments);
    }

    QTemporaryDir scratch_;
    std::optional<testsupport::BindMount> mount_;
    ShareServer server_;
};

int runsOf(const OverviewWindow& window, const QString& child) {
    const auto* table = window.findChild<QTableView*>(QStringLiteral("classTable"));
    const QAbstractItemModel* rows = table->model();
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->index(row, ClassTableModel::NameColumn).data().toString() == child)
            return rows->index(row, ClassTableModel::RunsColumn).data().toInt();
    return -1;
}

TEST_F(ShareWindowTest, ARunFromAnotherPcAppearsAndAShareThatStopsAnsweringIsSaidThenCaughtUpWith) {
    OverviewWindow window(share() + QStringLiteral("/klas"), knowsNoLogin);
    window.show();
    ASSERT_TRUE(readWhole(window));
    ASSERT_TRUE(window.isClass());
    EXPECT_EQ(runsOf(window, QStringLiteral("anna")), 1);

    // No change notice comes from another PC: the poll finds the run.
    writeDecemberRun(disk() + QStringLiteral("/klas/anna"), 11);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return runsOf(window, QStringLiteral("anna")) == 2; }, 4 * OverviewController::PollMs))
        << runsOf(window, QStringLiteral("anna"));

    // The share stops answering while a child writes a run: the window goes on answering and says so.
    ASSERT_NO_FATAL_FAILURE(stop());
    writeDecemberRun(disk() + QStringLiteral("/klas/bram"), 12);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return window.statusBar()->currentMessage().startsWith(QStringLiteral("De map antwoordt niet"));
        },
        4 * (OverviewController::PollMs + OverviewController::NoAnswerMs)))
        << window.statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(window.statusBar()->currentMessage().contains(QStringLiteral("; dit is de stand van ")))
        << window.statusBar()->currentMessage().toStdString();
    // The last week of December holds none of bram's runs.
    window.setPeriod(RunPeriod::ThisWeek, QDate(2026, 12, 28));
    EXPECT_EQ(runsOf(window, QStringLiteral("bram")), 0) << "the period applied while the share hangs";
    window.setPeriod(RunPeriod::Everything, QDate(2026, 12, 28));
    EXPECT_EQ(runsOf(window, QStringLiteral("bram")), 1);

    // Once it answers again, the window catches up by itself.
    resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return runsOf(window, QStringLiteral("bram")) == 2; },
                        4 * OverviewController::PollMs + 5000))
        << runsOf(window, QStringLiteral("bram"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.statusBar()->currentMessage().isEmpty(); }, 2000))
        << window.statusBar()->currentMessage().toStdString();
    ASSERT_TRUE(readWhole(window));
    window.close();
}

TEST_F(ShareWindowTest, ClosingTheWindowEndsTheProgramWhileTheShareHangs) {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), scratch_.filePath(QStringLiteral("cache")));
    // Under AddressSanitizer: its leak check at exit stops every thread first, and a thread waiting on a
    // stopped FUSE server cannot be stopped, so the check (not the program) would wait as long as the share.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (sanitizer.isEmpty() ? QString() : sanitizer + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(LEERKIST_SHARE_CLOSE_PROBE), {share() + QStringLiteral("/klas")});
    ASSERT_TRUE(probe.waitForStarted());
    const auto said = [&probe](const QByteArray& line, int ms) {
        QDeadlineTimer deadline(ms);
        while (!probe.canReadLine() && !deadline.hasExpired() && probe.state() == QProcess::Running)
            probe.waitForReadyRead(100);
        return probe.readLine().trimmed() == line;
    };
    ASSERT_TRUE(said("gelezen", 20000));
    ASSERT_NO_FATAL_FAILURE(stop());
    ASSERT_TRUE(said("antwoordt niet", 4 * (OverviewController::PollMs + OverviewController::NoAnswerMs)));
    ASSERT_TRUE(said("dicht", 5000));
    // Nothing waits for the read that hangs: the program ends while the share still does not answer.
    expectEndedWhileTheShareIsStopped(probe, {});
}

// One child's history on a share where every call takes a while: its files are read several at once, as
// a class's children are, and the window shows every run.
TEST(SlowShareChildTest, OneChildsFilesAreReadSeveralAtOnce) {
    forgetWindowState();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString child = scratch.filePath(QStringLiteral("disk/anna"));
    const QString share = scratch.filePath(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkpath(child) && QDir().mkpath(share));
    constexpr int Runs = 40;
    const ResultsRunWriter writer(QDir(child).filePath(QStringLiteral("UitkomstenKind.txt")).toStdString());
    for (int run = 0; run < Runs; ++run)
        writer.spelling1(1 + run % 15, 0, localTime(2026, 12, 1 + run / 3, 9 + run % 3, 0, 0));
    const std::string disk = scratch.filePath(QStringLiteral("disk")).toStdString();
    testsupport::SlowMount mount(disk, share.toStdString(), 20);
    if (mount.fuseAbsent())
        GTEST_SKIP() << mount.failure();
    ASSERT_TRUE(mount.mounted()) << mount.failure();
    ASSERT_TRUE(mount.mostInFlight().has_value()); // from here on
    {
        OverviewWindow window(share + QStringLiteral("/anna"), knowsNoLogin);
        ASSERT_TRUE(readWhole(window));
        const auto* runs = window.findChild<QTableView*>(QStringLiteral("runTable"));
        EXPECT_EQ(runs->model()->rowCount(), Runs);
    }
    const std::optional<std::uint64_t> inFlight = mount.mostInFlight();
    ASSERT_TRUE(inFlight.has_value());
    EXPECT_GE(*inFlight, 4u) << "the child's files were read one after another";
    EXPECT_EQ(mount.unmount(), "");
}

// Ctrl+S with the share stopped while the program's working folder holds its mount point, as a teacher's
// home holds a mounted share: the save dialog opens on the teacher's own documents folder, the name typed is
// taken, the report is written, and closing the window ends the program while the share still hangs.
TEST_F(ShareWindowTest, TheSaveDialogNeverWaitsForAShareInTheWorkingFolder) {
    ASSERT_NO_FATAL_FAILURE(stop());
    QProcess probe;
    startProbe(
        probe, QStringLiteral(LEERKIST_EXPORT_PROBE),
        {QStringLiteral("dialog"), disk() + QStringLiteral("/klas"), QStringLiteral("verslag groep 4.pdf")},
        scratch_.path());
    ASSERT_TRUE(probe.waitForStarted());
    QStringList seen;
    EXPECT_TRUE(lineStarting(probe, QStringLiteral("gelezen"), 20000, seen)) << said(seen);
    const std::optional<QString> shown = lineStarting(probe, QStringLiteral("dialoog "), 10000, seen);
    ASSERT_TRUE(shown) << said(seen);
    const QString documents = scratch_.filePath(QStringLiteral("home/Documents"));
    EXPECT_EQ(*shown, documents) << "the dialog starts on the teacher's own disk";
    EXPECT_EQ(lineStarting(probe, QStringLiteral("getypt "), 5000, seen),
              QStringLiteral("verslag groep 4.pdf"))
        << said(seen);
    EXPECT_TRUE(lineStarting(probe, QStringLiteral("bevestigd"), 5000, seen)) << said(seen);
    const std::optional<QString> saved = lineStarting(probe, QStringLiteral("opgeslagen "), 10000, seen);
    EXPECT_TRUE(saved) << "the window froze in the save dialog: " << said(seen);
    if (saved) {
        EXPECT_EQ(QDir::cleanPath(*saved), QDir(documents).filePath(QStringLiteral("verslag groep 4.pdf")));
    }
    EXPECT_TRUE(lineStarting(probe, QStringLiteral("dicht"), 5000, seen)) << said(seen);
    expectEndedWhileTheShareIsStopped(probe, said(seen));
    QFile report(QDir(documents).filePath(QStringLiteral("verslag groep 4.pdf")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.read(5) == "%PDF-");
}

// Qt's dialogs remember their places in Qt's own settings, shared by every Qt program of the teacher: a
// sidebar, a history and the folder last visited, here all on the class's share, which has stopped. With the
// window open on that share, the save dialog and "Andere map…" each open on the teacher's own documents
// folder and can be cancelled, and the window then closes and the program ends, all while the share hangs.
TEST_F(ShareWindowTest, TheFileDialogsNeverWaitForAShareTheyRemember) {
    const QString config = scratch_.filePath(QStringLiteral("config"));
    const QString documents = scratch_.filePath(QStringLiteral("home/Documents"));
    const QString onShare = QUrl::fromLocalFile(share() + QStringLiteral("/klas")).toString();
    for (const char* action : {"savePdfAction", "saveCsvAction", "openFolderAction"}) {
        SCOPED_TRACE(action);
        resume();
        {
            QSettings qtDialogs(config + QStringLiteral("/QtProject.conf"), QSettings::IniFormat);
            qtDialogs.beginGroup(QStringLiteral("FileDialog"));
            qtDialogs.setValue(QStringLiteral("shortcuts"),
                               QStringList{QStringLiteral("file:"), QUrl::fromLocalFile(share()).toString()});
            qtDialogs.setValue(QStringLiteral("history"), QStringList{onShare});
            qtDialogs.setValue(QStringLiteral("lastVisited"), onShare);
            qtDialogs.sync();
            ASSERT_EQ(qtDialogs.status(), QSettings::NoError);
        }
        ASSERT_NO_FATAL_FAILURE(stop());
        QProcess probe;
        startProbe(probe, QStringLiteral(LEERKIST_EXPORT_PROBE),
                   {QStringLiteral("cancel"), share() + QStringLiteral("/klas"), QString::fromLatin1(action)},
                   scratch_.path());
        ASSERT_TRUE(probe.waitForStarted());
        QStringList seen;
        const std::optional<QString> shown = lineStarting(probe, QStringLiteral("dialoog "), 10000, seen);
        EXPECT_TRUE(shown) << "the window froze making the dialog: " << said(seen);
        if (shown) {
            EXPECT_EQ(*shown, documents) << "the dialog starts on the teacher's own disk";
        }
        EXPECT_TRUE(lineStarting(probe, QStringLiteral("geannuleerd"), 5000, seen)) << said(seen);
        EXPECT_TRUE(lineStarting(probe, QStringLiteral("dicht"), 5000, seen)) << said(seen);
        expectEndedWhileTheShareIsStopped(probe, said(seen));
    }
}

// "Andere map…" on a class folder on the teacher's own disk lists the folder that holds it, with the class
// among its neighbours, once the reader found it there; the share beside it, remembered and stopped, is not
// waited for.
TEST_F(ShareWindowTest, ChoosingAnotherFolderStartsBesideALocalFolder) {
    QSettings qtDialogs(scratch_.filePath(QStringLiteral("config/QtProject.conf")), QSettings::IniFormat);
    qtDialogs.beginGroup(QStringLiteral("FileDialog"));
    qtDialogs.setValue(QStringLiteral("history"), QStringList{QUrl::fromLocalFile(share()).toString()});
    qtDialogs.sync();
    ASSERT_NO_FATAL_FAILURE(stop());
    QProcess probe;
    startProbe(probe, QStringLiteral(LEERKIST_EXPORT_PROBE),
               {QStringLiteral("cancel"), disk() + QStringLiteral("/klas"),
                QStringLiteral("openFolderAction"), QStringLiteral("gelezen")},
               scratch_.path());
    ASSERT_TRUE(probe.waitForStarted());
    QStringList seen;
    EXPECT_TRUE(lineStarting(probe, QStringLiteral("gelezen"), 20000, seen)) << said(seen);
    EXPECT_EQ(lineStarting(probe, QStringLiteral("dialoog "), 10000, seen), disk()) << said(seen);
    EXPECT_TRUE(lineStarting(probe, QStringLiteral("dicht"), 5000, seen)) << said(seen);
    expectEndedWhileTheShareIsStopped(probe, said(seen));
}

// The teacher closes the window while the report is still being written to a share that stopped: the
// window stays, says that it waits, and closes once the share answers and the report is written whole.
TEST_F(ShareWindowTest, ClosingWhileAReportIsWrittenFinishesItFirst) {
    QProcess probe;
    const QString target = share() + QStringLiteral("/verslag.pdf");
    startProbe(probe, QStringLiteral(LEERKIST_EXPORT_PROBE),
               {QStringLiteral("close-while-saving"), disk() + QStringLiteral("/klas"), target},
               scratch_.path());
    ASSERT_TRUE(probe.waitForStarted());
    QStringList seen;
    ASSERT_NO_FATAL_FAILURE(chosenThenStopped(probe, seen));
    EXPECT_TRUE(lineStarting(probe, QStringLiteral("gelezen"), 20000, seen)) << said(seen);
    EXPECT_EQ(lineStarting(probe, QStringLiteral("sluiten: "), 5000, seen), QStringLiteral("open"))
        << said(seen);
    const std::optional<QString> note = lineStarting(probe, QStringLiteral("wacht: "), 5000, seen);
    ASSERT_TRUE(note) << said(seen);
    EXPECT_EQ(*note,
              QStringLiteral("verslag.pdf wordt nog opgeslagen; het venster sluit zodra dat klaar is."));
    EXPECT_FALSE(probe.waitForFinished(1000)) << "ended with the report unwritten: " << said(seen);

    resume();
    EXPECT_EQ(lineStarting(probe, QStringLiteral("opgeslagen "), 10000, seen), target) << said(seen);
    const bool ended = probe.waitForFinished(10000);
    EXPECT_TRUE(ended) << said(seen);
    if (!ended) {
        probe.kill();
        probe.waitForFinished(10000);
    }
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    QFile report(disk() + QStringLiteral("/verslag.pdf"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << "the report was lost at exit";
    EXPECT_TRUE(report.read(5) == "%PDF-");
}

// The share does not answer for longer than the window waits at close: the teacher is asked, and closing
// without the report ends the program while the share still hangs.
TEST_F(ShareWindowTest, ClosingWhileTheShareHangsAsksAndEndsWhenTold) {
    QProcess probe;
    startProbe(probe, QStringLiteral(LEERKIST_EXPORT_PROBE),
               {QStringLiteral("close-while-saving"), disk() + QStringLiteral("/klas"),
                share() + QStringLiteral("/verslag.pdf"), QStringLiteral("afsluiten")},
               scratch_.path());
    ASSERT_TRUE(probe.waitForStarted());
    QStringList seen;
    ASSERT_NO_FATAL_FAILURE(chosenThenStopped(probe, seen));
    EXPECT_TRUE(lineStarting(probe, QStringLiteral("gelezen"), 20000, seen)) << said(seen);
    EXPECT_EQ(lineStarting(probe, QStringLiteral("sluiten: "), 5000, seen), QStringLiteral("open"))
        << said(seen);
    const std::optional<QString> asked =
        lineStarting(probe, QStringLiteral("gevraagd: "), ExportService::CloseWaitMs + 5000, seen);
    ASSERT_TRUE(asked) << said(seen);
    EXPECT_TRUE(asked->startsWith(QStringLiteral("verslag.pdf is na "))) << asked->toStdString();
    expectEndedWhileTheShareIsStopped(probe, said(seen));
}

} // namespace
} // namespace leerkist::overview
