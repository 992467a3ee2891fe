#pragma once

#include "core/AnswerChecking.h"
#include "platform/TForm.h"

#include <memory>

namespace Ui {
class TForm1;
}

namespace leerkist {

struct Leerkist;

// "SPELLEN 1", the main window: the child copies fifteen words one at a time; the evaluation gives a
// verdict, starts the results file and shows the first sheet of sums.
class TForm1 : public TForm {
public:
    explicit TForm1(Leerkist& chain);
    ~TForm1() override;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Evaluate(std::int32_t correct, std::int32_t wrong);

    int WordIndex() const { return wordIndex_; }
    const ScoreTally& Tally() const { return tally_; }

private:
    std::unique_ptr<Ui::TForm1> ui_;
    Leerkist& chain_;
    int wordIndex_ = 0;
    ScoreTally tally_;
};

} // namespace leerkist
