// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

namespace leerkist {

// The sound output behind the tune player. It lives in a Qt plugin of its own (leerkist_tune, beside the
// programs) that the player loads on the first click: linked into the programs, Qt Multimedia would load
// some twenty libraries at every start, 3 MiB of memory before the first window is painted.
class TuneOutput {
public:
    TuneOutput() = default;
    virtual ~TuneOutput() = default;
    TuneOutput(const TuneOutput&) = delete;
    TuneOutput& operator=(const TuneOutput&) = delete;

    // Stops what plays and starts the file at its beginning; returns at once.
    virtual void play(const QString& absolutePath) = 0;
    virtual bool isPlaying() const = 0;
    virtual qint64 positionMs() const = 0;
};

// What the plugin offers: outputs whose players are children of `owner`, and that report a file they cannot
// play through `failed`, later, with the sound system's text (empty when it gives none).
class TuneOutputFactory {
public:
    TuneOutputFactory() = default;
    virtual ~TuneOutputFactory() = default;
    TuneOutputFactory(const TuneOutputFactory&) = delete;
    TuneOutputFactory& operator=(const TuneOutputFactory&) = delete;

    virtual std::unique_ptr<TuneOutput> create(QObject* owner, std::function<void(const QString&)> failed) = 0;
};

} // namespace leerkist

#define LeerkistTuneOutputFactoryIid "io.github.leerkist.TuneOutputFactory/1.0"
Q_DECLARE_INTERFACE(leerkist::TuneOutputFactory, LeerkistTuneOutputFactoryIid)
