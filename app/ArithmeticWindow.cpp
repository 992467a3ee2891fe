// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ArithmeticWindow.h"

#include "app/FinishExercise.h"
#include "app/WindowText.h"
#include "desktop/HandlerGuard.h"
#include "exercises/Arithmetic.h"

#include "ui_ArithmeticSheet1.h"
#include "ui_ArithmeticSheet2.h"

namespace leerkist {

namespace {

// Builds one of the two layouts in the window and hands back its controls; both name them alike.
template <class Layout>
ArithmeticWindow::Controls setUpLayout(QWidget* window) {
    Layout ui;
    ui.setupUi(window);
    return {{ui.sum1, ui.sum2, ui.sum3, ui.sum4, ui.sum5, ui.sum6, ui.sum7, ui.sum8},
            {ui.answer1, ui.answer2, ui.answer3, ui.answer4, ui.answer5, ui.answer6, ui.answer7, ui.answer8},
            ui.doneButton};
}

} // namespace

ArithmeticWindow::ArithmeticWindow(const ArithmeticSheet& sheet, ArithmeticLayout layout,
                                   const EditionTraits& traits, QWidget* parent)
    : ChainWindow(parent), sheet_(sheet), itemStyle_(traits.arithmeticItems) {
    controls_ = layout == ArithmeticLayout::SumLabels ? setUpLayout<Ui::ArithmeticSheet1Layout>(this)
                                                      : setUpLayout<Ui::ArithmeticSheet2Layout>(this);
    // A label and a box both show their sum through their "text" property; a screen reader names each
    // answer box by its sum.
    for (std::size_t row = 0; row < controls_.sums.size(); ++row) {
        const QString sum = fromBytes(sheet_.rows[row].sum);
        controls_.sums[row]->setProperty("text", sum);
        controls_.sums[row]->setAccessibleName(sum);
        controls_.sums[row]->setAccessibleDescription(QStringLiteral("De som"));
        controls_.answers[row]->setAccessibleName(sum);
        controls_.answers[row]->setAccessibleDescription(QStringLiteral("Vul de uitkomst van de som in"));
    }
    // The child starts in the first box of the tab order: the first sum where the sums are boxes.
    auto* sumBox = qobject_cast<QLineEdit*>(controls_.sums.front());
    startIn(sumBox != nullptr ? sumBox : controls_.answers.front());
    connect(controls_.doneButton, &QPushButton::clicked, this, guarded([this] { checkAnswers(); }));
}

ArithmeticWindow::~ArithmeticWindow() = default;

// Scores the boxes as they stand, records the answers and the total around the summary, and moves on.
void ArithmeticWindow::checkAnswers() {
    const std::vector<std::string> answers = boxTexts(controls_.answers);
    const ScoreTally tally = checkArithmeticAnswers(sheet_, answers);
    recordAnswersAndScore(arithmeticAnswersLine(sheet_, answers, itemStyle_), tally);
    emit finished();
}

} // namespace leerkist
