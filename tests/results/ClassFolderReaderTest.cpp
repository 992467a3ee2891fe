// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a class folder: which folders are children (both layouts, and what is left out), a child read
// again on its own, which child a changed path belongs to, what a watcher follows, and what most children
// of a class got wrong.
#include "results/ClassFolderReader.h"
#include "results/FrequentMistakes.h"

#include "exercises/CaseName.h"
#include "support/ForkedChild.h"
#include "support/ResultsRunWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace leerkist::overview {
namespace {

using leerkist::PrintTo;
using testsupport::localTime;
using testsupport::ResultsRunWriter;
namespace fs = std::filesystem;

// Starts a run in `resultsFolder` (made when missing) whose Spelling 1 has `correct` right copies, so each
// run can be told from the others by that number. An earlier run there is kept in its history folder.
void startRun(const fs::path& resultsFolder, int correct, int day = 16) {
    fs::create_directories(resultsFolder);
    ResultsRunWriter((resultsFolder / "UitkomstenKind.txt").string())
        .spelling1(correct, 0, localTime(2026, 12, day, 9, 0, 0));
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

// A child as one line: "name | results folder (from the class folder) | problem | Spelling 1 counts of
// its runs, newest first".
std::string describe(const ClassChild& child, const std::string& classFolder) {
    std::string results = child.resultsFolder;
    if (results.rfind(classFolder + '/', 0) == 0)
        results.erase(0, classFolder.size() + 1);
    std::string line = child.name + " | " + results + " | " + child.problem.value_or("-") + " |";
    for (const RunEntry& run : child.runs) {
        const auto& spelling = run.run.of(Exercise::Spelling1);
        line += ' ';
        line += spelling.empty() || !spelling.back().statedTally
                    ? std::string("?")
                    : std::to_string(spelling.back().statedTally->correct);
    }
    return line;
}

std::vector<std::string> describe(const std::vector<ClassChild>& children, const std::string& classFolder) {
    std::vector<std::string> lines;
    for (const ClassChild& child : children)
        lines.push_back(describe(child, classFolder));
    return lines;
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text.empty() ? " (none)" : text;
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
TEST_P(ClassLayoutTest, RecognisesTheChildrenAndWhatIsLeftOut) {
    const ClassLayoutCase& c = GetParam();
    c.make(klas());
    const fs::path opened = c.opened.empty() ? klas() : klas() / c.opened;
    const std::string scratch = scratch_.string();

    const auto report = testsupport::runInChild(
        [&](bool* skip) -> std::string {
            if (c.closedFolders && ::geteuid() == 0) {
                ::chmod(scratch.c_str(), 0755);
                if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
                    *skip = true;
                    return "running as root and cannot become nobody to meet a closed folder";
                }
            }
            std::string failure;
            const FolderKind kind = folderKind(opened.string());
            if (kind != c.kind)
                failure += std::string("read as a ") + (kind == FolderKind::Class ? "class" : "child's") +
                           " folder\n";
            std::string problem;
            ClassFolderReader reader(opened.string());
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
        ClassLayoutCase{"ResultsDirectlyInTheSubfolderWin",
                        [](const fs::path& k) {
                            startRun(k / "Anna" / "Leerkist", 22);
                            startRun(k / "Anna", 11);
                        },
                        FolderKind::Class,
                        {"Anna | Anna | - | 11"}},
        ClassLayoutCase{"AHistoryFolderAloneHoldsResults",
                        [](const fs::path& k) {
                            keptRunOnly(k / "Anna", 11);
                            keptRunOnly(k / "bram" / "Leerkist", 21);
                        },
                        FolderKind::Class,
                        {"Anna | Anna | - | 11", "bram | bram/Leerkist | - | 21"}},
        ClassLayoutCase{"StrayThingsAndFoldersWithoutResultsAreLeftOut",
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
                        {"Anna | Anna | - | 11"}},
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
                        {"Anna | Anna | - | 11", "geheim |  | Geen toegang |"},
                        "",
                        "",
                        true},
        ClassLayoutCase{"AClosedLeerkistFolderIsListedWithTheReason",
                        [](const fs::path& k) {
                            startRun(k / "bram" / "Leerkist", 22);
                            fs::permissions(k / "bram" / "Leerkist", fs::perms::none);
                        },
                        FolderKind::Class,
                        {"bram |  | Geen toegang |"},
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
                        {"Anna | Anna | Geen toegang |"},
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
                        {"eva |  | Geen toegang |"},
                        "",
                        "",
                        true},
        ClassLayoutCase{"OnlyAClosedSubfolderMakesAClass",
                        [](const fs::path& k) {
                            fs::create_directory(k / "geheim");
                            fs::permissions(k / "geheim", fs::perms::none);
                        },
                        FolderKind::Class,
                        {"geheim |  | Geen toegang |"},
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
        ClassLayoutCase{"AChildsFolderWithOnlyItsHistory", [](const fs::path& k) { keptRunOnly(k, 11); },
                        FolderKind::Child,
                        {}},
        ClassLayoutCase{"AnEmptyFolder", [](const fs::path&) {}, FolderKind::Child, {}},
        ClassLayoutCase{"AMissingFolder", [](const fs::path&) {}, FolderKind::Child, {}, "weg",
                        "Bestaat niet (meer)"},
        ClassLayoutCase{"OnlyStrayThings",
                        [](const fs::path& k) {
                            writeFile(k / "notities.txt", "Anna is jarig");
                            fs::create_directory(k / "leeg");
                            fs::create_directories(k / "thuis" / "Leerkist");
                            startRun(k / ".verborgen", 99);
                        },
                        FolderKind::Child,
                        {}}),
    CaseName());

const RunEntry* spellingRun(const std::vector<RunEntry>& runs, int correct) {
    for (const RunEntry& run : runs) {
        const auto& spelling = run.run.of(Exercise::Spelling1);
        if (!spelling.empty() && spelling.back().statedTally &&
            spelling.back().statedTally->correct == correct)
            return &run;
    }
    return nullptr;
}

// After a change in one child's folder only that child is read again, and its results folder is looked for
// anew; a whole read keeps each child's reader, so files that did not change are not read again.
TEST_F(ClassFolderTest, ReadsOneChildAgainAndKeepsWhatDidNotChange) {
    startRun(klas() / "Anna", 11, 15);
    startRun(klas() / "bram" / "Leerkist", 22, 15);
    ClassFolderReader reader(klas().string());
    reader.read();
    const std::string k = klas().string();
    ASSERT_EQ(describe(reader.children(), k),
              (std::vector<std::string>{"Anna | Anna | - | 11", "bram | bram/Leerkist | - | 22"}));

    // Both play again; only bram is read again.
    startRun(klas() / "Anna", 12, 16);
    startRun(klas() / "bram" / "Leerkist", 23, 16);
    EXPECT_EQ(describe(reader.readChild(1), k), "bram | bram/Leerkist | - | 23 22");
    EXPECT_EQ(describe(reader.children(), k),
              (std::vector<std::string>{"Anna | Anna | - | 11", "bram | bram/Leerkist | - | 23 22"}));

    // A whole read sees Anna's run too; read once more, the unchanged files keep the records read before.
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

    // The teacher moves Anna's results into a Leerkist folder: read on her own, she is found there.
    fs::create_directory(klas() / "Anna" / "Leerkist");
    fs::rename(klas() / "Anna" / "UitkomstenKind.txt", klas() / "Anna" / "Leerkist" / "UitkomstenKind.txt");
    fs::rename(klas() / "Anna" / "Uitkomsten", klas() / "Anna" / "Leerkist" / "Uitkomsten");
    EXPECT_EQ(describe(reader.readChild(0), k), "Anna | Anna/Leerkist | - | 12 11");

    // bram's folder is removed: he keeps his place, with the reason and no runs.
    fs::remove_all(klas() / "bram");
    EXPECT_EQ(describe(reader.readChild(1), k), "bram |  | Bestaat niet (meer) |");
    EXPECT_EQ(describe(reader.children(), k), (std::vector<std::string>{"Anna | Anna/Leerkist | - | 12 11",
                                                                        "bram |  | Bestaat niet (meer) |"}));
}

// A watcher reports a changed path; it belongs to the child whose subfolder holds it, in either layout, and
// a name that only starts like a child's is another child's.
TEST_F(ClassFolderTest, FindsTheChildAPathBelongsTo) {
    startRun(klas() / "Anna", 11, 15);
    startRun(klas() / "Anna", 12, 16);
    startRun(klas() / "Anna2", 13);
    startRun(klas() / "bram" / "Leerkist", 22);
    fs::create_directory(klas() / "leeg");
    // Given with a slash at the end, as a teacher's typed path may be.
    ClassFolderReader reader(klas().string() + "/");
    reader.read();
    const std::string k = klas().string();

    const std::vector<std::pair<std::string, std::optional<std::size_t>>> table = {
        {k, std::nullopt},
        {k + "/", std::nullopt},
        {k + "/Anna", 0},
        {k + "/Anna/", 0},
        {k + "/Anna/UitkomstenKind.txt", 0},
        {k + "/Anna/Uitkomsten", 0},
        {k + "/Anna/Uitkomsten/UitkomstenKind 2026-12-16 09.00.00.txt", 0},
        {k + "/Anna2/UitkomstenKind.txt", 1},
        {k + "/bram", 2},
        {k + "/bram/Leerkist", 2},
        {k + "/bram/Leerkist/UitkomstenKind.txt", 2},
        {k + "/bram/Leerkist/Uitkomsten", 2},
        {k + "/leeg", std::nullopt},
        {k + "/Annabel", std::nullopt},
        {k + "Anna", std::nullopt},
        {scratch_.string(), std::nullopt},
        {"/tmp", std::nullopt},
    };
    for (const auto& [path, child] : table)
        EXPECT_EQ(reader.childOf(path), child) << path;
}

// The watcher follows every folder a first run may appear in, and each child's results; never a hidden
// folder, a stray file or a path that does not exist (yet).
TEST_F(ClassFolderTest, WatchesEveryPlaceAFirstRunMayAppear) {
    startRun(klas() / "Anna", 11, 15);
    startRun(klas() / "Anna", 12, 16);
    startRun(klas() / "bram" / "Leerkist", 22);
    fs::create_directory(klas() / "leeg");
    fs::create_directories(klas() / "thuis" / "Leerkist");
    startRun(klas() / ".verborgen", 99);
    writeFile(klas() / "notities.txt", "Anna is jarig");
    ClassFolderReader reader(klas().string());
    reader.read();
    const std::string k = klas().string();

    std::vector<std::string> paths = reader.watchPaths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{k, k + "/Anna", k + "/Anna/Uitkomsten",
                                               k + "/Anna/UitkomstenKind.txt", k + "/bram",
                                               k + "/bram/Leerkist", k + "/bram/Leerkist/UitkomstenKind.txt",
                                               k + "/leeg", k + "/thuis", k + "/thuis/Leerkist"}));

    // The first run in the home folder's Leerkist folder: read again, it is a child and a path in it is its.
    startRun(klas() / "thuis" / "Leerkist", 33);
    reader.read();
    EXPECT_EQ(reader.childOf(k + "/thuis/Leerkist/UitkomstenKind.txt"), std::optional<std::size_t>(2));
    EXPECT_EQ(describe(reader.children(), k),
              (std::vector<std::string>{"Anna | Anna | - | 12 11", "bram | bram/Leerkist | - | 22",
                                        "thuis | thuis/Leerkist | - | 33"}));
}

// Hand-made runs: each question answered as given, so every count is known.
AnsweredQuestion answered(std::string_view question, std::string_view expected, bool right) {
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
    static const std::vector<std::pair<std::string_view, std::string_view>> first = {
        {"1 x 5 =", "5"}, {"4 : 2 =", "2"}, {"3 + 6 =", "9"}, {"4 - 3 =", "1"},
        {"5 x 7 =", "35"}, {"30 : 3 =", "10"}, {"12 + 15 =", "27"}, {"28 -19 =", "9"}};
    static const std::vector<std::pair<std::string_view, std::string_view>> second = {
        {"12 x 4 =", "48"}, {"56 : 4 =", "14"}, {"118 + 212 =", "330"}, {"1004 - 300 =", "704"},
        {"32 x 3 =", "96"}, {"121 : 11 =", "11"}, {"78 + 120 =", "198"}, {"356 - 112 =", "244"}};
    const auto& sheet = exercise == Exercise::Arithmetic1 ? first : second;
    std::vector<AnsweredQuestion> questions;
    for (std::size_t i = 0; i < sheet.size(); ++i)
        questions.push_back(answered(sheet[i].first, sheet[i].second, i != wrongAt));
    return {exercise, questions};
}

std::vector<std::string> texts(const std::vector<ClassMistake>& mistakes) {
    std::vector<std::string> lines;
    for (const ClassMistake& mistake : mistakes)
        lines.push_back(mistake.text());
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
        "REKENEN 2: 121 : 11 = \u2014 3 van 4 kinderen, 4 keer",
        "SPELLEN 2: slapen \u2014 2 van 4 kinderen, 5 keer",
        "REKENEN 1: 4 : 2 = \u2014 2 van 4 kinderen, 2 keer",
        "REKENEN 1: 1 x 5 = \u2014 1 van 4 kinderen, 1 keer",
        "RAADSEL: K (KAT) \u2014 1 van 4 kinderen, 1 keer",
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

TEST(ClassMistakes, ReadWellForOneChildAndForMany) {
    const std::vector<RunEntry> runs = {handMadeRun({sums(Exercise::Arithmetic1, 5)}),
                                        handMadeRun({sums(Exercise::Arithmetic1, 5)})};
    const std::vector<std::vector<const RunEntry*>> oneChild = {{&runs[0], &runs[1]}};
    EXPECT_EQ(texts(classMistakes(oneChild, 5)),
              std::vector<std::string>{"REKENEN 1: 30 : 3 = \u2014 1 van 1 kind, 2 keer"});

    const std::vector<std::pair<ClassMistake, std::string>> table = {
        {{Exercise::Arithmetic2, 5, "121 : 11 =", 14, 31, 25},
         "REKENEN 2: 121 : 11 = \u2014 14 van 25 kinderen, 31 keer"},
        {{Exercise::Arithmetic1, 5, "30 : 3 =", 1, 1, 25},
         "REKENEN 1: 30 : 3 = \u2014 1 van 25 kinderen, 1 keer"},
        {{Exercise::Spelling2, 8, "slapen", 1, 1, 1}, "SPELLEN 2: slapen \u2014 1 van 1 kind, 1 keer"},
        {{Exercise::Riddle, 0, "K (KAT)", 2, 3, 2}, "RAADSEL: K (KAT) \u2014 2 van 2 kinderen, 3 keer"},
    };
    for (const auto& [mistake, text] : table)
        EXPECT_EQ(mistake.text(), text);
}

} // namespace
} // namespace leerkist::overview
