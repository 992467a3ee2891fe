#pragma once

#include "platform/TForm.h"

#include <memory>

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

private:
    std::unique_ptr<Ui::TForm3> ui_;
    Leerkist& chain_;
};

} // namespace leerkist
