#pragma once

#include "platform/TForm.h"

#include <memory>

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

private:
    std::unique_ptr<Ui::TForm5> ui_;
    Leerkist& chain_;
};

} // namespace leerkist
