// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The compact texts of an answered question: the bytes typed, short or long, through copies and moves; the
// exercise's own texts compared by what they say.
#include "results/RunRecord.h"

#include "exercises/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace leerkist::results {
namespace {

struct TypedCase {
    std::string name;
    std::string typed;
};

class AnswerTextTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(AnswerTextTest, KeepsTheBytesThroughCopiesAndMoves) {
    const std::string& typed = GetParam().typed;
    const AnswerText made(typed);
    EXPECT_EQ(made.view(), typed);
    EXPECT_EQ(made.empty(), typed.empty());

    AnswerText copy(made);
    EXPECT_EQ(copy.view(), typed);
    AnswerText moved(std::move(copy));
    EXPECT_EQ(moved.view(), typed);
    EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move): a moved-from answer is an empty one

    // Assigned over a short and over a long answer, and back: each keeps its own bytes.
    AnswerText shortOne("9");
    AnswerText longOne(std::string(40, 'x'));
    shortOne = made;
    longOne = moved;
    EXPECT_EQ(shortOne.view(), typed);
    EXPECT_EQ(longOne.view(), typed);
    longOne = AnswerText("12");
    EXPECT_EQ(longOne.view(), "12");
    EXPECT_EQ(shortOne.view(), typed);
    EXPECT_EQ(made, shortOne);
    EXPECT_EQ(made.view(), typed);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, AnswerTextTest,
    ::testing::Values(
        TypedCase{"Empty", ""}, TypedCase{"OneDigit", "7"}, TypedCase{"SevenBytes", "1234567"},
        TypedCase{"EightBytes", "12345678"}, TypedCase{"FifteenBytes", "123456789012345"},
        TypedCase{"SixteenBytes", "1234567890123456"},
        TypedCase{"ALongSentence", "de kat wil graag slapen op de mat bij de kachel, want het is koud"},
        TypedCase{"BytesAfterANul", std::string("a\0b", 3)}, TypedCase{"UnicodeText", "één → ëën"}),
    CaseName());

// Two answered questions are the same when their texts say the same, wherever the texts are kept.
TEST(ExerciseTextTest, ComparesWhatTheTextsSay) {
    const std::string sum = "3 + 4 =";
    const std::string same = sum;
    EXPECT_EQ(ExerciseText(sum), ExerciseText("3 + 4 ="));
    EXPECT_EQ((AnsweredQuestion{sum, "7", "7", true}), (AnsweredQuestion{same, "7", "7", true}));
    EXPECT_NE((AnsweredQuestion{sum, "7", "7", true}), (AnsweredQuestion{"3 + 5 =", "7", "7", true}));
    EXPECT_NE((AnsweredQuestion{sum, "7", "7", true}), (AnsweredQuestion{sum, "8", "7", true}));
    EXPECT_TRUE(ExerciseText().empty());
}

} // namespace
} // namespace leerkist::results
