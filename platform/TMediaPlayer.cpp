#include "platform/TMediaPlayer.h"

#include "core/Exceptions.h"
#include "platform/MediaBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace leerkist {

namespace {

// Loads the media module from beside the program; throws EMCIDeviceError when it cannot be loaded.
std::unique_ptr<MediaBackend> LoadBackend() {
    QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(LeerkistMediaModuleName)));
    auto create = reinterpret_cast<decltype(&LeerkistCreateMediaBackend)>(module.resolve("LeerkistCreateMediaBackend"));
    if (create == nullptr)
        throw EMCIDeviceError(module.errorString().toLocal8Bit().toStdString());
    return std::unique_ptr<MediaBackend>(create());
}

} // namespace

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent) {}

// The backend is destroyed here, which stops the music.
TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::Open() {
    open_ = false;
    if (!backend_)
        backend_ = LoadBackend();
    const QString failure = backend_->Open(QDir::current().absoluteFilePath(FileName), OpenTimeoutMs);
    if (!failure.isEmpty())
        throw EMCIDeviceError(failure.toLocal8Bit().toStdString());
    open_ = true;
}

void TMediaPlayer::Play() {
    if (open_)
        backend_->Play();
}

bool TMediaPlayer::IsPlaying() const { return open_ && backend_->IsPlaying(); }

qint64 TMediaPlayer::PositionMs() const { return open_ ? backend_->PositionMs() : 0; }

} // namespace leerkist
