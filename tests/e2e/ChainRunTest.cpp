// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/ChainRunTest.h"

#include "app/ArithmeticWindow.h"
#include "app/ClosingWindow.h"
#include "app/RiddleWindow.h"
#include "app/Spelling1Window.h"
#include "app/Spelling2Window.h"

#include <QFile>
#include <QLineEdit>

namespace leerkist::testing {

// Plays a child's mouse run through the chain of windows and reads the files that the run is
// compared with. The spelling step comes first, because the remaining steps start from the
// arithmetic window it leaves visible. Both take the recorded messages after a window's answers,
// so that the next comparison sees its own messages alone. Hiding the windows comes last.
std::string workedResultsFile(Edition edition) {
    return readBytes(
        QStringLiteral(LEERKIST_EXPECTED_DIR "/UitkomstenKind-%1.txt")
            .arg(edition == Edition::Silent ? QStringLiteral("silent") : QStringLiteral("music")));
}

std::string readBytes(const QString& path) {
    QFile file(path);
    // The error text carries the path, so a comparison with a missing file fails with its cause
    // instead of matching an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot read " + path.toStdString() + ">";
    return file.readAll().toStdString();
}

void ChainRunTest::answerSpelling1() {
    Spelling1Window* form1 = app->spelling1();
    QStringList spelling1;
    for (int word = 1; word <= 15; ++word) {
        // Words 3, 6, 9, 12 and 15 get a wrong try first, so 20 checks hold 15 right ones: 75%.
        if (word % 3 == 0) {
            type(lineEdit(form1, "copy"), QStringLiteral("oeps"));
            click(form1, "checkButton");
            spelling1 << QStringLiteral("Helaas fout! Probeer het nog een keer.");
        }
        type(lineEdit(form1, "copy"), lineEdit(form1, "word")->text());
        click(form1, "checkButton");
        spelling1 << QStringLiteral("Goed gedaan!");
    }
    // The fifteenth word brings this closing message on top of its own, which makes 21 texts in
    // all.
    spelling1 << QStringLiteral("Goed gedaan! Pippi is trots op jou!");
    EXPECT_EQ(recorder.takeTexts(), spelling1);
    ASSERT_TRUE(app->arithmetic1()->isVisible());
}

void ChainRunTest::answerTheRest() {
    fillBoxes(app->arithmetic1(), {"5", "3", "9", "1", "35", "10", "28", "9"});
    click(app->arithmetic1(), "doneButton");
    EXPECT_EQ(recorder.take(), std::vector<Message>{infoBox("Jij hebt 6 goed en 2 fout!")});
    ASSERT_TRUE(app->spelling2()->isVisible());

    fillBoxes(app->spelling2(), {"huiskat", "allebei", "kattenfamilie", "horen", "symbool", "gevangenschap",
                                 "kunnen", "leeuw", "slapen"});
    click(app->spelling2(), "doneButton");
    EXPECT_EQ(recorder.take(),
              (std::vector<Message>{infoBox("goed gedaan"), infoBox("Jij hebt 9 goed en 0 fout!")}));
    ASSERT_TRUE(app->arithmetic2()->isVisible());

    fillBoxes(app->arithmetic2(), {"48", "41", "330", "740", "96", "12", "198", "224"});
    click(app->arithmetic2(), "doneButton");
    EXPECT_EQ(recorder.take(), std::vector<Message>{infoBox("Jij hebt 4 goed en 4 fout!")});
    ASSERT_TRUE(app->riddle()->isVisible());

    // The riddle: the grid is loaded, the boxes are left at their first letters.
    click(app->riddle(), "loadButton");
    // The nine boxes were never typed in, so all nine count as wrong.
    click(app->riddle(), "doneButton");
    EXPECT_EQ(recorder.take(), std::vector<Message>{infoBox("Jij hebt 0 goed en 9 fout!")});
    ASSERT_TRUE(app->closing()->isVisible());
}

void ChainRunTest::hideAll() {
    // The list's type is spelled out because the windows are of different classes, from which no
    // common element type could be deduced.
    for (ChainWindow* window :
         std::initializer_list<ChainWindow*>{app->closing(), app->riddle(), app->arithmetic2(),
                                             app->spelling2(), app->arithmetic1(), app->spelling1()})
        window->hide();
}

void ChainRunTest::fillBoxes(ChainWindow* form, const QStringList& answers) {
    for (int i = 0; i < answers.size(); ++i) {
        // Box names count from 1: eight answers go into answer1 to answer8.
        const QByteArray name = "answer" + QByteArray::number(1 + i);
        type(lineEdit(form, name.constData()), answers[i]);
    }
}

} // namespace leerkist::testing
