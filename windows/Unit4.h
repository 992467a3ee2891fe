#pragma once

#include "platform/TForm.h"

#include <memory>

namespace Ui {
class TForm4;
}

namespace leerkist {

struct Leerkist;

// "REKENEN 2": the second sheet of eight sums.
class TForm4 : public TForm {
public:
    explicit TForm4(Leerkist& chain);
    ~TForm4() override;

private:
    std::unique_ptr<Ui::TForm4> ui_;
    Leerkist& chain_;
};

} // namespace leerkist
