// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/PictureLabel.h"

#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QResource>
#include <QtEndian>
#include <cstring>

namespace leerkist {

namespace {

// The picture's pixels when they are compiled in already decoded, as "<picture>.pixels" (see
// app/PredecodePicture.cpp): an image over the program's own read-only data, neither decoded nor
// copied. A null image when there are none.
QImage predecoded(const QString& picture) {
    constexpr qint64 HeaderSize = 12;
    const QResource pixels(picture + QStringLiteral(".pixels"));
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() < HeaderSize)
        return {};
    const uchar* data = pixels.data();
    const auto width = qFromLittleEndian<quint32>(data + 4);
    const auto height = qFromLittleEndian<quint32>(data + 8);
    if (std::memcmp(data, "LKPX", 4) != 0 || width == 0 || width > 16384 || height == 0 || height > 16384 ||
        pixels.size() != HeaderSize + qint64(width) * height * 4)
        return {};
    return QImage(data + HeaderSize, int(width), int(height), qsizetype(width) * 4, QImage::Format_RGB32);
}

} // namespace

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

void PictureLabel::setPicture(const QString& resource) {
    if (resource == picture_)
        return;
    picture_ = resource;
    loaded_ = false;
    emit pictureChanged();
    if (isVisible())
        ensureLoaded();
}

bool PictureLabel::ensureLoaded() {
    if (!loaded_ && !picture_.isEmpty()) {
        const QImage pixels = predecoded(picture_);
        const QPixmap pixmap = pixels.isNull() ? QPixmap(picture_) : QPixmap::fromImage(pixels);
        setPixmap(pixmap);
        loaded_ = true;
        return !pixmap.isNull();
    }
    return !pixmap().isNull();
}

void PictureLabel::showEvent(QShowEvent* event) {
    ensureLoaded();
    QLabel::showEvent(event);
}

void PictureLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A click is a left press and release within the picture.
void PictureLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool isClick = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (isClick)
        emit clicked();
}

} // namespace leerkist
