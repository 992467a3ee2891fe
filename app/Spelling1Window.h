// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/ChainWindow.h"
#include "desktop/Edition.h"
#include "exercises/Spelling1.h"

#include <memory>

namespace Ui {
class Spelling1Window;
}

namespace leerkist {

// "SPELLEN 1", the main window: the child copies fifteen words one at a time; the evaluation gives a
// verdict, starts the results file and reports that the exercise has finished.
class Spelling1Window : public ChainWindow {
    Q_OBJECT
public:
    explicit Spelling1Window(const EditionTraits& traits, QWidget* parent = nullptr);
    ~Spelling1Window() override;

    int wordIndex() const { return exercise_.wordIndex(); }
    const ScoreTally& tally() const { return exercise_.tally(); }

private:
    void checkCopy();
    void giveUp();
    void evaluate();

    std::unique_ptr<Ui::Spelling1Window> ui_;
    Spelling1Exercise exercise_;
};

} // namespace leerkist
