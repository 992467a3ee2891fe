#pragma once

#include "platform/TForm.h"

#include <memory>

namespace Ui {
class TForm6;
}

namespace leerkist {

struct Leerkist;
class TMediaPlayer;

// The closing window: a picture, praise and, in the music edition, a tune on a click.
class TForm6 : public TForm {
public:
    explicit TForm6(Leerkist& chain);
    ~TForm6() override;

    void Button1Click();
    void Image1Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Plays the tune from the start, stopping a tune that is still playing.
    void PlayClosingMusic();

    std::unique_ptr<Ui::TForm6> ui_;
    Leerkist& chain_;
    TMediaPlayer* MediaPlayer1 = nullptr; // a child of the window; the music edition only
};

} // namespace leerkist
