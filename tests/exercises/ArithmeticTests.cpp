// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/Arithmetic.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace leerkist {
namespace {

using leerkist::PrintTo;

using Answers = std::vector<std::string>;

// Each list follows the row order of its sheet, because answers are matched to sums by position,
// counted from 0. No position holds the same number in both lists (5 and 48, 2 and 14, and so on),
// which is why the case sheet1_answers_of_sheet2 can expect eight wrong. Keep that true when a sum
// changes.
const Answers kSheet1Right = {"5", "2", "9", "1", "35", "10", "27", "9"};
const Answers kSheet2Right = {"48", "14", "330", "704", "96", "11", "198", "244"};

// The list comes in by value, so the shared constant stays as it is and the caller gets a changed
// copy. An index past the end throws from at() instead of writing outside the list.
Answers with(Answers answers, std::size_t box, const std::string& text) {
    answers.at(box) = text;
    return answers;
}

// The value of a shown sum "a op b =", worked out independently of the sheet's expected number.
std::int32_t workOut(const std::string& sum) {
    // stoi sets pos to the number of characters it read. For "5 x 7 =" that gives a = 5 and pos =
    // 1, the operator is found at index 2, and the second stoi reads " 7 =", skipping the leading
    // blank and stopping at the next one, so b = 7.
    std::size_t pos = 0;
    const int a = std::stoi(sum, &pos);
    std::size_t opAt = sum.find_first_not_of(' ', pos);
    // If nothing but blanks follows the first number, opAt is npos and at() throws, so a malformed
    // sum ends the test.
    const char op = sum.at(opAt);
    const int b = std::stoi(sum.substr(opAt + 1));
    EXPECT_EQ(sum.substr(sum.size() - 2), " =") << sum;
    switch (op) {
    case 'x':
        return a * b;
    case ':':
        // Integer division drops a remainder: "7 : 2 =" would work out as 3 and could match a
        // wrong expected number. The check on the remainder brings that to light.
        EXPECT_EQ(a % b, 0) << sum << " leaves a remainder";
        return a / b;
    case '+':
        return a + b;
    case '-':
        return a - b;
    default:
        // ADD_FAILURE records the failure without leaving the function, so a value still has to be
        // returned.
        ADD_FAILURE() << "unknown operator in " << sum;
        return 0;
    }
}

TEST(ArithmeticSheets, EachExpectedNumberIsTheValueOfItsSum) {
    // The loop goes over pointers because a braced list cannot hold references, and a list of
    // sheet objects would copy both sheets.
    for (const ArithmeticSheet* sheet : {&arithmeticSheet1(), &arithmeticSheet2()}) {
        for (const ArithmeticRow& row : sheet->rows)
            EXPECT_EQ(row.expected, workOut(row.sum)) << sheet->header << "row \"" << row.sum << '"';
    }
}

// The sheet is held by reference, so it must stay alive as long as the stored cases do. The name
// field is what CaseName and PrintTo rely on.
struct CheckCase {
    const char* name;
    const ArithmeticSheet& sheet;
    // One text per box, as typed; Answers(8) in the table means eight boxes left empty.
    Answers answers;
    ScoreTally expected;
};

class ArithmeticCheck : public testing::TestWithParam<CheckCase> {};

// In each case of the table correct and wrong add up to 8, so an empty or unreadable answer has to
// be counted as wrong, not passed over.
TEST_P(ArithmeticCheck, CountsEveryBoxOnce) {
    const CheckCase& c = GetParam();
    const ScoreTally tally = checkArithmeticAnswers(c.sheet, c.answers);
    EXPECT_EQ(tally.correct, c.expected.correct);
    EXPECT_EQ(tally.wrong, c.expected.wrong);
}

// Box 4 of sheet 1 is "5 x 7 =" (35); the number forms are tried there with every other box right.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ArithmeticCheck,
    testing::Values(CheckCase{"sheet1_all_right", arithmeticSheet1(), kSheet1Right, {8, 0}},
                    CheckCase{"sheet2_all_right", arithmeticSheet2(), kSheet2Right, {8, 0}},
                    CheckCase{"sheet1_all_empty", arithmeticSheet1(), Answers(8), {0, 8}},
                    CheckCase{"sheet1_answers_of_sheet2", arithmeticSheet1(), kSheet2Right, {0, 8}},
                    CheckCase{"sheet2_three_wrong",
                              arithmeticSheet2(),
                              {"48", "41", "330", "740", "96", "12", "198", "244"},
                              {5, 3}},
                    CheckCase{"leading_zero", arithmeticSheet1(), with(kSheet1Right, 4, "035"), {8, 0}},
                    CheckCase{"plus_sign", arithmeticSheet1(), with(kSheet1Right, 4, "+35"), {8, 0}},
                    CheckCase{"leading_blank", arithmeticSheet1(), with(kSheet1Right, 4, " 35"), {8, 0}},
                    CheckCase{"hex_dollar", arithmeticSheet1(), with(kSheet1Right, 4, "$23"), {8, 0}},
                    CheckCase{"hex_0x", arithmeticSheet1(), with(kSheet1Right, 4, "0x23"), {8, 0}},
                    CheckCase{"trailing_blank", arithmeticSheet1(), with(kSheet1Right, 4, "35 "), {7, 1}},
                    CheckCase{"trailing_dot", arithmeticSheet1(), with(kSheet1Right, 4, "35."), {7, 1}},
                    CheckCase{"in_words", arithmeticSheet1(), with(kSheet1Right, 4, "vijfendertig"), {7, 1}},
                    CheckCase{"negative", arithmeticSheet1(), with(kSheet1Right, 4, "-35"), {7, 1}},
                    CheckCase{"hex_35_is_not_35", arithmeticSheet1(), with(kSheet1Right, 4, "$35"), {7, 1}}),
    CaseName());

struct LineCase {
    const char* name;
    const ArithmeticSheet& sheet;
    Answers answers;
    NumberItemStyle style;
    const char* expected;
};

class ArithmeticLine : public testing::TestWithParam<LineCase> {};

// The style changes only how the expected number is written: a 3 typed where 2 is right gives "3,
// (2), " when parenthesised and "3, 2, " when plain.
TEST_P(ArithmeticLine, WritesEachAnswerBesideItsExpectedNumber) {
    const LineCase& c = GetParam();
    EXPECT_EQ(arithmeticAnswersLine(c.sheet, c.answers, c.style), c.expected);
}

// Each pair ends in a comma and a blank, the last one too, so the trailing blank in these strings
// matters. Typed text goes in unchanged: " 2" leaves two blanks after the comma before it, and an
// empty box leaves nothing between its separators.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ArithmeticLine,
    testing::Values(
        LineCase{"sheet1_parenthesised", arithmeticSheet1(), {"5", "3", "9", "1", "35", "10", "28", "9"},
                 NumberItemStyle::Parenthesised,
                 "REKENEN 1: Uitkomsten 5, (5), 3, (2), 9, (9), 1, (1), 35, (35), 10, (10), 28, (27), 9, (9), "},
        LineCase{"sheet1_plain", arithmeticSheet1(), {"5", "3", "9", "1", "35", "10", "28", "9"},
                 NumberItemStyle::Plain,
                 "REKENEN 1: Uitkomsten 5, 5, 3, 2, 9, 9, 1, 1, 35, 35, 10, 10, 28, 27, 9, 9, "},
        LineCase{"sheet2_parenthesised", arithmeticSheet2(), {"48", "41", "330", "740", "96", "12", "198", "224"},
                 NumberItemStyle::Parenthesised,
                 "REKENEN 2: Uitkomsten 48, (48), 41, (14), 330, (330), 740, (704), 96, (96), 12, (11), 198, "
                 "(198), 224, (244), "},
        LineCase{"sheet1_empty_and_odd_boxes_as_typed", arithmeticSheet1(), {"", " 2", "", "", "x23", "", "", "9 "},
                 NumberItemStyle::Parenthesised,
                 "REKENEN 1: Uitkomsten , (5),  2, (2), , (9), , (1), x23, (35), , (10), , (27), 9 , (9), "}),
    CaseName());

} // namespace
} // namespace leerkist
