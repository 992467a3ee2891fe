// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Two readings of a run are equal exactly when everything they say is, whether or not they share their
// attempts: what the overview relies on to tell a changed run from one read again.
#include "results/ClassFolderReader.h"
#include "results/ResultsFolderReader.h"

#include "exercises/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace leerkist::results {
namespace {

using leerkist::PrintTo;

// A kept run with two sums, the second one wrong, and a spelling score.
RunEntry sampleRun() {
    RunEntry entry;
    entry.path = "/kind/Leerkist/UitkomstenKind 2026-12-16 10.00.00.txt";
    entry.fileName = "UitkomstenKind 2026-12-16 10.00.00.txt";
    // Both times are filled in because the cases reach into them: when->second and
    // replaced->sequence need a value to change, and resetting a time that was never set would
    // make no difference.
    entry.when = RunTime{2026, 12, 16, 9, 41, 7, 0};
    entry.replaced = RunTime{2026, 12, 16, 10, 0, 0, 0};
    entry.run.edition = RecordedEdition::Music;
    ExerciseAttempt spelling;
    spelling.lineNumber = 1;
    spelling.statedTally = ScoreTally{14, 1};
    // 14 right out of 15 is 93.33 percent, held here to one decimal.
    spelling.statedPercent = 93.3;
    entry.run.add(Exercise::Spelling1, spelling);
    ExerciseAttempt sums;
    sums.lineNumber = 2;
    sums.statedTally = ScoreTally{1, 1};
    sums.statedPercent = 50;
    sums.judgedTally = ScoreTally{1, 1};
    // One right and one wrong, in step with the {1, 1} tallies and the 50 percent above. The
    // second question has to stay wrong: the cases that set its answer to 42 or its right to true
    // would otherwise change nothing.
    sums.questions = {{"3 + 4 =", "7", "7", true}, {"6 x 7 =", "41", "42", false}};
    entry.run.add(Exercise::Arithmetic1, sums);
    return entry;
}

// The sample's Arithmetic 1 attempt, changed and put back as the run's only attempts besides spelling.
void changeSums(RunEntry& entry, const std::function<void(ExerciseAttempt&)>& change) {
    // A copy by value, so the change cannot reach an attempt that another copy of the run shares.
    ExerciseAttempt sums = entry.run.of(Exercise::Arithmetic1).front();
    change(sums);
    // The new record takes over the edition and the two attempts and nothing else. That is enough
    // while sampleRun leaves notes, disagrees and ambiguous alone; if it starts to set one of
    // them, copy it here too, or the cases that come through here would differ by that loss and no
    // longer test their own field.
    RunRecord record;
    record.edition = entry.run.edition;
    record.add(Exercise::Spelling1, entry.run.of(Exercise::Spelling1).front());
    record.add(Exercise::Arithmetic1, sums);
    entry.run = record;
}

// The change is handed a copy of sampleRun and must alter something that equality looks at; a
// change without effect fails the test.
struct DifferenceCase {
    std::string name;
    std::function<void(RunEntry&)> change;
};

class RunEqualityTest : public ::testing::TestWithParam<DifferenceCase> {};

// Has a suite name of its own because GoogleTest wants all tests of one suite to use the same
// fixture class, and RunEqualityTest takes parameters.
TEST(RunCopyEqualityTest, ACopyAndTheSameRunReadAgainAreEqual) {
    const RunEntry first = sampleRun();
    const RunEntry copy = first; // shares the attempts
    // Comparing only the addresses of the attempts would pass here but fail on the next line,
    // where the content has to be compared.
    EXPECT_TRUE(first == copy);
    EXPECT_TRUE(first == sampleRun()); // attempts of its own, with the same content
    EXPECT_TRUE(RunEntry() == RunEntry());
}

TEST_P(RunEqualityTest, AnyDifferenceMakesThemUnequal) {
    const RunEntry first = sampleRun();
    RunEntry other = first;
    GetParam().change(other);
    // Compared both ways round, so that a comparison walking only one side's attempts or questions
    // is caught when the other side has one more.
    EXPECT_FALSE(first == other);
    EXPECT_FALSE(other == first);
    // A change to a copy leaves the original as it was.
    EXPECT_TRUE(first == sampleRun());
}

// Each row makes one difference, so a failure points at one field. Fields of the entry and its
// record are set directly; those of an attempt go through changeSums. A field added to these types
// is not covered until it gets a row here.
INSTANTIATE_TEST_SUITE_P(
    Fields, RunEqualityTest,
    ::testing::Values(
        DifferenceCase{"Path", [](RunEntry& e) { e.path = "/ander/kind/" + e.fileName; }},
        DifferenceCase{"FileName",
                       [](RunEntry& e) { e.fileName = "UitkomstenKind 2026-12-16 10.00.00 (2).txt"; }},
        DifferenceCase{"Current", [](RunEntry& e) { e.current = true; }},
        DifferenceCase{"WhenASecondLater", [](RunEntry& e) { e.when->second += 1; }},
        DifferenceCase{"NoWhen", [](RunEntry& e) { e.when.reset(); }},
        DifferenceCase{"ReplacedSequence", [](RunEntry& e) { e.replaced->sequence = 2; }},
        DifferenceCase{"BadReason", [](RunEntry& e) { e.badReason = "Geen uitkomstenbestand"; }},
        DifferenceCase{"Edition", [](RunEntry& e) { e.run.edition = RecordedEdition::Silent; }},
        DifferenceCase{"ANote", [](RunEntry& e) { e.run.notes.push_back("regel 3 is leeg"); }},
        DifferenceCase{"Disagrees", [](RunEntry& e) { e.run.disagrees = true; }},
        DifferenceCase{"Ambiguous", [](RunEntry& e) { e.run.ambiguous = true; }},
        DifferenceCase{"AnAttemptMore", [](RunEntry& e) { e.run.add(Exercise::Riddle, ExerciseAttempt{}); }},
        DifferenceCase{"TheSameAttemptForAnotherExercise",
                       [](RunEntry& e) {
                           // Built by hand because changeSums puts the spelling attempt back under
                           // Spelling1. Here the same attempt moves to Spelling2, so only the
                           // exercise it belongs to tells the runs apart.
                           RunRecord record;
                           record.edition = e.run.edition;
                           record.add(Exercise::Spelling2, e.run.of(Exercise::Spelling1).front());
                           record.add(Exercise::Arithmetic1, e.run.of(Exercise::Arithmetic1).front());
                           e.run = record;
                       }},
        DifferenceCase{"LineNumber",
                       [](RunEntry& e) { changeSums(e, [](ExerciseAttempt& a) { a.lineNumber = 3; }); }},
        DifferenceCase{"StatedTally",
                       [](RunEntry& e) {
                           // Still two sums in total, and the stated percentage stays at 50, so
                           // nothing but the split between right and wrong differs.
                           changeSums(e, [](ExerciseAttempt& a) { a.statedTally = ScoreTally{2, 0}; });
                       }},
        DifferenceCase{"StatedPercent",
                       [](RunEntry& e) { changeSums(e, [](ExerciseAttempt& a) { a.statedPercent = 100; }); }},
        DifferenceCase{"AnswersLine",
                       [](RunEntry& e) { changeSums(e, [](ExerciseAttempt& a) { a.answersLine = "741"; }); }},
        DifferenceCase{"AttemptAmbiguous",
                       [](RunEntry& e) { changeSums(e, [](ExerciseAttempt& a) { a.ambiguous = true; }); }},
        DifferenceCase{"AttemptUnreadable",
                       [](RunEntry& e) { changeSums(e, [](ExerciseAttempt& a) { a.unreadable = true; }); }},
        DifferenceCase{"JudgedTally",
                       [](RunEntry& e) { changeSums(e, [](ExerciseAttempt& a) { a.judgedTally.reset(); }); }},
        DifferenceCase{"AttemptDisagrees",
                       [](RunEntry& e) { changeSums(e, [](ExerciseAttempt& a) { a.disagrees = true; }); }},
        DifferenceCase{
            "AnAnswer",
            [](RunEntry& e) { changeSums(e, [](ExerciseAttempt& a) { a.questions[1].answer = "42"; }); }},
        DifferenceCase{
            "AnAnswerJudgedAgain",
            [](RunEntry& e) { changeSums(e, [](ExerciseAttempt& a) { a.questions[1].right = true; }); }},
        DifferenceCase{
            "AQuestionLess",
            [](RunEntry& e) { changeSums(e, [](ExerciseAttempt& a) { a.questions.pop_back(); }); }}),
    CaseName());

TEST(ClassChildEqualityTest, AChildDiffersByAnyOfItsRuns) {
    ClassChild child;
    child.name = "anna";
    child.folder = "/klas/anna";
    child.resultsFolders = {child.folder};
    child.runs = {sampleRun()};
    ClassChild again = child;
    // A freshly built run in place of the copied one, so the children must be found equal by what
    // their runs say.
    again.runs = {sampleRun()};
    EXPECT_TRUE(child == again);
    again.runs.front().run.notes.push_back("regel 3 is leeg");
    EXPECT_FALSE(child == again);
    // Back to the original before each further change; otherwise the added note would still make
    // the two unequal and hide a field that is not compared.
    again = child;
    again.fullName = "Anna de Vries";
    EXPECT_FALSE(child == again);
    again = child;
    again.problem = "Geen toegang";
    EXPECT_FALSE(child == again);
}

} // namespace
} // namespace leerkist::results
