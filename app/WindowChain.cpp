// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowChain.h"

#include "app/ArithmeticWindow.h"
#include "app/ClosingWindow.h"
#include "app/RiddleWindow.h"
#include "app/Spelling1Window.h"
#include "app/Spelling2Window.h"
#include "exercises/Arithmetic.h"

namespace leerkist {

// Only the main window is made at start: each later one is made when the chain first shows it (or a caller
// first asks for it), which keeps the first paint as quick and small as a one-window program's.
WindowChain::WindowChain(Edition chosen) : edition(chosen) { window(0); }

WindowChain::~WindowChain() = default;

// The windows of the chain, in order; every later window is owned by the main one.
ChainWindow* WindowChain::make(std::size_t step) {
    const EditionTraits& editionTraits = traits();
    QWidget* owner = main_.get();
    switch (step) {
    case 0:
        main_ = std::make_unique<Spelling1Window>(editionTraits);
        return main_.get();
    case 1:
        return new ArithmeticWindow(arithmeticSheet1(), ArithmeticLayout::SumLabels, editionTraits, owner);
    case 2:
        return new Spelling2Window(owner);
    case 3:
        return new ArithmeticWindow(arithmeticSheet2(), ArithmeticLayout::SumBoxes, editionTraits, owner);
    case 4:
        return new RiddleWindow(editionTraits, owner);
    default:
        return new ClosingWindow(editionTraits, owner);
    }
}

ChainWindow* WindowChain::window(std::size_t step) {
    ChainWindow*& made = windows_.at(step);
    if (made == nullptr) {
        made = make(step);
        made->placeAt(traits().windowPositions[step]);
        if (step + 1 < Length)
            QObject::connect(made, &ChainWindow::finished, made, [this, step] { window(step + 1)->showAndActivate(); });
    }
    return made;
}

std::array<ChainWindow*, WindowChain::Length> WindowChain::windows() {
    for (std::size_t step = 0; step < Length; ++step)
        window(step);
    return windows_;
}

Spelling1Window* WindowChain::spelling1() { return static_cast<Spelling1Window*>(window(0)); }
ArithmeticWindow* WindowChain::arithmetic1() { return static_cast<ArithmeticWindow*>(window(1)); }
Spelling2Window* WindowChain::spelling2() { return static_cast<Spelling2Window*>(window(2)); }
ArithmeticWindow* WindowChain::arithmetic2() { return static_cast<ArithmeticWindow*>(window(3)); }
RiddleWindow* WindowChain::riddle() { return static_cast<RiddleWindow*>(window(4)); }
ClosingWindow* WindowChain::closing() { return static_cast<ClosingWindow*>(window(5)); }

} // namespace leerkist
