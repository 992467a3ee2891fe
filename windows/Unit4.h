#pragma once

#include "core/AnswerChecking.h"
#include "platform/TForm.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace Ui {
class TForm4;
}

namespace leerkist {

struct Leerkist;
struct ArithmeticSheet;

// "REKENEN 2": the second sheet of eight sums.
class TForm4 : public TForm {
public:
    explicit TForm4(Leerkist& chain);
    ~TForm4() override;

    void Button1Click();
    void FormCreate();

private:
    std::unique_ptr<Ui::TForm4> ui_;
    Leerkist& chain_;
    // The answer table: the answer boxes in row order and the sums they answer.
    std::vector<QLineEdit*> answerBoxes_;
    const ArithmeticSheet* sheet_ = nullptr;
    // The score of the latest click.
    ScoreTally tally_;
};

} // namespace leerkist
