/*
 * Starts the program in each edition and checks how its six windows come up, what closing them
 * does and which background colours they are painted in. Closing a later window only hides it,
 * while closing the main one is counted in mainCloses as the end of the program. Plain tests
 * without the fixture follow for the title made from the program's path, the text of an error
 * report and the pictures in the resources.
 */
#include "harness/GuiTest.h"
#include "platform/ApplicationTitle.h"
#include "platform/Dialogs.h"
#include "windows/U_Leerkist.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"

#include <QApplication>
#include <QLineEdit>
#include <QImage>
#include <QPixmap>

namespace leerkist::testing {
namespace {

class StartupTest : public GuiTest, public ::testing::WithParamInterface<Edition> {};

// The captions, sizes and positions in the test below are read with the same index, so this order
// must match theirs. The pointers are borrowed and hold only as long as the app keeps its windows.
std::array<TForm*, 6> Forms(const Leerkist& app) {
    return {app.Form1.get(), app.Form2.get(), app.Form3.get(), app.Form4.get(), app.Form5.get(), app.Form6.get()};
}

TEST_P(StartupTest, OnlyTheFirstWindowShowsAndEveryWindowHasItsCaptionPlaceAndSize) {
    Start(GetParam());
    const auto& traits = app->Traits();
    const std::array<const char*, 6> captions = {"SPELLEN 1", "REKENEN 1", "SPELLEN 2", "REKENEN 2", "RAADSEL",
                                                 GetParam() == Edition::Music ? "The End" : "Form6"};
    // Client sizes: the designed outer sizes less the frame of the system they were drawn on.
    const std::array<QSize, 6> sizes = {QSize(826, 604), QSize(716, 634), QSize(862, 606),
                                        QSize(862, 606), QSize(862, 702), QSize(1009, 710)};
    const auto forms = Forms(*app);
    for (std::size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(captions[i]);
        EXPECT_EQ(forms[i]->isVisible(), i == 0);
        EXPECT_EQ(forms[i]->windowTitle(), QString::fromLatin1(captions[i]));
        // In Qt size() leaves out the window frame, while pos() counts from the frame's corner, so
        // the two checks measure from different edges.
        EXPECT_EQ(forms[i]->size(), sizes[i]);
        EXPECT_EQ(forms[i]->pos(), traits.formPositions[i]);
    }
    // The creation handlers ran during start-up: the first word and the answer keys are in place.
    EXPECT_EQ(Edit(app->Form1.get(), "Edit1")->text(), QStringLiteral("stoel"));
    // The index counts from 1: it is 1 while the first word is on show and 2 after one right
    // attempt.
    EXPECT_EQ(app->Form1->WordIndex(), 1);
}

TEST_P(StartupTest, ClosingALaterWindowHidesItAndKeepsWhatWasTyped) {
    Start(GetParam());
    app->Form2->Show();
    QLineEdit* answer = Edit(app->Form2.get(), "Edit9");
    ASSERT_NE(answer, nullptr);
    Type(answer, QStringLiteral("5"));
    // Closing must not destroy the window, as the answer pointer is used again below and the typed
    // 5 has to be there when the window returns.
    app->Form2->close();
    EXPECT_FALSE(app->Form2->isVisible());
    EXPECT_EQ(mainCloses, 0);
    EXPECT_TRUE(app->Form1->isVisible());
    app->Form2->Show();
    EXPECT_TRUE(app->Form2->isVisible());
    EXPECT_EQ(answer->text(), QStringLiteral("5"));
    app->Form2->close();
}

TEST_P(StartupTest, ClosingTheMainWindowEndsTheProgram) {
    Start(GetParam());
    // A second window is open on purpose: the close of the main window has to count at once,
    // without waiting for the last window to go.
    app->Form6->Show();
    app->Form1->close();
    EXPECT_EQ(mainCloses, 1);
    app->Form6->close();
}

TEST_P(StartupTest, EveryWindowIsPaintedInItsColour) {
    Start(GetParam());
    const bool music = GetParam() == Edition::Music;
    // A spot of each window's own background, clear of every control and picture.
    const std::tuple<TForm*, QPoint, QColor> rows[] = {
        {app->Form1.get(), QPoint(10, 300), music ? QColor(185, 209, 234) : QColor(166, 202, 240)},
        {app->Form2.get(), QPoint(10, 600), QColor(255, 255, 255)},
        {app->Form3.get(), QPoint(10, 590), QColor(128, 0, 0)},
        {app->Form4.get(), QPoint(10, 590), QColor(192, 192, 192)},
        {app->Form5.get(), QPoint(300, 680), QColor(0, 0, 255)},
    };
    for (const auto& [form, spot, colour] : rows) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        // grab() paints the widget into a pixmap even when it is hidden, so the later windows need
        // not be shown first.
        EXPECT_EQ(form->grab().toImage().pixelColor(spot), colour);
    }
    app->Form1->hide();
}

INSTANTIATE_TEST_SUITE_P(BothEditions, StartupTest, ::testing::Values(Edition::Music, Edition::Silent), EditionName);

TEST(ApplicationTitleTest, FollowsTheProgramFileName) {
    // The folder is dropped, with either kind of slash, and so is everything from the first dot
    // on, which leaves "a" of "a.b.c". Capitals after the first character become small: "SPEL"
    // gives "Spel". A small first letter is not raised, as the last row shows.
    const std::pair<const char*, const char*> rows[] = {
        {"/usr/bin/P_Leerkist", "P_leerkist"},
        {"/usr/bin/P_Leerkist_Stil", "P_leerkist_stil"},
        {"C:\\Programs\\SPEL.EXE", "Spel"},
        {"AB.EXE", "Ab"},
        {"/tmp/a.b.c", "a"},
    };
    for (const auto& [path, title] : rows)
        EXPECT_EQ(TitleFromProgramPath(QString::fromLatin1(path)), QString::fromLatin1(title)) << path;
}

TEST(ErrorReportTest, AddsAFullStopOnlyAfterCharactersThatSortAfterIt) {
    // The last character is compared with the full stop, code 46. The "n" (110) and the "2" (50)
    // sort after it and get one; "!" (33), ")" (41), the blank (32) and the stop itself do not. An
    // empty message has no last character and stays empty.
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
        EXPECT_EQ(ErrorReportText(QString::fromLatin1(message)), QString::fromLatin1(shown)) << message;
}

TEST(PicturesTest, EveryPictureAndTheIconLoadFromTheResources) {
    const std::tuple<const char*, int, int> rows[] = {
        {":/pictures/Form1.jpg", 670, 606}, {":/pictures/Form2.bmp", 500, 500},
        {":/pictures/Form3.jpg", 640, 455}, {":/pictures/Form4.jpg", 400, 521},
        {":/pictures/Form5.jpg", 400, 600}, {":/pictures/Form6.jpg", 1024, 708},
        {":/icons/MAINICON.ico", 32, 32},
    };
    for (const auto& [resource, width, height] : rows) {
        // A picture that is absent or cannot be decoded gives a null pixmap of size 0 by 0 and no
        // exception, so comparing the size also catches a failed load, such as a missing image
        // format plugin.
        const QPixmap picture(QString::fromLatin1(resource));
        EXPECT_EQ(picture.size(), QSize(width, height)) << resource;
    }
}

} // namespace
} // namespace leerkist::testing
