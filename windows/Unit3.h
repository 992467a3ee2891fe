#pragma once

#include "core/AnswerChecking.h"
#include "platform/TForm.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace Ui {
class TForm3;
}

namespace leerkist {

struct Leerkist;

// "SPELLEN 2": nine sentences, each with one misspelled word to write correctly.
class TForm3 : public TForm {
public:
    explicit TForm3(Leerkist& chain);
    ~TForm3() override;

    void Button1Click();

private:
    std::unique_ptr<Ui::TForm3> ui_;
    Leerkist& chain_;
    // The answer boxes, beside the sentences from top to bottom.
    std::vector<QLineEdit*> answerBoxes_;
    // The score of the latest click.
    ScoreTally tally_;
};

} // namespace leerkist
