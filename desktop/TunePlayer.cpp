// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/TunePlayer.h"

#include "core/Errors.h"
#include "desktop/MediaBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>

#include <sys/stat.h>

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

// The sound backend would wait for good on a named pipe that never opens or never sends anything, and on a
// device that never ends, in threads that no time-out can stop; only a regular file is handed to it. A
// missing file is left to the backend, which reports it in its own words.
void refuseWhatIsNotAFile(const QString& absolutePath) {
    struct stat info {};
    if (::stat(QFile::encodeName(absolutePath).constData(), &info) == 0 && !S_ISREG(info.st_mode))
        throw MediaError(TunePlayer::UnreadableFileText);
}

} // namespace

TunePlayer::TunePlayer(QObject* parent) : QObject(parent) {}

// The backend is destroyed here, which stops the music.
TunePlayer::~TunePlayer() = default;

void TunePlayer::open() {
    open_ = false;
    if (backend_)
        backend_->close();
    const QString path = QDir::current().absoluteFilePath(fileName_);
    refuseWhatIsNotAFile(path);
    if (!backend_)
        backend_ = loadBackend();
    const QString failure = backend_->open(path, OpenTimeoutMs);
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
