#include "windows/Unit5.h"

#include "core/ResultsFile.h"
#include "exercises/Riddle.h"
#include "exercises/RiddleGrid.h"
#include "exercises/Spelling2.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "windows/FinishExercise.h"
#include "windows/P_Leerkist.h"
#include "windows/Unit6.h"
#include "windows/WindowText.h"

#include "ui_Unit5.h"

#include <QStringList>
#include <QTextDocument>

namespace leerkist {

TForm5::TForm5(Leerkist& chain) : ui_(std::make_unique<Ui::TForm5>()), chain_(chain) {
    ui_->setupUi(this);
    PlaceAt(chain_.Traits().formPositions[4]);
    // A narrower margin than Qt's, as a memo has, so all eight rows of the grid fit in the box.
    ui_->Memo1->document()->setDocumentMargin(2);
    answerBoxes_ = {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Edit5,
                    ui_->Edit6, ui_->Edit7, ui_->Edit8, ui_->Edit9};
    connect(ui_->Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(ui_->Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
}

TForm5::~TForm5() = default;

void TForm5::Button1Click() {
    // The rows are gathered and the memo filled once: a row can be megabytes long, and adding it line by
    // line would lay the text out again for every row. A failure halfway still shows the rows read so far.
    bool opened = false;
    QStringList rows;
    const auto showRows = [&] {
        if (opened)
            ui_->Memo1->setPlainText(rows.join(QLatin1Char('\n')));
    };
    try {
        LoadRiddleGrid(
            RiddleFileName,
            [&] {
                opened = true;
                ui_->Memo1->clear();
            },
            [&](const std::string& row) {
                // A character takes four bytes at most: the bytes kept give the shown characters whole.
                rows << FromBytes(row.substr(0, 4 * ShownRowLength)).left(ShownRowLength);
            });
    } catch (...) {
        showRows();
        throw;
    }
    showRows();
}

void TForm5::Button2Click() {
    const RiddleResult result = CheckRiddleAnswers(BoxTexts(answerBoxes_));
    tally_ = result.tally;
    if (chain_.Traits().riddleSaysWellDone && result.lastAnswerRight)
        ShowMessage(QString::fromLatin1(WellDoneMessage));
    RecordAndShowNext(RiddleAnswersLine(BoxTexts(answerBoxes_)), tally_, *chain_.Form6);
}

} // namespace leerkist
