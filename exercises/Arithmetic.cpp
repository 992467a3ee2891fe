// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/Arithmetic.h"

#include <cstddef>

namespace leerkist {

namespace {

// The answer in box i, or an empty box when the caller passed fewer than eight.
const std::string& answerAt(const std::vector<std::string>& answers, std::size_t i) {
    // Static because a reference to it is returned: a local string would be gone before the caller
    // could read it.
    static const std::string empty;
    return i < answers.size() ? answers[i] : empty;
}

} // namespace

// Copies the expected numbers in row order, so number i belongs to the answer in box i when
// arithmeticAnswersLine() hands both lists over.
std::vector<std::int32_t> ArithmeticSheet::expectedNumbers() const {
    std::vector<std::int32_t> numbers;
    numbers.reserve(rows.size());
    for (const ArithmeticRow& row : rows)
        numbers.push_back(row.expected);
    return numbers;
}

// Built on the first call and shared by every later one. The numbers are stored, not worked out
// from the text, so a changed sum needs its number changed with it.
const ArithmeticSheet& arithmeticSheet1() {
    static const ArithmeticSheet sheet{"REKENEN 1: Uitkomsten ",
                                       {{{"1 x 5 =", 5},
                                         {"4 : 2 =", 2},
                                         {"3 + 6 =", 9},
                                         {"4 - 3 =", 1},
                                         {"5 x 7 =", 35},
                                         {"30 : 3 =", 10},
                                         {"12 + 15 =", 27},
                                         {"28 -19 =", 9}}}};
    return sheet;
}

const ArithmeticSheet& arithmeticSheet2() {
    static const ArithmeticSheet sheet{"REKENEN 2: Uitkomsten ",
                                       {{{"12 x 4 =", 48},
                                         {"56 : 4 =", 14},
                                         {"118 + 212 =", 330},
                                         {"1004 - 300 =", 704},
                                         {"32 x 3 =", 96},
                                         {"121 : 11 =", 11},
                                         {"78 + 120 =", 198},
                                         {"356 - 112 =", 244}}}};
    return sheet;
}

ScoreTally checkArithmeticAnswers(const ArithmeticSheet& sheet, const std::vector<std::string>& answers) {
    ScoreTally tally;
    // The rows set the count, not the answers: with three answers passed, boxes 3 to 7 are judged
    // as empty text, and a ninth answer is never looked at.
    for (std::size_t i = 0; i < sheet.rows.size(); ++i)
        scoreNumberAnswer(tally, answerAt(answers, i), sheet.rows[i].expected);
    return tally;
}

std::string arithmeticAnswersLine(const ArithmeticSheet& sheet, const std::vector<std::string>& answers,
                                  NumberItemStyle style) {
    std::vector<std::string> boxes;
    boxes.reserve(sheet.rows.size());
    // Brings the list to one entry per row, so that it is as long as the expected numbers: missing
    // answers become empty strings and surplus ones are left out.
    for (std::size_t i = 0; i < sheet.rows.size(); ++i)
        boxes.push_back(answerAt(answers, i));
    return answersLine(sheet.header, boxes, sheet.expectedNumbers(), style);
}

} // namespace leerkist
