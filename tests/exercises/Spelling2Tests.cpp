// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/Spelling2.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace leerkist {
namespace {

using leerkist::PrintTo;

using Answers = std::vector<std::string>;

// The position in the list is the item, counted from 0, so a right word at another index is wrong,
// as right_word_in_wrong_box shows.
const Answers kRight = {"huiskat", "allebei", "kattenfamilie", "horen", "symbool",
                        "gevangenschap", "kunnen", "leeuw", "slapen"};

// Changes a copy and leaves kRight alone; an index outside the list throws from at().
Answers with(Answers answers, std::size_t item, const std::string& text) {
    answers.at(item) = text;
    return answers;
}

struct CheckCase {
    const char* name;
    Answers answers;
    ScoreTally expected;
    // Follows item 8 only. In only_last_right it is true with a score of {1, 8}, and in
    // all_but_last_right it is false with {8, 1}.
    bool lastItemRight;
};

class Spelling2Check : public testing::TestWithParam<CheckCase> {};

// Nothing is trimmed and case counts: "Huiskat" and "huiskat " each cost a point, giving {8, 1}.
TEST_P(Spelling2Check, JudgesByExactText) {
    const CheckCase& c = GetParam();
    const Spelling2Result result = checkSpelling2Answers(c.answers);
    EXPECT_EQ(result.tally.correct, c.expected.correct);
    EXPECT_EQ(result.tally.wrong, c.expected.wrong);
    EXPECT_EQ(result.lastItemRight, c.lastItemRight);
}

// Answers(9) stands for nine empty boxes, and each of them counts as wrong, so correct and wrong
// add up to 9 in each case.
INSTANTIATE_TEST_SUITE_P(
    Answers, Spelling2Check,
    testing::Values(CheckCase{"all_right", kRight, {9, 0}, true},
                    CheckCase{"all_empty", Answers(9), {0, 9}, false},
                    CheckCase{"capital_letter", with(kRight, 0, "Huiskat"), {8, 1}, true},
                    CheckCase{"trailing_blank", with(kRight, 0, "huiskat "), {8, 1}, true},
                    CheckCase{"misspelling_copied", with(kRight, 0, "huiskatt"), {8, 1}, true},
                    CheckCase{"right_word_in_wrong_box", with(kRight, 1, "huiskat"), {8, 1}, true},
                    CheckCase{"only_last_right", with(Answers(9), 8, "slapen"), {1, 8}, true},
                    CheckCase{"all_but_last_right", with(kRight, 8, "slappen"), {8, 1}, false}),
    CaseName());

// The right word follows in brackets whether or not the answer was right, and the answer stands as
// typed: "horen " gives two blanks before "(horen)". Unlike the arithmetic lines, this one ends
// without a comma.
TEST(Spelling2Line, EachAnswerIsFollowedByTheRightWord) {
    const struct {
        const char* name;
        Answers answers;
        const char* expected;
    } rows[] = {
        {"all_right", kRight,
         "SPELLEN 2: Uitkomsten huiskat (huiskat), allebei (allebei), kattenfamilie (kattenfamilie), "
         "horen (horen), symbool (symbool), gevangenschap (gevangenschap), kunnen (kunnen), leeuw (leeuw), "
         "slapen (slapen)"},
        {"mixed_and_empty",
         {"huiskatt", "", "Kattenfamilie", "horen ", "", "", "", "", "slappen"},
         "SPELLEN 2: Uitkomsten huiskatt (huiskat),  (allebei), Kattenfamilie (kattenfamilie), "
         "horen  (horen),  (symbool),  (gevangenschap),  (kunnen),  (leeuw), slappen (slapen)"},
    };
    // The row's name is added to the message because both rows run within a single test.
    for (const auto& r : rows)
        EXPECT_EQ(spelling2AnswersLine(r.answers), r.expected) << r.name;
}

} // namespace
} // namespace leerkist
