// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/ChainWindow.h"
#include "desktop/Edition.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace Ui {
class RiddleWindow;
}

namespace leerkist {

// "RAADSEL": a word search loaded from the riddle file, with nine animal names to find.
class RiddleWindow : public ChainWindow {
    Q_OBJECT
public:
    explicit RiddleWindow(const EditionTraits& traits, QWidget* parent = nullptr);
    ~RiddleWindow() override;

    // How much of a row the grid shows: laying out a row of megabytes would freeze the window for
    // seconds, and the grid fits only a few hundred characters anyway.
    static constexpr int ShownRowLength = 4096;

private:
    void loadGrid();
    void checkAnswers();

    std::unique_ptr<Ui::RiddleWindow> ui_;
    // The edition praises a right last answer before recording.
    bool saysWellDone_ = false;
    // The answer boxes, each preset with the first letter of its animal.
    std::vector<QLineEdit*> answers_;
};

} // namespace leerkist
