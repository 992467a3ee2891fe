// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/Spelling1.h"

#include <gtest/gtest.h>

#include <string>

namespace leerkist {
namespace {

TEST(spelling1Verdict, EachUpperBoundBelongsToItsOwnBand) {
    const std::string low = "Pippi zegt: Mijn aapje spelt zo goed als jou. Dat moet je nog een keer oefenen!";
    const std::string middle = "Goed gedaan! Pippi is trots op jou!";
    const std::string high = "Heel goed gedaan! Jij bent een echte spel-expert!";
    const struct {
        double percentage;
        const std::string& verdict;
    } rows[] = {
        {0.0, low},     {40.0, low},     {40.000000000001, middle}, {80.0, middle},
        {80.000000000001, high}, {100.0, high},
    };
    for (const auto& r : rows)
        EXPECT_EQ(spelling1Verdict(r.percentage), r.verdict) << "at " << r.percentage << "%";
}

// A session of copies: each row is the copy typed and the word as it stands in the window.
TEST(Spelling1Exercise, RightCopiesMoveOnWrongOnesStayAndNothingCountsAfterTheList) {
    Spelling1Exercise exercise;
    EXPECT_EQ(exercise.currentWord(), "stoel");
    EXPECT_EQ(exercise.judgeCopy("Stoel", "stoel"), CopyOutcome::Wrong);
    EXPECT_EQ(exercise.judgeCopy("stoel ", "stoel"), CopyOutcome::Wrong);
    EXPECT_EQ(exercise.currentWord(), "stoel");
    // The copy is compared with the word as shown, even when the child changed it.
    EXPECT_EQ(exercise.judgeCopy("stoelen", "stoelen"), CopyOutcome::Right);
    EXPECT_EQ(exercise.currentWord(), "woord");
    for (int i = 2; i < Spelling1WordCount; ++i) {
        ASSERT_FALSE(exercise.listDone());
        const std::string word = exercise.currentWord();
        EXPECT_EQ(exercise.judgeCopy(word, word), CopyOutcome::Right);
    }
    EXPECT_TRUE(exercise.listDone());
    EXPECT_EQ(exercise.currentWord(), " ");
    EXPECT_EQ(exercise.judgeCopy(" ", " "), CopyOutcome::Ignored);
    EXPECT_EQ(exercise.judgeCopy("x", " "), CopyOutcome::Ignored);
    EXPECT_EQ(exercise.tally(), (ScoreTally{15, 2}));
}

} // namespace
} // namespace leerkist
