// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AnswerChecking.h"

#include <array>
#include <string>
#include <string_view>

namespace leerkist {

// The words to copy, numbered 1 to 16 (index 0 unused). Word 15 is "end"; word 16, a single blank, is
// only shown once the list is done and never compared.
inline constexpr int Spelling1WordCount = 16;
const std::array<std::string, Spelling1WordCount + 1>& spelling1Words();

// The verdict for the percentage of right attempts: up to 40, up to 80, above 80 (upper bounds included).
std::string spelling1Verdict(double percentage);

inline constexpr const char* Spelling1RightMessage = "Goed gedaan!";
inline constexpr const char* Spelling1WrongMessage = "Helaas fout! Probeer het nog een keer.";

// What one press of the check button did.
enum class CopyOutcome { Ignored, Wrong, Right };

// The copying exercise: which word is on show, the tally of attempts and when the list is done. The
// window only shows the word and reads the child's copy.
class Spelling1Exercise {
public:
    // Judges a copy against the word as it stands in the window (the child may have changed it). A right
    // copy moves on to the next word; once the list is done, further copies are ignored.
    CopyOutcome judgeCopy(std::string_view copy, std::string_view shownWord);

    // The word to show now.
    const std::string& currentWord() const { return spelling1Words()[static_cast<std::size_t>(wordIndex_)]; }
    int wordIndex() const { return wordIndex_; }
    bool listDone() const { return wordIndex_ == Spelling1WordCount; }
    const ScoreTally& tally() const { return tally_; }

private:
    int wordIndex_ = 1;
    ScoreTally tally_;
};

} // namespace leerkist
