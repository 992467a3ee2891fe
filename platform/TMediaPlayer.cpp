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
        player_->setSource(QUrl());
    }
    open_ = false;
}

void TMediaPlayer::Open() {
    Close();
    if (!player_) {
        player_ = std::make_unique<QMediaPlayer>();
        output_ = new QAudioOutput(player_.get());
        player_->setAudioOutput(output_);
    }

    QString failure;
    bool done = false;
    QEventLoop loop;
    auto finish = [&](const QString& error) {
        if (done)
            return;
        done = true;
        failure = error;
        loop.quit();
    };
    const auto statusConnection =
        connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
                finish(QString());
            else if (status == QMediaPlayer::InvalidMedia)
                finish(player_->errorString());
        });
    const auto errorConnection = connect(player_.get(), &QMediaPlayer::errorOccurred, &loop,
                                         [&](QMediaPlayer::Error, const QString& text) { finish(text); });
    QTimer::singleShot(OpenTimeoutMs, &loop, [&] { finish(QString()); });

    player_->setSource(QUrl::fromLocalFile(QDir::current().absoluteFilePath(FileName)));
    const auto status = player_->mediaStatus();
    if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
        done = true;
    else if (player_->error() != QMediaPlayer::NoError)
        finish(player_->errorString());
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(statusConnection);
    disconnect(errorConnection);

    const bool loaded = player_->mediaStatus() == QMediaPlayer::LoadedMedia ||
                        player_->mediaStatus() == QMediaPlayer::BufferedMedia;
    if (!loaded || player_->error() != QMediaPlayer::NoError) {
        if (failure.isEmpty())
            failure = player_->errorString();
        player_->setSource(QUrl());
        throw EMCIDeviceError(failure.isEmpty() ? std::string("Unknown error code") : failure.toLocal8Bit().toStdString());
    }
    open_ = true;
}

void TMediaPlayer::Play() {
    if (!open_ || !player_)
        return;
    player_->setPosition(0);
    player_->play();
}

bool TMediaPlayer::IsPlaying() const {
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

qint64 TMediaPlayer::PositionMs() const { return player_ ? player_->position() : 0; }

} // namespace leerkist
