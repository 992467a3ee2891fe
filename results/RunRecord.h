// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AnswerChecking.h"

#include <array>
#include <bit>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace leerkist::results {

// The five exercises that write results, in the order of the chain.
enum class Exercise { Spelling1, Arithmetic1, Spelling2, Arithmetic2, Riddle };
inline constexpr std::size_t ExerciseCount = 5;
inline constexpr std::array<Exercise, ExerciseCount> AllExercises = {
    Exercise::Spelling1, Exercise::Arithmetic1, Exercise::Spelling2, Exercise::Arithmetic2, Exercise::Riddle};

// "SPELLEN 1", "REKENEN 1", "SPELLEN 2", "REKENEN 2", "RAADSEL".
std::string_view exerciseTitle(Exercise exercise);

// Which program wrote a file, as far as its lines tell: only the sums are written differently.
enum class RecordedEdition { Unknown, Music, Silent };

// A text of an exercise's own (a question, an expected answer), held as a pointer to text that lives as
// long as the program: the third of a million answered questions of a large folder share a few hundred.
class ExerciseText {
public:
    ExerciseText() = default;
    // `text` ends in a NUL and outlives every run: a string literal or an exercise's table.
    ExerciseText(const char* text) noexcept : text_(text) {}
    ExerciseText(const std::string& text) noexcept : text_(text.c_str()) {}
    ExerciseText(std::string&&) = delete; // a temporary would leave the text dangling

    std::string_view view() const noexcept { return text_; }
    operator std::string_view() const noexcept { return text_; }
    bool empty() const noexcept { return *text_ == '\0'; }

    friend bool operator==(ExerciseText a, ExerciseText b) noexcept { return a.view() == b.view(); }

private:
    const char* text_ = "";
};

// The bytes a child typed into one box, in one word: a short answer (up to 7 bytes, nearly every one) is
// held in place, a longer one on the heap.
class AnswerText {
public:
    AnswerText() noexcept { bytes_[TagByte] = InPlaceTag; }
    AnswerText(std::string_view text);
    AnswerText(const char* text) : AnswerText(std::string_view(text)) {}
    AnswerText(const std::string& text) : AnswerText(std::string_view(text)) {}
    AnswerText(const AnswerText& other) : AnswerText(other.view()) {}
    AnswerText(AnswerText&& other) noexcept;
    AnswerText& operator=(AnswerText other) noexcept;
    ~AnswerText();

    std::string_view view() const noexcept;
    operator std::string_view() const noexcept { return view(); }
    bool empty() const noexcept { return view().empty(); }

    friend bool operator==(const AnswerText& a, const AnswerText& b) noexcept { return a.view() == b.view(); }

private:
    // The word holds either a pointer to a heap block (the size, then the bytes), whose lowest bit is 0 as
    // the heap aligns its blocks, or, in the byte that holds that lowest bit, 1 and the size, with the bytes
    // in the other ones.
    static constexpr std::size_t TagByte = std::endian::native == std::endian::little ? 0 : sizeof(char*) - 1;
    static constexpr std::size_t TextStart = TagByte == 0 ? 1 : 0;
    static constexpr std::size_t InPlace = sizeof(char*) - 1;
    static constexpr unsigned char InPlaceTag = 1;
    alignas(char*) unsigned char bytes_[sizeof(char*)] = {};

    bool inPlace() const noexcept { return (bytes_[TagByte] & InPlaceTag) != 0; }
    const char* heapBlock() const noexcept;
};

// One question of an exercise as the child answered it, judged again by the exercise's own rules.
// The question and the expected answer are the exercise's own texts, which live as long as the program;
// only the answer is the file's. A folder of ten thousand runs holds a third of a million of these.
struct AnsweredQuestion {
    ExerciseText question; // the sum, the sentence, or the riddle box's first letter
    AnswerText answer;     // the bytes as typed
    ExerciseText expected; // as the results line writes it
    bool right = false;

    bool operator==(const AnsweredQuestion&) const = default;
};
static_assert(sizeof(AnsweredQuestion) <= 32, "a third of a million of these are kept at once");

// One evaluation of an exercise: its lines in the file, what the file says and what judging again gives.
struct ExerciseAttempt {
    int lineNumber = 0;                    // of its first line, from 1
    std::optional<ScoreTally> statedTally; // from the score line; none when that line is missing
    std::optional<double> statedPercent;   // the percentage as written there
    std::string answersLine;               // the answers line as written, when it is ambiguous or unreadable
    bool ambiguous = false;                // the answers line allows more than one reading
    bool unreadable = false;               // the answers line fits none of the known layouts
    std::vector<AnsweredQuestion> questions;
    std::optional<ScoreTally> judgedTally; // from the answers, when they could be read
    bool disagrees = false;                // the file's score does not match its own answers or counters

    // The score shown for this attempt: the file's percentage, or the judged one when its score line is
    // missing; none when neither is known.
    std::optional<double> percent() const;

    bool operator==(const ExerciseAttempt&) const = default;
};

// Everything one results file says about one run. Copies share the attempts, which are most of a run's
// memory: the folder reader's cache and every list it hands out hold the same ones.
struct RunRecord {
    RecordedEdition edition = RecordedEdition::Unknown;
    std::vector<std::string> notes; // short Dutch remarks about lines that were not as expected
    bool disagrees = false;         // some attempt's score does not match its answers
    bool ambiguous = false;         // some answers line could be read more than one way

    const std::vector<ExerciseAttempt>& of(Exercise exercise) const;
    // The last attempt's score of an exercise; none when it was not done.
    std::optional<double> score(Exercise exercise) const;
    // Adds an attempt of an exercise after the ones read before it.
    void add(Exercise exercise, ExerciseAttempt attempt);

    // Everything the file says, attempt by attempt; copies that share their attempts are equal at once.
    friend bool operator==(const RunRecord& a, const RunRecord& b);

private:
    using Attempts = std::array<std::vector<ExerciseAttempt>, ExerciseCount>;
    std::shared_ptr<Attempts> attempts_;
};

} // namespace leerkist::results
