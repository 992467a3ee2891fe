#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace leerkist {

class MediaBackend;

// Plays one sound file. Open() closes whatever is open (stopping the music), opens FileName from the
// current folder and waits until it is loaded; it throws EMCIDeviceError when the file cannot be opened,
// leaving nothing open. Play() starts from the current position and returns at once; a failure to start
// is silent. The multimedia backend is only loaded by the first Open(), not at start-up. Destroying the
// player stops the music.
class TMediaPlayer : public QObject {
    Q_OBJECT
public:
    explicit TMediaPlayer(QObject* parent = nullptr);
    ~TMediaPlayer() override;

    QString FileName;

    void Open();
    void Play();

    // What the player is doing, for looking at it from outside.
    bool IsOpen() const { return open_; }
    bool IsPlaying() const;
    qint64 PositionMs() const;

    // How long Open() waits for the backend before it gives up.
    static constexpr int OpenTimeoutMs = 10000;

private:
    std::unique_ptr<MediaBackend> backend_;
    bool open_ = false;
};

} // namespace leerkist
