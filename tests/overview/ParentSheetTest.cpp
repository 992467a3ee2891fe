// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet for a parent, read back with pdftotext: a sentence for each exercise with what it practises and
// how it went against the run before, what to practise at home, neutral words without percentages, one page;
// and its picture of the period, drawn in grey on any thread.
#include "overview/models/RunTableModel.h"
#include "overview/models/RunTableProxy.h"
#include "overview/reports/ProgressPicture.h"
#include "overview/reports/ResultsExport.h"

#include "exercises/Arithmetic.h"

#include "support/PdfText.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace leerkist::overview {

using results::AllExercises;
using results::AnsweredQuestion;
using results::Exercise;
using results::ExerciseAttempt;
using results::ExerciseCount;
using results::RunEntry;
using results::RunTime;
namespace {

// An exercise's counts in a run: right and wrong; none when the run did not do it.
struct Counts {
    int right = 0;
    int wrong = 0;
};
using RunCounts = std::array<std::optional<Counts>, ExerciseCount>;

// A kept run of 2026 on day `day` of December, with a score line per exercise done (its counts and the
// percentage they give) and, for each sum of REKENEN 1 listed in `wrongSums`, that sum answered wrong.
RunEntry keptRun(int day, const RunCounts& counts, const std::vector<std::size_t>& wrongSums = {}) {
    RunEntry entry;
    entry.fileName = "UitkomstenKind " + std::to_string(day) + ".txt";
    entry.path = "/klas/tim/Uitkomsten/" + entry.fileName;
    entry.when = RunTime{2026, 12, day, 10, 0, 0, 0};
    for (std::size_t i = 0; i < ExerciseCount; ++i) {
        if (!counts[i])
            continue;
        ExerciseAttempt attempt;
        attempt.statedTally = ScoreTally{counts[i]->right, counts[i]->wrong};
        attempt.statedPercent = 100.0 * counts[i]->right / (counts[i]->right + counts[i]->wrong);
        if (AllExercises[i] == Exercise::Arithmetic1)
            for (const std::size_t sum : wrongSums) {
                const ArithmeticRow& row = arithmeticSheet1().rows.at(sum);
                attempt.questions.push_back(AnsweredQuestion{row.sum, "3", row.sum, false});
            }
        entry.run.add(AllExercises[i], std::move(attempt));
    }
    return entry;
}

// The sheet of `runs` over `range` as a parent gets it, as pdftotext reads it, with its number of pages.
struct Sheet {
    QString text;
    int pages = 0;
};
Sheet parentSheet(std::vector<RunEntry> runs, const QString& child, const PeriodRange& range = {}) {
    RunTableModel model;
    model.setRuns(std::move(runs), QDateTime(QDate(2027, 1, 3), QTime(12, 0)));
    RunTableProxy proxy(&model);
    if (!range.isEverything())
        proxy.setRange(range);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("ouderblad.pdf"));
    QFile file(pdf);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << pdf.toStdString();
        return {};
    }
    file.write(parentSheetPdf(proxy, child));
    file.close();
    return {pdfText(pdf), pdfPageCount(pdf)};
}

TEST(ParentSheetTest, EachExerciseSaysWhatItPractisesAndHowItWentAgainstTheRunBefore) {
    // SPELLEN 1 goes from 10 of 15 to 15 of 20, REKENEN 1 from 4 to 3 of 8, SPELLEN 2 stays at 5 of 9,
    // REKENEN 2 is done for the first time, and the riddle not at all.
    const std::vector<RunEntry> runs = {
        keptRun(1, {Counts{10, 5}, Counts{4, 4}, Counts{5, 4}, std::nullopt, std::nullopt}),
        keptRun(8, {Counts{15, 5}, Counts{3, 5}, Counts{5, 4}, Counts{5, 3}, std::nullopt}),
    };
    const struct {
        const char* period;
        PeriodRange range;
        QStringList said;
    } cases[] = {
        {"alle keren",
         {},
         {"SPELLEN 1 (woorden precies overschrijven): 15 van de 20 pogingen goed, beter dan vorige keer.",
          "REKENEN 1 (sommen tot 50 met plus, min, keer en delen): 3 van de 8 sommen goed, minder dan vorige "
          "keer.",
          "SPELLEN 2 (in een zin het woord vinden dat verkeerd geschreven is, en het goed schrijven): 5 van "
          "de 9 "
          "zinnen goed, even goed als vorige keer.",
          "REKENEN 2 (sommen tot 1000 met plus, min, keer en delen): 5 van de 8 sommen goed, voor het eerst "
          "in "
          "deze periode.",
          "RAADSEL (een woordzoeker: namen van dieren vinden tussen de letters): niet gedaan in deze "
          "periode."}},
        // The run before the period is not compared with: each exercise is done for the first time in it.
        {"vanaf 8 december",
         {QDate(2026, 12, 8), std::nullopt},
         {"15 van de 20 pogingen goed, voor het eerst in deze periode.",
          "3 van de 8 sommen goed, voor het eerst in deze periode.",
          "RAADSEL (een woordzoeker: namen van dieren vinden tussen de letters): niet gedaan in deze "
          "periode."}},
        // Nothing in the period: every exercise says so.
        {"tot 30 november",
         {std::nullopt, QDate(2026, 11, 30)},
         {"tim heeft in deze periode niet met Leerkist geoefend.",
          "SPELLEN 1 (woorden precies overschrijven): niet gedaan in deze periode.",
          "REKENEN 2 (sommen tot 1000 met plus, min, keer en delen): niet gedaan in deze periode."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        const Sheet sheet = parentSheet(runs, QStringLiteral("tim"), c.range);
        for (const QString& said : c.said)
            EXPECT_TRUE(sheet.text.contains(said)) << said.toStdString() << "\n" << sheet.text.toStdString();
    }
}

// A child who has not practised for four weeks is asked, first of all, to practise again at a time of its own;
// one who practised 26 days before is not. The sheet is made on 3 January 2027.
TEST(ParentSheetTest, AChildWhoStoppedPractisingIsAskedToPractiseAgainFirst) {
    const QString again = QStringLiteral("Thuis oefenen Weer een vaste tijd in de week samen met Leerkist oefenen");
    const struct {
        int lastDay;
        bool asked;
    } cases[] = {{5, true}, {6, true}, {7, false}, {8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastDay);
        const Sheet sheet = parentSheet({keptRun(1, {Counts{10, 5}, Counts{7, 1}, Counts{8, 1}, Counts{7, 1},
                                                     Counts{9, 0}}),
                                         keptRun(c.lastDay, {Counts{12, 3}, Counts{7, 1}, Counts{8, 1},
                                                             Counts{7, 1}, Counts{9, 0}})},
                                        QStringLiteral("tim"));
        EXPECT_EQ(sheet.text.contains(again), c.asked) << sheet.text.toStdString();
    }
}

// A parent reads no percentages and no judgement of the child; nothing is explained that the page does not
// show; the child's full name stays whole, a "%" in it too; and with many runs and mistakes it stays one
// page.
TEST(ParentSheetTest, OnePageInNeutralWordsWithoutPercentagesOrALegendOfWhatIsNotShown) {
    std::vector<RunEntry> runs;
    // 30 whole runs, most sums of REKENEN 1 answered wrong in each, and the last one lower than the others.
    for (int day = 1; day <= 30; ++day)
        runs.push_back(keptRun(day,
                               {Counts{15, day % 7}, Counts{2, 6}, day == 30 ? Counts{1, 8} : Counts{5, 4},
                                day == 30 ? Counts{0, 8} : Counts{6, 2}, Counts{9, 0}},
                               {0, 1, 2, 3, 4, 5}));
    const QString name = QStringLiteral("Tim%2 el Amrani");
    const Sheet sheet = parentSheet(runs, name);
    EXPECT_EQ(sheet.pages, 1);
    for (const QString& said :
         {QStringLiteral("Leerkist: hoe gaat het met Tim%2 el Amrani"),
          QStringLiteral("Tim%2 el Amrani heeft in deze periode 30 keer geoefend"),
          QStringLiteral("Op het plaatje staan de laatste 20 keer."),
          // What to do at home: the exercises that ask for it, then the sums wrong most often.
          QStringLiteral("De laatste keer ging het minder goed dan de keren ervoor."),
          QStringLiteral(
              "Thuis oefenen Samen sommen tot 50 oefenen Samen zinnen lezen en verkeerd geschreven "
              "woorden zoeken Samen sommen tot 1000 oefenen Vaker een korte keer samen oefenen, zonder "
              "haast De som 1 x 5 samen uitrekenen De som 4 : 2 samen uitrekenen De som 3 + 6 samen "
              "uitrekenen Pagina 1 van 1")})
        EXPECT_TRUE(sheet.text.contains(said)) << said.toStdString() << "\n" << sheet.text.toStdString();
    QString withoutName = sheet.text;
    withoutName.remove(name);
    for (const QString& notSaid :
         {QStringLiteral("%"), QStringLiteral("slecht"), QStringLiteral("fout"), QStringLiteral("Fout"),
          QStringLiteral("– ="), QStringLiteral("achteruit")})
        EXPECT_FALSE(withoutName.contains(notSaid)) << notSaid.toStdString() << "\n"
                                                    << sheet.text.toStdString();
}

// The picture of runs of 100 % and 50 %: a bar each, the second half as high, all in grey.
TEST(ParentSheetTest, ThePictureHasABarPerRunAsHighAsItsShareRightInGrey) {
    const std::vector<RunEntry> runs = {
        keptRun(1, {Counts{8, 0}, Counts{8, 0}, std::nullopt, std::nullopt, std::nullopt}),
        keptRun(2, {Counts{4, 4}, Counts{1, 1}, std::nullopt, std::nullopt, std::nullopt}),
    };
    std::vector<const RunEntry*> given;
    for (const RunEntry& entry : runs)
        given.push_back(&entry);
    const std::vector<const RunEntry*> pictured = picturedRuns(given);
    ASSERT_EQ(pictured.size(), 2U);
    const QImage picture = progressPicture(pictured, QSize(400, 200), 1.0);
    ASSERT_EQ(picture.size(), QSize(400, 200));

    // Each bar's height: the most pixels of its fill in one column, the first bar in the left half, the
    // second in the right; and not one pixel with a colour.
    const auto barFill = [](QRgb pixel) { return pixel == qRgb(0x80, 0x80, 0x80); };
    int left = 0;
    int right = 0;
    int coloured = 0;
    for (int x = 0; x < picture.width(); ++x) {
        int fill = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb pixel = picture.pixel(x, y);
            fill += barFill(pixel) ? 1 : 0;
            coloured += qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) ? 0 : 1;
        }
        int& half = x < picture.width() / 2 ? left : right;
        half = std::max(half, fill);
    }
    EXPECT_EQ(coloured, 0);
    ASSERT_GT(left, 50);
    EXPECT_NEAR(static_cast<double>(right) / left, 0.5, 0.03) << left << " " << right;
}

// Drawn off the GUI thread it is the same picture as on it: a worker can make the sheet.
TEST(ParentSheetTest, ThePictureIsTheSameDrawnOnAnotherThread) {
    const std::vector<RunEntry> runs = {
        keptRun(1, {Counts{8, 0}, Counts{3, 5}, Counts{5, 4}, Counts{2, 6}, Counts{9, 0}}),
        keptRun(9, {Counts{4, 4}, Counts{1, 1}, Counts{5, 4}, Counts{6, 2}, Counts{3, 6}}),
    };
    std::vector<const RunEntry*> given;
    for (const RunEntry& entry : runs)
        given.push_back(&entry);
    const QImage here = progressPicture(given, QSize(605, 190), 2.0);
    QImage there;
    std::unique_ptr<QThread> worker(
        QThread::create([&given, &there] { there = progressPicture(given, QSize(605, 190), 2.0); }));
    worker->start();
    ASSERT_TRUE(worker->wait());
    EXPECT_EQ(here, there);
}

} // namespace
} // namespace leerkist::overview
