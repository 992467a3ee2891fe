#pragma once

#include "core/AnswerChecking.h"
#include "platform/TForm.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace Ui {
class TForm5;
}

namespace leerkist {

struct Leerkist;

// "RAADSEL": a word search loaded from the riddle file, with nine animal names to find.
class TForm5 : public TForm {
public:
    explicit TForm5(Leerkist& chain);
    ~TForm5() override;

    void Button1Click();
    void Button2Click();

    // How much of a row the grid shows: laying out a row of megabytes would freeze the window for
    // seconds, and the grid fits only a few hundred characters anyway.
    static constexpr int ShownRowLength = 4096;

private:
    std::unique_ptr<Ui::TForm5> ui_;
    Leerkist& chain_;
    // The answer boxes, each preset with the first letter of its animal.
    std::vector<QLineEdit*> answerBoxes_;
    // The score of the latest click of "Klaar!".
    ScoreTally tally_;
};

} // namespace leerkist
