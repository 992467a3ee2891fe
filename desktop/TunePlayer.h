// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QMediaPlayer;

namespace leerkist {

// Plays one sound file through Qt Multimedia. play() stops what is playing and starts the named file (from
// the current folder) at its beginning, and returns at once. Anything but a regular file (a folder, a named
// pipe, a device) is refused at once with a MediaError, before the backend sees it: the backend would wait
// for good on a pipe that never opens. A file the backend cannot open or decode is reported later through
// failed(), with the backend's text. The backend is only loaded by the first play(). Destroying the player
// stops the music.
class TunePlayer : public QObject {
    Q_OBJECT
public:
    explicit TunePlayer(QObject* parent = nullptr);

    void play(const QString& fileName);

    // What the player is doing, for looking at it from outside.
    bool isPlaying() const;
    qint64 positionMs() const;

    // The report of a tune that is not a regular file, in the words the backend uses for a file it
    // cannot open for reading.
    static constexpr const char* UnreadableFileText = "Could not open resource for reading.";
    // The report of a failure the backend gives no text for.
    static constexpr const char* UnknownErrorText = "Unknown error code";

signals:
    // The file could not be played; `message` says why.
    void failed(const QString& message);

private:
    QMediaPlayer* player_ = nullptr; // a child; a new one for every play()
};

} // namespace leerkist
