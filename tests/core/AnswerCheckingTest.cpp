// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AnswerChecking.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using leerkist::answerTextEquals;
using leerkist::parseWholeNumber;
using leerkist::scoreNumberAnswer;
using leerkist::ScoreTally;

// Shows a text with its invisible bytes spelled out, so a failing row names the exact input.
std::string Show(std::string_view text) {
    // Printable ASCII passes unchanged and other bytes become hex escapes, so "Kat" followed by a
    // NUL reads as "Kat\x00" between quotes.
    std::string shown = "\"";
    for (const char c : text) {
        // Where char is signed, a byte such as 0xe9 would be negative and "%02x" would print it
        // sign-extended; the cast keeps it at two digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

// One comparison with its expected verdict. The views carry their own length, which lets a row
// hold a NUL inside its text.
struct TextPair {
    std::string_view given;
    std::string_view expected;
    bool equal;
};

TEST(answerTextEquals, ComparesWholeTextsByteForByte) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL in the last row: a plain literal converted to string_view would
    // end before it and the row would compare two equal texts.
    const TextPair rows[] = {
        {"Kat", "Kat", true},
        {"", "", true},
        {"Kat", "kat", false},
        {"Kat ", "Kat", false},
        {" Kat", "Kat", false},
        {"", "Kat", false},
        {"Ka", "Kat", false},
        {"Kat\0"sv, "Kat", false}, // a trailing NUL still makes the text longer
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Show(row.given) + " vs " + Show(row.expected));
        EXPECT_EQ(answerTextEquals(row.given, row.expected), row.equal);
    }
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// An empty value means that the text must be refused, which differs from a text that parses to 0.
struct NumberRow {
    std::string_view text;
    std::optional<std::int32_t> value;
};

TEST(parseWholeNumber, AcceptsDecimalNumeralsWithinTheSignedRange) {
    // The limits are not symmetrical: the magnitude 2147483648 is accepted after a minus sign and
    // refused without one or after a plus.
    const NumberRow rows[] = {
        {"0", 0},
        {"35", 35},
        {"   35", 35},
        {"+35", 35},
        {"-35", -35},
        {"  -7", -7},
        {"-0", 0},
        {"035", 35},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"000000000002147483647", kMax}, // leading zeros do not count towards the limit
        {"-000000000002147483648", kMin},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"+2147483648", std::nullopt},
        {"99999999999999999999999", std::nullopt}, // would wrap a 64-bit accumulator
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Show(row.text));
        EXPECT_EQ(parseWholeNumber(row.text), row.value);
    }
}

TEST(parseWholeNumber, TakesHexNumeralsAsThirtyTwoBitTwosComplement) {
    // The digits form a 32-bit pattern first and the sign is applied afterwards. So $FFFFFFFF is
    // -1 and -$FFFFFFFF is 1, while negating $80000000 wraps round to the same minimum.
    const NumberRow rows[] = {
        {"$23", 35},
        {"x23", 35},
        {"X23", 35},
        {"0x23", 35},
        {"0X23", 35},
        {"$abcdef", 0xABCDEF},
        {"$ABCDEF", 0xABCDEF},
        {"0x9aF", 0x9AF},
        {"  +$10", 16},
        {"-$10", -16},
        {"-0x10", -16},
        {"$7FFFFFFF", kMax},
        {"$80000000", kMin},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"-$80000000", kMin},
        {"$000000001", 1},
        {"$00000000FFFFFFFF", -1}, // leading zeros do not count towards the 32 bits
        {"$100000000", std::nullopt},
        {"$FFFFFFFFFFFFFFFFFF", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Show(row.text));
        EXPECT_EQ(parseWholeNumber(row.text), row.value);
    }
}

TEST(parseWholeNumber, RejectsTextsThatAreNoWholeNumber) {
    // Blanks may stand only before the sign, not after it or after the digits, and a tab is not a
    // blank. A sign or a hex prefix needs at least one digit behind it, and "00x5" shows that the
    // prefix takes a single zero.
    const std::string_view rows[] = {
        "", "   ", "-", "+", "$", "x", "0x", "-$", "- 5", "5 ", "5.", "5,0", "+-5", "--5", "00x5", "0x0x5",
        "$ 5", "$G", "0xg", "5-", "1e3", "vijfendertig", "\t5", "5\n",
    };
    for (const auto text : rows) {
        SCOPED_TRACE(Show(text));
        EXPECT_EQ(parseWholeNumber(text), std::nullopt);
    }
}

struct JudgedRow {
    std::string_view text;
    bool right;
};

TEST(scoreNumberAnswer, RaisesExactlyOneCounterPerAnswer) {
    // The expected number is 35, which is also $23 (2 * 16 + 3). A text that cannot be parsed
    // counts as wrong just like the valid but different numbers -35 and 36.
    const JudgedRow rows[] = {
        {"35", true},     {" 35", true},   {"+35", true},      {"035", true},  {"$23", true},
        {"$0023", true},  {"x23", true},   {"X23", true},      {"0x23", true}, {"0X23", true},
        {"35 ", false},   {"3 5", false},  {"35.0", false},    {"35,0", false}, {"- 35", false},
        {"++35", false},  {"vijfendertig", false}, {"", false}, {"-35", false}, {"36", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Show(row.text));
        // Two different non-zero counts show up a counter that is reset, swapped or raised along
        // with the other.
        const ScoreTally before{7, 4};
        ScoreTally tally = before;
        scoreNumberAnswer(tally, row.text, 35);
        const ScoreTally expected = row.right ? ScoreTally{8, 4} : ScoreTally{7, 5};
        EXPECT_EQ(tally.correct, expected.correct);
        EXPECT_EQ(tally.wrong, expected.wrong);
    }
}

} // namespace
