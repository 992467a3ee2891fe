// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/TunePlayer.h"

#include "core/Errors.h"
#include "core/FileDescriptor.h"
#include "desktop/TuneOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPluginLoader>

namespace leerkist {

namespace {

// The sound output plugin lies beside the program.
TuneOutputFactory* loadTuneOutputs() {
    QPluginLoader loader(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("leerkist_tune")));
    auto* factory = qobject_cast<TuneOutputFactory*>(loader.instance());
    if (factory == nullptr)
        throw MediaError(loader.errorString().toLocal8Bit().toStdString());
    return factory;
}

} // namespace

TunePlayer::TunePlayer(QObject* parent) : QObject(parent) {}

TunePlayer::~TunePlayer() = default;

void TunePlayer::play(const QString& fileName) {
    const QString path = QDir::current().absoluteFilePath(fileName);
    // Only a regular file reaches the sound system; a missing one is left to it, to report in its own words.
    try {
        openRegularFileForReading(QFile::encodeName(path).toStdString());
    } catch (const FileError& error) {
        if (error.code() != FileNotFoundCode)
            throw MediaError(UnreadableFileText);
    }
    if (!output_) {
        output_ = loadTuneOutputs()->create(this, [this](const QString& text) {
            emit failed(text.isEmpty() ? QString::fromLatin1(UnknownErrorText) : text);
        });
    }
    output_->play(path);
}

bool TunePlayer::isPlaying() const { return output_ && output_->isPlaying(); }

qint64 TunePlayer::positionMs() const { return output_ ? output_->positionMs() : 0; }

} // namespace leerkist
