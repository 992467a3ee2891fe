// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClosingWindow.h"

#include "desktop/HandlerGuard.h"
#include "desktop/TunePlayer.h"

#include "ui_ClosingWindow.h"

#include <QResizeEvent>

namespace leerkist {

ClosingWindow::ClosingWindow(const EditionTraits& traits, QWidget* parent)
    : ChainWindow(parent), traits_(traits) {
    presetFrame(QStringLiteral("closingWindow"), traits.closingCaption, QSize(1009, 710));
}

void ClosingWindow::build() {
    ui_ = std::make_unique<Ui::ClosingWindow>();
    ui_->setupUi(this);
    setWindowTitle(traits_.closingCaption);
    ui_->praise->move(traits_.praisePosition);
    if (traits_.hasMusic) {
        tunePlayer_ = new TunePlayer(this);
        tunePlayer_->setObjectName(QStringLiteral("tunePlayer"));
        connect(ui_->playButton, &QPushButton::clicked, this, guarded([this] { playTune(); }));
        connect(ui_->picture, &PictureLabel::clicked, this, guarded([this] { playTune(); }));
    } else {
        // The silent edition has nothing to click.
        delete ui_->playButton;
        ui_->playButton = nullptr;
    }
}

ClosingWindow::~ClosingWindow() = default;

void ClosingWindow::playTune() {
    tunePlayer_->setFileName(QStringLiteral("DiepInTheZee.mp3"));
    tunePlayer_->open();
    tunePlayer_->play();
}

// The picture fills the client area whatever the window's size.
void ClosingWindow::resizeEvent(QResizeEvent* event) {
    if (ui_)
        ui_->picture->setGeometry(rect());
    ChainWindow::resizeEvent(event);
}

} // namespace leerkist
