// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RiddleWindow.h"

#include "app/FinishExercise.h"
#include "app/WindowText.h"
#include "desktop/HandlerGuard.h"
#include "desktop/MessageBoxes.h"
#include "exercises/Riddle.h"
#include "exercises/RiddleGrid.h"
#include "exercises/Spelling2.h"

#include "ui_RiddleWindow.h"

#include <QStringList>
#include <QTextDocument>

namespace leerkist {

RiddleWindow::RiddleWindow(const EditionTraits& traits, QWidget* parent)
    : ChainWindow(parent), ui_(std::make_unique<Ui::RiddleWindow>()), saysWellDone_(traits.riddleSaysWellDone) {
    ui_->setupUi(this);
    // A narrower margin than Qt's, as a memo has, so all eight rows of the grid fit in the box.
    ui_->grid->document()->setDocumentMargin(2);
    answers_ = {ui_->answer1, ui_->answer2, ui_->answer3, ui_->answer4, ui_->answer5,
                ui_->answer6, ui_->answer7, ui_->answer8, ui_->answer9};
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        answers_[i]->setText(fromBytes(riddleAnswerKey()[i].preset));
        answers_[i]->setAccessibleName(QStringLiteral("dier %1").arg(i + 1));
        answers_[i]->setAccessibleDescription(QStringLiteral("Vul de diernaam in die met deze letter begint"));
    }
    connect(ui_->loadButton, &QPushButton::clicked, this, guarded([this] { loadGrid(); }));
    connect(ui_->doneButton, &QPushButton::clicked, this, guarded([this] { checkAnswers(); }));
}

RiddleWindow::~RiddleWindow() = default;

void RiddleWindow::loadGrid() {
    // The rows are gathered and the grid filled once: a row can be megabytes long, and adding it line by
    // line would lay the text out again for every row. A failure halfway still shows the rows read so far.
    bool opened = false;
    QStringList rows;
    const auto showRows = [&] {
        if (opened)
            ui_->grid->setPlainText(rows.join(QLatin1Char('\n')));
    };
    try {
        loadRiddleGrid(
            RiddleFileName,
            [&] {
                opened = true;
                ui_->grid->clear();
            },
            [&](const std::string& row) {
                // A character takes four bytes at most: the bytes kept give the shown characters whole.
                rows << fromBytes(row.substr(0, 4 * ShownRowLength)).left(ShownRowLength);
            });
    } catch (...) {
        showRows();
        throw;
    }
    showRows();
}

void RiddleWindow::checkAnswers() {
    const std::vector<std::string> answers = boxTexts(answers_);
    const RiddleResult result = checkRiddleAnswers(answers);
    if (saysWellDone_ && result.lastAnswerRight)
        showMessage(QString::fromLatin1(WellDoneMessage));
    recordAnswersAndScore(riddleAnswersLine(answers), result.tally);
    emit finished();
}

} // namespace leerkist
