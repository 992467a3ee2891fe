/*
 * Runs a copying exercise in which Edit1 shows a word and Edit2 takes the child's copy. A right
 * copy moves on to the next word, while a wrong one leaves the word standing until it is copied
 * correctly. Evaluate ends the exercise, either when the last index is reached or whenever Button2
 * is clicked.
 */
#include "windows/U_Leerkist.h"

#include "core/Percentage.h"
#include "core/ResultsFile.h"
#include "exercises/Spelling1.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "windows/P_Leerkist.h"
#include "windows/Unit2.h"
#include "windows/WindowText.h"

#include "ui_U_Leerkist.h"

namespace leerkist {

TForm1::TForm1(Leerkist& chain) : ui_(std::make_unique<Ui::TForm1>()), chain_(chain) {
    ui_->setupUi(this);
    SetColour(chain_.Traits().form1Colour);
    PlaceAt(chain_.Traits().formPositions[0]);
    connect(ui_->Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(ui_->Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    // Comes after setupUi because FormCreate fills Edit1. The later windows do not exist yet at
    // this point, so nothing run from here may use chain_.Form2.
    Guarded([this] { FormCreate(); })();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    wordIndex_ = 1;
    ui_->Edit1->setText(FromBytes(Spelling1Words()[1]));
}

void TForm1::Button1Click() {
    // Once the index has reached the count, further clicks neither score nor evaluate again;
    // Button2 still does.
    if (wordIndex_ >= Spelling1WordCount)
        return;
    if (!AnswerTextEquals(ToBytes(ui_->Edit2->text()), ToBytes(ui_->Edit1->text()))) {
        ShowMessage(QString::fromLatin1(Spelling1WrongMessage));
        ui_->Edit2->clear();
        // Every wrong try counts: two misses and then a right copy add 2 wrong and 1 correct for
        // one word.
        ++tally_.wrong;
    } else {
        ShowMessage(QString::fromLatin1(Spelling1RightMessage));
        ++wordIndex_;
        ui_->Edit1->setText(FromBytes(Spelling1Words()[static_cast<std::size_t>(wordIndex_)]));
        ui_->Edit2->clear();
        ++tally_.correct;
    }
    if (wordIndex_ == Spelling1WordCount)
        Evaluate(tally_.correct, tally_.wrong);
}

void TForm1::Button2Click() { Evaluate(tally_.correct, tally_.wrong); }

void TForm1::Evaluate(std::int32_t correct, std::int32_t wrong) {
    const double p = Percentage(correct, wrong);
    ShowMessage(FromBytes(Spelling1Verdict(p)));
    // If this throws, the next window is not shown.
    StartResultsFile(FirstResultLine(correct, wrong));
    chain_.Form2->Show();
}

} // namespace leerkist
