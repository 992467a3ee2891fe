// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Spelling1Window.h"

#include "app/WindowText.h"
#include "core/Percentage.h"
#include "core/ResultsFile.h"
#include "desktop/DecimalSeparator.h"
#include "desktop/HandlerGuard.h"
#include "desktop/MessageBoxes.h"

#include "ui_Spelling1Window.h"

namespace leerkist {

Spelling1Window::Spelling1Window(const EditionTraits& traits, QWidget* parent)
    : ChainWindow(parent), ui_(std::make_unique<Ui::Spelling1Window>()) {
    // Set before the layout's style sheet, which picks the edition's colour by it.
    setProperty("edition", QString::fromLatin1(traits.styleName));
    ui_->setupUi(this);
    ui_->word->setText(fromBytes(exercise_.currentWord()));
    startIn(ui_->word);
    connect(ui_->checkButton, &QPushButton::clicked, this, guarded([this] { checkCopy(); }));
    connect(ui_->giveUpButton, &QPushButton::clicked, this, guarded([this] { giveUp(); }));
}

Spelling1Window::~Spelling1Window() = default;

void Spelling1Window::checkCopy() {
    const CopyOutcome outcome = exercise_.judgeCopy(toBytes(ui_->copy->text()), toBytes(ui_->word->text()));
    if (outcome == CopyOutcome::Ignored)
        return;
    if (outcome == CopyOutcome::Wrong) {
        showMessage(QString::fromLatin1(Spelling1WrongMessage));
    } else {
        showMessage(QString::fromLatin1(Spelling1RightMessage));
        ui_->word->setText(fromBytes(exercise_.currentWord()));
    }
    ui_->copy->clear();
    if (exercise_.listDone())
        evaluate();
}

void Spelling1Window::giveUp() { evaluate(); }

// The verdict, then a new results file with the score line; the next exercise follows only when the
// file has been written.
void Spelling1Window::evaluate() {
    const ScoreTally& tally = exercise_.tally();
    showMessage(fromBytes(spelling1Verdict(percentCorrect(tally.correct, tally.wrong))));
    startResultsFile(firstResultLine(tally.correct, tally.wrong, systemDecimalSeparator()));
    emit finished();
}

} // namespace leerkist
