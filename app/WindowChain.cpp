// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowChain.h"

#include "app/ArithmeticWindow.h"
#include "app/ClosingWindow.h"
#include "app/RiddleWindow.h"
#include "app/Spelling1Window.h"
#include "app/Spelling2Window.h"
#include "desktop/IdleWindowBuilder.h"
#include "exercises/Arithmetic.h"

namespace leerkist {

WindowChain::WindowChain(Edition chosen) : edition(chosen) {
    const EditionTraits& editionTraits = traits();
    spelling1 = std::make_unique<Spelling1Window>(editionTraits);
    arithmetic1 = std::make_unique<ArithmeticWindow>(arithmeticSheet1(), ArithmeticLayout::SumLabels, editionTraits);
    spelling2 = std::make_unique<Spelling2Window>();
    arithmetic2 = std::make_unique<ArithmeticWindow>(arithmeticSheet2(), ArithmeticLayout::SumBoxes, editionTraits);
    riddle = std::make_unique<RiddleWindow>(editionTraits);
    closing = std::make_unique<ClosingWindow>(editionTraits);

    // Closing the main window ends the program; closing any other only hides it.
    spelling1->setAttribute(Qt::WA_QuitOnClose, true);

    const std::array<ChainWindow*, 6> windows = this->windows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i]->placeAt(editionTraits.windowPositions[i]);
        // The later windows belong to the main one: one task-bar entry, minimised together.
        if (i > 0)
            windows[i]->belongTo(spelling1.get());
        if (i + 1 < windows.size())
            QObject::connect(windows[i], &ChainWindow::finished, windows[i + 1], &ChainWindow::showAndActivate);
    }
    new IdleWindowBuilder(spelling1.get(), {windows.begin() + 1, windows.end()}, spelling1.get());
}

std::array<ChainWindow*, 6> WindowChain::windows() const {
    return {spelling1.get(), arithmetic1.get(), spelling2.get(), arithmetic2.get(), riddle.get(), closing.get()};
}

// The chain is torn down from the last window back to the main one.
WindowChain::~WindowChain() {
    closing.reset();
    riddle.reset();
    arithmetic2.reset();
    spelling2.reset();
    arithmetic1.reset();
    spelling1.reset();
}

} // namespace leerkist
