// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/Riddle.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace leerkist {
namespace {

using leerkist::PrintTo;

using Answers = std::vector<std::string>;

// The order is that of the boxes, counted from 0. Indexes 4 and 5 are the two boxes where either
// Ezel or Eend is right.
const Answers kRight = {"Kat", "Aap", "Tijger", "Zeehond", "Ezel", "Eend", "Leeuw", "Wolf", "Vogel"};

// Works on its own copy, so kRight stays unchanged and calls can be nested to alter two boxes, as
// in eend_then_ezel.
Answers with(Answers answers, std::size_t box, const std::string& text) {
    answers.at(box) = text;
    return answers;
}

struct CheckCase {
    const char* name;
    Answers answers;
    ScoreTally expected;
    // Depends on the last box alone and not on the score: with 8 right and 1 wrong it is true when
    // Aap was missed and false when Vogel was.
    bool lastAnswerRight;
};

class RiddleCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(RiddleCheck, JudgesEachBoxByItself) {
    const CheckCase& c = GetParam();
    const RiddleResult result = checkRiddleAnswers(c.answers);
    EXPECT_EQ(result.tally.correct, c.expected.correct);
    EXPECT_EQ(result.tally.wrong, c.expected.wrong);
    EXPECT_EQ(result.lastAnswerRight, c.lastAnswerRight);
}

// A lower-case first letter is accepted for the other animals, but "aap" is wrong and only "Aap"
// counts. Full capitals and extra blanks are wrong too. Boxes 5 and 6 in the case names, counted
// from 1, are indexes 4 and 5; they are judged separately, so the same animal in both still gives
// {9, 0}.
INSTANTIATE_TEST_SUITE_P(
    Answers, RiddleCheck,
    testing::Values(
        CheckCase{"all_right", kRight, {9, 0}, true},
        CheckCase{"all_lower_case_except_aap",
                  {"kat", "Aap", "tijger", "zeehond", "ezel", "eend", "leeuw", "wolf", "vogel"},
                  {9, 0},
                  true},
        CheckCase{"at_preset_letters", {"K", "A", "T", "Z", "E", "E", "L", "W", "V"}, {0, 9}, false},
        CheckCase{"all_empty", Answers(9), {0, 9}, false},
        CheckCase{"aap_lower_case", with(kRight, 1, "aap"), {8, 1}, true},
        CheckCase{"kat_all_capitals", with(kRight, 0, "KAT"), {8, 1}, true},
        CheckCase{"kat_leading_blank", with(kRight, 0, " Kat"), {8, 1}, true},
        CheckCase{"kat_trailing_blank", with(kRight, 0, "Kat "), {8, 1}, true},
        CheckCase{"same_animal_in_boxes_5_and_6", with(kRight, 5, "Ezel"), {9, 0}, true},
        CheckCase{"eend_then_ezel", with(with(kRight, 4, "eend"), 5, "ezel"), {9, 0}, true},
        CheckCase{"animal_of_another_box", with(kRight, 0, "Tijger"), {8, 1}, true},
        CheckCase{"last_wrong", with(kRight, 8, "Vogels"), {8, 1}, false}),
    CaseName());

// The line repeats what was typed without judging or trimming it: "Tijger " leaves two blanks
// before its bracket, and an empty answer leaves two blanks after the comma.
TEST(RiddleLine, EachAnswerIsFollowedByTheWrittenAnimal) {
    const struct {
        const char* name;
        Answers answers;
        const char* expected;
    } rows[] = {
        {"at_preset_letters",
         {"K", "A", "T", "Z", "E", "E", "L", "W", "V"},
         "RAADSEL:   Uitkomsten K (Kat), A (Aap), T (Tijger), Z (Zeehond), E (Ezel of Eend), E (Ezel of Eend), "
         "L (Leeuw), W (Wolf), V (Vogel)"},
        {"typed_answers",
         {"kat", "", "Tijger ", "Zeehond", "Eend", "Ezel", "leeuw", "WOLF", "Vogel"},
         "RAADSEL:   Uitkomsten kat (Kat),  (Aap), Tijger  (Tijger), Zeehond (Zeehond), Eend (Ezel of Eend), "
         "Ezel (Ezel of Eend), leeuw (Leeuw), WOLF (Wolf), Vogel (Vogel)"},
    };
    // EXPECT_EQ does not stop the loop, so both rows are tried, and the name tells which one
    // failed.
    for (const auto& r : rows)
        EXPECT_EQ(riddleAnswersLine(r.answers), r.expected) << r.name;
}

} // namespace
} // namespace leerkist
