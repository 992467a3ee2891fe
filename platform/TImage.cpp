/*
 * Shows a picture that is decoded late and turns a left press and release into Click().
 */
#include "platform/TImage.h"

#include <QMouseEvent>
#include <QPixmap>

namespace leerkist {

TImage::TImage(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

void TImage::setPicture(const QString& resource) {
    picture_ = resource;
    loaded_ = false;
    // A box already on screen gets no new show event, so it must load now.
    if (isVisible())
        EnsureLoaded();
}

bool TImage::EnsureLoaded() {
    if (!loaded_ && !picture_.isEmpty()) {
        QPixmap pixmap(picture_);
        setPixmap(pixmap);
        // Set also when decoding failed, so an unreadable picture is not tried again at each show.
        loaded_ = true;
        return !pixmap.isNull();
    }
    return !pixmap().isNull();
}

void TImage::showEvent(QShowEvent* event) {
    EnsureLoaded();
    QLabel::showEvent(event);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A click is a left press and release within the picture box.
void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // Comes last, so nothing here touches the box after the receivers have run.
    if (click)
        emit Click();
}

} // namespace leerkist
