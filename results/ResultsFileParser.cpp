// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ResultsFileParser.h"

#include "results/AnswersLineSplitter.h"

#include "core/Errors.h"
#include "core/Percentage.h"
#include "core/ResultsFile.h"
#include "exercises/Arithmetic.h"
#include "exercises/Riddle.h"
#include "exercises/Spelling2.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace leerkist::results {

namespace {

// Turns the bytes of one results file into a run record, line by line. Bytes that are no text are
// refused first; then a line is tried as the SPELLEN score line, as an answers line and as a total
// line, in that order. An answers line is split by the layouts of its exercise, judged, and held
// until its total arrives, after which the stated and judged counts are compared and the attempt
// joins the run. Oddities within a text become Dutch notes and reading goes on, except at a
// cut-off line, which ends it.
constexpr std::string_view FirstLineStart = "SPELLEN: ";
constexpr std::string_view FirstLineResult = " fout.  Result is ";
// The leading spaces are part of the match, and so is the case of RESULT, which differs from the
// first line's Result.
constexpr std::string_view TotalLineStart = "           In totaal ";
constexpr std::string_view TotalLineResult = " fout.  RESULT is ";
constexpr std::string_view CountsBetween = " goed en ";
constexpr std::string_view LineEnd = "% goed.";

std::string lineNote(int lineNumber, std::string_view what) {
    return "Regel " + std::to_string(lineNumber) + ": " + std::string(what);
}

// A counter as the score lines write it: plain decimal digits within the 32-bit range.
std::optional<std::int32_t> readCounter(std::string_view& text) {
    // Counting the digits first refuses a sign, which from_chars would accept in "-5".
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0)
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + digits, value);
    // 2147483648 does not fit and gives none instead of a wrapped value; `text` is then left as it
    // was.
    if (error != std::errc() || end != text.data() + digits)
        return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

// Takes `expected` off the front of `text`, or leaves `text` untouched. A text shorter than
// `expected` simply differs, as substr stops at the end.
bool consume(std::string_view& text, std::string_view expected) {
    if (text.substr(0, expected.size()) != expected)
        return false;
    text.remove_prefix(expected.size());
    return true;
}

// A percentage as the general number format writes it, with the user's separator, comma or point:
// digits, optionally a separator and digits, optionally "E", "-" and digits.
std::optional<double> readPercent(std::string_view text) {
    // The number is rebuilt with a point, because from_chars knows no comma: "66,5" becomes "66.5"
    // and "1E-05" becomes "1e-05". "12,", ",5" and "1E+2" give none, as a digit must stand at the
    // start, after the separator and after "E" or "E-".
    std::string normal;
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            normal += text[i++];
        return i > start;
    };
    if (!digits())
        return std::nullopt;
    if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
        normal += '.';
        ++i;
        if (!digits())
            return std::nullopt;
    }
    if (i < text.size() && text[i] == 'E') {
        normal += 'e';
        ++i;
        if (i < text.size() && text[i] == '-')
            normal += text[i++];
        if (!digits())
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // An exponent too large for a double, as in "1E999", is an error here and gives none.
    if (error != std::errc() || end != normal.data() + normal.size())
        return std::nullopt;
    return value;
}

// What a score line states, with the counts and the percentage not yet checked against each other.
struct ScoreLine {
    ScoreTally tally;
    double percent = 0;
};

// "{start}{c} goed en {w} fout.  {Result|RESULT} is {percent}% goed."
std::optional<ScoreLine> readScoreLine(std::string_view line, std::string_view start, std::string_view result) {
    ScoreLine score;
    // `line` shrinks from the front as its parts are read: "SPELLEN: 8 goed en 2 fout.  Result is
    // 80% goed." gives 8, then 2, and leaves "80% goed." for the steps below.
    if (!consume(line, start))
        return std::nullopt;
    const auto correct = readCounter(line);
    if (!correct || !consume(line, CountsBetween))
        return std::nullopt;
    const auto wrong = readCounter(line);
    if (!wrong || !consume(line, result))
        return std::nullopt;
    // The length is tested first, since the subtraction is unsigned and would wrap on a shorter
    // rest.
    if (line.size() < LineEnd.size() || line.substr(line.size() - LineEnd.size()) != LineEnd)
        return std::nullopt;
    const auto percent = readPercent(line.substr(0, line.size() - LineEnd.size()));
    if (!percent)
        return std::nullopt;
    score.tally = {*correct, *wrong};
    score.percent = *percent;
    return score;
}

// Whether a written percentage is the one the counters give, to the 15 digits it is written with.
bool percentMatches(ScoreLine score) {
    // The sum is taken in 64 bits, because two counters that each fit in 32 bits can overflow when
    // added.
    if (score.tally.correct < 0 || score.tally.wrong < 0 ||
        static_cast<std::int64_t>(score.tally.correct) + score.tally.wrong > std::numeric_limits<std::int32_t>::max())
        return false;
    try {
        const double expected = percentCorrect(score.tally.correct, score.tally.wrong);
        // The margin grows with the value. For an expected 66.666... it is about 6.7e-11, so
        // 66.6666666666667 passes and 66.67 does not.
        return std::fabs(expected - score.percent) <= 1e-12 * std::max(1.0, expected);
    } catch (const EmptyTallyError&) {
        // Without a percentage to compare with, the written one counts as not matching, and the
        // attempt is marked as disagreeing.
        return false;
    }
}

// One way an answers line may be laid out: its header, the suffix after each answer, how each answer is
// judged, and which edition writes it so.
struct AnswersLayout {
    Exercise exercise;
    RecordedEdition edition; // Unknown where both editions write the same
    std::string header;
    // These three lists run parallel: index i is the same question in each, and `judge` is called
    // with that same i.
    std::vector<std::string> suffixes;
    std::vector<std::string> questions;
    std::vector<std::string> expected;
    bool (*judge)(std::size_t question, std::string_view answer);
};

// Anything but Arithmetic1 gets the second sheet, so this may only be asked about the two
// arithmetic exercises.
const ArithmeticSheet& sheetOf(Exercise exercise) {
    return exercise == Exercise::Arithmetic1 ? arithmeticSheet1() : arithmeticSheet2();
}

// The sheet is a template parameter because AnswersLayout holds a plain function pointer, which
// cannot carry a captured sheet.
template <Exercise Sheet> bool judgeSum(std::size_t question, std::string_view answer) {
    return numberAnswerRight(answer, sheetOf(Sheet).rows.at(question).expected);
}

// The two styles of one sheet share header, questions and expected answers; only the suffixes and
// the edition differ. That is how a line's suffixes can tell which edition wrote it.
template <Exercise Sheet> AnswersLayout arithmeticLayout(NumberItemStyle style) {
    const ArithmeticSheet& sheet = sheetOf(Sheet);
    AnswersLayout layout{Sheet,
                         style == NumberItemStyle::Parenthesised ? RecordedEdition::Music : RecordedEdition::Silent,
                         sheet.header,
                         {},
                         {},
                         {},
                         &judgeSum<Sheet>};
    for (const ArithmeticRow& row : sheet.rows) {
        layout.suffixes.push_back(numberItemSuffix(row.expected, style));
        layout.questions.push_back(row.sum);
        layout.expected.push_back(std::to_string(row.expected));
    }
    return layout;
}

AnswersLayout spelling2Layout() {
    AnswersLayout layout{Exercise::Spelling2, RecordedEdition::Unknown, Spelling2Header, {}, {}, {},
                         &spelling2AnswerRight};
    for (const Spelling2Item& item : spelling2Items()) {
        layout.suffixes.push_back(item.suffix);
        layout.questions.push_back(item.sentence);
        layout.expected.push_back(item.expected);
    }
    return layout;
}

AnswersLayout riddleLayout() {
    AnswersLayout layout{Exercise::Riddle, RecordedEdition::Unknown, RiddleHeader, {}, {}, {}, &riddleAnswerRight};
    const auto& key = riddleAnswerKey();
    // Boxes that start with the same letter are told apart by their place among them ("Dier met E, tweede
    // vakje"), so a teacher never sees two questions that read the same.
    static const char* const ordinals[] = {"eerste", "tweede", "derde", "vierde", "vijfde",
                                           "zesde",  "zevende", "achtste", "negende"};
    for (std::size_t i = 0; i < key.size(); ++i) {
        layout.suffixes.push_back(riddleAnswerSuffix(i));
        std::size_t before = 0;
        std::size_t same = 0;
        for (std::size_t j = 0; j < key.size(); ++j)
            if (key[j].preset == key[i].preset) {
                ++same;
                before += j < i ? 1 : 0;
            }
        std::string question = "Dier met " + key[i].preset;
        if (same > 1 && before < std::size(ordinals))
            question += std::string(", ") + ordinals[before] + " vakje";
        layout.questions.push_back(std::move(question));
        layout.expected.push_back(key[i].written);
    }
    return layout;
}

const std::vector<AnswersLayout>& answersLayouts() {
    // Built on first use and never changed afterwards, so readAnswersLine can keep a pointer to an
    // element while it works.
    static const std::vector<AnswersLayout> layouts = {
        arithmeticLayout<Exercise::Arithmetic1>(NumberItemStyle::Parenthesised),
        arithmeticLayout<Exercise::Arithmetic1>(NumberItemStyle::Plain),
        spelling2Layout(),
        arithmeticLayout<Exercise::Arithmetic2>(NumberItemStyle::Parenthesised),
        arithmeticLayout<Exercise::Arithmetic2>(NumberItemStyle::Plain),
        riddleLayout(),
    };
    return layouts;
}

// Which exercise an answers line belongs to, by its header alone.
std::optional<Exercise> answersLineExercise(std::string_view line) {
    // The first header that fits decides. Layouts of one exercise share their header, so it does
    // not matter here which of them is found; a new header must not begin with that of another
    // exercise.
    for (const AnswersLayout& layout : answersLayouts())
        if (line.substr(0, layout.header.size()) == layout.header)
            return layout.exercise;
    return std::nullopt;
}

// Reads an answers line by every layout of its exercise; the line is only read when exactly one placement
// of the suffixes, over all layouts, fits it.
ExerciseAttempt readAnswersLine(std::string_view line, Exercise exercise, int lineNumber,
                                RecordedEdition& edition) {
    ExerciseAttempt attempt;
    attempt.lineNumber = lineNumber;

    int readings = 0;
    const AnswersLayout* readBy = nullptr;
    AnswersSplit reading;
    for (const AnswersLayout& layout : answersLayouts()) {
        if (layout.exercise != exercise)
            continue;
        // The caller found the exercise by this header, so the line is at least as long and substr
        // stays in range.
        AnswersSplit split = splitAnswers(line.substr(layout.header.size()), layout.suffixes);
        // Readings add up over the layouts: 1 and 0 make a line that is read, while 1 and 1 make
        // it ambiguous, even though each layout alone fits in just one way.
        readings += split.readings;
        if (split.readings == 1) {
            readBy = &layout;
            reading = std::move(split);
        }
    }
    // A line that cannot be read one way is kept as written, to be shown so; a line that can is its answers.
    if (readings != 1) {
        // Such an attempt gets no questions and no judged tally, so finishAttempt has nothing to
        // compare the stated counts with.
        attempt.unreadable = readings == 0;
        attempt.ambiguous = readings > 1;
        attempt.answersLine = std::string(line);
        return attempt;
    }

    if (readBy->edition != RecordedEdition::Unknown) {
        // The first line that tells the editions apart settles it for the run; a later line in the
        // other style is still read but does not change it.
        if (edition == RecordedEdition::Unknown)
            edition = readBy->edition;
    }
    ScoreTally judged;
    // Exactly as many as there are answers: a folder of ten thousand runs holds a third of a million.
    attempt.questions.reserve(reading.answers.size());
    for (std::size_t i = 0; i < reading.answers.size(); ++i) {
        // Judged before the answer is moved into the question below, which would leave nothing to
        // judge.
        const bool right = readBy->judge(i, reading.answers[i]);
        ++(right ? judged.correct : judged.wrong);
        attempt.questions.push_back({readBy->questions[i], std::move(reading.answers[i]), readBy->expected[i], right});
    }
    attempt.judgedTally = judged;
    return attempt;
}

// The next line and whether it ended in a line break (CR LF as written, or a bare LF).
struct Line {
    // A view into the caller's bytes, valid only as long as those are.
    std::string_view text;
    bool ended = false;
};

// Takes one line with its line end off the front of `bytes`. "a\r\nb" gives "a", ended, and then
// "b", not ended. After a final line break nothing is left, so no extra empty line follows.
Line nextLine(std::string_view& bytes) {
    const std::size_t lf = bytes.find('\n');
    Line line;
    if (lf == std::string_view::npos) {
        line.text = bytes;
        bytes = {};
        return line;
    }
    line.text = bytes.substr(0, lf);
    line.ended = true;
    if (!line.text.empty() && line.text.back() == '\r')
        line.text.remove_suffix(1);
    bytes.remove_prefix(lf + 1);
    return line;
}

// A reason to refuse bytes that are no text as the exercise programs write it.
std::optional<std::string> notTextReason(std::string_view bytes) {
    if (bytes.empty())
        return "Leeg bestand";
    // Without a byte order mark, UTF-16 shows in the first two bytes when exactly one is zero: "S"
    // is 53 00 or 00 53. This must come before the test for control bytes, which would refuse the
    // zero with a less telling reason.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
        (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0')))
        return "Andere tekenset (UTF-16), geen uitkomstenbestand";
    for (const char c : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and count as a control byte,
        // refusing text with an "é" in it.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\r' && byte != '\n' && byte != '\t')
            return "Geen tekstbestand";
    }
    return std::nullopt;
}

// Closes an attempt once its lines are known: notes what was odd, compares the counts when both
// are there, and moves it into the run. Stated 8 and 2 against judged 7 and 3 marks it and adds a
// note with both. Spelling1 has no judged answers, so only its percentage can mark it.
void finishAttempt(RunRecord& run, Exercise exercise, ExerciseAttempt attempt) {
    const std::string title(exerciseTitle(exercise));
    if (attempt.ambiguous)
        run.notes.push_back(lineNote(attempt.lineNumber, title + ": de antwoorden zijn op meer dan één manier te lezen"));
    if (attempt.unreadable)
        run.notes.push_back(lineNote(attempt.lineNumber, title + ": de antwoorden passen niet bij de oefening"));
    if (attempt.statedTally && attempt.judgedTally && *attempt.statedTally != *attempt.judgedTally) {
        attempt.disagrees = true;
        const auto counts = [](ScoreTally t) {
            return std::to_string(t.correct) + " goed en " + std::to_string(t.wrong) + " fout";
        };
        run.notes.push_back(title + ": het bestand zegt " + counts(*attempt.statedTally) +
                            ", de antwoorden geven " + counts(*attempt.judgedTally));
    }
    // The attempt may have been marked before, by its percentage. The flags are copied here
    // because the attempt is moved away below.
    run.disagrees = run.disagrees || attempt.disagrees;
    run.ambiguous = run.ambiguous || attempt.ambiguous;
    run.add(exercise, std::move(attempt));
}

} // namespace

// Reads the length and first bits of a character from its lead byte, then adds six bits per
// following byte. For C3 A9, "é", that is 3, then 3 * 64 + 0x29 = 0xE9. Empty input is valid.
bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only start overlong forms, so leaving them out here means that two-byte
        // characters need no check for that below.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // A character cut off at the end is refused, which also keeps the reads below within
        // `bytes`.
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and code points beyond Unicode are no UTF-8.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

ParsedResultsFile parseResultsFile(std::string_view bytes) {
    ParsedResultsFile parsed;
    if (auto reason = notTextReason(bytes)) {
        parsed.badReason = std::move(reason);
        return parsed;
    }
    RunRecord& run = parsed.run;
    // Left in place, the mark would keep the first line from matching any known start. A file with
    // nothing but the mark ends up without recognised lines.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        run.notes.push_back("Het bestand begint met een UTF-8-merkteken; het is later met een ander programma bewaard");
    }

    // Counts lines of a known form, also those that are then left out, such as a total without
    // answers. One is enough to accept the file.
    int recognised = 0;
    // The answers line whose total has not come yet, at most one at a time.
    std::optional<std::pair<Exercise, ExerciseAttempt>> waitingForScore;
    for (int lineNumber = 1; !bytes.empty(); ++lineNumber) {
        const Line line = nextLine(bytes);
        if (!line.ended) {
            // A line without its line end was cut off, or is being written: a score line cut short would
            // still read as a smaller percentage, so it is not read at all.
            run.notes.push_back(lineNote(lineNumber, "afgebroken, niet gelezen"));
            break;
        }
        if (const auto first = readScoreLine(line.text, FirstLineStart, FirstLineResult)) {
            ++recognised;
            // The SPELLEN score is only taken from the first line, so a run gets at most one
            // Spelling1 attempt here.
            if (lineNumber != 1) {
                run.notes.push_back(lineNote(lineNumber, "SPELLEN 1 midden in het bestand, niet meegeteld"));
                continue;
            }
            ExerciseAttempt attempt;
            attempt.lineNumber = lineNumber;
            attempt.statedTally = first->tally;
            attempt.statedPercent = first->percent;
            attempt.disagrees = !percentMatches(*first);
            if (attempt.disagrees)
                run.notes.push_back(lineNote(lineNumber, "SPELLEN 1: het percentage klopt niet met goed en fout"));
            finishAttempt(run, Exercise::Spelling1, std::move(attempt));
            continue;
        }
        if (const auto exercise = answersLineExercise(line.text)) {
            ++recognised;
            // A new answers line before the total of the previous one closes that one without
            // stated counts. The emplace below would otherwise replace it and lose its answers.
            if (waitingForScore) {
                run.notes.push_back(lineNote(waitingForScore->second.lineNumber,
                                             std::string(exerciseTitle(waitingForScore->first)) +
                                                 ": de regel met het totaal ontbreekt"));
                finishAttempt(run, waitingForScore->first, std::move(waitingForScore->second));
            }
            waitingForScore.emplace(*exercise, readAnswersLine(line.text, *exercise, lineNumber, run.edition));
            continue;
        }
        if (const auto total = readScoreLine(line.text, TotalLineStart, TotalLineResult)) {
            ++recognised;
            // A total goes with the last open answers line, also when lines that were not
            // recognised stand between them.
            if (!waitingForScore) {
                run.notes.push_back(lineNote(lineNumber, "een totaal zonder antwoorden, niet meegeteld"));
                continue;
            }
            ExerciseAttempt& attempt = waitingForScore->second;
            attempt.statedTally = total->tally;
            attempt.statedPercent = total->percent;
            if (!percentMatches(*total)) {
                attempt.disagrees = true;
                run.notes.push_back(lineNote(lineNumber, std::string(exerciseTitle(waitingForScore->first)) +
                                                             ": het percentage klopt niet met goed en fout"));
            }
            finishAttempt(run, waitingForScore->first, std::move(attempt));
            // Moving the attempt out does not empty the optional. Without the reset the leftover
            // would be added again, at the next answers line or after the loop.
            waitingForScore.reset();
            continue;
        }
        run.notes.push_back(lineNote(lineNumber, "niet herkend"));
    }
    // Also reached from the break above: when the total line was cut off, the attempt is kept with
    // its judged answers alone.
    if (waitingForScore) {
        // The child may still be looking at the score box: the total follows when it is closed.
        run.notes.push_back(std::string(exerciseTitle(waitingForScore->first)) + ": het totaal staat er (nog) niet");
        finishAttempt(run, waitingForScore->first, std::move(waitingForScore->second));
    }
    // A file that is one cut-off line also ends here, since the loop stops before that line is
    // tried. The notes gathered so far stay in the run.
    if (recognised == 0)
        parsed.badReason = "Geen uitkomstenbestand";
    return parsed;
}

} // namespace leerkist::results
