/*
 * Shows the closing picture and, in the music edition, plays a tune when the button or the picture
 * is clicked. The constructor adapts the form to the edition's traits. Both click handlers lead to
 * PlayClosingMusic, which needs the player that only the music edition creates.
 */
#include "windows/Unit6.h"

#include "platform/Guard.h"
#include "platform/TMediaPlayer.h"
#include "windows/P_Leerkist.h"

#include "ui_Unit6.h"

#include <QResizeEvent>

namespace leerkist {

TForm6::TForm6(Leerkist& chain) : ui_(std::make_unique<Ui::TForm6>()), chain_(chain) {
    ui_->setupUi(this);
    PlaceAt(chain_.Traits().formPositions[5]);
    // Set after setupUi, which would otherwise put the form's own caption back.
    setWindowTitle(chain_.Traits().form6Caption);
    ui_->Label1->move(chain_.Traits().closingLabelPosition);
    if (chain_.Traits().hasMusic) {
        MediaPlayer1 = new TMediaPlayer(this);
        MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
        connect(ui_->Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    } else {
        // The silent edition has nothing to click.
        delete ui_->Button1;
        // The ui_ object outlives the button, so its pointer must not be left dangling.
        ui_->Button1 = nullptr;
    }
    connect(ui_->Image1, &TImage::Click, this, Guarded([this] { Image1Click(); }));
}

TForm6::~TForm6() = default;

void TForm6::Button1Click() { PlayClosingMusic(); }

void TForm6::Image1Click() {
    // The picture is connected in both editions, and without music MediaPlayer1 is still null.
    if (chain_.Traits().hasMusic)
        PlayClosingMusic();
}

void TForm6::PlayClosingMusic() {
    // The name has to be set before Open is called.
    MediaPlayer1->FileName = QStringLiteral("DiepInTheZee.mp3");
    MediaPlayer1->Open();
    MediaPlayer1->Play();
}

// The picture box fills the client area whatever the window's size.
void TForm6::resizeEvent(QResizeEvent* event) {
    ui_->Image1->setGeometry(rect());
    TForm::resizeEvent(event);
}

} // namespace leerkist
