#include "windows/FinishExercise.h"

#include "core/Percentage.h"
#include "core/ResultsFile.h"
#include "platform/Dialogs.h"
#include "platform/TForm.h"
#include "windows/WindowText.h"

namespace leerkist {

void RecordAndShowNext(const std::string& answersLine, const ScoreTally& tally, TForm& next) {
    AppendResultLine(answersLine);
    ShowMessage(FromBytes(SummaryMessage(tally.correct, tally.wrong)));
    // The percentage text is made after the box is closed, with the separator in force by then.
    AppendResultLine(TotalLine(tally.correct, tally.wrong));
    next.Show();
}

} // namespace leerkist
