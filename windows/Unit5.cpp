#include "windows/Unit5.h"

#include "windows/P_Leerkist.h"

#include "ui_Unit5.h"

namespace leerkist {

TForm5::TForm5(Leerkist& chain) : ui_(std::make_unique<Ui::TForm5>()), chain_(chain) {
    ui_->setupUi(this);
    PlaceAt(chain_.Traits().formPositions[4]);
}

TForm5::~TForm5() = default;

} // namespace leerkist
