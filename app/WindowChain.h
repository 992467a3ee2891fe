// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/Edition.h"

#include <array>
#include <cstddef>
#include <memory>

namespace leerkist {

class ArithmeticWindow;
class ChainWindow;
class ClosingWindow;
class RiddleWindow;
class Spelling1Window;
class Spelling2Window;

// The six windows of one run, in the order the child meets them: SPELLEN 1 (the main window), REKENEN 1,
// SPELLEN 2, REKENEN 2, RAADSEL and the closing window. The chain makes the main window at once and each
// later one when it is first needed, places each where its edition puts it, and shows the next window when
// one reports that it has finished; no window knows another. The later windows belong to the main window
// (Qt children of it), so they go when it goes. What the windows
// show and how answers are judged and recorded lives below them, in exercises/ and core/.
class WindowChain {
public:
    static constexpr std::size_t Length = 6;

    explicit WindowChain(Edition chosen);
    ~WindowChain();
    WindowChain(const WindowChain&) = delete;
    WindowChain& operator=(const WindowChain&) = delete;

    const EditionTraits& traits() const { return traitsOf(edition); }

    // The window at `step` of the chain, 0 being the main window; made hidden if it was not yet.
    ChainWindow* window(std::size_t step);
    // The six windows in chain order, each made if it was not yet.
    std::array<ChainWindow*, Length> windows();

    Spelling1Window* spelling1();
    ArithmeticWindow* arithmetic1();
    Spelling2Window* spelling2();
    ArithmeticWindow* arithmetic2();
    RiddleWindow* riddle();
    ClosingWindow* closing();

    const Edition edition;

private:
    ChainWindow* make(std::size_t step);

    std::unique_ptr<Spelling1Window> main_;
    std::array<ChainWindow*, Length> windows_{};
};

} // namespace leerkist
