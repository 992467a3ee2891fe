#pragma once

#include "core/AnswerChecking.h"

#include <array>
#include <string>

namespace leerkist {

// The words to copy, numbered 1 to 16 (index 0 unused). Word 15 is "end"; word 16, a single blank, is
// only shown once the list is done and never compared.
inline constexpr int Spelling1WordCount = 16;
const std::array<std::string, Spelling1WordCount + 1>& Spelling1Words();

// The verdict for the percentage of right attempts: up to 40, up to 80, above 80 (upper bounds included).
std::string Spelling1Verdict(double percentage);

inline constexpr const char* Spelling1RightMessage = "Goed gedaan!";
inline constexpr const char* Spelling1WrongMessage = "Helaas fout! Probeer het nog een keer.";

} // namespace leerkist
