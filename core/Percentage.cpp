// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Percentage.h"

#include "core/Errors.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace leerkist {

namespace {

__extension__ typedef unsigned __int128 u128;

int bitLength(u128 v) {
    int n = 0;
    while (v != 0) {
        v >>= 1;
        ++n;
    }
    return n;
}

// Rounds v (v >= 2^bits) to `bits` significant bits, nearest with ties to even. Returns the significand
// and adds the number of dropped bits to `exponent`; a carry that overflows is renormalised.
u128 roundToBits(u128 v, int bits, int& exponent) {
    const int drop = bitLength(v) - bits;
    if (drop <= 0)
        return v;
    const u128 kept = v >> drop;
    const u128 rest = v & ((u128(1) << drop) - 1);
    const u128 half = u128(1) << (drop - 1);
    u128 rounded = kept;
    if (rest > half || (rest == half && (kept & 1) != 0))
        ++rounded;
    exponent += drop;
    if (bitLength(rounded) > bits) {
        rounded >>= 1;
        ++exponent;
    }
    return rounded;
}

} // namespace

namespace detail {

double percentExtended(std::int32_t correct, std::int32_t total) {
    const long double quotient = static_cast<long double>(correct) / static_cast<long double>(total);
    const long double product = quotient * 100.0L;
    return static_cast<double>(product);
}

double percentExact(std::int32_t correct, std::int32_t total) {
    if (correct == 0)
        return 0.0;
    const bool negative = (correct < 0) != (total < 0);
    const u128 num = static_cast<u128>(std::llabs(static_cast<long long>(correct)));
    const u128 den = static_cast<u128>(std::llabs(static_cast<long long>(total)));

    // Quotient to 64 significant bits: scale the numerator so the integer quotient has 65+ bits, keep the
    // remainder as a sticky bit, then round.
    int shift = 0;
    while ((num << shift) / den < (u128(1) << 66))
        ++shift;
    const u128 scaled = num << shift;
    u128 q = scaled / den;
    const bool inexact = scaled % den != 0;
    q = (q << 1) | (inexact ? 1 : 0); // sticky bit below the kept bits
    int exponent = -shift - 1;
    q = roundToBits(q, 64, exponent);

    // Times 100, rounded to 64 bits, then once to the 53 bits of a double.
    u128 p = q * 100;
    p = roundToBits(p, 64, exponent);
    p = roundToBits(p, 53, exponent);
    const double magnitude = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(p)), exponent);
    return negative ? -magnitude : magnitude;
}

} // namespace detail

double percentCorrect(std::int32_t correct, std::int32_t wrong) {
    const std::int32_t total =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(correct) + static_cast<std::uint32_t>(wrong));
    if (total == 0)
        throw EmptyTallyError();
#if LDBL_MANT_DIG == 64
    return detail::percentExtended(correct, total);
#else
    return detail::percentExact(correct, total);
#endif
}

std::string percentText(double value, char decimalSeparator) {
    if (value == 0.0)
        return "0";

    std::string text;
    if (value < 0) {
        text = "-";
        value = -value;
    }

    // 18 significant digits, correctly rounded (ties to even), and the decimal exponent.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17e", value);
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p);
    int exponent = std::atoi(p + 1) + 1; // v = 0.d1d2... * 10^exponent

    // Round the 18 digits to 15 on the 16th digit, carrying leftwards.
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int i = 14;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            digits = "1";
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const char sep = decimalSeparator;
    if (exponent > 15 || exponent < -3) {
        text += digits[0];
        if (digits.size() > 1) {
            text += sep;
            text.append(digits, 1);
        }
        text += 'E';
        const int e = exponent - 1;
        if (e < 0)
            text += '-';
        text += std::to_string(std::abs(e));
    } else if (exponent > 0) {
        const auto whole = static_cast<std::size_t>(exponent);
        if (digits.size() <= whole) {
            text += digits;
            text.append(whole - digits.size(), '0');
        } else {
            text.append(digits, 0, whole);
            text += sep;
            text.append(digits, whole);
        }
    } else {
        text += '0';
        text += sep;
        text.append(static_cast<std::size_t>(-exponent), '0');
        text += digits;
    }
    return text;
}

std::string summaryMessage(std::int32_t correct, std::int32_t wrong) {
    return "Jij hebt " + std::to_string(correct) + " goed en " + std::to_string(wrong) + " fout!";
}

} // namespace leerkist
