// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the teacher's overview over a made-up child's two weeks of runs (written with the exercise
// programs' own writer in a scratch folder) to a PNG, for the README and the software centre, and its report
// to a PDF when a second file is named; with --klas, a made-up class of twelve children and the class
// report. The window takes the size it takes at a first start on the screen it is given; the README's
// pictures are made on a school laptop's screen:
//   QT_QPA_PLATFORM=offscreen:configfile=tests/screens/laptop-1366x768.json
//   leerkist_resultaten_screenshot [--klas] OUT.png [REPORT.pdf]
// With a third file, the sheet for one child's parents (Sanne, opened from the class) to that PDF:
//   leerkist_resultaten_screenshot --klas OUT.png REPORT.pdf SHEET.pdf
#include "overview/app/OverviewProgram.h"
#include "overview/widgets/OverviewWindow.h"

#include "SaveThroughDialog.h"

#include "support/ResultsRunWriter.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

using leerkist::NumberItemStyle;
using leerkist::testsupport::localTime;

namespace {

// Saves with one of the window's actions and its save dialog, as the teacher does, to the file named on the
// command line; gives whether it is written.
bool saved(leerkist::overview::OverviewWindow& window, const char* action, const char* file) {
    const QString path = QFileInfo(QString::fromLocal8Bit(file)).absoluteFilePath();
    const QString error = leerkist::overview::savedThroughDialog(window, action, path);
    if (!error.isEmpty())
        std::fprintf(stderr, "%s: %s\n", file, error.toLocal8Bit().constData());
    return error.isEmpty();
}

void writeTwoWeeks(const QString& folder) {
    const leerkist::testsupport::ResultsRunWriter w((folder + QStringLiteral("/UitkomstenKind.txt")).toStdString());
    const std::vector<std::string> words = {"huiskat", "allebei", "kattenfamilie", "horen", "symbool",
                                            "gevangenschap", "kunnen", "leeuw", "slapen"};
    w.spelling1(15, 9, localTime(2026, 12, 2, 9, 5, 0));
    w.arithmetic(leerkist::arithmeticSheet1(), {"5", "3", "9", "1", "35", "1O", "28", "9"}, NumberItemStyle::Parenthesised);
    w.spelling2({"huiskat", "alebei", "kattenfamilie", "hoorn", "symbool", "gevangeschap", "kunnen", "leeuw", "slapen"});
    w.arithmetic(leerkist::arithmeticSheet2(), {"48", "41", "330", "740", "96", "12", "198", "224"},
                 NumberItemStyle::Parenthesised);
    w.riddle({"Kat", "Aap", "T", "Z", "Ezel", "E", "Leeuw", "W", "V"});
    w.spelling1(15, 6, localTime(2026, 12, 4, 9, 10, 0));
    w.arithmetic(leerkist::arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "28", "9"}, NumberItemStyle::Parenthesised);
    w.arithmetic(leerkist::arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "27", "9"}, NumberItemStyle::Parenthesised);
    w.spelling2({"huiskat", "allebei", "kattenfamilie", "hoorn", "symbool", "gevangenschap", "kunnen", "leeuw",
                 "slapen"});
    w.spelling1(15, 4, localTime(2026, 12, 9, 9, 0, 0));
    w.arithmetic(leerkist::arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "28", "9"}, NumberItemStyle::Parenthesised);
    w.spelling2(words);
    w.arithmetic(leerkist::arithmeticSheet2(), {"48", "14", "330", "740", "96", "11", "198", "244"},
                 NumberItemStyle::Parenthesised);
    w.riddle({"Kat", "Aap", "Tijger", "Z", "Ezel", "Eend", "Leeuw", "Wolf", "Vogel"});
    w.spelling1(15, 2, localTime(2026, 12, 14, 9, 0, 0));
    w.arithmetic(leerkist::arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "27", "9"}, NumberItemStyle::Parenthesised);
    w.spelling2(words);
    w.arithmetic(leerkist::arithmeticSheet2(), {"48", "14", "330", "704, (704)", "96", "11", "198", "244"},
                 NumberItemStyle::Parenthesised);
    w.riddle({"Kat", "Aap", "Tijger", "Zeehond", "Ezel", "Eend", "Leeuw", "Wolf", "Vogel"});
    w.spelling1(15, 1, localTime(2026, 12, 16, 9, 0, 0));
    w.arithmetic(leerkist::arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "27", "9"}, NumberItemStyle::Parenthesised);
}

// A child of a made-up class: three runs in the first half of December, the answers varying with `child`
// so that the class has its strong and its weak children and a few sums most of them get wrong.
void writeClassmate(const QString& folder, int child) {
    const leerkist::testsupport::ResultsRunWriter w((folder + QStringLiteral("/UitkomstenKind.txt")).toStdString());
    const auto pick = [child](int run, int item, const char* right, const char* wrong) {
        return std::string((child * 7 + run * 3 + item * 5) % 9 < 1 + child % 6 ? wrong : right);
    };
    for (int run = 0; run < 3; ++run) {
        w.spelling1(15, (child + run * 2) % 7, localTime(2026, 12, 7 + run * 3, 9 + child % 3, child * 4, 0));
        w.arithmetic(leerkist::arithmeticSheet1(),
                     {"5", pick(run, 1, "2", "3"), "9", "1", pick(run, 2, "35", "53"), "10",
                      pick(run, 3, "27", "28"), "9"},
                     NumberItemStyle::Parenthesised);
        w.spelling2({"huiskat", pick(run, 4, "allebei", "alebei"), "kattenfamilie", pick(run, 5, "horen", "hoorn"),
                     "symbool", pick(run, 6, "gevangenschap", "gevangeschap"), "kunnen", "leeuw", "slapen"});
        if (run == 2 && child % 5 == 4)
            break; // still at it
        w.arithmetic(leerkist::arithmeticSheet2(),
                     {"48", pick(run, 7, "14", "41"), "330", pick(run, 8, "704", "740"), "96", pick(run, 9, "11", "12"),
                      "198", "244"},
                     NumberItemStyle::Parenthesised);
        w.riddle({"Kat", "Aap", pick(run, 10, "Tijger", "T"), "Zeehond", "Ezel", "Eend", "Leeuw",
                  pick(run, 11, "Wolf", "W"), "Vogel"});
    }
    // The run going on last wrote on its day, not when this picture is made.
    QFile current(folder + QStringLiteral("/UitkomstenKind.txt"));
    if (current.open(QIODevice::ReadWrite))
        current.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(9 + child % 3, (child * 4 + 20) % 60)),
                            QFileDevice::FileModificationTime);
}

} // namespace

int main(int argc, char** argv) {
    const bool wholeClass = argc > 1 && QByteArray(argv[1]) == "--klas";
    if (wholeClass) {
        --argc;
        ++argv;
    }
    if (argc < 2 || argc > (wholeClass ? 4 : 3)) {
        std::fputs("usage: leerkist_resultaten_screenshot [--klas] OUT.png [REPORT.pdf]\n"
                   "       leerkist_resultaten_screenshot --klas OUT.png REPORT.pdf SHEET.pdf\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    leerkist::overview::prepareOverviewApplication(app);
    QTemporaryDir scratch;
    // A first start: nothing the user's own overview remembers, and nothing remembered afterwards, neither the
    // window's settings nor the index of what was read.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath(QStringLiteral("settings")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("cache"))));
    if (wholeClass) {
        const QString classFolder = scratch.filePath(QStringLiteral("groep4"));
        const char* names[] = {"Anna", "Bram", "Daan", "Emma", "Fenna", "Jesse",
                               "Lotte", "Milan", "Noor", "Sanne", "Sem", "Tim"};
        int child = 0;
        for (const char* name : names) {
            const QString folder = classFolder + QLatin1Char('/') + QString::fromLatin1(name);
            QDir().mkpath(folder);
            writeClassmate(folder, child++);
        }
        leerkist::overview::OverviewWindow window(classFolder);
        window.show();
        while (window.isReading())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
        // The picture first: a save is then said in the status bar.
        if (!window.grab().save(QString::fromLocal8Bit(argv[1])))
            return 1;
        if (argc >= 3 && !saved(window, "savePdfAction", argv[2]))
            return 1;
        if (argc < 4)
            return 0;
        // The sheet for Sanne's parents, opened from the class as a teacher does.
        for (int row = 0; window.shownChild() != QLatin1String("Sanne"); ++row) {
            if (row == static_cast<int>(std::size(names)))
                return 1;
            window.showClass();
            window.openChild(row);
        }
        while (window.isReading())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return saved(window, "saveParentSheetAction", argv[3]) ? 0 : 1;
    }
    // The child is the folder's name.
    const QString folder = scratch.filePath(QStringLiteral("Sanne"));
    QDir().mkpath(folder);
    writeTwoWeeks(folder);
    leerkist::overview::OverviewWindow window(folder);
    window.show();
    while (window.isReading())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The run whose second sums line reads two ways, so its details show how such a line is marked.
    auto* table = window.findChild<QTableView*>(QStringLiteral("runTable"));
    table->setCurrentIndex(table->model()->index(1, 0));
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1])))
        return 1;
    return argc < 3 || saved(window, "savePdfAction", argv[2]) ? 0 : 1;
}
