// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output over Qt Multimedia, as the plugin the tune player loads on its first click.
#include "desktop/TuneOutput.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

namespace leerkist {

namespace {

class MediaPlayerOutput final : public TuneOutput {
public:
    MediaPlayerOutput(QObject* owner, std::function<void(const QString&)> failed)
        : owner_(owner), failed_(std::move(failed)) {}
    // The music stops with its player.
    ~MediaPlayerOutput() override { delete player_.data(); }
    MediaPlayerOutput(const MediaPlayerOutput&) = delete;
    MediaPlayerOutput& operator=(const MediaPlayerOutput&) = delete;

    void play(const QString& absolutePath) override {
        // A fresh player for every file: one that failed or stopped before keeps its old state in the backend.
        delete player_.data();
        player_ = new QMediaPlayer(owner_);
        player_->setAudioOutput(new QAudioOutput(player_));
        // A player that failed plays nothing more and goes; the backend may follow its first report with
        // generic ones, and the first names the cause.
        QObject::connect(player_, &QMediaPlayer::errorOccurred, player_,
                         [this](QMediaPlayer::Error, const QString& text) {
                             player_->disconnect();
                             player_->deleteLater();
                             player_ = nullptr;
                             failed_(text);
                         });
        player_->setSource(QUrl::fromLocalFile(absolutePath));
        player_->play();
    }

    bool isPlaying() const override {
        return player_ != nullptr && player_->playbackState() == QMediaPlayer::PlayingState;
    }

    qint64 positionMs() const override { return player_ != nullptr ? player_->position() : 0; }

private:
    QObject* owner_;
    std::function<void(const QString&)> failed_;
    QPointer<QMediaPlayer> player_;
};

} // namespace

class MediaPlayerOutputPlugin : public QObject, public TuneOutputFactory { // clazy:exclude=ctor-missing-parent-argument (QPluginLoader makes its one instance, without a parent)
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LeerkistTuneOutputFactoryIid)
    Q_INTERFACES(leerkist::TuneOutputFactory)
public:
    std::unique_ptr<TuneOutput> create(QObject* owner, std::function<void(const QString&)> failed) override {
        return std::make_unique<MediaPlayerOutput>(owner, std::move(failed));
    }
};

} // namespace leerkist

#include "TunePlugin.moc"
