#pragma once

#include "platform/TForm.h"

#include <memory>

namespace Ui {
class TForm6;
}

namespace leerkist {

struct Leerkist;

// The closing window: a picture, praise and, in the music edition, a tune on a click.
class TForm6 : public TForm {
public:
    explicit TForm6(Leerkist& chain);
    ~TForm6() override;

private:
    std::unique_ptr<Ui::TForm6> ui_;
    Leerkist& chain_;
};

} // namespace leerkist
