// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound backend over Qt Multimedia, built as a module that the media player loads on first use.
#include "desktop/MediaBackend.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace leerkist {
namespace {

class QtMediaBackend : public MediaBackend {
public:
    ~QtMediaBackend() override { close(); }

    QString open(const QString& absolutePath, int timeoutMs) override {
        close();
        // A fresh backend player for every file: a reused one keeps reporting its last failure after a later
        // file loads, and once stopped it may end the next playback at once instead of playing it.
        player_ = std::make_unique<QMediaPlayer>();
        player_->setAudioOutput(new QAudioOutput(player_.get()));

        // What loading came to; the handlers below reach it through a pointer, and are disconnected
        // before it goes out of scope.
        struct Outcome {
            bool loaded = false;
            bool failed = false;
            QString failure;
        } outcome;
        Outcome* const seen = &outcome;
        QEventLoop loop;
        QEventLoop* const waiting = &loop;
        QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &loop,
                         [seen, waiting](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
                                 seen->loaded = true;
                             else if (status == QMediaPlayer::InvalidMedia)
                                 seen->failed = true;
                             else
                                 return;
                             waiting->quit();
                         });
        QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, &loop,
                         [seen, waiting](QMediaPlayer::Error, const QString& text) {
                             // The first report names the cause; the backend's follow-ups are generic.
                             if (!seen->failed)
                                 seen->failure = text;
                             seen->failed = true;
                             waiting->quit();
                         });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);

        player_->setSource(QUrl::fromLocalFile(absolutePath));
        const auto status = player_->mediaStatus();
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
            outcome.loaded = true;
        if (!outcome.loaded && !outcome.failed)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        player_->disconnect(&loop);
        const bool loaded = outcome.loaded;
        const bool failed = outcome.failed;
        const QString failure = outcome.failure;

        if (failed) {
            close();
            return failure.isEmpty() ? QStringLiteral("Unknown error code") : failure;
        }
        if (!loaded) {
            abandon();
            return QStringLiteral("Unknown error code");
        }
        return {};
    }

    void close() override {
        if (player_) {
            player_->stop();
            player_.reset();
        }
    }

    void play() override {
        if (player_)
            player_->play();
    }

    bool isPlaying() const override { return player_ && player_->playbackState() == QMediaPlayer::PlayingState; }

    qint64 positionMs() const override { return player_ ? player_->position() : 0; }

private:
    // A player that has not loaded in time may be stuck in a thread that reads the file; stopping or
    // destroying it would wait for that thread without end. It is left alone, silent and unconnected,
    // until the program ends.
    void abandon() {
        player_->disconnect();
        static_cast<void>(player_.release());
    }

    std::unique_ptr<QMediaPlayer> player_;
};

} // namespace
} // namespace leerkist

extern "C" Q_DECL_EXPORT leerkist::MediaBackend* LeerkistCreateMediaBackend() { return new leerkist::QtMediaBackend; }
