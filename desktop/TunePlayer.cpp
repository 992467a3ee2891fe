// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/TunePlayer.h"

#include "core/Errors.h"
#include "desktop/MediaBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace leerkist {

namespace {

// Loads the media module from beside the program; throws MediaError when it cannot be loaded.
std::unique_ptr<MediaBackend> loadBackend() {
    QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(LeerkistMediaModuleName)));
    auto create = reinterpret_cast<decltype(&LeerkistCreateMediaBackend)>(module.resolve("LeerkistCreateMediaBackend"));
    if (create == nullptr)
        throw MediaError(module.errorString().toLocal8Bit().toStdString());
    return std::unique_ptr<MediaBackend>(create());
}

} // namespace

TunePlayer::TunePlayer(QObject* parent) : QObject(parent) {}

// The backend is destroyed here, which stops the music.
TunePlayer::~TunePlayer() = default;

void TunePlayer::open() {
    open_ = false;
    if (!backend_)
        backend_ = loadBackend();
    const QString failure = backend_->open(QDir::current().absoluteFilePath(fileName_), OpenTimeoutMs);
    if (!failure.isEmpty())
        throw MediaError(failure.toLocal8Bit().toStdString());
    open_ = true;
}

void TunePlayer::play() {
    if (open_)
        backend_->play();
}

bool TunePlayer::isPlaying() const { return open_ && backend_->isPlaying(); }

qint64 TunePlayer::positionMs() const { return open_ ? backend_->positionMs() : 0; }

} // namespace leerkist
