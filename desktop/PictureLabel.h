// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QMetaMethod>
#include <QString>

namespace leerkist {

// A label that shows a picture at its natural size from the top-left corner, never scaled at scale 1; on a
// high-density screen it shows the picture's artwork drawn at that density, at the same logical size. The
// picture is decoded the first time the label is shown, so start-up does not pay for windows the child has not
// reached.
class PictureLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture NOTIFY pictureChanged)

public:
    explicit PictureLabel(QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString& resource);

    // Decodes the picture now if it has not been yet; false when it cannot be read.
    bool ensureLoaded();

    // Whether anything listens to the picture's clicks.
    bool reactsToClicks() const { return isSignalConnected(QMetaMethod::fromSignal(&PictureLabel::clicked)); }

signals:
    void clicked();
    void pictureChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString picture_;
    bool loaded_ = false;
    bool pressed_ = false;
};

} // namespace leerkist
