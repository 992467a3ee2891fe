// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a class folder: every visible subfolder is a child from the first morning on (both layouts, and
// what is left out), what a folder is (a child's, a class, a folder above classes), one child's folder read
// in both places, links that lead out of a child's folder, a child's folder read again with its reader kept,
// what a watcher follows of each child, full names from the user database, and what most children of a
// class got wrong.
#include "results/ClassFolderReader.h"
#include "results/FrequentMistakes.h"
#include "results/LinkBoundary.h"

#include "exercises/CaseName.h"
#include "support/ForkedChild.h"
#include "support/ClassReading.h"
#include "support/NoLogins.h"
#include "support/ResultsRunWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sched.h>
#include <string>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace leerkist::results {
namespace {

using testsupport::ClassReading;
using testsupport::knowsNoLogin;

using leerkist::PrintTo;
using testsupport::localTime;
using testsupport::ResultsRunWriter;
namespace fs = std::filesystem;

// A link out of a child's folder, as describe() writes the entry it is listed as.
const std::string OutFile = "[Verwijst naar een bestand buiten de map van dit kind]";
const std::string OutFolder = "[Verwijst naar een map buiten de map van dit kind]";

// Sets the last change of `path` itself (a link's own, not what it leads to) to a moment in December 2026.
void setLastChange(const fs::path& path, int day, int hour, int minute = 0, int second = 0) {
    std::tm time = localTime(2026, 12, day, hour, minute, second);
    time.tm_isdst = -1;
    const std::time_t moment = std::mktime(&time);
    const timespec times[2] = {{moment, 0}, {moment, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Starts a run in `resultsFolder` (made when missing) whose Spelling 1 has `correct` right copies, so each
// run can be told from the others by that number. An earlier run there is kept in its history folder. The
// run last wrote at 10:00 on its day, `correct` seconds past, so runs of two places always sort alike.
void startRun(const fs::path& resultsFolder, int correct, int day = 16) {
    fs::create_directories(resultsFolder);
    ResultsRunWriter((resultsFolder / "UitkomstenKind.txt").string())
        .spelling1(correct, 0, localTime(2026, 12, day, 9, 0, 0));
    setLastChange(resultsFolder / "UitkomstenKind.txt", day, 10, 0, correct % 60);
}

// A run that is only in the history folder: the results file itself is gone.
void keptRunOnly(const fs::path& resultsFolder, int correct) {
    startRun(resultsFolder, correct, 15);
    startRun(resultsFolder, correct + 1, 16);
    fs::remove(resultsFolder / "UitkomstenKind.txt");
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives every folder below `path` (not behind links) its owner's rights back, so it can be removed.
void openUp(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    ::chmod(path.c_str(), 0755);
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(path, ignored))
        openUp(entry.path());
}

// Runs as Spelling 1 counts, newest first, and a file that cannot be read as "[its reason]".
std::string describeRuns(const std::vector<RunEntry>& runs) {
    std::string text;
    for (const RunEntry& run : runs) {
        text += ' ';
        if (run.badReason) {
            text += '[' + *run.badReason + ']';
            continue;
        }
        const auto& spelling = run.run.of(Exercise::Spelling1);
        text += spelling.empty() || !spelling.back().statedTally
                    ? std::string("?")
                    : std::to_string(spelling.back().statedTally->correct);
    }
    return text;
}

// A child as one line: "name (full name) | its results folders, from the class folder | problem | runs".
std::string describe(const ClassChild& child, const std::string& classFolder) {
    std::string line = child.name;
    if (child.fullName)
        line += " (" + *child.fullName + ")";
    line += " |";
    for (std::size_t i = 0; i < child.resultsFolders.size(); ++i) {
        std::string results = child.resultsFolders[i];
        if (results.rfind(classFolder + '/', 0) == 0)
            results.erase(0, classFolder.size() + 1);
        line += (i == 0 ? " " : ",") + results;
    }
    return line + " | " + child.problem.value_or("-") + " |" + describeRuns(child.runs);
}

std::vector<std::string> describe(const std::vector<ClassChild>& children, const std::string& classFolder) {
    std::vector<std::string> lines;
    for (const ClassChild& child : children)
        lines.push_back(describe(child, classFolder));
    return lines;
}

// Reads a listed child's folder with the reader kept for it, as the overview reads each child of a class
// it lists, into the child's line.
ClassChild readWith(ChildFolderReader& reader, const ClassChild& listed) {
    ClassChild child = listed;
    std::string problem;
    child.runs = reader.read(&problem);
    child.resultsFolders = reader.resultsFolders();
    child.problem.reset();
    if (!problem.empty())
        child.problem = problem;
    return child;
}

// What a class's children have watched, as the overview watches them: each listed child's own watch paths,
// all together and sorted; a path given by two children is there twice.
std::vector<std::string> childrensWatchPaths(ClassReading& lister) {
    std::vector<std::string> paths;
    for (const ClassChild& child : lister.list())
        for (std::string& path : ChildFolderReader(child.folder).watchPaths())
            paths.push_back(std::move(path));
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text.empty() ? " (none)" : text;
}

std::string kindName(FolderKind kind) {
    switch (kind) {
    case FolderKind::Child:
        return "a child's folder";
    case FolderKind::Class:
        return "a class";
    case FolderKind::Classes:
        return "a folder above classes";
    }
    return "?";
}

// Becomes `nobody` when running as root, for whom every mode bit is open; gives why not when it cannot.
std::string becomeNobodyIfRoot(const std::string& scratch) {
    if (::geteuid() != 0)
        return {};
    ::chmod(scratch.c_str(), 0755);
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
        return "running as root and cannot become nobody to meet a closed folder";
    return {};
}

// A scratch folder per test holding the class folder "klas" and, beside it, whatever a class folder may
// link to.
class ClassFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folders are made readable for others, as a school's shared folders are and as the checks
        // made as `nobody` need.
        oldUmask_ = ::umask(022);
        char pattern[] = "/tmp/leerkist-class-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        scratch_ = pattern;
        fs::create_directory(klas());
    }
    void TearDown() override {
        openUp(scratch_);
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
        ::umask(oldUmask_);
    }

    fs::path klas() const { return scratch_ / "klas"; }

    fs::path scratch_;
    mode_t oldUmask_ = 022;
};

struct ClassLayoutCase {
    std::string name;
    std::function<void(const fs::path& klas)> make;
    FolderKind kind;
    std::vector<std::string> children; // as describe() writes them
    std::string opened;                // the folder opened, from the class folder; empty for itself
    std::string problem;               // why the class folder cannot be read
    bool closedFolders = false;        // some folder is closed: root checks as `nobody`
};

class ClassLayoutTest : public ClassFolderTest, public ::testing::WithParamInterface<ClassLayoutCase> {};

// Each layout is recognised and read in a forked child, which becomes `nobody` where root would read a
// closed folder anyway.
TEST_P(ClassLayoutTest, ListsEveryChildAndLeavesOutWhatIsNone) {
    const ClassLayoutCase& c = GetParam();
    c.make(klas());
    const fs::path opened = c.opened.empty() ? klas() : klas() / c.opened;
    const std::string scratch = scratch_.string();

    const auto report = testsupport::runInChild(
        [&](bool* skip) -> std::string {
            if (c.closedFolders) {
                if (std::string why = becomeNobodyIfRoot(scratch); !why.empty()) {
                    *skip = true;
                    return why;
                }
            }
            std::string failure;
            if (const FolderKind kind = folderKind(opened.string()); kind != c.kind)
                failure += "read as " + kindName(kind) + "\n";
            std::string problem;
            ClassReading reader(opened.string(), nullptr, knowsNoLogin);
            const std::vector<std::string> children = describe(reader.read(&problem), opened.string());
            if (problem != c.problem)
                failure += "class folder problem \"" + problem + "\"\n";
            if (children != c.children)
                failure +=
                    "children:" + joinedLines(children) + "\nexpected:" + joinedLines(c.children) + "\n";
            return failure;
        },
        10);
    if (report.skipped)
        GTEST_SKIP() << report.failure;
    EXPECT_EQ(report.failure, "");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ClassLayoutTest,
    ::testing::Values(
        ClassLayoutCase{"BothLayoutsInTheOrderOfTheirNames",
                        [](const fs::path& k) {
                            startRun(k / "bram" / "Leerkist", 22);
                            startRun(k / "carla", 33);
                            startRun(k / "Anna", 11);
                        },
                        FolderKind::Class,
                        {"Anna | Anna | - | 11", "bram | bram/Leerkist | - | 22", "carla | carla | - | 33"}},
        ClassLayoutCase{"BothPlacesOfOneChildAreReadTogether",
                        [](const fs::path& k) {
                            startRun(k / "Anna" / "Leerkist", 21, 14);
                            startRun(k / "Anna" / "Leerkist", 22, 16);
                            startRun(k / "Anna", 11, 15);
                        },
                        FolderKind::Class,
                        {"Anna | Anna,Anna/Leerkist | - | 22 11 21"}},
        ClassLayoutCase{"AHistoryFolderAloneHoldsResults",
                        [](const fs::path& k) {
                            keptRunOnly(k / "Anna", 11);
                            keptRunOnly(k / "bram" / "Leerkist", 21);
                        },
                        FolderKind::Class,
                        {"Anna | Anna | - | 11", "bram | bram/Leerkist | - | 21"}},
        ClassLayoutCase{
            "EveryVisibleFolderIsAChildStrayThingsAreLeftOut",
            [](const fs::path& k) {
                startRun(k / "Anna", 11);
                fs::create_directory(k / "leeg");
                fs::create_directories(k / "thuis" / "Leerkist");
                fs::create_directory(k / "bestand-als-geschiedenis");
                writeFile(k / "bestand-als-geschiedenis" / "Uitkomsten", "geen map");
                writeFile(k / "notities.txt", "Anna is jarig");
                fs::create_symlink("notities.txt", k / "link-naar-bestand");
                fs::create_symlink("weg", k / "losse-link");
                fs::create_symlink("kring", k / "kring");
                ASSERT_EQ(::mkfifo((k / "pijp").c_str(), 0644), 0);
                startRun(k / ".verborgen", 99);
            },
            FolderKind::Class,
            {"Anna | Anna | - | 11", "bestand-als-geschiedenis | | - |", "leeg | | - |", "thuis | | - |"}},
        ClassLayoutCase{"TheFirstMorningEveryChildWithoutRuns",
                        [](const fs::path& k) {
                            fs::create_directory(k / "anna");
                            fs::create_directory(k / "Bram");
                            fs::create_directories(k / "cor" / "Leerkist");
                            fs::create_directory(k / "dirk");
                            writeFile(k / "dirk" / "tekening.txt", "een boot");
                        },
                        FolderKind::Class,
                        {"anna | | - |", "Bram | | - |", "cor | | - |", "dirk | | - |"}},
        ClassLayoutCase{"ALinkedShareCountsAsAFolder",
                        [](const fs::path& k) {
                            startRun(k.parent_path() / "share" / "dora", 44);
                            fs::create_directory_symlink("../share/dora", k / "dora");
                        },
                        FolderKind::Class,
                        {"dora | dora | - | 44"}},
        ClassLayoutCase{"AClosedChildFolderIsListedWithTheReason",
                        [](const fs::path& k) {
                            startRun(k / "Anna", 11);
                            startRun(k / "geheim", 55);
                            fs::permissions(k / "geheim", fs::perms::none);
                        },
                        FolderKind::Class,
                        {"Anna | Anna | - | 11", "geheim | | Geen toegang |"},
                        "",
                        "",
                        true},
        ClassLayoutCase{"AClosedLeerkistFolderIsListedWithTheReason",
                        [](const fs::path& k) {
                            startRun(k / "bram" / "Leerkist", 22);
                            fs::permissions(k / "bram" / "Leerkist", fs::perms::none);
                        },
                        FolderKind::Class,
                        {"bram | | Geen toegang |"},
                        "",
                        "",
                        true},
        ClassLayoutCase{"AClosedLeerkistFolderBesideRunsIsListedAmongThem",
                        [](const fs::path& k) {
                            startRun(k / "bram", 22);
                            startRun(k / "bram" / "Leerkist", 23);
                            fs::permissions(k / "bram" / "Leerkist", fs::perms::none);
                            setLastChange(k / "bram" / "Leerkist", 15, 8);
                        },
                        FolderKind::Class,
                        {"bram | bram | - | 22 [Geen toegang]"},
                        "",
                        "",
                        true},
        ClassLayoutCase{"AResultsFolderThatCannotBeListedGivesTheReadersReason",
                        [](const fs::path& k) {
                            startRun(k / "Anna", 11);
                            // The results file can be reached by its name, but the folder cannot be listed.
                            fs::permissions(k / "Anna", fs::perms::owner_exec | fs::perms::group_exec |
                                                            fs::perms::others_exec);
                        },
                        FolderKind::Class,
                        {"Anna | | Geen toegang |"},
                        "",
                        "",
                        true},
        ClassLayoutCase{"ALinkedShareBehindAClosedFolderIsListedWithTheReason",
                        [](const fs::path& k) {
                            startRun(k.parent_path() / "dicht" / "eva", 66);
                            fs::permissions(k.parent_path() / "dicht", fs::perms::none);
                            fs::create_directory_symlink("../dicht/eva", k / "eva");
                        },
                        FolderKind::Class,
                        {"eva | | Geen toegang |"},
                        "",
                        "",
                        true},
        ClassLayoutCase{"OnlyAClosedSubfolderMakesAClass",
                        [](const fs::path& k) {
                            fs::create_directory(k / "geheim");
                            fs::permissions(k / "geheim", fs::perms::none);
                        },
                        FolderKind::Class,
                        {"geheim | | Geen toegang |"},
                        "",
                        "",
                        true},
        ClassLayoutCase{"AChildsFolderOpenedDirectly",
                        [](const fs::path& k) {
                            startRun(k, 11, 15);
                            startRun(k, 12, 16);
                            startRun(k / "Anna", 22);
                        },
                        FolderKind::Child,
                        {"Anna | Anna | - | 22"}},
        ClassLayoutCase{"AChildsFolderWithOnlyItsHistory",
                        [](const fs::path& k) { keptRunOnly(k, 11); },
                        FolderKind::Child,
                        {}},
        ClassLayoutCase{"AnEmptyFolder", [](const fs::path&) {}, FolderKind::Child, {}},
        ClassLayoutCase{
            "AMissingFolder", [](const fs::path&) {}, FolderKind::Child, {}, "weg", "Bestaat niet (meer)"},
        ClassLayoutCase{"OnlyStrayThings",
                        [](const fs::path& k) {
                            writeFile(k / "notities.txt", "Anna is jarig");
                            fs::create_symlink("weg", k / "losse-link");
                            fs::create_symlink("notities.txt", k / "link-naar-bestand");
                            startRun(k / ".verborgen", 99);
                        },
                        FolderKind::Child,
                        {}}),
    CaseName());

struct FolderKindCase {
    std::string name;
    std::function<void(const fs::path& folder)> make;
    FolderKind kind;
    std::vector<std::string> classes; // what classesIn() lists
};

class FolderKindTest : public ClassFolderTest, public ::testing::WithParamInterface<FolderKindCase> {};

// What a folder named to the overview is, and, above classes, which of its subfolders are classes.
TEST_P(FolderKindTest, TellsAChildsFolderAClassAndAFolderAboveClasses) {
    const FolderKindCase& c = GetParam();
    c.make(klas());
    EXPECT_EQ(kindName(folderKind(klas().string())), kindName(c.kind));
    EXPECT_EQ(classesIn(klas().string()), c.classes);
}

// Four classes beside notes and a hidden copy: groep3 and groep4 are in use (in either layout), groep5 is on
// its first morning, "leeg" holds nothing.
void makeSchool(const fs::path& school) {
    startRun(school / "groep3" / "anna", 11);
    fs::create_directory(school / "groep3" / "bram");
    startRun(school / "groep4" / "cor" / "Leerkist", 22);
    fs::create_directories(school / "groep5" / "dirk");
    fs::create_directory(school / "leeg");
    writeFile(school / "notities.txt", "ouderavond");
    startRun(school / ".oud" / "eva", 33);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FolderKindTest,
    ::testing::Values(FolderKindCase{"ResultsOfItsOwnBesideSubfolders",
                                     [](const fs::path& k) {
                                         startRun(k, 11);
                                         startRun(k / "Anna", 12);
                                     },
                                     FolderKind::Child},
                      FolderKindCase{"OnlyAHistoryFolder", [](const fs::path& k) { keptRunOnly(k, 11); },
                                     FolderKind::Child},
                      FolderKindCase{"AHomeFolderWithItsLeerkistFolder",
                                     [](const fs::path& k) {
                                         startRun(k / "Leerkist", 11);
                                         fs::create_directory(k / "Muziek");
                                     },
                                     FolderKind::Child},
                      FolderKindCase{"AHomeFolderBeforeItsFirstRun",
                                     [](const fs::path& k) {
                                         fs::create_directory(k / "Leerkist");
                                         writeFile(k / "Leerkist" / "Raadsel.txt", "KATZEELWV");
                                         fs::create_directory(k / "Documenten");
                                     },
                                     FolderKind::Child},
                      FolderKindCase{"AHomeFolderWithOnlyAHistoryInItsLeerkistFolder",
                                     [](const fs::path& k) {
                                         keptRunOnly(k / "Leerkist", 11);
                                         fs::create_directory(k / "Documenten");
                                     },
                                     FolderKind::Child},
                      FolderKindCase{"AnEmptyFolder", [](const fs::path&) {}, FolderKind::Child},
                      FolderKindCase{"OnlyFilesAndHiddenFolders",
                                     [](const fs::path& k) {
                                         writeFile(k / "notities.txt", "Anna is jarig");
                                         startRun(k / ".verborgen" / "anna", 11);
                                     },
                                     FolderKind::Child},
                      FolderKindCase{"TheFirstMorningOfAClass",
                                     [](const fs::path& k) {
                                         fs::create_directory(k / "anna");
                                         fs::create_directories(k / "bram" / "Leerkist");
                                     },
                                     FolderKind::Class},
                      FolderKindCase{"AClassOfHomeFolders",
                                     [](const fs::path& k) {
                                         startRun(k / "anna" / "Leerkist", 11);
                                         fs::create_directories(k / "anna" / "Documenten");
                                         // Before his first run: the launcher has made his Leerkist folder.
                                         fs::create_directories(k / "bram" / "Leerkist");
                                         fs::create_directories(k / "bram" / "Documenten");
                                     },
                                     FolderKind::Class},
                      FolderKindCase{"AFolderAboveClasses",
                                     makeSchool,
                                     FolderKind::Classes,
                                     {"groep3", "groep4", "groep5"}},
                      FolderKindCase{"AFolderAboveALinkedClass",
                                     [](const fs::path& k) {
                                         startRun(k.parent_path() / "elders" / "groep6" / "fien", 11);
                                         fs::create_directory_symlink("../elders/groep6", k / "groep6");
                                     },
                                     FolderKind::Classes,
                                     {"groep6"}},
                      FolderKindCase{"AboveClassesWithResultsInOneSubfolderIsAClass",
                                     [](const fs::path& k) {
                                         makeSchool(k);
                                         startRun(k / "juf", 44);
                                     },
                                     FolderKind::Class,
                                     {"groep3", "groep4", "groep5"}},
                      FolderKindCase{"AboveClassesWithResultsInOneSubfoldersLeerkistIsAClass",
                                     [](const fs::path& k) {
                                         makeSchool(k);
                                         startRun(k / "juf" / "Leerkist", 44);
                                     },
                                     FolderKind::Class,
                                     {"groep3", "groep4", "groep5"}},
                      FolderKindCase{"ClassesNotYetInUseAreChildrenOfAClass",
                                     [](const fs::path& k) {
                                         fs::create_directories(k / "groep5" / "dirk");
                                         fs::create_directories(k / "groep6" / "eva");
                                     },
                                     FolderKind::Class,
                                     {"groep5", "groep6"}}),
    CaseName());

// A child's folder read in both places: 17 runs in its Leerkist folder and one beside it are 18, in the
// order they were made, whichever place each is in.
TEST_F(ClassFolderTest, ReadsEveryRunOfBothPlacesOfAChildNewestFirst) {
    const fs::path liam = klas() / "liam";
    for (int day = 1; day <= 17; ++day)
        startRun(liam / "Leerkist", day, day);
    startRun(liam, 30, 9);
    const std::string expected = " 17 16 15 14 13 12 11 10 30 9 8 7 6 5 4 3 2 1";

    ChildFolderReader child(liam.string());
    std::string problem = "not cleared";
    const std::vector<RunEntry> runs = child.read(&problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(runs.size(), 18u);
    EXPECT_EQ(describeRuns(runs), expected);
    EXPECT_EQ(child.resultsFolders(),
              (std::vector<std::string>{liam.string(), (liam / "Leerkist").string()}));
    EXPECT_TRUE(std::is_sorted(runs.begin(), runs.end(), newerFirst));

    ClassReading reader(klas().string(), nullptr, knowsNoLogin);
    EXPECT_EQ(describe(reader.read(), klas().string()),
              std::vector<std::string>{"liam | liam,liam/Leerkist | - |" + expected});
}

// A home folder opened on its own ("Émile/" with "Émile/Leerkist/") is that child's folder, and its reader
// finds the runs in the Leerkist folder and follows that folder; the rest of the home folder is no business
// of the overview.
TEST_F(ClassFolderTest, AHomeFolderOpenedOnItsOwnIsReadAsItsChild) {
    const fs::path home = scratch_ / "Émile";
    startRun(home / "Leerkist", 11, 15);
    startRun(home / "Leerkist", 12, 16);
    fs::create_directories(home / "Documenten");
    writeFile(home / "Documenten" / "brief.txt", "Lieve oma");
    const std::string h = home.string();

    EXPECT_EQ(kindName(folderKind(h)), kindName(FolderKind::Child));
    ChildFolderReader child(h + "/");
    EXPECT_EQ(child.folder(), h);
    EXPECT_EQ(describeRuns(child.read()), " 12 11");
    EXPECT_EQ(child.resultsFolders(), std::vector<std::string>{h + "/Leerkist"});
    std::vector<std::string> paths = child.watchPaths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{h, h + "/Leerkist", h + "/Leerkist/Uitkomsten",
                                               h + "/Leerkist/UitkomstenKind.txt"}));

    // The folder is gone: nothing, with the reason, and nothing left to follow.
    fs::remove_all(home);
    std::string problem;
    EXPECT_TRUE(child.read(&problem).empty());
    EXPECT_EQ(problem, "Bestaat niet (meer)");
    EXPECT_TRUE(child.resultsFolders().empty());
    EXPECT_TRUE(child.watchPaths().empty());
}

// A class in which Anna's folder may hold links: Anna ran on the 14th and 15th, Annabel (whose name starts
// like hers) on the 15th, Bram on the 14th and 15th; beside the class, the teacher's own results file, which
// only the teacher may read.
struct LinkCase {
    std::string name;
    std::function<void(const fs::path& klas)> make;
    std::string anna; // Anna's line, as describe() writes it
};

const std::string AnnabelsLine = "annabel | annabel | - | 31";
const std::string BramsLine = "bram | bram | - | 22 21";

class LinkTest : public ClassFolderTest, public ::testing::WithParamInterface<LinkCase> {
  protected:
    void SetUp() override {
        ClassFolderTest::SetUp();
        startRun(anna(), 11, 14);
        startRun(anna(), 12, 15);
        startRun(klas() / "annabel", 31, 15);
        startRun(klas() / "bram", 21, 14);
        startRun(klas() / "bram", 22, 15);
        startRun(scratch_ / "juf", 99, 15);
        fs::permissions(scratch_ / "juf" / "UitkomstenKind.txt",
                        fs::perms::owner_read | fs::perms::owner_write);
    }
    fs::path anna() const { return klas() / "anna"; }
};

// Reads the class; then reads Anna's folder alone while every folder outside hers is watched for files
// being opened, to prove that a link leading out was not followed, not even to open a file and give up.
TEST_P(LinkTest, ReadsAChildsRunsOnlyFromItsOwnFolder) {
    const LinkCase& c = GetParam();
    c.make(klas());
    const std::string k = klas().string();
    ClassReading reader(k, nullptr, knowsNoLogin);
    EXPECT_EQ(joinedLines(describe(reader.read(), k)), joinedLines({c.anna, AnnabelsLine, BramsLine}));

    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    for (const fs::path& outside :
         {klas() / "annabel", klas() / "bram", klas() / "bram" / "Uitkomsten", scratch_ / "juf"})
        ASSERT_GE(::inotify_add_watch(watcher, outside.c_str(), IN_OPEN), 0) << outside;
    ChildFolderReader child(anna().string());
    EXPECT_EQ(describeRuns(child.read()), c.anna.substr(c.anna.rfind('|') + 1));
    char events[4096];
    const ssize_t opened = ::read(watcher, events, sizeof events);
    const int err = errno;
    ::close(watcher);
    EXPECT_EQ(opened, -1) << "a file outside Anna's folder was opened";
    EXPECT_EQ(err, EAGAIN);
}

// A kept file's name for a run Anna never made.
const char* const PlantedName = "UitkomstenKind 2026-12-01 09.00.00.txt";

// Anna's run of the 9th, kept in a folder of her own ("anna/oud"), for links that stay in her folder.
void keepRunOfHerOwn(const fs::path& k) {
    startRun(k / "anna" / "oud", 13, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(
        LinkCase{"AKeptFileLinkedToAnotherChildsRun",
                 [](const fs::path& k) {
                     fs::create_symlink("../../bram/UitkomstenKind.txt",
                                        k / "anna" / "Uitkomsten" / PlantedName);
                 },
                 "anna | anna | - | 12 11 " + OutFile},
        LinkCase{"AKeptFileLinkedToAnotherChildsKeptRunByItsFullPath",
                 [](const fs::path& k) {
                     const fs::path bramsKept = *fs::directory_iterator(k / "bram" / "Uitkomsten");
                     fs::create_symlink(bramsKept, k / "anna" / "Uitkomsten" / PlantedName);
                 },
                 "anna | anna | - | 12 11 " + OutFile},
        LinkCase{"AKeptFileLinkedToAChildWhoseNameStartsLikeHers",
                 [](const fs::path& k) {
                     fs::create_symlink("../../annabel/UitkomstenKind.txt",
                                        k / "anna" / "Uitkomsten" / PlantedName);
                 },
                 "anna | anna | - | 12 11 " + OutFile},
        LinkCase{"AKeptFileLinkedToTheTeachersOwnFile",
                 [](const fs::path& k) {
                     fs::create_symlink(k.parent_path() / "juf" / "UitkomstenKind.txt",
                                        k / "anna" / "Uitkomsten" / PlantedName);
                 },
                 "anna | anna | - | 12 11 " + OutFile},
        LinkCase{"TheResultsFileLinkedToAnotherChilds",
                 [](const fs::path& k) {
                     fs::remove(k / "anna" / "UitkomstenKind.txt");
                     fs::create_symlink("../bram/UitkomstenKind.txt", k / "anna" / "UitkomstenKind.txt");
                     setLastChange(k / "anna" / "UitkomstenKind.txt", 16, 8);
                 },
                 "anna | anna | - | " + OutFile + " 11"},
        LinkCase{"TheHistoryFolderLinkedToAnotherChilds",
                 [](const fs::path& k) {
                     fs::remove_all(k / "anna" / "Uitkomsten");
                     fs::create_directory_symlink("../bram/Uitkomsten", k / "anna" / "Uitkomsten");
                     setLastChange(k / "anna" / "Uitkomsten", 13, 8);
                 },
                 "anna | anna | - | 12 " + OutFolder},
        LinkCase{"TheLeerkistFolderLinkedToAnotherChildBesideHerRuns",
                 [](const fs::path& k) {
                     fs::create_directory_symlink("../bram", k / "anna" / "Leerkist");
                     setLastChange(k / "anna" / "Leerkist", 13, 8);
                 },
                 "anna | anna | - | 12 11 " + OutFolder},
        LinkCase{"TheLeerkistFolderLinkedToAnotherChildAndNoRunsOfHerOwn",
                 [](const fs::path& k) {
                     fs::remove_all(k / "anna" / "Uitkomsten");
                     fs::remove(k / "anna" / "UitkomstenKind.txt");
                     fs::create_directory_symlink("../bram", k / "anna" / "Leerkist");
                 },
                 "anna | | Verwijst naar een map buiten de map van dit kind |"},
        LinkCase{"AKeptFileLinkedInsideHerFolderIsRead",
                 [](const fs::path& k) {
                     keepRunOfHerOwn(k);
                     fs::create_symlink("../oud/UitkomstenKind.txt", k / "anna" / "Uitkomsten" / PlantedName);
                 },
                 "anna | anna | - | 12 11 13"},
        LinkCase{"ALinkOutOfTheClassAndBackIntoHerFolderIsRead",
                 [](const fs::path& k) {
                     keepRunOfHerOwn(k);
                     fs::create_symlink("../../../klas/./anna/oud/UitkomstenKind.txt",
                                        k / "anna" / "Uitkomsten" / PlantedName);
                 },
                 "anna | anna | - | 12 11 13"},
        LinkCase{"TheHistoryFolderLinkedInsideHerFolderIsRead",
                 [](const fs::path& k) {
                     fs::rename(k / "anna" / "Uitkomsten", k / "anna" / "archief");
                     fs::create_directory_symlink("archief", k / "anna" / "Uitkomsten");
                 },
                 "anna | anna | - | 12 11"},
        LinkCase{"TheLeerkistFolderLinkedInsideHerFolderIsRead",
                 [](const fs::path& k) {
                     startRun(k / "anna" / "thuis", 14, 16);
                     fs::create_directory_symlink("thuis", k / "anna" / "Leerkist");
                 },
                 "anna | anna,anna/Leerkist | - | 14 12 11"},
        // A Leerkist link back to her folder itself, straight or by way of the class: her runs once.
        LinkCase{"ALeerkistLinkToHerOwnFolderIsReadOnce",
                 [](const fs::path& k) { fs::create_directory_symlink(".", k / "anna" / "Leerkist"); },
                 "anna | anna | - | 12 11"},
        LinkCase{"ALeerkistLinkThroughTheClassBackToHerFolderIsReadOnce",
                 [](const fs::path& k) { fs::create_directory_symlink("../anna", k / "anna" / "Leerkist"); },
                 "anna | anna | - | 12 11"},
        LinkCase{"TheClassFolderIsALink",
                 [](const fs::path& k) {
                     fs::rename(k, k.parent_path() / "groep3");
                     fs::create_directory_symlink("groep3", k);
                     keepRunOfHerOwn(k);
                     fs::create_symlink("../oud/UitkomstenKind.txt", k / "anna" / "Uitkomsten" / PlantedName);
                 },
                 "anna | anna | - | 12 11 13"},
        LinkCase{"AChildsFolderLinkedInByAnAdministrator",
                 [](const fs::path& k) {
                     fs::create_directory(k.parent_path() / "share");
                     fs::rename(k / "anna", k.parent_path() / "share" / "anna");
                     fs::create_directory_symlink("../share/anna", k / "anna");
                     keepRunOfHerOwn(k);
                     fs::create_symlink("../oud/UitkomstenKind.txt", k / "anna" / "Uitkomsten" / PlantedName);
                 },
                 "anna | anna | - | 12 11 13"}),
    CaseName());

// A kept file read once and then replaced by a link to another child's run is not taken for the run read
// before: what a path leads to is looked at again on every reading.
TEST_F(ClassFolderTest, AFileSwappedForALinkAfterItWasReadIsNotFollowed) {
    startRun(klas() / "anna", 11, 14);
    startRun(klas() / "anna", 12, 15);
    startRun(klas() / "bram", 21, 15);
    ChildFolderReader child((klas() / "anna").string());
    ASSERT_EQ(describeRuns(child.read()), " 12 11");

    const fs::path kept = *fs::directory_iterator(klas() / "anna" / "Uitkomsten");
    fs::remove(kept);
    fs::create_symlink("../../bram/UitkomstenKind.txt", kept);
    EXPECT_EQ(describeRuns(child.read()), " 12 " + OutFile);
}

// Whether a resolved path lies in a child's folder: by whole names, so "anna2" is not in "anna".
TEST(LinkBoundary, APathLiesInAFolderByWholeNames) {
    struct Row {
        std::string path;
        std::string folder;
        bool in;
    };
    const std::vector<Row> table = {
        {"/klas/anna", "/klas/anna", true},
        {"/klas/anna/Uitkomsten/UitkomstenKind.txt", "/klas/anna", true},
        {"/klas/anna2/UitkomstenKind.txt", "/klas/anna", false},
        {"/klas/ann", "/klas/anna", false},
        {"/klas", "/klas/anna", false},
        {"/klas/bram/UitkomstenKind.txt", "/klas/anna", false},
        {"/klas/anna", "/", true},
        {"/klas/anna", "", false},
    };
    for (const Row& row : table)
        EXPECT_EQ(liesIn(row.path, row.folder), row.in) << row.path << " in " << row.folder;
}

// The kernel's own name for an opened file tells where it is, whatever path opened it, also after it was
// moved: what the reader checks once a file is open, against a link swapped in on the way meanwhile.
TEST_F(ClassFolderTest, AnOpenedFileIsKnownByWhereItReallyIs) {
    startRun(klas() / "anna", 11);
    startRun(klas() / "bram", 21);
    fs::create_symlink("../bram/UitkomstenKind.txt", klas() / "anna" / "geleend.txt");
    const std::optional<std::string> anna = realPath((klas() / "anna").string());
    const std::optional<std::string> bram = realPath((klas() / "bram").string());
    ASSERT_TRUE(anna && bram);

    const int own = ::open((klas() / "anna" / "UitkomstenKind.txt").c_str(), O_RDONLY | O_CLOEXEC);
    const int borrowed = ::open((klas() / "anna" / "geleend.txt").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(own, 0);
    ASSERT_GE(borrowed, 0);
    EXPECT_TRUE(openFileLiesIn(own, *anna));
    EXPECT_FALSE(openFileLiesIn(borrowed, *anna));
    EXPECT_TRUE(openFileLiesIn(borrowed, *bram));
    fs::rename(klas() / "anna" / "UitkomstenKind.txt", klas() / "bram" / "meegenomen.txt");
    EXPECT_FALSE(openFileLiesIn(own, *anna));
    ::close(own);
    ::close(borrowed);
}

const RunEntry* spellingRun(const std::vector<RunEntry>& runs, int correct) {
    for (const RunEntry& run : runs) {
        const auto& spelling = run.run.of(Exercise::Spelling1);
        if (!spelling.empty() && spelling.back().statedTally &&
            spelling.back().statedTally->correct == correct)
            return &run;
    }
    return nullptr;
}

// Read again, the class keeps each child's reader, so files that did not change are not read again.
TEST_F(ClassFolderTest, ReadingTheClassAgainKeepsWhatDidNotChange) {
    startRun(klas() / "Anna", 11, 15);
    startRun(klas() / "bram" / "Leerkist", 22, 15);
    ClassReading reader(klas().string(), nullptr, knowsNoLogin);
    reader.read();
    const std::string k = klas().string();
    ASSERT_EQ(describe(reader.children(), k),
              (std::vector<std::string>{"Anna | Anna | - | 11", "bram | bram/Leerkist | - | 22"}));

    // Both play again: a whole read sees both new runs; read once more, the unchanged files keep the records
    // read before.
    startRun(klas() / "Anna", 12, 16);
    startRun(klas() / "bram" / "Leerkist", 23, 16);
    reader.read();
    const RunEntry* annasKeptRun = spellingRun(reader.children().at(0).runs, 11);
    const RunEntry* bramsKeptRun = spellingRun(reader.children().at(1).runs, 22);
    ASSERT_NE(annasKeptRun, nullptr);
    ASSERT_NE(bramsKeptRun, nullptr);
    const auto* annasRecord = &annasKeptRun->run.of(Exercise::Spelling1);
    const auto* bramsRecord = &bramsKeptRun->run.of(Exercise::Spelling1);
    reader.read();
    EXPECT_EQ(describe(reader.children(), k),
              (std::vector<std::string>{"Anna | Anna | - | 12 11", "bram | bram/Leerkist | - | 23 22"}));
    EXPECT_EQ(&spellingRun(reader.children().at(0).runs, 11)->run.of(Exercise::Spelling1), annasRecord)
        << "Anna's unchanged file was read again";
    EXPECT_EQ(&spellingRun(reader.children().at(1).runs, 22)->run.of(Exercise::Spelling1), bramsRecord)
        << "bram's unchanged file was read again";
}

// Each listed child's folder is read with a reader kept for it; read again after a change there, it is as it
// is now in both places; read again after a change elsewhere, none of its files is read again.
TEST_F(ClassFolderTest, AChildsFolderReadAgainIsAsItIsNowInBothPlaces) {
    startRun(klas() / "Anna", 11, 15);
    startRun(klas() / "bram" / "Leerkist", 22, 15);
    const std::string k = klas().string();
    ClassReading lister(k, nullptr, knowsNoLogin);
    const std::vector<ClassChild> listed = lister.list();
    ASSERT_EQ(describe(listed, k), (std::vector<std::string>{"Anna | | - |", "bram | | - |"}));
    ChildFolderReader anna(listed[0].folder);
    ChildFolderReader bram(listed[1].folder);
    EXPECT_EQ(describe(readWith(anna, listed[0]), k), "Anna | Anna | - | 11");
    EXPECT_EQ(describe(readWith(bram, listed[1]), k), "bram | bram/Leerkist | - | 22");

    // bram plays again: read again, his folder has the new run beside the one before.
    startRun(klas() / "bram" / "Leerkist", 23, 16);
    const ClassChild bramAfter = readWith(bram, listed[1]);
    ASSERT_EQ(describe(bramAfter, k), "bram | bram/Leerkist | - | 23 22");
    const RunEntry* bramsKeptRun = spellingRun(bramAfter.runs, 22);
    const RunEntry* bramsNewRun = spellingRun(bramAfter.runs, 23);
    ASSERT_NE(bramsKeptRun, nullptr);
    ASSERT_NE(bramsNewRun, nullptr);

    // Anna plays again: bram's folder, read again, is as it was, and neither of his files is read again.
    startRun(klas() / "Anna", 12, 16);
    const ClassChild bramUnchanged = readWith(bram, listed[1]);
    EXPECT_EQ(describe(bramUnchanged, k), "bram | bram/Leerkist | - | 23 22");
    EXPECT_EQ(&spellingRun(bramUnchanged.runs, 22)->run.of(Exercise::Spelling1),
              &bramsKeptRun->run.of(Exercise::Spelling1))
        << "bram's kept file was read again";
    EXPECT_EQ(&spellingRun(bramUnchanged.runs, 23)->run.of(Exercise::Spelling1),
              &bramsNewRun->run.of(Exercise::Spelling1))
        << "bram's results file was read again";
    EXPECT_EQ(describe(readWith(anna, listed[0]), k), "Anna | Anna | - | 12 11");

    // The teacher moves Anna's results into a Leerkist folder: read again, she is found there.
    fs::create_directory(klas() / "Anna" / "Leerkist");
    fs::rename(klas() / "Anna" / "UitkomstenKind.txt", klas() / "Anna" / "Leerkist" / "UitkomstenKind.txt");
    fs::rename(klas() / "Anna" / "Uitkomsten", klas() / "Anna" / "Leerkist" / "Uitkomsten");
    EXPECT_EQ(describe(readWith(anna, listed[0]), k), "Anna | Anna/Leerkist | - | 12 11");

    // She plays in her folder itself as well: both places are hers.
    startRun(klas() / "Anna", 13, 17);
    EXPECT_EQ(describe(readWith(anna, listed[0]), k), "Anna | Anna,Anna/Leerkist | - | 13 12 11");

    // Her Leerkist folder goes: only the run beside it is left.
    fs::remove_all(klas() / "Anna" / "Leerkist");
    EXPECT_EQ(describe(readWith(anna, listed[0]), k), "Anna | Anna | - | 13");

    // bram's folder is removed: read again, he has the reason and no runs.
    fs::remove_all(klas() / "bram");
    EXPECT_EQ(describe(readWith(bram, listed[1]), k), "bram | | Bestaat niet (meer) |");

    // The class read again no longer lists him.
    EXPECT_EQ(describe(lister.read(), k), std::vector<std::string>{"Anna | Anna | - | 13"});
}

// Each child's reader has the watcher follow every folder of the child's that a first run may appear in, and
// its results in both places; no child is a hidden folder or a stray file, and none gives a path that does
// not exist (yet) or one a link leads to out of its folder.
TEST_F(ClassFolderTest, WatchesEveryPlaceAFirstRunMayAppear) {
    startRun(klas() / "Anna", 11, 15);
    startRun(klas() / "Anna", 12, 16);
    startRun(klas() / "bram" / "Leerkist", 22);
    startRun(klas() / "cor", 41);
    startRun(klas() / "cor" / "Leerkist", 42);
    fs::create_directory(klas() / "dora");
    fs::create_symlink("../bram/Leerkist/UitkomstenKind.txt", klas() / "dora" / "UitkomstenKind.txt");
    fs::create_directory_symlink("../cor", klas() / "dora" / "Leerkist");
    fs::create_directory(klas() / "leeg");
    fs::create_directories(klas() / "thuis" / "Leerkist");
    startRun(klas() / ".verborgen", 99);
    writeFile(klas() / "notities.txt", "Anna is jarig");
    const std::string k = klas().string();
    // Given with a slash at the end, as a teacher's typed path may be.
    ClassReading lister(k + "/", nullptr, knowsNoLogin);
    EXPECT_EQ(lister.folder(), k);

    EXPECT_EQ(childrensWatchPaths(lister),
              (std::vector<std::string>{
                  k + "/Anna", k + "/Anna/Uitkomsten", k + "/Anna/UitkomstenKind.txt", k + "/bram",
                  k + "/bram/Leerkist", k + "/bram/Leerkist/UitkomstenKind.txt", k + "/cor",
                  k + "/cor/Leerkist", k + "/cor/Leerkist/UitkomstenKind.txt", k + "/cor/UitkomstenKind.txt",
                  k + "/dora", k + "/leeg", k + "/thuis", k + "/thuis/Leerkist"}));

    // The first run in the home folder's Leerkist folder: its reader follows the new file and reads it.
    const ClassChild& thuis = lister.children().at(5);
    ChildFolderReader thuisReader(thuis.folder);
    startRun(klas() / "thuis" / "Leerkist", 33);
    std::vector<std::string> paths = thuisReader.watchPaths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{k + "/thuis", k + "/thuis/Leerkist",
                                               k + "/thuis/Leerkist/UitkomstenKind.txt"}));
    EXPECT_EQ(describe(readWith(thuisReader, thuis), k), "thuis | thuis/Leerkist | - | 33");
}

// A folder the teacher may not read is never given to a watcher by a child's reader, which would complain at
// every try; a child's folder that cannot be read gives nothing at all. Checked by the mode bits as `nobody`,
// since root may read anything.
TEST_F(ClassFolderTest, WatchesNothingThatCannotBeRead) {
    startRun(klas() / "anna", 11);
    startRun(klas() / "geheim", 55);
    fs::permissions(klas() / "geheim", fs::perms::none);
    startRun(klas() / "bram", 21);
    startRun(klas() / "bram" / "Leerkist", 22);
    fs::permissions(klas() / "bram" / "Leerkist", fs::perms::none);
    startRun(klas() / "cor", 31, 15);
    startRun(klas() / "cor", 32, 16);
    fs::permissions(klas() / "cor" / "UitkomstenKind.txt", fs::perms::none);
    fs::permissions(klas() / "cor" / "Uitkomsten", fs::perms::none);
    const std::string k = klas().string();
    const std::string scratch = scratch_.string();

    const auto report = testsupport::runInChild(
        [&](bool* skip) -> std::string {
            if (std::string why = becomeNobodyIfRoot(scratch); !why.empty()) {
                *skip = true;
                return why;
            }
            ClassReading lister(k, nullptr, knowsNoLogin);
            const std::vector<std::string> paths = childrensWatchPaths(lister);
            const std::vector<std::string> expected = {k + "/anna", k + "/anna/UitkomstenKind.txt",
                                                       k + "/bram", k + "/bram/UitkomstenKind.txt",
                                                       k + "/cor"};
            if (paths != expected)
                return "watched:" + joinedLines(paths) + "\nexpected:" + joinedLines(expected);
            return {};
        },
        10);
    if (report.skipped)
        GTEST_SKIP() << report.failure;
    EXPECT_EQ(report.failure, "");
}

// The full name is the first field of the login's comment, and nothing where that is empty or only the
// login again. These logins come with every Debian system.
TEST(LoginFullName, TakesTheCommentsFirstFieldFromTheSystemsUsers) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> table = {
        {"list", "Mailing List Manager"},
        {"root", std::nullopt},                    // "root": only the login again
        {"_apt", std::nullopt},                    // an empty comment
        {"geen-login-van-leerkist", std::nullopt}, // no such login
        {"", std::nullopt},
    };
    for (const auto& [login, fullName] : table)
        EXPECT_EQ(loginFullName(login), fullName) << login;
}

// The same with a user database of a school's own, in a child process that puts it in the place of the
// database it reads (/etc/passwd, or the test logins' file where the tests run with those) for itself alone
// (its own mount namespace).
TEST(LoginFullName, StopsAtTheFirstComma) {
    char pattern[] = "/tmp/leerkist-passwd-XXXXXX";
    const int fd = ::mkstemp(pattern);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::string database = pattern;
    writeFile(database, "root:x:0:0:root:/root:/bin/bash\n"
                        "leerkist-proef:x:5000:5000:Proef:/nonexistent:/usr/sbin/nologin\n"
                        "marieke:x:5001:5001:Marieke Jansen,Lokaal 12,,:/home/marieke:/bin/bash\n"
                        "joost:x:5002:5002:,Lokaal 3,,:/home/joost:/bin/bash\n"
                        "fien:x:5003:5003:fien,,,:/home/fien:/bin/bash\n"
                        "emile:x:5004:5004:Émile Dubois:/home/emile:/bin/bash\n");
    const std::vector<std::pair<std::string, std::optional<std::string>>> table = {
        {"marieke", "Marieke Jansen"}, // room and telephone numbers after it
        {"joost", std::nullopt},       // the name field empty, the others not
        {"fien", std::nullopt},        // only the login again, before the commas
        {"emile", "Émile Dubois"},
    };

    const char* wrapped = std::getenv("NSS_WRAPPER_PASSWD");
    const std::string systemDatabase = wrapped != nullptr ? wrapped : "/etc/passwd";
    const auto report = testsupport::runInChild(
        [&](bool* skip) -> std::string {
            // Privately, so the mount never reaches the rest of the machine.
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount(database.c_str(), systemDatabase.c_str(), nullptr, MS_BIND, nullptr) != 0) {
                *skip = true;
                return "cannot put a user database of our own in place here (no mount namespace)";
            }
            if (const passwd* proef = ::getpwnam("leerkist-proef");
                proef == nullptr || std::string(proef->pw_gecos) != "Proef") {
                *skip = true;
                return "the user database is not read from /etc/passwd here (a cache or a directory)";
            }
            std::string failure;
            for (const auto& [login, fullName] : table)
                if (loginFullName(login) != fullName)
                    failure += login + ": \"" + loginFullName(login).value_or("(none)") + "\"\n";
            return failure;
        },
        10);
    ::unlink(database.c_str());
    if (report.skipped)
        GTEST_SKIP() << report.failure;
    EXPECT_EQ(report.failure, "");
}

// Each child gets the full name of the login its folder is named after, when there is one.
TEST_F(ClassFolderTest, NamesEachChildByTheLoginItsFolderIsNamedAfter) {
    startRun(klas() / "list", 11);
    fs::create_directory(klas() / "root");
    fs::create_directory(klas() / "Sanne");
    ClassReading reader(klas().string());
    EXPECT_EQ(describe(reader.read(), klas().string()),
              (std::vector<std::string>{"list (Mailing List Manager) | list | - | 11", "root | | - |",
                                        "Sanne | | - |"}));
    // Read or listed again, the names stay.
    EXPECT_EQ(reader.read().at(0).fullName, std::optional<std::string>("Mailing List Manager"));
    EXPECT_EQ(reader.list().at(0).fullName, std::optional<std::string>("Mailing List Manager"));
}

// Hand-made runs: each question answered as given, so every count is known.
AnsweredQuestion answered(const char* question, const char* expected, bool right) {
    return {question, right ? std::string(expected) : std::string("?"), expected, right};
}

RunEntry handMadeRun(const std::vector<std::pair<Exercise, std::vector<AnsweredQuestion>>>& attempts,
                     std::optional<std::string> badReason = std::nullopt) {
    RunEntry entry;
    for (const auto& [exercise, questions] : attempts) {
        ExerciseAttempt attempt;
        attempt.questions = questions;
        entry.run.add(exercise, std::move(attempt));
    }
    entry.badReason = std::move(badReason);
    return entry;
}

// The eight sums of Rekenen 1 and 2 with one of them wrong (none when `wrongAt` is past the end).
std::pair<Exercise, std::vector<AnsweredQuestion>> sums(Exercise exercise, std::size_t wrongAt) {
    static const std::vector<std::pair<const char*, const char*>> first = {
        {"1 x 5 =", "5"},  {"4 : 2 =", "2"},   {"3 + 6 =", "9"},    {"4 - 3 =", "1"},
        {"5 x 7 =", "35"}, {"30 : 3 =", "10"}, {"12 + 15 =", "27"}, {"28 -19 =", "9"}};
    static const std::vector<std::pair<const char*, const char*>> second = {
        {"12 x 4 =", "48"}, {"56 : 4 =", "14"},   {"118 + 212 =", "330"}, {"1004 - 300 =", "704"},
        {"32 x 3 =", "96"}, {"121 : 11 =", "11"}, {"78 + 120 =", "198"},  {"356 - 112 =", "244"}};
    const auto& sheet = exercise == Exercise::Arithmetic1 ? first : second;
    std::vector<AnsweredQuestion> questions;
    for (std::size_t i = 0; i < sheet.size(); ++i)
        questions.push_back(answered(sheet[i].first, sheet[i].second, i != wrongAt));
    return {exercise, questions};
}

std::vector<std::string> texts(const std::vector<ClassMistake>& mistakes) {
    std::vector<std::string> lines;
    for (const ClassMistake& mistake : mistakes)
        lines.push_back(std::string(exerciseTitle(mistake.exercise)) + ": " + mistake.questionText + " \u2014 " +
                        std::to_string(mistake.children) + " van " + std::to_string(mistake.classSize) + ", " +
                        std::to_string(mistake.wrong) + " keer");
    return lines;
}

constexpr std::size_t None = 99;

TEST(ClassMistakes, MostChildrenFirstThenMostOftenThenTheChain) {
    const std::vector<AnsweredQuestion> riddleWrong = {answered("K", "KAT", false),
                                                       answered("A", "AAP", true)};
    const std::pair<Exercise, std::vector<AnsweredQuestion>> sentenceWrong = {
        Exercise::Spelling2, {answered("De kat wil graag ...", "slapen", false)}};
    // 121 : 11 by all three (twice by the first); "slapen" by two of them five times in all; 4 : 2 by two of
    // them once each; then once each: 1 x 5 by the third and the riddle's K by the second.
    const std::vector<RunEntry> first = {
        handMadeRun({sums(Exercise::Arithmetic1, 1), sums(Exercise::Arithmetic2, 5), sentenceWrong}),
        handMadeRun({sums(Exercise::Arithmetic2, 5), sentenceWrong, sentenceWrong}),
    };
    const std::vector<RunEntry> second = {
        handMadeRun({sums(Exercise::Arithmetic1, 1),
                     sums(Exercise::Arithmetic2, 5),
                     {Exercise::Riddle, riddleWrong}}),
        handMadeRun({sentenceWrong, sentenceWrong}),
        // A file that is no run counts for nothing, whatever it holds.
        handMadeRun({sums(Exercise::Arithmetic1, 7), sums(Exercise::Arithmetic2, 5)}, "Geen tekstbestand"),
    };
    const std::vector<RunEntry> third = {
        handMadeRun({sums(Exercise::Arithmetic1, 0), sums(Exercise::Arithmetic2, 5)}),
        handMadeRun({sums(Exercise::Arithmetic1, None)}),
    };
    const auto pointers = [](const std::vector<RunEntry>& runs) {
        std::vector<const RunEntry*> list;
        for (const RunEntry& run : runs)
            list.push_back(&run);
        return list;
    };
    // The fourth child has no runs (in the period): still one of the class.
    const std::vector<std::vector<const RunEntry*>> classRuns = {
        pointers(first), pointers(second), pointers(third), {}};

    const std::vector<std::string> all = {
        "REKENEN 2: 121 : 11 = \u2014 3 van 4, 4 keer",
        "SPELLEN 2: slapen \u2014 2 van 4, 5 keer",
        "REKENEN 1: 4 : 2 = \u2014 2 van 4, 2 keer",
        "REKENEN 1: 1 x 5 = \u2014 1 van 4, 1 keer",
        "RAADSEL: K (KAT) \u2014 1 van 4, 1 keer",
    };
    EXPECT_EQ(texts(classMistakes(classRuns, 10)), all);
    EXPECT_EQ(texts(classMistakes(classRuns, 2)), std::vector<std::string>(all.begin(), all.begin() + 2));
    EXPECT_EQ(texts(classMistakes(classRuns, 0)), std::vector<std::string>());

    const std::vector<ClassMistake> mistakes = classMistakes(classRuns, 1);
    ASSERT_FALSE(mistakes.empty());
    EXPECT_EQ(mistakes[0].exercise, Exercise::Arithmetic2);
    EXPECT_EQ(mistakes[0].question, 5u);
    EXPECT_EQ(mistakes[0].children, 3);
    EXPECT_EQ(mistakes[0].wrong, 4);
    EXPECT_EQ(mistakes[0].classSize, 4);
}

TEST(ClassMistakes, OneChildIsAClassOfOne) {
    const std::vector<RunEntry> runs = {handMadeRun({sums(Exercise::Arithmetic1, 5)}),
                                        handMadeRun({sums(Exercise::Arithmetic1, 5)})};
    const std::vector<std::vector<const RunEntry*>> oneChild = {{&runs[0], &runs[1]}};
    EXPECT_EQ(texts(classMistakes(oneChild, 5)),
              std::vector<std::string>{"REKENEN 1: 30 : 3 = \u2014 1 van 1, 2 keer"});
}

// Rekenen 2's "121 : 11 =" answered with what a child typed; "11" is right.
std::pair<Exercise, std::vector<AnsweredQuestion>> division(std::string typed) {
    std::pair<Exercise, std::vector<AnsweredQuestion>> sheet = sums(Exercise::Arithmetic2, None);
    AnsweredQuestion& asked = sheet.second[5];
    asked.right = typed == asked.expected;
    asked.answer = std::move(typed);
    return sheet;
}

std::vector<std::string> typedTexts(const std::vector<QuestionChild>& children) {
    std::vector<std::string> lines;
    for (const QuestionChild& child : children) {
        std::string line = std::to_string(child.child) + ": " + std::to_string(child.wrong) + " keer";
        for (const TypedAnswer& typed : child.answers)
            line += " [" + typed.answer + "] " + std::to_string(typed.times);
        lines.push_back(line);
    }
    return lines;
}

TEST(QuestionChildren, WhoGotOneQuestionWrongHowOftenAndWhatTheyTyped) {
    // The first child typed 132 twice and 121 once, in three runs, one of them with two attempts; the same
    // place in Rekenen 1 is another question.
    const std::vector<RunEntry> first = {
        handMadeRun({division("121"), sums(Exercise::Arithmetic1, 5)}),
        handMadeRun({division("132"), division("11")}),
        handMadeRun({division("132")}),
    };
    // The second typed nothing once and 1 once: equally often, so in the order met.
    const std::vector<RunEntry> second = {handMadeRun({division("")}), handMadeRun({division("1")})};
    // The third got it right; a file that is no run counts for nothing; an attempt whose answers could not be
    // read has no questions at all.
    const std::vector<RunEntry> third = {
        handMadeRun({division("11"), {Exercise::Arithmetic2, {}}}),
        handMadeRun({division("99")}, "Geen tekstbestand"),
    };
    // The fourth got it wrong once: after the second, who got it wrong as often and comes later in the list.
    const std::vector<RunEntry> fourth = {handMadeRun({division("12")}), handMadeRun({division("12")})};
    const std::vector<RunEntry> fifth = {handMadeRun({division("0")})};
    const auto pointers = [](const std::vector<RunEntry>& runs) {
        std::vector<const RunEntry*> list;
        for (const RunEntry& run : runs)
            list.push_back(&run);
        return list;
    };
    const std::vector<std::vector<const RunEntry*>> classRuns = {pointers(first), pointers(second), pointers(third),
                                                                 {}, pointers(fifth), pointers(fourth)};

    EXPECT_EQ(typedTexts(questionChildren(classRuns, Exercise::Arithmetic2, 5)),
              (std::vector<std::string>{"0: 3 keer [132] 2 [121] 1", "1: 2 keer [] 1 [1] 1", "5: 2 keer [12] 2",
                                        "4: 1 keer [0] 1"}));
    // The question the class table counts as most missed has as many children in both.
    const std::vector<ClassMistake> mistakes = classMistakes(classRuns, 1);
    ASSERT_EQ(mistakes.size(), 1u);
    EXPECT_EQ(mistakes[0].question, 5u);
    EXPECT_EQ(mistakes[0].children, 4);
    EXPECT_EQ(mistakes[0].wrong, 8);

    const struct {
        Exercise exercise;
        std::size_t question;
        std::vector<std::string> children;
    } others[] = {
        {Exercise::Arithmetic1, 5, {"0: 1 keer [?] 1"}},
        // Right by everyone, and past the end of the sheet.
        {Exercise::Arithmetic2, 0, {}},
        {Exercise::Arithmetic2, 8, {}},
        {Exercise::Riddle, 5, {}},
    };
    for (const auto& other : others)
        EXPECT_EQ(typedTexts(questionChildren(classRuns, other.exercise, other.question)), other.children)
            << exerciseTitle(other.exercise) << ' ' << other.question;
}

} // namespace
} // namespace leerkist::results
