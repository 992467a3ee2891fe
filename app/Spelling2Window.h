// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/ChainWindow.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace Ui {
class Spelling2Window;
}

namespace leerkist {

// "SPELLEN 2": nine sentences, each with one misspelled word to write correctly.
class Spelling2Window : public ChainWindow {
    Q_OBJECT
public:
    explicit Spelling2Window(QWidget* parent = nullptr);
    ~Spelling2Window() override;

private:
    void checkAnswers();

    std::unique_ptr<Ui::Spelling2Window> ui_;
    // The answer boxes, beside the sentences from top to bottom.
    std::vector<QLineEdit*> answers_;
};

} // namespace leerkist
