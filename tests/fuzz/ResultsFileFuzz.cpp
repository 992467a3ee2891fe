// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a results file and checks what the reader claims: every answers line it read
// is given back byte for byte by the exercises' own line builder from the answers it found, and judging
// those answers again gives the tally it reports.
#include "results/ResultsFileParser.h"

#include "exercises/Arithmetic.h"
#include "exercises/Riddle.h"
#include "exercises/Spelling2.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace leerkist;
using namespace leerkist::results;

// Line `number` (from 1) of the bytes as the reader sees it: without a byte order mark at the start, and
// without its line end (CR LF or LF).
std::string lineOf(std::string_view bytes, int number) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    for (int n = 1; n < number; ++n)
        bytes.remove_prefix(bytes.find('\n') + 1);
    std::string_view line = bytes.substr(0, bytes.find('\n'));
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return std::string(line);
}

bool rebuildsTheLine(Exercise exercise, const ExerciseAttempt& attempt, const std::string& line) {
    std::vector<std::string> answers;
    for (const AnsweredQuestion& question : attempt.questions)
        answers.push_back(std::string(question.answer));
    switch (exercise) {
    case Exercise::Arithmetic1:
    case Exercise::Arithmetic2: {
        const ArithmeticSheet& sheet = exercise == Exercise::Arithmetic1 ? arithmeticSheet1() : arithmeticSheet2();
        return (arithmeticAnswersLine(sheet, answers, NumberItemStyle::Parenthesised) == line ||
                arithmeticAnswersLine(sheet, answers, NumberItemStyle::Plain) == line) &&
               checkArithmeticAnswers(sheet, answers) == attempt.judgedTally;
    }
    case Exercise::Spelling2:
        return spelling2AnswersLine(answers) == line &&
               checkSpelling2Answers(answers).tally == attempt.judgedTally;
    case Exercise::Riddle:
        return riddleAnswersLine(answers) == line &&
               checkRiddleAnswers(answers).tally == attempt.judgedTally;
    case Exercise::Spelling1:
        return attempt.questions.empty();
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ParsedResultsFile parsed = parseResultsFile(bytes);
    if (parsed.badReason)
        return 0;
    for (const Exercise exercise : AllExercises) {
        for (const ExerciseAttempt& attempt : parsed.run.of(exercise)) {
            const bool read = !attempt.questions.empty();
            if (read && (attempt.ambiguous || attempt.unreadable ||
                         !rebuildsTheLine(exercise, attempt, lineOf(bytes, attempt.lineNumber))))
                std::abort();
            if (!read && exercise != Exercise::Spelling1 && !attempt.ambiguous && !attempt.unreadable)
                std::abort();
            // A line not read one way is kept as written, to be shown so.
            if ((attempt.ambiguous || attempt.unreadable) && attempt.answersLine != lineOf(bytes, attempt.lineNumber))
                std::abort();
        }
    }
    return 0;
}
