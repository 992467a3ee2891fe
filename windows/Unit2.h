#pragma once

#include "platform/TForm.h"

#include <memory>

namespace Ui {
class TForm2;
}

namespace leerkist {

struct Leerkist;

// "REKENEN 1": the first sheet of eight sums.
class TForm2 : public TForm {
public:
    explicit TForm2(Leerkist& chain);
    ~TForm2() override;

private:
    std::unique_ptr<Ui::TForm2> ui_;
    Leerkist& chain_;
};

} // namespace leerkist
