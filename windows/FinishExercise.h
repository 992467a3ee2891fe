#pragma once

#include "core/AnswerChecking.h"

#include <string>

namespace leerkist {

class TForm;

// The end of every exercise after the first: the answers line, the score in a message box, the total
// line, then the next window. A failing write abandons the rest, so the next window only comes up once
// both lines are in the results file.
void RecordAndShowNext(const std::string& answersLine, const ScoreTally& tally, TForm& next);

} // namespace leerkist
