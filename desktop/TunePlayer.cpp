// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/TunePlayer.h"

#include "core/Errors.h"
#include "core/FileDescriptor.h"

#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>

namespace leerkist {

TunePlayer::TunePlayer(QObject* parent) : QObject(parent) {}

void TunePlayer::play(const QString& fileName) {
    const QString path = QDir::current().absoluteFilePath(fileName);
    // Only a regular file reaches the backend; a missing one is left to it, to report in its own words.
    try {
        openRegularFileForReading(QFile::encodeName(path).toStdString());
    } catch (const FileError& error) {
        if (error.code() != FileNotFoundCode)
            throw MediaError(UnreadableFileText);
    }

    // A fresh player for every file: one that failed or stopped before keeps its old state in the backend.
    delete player_;
    player_ = new QMediaPlayer(this);
    player_->setAudioOutput(new QAudioOutput(player_));
    // A player that failed plays nothing more and goes; the backend may follow its first report with
    // generic ones, and the first names the cause.
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        player_->disconnect(this);
        player_->deleteLater();
        player_ = nullptr;
        emit failed(text.isEmpty() ? QString::fromLatin1(UnknownErrorText) : text);
    });
    player_->setSource(QUrl::fromLocalFile(path));
    player_->play();
}

bool TunePlayer::isPlaying() const { return player_ != nullptr && player_->playbackState() == QMediaPlayer::PlayingState; }

qint64 TunePlayer::positionMs() const { return player_ != nullptr ? player_->position() : 0; }

} // namespace leerkist
