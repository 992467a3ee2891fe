#include "windows/Unit4.h"

#include "core/ResultsFile.h"
#include "exercises/Arithmetic.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "windows/FinishExercise.h"
#include "windows/P_Leerkist.h"
#include "windows/Unit5.h"
#include "windows/WindowText.h"

#include "ui_Unit4.h"

namespace leerkist {

TForm4::TForm4(Leerkist& chain) : ui_(std::make_unique<Ui::TForm4>()), chain_(chain) {
    ui_->setupUi(this);
    PlaceAt(chain_.Traits().formPositions[3]);
    connect(ui_->Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    Guarded([this] { FormCreate(); })();
}

TForm4::~TForm4() = default;

void TForm4::FormCreate() {
    // Edit1 to Edit8 show the sums; the child may change them, but they are never read.
    answerBoxes_ = {ui_->Edit9,  ui_->Edit10, ui_->Edit11, ui_->Edit12,
                    ui_->Edit13, ui_->Edit14, ui_->Edit15, ui_->Edit16};
    sheet_ = &ArithmeticSheet2();
}

// Scores the boxes as they stand, records the answers and the total around the summary, and moves on.
void TForm4::Button1Click() {
    const std::vector<std::string> answers = BoxTexts(answerBoxes_);
    tally_ = CheckArithmeticAnswers(*sheet_, answers);
    const std::string answersLine = ArithmeticAnswersLine(*sheet_, answers, chain_.Traits().arithmeticItems);
    RecordAndShowNext(answersLine, tally_, *chain_.Form5);
}

} // namespace leerkist
