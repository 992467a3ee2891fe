#include "windows/Unit3.h"

#include "windows/P_Leerkist.h"

#include "ui_Unit3.h"

namespace leerkist {

TForm3::TForm3(Leerkist& chain) : ui_(std::make_unique<Ui::TForm3>()), chain_(chain) {
    ui_->setupUi(this);
    PlaceAt(chain_.Traits().formPositions[2]);
}

TForm3::~TForm3() = default;

} // namespace leerkist
