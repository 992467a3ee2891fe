// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the whole-number rule against an independent reading of it: the text must match
// " *[+-]?(digits | ($|x|X|0x|0X) hexdigits)" and the value must follow from exact arithmetic.
#include "core/AnswerChecking.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Peels the text from the left: spaces, one sign, a base prefix, then leading zeros. Returns
// nullopt as soon as the rest can't be a 32-bit number.
std::optional<std::int32_t> reference(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    int base = 10;
    // After a lone sign `i` equals the text's size, which compare() and substr() accept, so
    // `digits` ends up empty.
    if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0)
        base = 16, i += 2;
    else if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X'))
        base = 16, i += 1;
    const std::string digits = text.substr(i);
    if (digits.empty())
        return std::nullopt;
    const std::string allowed = base == 10 ? "0123456789" : "0123456789abcdefABCDEF";
    // A second sign, a later space or a NUL byte stops here, so strtoll reads all that is left.
    if (digits.find_first_not_of(allowed) != std::string::npos)
        return std::nullopt;
    const std::size_t first = digits.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
    // Counted without leading zeros, this keeps the magnitude well within long long:
    // "0000000000007" is still 7.
    if (significant.size() > (base == 10 ? 10u : 8u))
        return std::nullopt;
    const long long magnitude = std::strtoll(significant.c_str(), nullptr, base);
    if (base == 16) {
        // Hexadecimal wraps instead of overflowing: "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
        std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }
    // The sign goes on before the range check, so "-2147483648" passes and "2147483648" does not.
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (leerkist::parseWholeNumber(text) != reference(text))
        std::abort();
    leerkist::ScoreTally tally;
    // Text that is no number must still count once, as correct or wrong.
    leerkist::scoreNumberAnswer(tally, text, 35);
    if (tally.correct + tally.wrong != 1)
        std::abort();
    return 0;
}
