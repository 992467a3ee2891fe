#include "windows/Unit6.h"

#include "windows/P_Leerkist.h"

#include "ui_Unit6.h"

namespace leerkist {

TForm6::TForm6(Leerkist& chain) : ui_(std::make_unique<Ui::TForm6>()), chain_(chain) {
    ui_->setupUi(this);
    PlaceAt(chain_.Traits().formPositions[5]);
    setWindowTitle(chain_.Traits().form6Caption);
}

TForm6::~TForm6() = default;

} // namespace leerkist
