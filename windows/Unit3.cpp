/*
 * Scores nine spelling answers with one click and passes them on to be recorded before Form4 is
 * shown.
 */
#include "windows/Unit3.h"

#include "core/ResultsFile.h"
#include "exercises/Spelling2.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "windows/FinishExercise.h"
#include "windows/P_Leerkist.h"
#include "windows/Unit4.h"
#include "windows/WindowText.h"

#include "ui_Unit3.h"

namespace leerkist {

TForm3::TForm3(Leerkist& chain) : ui_(std::make_unique<Ui::TForm3>()), chain_(chain) {
    ui_->setupUi(this);
    PlaceAt(chain_.Traits().formPositions[2]);
    // BoxTexts gets the boxes in this order, so it must stay the order of the sentences.
    answerBoxes_ = {ui_->Edit10, ui_->Edit11, ui_->Edit12, ui_->Edit13, ui_->Edit14,
                    ui_->Edit15, ui_->Edit16, ui_->Edit17, ui_->Edit18};
    connect(ui_->Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
}

TForm3::~TForm3() = default;

void TForm3::Button1Click() {
    // Read once, so the answers recorded are the ones that were scored.
    const std::vector<std::string> answers = BoxTexts(answerBoxes_);
    const Spelling2Result result = CheckSpelling2Answers(answers);
    // Replaces the earlier score, so clicking again does not add up.
    tally_ = result.tally;
    if (result.lastItemRight)
        ShowMessage(QString::fromLatin1(WellDoneMessage));
    RecordAndShowNext(Spelling2AnswersLine(answers), tally_, *chain_.Form4);
}

} // namespace leerkist
