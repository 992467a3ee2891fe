// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/RunRecord.h"

#include "core/Errors.h"
#include "core/Percentage.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace leerkist::results {

static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 2, "a heap block's lowest bit tells it from an answer in place");

AnswerText::AnswerText(std::string_view text) {
    if (text.size() <= InPlace) {
        bytes_[TagByte] = static_cast<unsigned char>(text.size() << 1 | InPlaceTag);
        std::memcpy(bytes_ + TextStart, text.data(), text.size());
        return;
    }
    const std::size_t size = text.size();
    char* block = new char[sizeof size + size];
    std::memcpy(block, &size, sizeof size);
    std::memcpy(block + sizeof size, text.data(), size);
    std::memcpy(bytes_, &block, sizeof block);
}

AnswerText::AnswerText(AnswerText&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    std::memset(other.bytes_, 0, sizeof other.bytes_);
    other.bytes_[TagByte] = InPlaceTag;
}

AnswerText& AnswerText::operator=(AnswerText other) noexcept {
    std::swap(bytes_, other.bytes_);
    return *this;
}

AnswerText::~AnswerText() { delete[] heapBlock(); }

const char* AnswerText::heapBlock() const noexcept {
    if (inPlace())
        return nullptr;
    const char* block = nullptr;
    std::memcpy(&block, bytes_, sizeof block);
    return block;
}

std::string_view AnswerText::view() const noexcept {
    if (const char* block = heapBlock()) {
        std::size_t size = 0;
        std::memcpy(&size, block, sizeof size);
        return {block + sizeof size, size};
    }
    return {reinterpret_cast<const char*>(bytes_ + TextStart), static_cast<std::size_t>(bytes_[TagByte] >> 1)};
}

// Keeps the attempts of one run by exercise and works out the scores that are shown from them. The
// array of attempts is made at the first add and shared by copies of the run; an add to a run that
// shares it copies it first. A score is that of the last attempt, where the file's percentage goes
// before the judged one.
std::string_view exerciseTitle(Exercise exercise) {
    switch (exercise) {
    case Exercise::Spelling1:
        return "SPELLEN 1";
    case Exercise::Arithmetic1:
        return "REKENEN 1";
    case Exercise::Spelling2:
        return "SPELLEN 2";
    case Exercise::Arithmetic2:
        return "REKENEN 2";
    case Exercise::Riddle:
        return "RAADSEL";
    }
    return {};
}

std::optional<double> ExerciseAttempt::percent() const {
    if (statedPercent)
        return statedPercent;
    // A tally of 0 right and 0 wrong gives no percentage, not 0%.
    if (judgedTally && judgedTally->correct + judgedTally->wrong > 0)
        return percentCorrect(judgedTally->correct, judgedTally->wrong);
    return std::nullopt;
}

// The reference lasts until the next add, which may replace the array or move the list.
const std::vector<ExerciseAttempt>& RunRecord::of(Exercise exercise) const {
    static const std::vector<ExerciseAttempt> none;
    return attempts_ ? (*attempts_)[static_cast<std::size_t>(exercise)] : none;
}

void RunRecord::add(Exercise exercise, ExerciseAttempt attempt) {
    // A copy never sees the attempts of another change: they are copied first while shared.
    if (!attempts_)
        attempts_ = std::make_shared<Attempts>();
    else if (attempts_.use_count() > 1)
        attempts_ = std::make_shared<Attempts>(*attempts_);
    (*attempts_)[static_cast<std::size_t>(exercise)].push_back(std::move(attempt));
}

bool operator==(const RunRecord& a, const RunRecord& b) {
    if (a.edition != b.edition || a.disagrees != b.disagrees || a.ambiguous != b.ambiguous || a.notes != b.notes)
        return false;
    // Two runs without attempts end here too, as both pointers are null.
    if (a.attempts_ == b.attempts_)
        return true;
    return std::all_of(AllExercises.begin(), AllExercises.end(),
                       [&](Exercise exercise) { return a.of(exercise) == b.of(exercise); });
}

std::optional<double> RunRecord::score(Exercise exercise) const {
    const auto& done = of(exercise);
    if (done.empty())
        return std::nullopt;
    return done.back().percent();
}

} // namespace leerkist::results
