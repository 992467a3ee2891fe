// A child goes through the whole chain of one edition, and the results file is compared byte for byte.
#include "harness/GuiTest.h"
#include "windows/U_Leerkist.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"

#include <QFile>
#include <QLineEdit>

namespace leerkist::testing {
namespace {

std::string ReadSourceFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot read " + path.toStdString() + ">";
    return file.readAll().toStdString();
}

class FullRunTest : public GuiTest, public ::testing::WithParamInterface<Edition> {
protected:
    void FillBoxes(TForm* form, int firstBox, const QStringList& answers) {
        for (int i = 0; i < answers.size(); ++i) {
            const QByteArray name = "Edit" + QByteArray::number(firstBox + i);
            Type(Edit(form, name.constData()), answers[i]);
        }
    }
};

TEST_P(FullRunTest, AChildGoesThroughEveryWindowAndTheResultsFileHoldsTheNineLines) {
    const bool silent = GetParam() == Edition::Silent;
    ASSERT_TRUE(QFile::copy(QStringLiteral(LEERKIST_DATA_DIR "/Raadsel.txt"), PathOf("Raadsel.txt")));
    // A file from an earlier run stays untouched until the first evaluation replaces it.
    WriteFile("UitkomstenKind.txt", "een vorige keer\r\n");
    Start(GetParam());

    // Spelling 1: fifteen words, five wrong tries among them.
    TForm1* form1 = app->Form1.get();
    QStringList spelling1;
    for (int word = 1; word <= 15; ++word) {
        if (word % 3 == 0) {
            Type(Edit(form1, "Edit2"), QStringLiteral("oeps"));
            Click(form1, "Button1");
            spelling1 << QStringLiteral("Helaas fout! Probeer het nog een keer.");
        }
        Type(Edit(form1, "Edit2"), Edit(form1, "Edit1")->text());
        Click(form1, "Button1");
        spelling1 << QStringLiteral("Goed gedaan!");
    }
    spelling1 << QStringLiteral("Goed gedaan! Pippi is trots op jou!");
    EXPECT_EQ(recorder.TakeTexts(), spelling1);
    EXPECT_EQ(ReadFile("UitkomstenKind.txt"), "SPELLEN: 15 goed en 5 fout.  Result is 75% goed.\r\n");
    ASSERT_TRUE(app->Form2->isVisible());

    FillBoxes(app->Form2.get(), 9, {"5", "3", "9", "1", "35", "10", "28", "9"});
    Click(app->Form2.get(), "Button1");
    EXPECT_EQ(recorder.Take(), std::vector<Message>{Info("Jij hebt 6 goed en 2 fout!")});
    ASSERT_TRUE(app->Form3->isVisible());

    FillBoxes(app->Form3.get(), 10,
              {"huiskat", "allebei", "kattenfamilie", "horen", "symbool", "gevangenschap", "kunnen", "leeuw", "slapen"});
    Click(app->Form3.get(), "Button1");
    EXPECT_EQ(recorder.Take(), (std::vector<Message>{Info("goed gedaan"), Info("Jij hebt 9 goed en 0 fout!")}));
    ASSERT_TRUE(app->Form4->isVisible());

    FillBoxes(app->Form4.get(), 9, {"48", "41", "330", "740", "96", "12", "198", "224"});
    Click(app->Form4.get(), "Button1");
    EXPECT_EQ(recorder.Take(), std::vector<Message>{Info("Jij hebt 4 goed en 4 fout!")});
    ASSERT_TRUE(app->Form5->isVisible());

    // The riddle: the grid is loaded, the boxes are left at their first letters.
    Click(app->Form5.get(), "Button1");
    Click(app->Form5.get(), "Button2");
    EXPECT_EQ(recorder.Take(), std::vector<Message>{Info("Jij hebt 0 goed en 9 fout!")});
    ASSERT_TRUE(app->Form6->isVisible());

    const QString expected = QStringLiteral(LEERKIST_EXPECTED_DIR "/UitkomstenKind-%1.txt")
                                 .arg(silent ? QStringLiteral("silent") : QStringLiteral("music"));
    EXPECT_EQ(ReadFile("UitkomstenKind.txt"), ReadSourceFile(expected));

    for (TForm* form : std::initializer_list<TForm*>{app->Form6.get(), app->Form5.get(), app->Form4.get(),
                                                      app->Form3.get(), app->Form2.get(), app->Form1.get()})
        form->hide();
}

INSTANTIATE_TEST_SUITE_P(BothEditions, FullRunTest, ::testing::Values(Edition::Music, Edition::Silent), EditionName);

} // namespace
} // namespace leerkist::testing
