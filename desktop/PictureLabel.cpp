// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/PictureLabel.h"

#include "desktop/DensityArtwork.h"

#include <QMouseEvent>
#include <QPixmap>

namespace leerkist {

// Remembers a picture's path and puts off decoding until the label is shown or ensureLoaded() is
// called. setPicture() clears loaded_ and ensureLoaded() sets it after one attempt, so showing the
// label again decodes nothing anew.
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
        const QPixmap pixmap = densityArtwork(picture_, devicePixelRatio());
        setPixmap(pixmap);
        // Set even when decoding failed, so an unreadable file is tried once and later calls
        // return false from the null pixmap.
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
    // Pressing another button while the left one is held clears the flag, so the left release that
    // follows is no click.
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
