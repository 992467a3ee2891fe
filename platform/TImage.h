#pragma once

#include <QLabel>
#include <QString>

namespace leerkist {

// A picture box: the picture at its natural size from the top-left corner, never scaled. The picture is
// decoded the first time the box is shown, so start-up does not pay for windows the child has not reached.
class TImage : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)

public:
    explicit TImage(QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString& resource);

    // Decodes the picture now if it has not been yet; false when it cannot be read.
    bool EnsureLoaded();

signals:
    void Click();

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
