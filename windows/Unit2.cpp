/*
 * Sets up the window from its form layout and places it at the edition's second position.
 */
#include "windows/Unit2.h"

#include "windows/P_Leerkist.h"

#include "ui_Unit2.h"

namespace leerkist {

TForm2::TForm2(Leerkist& chain) : ui_(std::make_unique<Ui::TForm2>()), chain_(chain) {
    ui_->setupUi(this);
    PlaceAt(chain_.Traits().formPositions[1]);
}

TForm2::~TForm2() = default;

} // namespace leerkist
