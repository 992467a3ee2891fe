// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Who needs help, from a child's summary over a period: a low score in the newest whole run, or a falling
// trend, each said in words.
#include "overview/analysis/NeedsHelp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace leerkist::overview {
namespace {

struct NeedsHelpCase {
    std::string name;
    ChildSummary summary;
    QString reasons; // joined by "|"
};

std::array<std::optional<double>, ExerciseCount> scores(std::optional<double> spelling1, std::optional<double> sums1,
                                                        std::optional<double> spelling2, std::optional<double> sums2,
                                                        std::optional<double> riddle) {
    return {spelling1, sums1, spelling2, sums2, riddle};
}

ChildSummary summary(int runs, RunState state, const std::array<std::optional<double>, ExerciseCount>& latest,
                     Trend trend = Trend::Unknown) {
    ChildSummary made;
    made.runs = runs;
    made.lastState = state;
    made.latest = latest;
    made.trend = trend;
    return made;
}

class NeedsHelpTest : public ::testing::TestWithParam<NeedsHelpCase> {};

TEST_P(NeedsHelpTest, GivesEachReasonInWords) {
    EXPECT_EQ(needsHelpReasons(GetParam().summary).join(QLatin1Char('|')).toStdString(),
              GetParam().reasons.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Children, NeedsHelpTest,
    ::testing::Values(
        NeedsHelpCase{"NeverPractised", ChildSummary{}, {}},
        NeedsHelpCase{"AllWell", summary(3, RunState::Whole, scores(90, 80, 70, 60, 50), Trend::Better), {}},
        NeedsHelpCase{"OneLowScore", summary(1, RunState::Whole, scores(90, 80, 70, 25, 50)),
                      QStringLiteral("REKENEN 2 onder 40 % (25 %)")},
        NeedsHelpCase{"TwoLowScoresInTheirOrder", summary(2, RunState::Whole, scores(12.5, 80, 0, 60, 50)),
                      QStringLiteral("SPELLEN 1 onder 40 % (12,5 %)|SPELLEN 2 onder 40 % (0 %)")},
        // As shown: 39,96 reads "40 %", 39,94 reads "39,9 %".
        NeedsHelpCase{"FortyAsShownIsNotUnder", summary(1, RunState::Whole, scores(39.96, 40, 80, 80, 80)), {}},
        NeedsHelpCase{"JustUnderForty", summary(1, RunState::Whole, scores(39.94, 40, 80, 80, 80)),
                      QStringLiteral("SPELLEN 1 onder 40 % (39,9 %)")},
        NeedsHelpCase{"Falling", summary(3, RunState::Whole, scores(70, 70, 70, 70, 70), Trend::Worse),
                      QStringLiteral("gaat achteruit")},
        NeedsHelpCase{"LowAndFalling", summary(3, RunState::Whole, scores(70, 70, 70, 70, 20), Trend::Worse),
                      QStringLiteral("RAADSEL onder 40 % (20 %)|gaat achteruit")},
        // The newest run is not whole: its few scores say too little, the trend of whole runs still counts.
        NeedsHelpCase{"StoppedRunIsNotJudged", summary(2, RunState::Stopped, scores(10, std::nullopt, std::nullopt,
                                                                                    std::nullopt, std::nullopt)),
                      {}},
        NeedsHelpCase{"GoingOnButFalling",
                      summary(4, RunState::GoingOn, scores(10, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
                              Trend::Worse),
                      QStringLiteral("gaat achteruit")}),
    [](const ::testing::TestParamInfo<NeedsHelpCase>& row) { return row.param.name; });

} // namespace
} // namespace leerkist::overview
