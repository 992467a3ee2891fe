#include "platform/TMediaPlayer.h"

#include "core/Exceptions.h"

#include <QAudioOutput>
#include <QDir>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace leerkist {

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer() { Close(); }

void TMediaPlayer::Close() {
    if (player_) {
        player_->stop();
        player_.reset();
        output_ = nullptr;
    }
    open_ = false;
}

void TMediaPlayer::Open() {
    Close();
    // A fresh backend player for every file: a reused one keeps reporting its last failure after a later
    // file loads, and once stopped it may end the next playback at once instead of playing it.
    player_ = std::make_unique<QMediaPlayer>();
    output_ = new QAudioOutput(player_.get());
    player_->setAudioOutput(output_);

    bool loaded = false;
    bool failed = false;
    QString failure;
    QEventLoop loop;
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
            loaded = true;
        else if (status == QMediaPlayer::InvalidMedia)
            failed = true;
        else
            return;
        loop.quit();
    });
    connect(player_.get(), &QMediaPlayer::errorOccurred, &loop, [&](QMediaPlayer::Error, const QString& text) {
        // The first report names the cause; the backend's follow-ups are generic.
        if (!failed)
            failure = text;
        failed = true;
        loop.quit();
    });
    QTimer::singleShot(OpenTimeoutMs, &loop, &QEventLoop::quit);

    player_->setSource(QUrl::fromLocalFile(QDir::current().absoluteFilePath(FileName)));
    const auto status = player_->mediaStatus();
    if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
        loaded = true;
    if (!loaded && !failed)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    player_->disconnect(&loop);

    if (failed || !loaded) {
        Close();
        throw EMCIDeviceError(failure.isEmpty() ? std::string("Unknown error code") : failure.toLocal8Bit().toStdString());
    }
    open_ = true;
}

void TMediaPlayer::Play() {
    if (open_)
        player_->play();
}

bool TMediaPlayer::IsPlaying() const { return open_ && player_->playbackState() == QMediaPlayer::PlayingState; }

qint64 TMediaPlayer::PositionMs() const { return open_ ? player_->position() : 0; }

} // namespace leerkist
