// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace leerkist {

// The file in the current folder in which one run records the child's answers and scores.
inline constexpr const char* ResultsFileName = "UitkomstenKind.txt";

// How an answer to a sum stands beside its expected number: "5, (5), " or "5, 5, ".
enum class NumberItemStyle { Parenthesised, Plain };

// "SPELLEN: {c} goed en {w} fout.  Result is {percent}% goed."
std::string firstResultLine(std::int32_t correct, std::int32_t wrong);

// "           In totaal {c} goed en {w} fout.  RESULT is {percent}% goed."
std::string totalLine(std::int32_t correct, std::int32_t wrong);

// The header, then each answer followed by its suffix.
std::string answersLine(std::string_view header, const std::vector<std::string>& answers,
                        const std::vector<std::string>& suffixes);

// The header, then each answer with its expected number in the given style.
std::string answersLine(std::string_view header, const std::vector<std::string>& answers,
                        const std::vector<std::int32_t>& expected, NumberItemStyle style);

// Creates the file or empties it, writes the line and CR LF, and closes it. Throws FileError.
void startResultsFile(std::string_view line, const std::string& path = ResultsFileName);

// Opens the existing file, writes the line and CR LF at its end, and closes it. Never creates the
// file: a missing file fails with code 2. Throws FileError.
void appendResultLine(std::string_view line, const std::string& path = ResultsFileName);

} // namespace leerkist
