// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace leerkist {

// What the media player needs of a sound backend. The backend lives in a module of its own that is loaded
// at the first click, so the multimedia libraries cost nothing at start-up.
class MediaBackend {
public:
    MediaBackend() = default;
    virtual ~MediaBackend() = default;
    MediaBackend(const MediaBackend&) = delete;
    MediaBackend& operator=(const MediaBackend&) = delete;

    // Opens the file and waits until it is loaded; gives the failure text, or an empty text when it is open.
    virtual QString open(const QString& absolutePath, int timeoutMs) = 0;
    // Closes the file, stopping the music.
    virtual void close() = 0;
    // Starts playing and returns at once.
    virtual void play() = 0;
    virtual bool isPlaying() const = 0;
    virtual qint64 positionMs() const = 0;
};

} // namespace leerkist

// The one entry point of the media module.
extern "C" leerkist::MediaBackend* LeerkistCreateMediaBackend();
inline constexpr const char* LeerkistMediaModuleName = "leerkist_media";
