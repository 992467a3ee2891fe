#pragma once

#include "core/AnswerChecking.h"
#include "platform/TForm.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace Ui {
class TForm2;
}

namespace leerkist {

struct Leerkist;
struct ArithmeticSheet;

// "REKENEN 1": the first sheet of eight sums.
class TForm2 : public TForm {
public:
    explicit TForm2(Leerkist& chain);
    ~TForm2() override;

    void Button1Click();
    void FormCreate();

private:
    std::unique_ptr<Ui::TForm2> ui_;
    Leerkist& chain_;
    // The answer table: the answer boxes in row order and the sums they answer.
    std::vector<QLineEdit*> answerBoxes_;
    const ArithmeticSheet* sheet_ = nullptr;
    // The score of the latest click.
    ScoreTally tally_;
};

} // namespace leerkist
