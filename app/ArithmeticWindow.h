// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AnswerChecking.h"
#include "desktop/ChainWindow.h"
#include "desktop/Edition.h"

#include <array>
#include <vector>

class QLineEdit;
class QPushButton;

namespace leerkist {

struct ArithmeticSheet;

// How a sheet shows its sums: as plain labels (REKENEN 1) or in boxes the child can change (REKENEN 2).
enum class ArithmeticLayout { SumLabels, SumBoxes };

// A sheet of eight sums with an answer box beside each; "Klaar!" scores the boxes, records the answers
// and the score, and reports that the exercise has finished.
class ArithmeticWindow : public ChainWindow {
    Q_OBJECT
public:
    ArithmeticWindow(const ArithmeticSheet& sheet, ArithmeticLayout layout, const EditionTraits& traits,
                     QWidget* parent = nullptr);
    ~ArithmeticWindow() override;

    // The controls of either layout, in row order.
    struct Controls {
        std::array<QWidget*, 8> sums{};
        std::vector<QLineEdit*> answers;
        QPushButton* doneButton = nullptr;
    };

private:
    void checkAnswers();

    const ArithmeticSheet& sheet_;
    NumberItemStyle itemStyle_;
    Controls controls_;
};

} // namespace leerkist
