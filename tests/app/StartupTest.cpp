// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/GuiTest.h"
#include "desktop/ApplicationTitle.h"
#include "desktop/MessageBoxes.h"
#include "app/Spelling1Window.h"
#include "app/ArithmeticWindow.h"
#include "app/Spelling2Window.h"
#include "app/ArithmeticWindow.h"
#include "app/RiddleWindow.h"
#include "app/ClosingWindow.h"
#include "app/Startup.h"

#include <QApplication>
#include <QTimer>
#include <QLineEdit>
#include <QImage>
#include <QPixmap>

#include <array>
#include <optional>
#include <vector>

namespace leerkist::testing {
namespace {

class StartupTest : public GuiTest, public ::testing::WithParamInterface<Edition> {
protected:
    // Counts how often Qt found that the program's last window was closed, which ends the program; the
    // application is kept from quitting, so the tests after this one still have an event loop to run.
    void SetUp() override {
        GuiTest::SetUp();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &counter_, [this] { ++lastWindowClosed_; });
    }
    void TearDown() override {
        QGuiApplication::setQuitOnLastWindowClosed(true);
        GuiTest::TearDown();
    }

    // Runs the application's event loop, as the program does, around `act` and the events it causes; Qt
    // only finds a last window closed while the loop runs.
    static void runEventLoopAround(const std::function<void()>& act) {
        QTimer::singleShot(0, qApp, [act] {
            act();
            QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(0); });
        });
        QApplication::exec();
    }

    int lastWindowClosed_ = 0;

private:
    QObject counter_;
};

TEST_P(StartupTest, OnlyTheFirstWindowShowsAndEveryWindowHasItsCaptionPlaceAndSize) {
    start(GetParam());
    const std::array<const char*, 6> captions = {"SPELLEN 1", "REKENEN 1", "SPELLEN 2", "REKENEN 2", "RAADSEL",
                                                 GetParam() == Edition::Music ? "The End" : "Form6"};
    // Client sizes: the designed outer sizes less the frame of the system they were drawn on.
    const std::array<QSize, 6> sizes = {QSize(826, 604), QSize(716, 634), QSize(862, 606),
                                        QSize(862, 606), QSize(862, 702), QSize(1009, 710)};
    const std::array<QPoint, 6> positions = designedFramePositions(GetParam());
    const auto forms = app->windows();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(captions[i]);
        EXPECT_EQ(forms[i]->isVisible(), i == 0);
        EXPECT_EQ(forms[i]->windowTitle(), QString::fromLatin1(captions[i]));
        EXPECT_EQ(forms[i]->size(), sizes[i]);
        EXPECT_EQ(forms[i]->pos(), positions[i]);
    }
    // The windows were filled in while they were built: the first word is in place.
    EXPECT_EQ(lineEdit(app->spelling1(), "word")->text(), QStringLiteral("stoel"));
    EXPECT_EQ(app->spelling1()->wordIndex(), 1);
}

TEST_P(StartupTest, ClosingALaterWindowHidesItAndKeepsWhatWasTyped) {
    start(GetParam());
    app->arithmetic1()->showAndActivate();
    QLineEdit* answer = lineEdit(app->arithmetic1(), "answer1");
    ASSERT_NE(answer, nullptr);
    type(answer, QStringLiteral("5"));
    runEventLoopAround([&] { app->arithmetic1()->close(); });
    EXPECT_EQ(lastWindowClosed_, 0);
    EXPECT_FALSE(app->arithmetic1()->isVisible());
    EXPECT_TRUE(app->spelling1()->isVisible());
    app->arithmetic1()->showAndActivate();
    EXPECT_TRUE(app->arithmetic1()->isVisible());
    EXPECT_EQ(answer->text(), QStringLiteral("5"));
    app->arithmetic1()->close();
}

TEST_P(StartupTest, OnlyClosingTheMainWindowEndsTheProgram) {
    start(GetParam());
    for (ChainWindow* window : app->windows())
        window->showAndActivate();
    // A later window, visible or not, never counts as the program's last window; the main one does.
    runEventLoopAround([&] { app->closing()->close(); });
    EXPECT_EQ(lastWindowClosed_, 0);
    runEventLoopAround([&] { app->spelling1()->close(); });
    EXPECT_EQ(lastWindowClosed_, 1);
}

TEST_P(StartupTest, EveryWindowIsPaintedInItsColour) {
    start(GetParam());
    const bool music = GetParam() == Edition::Music;
    // A spot of each window's own background, clear of every control and picture.
    const std::tuple<ChainWindow*, QPoint, QColor> rows[] = {
        {app->spelling1(), QPoint(10, 300), music ? QColor(185, 209, 234) : QColor(166, 202, 240)},
        {app->arithmetic1(), QPoint(10, 600), QColor(255, 255, 255)},
        {app->spelling2(), QPoint(10, 590), QColor(128, 0, 0)},
        {app->arithmetic2(), QPoint(10, 590), QColor(192, 192, 192)},
        {app->riddle(), QPoint(300, 680), QColor(0, 0, 255)},
    };
    for (const auto& [form, spot, colour] : rows) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        EXPECT_EQ(form->grab().toImage().pixelColor(spot), colour);
    }
    app->spelling1()->hide();
}

INSTANTIATE_TEST_SUITE_P(BothEditions, StartupTest, ::testing::Values(Edition::Music, Edition::Silent), editionName);

// The launcher starts the program with this option when it cannot prepare the child's folder: the child
// sees one error report that says to ask the teacher, and the program ends with 1 once it is closed.
using CannotBeginTest = GuiTest;

TEST_F(CannotBeginTest, TheOptionShowsOnlyTheErrorReportAndEndsWithOne) {
    const Message sayCannotBegin =
        errorBox(QStringLiteral("Leerkist kan nu niet beginnen: vraag de juf of meester om hulp."));
    struct Row {
        const char* name;
        QStringList arguments;
        std::vector<Message> shown;
        std::optional<int> status;
    };
    const Row rows[] = {
        {"the launcher's option", {QStringLiteral("P_Leerkist"), QStringLiteral("--kan-niet-starten")},
         {sayCannotBegin}, 1},
        {"a normal start", {QStringLiteral("P_Leerkist")}, {}, std::nullopt},
        {"the option's words as a plain argument", {QStringLiteral("P_Leerkist"), QStringLiteral("kan-niet-starten")},
         {}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sayCannotBeginWhenAsked(row.arguments), row.status);
        EXPECT_EQ(recorder.take(), row.shown);
    }
}

TEST(ApplicationTitleTest, FollowsTheProgramFileName) {
    const std::pair<const char*, const char*> rows[] = {
        {"/usr/bin/P_Leerkist", "P_leerkist"},
        {"/usr/bin/P_Leerkist_Stil", "P_leerkist_stil"},
        {"C:\\Programs\\SPEL.EXE", "Spel"},
        {"AB.EXE", "Ab"},
        {"/tmp/a.b.c", "a"},
    };
    for (const auto& [path, title] : rows)
        EXPECT_EQ(titleFromProgramPath(QString::fromLatin1(path)), QString::fromLatin1(title)) << path;
}

TEST(ErrorReportTest, AddsAFullStopOnlyAfterCharactersThatSortAfterIt) {
    const std::pair<const char*, const char*> rows[] = {
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"I/O error 112", "I/O error 112."},
        {"Klaar.", "Klaar."},
        {"Klaar!", "Klaar!"},
        {"(fout)", "(fout)"},
        {"spatie ", "spatie "},
        {"", ""},
    };
    for (const auto& [message, shown] : rows)
        EXPECT_EQ(errorReportText(QString::fromLatin1(message)), QString::fromLatin1(shown)) << message;
}

TEST(PicturesTest, EveryPictureAndTheIconLoadFromTheResources) {
    const std::tuple<const char*, int, int> rows[] = {
        {":/pictures/spelling1.jpg", 670, 606}, {":/pictures/arithmetic1.bmp", 500, 500},
        {":/pictures/spelling2.jpg", 640, 455}, {":/pictures/arithmetic2.jpg", 400, 521},
        {":/pictures/riddle.jpg", 400, 600}, {":/pictures/closing.jpg", 1024, 708},
        {":/icons/MAINICON.xpm", 32, 32},
    };
    for (const auto& [resource, width, height] : rows) {
        const QPixmap picture(QString::fromLatin1(resource));
        EXPECT_EQ(picture.size(), QSize(width, height)) << resource;
    }
}

TEST(PicturesTest, TheWindowIconIsTheClassicIconPixelForPixel) {
    const QImage classic(QStringLiteral(LEERKIST_DATA_DIR "/../assets/icons/MAINICON.ico"));
    ASSERT_EQ(classic.size(), QSize(32, 32));
    const QImage shown = QApplication::windowIcon().pixmap(32, 32).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), classic.convertToFormat(QImage::Format_ARGB32));
}

} // namespace
} // namespace leerkist::testing
