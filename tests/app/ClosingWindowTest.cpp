// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/GuiTest.h"
#include "desktop/PictureLabel.h"
#include "desktop/TunePlayer.h"
#include "app/Spelling1Window.h"
#include "app/ClosingWindow.h"
#include "support/Deadline.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    void openWindow(Edition edition) {
        start(edition);
        app->closing()->showAndActivate();
        QApplication::processEvents();
        form = app->closing();
        picture = control<PictureLabel>(form, "picture");
        praise = control<QLabel>(form, "praise");
    }
    void TearDown() override {
        if (app) {
            app->closing()->hide();
            app->spelling1()->hide();
        }
        GuiTest::TearDown();
    }

    // How many media players the window holds.
    int mediaPlayers() const {
        const QList<QObject*> all = form->findChildren<QObject*>();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const QObject* object) {
            return object->inherits("QMediaPlayer");
        }));
    }

    TunePlayer* tunePlayer() const { return form->findChild<TunePlayer*>(QStringLiteral("tunePlayer")); }

    void putTuneInPlace() const {
        ASSERT_TRUE(QFile::copy(QStringLiteral(LEERKIST_DATA_DIR "/DiepInTheZee.mp3"), pathOf(kTune)));
    }

    // Clicks through the window, so the click lands on whatever lies on top at that spot.
    void clickAt(const QPoint& spot) const {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, spot);
    }
    void clickPicture() const { clickAt(kOpenSea); }
    void clickPraise() const { clickAt(praise->geometry().center()); }

    // Waits until the tune plays and has got past `ms` milliseconds.
    static bool playsPast(const TunePlayer* player, qint64 ms) {
        return QTest::qWaitFor([&] { return player->isPlaying() && player->positionMs() > ms; }, kWaitMs);
    }

    ClosingWindow* form = nullptr;
    PictureLabel* picture = nullptr;
    QLabel* praise = nullptr;
};

class ClosingWindowLayoutTest : public ClosingWindowTest, public ::testing::WithParamInterface<Edition> {};

TEST_P(ClosingWindowLayoutTest, PicturePraiseAndButtonStandWhereDesigned) {
    const bool music = GetParam() == Edition::Music;
    openWindow(GetParam());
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

    auto* button = form->findChild<QPushButton*>(QStringLiteral("playButton"));
    if (music) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), QRect(488, 144, 145, 57));
        EXPECT_EQ(button->text(), QStringLiteral("Klik hier!"));
        EXPECT_TRUE(button->autoDefault()); // Enter presses it when it has the focus
        EXPECT_EQ(button->font().family(), QStringLiteral("Inkpen2 Script"));
        EXPECT_EQ(button->font().pixelSize(), 24);
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0x00, 0x00, 0xff));
        EXPECT_EQ(form->childAt(button->geometry().center()), button);
        // The button is the only control that takes the focus, so it has it once the window is active.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == button; }, kWaitMs));
        ASSERT_NE(tunePlayer(), nullptr);
        EXPECT_FALSE(tunePlayer()->isPlaying());
    } else {
        EXPECT_EQ(button, nullptr);
        EXPECT_EQ(tunePlayer(), nullptr);
        EXPECT_TRUE(form->findChildren<TunePlayer*>().isEmpty());
    }

    // The picture keeps filling the window when it is resized.
    for (const QSize size : {QSize(1200, 800), QSize(1009, 710)}) {
        form->resize(size);
        EXPECT_TRUE(QTest::qWaitFor([&] { return picture->geometry() == QRect(QPoint(0, 0), size); }, kWaitMs))
            << picture->geometry().width() << "x" << picture->geometry().height();
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ClosingWindowLayoutTest, ::testing::Values(Edition::Music, Edition::Silent),
                         editionName);

TEST_F(ClosingWindowTest, AMissingTuneIsReportedAndPlaysOnceItIsInPlace) {
    openWindow(Edition::Music);
    TunePlayer* tune = tunePlayer();
    ASSERT_NE(tune, nullptr);

    // The sound system reports the missing file once the click has returned.
    click(form, "playButton");
    EXPECT_TRUE(recorder.waitFor(1, kWaitMs));
    EXPECT_EQ(recorder.take(), std::vector<Message>{errorBox(QStringLiteral("Resource not found."))});
    EXPECT_FALSE(tune->isPlaying());

    // A second try fails the same way: nothing of the first failure is left over.
    clickPicture();
    EXPECT_TRUE(recorder.waitFor(1, kWaitMs));
    EXPECT_EQ(recorder.take(), std::vector<Message>{errorBox(QStringLiteral("Resource not found."))});
    EXPECT_FALSE(tune->isPlaying());

    putTuneInPlace();
    click(form, "playButton");
    EXPECT_TRUE(playsPast(tune, 300));
    EXPECT_TRUE(recorder.take().empty());
}

// A tune that is no regular file is refused before the sound backend could wait on it for good; the
// deadline turns such a wait into a failure instead of a test run that never ends.
TEST_F(ClosingWindowTest, ATuneThatIsNoRegularFileIsRefusedAtOnce) {
    openWindow(Edition::Music);
    TunePlayer* tune = tunePlayer();
    ASSERT_NE(tune, nullptr);
    const QByteArray path = QFile::encodeName(pathOf(kTune));
    const Message refused = errorBox(QString::fromLatin1(TunePlayer::UnreadableFileText));

    struct Row {
        const char* name;
        std::function<void()> prepare;
    };
    int writer = -1;
    const Row rows[] = {
        {"a named pipe that never opens", [&] { ASSERT_EQ(::mkfifo(path.constData(), 0666), 0); }},
        {"a named pipe that sends nothing",
         [&] {
             ASSERT_EQ(::mkfifo(path.constData(), 0666), 0);
             writer = ::open(path.constData(), O_RDWR | O_CLOEXEC);
             ASSERT_GE(writer, 0);
         }},
        {"a device that never ends", [&] { ASSERT_EQ(::symlink("/dev/zero", path.constData()), 0); }},
        {"a folder", [&] { ASSERT_EQ(::mkdir(path.constData(), 0755), 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.prepare();
        {
            const testsupport::Deadline deadline(std::chrono::seconds(5), std::string("the click on ") + row.name);
            click(form, "playButton");
        }
        EXPECT_EQ(recorder.take(), std::vector<Message>{refused});
        EXPECT_FALSE(tune->isPlaying());
        if (writer >= 0)
            ::close(writer);
        writer = -1;
        ::unlink(path.constData());
        ::rmdir(path.constData());
    }

    // The real tune plays after all.
    putTuneInPlace();
    click(form, "playButton");
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_TRUE(playsPast(tune, 300));
}

TEST_F(ClosingWindowTest, ClicksRestartTheTuneWhichOutlivesHidingButNotTheWindow) {
    openWindow(Edition::Music);
    putTuneInPlace();
    QPointer<TunePlayer> tune = tunePlayer();
    ASSERT_NE(tune, nullptr);

    click(form, "playButton");
    ASSERT_TRUE(playsPast(tune, 1500));

    // Each click on the button or on the open sea starts the one tune again from the beginning.
    struct Row {
        const char* where;
        std::function<void()> click;
    };
    const Row rows[] = {
        {"button", [&] { click(form, "playButton"); }},
        {"picture", [&] { clickPicture(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        ASSERT_TRUE(playsPast(tune, 1500));
        const qint64 before = tune->positionMs();
        row.click();
        EXPECT_LT(tune->positionMs(), before);
        EXPECT_TRUE(playsPast(tune, 300));
        // One tune at a time: the player of the click before is gone.
        EXPECT_EQ(form->findChildren<TunePlayer*>().size(), 1);
        EXPECT_EQ(mediaPlayers(), 1);
    }

    // The praise is not part of the picture: a click on it leaves the tune alone.
    const qint64 beforePraise = tune->positionMs();
    clickPraise();
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_GE(tune->positionMs(), beforePraise);

    form->hide();
    const qint64 hiddenAt = tune->positionMs();
    EXPECT_TRUE(playsPast(tune, hiddenAt + 500));

    // Ending the program stops the tune with the window that owns it.
    app.reset();
    EXPECT_TRUE(tune.isNull());
    EXPECT_TRUE(recorder.take().empty());
}

TEST_F(ClosingWindowTest, TheSilentEditionIgnoresEveryClick) {
    openWindow(Edition::Silent);
    putTuneInPlace();
    clickPicture();
    clickPraise();
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_TRUE(form->findChildren<TunePlayer*>().isEmpty());
}

} // namespace
} // namespace leerkist::testing
