// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole folder: the order of the runs, the kept files' times, files that are no run for every
// reason a folder can give, and what is built from the runs (frequent mistakes, the CSV table).
#include "results/FrequentMistakes.h"
#include "results/ReadProblem.h"
#include "results/ResultsFolderReader.h"

#include "exercises/CaseName.h"
#include "support/ForkedChild.h"
#include "support/ResultsRunWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace leerkist::results {
namespace {

using leerkist::PrintTo;
using testsupport::localTime;
using testsupport::ResultsRunWriter;
namespace fs = std::filesystem;

struct NameCase {
    std::string name;
    std::string fileName;
    std::optional<RunTime> when;
};

class HistoryFileTimeTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(HistoryFileTimeTest, ReadsTheNameByTheNamingRule) {
    EXPECT_EQ(historyFileTime(GetParam().fileName), GetParam().when);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HistoryFileTimeTest,
    ::testing::Values(NameCase{"First", "UitkomstenKind 2026-12-16 09.41.07.txt", RunTime{2026, 12, 16, 9, 41, 7, 1}},
                      NameCase{"SecondInTheSameSecond", "UitkomstenKind 2026-12-16 09.41.07 (2).txt",
                               RunTime{2026, 12, 16, 9, 41, 7, 2}},
                      NameCase{"NoExtension", "UitkomstenKind 2026-12-16 09.41.07", std::nullopt},
                      NameCase{"ColonsInTheTime", "UitkomstenKind 2026-12-16 09:41:07.txt", std::nullopt},
                      NameCase{"OneDigitMonth", "UitkomstenKind 2026-1-16 09.41.07.txt", std::nullopt},
                      NameCase{"CounterOne", "UitkomstenKind 2026-12-16 09.41.07 (1).txt", std::nullopt},
                      NameCase{"OtherName", "Boodschappen 2026-12-16 09.41.07.txt", std::nullopt},
                      NameCase{"TrailingText", "UitkomstenKind 2026-12-16 09.41.07.txt.bak", std::nullopt}),
    CaseName());

// A scratch folder per test, with the writer of the exercise programs pointed at its results file.
class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/leerkist-overview-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder_ / "Uitkomsten", fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    ResultsRunWriter writer() const { return ResultsRunWriter((folder_ / "UitkomstenKind.txt").string()); }
    fs::path history() const { return folder_ / "Uitkomsten"; }
    void write(const fs::path& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::vector<RunEntry> read() const {
        std::string problem;
        ResultsFolderReader reader(folder_.string());
        auto runs = reader.read(&problem);
        EXPECT_EQ(problem, "");
        return runs;
    }
    const RunEntry& named(const std::vector<RunEntry>& runs, const std::string& fileName) const {
        const auto found = std::find_if(runs.begin(), runs.end(), [&](const RunEntry& e) { return e.fileName == fileName; });
        EXPECT_NE(found, runs.end()) << fileName;
        return found == runs.end() ? runs.front() : *found;
    }

    fs::path folder_;
};

TEST_F(FolderTest, ListsTheCurrentRunFirstThenTheKeptOnesNewestFirst) {
    const ResultsRunWriter w = writer();
    w.workedRun(localTime(2026, 12, 14, 8, 0, 0), NumberItemStyle::Parenthesised);
    w.spelling1(1, 0, localTime(2026, 12, 15, 9, 0, 0)); // keeps the run of the 14th, named by this time
    w.spelling1(2, 0, localTime(2026, 12, 15, 9, 0, 0)); // the same second: "(2)"
    w.spelling1(3, 0, localTime(2026, 12, 16, 10, 30, 0));
    // A copy the exercise program is still writing is not a run yet.
    write(history() / ".UitkomstenKind.txt.123-1.tmp", "SPELLEN: 9 goed en 0 fout.  Result is 100% goed.\r\n");

    const auto runs = read();
    std::vector<std::string> names;
    for (const RunEntry& entry : runs)
        names.push_back(entry.fileName);
    EXPECT_EQ(names, (std::vector<std::string>{"UitkomstenKind.txt", "UitkomstenKind 2026-12-16 10.30.00.txt",
                                               "UitkomstenKind 2026-12-15 09.00.00 (2).txt",
                                               "UitkomstenKind 2026-12-15 09.00.00.txt"}));
    EXPECT_TRUE(runs[0].current);
    EXPECT_EQ(runs[3].when->text(), "2026-12-15 09:00:00");
    EXPECT_EQ(runs[3].run.of(Exercise::Spelling1).back().statedTally, (ScoreTally{15, 5}));
    EXPECT_EQ(runs[3].run.score(Exercise::Arithmetic2), 50.0);
    EXPECT_EQ(runs[0].run.of(Exercise::Spelling1).back().statedTally, (ScoreTally{3, 0}));
}

// Gives `path` the local time `time` as its last change.
void setLastChange(const fs::path& path, std::tm time) {
    const timespec times[2] = {{0, UTIME_OMIT}, {std::mktime(&time), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path << ": errno " << errno;
}

// Gives the history folder in `folder`, when there is one, a last change an hour before the results file's,
// as it has once the child has gone on working after a run was kept.
void settleHistory(const fs::path& folder) {
    const fs::path history = folder / "Uitkomsten";
    if (!fs::exists(history))
        return;
    struct stat results {};
    ASSERT_EQ(::stat((folder / "UitkomstenKind.txt").c_str(), &results), 0);
    const timespec times[2] = {{0, UTIME_OMIT}, {results.st_mtim.tv_sec - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, history.c_str(), times, 0), 0) << history << ": errno " << errno;
}

// Each run is dated by when it last wrote: a kept copy by its own time, never later than its name (the
// moment it was replaced); the current file by its last change. The list is newest first by those dates,
// and runs of the same date keep the order of their names.
TEST_F(FolderTest, DatesEachRunByWhenItLastWroteAndNeverSwapsTwo) {
    struct TimeCase {
        std::string fileName;
        std::optional<std::tm> lastChange; // none: the file is as the exercise programs left it
        std::string expected;
    };
    const std::vector<TimeCase> table = {
        // The exercise programs keep the time: the run of Monday stays Monday after Thursday's run starts.
        {"UitkomstenKind 2026-12-17 10.00.00.txt", localTime(2026, 12, 14, 8, 30, 15), "2026-12-14 08:30:15"},
        // A copy made by a tool that did not keep the time: newer than its name, so dated by its name.
        {"UitkomstenKind 2026-12-13 09.00.00.txt", localTime(2026, 12, 20, 12, 0, 0), "2026-12-13 09:00:00"},
        // Two such copies of one second keep the order of their counters.
        {"UitkomstenKind 2026-12-12 09.00.00 (2).txt", localTime(2026, 12, 20, 12, 0, 0), "2026-12-12 09:00:00"},
        {"UitkomstenKind 2026-12-12 09.00.00.txt", localTime(2026, 12, 20, 12, 0, 0), "2026-12-12 09:00:00"},
        // A kept time equal to the name's.
        {"UitkomstenKind 2026-12-11 09.00.00.txt", localTime(2026, 12, 11, 9, 0, 0), "2026-12-11 09:00:00"},
        // The current file by its last change, whatever the clock says now.
        {"UitkomstenKind.txt", localTime(2026, 12, 18, 11, 5, 9), "2026-12-18 11:05:09"},
    };
    fs::create_directory(history());
    for (const TimeCase& row : table) {
        const fs::path path = row.fileName == "UitkomstenKind.txt" ? folder_ / row.fileName : history() / row.fileName;
        write(path, "SPELLEN: 15 goed en 5 fout.  Result is 75% goed.\r\n");
        setLastChange(path, *row.lastChange);
    }

    const auto runs = read();
    for (const TimeCase& row : table) {
        const RunEntry& entry = named(runs, row.fileName);
        ASSERT_TRUE(entry.when) << row.fileName;
        EXPECT_EQ(entry.when->text(), row.expected) << row.fileName;
    }
    std::vector<std::string> order;
    for (const RunEntry& entry : runs)
        order.push_back(entry.fileName);
    EXPECT_EQ(order, (std::vector<std::string>{
                         "UitkomstenKind.txt", "UitkomstenKind 2026-12-17 10.00.00.txt",
                         "UitkomstenKind 2026-12-13 09.00.00.txt", "UitkomstenKind 2026-12-12 09.00.00 (2).txt",
                         "UitkomstenKind 2026-12-12 09.00.00.txt", "UitkomstenKind 2026-12-11 09.00.00.txt"}));
    // The order is a strict one: any two runs compare one way only, whatever order the folder lists them in.
    for (const RunEntry& a : runs)
        for (const RunEntry& b : runs)
            EXPECT_FALSE(newerFirst(a, b) && newerFirst(b, a)) << a.fileName << " / " << b.fileName;
}

// A run copied by the exercise programs keeps its own time, so the reader dates it by when it was played.
TEST_F(FolderTest, AKeptRunIsDatedByItsOwnTimeNotByTheNextRunsStart) {
    const ResultsRunWriter w = writer();
    w.workedRun(localTime(2026, 12, 14, 8, 0, 0), NumberItemStyle::Parenthesised);
    setLastChange(w.path(), localTime(2026, 12, 14, 8, 20, 30));
    w.spelling1(3, 0, localTime(2026, 12, 17, 10, 0, 0));

    const auto runs = read();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].fileName, "UitkomstenKind 2026-12-17 10.00.00.txt");
    ASSERT_TRUE(runs[1].when);
    EXPECT_EQ(runs[1].when->text(), "2026-12-14 08:20:30");
}

// A live update reads only the files that changed: an unchanged file's record is the one read before (the
// very same attempts in memory), a changed one is read again.
TEST_F(FolderTest, ReadsAgainOnlyTheFilesThatChanged) {
    const ResultsRunWriter w = writer();
    w.workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    w.workedRun(localTime(2026, 12, 15, 9, 0, 0), NumberItemStyle::Plain);
    w.spelling1(15, 5, localTime(2026, 12, 16, 9, 0, 0));
    ResultsFolderReader reader(folder_.string());
    const auto before = reader.read();
    ASSERT_EQ(before.size(), 3u);

    w.arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "27", "0"}, NumberItemStyle::Plain);
    // A kept file given a new time by some tool is read again too, though its bytes are the same.
    const fs::path touched = history() / "UitkomstenKind 2026-12-15 09.00.00.txt";
    setLastChange(touched, localTime(2026, 12, 14, 10, 0, 0));
    const auto after = reader.read();
    ASSERT_EQ(after.size(), 3u);

    const auto recordOf = [](const std::vector<RunEntry>& runs, const std::string& fileName) {
        const auto found = std::find_if(runs.begin(), runs.end(), [&](const RunEntry& e) { return e.fileName == fileName; });
        return found == runs.end() ? nullptr : &found->run.of(Exercise::Spelling1);
    };
    const std::string unchanged = "UitkomstenKind 2026-12-16 09.00.00.txt";
    ASSERT_NE(recordOf(before, unchanged), nullptr);
    EXPECT_EQ(recordOf(after, unchanged), recordOf(before, unchanged)) << "the unchanged file was read again";
    EXPECT_NE(recordOf(after, touched.filename().string()), recordOf(before, touched.filename().string()));
    EXPECT_NE(recordOf(after, "UitkomstenKind.txt"), recordOf(before, "UitkomstenKind.txt"));
    EXPECT_EQ(named(after, "UitkomstenKind.txt").run.score(Exercise::Arithmetic1), 87.5);
}

// A reader that read the folder before and reads it again after a change gives exactly what a reader new to
// the folder gives, its runs' times included, whether it reads one file at a time or several at once.
TEST_F(FolderTest, AReadingAgainGivesWhatAFirstReadingGives) {
    const ResultsRunWriter w = writer();
    w.workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    w.workedRun(localTime(2026, 12, 15, 9, 0, 0), NumberItemStyle::Plain);
    w.spelling1(15, 5, localTime(2026, 12, 16, 9, 0, 0));
    const auto keptFile = [this](const std::string& fileName) { return history() / fileName; };
    const InParallel twoAtOnce = [](std::size_t count, const std::function<void(std::size_t)>& task) {
        std::thread other([&] {
            for (std::size_t i = 1; i < count; i += 2)
                task(i);
        });
        for (std::size_t i = 0; i < count; i += 2)
            task(i);
        other.join();
    };
    ResultsFolderReader oneAtATime(folder_.string());
    ResultsFolderReader severalAtOnce(folder_.string(), {}, nullptr, twoAtOnce);
    ResultsFolderReader keptAsListed(folder_.string(), {}, nullptr, twoAtOnce);
    const auto readKeptAsListed = [&] {
        return keptAsListed.read(nullptr, KeptFiles::AsListedWhileUnchanged);
    };
    // `inPlace`: a kept file changed where it is, its folder not: a reading that takes the kept files as
    // listed does not see it.
    const struct {
        std::string name;
        std::function<void()> change;
        bool inPlace = false;
    } cases[] = {
        {"nothing changed", [] {}},
        {"a line written",
         [&w] {
             w.arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "27", "0"},
                          NumberItemStyle::Plain);
         }},
        {"a run added", [&w] { w.spelling1(14, 6, localTime(2026, 12, 17, 9, 0, 0)); }},
        {"a kept run given another time",
         [&] {
             setLastChange(keptFile("UitkomstenKind 2026-12-15 09.00.00.txt"),
                           localTime(2026, 12, 14, 10, 0, 0));
         },
         true},
        {"a kept run changed",
         [&] {
             write(keptFile("UitkomstenKind 2026-12-16 09.00.00.txt"),
                   "SPELLEN: 9 goed en 11 fout.  Result is 45% goed.\r\n");
         },
         true},
        {"a kept run removed", [&] { fs::remove(keptFile("UitkomstenKind 2026-12-15 09.00.00.txt")); }},
        {"a kept run made unreadable",
         [&] { write(keptFile("UitkomstenKind 2026-12-16 09.00.00.txt"), ""); }, true},
        {"the results file dated between two kept runs",
         [&] { setLastChange(folder_ / "UitkomstenKind.txt", localTime(2026, 12, 15, 10, 0, 0)); }},
        {"the folder away for a reading",
         [&] {
             const fs::path away = folder_.string() + "-weg";
             fs::rename(folder_, away);
             for (ResultsFolderReader* reader : {&oneAtATime, &severalAtOnce})
                 EXPECT_EQ(reader->read(), std::vector<RunEntry>());
             EXPECT_EQ(readKeptAsListed(), std::vector<RunEntry>());
             fs::rename(away, folder_);
         }},
        {"the history folder gone", [&] { fs::remove_all(history()); }},
        {"a run added to a new history folder",
         [&w] { w.spelling1(13, 7, localTime(2026, 12, 18, 9, 0, 0)); }},
    };
    for (const auto& c : cases) {
        // The history folder as it is a while after its last change, listed.
        settleHistory(folder_);
        oneAtATime.read();
        severalAtOnce.read();
        const std::vector<RunEntry> before = readKeptAsListed();
        c.change();
        const std::vector<RunEntry> first = ResultsFolderReader(folder_.string()).read();
        EXPECT_EQ(oneAtATime.read(), first) << c.name;
        EXPECT_EQ(severalAtOnce.read(), first) << c.name;
        if (!c.inPlace) {
            EXPECT_EQ(readKeptAsListed(), first) << c.name;
            continue;
        }
        ASSERT_NE(first, before) << c.name;
        EXPECT_EQ(readKeptAsListed(), before) << c.name << ": a kept file was looked at";
        EXPECT_EQ(keptAsListed.read(nullptr, KeptFiles::LookAtEach), first) << c.name;
    }
}

// A history folder listed when the results file was written in the same moment as the folder's last change
// may have changed again in that moment, unseen in its time: it is listed again at the next reading, however
// that takes kept files.
TEST_F(FolderTest, AHistoryFolderListedInTheMomentOfItsLastChangeIsListedAgain) {
    const ResultsRunWriter w = writer();
    w.workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    w.spelling1(15, 5, localTime(2026, 12, 16, 9, 0, 0));
    const fs::path kept = history() / "UitkomstenKind 2026-12-16 09.00.00.txt";
    ResultsFolderReader reader(folder_.string());
    const auto readKeptAsListed = [&] { return reader.read(nullptr, KeptFiles::AsListedWhileUnchanged); };

    // The run was kept and the results file started anew a moment ago.
    setLastChange(history(), localTime(2026, 12, 16, 9, 0, 0));
    setLastChange(folder_ / "UitkomstenKind.txt", localTime(2026, 12, 16, 9, 0, 1));
    const std::vector<RunEntry> before = readKeptAsListed();
    setLastChange(kept, localTime(2026, 12, 14, 10, 0, 0));
    const std::vector<RunEntry> listedAgain = readKeptAsListed();
    EXPECT_NE(listedAgain, before);
    EXPECT_EQ(listedAgain, ResultsFolderReader(folder_.string()).read());

    // Listed again once the child has gone on working: its kept files are taken as listed.
    setLastChange(folder_ / "UitkomstenKind.txt", localTime(2026, 12, 16, 9, 0, 30));
    const std::vector<RunEntry> settled = readKeptAsListed();
    setLastChange(kept, localTime(2026, 12, 13, 10, 0, 0));
    EXPECT_EQ(readKeptAsListed(), settled);
}

TEST_F(FolderTest, SeesALineAppendedSinceTheLastRead) {
    const ResultsRunWriter w = writer();
    w.spelling1(15, 5, localTime(2026, 12, 16, 9, 0, 0));
    ResultsFolderReader reader(folder_.string());
    EXPECT_FALSE(reader.read().at(0).run.score(Exercise::Arithmetic1));
    w.arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "27", "0"}, NumberItemStyle::Plain);
    EXPECT_EQ(reader.read().at(0).run.score(Exercise::Arithmetic1), 87.5);
}

struct BadFileCase {
    std::string name;
    std::string reason; // the start of the reason listed
    // Puts the bad file at `path`; gives a reason to skip when that cannot be done here.
    std::function<std::string(const fs::path& path)> make;
};

class BadFileTest : public FolderTest, public ::testing::WithParamInterface<BadFileCase> {};

// Each bad file is listed with its reason beside a good run, and reading never waits on it: it runs in a
// child with a deadline, so a reader that blocked would fail the test rather than hang it.
TEST_P(BadFileTest, IsListedWithItsReasonAndNeverHoldsTheReaderUp) {
    const BadFileCase& c = GetParam();
    writer().workedRun(localTime(2026, 12, 16, 9, 0, 0), NumberItemStyle::Plain);
    fs::create_directory(history());
    const fs::path bad = history() / "UitkomstenKind 2026-12-15 09.00.00.txt";
    if (const std::string skip = c.make(bad); !skip.empty())
        GTEST_SKIP() << skip;

    const std::string folder = folder_.string();
    const auto report = testsupport::runInChild(
        [&](bool* skip) -> std::string {
            if (c.name == "Unreadable" && ::geteuid() == 0) {
                // Root reads every file: the check is made as `nobody`, who may enter the folders.
                ::chmod(folder.c_str(), 0755);
                if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
                    *skip = true;
                    return "cannot become nobody";
                }
            }
            std::string problem;
            const auto runs = ResultsFolderReader(folder).read(&problem);
            if (!problem.empty())
                return "folder problem: " + problem;
            if (runs.size() != 2)
                return "expected 2 entries, got " + std::to_string(runs.size());
            if (runs[0].badReason)
                return "the good run was refused: " + *runs[0].badReason;
            if (!runs[1].badReason)
                return "the bad file was read as a run";
            if (runs[1].badReason->rfind(c.reason, 0) != 0)
                return "reason \"" + *runs[1].badReason + "\"";
            if (!runs[1].when || runs[1].when->text() != "2026-12-15 09:00:00")
                return "the bad file lost its time";
            return {};
        },
        10);
    if (report.skipped)
        GTEST_SKIP() << report.failure;
    EXPECT_EQ(report.failure, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFileCase{"Empty", "Leeg bestand", [](const fs::path& p) { std::ofstream{p}; return std::string(); }},
        BadFileCase{"Folder", "Is een map", [](const fs::path& p) { fs::create_directory(p); return std::string(); }},
        BadFileCase{"NamedPipe", "Is een pijp",
                    [](const fs::path& p) {
                        return ::mkfifo(p.c_str(), 0600) == 0 ? std::string() : std::string("mkfifo failed");
                    }},
        BadFileCase{"Device", "Is geen gewoon bestand",
                    [](const fs::path& p) {
                        fs::create_symlink("/dev/zero", p);
                        return std::string();
                    }},
        BadFileCase{"Enormous", "Te groot",
                    [](const fs::path& p) {
                        std::ofstream(p) << "SPELLEN: 1 goed en 0 fout.  Result is 100% goed.\r\n";
                        fs::resize_file(p, 64u << 20);
                        return std::string();
                    }},
        BadFileCase{"Binary", "Geen tekstbestand",
                    [](const fs::path& p) {
                        std::ofstream(p, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0", 10);
                        return std::string();
                    }},
        BadFileCase{"Unreadable", "Geen toegang",
                    [](const fs::path& p) {
                        std::ofstream(p) << "SPELLEN: 1 goed en 0 fout.  Result is 100% goed.\r\n";
                        fs::permissions(p, fs::perms::none);
                        return std::string();
                    }},
        BadFileCase{"SymlinkLoop", "Verwijst naar zichzelf (kringverwijzing)",
                    [](const fs::path& p) {
                        fs::create_symlink(p.filename(), p);
                        return std::string();
                    }},
        BadFileCase{"DanglingLink", "Bestaat niet",
                    [](const fs::path& p) {
                        fs::create_symlink(p.parent_path() / "weg.txt", p);
                        return std::string();
                    }}),
    CaseName());

struct FolderProblemCase {
    std::string name;
    std::string relative; // from the scratch folder
    std::string problem;
};

class FolderProblemTest : public FolderTest, public ::testing::WithParamInterface<FolderProblemCase> {};

TEST_P(FolderProblemTest, NamesWhyTheFolderCannotBeRead) {
    write(folder_ / "bestand.txt", "tekst");
    fs::create_directory_symlink("kring", folder_ / "kring");
    std::string problem;
    const auto runs = ResultsFolderReader((folder_ / GetParam().relative).string()).read(&problem);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderProblemTest,
                         ::testing::Values(FolderProblemCase{"Missing", "weg", "Bestaat niet (meer)"},
                                           FolderProblemCase{"AFile", "bestand.txt", "Is geen map"},
                                           FolderProblemCase{"SymlinkLoop", "kring",
                                                             "Verwijst naar zichzelf (kringverwijzing)"},
                                           FolderProblemCase{"NameTooLong", std::string(300, 'm'),
                                                             "De naam is te lang"}),
                         CaseName());

// A folder read when the program may open no more files (its limit reached): every file and folder it could
// not open says so, and that reason is told apart from a file's own (missing, closed, damaged), for which
// another reading would give the same.
TEST_F(FolderTest, WhatTheProgramsOwnLimitsKeptFromBeingReadIsToldApart) {
    writer().workedRun(localTime(2026, 12, 15, 9, 0, 0), NumberItemStyle::Plain);
    writer().workedRun(localTime(2026, 12, 16, 9, 0, 0), NumberItemStyle::Plain);
    const std::string folder = folder_.string();
    const auto report = testsupport::runInChild(
        [&](bool*) -> std::string {
            // Every file number below a small limit taken: the next open fails with EMFILE.
            const rlimit limit{64, 64};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                return "cannot limit the open files";
            while (::open("/dev/null", O_RDONLY | O_CLOEXEC) >= 0) {
            }
            if (errno != EMFILE)
                return std::string("filling the file numbers ended with ") + std::strerror(errno);
            std::string problem;
            const auto runs = ResultsFolderReader(folder).read(&problem);
            if (!problem.empty())
                return meansOwnLimit(problem) ? std::string() : "folder problem: " + problem;
            if (runs.empty())
                return "nothing listed";
            for (const RunEntry& run : runs)
                if (!run.badReason || !meansOwnLimit(*run.badReason))
                    return run.fileName + ": " + run.badReason.value_or("read");
            return {};
        },
        10);
    EXPECT_EQ(report.failure, "");
    for (const int own : {EMFILE, ENFILE, ENOMEM})
        EXPECT_TRUE(meansOwnLimit(readProblemText(own))) << own;
    for (const int files : {ENOENT, EACCES, EISDIR, ELOOP, EIO, ENOTDIR, ESTALE, EAGAIN})
        EXPECT_FALSE(meansOwnLimit(readProblemText(files))) << files;
    EXPECT_FALSE(meansOwnLimit("Geen uitkomstenbestand"));
}

// Whatever the system answers, the teacher reads Dutch: no value of errno gives the English text of the
// exercise programs' error reports ("I/O error 40") or the system's own.
TEST(ReadProblemText, EveryErrnoReadsAsDutch) {
    for (int err = 1; err < 200; ++err) {
        const std::string text = readProblemText(err);
        EXPECT_FALSE(text.empty()) << err;
        EXPECT_EQ(text.find("error"), std::string::npos) << err << ": " << text;
        EXPECT_NE(text, std::strerror(err)) << err;
    }
    EXPECT_EQ(readProblemText(ELOOP), "Verwijst naar zichzelf (kringverwijzing)");
    EXPECT_EQ(readProblemText(4242), "Kan niet gelezen worden (systeemfout 4242)");
}

} // namespace
} // namespace leerkist::results
