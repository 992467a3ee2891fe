// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace leerkist {

// The file in the current folder in which one run records the child's answers and scores.
inline constexpr const char* ResultsFileName = "UitkomstenKind.txt";

// The folder beside the results file that keeps every results file that was started anew, so a teacher
// still finds the results of earlier runs. The program only ever adds files to it.
inline constexpr const char* ResultsHistoryFolderName = "Uitkomsten";

// How an answer to a sum stands beside its expected number: "5, (5), " or "5, 5, ".
enum class NumberItemStyle { Parenthesised, Plain };

// "SPELLEN: {c} goed en {w} fout.  Result is {percent}% goed.", the percentage with the given separator.
std::string firstResultLine(std::int32_t correct, std::int32_t wrong, char decimalSeparator);

// "           In totaal {c} goed en {w} fout.  RESULT is {percent}% goed.", likewise.
std::string totalLine(std::int32_t correct, std::int32_t wrong, char decimalSeparator);

// The header, then each answer followed by its suffix.
std::string answersLine(std::string_view header, const std::vector<std::string>& answers,
                        const std::vector<std::string>& suffixes);

// What follows an answer to a sum in its answers line: ", (5), " or ", 5, ".
std::string numberItemSuffix(std::int32_t expected, NumberItemStyle style);

// The header, then each answer with its expected number in the given style.
std::string answersLine(std::string_view header, const std::vector<std::string>& answers,
                        const std::vector<std::int32_t>& expected, NumberItemStyle style);

// The name under which the history folder keeps a results file started anew at local time `time`:
// "UitkomstenKind 2026-12-16 09.41.07.txt", and from the second one in the same second on
// "UitkomstenKind 2026-12-16 09.41.07 (2).txt". `fileName` is the results file's own name, without folder.
std::string historyFileName(std::string_view fileName, const std::tm& time, int counter);

// Creates the file or empties it, writes the line and CR LF, and closes it. A file that is not empty is
// first kept, byte for byte, in the history folder beside it (created when missing), named by `now` and
// keeping the time the file last changed where the file system allows; when that copy cannot be made the
// file is left exactly as it was. Throws FileError.
void startResultsFile(std::string_view line, const std::string& path, const std::tm& now);

// The same at the current local time.
void startResultsFile(std::string_view line, const std::string& path = ResultsFileName);

// Opens the existing file, writes the line and CR LF at its end, and closes it. Never creates the
// file: a missing file fails with code 2. The line lands whole or not at all: after a failed write the
// file is cut back to its old length. Throws FileError.
void appendResultLine(std::string_view line, const std::string& path = ResultsFileName);

} // namespace leerkist
