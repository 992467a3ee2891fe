// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace leerkist {

class TuneOutput;

// Plays one sound file. play() stops what is playing and starts the named file (from the current folder) at
// its beginning, and returns at once. Anything but a regular file (a folder, a named pipe, a device) is
// refused at once with a MediaError, before the sound system sees it: it would wait for good on a pipe that
// never opens. A file the sound system cannot open or decode is reported later through failed(), with its
// text. The sound output is only loaded by the first play(). Destroying the player stops the music.
class TunePlayer : public QObject {
    Q_OBJECT
public:
    explicit TunePlayer(QObject* parent = nullptr);
    ~TunePlayer() override;

    void play(const QString& fileName);

    // What the player is doing, for looking at it from outside.
    bool isPlaying() const;
    qint64 positionMs() const;

    // The report of a tune that is not a regular file, in the words the sound system uses for a file it
    // cannot open for reading.
    static constexpr const char* UnreadableFileText = "Could not open resource for reading.";
    // The report of a failure the sound system gives no text for.
    static constexpr const char* UnknownErrorText = "Unknown error code";

signals:
    // The file could not be played; `message` says why.
    void failed(const QString& message);

private:
    std::unique_ptr<TuneOutput> output_;
};

} // namespace leerkist
