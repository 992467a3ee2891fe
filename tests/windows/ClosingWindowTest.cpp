#include "harness/GuiTest.h"
#include "platform/TImage.h"
#include "platform/TMediaPlayer.h"
#include "windows/U_Leerkist.h"
#include "windows/Unit6.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace leerkist::testing {
namespace {

const QString kTune = QStringLiteral("DiepInTheZee.mp3");
const QString kPraise = QStringLiteral("\"Blub... Dat heb jij HEEL goed gedaan! Blub...\"");
// A spot of the picture that neither the praise nor the button covers.
const QPoint kOpenSea(60, 650);
// Generous bounds for the sound system; they only end a wait that would otherwise hang.
constexpr int kWaitMs = 10000;

class ClosingWindowTest : public GuiTest {
protected:
    void Open(Edition edition) {
        Start(edition);
        app->Form6->Show();
        QApplication::processEvents();
        form = app->Form6.get();
        picture = Control<TImage>(form, "Image1");
        praise = Control<QLabel>(form, "Label1");
    }
    void TearDown() override {
        if (app) {
            app->Form6->hide();
            app->Form1->hide();
        }
        GuiTest::TearDown();
    }

    TMediaPlayer* Player() const { return form->findChild<TMediaPlayer*>(QStringLiteral("MediaPlayer1")); }

    void PutTuneInPlace() const {
        ASSERT_TRUE(QFile::copy(QStringLiteral(LEERKIST_DATA_DIR "/DiepInTheZee.mp3"), PathOf(kTune)));
    }

    // Clicks through the window, so the click lands on whatever lies on top at that spot.
    void ClickAt(const QPoint& spot) const {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, spot);
    }
    void ClickPicture() const { ClickAt(kOpenSea); }
    void ClickPraise() const { ClickAt(praise->geometry().center()); }

    // Waits until the tune plays and has got past `ms` milliseconds.
    static bool PlaysPast(const TMediaPlayer* player, qint64 ms) {
        return QTest::qWaitFor([&] { return player->IsPlaying() && player->PositionMs() > ms; }, kWaitMs);
    }

    TForm6* form = nullptr;
    TImage* picture = nullptr;
    QLabel* praise = nullptr;
};

class ClosingWindowLayoutTest : public ClosingWindowTest, public ::testing::WithParamInterface<Edition> {};

TEST_P(ClosingWindowLayoutTest, PicturePraiseAndButtonStandWhereDesigned) {
    const bool music = GetParam() == Edition::Music;
    Open(GetParam());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(praise, nullptr);
    EXPECT_EQ(form->windowTitle(), music ? QStringLiteral("The End") : QStringLiteral("Form6"));

    EXPECT_EQ(picture->geometry(), QRect(0, 0, 1009, 710));
    EXPECT_EQ(picture->pixmap().size(), QSize(1024, 708));
    EXPECT_FALSE(picture->hasScaledContents());

    EXPECT_EQ(praise->text(), kPraise);
    EXPECT_EQ(praise->text().size(), 47);
    EXPECT_EQ(praise->geometry(), QRect(music ? 376 : 344, 256, 620, 40));
    EXPECT_FALSE(praise->wordWrap());
    EXPECT_EQ(praise->font().family(), QStringLiteral("Comic Sans MS"));
    EXPECT_EQ(praise->font().pixelSize(), 29);
    EXPECT_EQ(praise->palette().color(praise->foregroundRole()), QColor(0x00, 0x00, 0x80));
    // Opaque: the praise is drawn on aqua, not on the picture, and the whole text fits.
    EXPECT_EQ(praise->grab().toImage().pixelColor(1, 1), QColor(0x00, 0xff, 0xff));
    EXPECT_LE(praise->fontMetrics().horizontalAdvance(kPraise), praise->width());

    // The picture lies behind the praise and the button.
    EXPECT_EQ(form->childAt(praise->geometry().center()), praise);
    EXPECT_EQ(form->childAt(kOpenSea), picture);

    auto* button = form->findChild<QPushButton*>(QStringLiteral("Button1"));
    if (music) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), QRect(488, 144, 145, 57));
        EXPECT_EQ(button->text(), QStringLiteral("Klik hier!"));
        EXPECT_FALSE(button->autoDefault());
        EXPECT_EQ(button->font().family(), QStringLiteral("Inkpen2 Script"));
        EXPECT_EQ(button->font().pixelSize(), 24);
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0x00, 0x00, 0xff));
        EXPECT_EQ(form->childAt(button->geometry().center()), button);
        // The button is the only control that takes the focus, so it has it once the window is active.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == button; }, kWaitMs));
        ASSERT_NE(Player(), nullptr);
        EXPECT_FALSE(Player()->IsOpen());
    } else {
        EXPECT_EQ(button, nullptr);
        EXPECT_EQ(Player(), nullptr);
        EXPECT_TRUE(form->findChildren<TMediaPlayer*>().isEmpty());
    }

    // The picture keeps filling the window when it is resized.
    for (const QSize size : {QSize(1200, 800), QSize(1009, 710)}) {
        form->resize(size);
        EXPECT_TRUE(QTest::qWaitFor([&] { return picture->geometry() == QRect(QPoint(0, 0), size); }, kWaitMs))
            << picture->geometry().width() << "x" << picture->geometry().height();
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ClosingWindowLayoutTest, ::testing::Values(Edition::Music, Edition::Silent),
                         EditionName);

TEST_F(ClosingWindowTest, AMissingTuneIsReportedAndPlaysOnceItIsInPlace) {
    Open(Edition::Music);
    TMediaPlayer* player = Player();
    ASSERT_NE(player, nullptr);

    Click(form, "Button1");
    EXPECT_EQ(recorder.Take(), std::vector<Message>{Error(QStringLiteral("Resource not found."))});
    EXPECT_FALSE(player->IsOpen());
    EXPECT_FALSE(player->IsPlaying());

    // A second try fails the same way: nothing of the first failure is left over.
    ClickPicture();
    EXPECT_EQ(recorder.Take(), std::vector<Message>{Error(QStringLiteral("Resource not found."))});
    EXPECT_FALSE(player->IsOpen());

    PutTuneInPlace();
    Click(form, "Button1");
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_TRUE(player->IsOpen());
    EXPECT_TRUE(PlaysPast(player, 300));
}

TEST_F(ClosingWindowTest, ClicksRestartTheTuneWhichOutlivesHidingButNotTheWindow) {
    Open(Edition::Music);
    PutTuneInPlace();
    QPointer<TMediaPlayer> player = Player();
    ASSERT_NE(player, nullptr);

    Click(form, "Button1");
    ASSERT_TRUE(PlaysPast(player, 1500));

    // Each click on the button or on the open sea starts the one tune again from the beginning.
    struct Row {
        const char* where;
        std::function<void()> click;
    };
    const Row rows[] = {
        {"button", [&] { Click(form, "Button1"); }},
        {"picture", [&] { ClickPicture(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        ASSERT_TRUE(PlaysPast(player, 1500));
        const qint64 before = player->PositionMs();
        row.click();
        EXPECT_LT(player->PositionMs(), before);
        EXPECT_TRUE(PlaysPast(player, 300));
        EXPECT_EQ(form->findChildren<TMediaPlayer*>().size(), 1);
    }

    // The praise is not part of the picture: a click on it leaves the tune alone.
    const qint64 beforePraise = player->PositionMs();
    ClickPraise();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_GE(player->PositionMs(), beforePraise);

    form->hide();
    const qint64 hiddenAt = player->PositionMs();
    EXPECT_TRUE(PlaysPast(player, hiddenAt + 500));

    // Ending the program stops the tune with the window that owns it.
    app.reset();
    EXPECT_TRUE(player.isNull());
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(ClosingWindowTest, TheSilentEditionIgnoresEveryClick) {
    Open(Edition::Silent);
    PutTuneInPlace();
    ClickPicture();
    ClickPraise();
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_TRUE(form->findChildren<TMediaPlayer*>().isEmpty());
}

} // namespace
} // namespace leerkist::testing
