#include "windows/Unit4.h"

#include "windows/P_Leerkist.h"

#include "ui_Unit4.h"

namespace leerkist {

TForm4::TForm4(Leerkist& chain) : ui_(std::make_unique<Ui::TForm4>()), chain_(chain) {
    ui_->setupUi(this);
    PlaceAt(chain_.Traits().formPositions[3]);
}

TForm4::~TForm4() = default;

} // namespace leerkist
