// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AnswerChecking.h"

#include <cstddef>

namespace leerkist {

// Judges answers in two ways: plain texts by comparing them whole, and sums by turning the text
// into a 32-bit number first. The parser moves one position past blanks, sign and base prefix,
// after which everything left must be digits. Its empty result means "no number", which
// numberAnswerRight treats as not right and scoreNumberAnswer then counts as wrong.
bool answerTextEquals(std::string_view given, std::string_view expected) { return given == expected; }

namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<std::int32_t> parseWholeNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // A "0" counts as part of a prefix only with an x behind it, so "0" and "012" stay decimal and
    // give 0 and 12.
    bool hex = false;
    if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        hex = true;
        pos += 1;
    } else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }

    // Empty text, blanks alone, "-" and "0x" all end here.
    if (pos == text.size())
        return std::nullopt; // no digits at all

    if (hex) {
        std::uint64_t value = 0;
        for (; pos < text.size(); ++pos) {
            const int digit = hexDigitValue(text[pos]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            // Testing after each digit keeps the 64-bit value from overflowing, however long the
            // text is; leading zeros do no harm.
            if (value > 0xFFFFFFFFull)
                return std::nullopt;
        }
        // The 32 bits are a two's-complement value; a minus sign negates it with wrap-around.
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        // "-$1" becomes FFFFFFFF and so gives -1, just as "$FFFFFFFF" does.
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    std::uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        if (!isDecimalDigit(text[pos]))
            return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        // One more than the largest positive value is let through until the sign is considered,
        // because -2147483648 is valid.
        if (magnitude > 2147483648ull)
            return std::nullopt;
    }
    if (negative)
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    if (magnitude > 2147483647ull)
        return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
}

bool numberAnswerRight(std::string_view text, std::int32_t expected) {
    const auto value = parseWholeNumber(text);
    return value && *value == expected;
}

void scoreNumberAnswer(ScoreTally& tally, std::string_view text, std::int32_t expected) {
    if (numberAnswerRight(text, expected))
        ++tally.correct;
    else
        ++tally.wrong;
}

} // namespace leerkist
