// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClosingWindow.h"

#include "core/Errors.h"
#include "desktop/HandlerGuard.h"
#include "desktop/MessageBoxes.h"
#include "desktop/TunePlayer.h"

#include "ui_ClosingWindow.h"

#include <QResizeEvent>

namespace leerkist {

ClosingWindow::ClosingWindow(const EditionTraits& traits, QWidget* parent)
    : ChainWindow(parent), ui_(std::make_unique<Ui::ClosingWindow>()) {
    ui_->setupUi(this);
    // The caption differs per edition.
    setWindowTitle(traits.closingCaption);
    ui_->praise->move(traits.praisePosition);
    if (traits.hasMusic) {
        tunePlayer_ = new TunePlayer(this);
        tunePlayer_->setObjectName(QStringLiteral("tunePlayer"));
        // The backend reports a file it cannot play after the click has returned.
        connect(tunePlayer_, &TunePlayer::failed, this,
                [](const QString& message) { showErrorReport(MediaError(message.toLocal8Bit().toStdString())); });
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
    tunePlayer_->play(QStringLiteral("DiepInTheZee.mp3"));
}

// The picture fills the client area whatever the window's size.
void ClosingWindow::resizeEvent(QResizeEvent* event) {
    ui_->picture->setGeometry(rect());
    ChainWindow::resizeEvent(event);
}

} // namespace leerkist
