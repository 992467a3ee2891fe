// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Spelling2Window.h"

#include "app/FinishExercise.h"
#include "app/WindowText.h"
#include "desktop/HandlerGuard.h"
#include "desktop/MessageBoxes.h"
#include "exercises/Spelling2.h"

#include "ui_Spelling2Window.h"

namespace leerkist {

Spelling2Window::Spelling2Window(QWidget* parent)
    : ChainWindow(parent), ui_(std::make_unique<Ui::Spelling2Window>()) {
    // Creates the labels and boxes, so it must run before their pointers are gathered.
    ui_->setupUi(this);
    const std::array<QLabel*, 9> sentences = {ui_->sentence1, ui_->sentence2, ui_->sentence3,
                                              ui_->sentence4, ui_->sentence5, ui_->sentence6,
                                              ui_->sentence7, ui_->sentence8, ui_->sentence9};
    // The order must match the sentences and spelling2Items(): index 0 ties sentence1, answer1 and
    // the first item together, and checkAnswers() passes the texts on in this order.
    answers_ = {ui_->answer1, ui_->answer2, ui_->answer3, ui_->answer4, ui_->answer5,
                ui_->answer6, ui_->answer7, ui_->answer8, ui_->answer9};
    // Each answer box is named, for a screen reader, by the sentence it corrects.
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const QString sentence = fromBytes(spelling2Items()[i].sentence);
        sentences[i]->setText(sentence);
        answers_[i]->setAccessibleName(sentence);
        answers_[i]->setAccessibleDescription(QStringLiteral("Schrijf het fout geschreven woord goed"));
    }
    startIn(ui_->answer1);
    connect(ui_->doneButton, &QPushButton::clicked, this, guarded([this] { checkAnswers(); }));
}

// Defined here because unique_ptr needs the complete Ui::Spelling2Window to delete it; the header
// only declares that class.
Spelling2Window::~Spelling2Window() = default;

void Spelling2Window::checkAnswers() {
    // Read once, before a message box can open, so the texts judged and recorded are the same.
    const std::vector<std::string> answers = boxTexts(answers_);
    const Spelling2Result result = checkSpelling2Answers(answers);
    if (result.lastItemRight)
        showMessage(QString::fromLatin1(WellDoneMessage));
    // When a write throws, finished() is not emitted and the chain does not show the next window.
    recordAnswersAndScore(spelling2AnswersLine(answers), result.tally);
    emit finished();
}

} // namespace leerkist
