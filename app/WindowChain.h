// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/Edition.h"

#include <array>
#include <memory>

namespace leerkist {

class ArithmeticWindow;
class ChainWindow;
class ClosingWindow;
class RiddleWindow;
class Spelling1Window;
class Spelling2Window;

// The six windows of one run, in the order the child meets them: SPELLEN 1 (the main window), REKENEN 1,
// SPELLEN 2, REKENEN 2, RAADSEL and the closing window. The chain creates them all hidden, places each
// where its edition puts it, and shows the next window when one reports that it has finished; no window
// knows another. The windows' contents are built when a window is first shown, or in idle turns of the
// event loop once the main window has been painted, whichever comes first. What the windows show and how answers are judged and recorded lives below them, in
// exercises/ and core/.
class WindowChain {
public:
    explicit WindowChain(Edition chosen);
    ~WindowChain();
    WindowChain(const WindowChain&) = delete;
    WindowChain& operator=(const WindowChain&) = delete;

    const EditionTraits& traits() const { return traitsOf(edition); }

    // The six windows in chain order.
    std::array<ChainWindow*, 6> windows() const;

    const Edition edition;
    std::unique_ptr<Spelling1Window> spelling1;
    std::unique_ptr<ArithmeticWindow> arithmetic1;
    std::unique_ptr<Spelling2Window> spelling2;
    std::unique_ptr<ArithmeticWindow> arithmetic2;
    std::unique_ptr<RiddleWindow> riddle;
    std::unique_ptr<ClosingWindow> closing;
};

} // namespace leerkist
