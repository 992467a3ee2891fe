// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace leerkist {

class MediaBackend;

// Plays one sound file. open() closes whatever is open (stopping the music), opens fileName() from the
// current folder and waits until it is loaded; it throws MediaError when the file cannot be opened,
// leaving nothing open; anything but a regular file (a folder, a named pipe, a device) is refused before
// the backend sees it, with the backend's text for a file it cannot read. play() starts from the current position and returns at once; a failure to start
// is silent. The multimedia backend is only loaded by the first open(), not at start-up. Destroying the
// player stops the music.
class TunePlayer : public QObject {
    Q_OBJECT
public:
    explicit TunePlayer(QObject* parent = nullptr);
    ~TunePlayer() override;

    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    void open();
    void play();

    // What the player is doing, for looking at it from outside.
    bool isOpen() const { return open_; }
    bool isPlaying() const;
    qint64 positionMs() const;

    // How long open() waits for the backend before it gives up.
    static constexpr int OpenTimeoutMs = 10000;

    // The report of a tune that is not a regular file, in the words the backend uses for a file it
    // cannot open for reading.
    static constexpr const char* UnreadableFileText = "Could not open resource for reading.";

private:
    QString fileName_;
    std::unique_ptr<MediaBackend> backend_;
    bool open_ = false;
};

} // namespace leerkist
