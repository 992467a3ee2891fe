#pragma once

namespace leerkist {

// Maps the window fonts onto fonts that Debian provides, keeping every pixel height.
void installFontStandIns();

} // namespace leerkist
