// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ResultsFile.h"
#include "exercises/Arithmetic.h"
#include "exercises/Riddle.h"
#include "exercises/Spelling2.h"

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace leerkist::testsupport {

// Writes results files the way the exercise windows do, through the same line builders and the same two
// writing operations: Spelling 1 starts the file (keeping the old one in the history folder), every later
// exercise appends its answers line, judges, and appends its total line. Percentages get the decimal
// separator the writer is made with.
class ResultsRunWriter {
public:
    explicit ResultsRunWriter(std::string path, char decimalSeparator = '.')
        : path_(std::move(path)), decimalSeparator_(decimalSeparator) {}

    // Spelling 1's evaluation at local time `when`: `correct` right copies and `wrong` wrong tries.
    void spelling1(int correct, int wrong, const std::tm& when) const {
        startResultsFile(firstResultLine(correct, wrong, decimalSeparator_), path_, when);
    }

    void arithmetic(const ArithmeticSheet& sheet, const std::vector<std::string>& answers, NumberItemStyle style,
                    bool withTotal = true) const {
        appendResultLine(arithmeticAnswersLine(sheet, answers, style), path_);
        if (withTotal) {
            const ScoreTally tally = checkArithmeticAnswers(sheet, answers);
            appendResultLine(totalLine(tally.correct, tally.wrong, decimalSeparator_), path_);
        }
    }

    void spelling2(const std::vector<std::string>& answers, bool withTotal = true) const {
        appendResultLine(spelling2AnswersLine(answers), path_);
        if (withTotal) {
            const ScoreTally tally = checkSpelling2Answers(answers).tally;
            appendResultLine(totalLine(tally.correct, tally.wrong, decimalSeparator_), path_);
        }
    }

    void riddle(const std::vector<std::string>& answers, bool withTotal = true) const {
        appendResultLine(riddleAnswersLine(answers), path_);
        if (withTotal) {
            const ScoreTally tally = checkRiddleAnswers(answers).tally;
            appendResultLine(totalLine(tally.correct, tally.wrong, decimalSeparator_), path_);
        }
    }

    // A whole run with the worked example's answers (six of eight, all nine, four of eight, none of nine), after
    // Spelling 1 with its copies right and tries wrong.
    void workedRun(const std::tm& when, NumberItemStyle style, int spelledRight = 15, int spelledWrong = 5) const {
        spelling1(spelledRight, spelledWrong, when);
        arithmetic(arithmeticSheet1(), {"5", "3", "9", "1", "35", "10", "28", "9"}, style);
        spelling2({"huiskat", "allebei", "kattenfamilie", "horen", "symbool", "gevangenschap", "kunnen", "leeuw",
                   "slapen"});
        arithmetic(arithmeticSheet2(), {"48", "41", "330", "740", "96", "12", "198", "224"}, style);
        riddle({"K", "A", "T", "Z", "E", "E", "L", "W", "V"});
    }

    const std::string& path() const { return path_; }

private:
    std::string path_;
    char decimalSeparator_;
};

// A local time to the second, for naming the kept files.
inline std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

} // namespace leerkist::testsupport
