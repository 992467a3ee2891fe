// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of results files over files both editions write (the end-to-end runs' own files and files
// written here by the exercises' writer), and over files that are no results file.
#include "results/AnswersLineSplitter.h"
#include "results/ResultsFileParser.h"

#include "exercises/CaseName.h"
#include "support/ResultsRunWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace leerkist::results {
namespace {

using leerkist::PrintTo;
using testsupport::ResultsRunWriter;
namespace fs = std::filesystem;

// Checks how results files are parsed and how an answers line is split, by tables of cases that
// run as parameterised tests. A parse case builds its bytes from a sample file, from the
// exercises' writer or from a literal, and the test hands them to the parser and compares either
// the start of the refusal or the whole run. A round trip then feeds awkward answers through the
// writer's line format and back. The splitter gets its own table of bare items and suffixes, where
// the number of possible readings counts as much as the answers.
std::string readBytes(const fs::path& path) {
    // Binary mode passes the bytes through untouched, carriage returns included. A file that
    // cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes one results file with the exercises' writer in a scratch folder and gives its bytes.
std::string written(const std::function<void(const ResultsRunWriter&)>& write, char decimalSeparator = '.') {
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/leerkist-overview-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return {};
    const fs::path folder = pattern;
    ResultsRunWriter writer((folder / "UitkomstenKind.txt").string(), decimalSeparator);
    write(writer);
    // The bytes must be in memory before the folder is removed on the next line.
    std::string bytes = readBytes(writer.path());
    fs::remove_all(folder);
    return bytes;
}

// A fixed moment, so that the written files do not depend on the clock.
const std::tm When = testsupport::localTime(2026, 12, 16, 9, 41, 7);
// The right answers to the eight sums of sheet 1, in question order. The writer also puts each
// right answer behind the typed one, so the first item's suffix is ", (5), " in the parenthesised
// style and ", 5, " in the plain one.
const std::vector<std::string> RightSums1 = {"5", "2", "9", "1", "35", "10", "27", "9"};
const std::vector<std::string> RightWords = {"huiskat", "allebei", "kattenfamilie", "horen", "symbool",
                                             "gevangenschap", "kunnen",  "leeuw",         "slapen"};

using Scores = std::array<std::optional<double>, ExerciseCount>;
using Attempts = std::array<std::size_t, ExerciseCount>;

// Rows fill these fields by position, so a new field belongs at the end or every row shifts. A row
// may stop early: a refused file gives three fields, and the defaults of the rest are not looked
// at.
struct ParseCase {
    std::string name;
    // A function and not a string, so that sample files are read and scratch files written when
    // the test runs, not when the table is built.
    std::function<std::string()> bytes;
    std::optional<std::string> badReason; // the start of the reason, for a file that is no run
    // Follows from the number style of the sums: parenthesised means Music, plain means Silent.
    // Rows without sums, or with a sums line that has several readings, expect Unknown.
    RecordedEdition edition = RecordedEdition::Unknown;
    // One place per exercise; an empty place means no score, which differs from a score of 0.
    Scores scores{};
    Attempts attempts{};
    // Set when a stated total contradicts the answers, or a percentage contradicts its own
    // counters.
    bool disagrees = false;
    // Set when an answers line can be split in more than one way.
    bool ambiguous = false;
    std::string note; // a text one of the notes holds; empty: no notes at all
    // Further checks on the run, for the cases about answers.
    std::function<void(const RunRecord&)> check;
};

// The macro must expand to a string literal, because it is joined to the next literal at compile
// time.
const fs::path Samples = LEERKIST_SOURCE_DIR "/tests/e2e";

// Needs at least one attempt, since back() on an empty list is undefined. The reference points
// into the run and lives no longer than it.
const ExerciseAttempt& last(const RunRecord& run, Exercise exercise) { return run.of(exercise).back(); }

std::vector<std::string> answersOf(const ExerciseAttempt& attempt) {
    std::vector<std::string> answers;
    for (const AnsweredQuestion& q : attempt.questions)
        answers.push_back(std::string(q.answer));
    return answers;
}

const std::vector<ParseCase>& parseCases() {
    static const std::vector<ParseCase> cases = {
        {"MusicEditionFullRun", [] { return readBytes(Samples / "UitkomstenKind-music.txt"); }, std::nullopt,
         RecordedEdition::Music, Scores{75, 75, 100, 50, 0}, Attempts{1, 1, 1, 1, 1}, false, false, "",
         [](const RunRecord& run) {
             const ExerciseAttempt& sums = last(run, Exercise::Arithmetic1);
             ASSERT_EQ(sums.questions.size(), 8u);
             EXPECT_EQ(sums.questions[6].question, "12 + 15 =");
             EXPECT_EQ(sums.questions[6].answer, "28");
             EXPECT_EQ(sums.questions[6].expected, "27");
             EXPECT_FALSE(sums.questions[6].right);
             EXPECT_TRUE(sums.questions[0].right);
             const ExerciseAttempt& riddle = last(run, Exercise::Riddle);
             ASSERT_EQ(riddle.questions.size(), 9u);
             EXPECT_EQ(riddle.questions[4].expected, "Ezel of Eend");
             // The two boxes with an E read differently; every other box is named by its letter alone.
             EXPECT_EQ(riddle.questions[0].question, "Dier met K");
             EXPECT_EQ(riddle.questions[4].question, "Dier met E, eerste vakje");
             EXPECT_EQ(riddle.questions[5].question, "Dier met E, tweede vakje");
             EXPECT_EQ(riddle.judgedTally, (ScoreTally{0, 9}));
         }},
        {"SilentEditionFullRun", [] { return readBytes(Samples / "UitkomstenKind-silent.txt"); }, std::nullopt,
         RecordedEdition::Silent, Scores{75, 75, 100, 50, 0}, Attempts{1, 1, 1, 1, 1}, false, false, "",
         [](const RunRecord& run) {
             EXPECT_EQ(answersOf(last(run, Exercise::Arithmetic2)),
                       (std::vector<std::string>{"48", "41", "330", "740", "96", "12", "198", "224"}));
         }},
        {"ExerciseDoneTwiceShowsTheLastScore",
         [] {
             return written([](const ResultsRunWriter& w) {
                 w.spelling1(15, 0, When);
                 w.arithmetic(arithmeticSheet1(), {"", "", "", "", "", "", "", ""}, NumberItemStyle::Parenthesised);
                 w.arithmetic(arithmeticSheet1(), RightSums1, NumberItemStyle::Parenthesised);
             });
         },
         std::nullopt, RecordedEdition::Music, Scores{100, 100, {}, {}, {}}, Attempts{1, 2, 0, 0, 0}},
        {"LeftEarlyAfterTheFirstSums",
         [] {
             return written([](const ResultsRunWriter& w) {
                 w.spelling1(14, 1, When);
                 w.arithmetic(arithmeticSheet1(), RightSums1, NumberItemStyle::Plain);
             });
         },
         std::nullopt, RecordedEdition::Silent, Scores{93.3333333333333, 100, {}, {}, {}}, Attempts{1, 1, 0, 0, 0}},
        {"GivenUpInTheFirstExercise", [] { return written([](const ResultsRunWriter& w) { w.spelling1(2, 7, When); }); },
         std::nullopt, RecordedEdition::Unknown, Scores{22.2222222222222, {}, {}, {}, {}}, Attempts{1, 0, 0, 0, 0}},
        {"AnswersWithCommasAndParentheses",
         [] {
             return written([](const ResultsRunWriter& w) {
                 w.spelling1(15, 5, When);
                 w.arithmetic(arithmeticSheet1(), {"1, (2), 3", "(2)", ", (", "), ", "35,", " (10)", "27", "9, 9"},
                              NumberItemStyle::Parenthesised);
                 w.spelling2({"huis (kat), x", "allebei", "(kattenfamilie)", "horen, ", "", " ", "kunnen", "leeuw",
                              "slapen)"});
                 w.riddle({"Kat), A (Aap", "Aap", "", "Z (", "Eend", "Ezel", "Leeuw", "Wolf", "Vogel"});
             });
         },
         std::nullopt, RecordedEdition::Music, Scores{75, 12.5, 33.3333333333333, {}, 66.6666666666667},
         Attempts{1, 1, 1, 0, 1}, false, false, "",
         [](const RunRecord& run) {
             EXPECT_EQ(answersOf(last(run, Exercise::Arithmetic1)),
                       (std::vector<std::string>{"1, (2), 3", "(2)", ", (", "), ", "35,", " (10)", "27", "9, 9"}));
             EXPECT_EQ(answersOf(last(run, Exercise::Spelling2))[0], "huis (kat), x");
             EXPECT_EQ(answersOf(last(run, Exercise::Riddle))[0], "Kat), A (Aap");
             EXPECT_EQ(answersOf(last(run, Exercise::Riddle))[3], "Z (");
         }},
        {"AnswerHoldingTheNextSuffixIsShownAsWritten",
         [] {
             return written([](const ResultsRunWriter& w) {
                 w.spelling1(15, 5, When);
                 w.arithmetic(arithmeticSheet1(), {"x, (5), y", "3", "9", "1", "35", "10", "27", "9"},
                              NumberItemStyle::Parenthesised);
             });
         },
         std::nullopt, RecordedEdition::Unknown, Scores{75, 75, {}, {}, {}}, Attempts{1, 1, 0, 0, 0}, false, true,
         "meer dan \xC3\xA9\xC3\xA9n manier",
         [](const RunRecord& run) {
             const ExerciseAttempt& sums = last(run, Exercise::Arithmetic1);
             EXPECT_TRUE(sums.questions.empty());
             EXPECT_FALSE(sums.judgedTally);
             EXPECT_EQ(sums.answersLine.substr(0, 31), "REKENEN 1: Uitkomsten x, (5), y");
         }},
        {"SilentAnswerWithCommaAndDigitIsShownAsWritten",
         [] {
             return written([](const ResultsRunWriter& w) {
                 w.spelling1(15, 5, When);
                 w.arithmetic(arithmeticSheet1(), {"5, 5", "3", "9", "1", "35", "10", "27", "9"},
                              NumberItemStyle::Plain);
             });
         },
         std::nullopt, RecordedEdition::Unknown, Scores{75, 75, {}, {}, {}}, Attempts{1, 1, 0, 0, 0}, false, true,
         "meer dan"},
        {"TotalNotYetWrittenWhileTheScoreBoxIsUp",
         [] {
             return written([](const ResultsRunWriter& w) {
                 w.spelling1(15, 5, When);
                 w.spelling2(RightWords, false);
             });
         },
         std::nullopt, RecordedEdition::Unknown, Scores{75, {}, 100, {}, {}}, Attempts{1, 0, 1, 0, 0}, false, false,
         "SPELLEN 2: het totaal staat er (nog) niet",
         [](const RunRecord& run) { EXPECT_FALSE(last(run, Exercise::Spelling2).statedTally); }},
        {"FailedBetweenTheLinesThenDoneAgain",
         [] {
             return written([](const ResultsRunWriter& w) {
                 w.spelling1(15, 5, When);
                 w.riddle({"K", "A", "T", "Z", "E", "E", "L", "W", "V"}, false);
                 w.riddle({"Kat", "Aap", "Tijger", "Zeehond", "Ezel", "Eend", "Leeuw", "Wolf", "Vogel"});
             });
         },
         std::nullopt, RecordedEdition::Unknown, Scores{75, {}, {}, {}, 100}, Attempts{1, 0, 0, 0, 2}, false, false,
         "Regel 2: RAADSEL: de regel met het totaal ontbreekt"},
        {"TotalThatDisagreesWithTheAnswers",
         [] {
             std::string bytes = readBytes(Samples / "UitkomstenKind-music.txt");
             const std::string stated = "In totaal 6 goed en 2 fout.  RESULT is 75% goed.";
             bytes.replace(bytes.find(stated), stated.size(), "In totaal 8 goed en 0 fout.  RESULT is 100% goed.");
             return bytes;
         },
         std::nullopt, RecordedEdition::Music, Scores{75, 100, 100, 50, 0}, Attempts{1, 1, 1, 1, 1}, true, false,
         "REKENEN 1: het bestand zegt 8 goed en 0 fout, de antwoorden geven 6 goed en 2 fout"},
        {"PercentThatDisagreesWithItsCounters",
         [] {
             std::string bytes = readBytes(Samples / "UitkomstenKind-silent.txt");
             const std::string stated = "Result is 75% goed.";
             bytes.replace(bytes.find(stated), stated.size(), "Result is 57% goed.");
             return bytes;
         },
         std::nullopt, RecordedEdition::Silent, Scores{57, 75, 100, 50, 0}, Attempts{1, 1, 1, 1, 1}, true, false,
         "Regel 1: SPELLEN 1: het percentage klopt niet"},
        {"DecimalComma",
         [] {
             return written(
                 [](const ResultsRunWriter& w) {
                     w.spelling1(1, 7, When);
                     w.arithmetic(arithmeticSheet2(), {"48", "14", "330", "704", "96", "11", "198", "0"},
                                  NumberItemStyle::Parenthesised);
                 },
                 ',');
         },
         std::nullopt, RecordedEdition::Music, Scores{12.5, {}, {}, 87.5, {}}, Attempts{1, 0, 0, 1, 0}, false, false, "",
         [](const RunRecord& run) { EXPECT_EQ(last(run, Exercise::Spelling1).statedTally, (ScoreTally{1, 7})); }},
        {"LineFeedsWithoutCarriageReturns",
         [] {
             std::string bytes = readBytes(Samples / "UitkomstenKind-music.txt");
             for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at))
                 bytes.erase(at, 1);
             return bytes;
         },
         std::nullopt, RecordedEdition::Music, Scores{75, 75, 100, 50, 0}, Attempts{1, 1, 1, 1, 1}},
        {"CutOffInTheLastTotal",
         [] {
             const std::string bytes = readBytes(Samples / "UitkomstenKind-music.txt");
             return bytes.substr(0, bytes.size() - std::string("0% goed.\r\n").size());
         },
         std::nullopt, RecordedEdition::Music, Scores{75, 75, 100, 50, 0}, Attempts{1, 1, 1, 1, 1}, false, false,
         "Regel 9: afgebroken",
         [](const RunRecord& run) { EXPECT_FALSE(last(run, Exercise::Riddle).statedTally); }},
        {"AnswersInAOneByteCodePage",
         [] {
             return written([](const ResultsRunWriter& w) {
                 w.spelling1(15, 5, When);
                 w.spelling2({"huiskat\xE9", "allebei"});
             });
         },
         std::nullopt, RecordedEdition::Unknown, Scores{75, {}, 11.1111111111111, {}, {}}, Attempts{1, 0, 1, 0, 0},
         false, false, "",
         [](const RunRecord& run) {
             EXPECT_EQ(answersOf(last(run, Exercise::Spelling2))[0], "huiskat\xE9");
             EXPECT_FALSE(isValidUtf8(answersOf(last(run, Exercise::Spelling2))[0]));
         }},
        {"ByteOrderMarkOfAnEditor", [] { return "\xEF\xBB\xBF" + readBytes(Samples / "UitkomstenKind-silent.txt"); },
         std::nullopt, RecordedEdition::Silent, Scores{75, 75, 100, 50, 0}, Attempts{1, 1, 1, 1, 1}, false, false,
         "UTF-8-merkteken"},
        {"UnknownLineInBetween",
         [] {
             std::string bytes = readBytes(Samples / "UitkomstenKind-music.txt");
             return bytes.insert(bytes.find("SPELLEN 2"), "Hier schreef iemand iets bij\r\n");
         },
         std::nullopt, RecordedEdition::Music, Scores{75, 75, 100, 50, 0}, Attempts{1, 1, 1, 1, 1}, false, false,
         "Regel 4: niet herkend"},
        {"Empty", [] { return std::string(); }, "Leeg bestand"},
        {"Binary", [] { return std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00", 10); }, "Geen tekstbestand"},
        {"Utf16", [] { return std::string("\xFF\xFES\0P\0E\0", 8); }, "Andere tekenset"},
        {"Utf16WithoutMark", [] { return std::string("S\0P\0E\0L\0", 8); }, "Andere tekenset"},
        {"SomeOtherText", [] { return std::string("Boodschappen\r\nmelk, (2), brood\r\n"); }, "Geen uitkomstenbestand"},
        {"OnlyAnAnswerHeaderWord", [] { return std::string("SPELLEN: veel\r\n"); }, "Geen uitkomstenbestand"},
    };
    return cases;
}

class ResultsFileParserTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ResultsFileParserTest, ReadsTheRunOrGivesTheReason) {
    const ParseCase& c = GetParam();
    const ParsedResultsFile parsed = parseResultsFile(c.bytes());
    if (c.badReason) {
        ASSERT_TRUE(parsed.badReason.has_value());
        // Only the start is compared, so a reason may go on with details. substr does not throw
        // when the reason is shorter than expected.
        EXPECT_EQ(parsed.badReason->substr(0, c.badReason->size()), *c.badReason);
        return;
    }
    // The reason is dereferenced only when the assertion fails, and then it is present.
    ASSERT_FALSE(parsed.badReason.has_value()) << *parsed.badReason;
    const RunRecord& run = parsed.run;
    EXPECT_EQ(run.edition, c.edition);
    for (std::size_t e = 0; e < ExerciseCount; ++e) {
        // The arrays in the table follow the order of AllExercises: first spelling, first sums,
        // second spelling, second sums, riddle.
        const Exercise exercise = AllExercises[e];
        EXPECT_EQ(run.of(exercise).size(), c.attempts[e]) << exerciseTitle(exercise);
        const auto score = run.score(exercise);
        // Asserted, so that both optionals hold a value when they are dereferenced below.
        ASSERT_EQ(score.has_value(), c.scores[e].has_value()) << exerciseTitle(exercise);
        if (score) {
            // The table rounds repeating fractions such as 93.3333333333333, so exact equality
            // would be too strict.
            EXPECT_NEAR(*score, *c.scores[e], 1e-9) << exerciseTitle(exercise);
        }
    }
    EXPECT_EQ(run.disagrees, c.disagrees);
    EXPECT_EQ(run.ambiguous, c.ambiguous);
    if (c.note.empty()) {
        // A row without a note demands silence: an unexpected remark by the parser fails the test.
        // front() is evaluated only on failure, when there is a note to show.
        EXPECT_TRUE(run.notes.empty()) << run.notes.front();
    } else {
        EXPECT_TRUE(std::any_of(run.notes.begin(), run.notes.end(),
                                [&](const std::string& note) { return note.find(c.note) != std::string::npos; }))
            << "no note holds \"" << c.note << "\"; first: " << (run.notes.empty() ? "" : run.notes.front());
    }
    if (c.check)
        c.check(run);
}

INSTANTIATE_TEST_SUITE_P(Files, ResultsFileParserTest, ::testing::ValuesIn(parseCases()), CaseName());

// Every answer a child can type is read back exactly from a line of either edition, or the line is
// reported as having more than one reading; it is never read wrongly.
TEST(ResultsFileParserRoundTrip, AnswersComeBackAsTypedOrTheLineIsMarked) {
    // Fragments of both styles' separators, with 5 and 9 because they are right answers on sheet 1
    // and so occur in suffixes. The eleven pieces give 121 pairs, each tried in two styles.
    const std::vector<std::string> pieces = {"", "5", ", (", "), ", ", ", "(5)", "5, ", ", (5), ", " (huiskat), ",
                                             "9", "x"};
    for (const NumberItemStyle style : {NumberItemStyle::Parenthesised, NumberItemStyle::Plain}) {
        for (const std::string& a : pieces) {
            for (const std::string& b : pieces) {
                // The pieces land in the first, second, fifth and last places, alone and joined,
                // so that a suffix can also arise across a join. The other four answers are simply
                // right.
                const std::vector<std::string> answers = {a, b + a, "9", "1", b, "10", "27", a + "9"};
                const std::string line = arithmeticAnswersLine(arithmeticSheet1(), answers, style);
                const ParsedResultsFile parsed = parseResultsFile("SPELLEN: 1 goed en 0 fout.  Result is 100% goed.\r\n" +
                                                                  line + "\r\n");
                // at() throws when the attempt is missing, which fails the test instead of reading
                // past the end.
                const ExerciseAttempt& attempt = parsed.run.of(Exercise::Arithmetic1).at(0);
                // Several readings are an allowed outcome, and there are no answers to compare
                // then.
                if (attempt.ambiguous)
                    continue;
                ASSERT_FALSE(attempt.unreadable) << line;
                EXPECT_EQ(answersOf(attempt), answers) << line;
                // The tally judged from the line must equal the one computed straight from the
                // typed answers.
                EXPECT_EQ(attempt.judgedTally, checkArithmeticAnswers(arithmeticSheet1(), answers)) << line;
            }
        }
    }
}

// Holds one line's items without heading, and the suffix that closes each item, in question order.
struct SplitCase {
    std::string name;
    std::string items;
    std::vector<std::string> suffixes;
    int readings;
    // Filled only when there is exactly one reading; with none or two it stays empty.
    std::vector<std::string> answers;
};

class AnswersLineSplitterTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(AnswersLineSplitterTest, FindsEveryReading) {
    const SplitCase& c = GetParam();
    const AnswersSplit split = splitAnswers(c.items, c.suffixes);
    EXPECT_EQ(split.readings, c.readings);
    EXPECT_EQ(split.answers, c.answers);
}

// The last suffix has to end the text and suffixes may not overlap. In "1, 1, 1, 1, " the last ",
// 1, " starts at 7, so the first fits only at 1: one reading. With one more "1, " the last starts
// at 10 and the first fits at 1 or 4: two readings. An empty text without suffixes counts as one
// reading with no answers.
INSTANTIATE_TEST_SUITE_P(
    Lines, AnswersLineSplitterTest,
    ::testing::Values(SplitCase{"Plain", "a, (1), b, (2), ", {", (1), ", ", (2), "}, 1, {"a", "b"}},
                      SplitCase{"EmptyAnswers", ", (1), , (2), ", {", (1), ", ", (2), "}, 1, {"", ""}},
                      SplitCase{"SuffixInsideTheSecondAnswer", "a, (1), b, (2), c, (2), ", {", (1), ", ", (2), "}, 1,
                                {"a", "b, (2), c"}},
                      SplitCase{"FirstSuffixTwiceGivesTwoReadings", "a, (1), b, (1), c, (2), ", {", (1), ", ", (2), "},
                                2, {}},
                      SplitCase{"TwoReadings", "a, (1), b, (1), c, (1), ", {", (1), ", ", (1), "}, 2, {}},
                      SplitCase{"LastSuffixMustEndTheLine", "a (x), b (y) and more", {" (x), ", " (y)"}, 0, {}},
                      SplitCase{"OverlappingSuffixesOneReading", "1, 1, 1, 1, ", {", 1, ", ", 1, "}, 1, {"1", "1"}},
                      SplitCase{"OverlappingSuffixesTwoReadings", "1, 1, 1, 1, 1, ", {", 1, ", ", 1, "}, 2, {}},
                      SplitCase{"MissingSuffix", "a, (1), b", {", (1), ", ", (2), "}, 0, {}},
                      SplitCase{"NothingToSplit", "", {}, 1, {}}),
    CaseName());

} // namespace
} // namespace leerkist::results
