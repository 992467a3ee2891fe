// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Errors.h"
#include "core/Percentage.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <string>

namespace {

using leerkist::EmptyTallyError;
using leerkist::percentCorrect;
using leerkist::percentText;

// Labels a failing row: Tally(14, 13) gives "14 goed, 13 fout".
std::string Tally(std::int32_t correct, std::int32_t wrong) {
    return std::to_string(correct) + " goed, " + std::to_string(wrong) + " fout";
}

// The second number is the count of wrong answers, not the total: {1, 7} means 1 of 8.
struct PercentRow {
    std::int32_t correct;
    std::int32_t wrong;
    double percent;
};

TEST(Percentage, GivesExactValuesForSimpleTallies) {
    // EXPECT_EQ on doubles allows no tolerance, so {2, 3} must give exactly 40 although 2/5 has no
    // exact binary form.
    const PercentRow rows[] = {
        {0, 8, 0.0}, {8, 0, 100.0}, {2, 3, 40.0}, {4, 1, 80.0}, {1, 7, 12.5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Tally(row.correct, row.wrong));
        EXPECT_EQ(percentCorrect(row.correct, row.wrong), row.percent);
    }
}

TEST(Percentage, EmptyTallyIsAnInvalidOperation) {
    // A hand-written try block is used because the message is checked as well as the type. Another
    // exception type passes the handler and fails the test by itself.
    try {
        percentCorrect(0, 0);
        FAIL() << "no exception for an empty tally";
    } catch (const EmptyTallyError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

// The quotient and the product are each rounded to a 64-bit significand, not to a double's 53 bits;
// 14 of 27 is a tally where the two ways end on different doubles.
TEST(Percentage, RoundsThroughTheExtendedSignificand) {
    if (LDBL_MANT_DIG != 64)
        GTEST_SKIP() << "long double has no 64-bit significand here, so the reference cannot be computed";
    // Reading through volatile keeps the compiler from folding the quotient beforehand, so the
    // division really runs in long double. Only the final cast rounds to a double.
    volatile long double correct = 14.0L;
    volatile long double total = 27.0L;
    const double extended = static_cast<double>((correct / total) * 100.0L);
    volatile double plainCorrect = 14.0;
    const double plain = plainCorrect / 27.0 * 100.0;

    // If both ways gave the same double, the check below would pass for either of them and prove
    // nothing.
    ASSERT_NE(extended, plain) << "14/27 no longer tells the two roundings apart";
    // The function takes right and wrong counts and adds them itself: 14 + 13 is the 27 used
    // above.
    EXPECT_EQ(percentCorrect(14, 13), extended);
}

// The exact integer computation stands in for the hardware where long double is narrower, so both must
// give the same bits for every tally a run can produce.
TEST(Percentage, ExactComputationMatchesExtendedForEveryTallyUpTo1000) {
    if (LDBL_MANT_DIG != 64)
        GTEST_SKIP() << "long double has no 64-bit significand here";
    // The loops cover 501,500 tallies, so reporting stops at the tenth mismatch to keep the log
    // readable. The total starts at 1 because an empty tally has no quotient.
    int mismatches = 0;
    for (std::int32_t total = 1; total <= 1000; ++total) {
        for (std::int32_t correct = 0; correct <= total; ++correct) {
            const double extended = leerkist::detail::percentExtended(correct, total);
            const double exact = leerkist::detail::percentExact(correct, total);
            // Comparing bits is stricter than ==, which would take 0.0 and -0.0 for the same
            // value.
            if (std::bit_cast<std::uint64_t>(extended) != std::bit_cast<std::uint64_t>(exact)) {
                ADD_FAILURE() << correct << " of " << total << ": extended " << extended << ", exact " << exact;
                if (++mismatches == 10)
                    return;
            }
        }
    }
}

// Here the second number is the total, as the two detail functions expect, unlike the wrong count
// in PercentRow.
struct ShareRow {
    std::int32_t correct;
    std::int32_t total;
};

// Large totals, and tallies whose quotient lies so close to a tie that only the remainder beyond the
// 64 kept bits decides its rounding.
TEST(Percentage, ExactComputationMatchesExtendedForLargeAndNearTieTallies) {
    if (LDBL_MANT_DIG != 64)
        GTEST_SKIP() << "long double has no 64-bit significand here";
    // 2147483647 is the largest total an int32 can hold, so these rows also reach the widest
    // operands the integer computation can be given.
    const ShareRow rows[] = {
        {1, 2147483647},          {2, 2147483647},          {3, 2147483647},
        {7, 2147483647},          {65537, 2147483647},      {1073741823, 2147483647},
        {1073741824, 2147483647}, {2147483646, 2147483647}, {2147483647, 2147483647},
        {1, 2147483646},          {1073741823, 2147483646}, {999, 1000003},
        {269, 1187},              {1141, 1311},             {911, 1446},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.correct) + " of " + std::to_string(row.total));
        const double extended = leerkist::detail::percentExtended(row.correct, row.total);
        const double exact = leerkist::detail::percentExact(row.correct, row.total);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(extended), std::bit_cast<std::uint64_t>(exact))
            << "extended " << extended << ", exact " << exact;
    }
}

struct TallyTextRow {
    std::int32_t correct;
    std::int32_t wrong;
    const char* text;
};

TEST(PercentText, ShowsTallyPercentagesWithFifteenSignificantDigits) {
    // Fifteen digits are counted from the first non-zero one: 1 of 3 gives 33.3333333333333 with
    // thirteen decimals, 1 of 15 gives 6.66666666666667 with fourteen. Trailing zeros and a bare
    // separator are dropped, as in "100" and "12.5".
    const TallyTextRow rows[] = {
        {8, 0, "100"},
        {4, 4, "50"},
        {1, 7, "12.5"},
        {0, 8, "0"},
        {1, 2, "33.3333333333333"},
        {2, 1, "66.6666666666667"},
        {1, 6, "14.2857142857143"},
        {8, 1, "88.8888888888889"},
        {14, 1, "93.3333333333333"},
        {1, 14, "6.66666666666667"},
        {14, 13, "51.8518518518519"},
        {9, 170, "5.02793296089386"},
        {1, 99999, "0.001"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Tally(row.correct, row.wrong));
        EXPECT_EQ(percentText(percentCorrect(row.correct, row.wrong), '.'), row.text);
    }
}

struct ValueTextRow {
    double value;
    const char* text;
};

TEST(PercentText, SwitchesToScientificNotationForVerySmallAndLargeValues) {
    // 0.0001 is the smallest power of ten here still written out; 0.00001 becomes "1E-5". The
    // exponent has no plus sign or padding, and the mantissa is rounded to fifteen digits as well.
    const ValueTextRow rows[] = {
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0.000015, "1.5E-5"},
        {1e20, "1E20"},
        {123456789012345678.0, "1.23456789012346E17"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(percentText(row.value, '.'), row.text);
    }
}

TEST(PercentText, UsesTheGivenDecimalSeparator) {
    struct SeparatorRow {
        double value;
        char separator;
        const char* text;
    };
    // The separator is replaced in the mantissa of scientific notation too, and a whole number
    // such as "50" shows none. The apostrophe row proves that the given character is used as it
    // is, not just a choice between point and comma.
    const SeparatorRow rows[] = {
        {percentCorrect(1, 7), ',', "12,5"},
        {percentCorrect(2, 1), ',', "66,6666666666667"},
        {percentCorrect(4, 4), ',', "50"},
        {0.0001, ',', "0,0001"},
        {0.000015, ',', "1,5E-5"},
        {percentCorrect(1, 7), '\'', "12'5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(percentText(row.value, row.separator), row.text);
    }
}

TEST(summaryMessage, NamesBothCounters) {
    // Different counts in each row make an exchange of the two arguments visible.
    EXPECT_EQ(leerkist::summaryMessage(0, 8), "Jij hebt 0 goed en 8 fout!");
    EXPECT_EQ(leerkist::summaryMessage(3, 5), "Jij hebt 3 goed en 5 fout!");
}

} // namespace
