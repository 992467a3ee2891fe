#include "exercises/Spelling1.h"

#include <gtest/gtest.h>

#include <string>

namespace leerkist {
namespace {

TEST(Spelling1Verdict, EachUpperBoundBelongsToItsOwnBand) {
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
        EXPECT_EQ(Spelling1Verdict(r.percentage), r.verdict) << "at " << r.percentage << "%";
}

} // namespace
} // namespace leerkist
