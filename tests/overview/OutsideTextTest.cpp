// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a child makes (its folder's name, what it typed) as the window and the report show it: as text, never
// as markup; with what does not show made visible; and a very long answer cut short.
#include "overview/analysis/DisplayText.h"
#include "overview/models/ClassTableModel.h"
#include "overview/models/RunDetailsModel.h"
#include "overview/reports/ResultsExport.h"
#include "overview/widgets/OverviewWindow.h"

#include "IsolatedSettings.h"
#include "WindowReading.h"
#include "support/NoLogins.h"
#include "support/PdfText.h"
#include "support/ResultsRunWriter.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace leerkist::overview {

using results::RunEntry;
namespace {

using testsupport::knowsNoLogin;
using testsupport::localTime;
using testsupport::ResultsRunWriter;

const QString ImageName = QStringLiteral("<img src=\"pijp\">anna");
const QString FontName = QStringLiteral("<font color=red size=7>bram");
const std::string ImageAnswer = "<img src=\"pijp\">";
const std::string FontAnswer = "<font color=red size=7>kat";
const std::string MirroredAnswer = "\u202Etak"; // a right-to-left override: looks like "kat"
const std::string ZeroWidthAnswer = "k\u200Bat";
constexpr int LongAnswerLength = 900000;

// A run of Spelling 2 with the child's hostile answers, beside a kept one that is ordinary.
void writeRuns(const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder));
    const ResultsRunWriter child(QDir(folder).filePath(QStringLiteral("UitkomstenKind.txt")).toStdString());
    child.spelling1(20, 0, localTime(2026, 12, 14, 9, 0, 0));
    child.spelling2({ImageAnswer, FontAnswer, MirroredAnswer, ZeroWidthAnswer,
                     std::string(LongAnswerLength, 'a'), "", "", "", ""});
    // A named pipe where an <img src> would look: opening it would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(folder).filePath(QStringLiteral("pijp"))).constData(), 0600),
              0);
}

// What the teacher reads of a tooltip or a label: Qt's own judgement whether it is rich text, as QToolTip and
// QLabel make it; and whether it holds an element of its own (an image, a font) that the text did not.
struct Shown {
    QString text;
    bool markup = false;
};
Shown shownText(const QString& text, Qt::TextFormat format = Qt::AutoText) {
    QTextDocument document;
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return {text, false};
    document.setHtml(text);
    const QString html = document.toHtml();
    return {document.toPlainText(),
            html.contains(QStringLiteral("<img")) || html.contains(QStringLiteral("color:#ff0000"))};
}

// The cells of a column of a model in one role.
QStringList column(const QAbstractItemModel* model, int col, int role) {
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->index(row, col).data(role).toString();
    return cells;
}

// The class table's names and the folder label, with a child's markup in its folder's name, show it as text.
TEST(OutsideTextTest, AFolderNameWithMarkupIsShownAsText) {
    forgetWindowState();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString classFolder = root.filePath(QStringLiteral("groep 5"));
    for (const QString& name : {ImageName, FontName})
        writeRuns(classFolder + QLatin1Char('/') + name);
    {
        OverviewWindow window(classFolder, knowsNoLogin);
        window.show();
        ASSERT_TRUE(readWhole(window));
        ASSERT_TRUE(window.isClass());
        const QAbstractItemModel* table =
            window.findChild<QTableView*>(QStringLiteral("classTable"))->model();
        const QStringList tips = column(table, ClassTableModel::NameColumn, Qt::ToolTipRole);
        ASSERT_EQ(tips.size(), 2);
        for (const QString& tip : tips) {
            const Shown shown = shownText(tip);
            EXPECT_FALSE(shown.markup) << tip.toStdString();
            EXPECT_TRUE(shown.text.startsWith(ImageName) || shown.text.startsWith(FontName))
                << shown.text.toStdString();
        }
        window.close();
    }
    OverviewWindow window(classFolder + QLatin1Char('/') + FontName, knowsNoLogin);
    window.show();
    ASSERT_TRUE(readWhole(window));
    const auto* label = window.findChild<QLabel*>(QStringLiteral("folderLabel"));
    const Shown shown = shownText(label->text(), label->textFormat());
    EXPECT_FALSE(shown.markup) << label->text().toStdString();
    EXPECT_TRUE(shown.text.contains(FontName)) << shown.text.toStdString();
    window.close();
}

// The details of a run, and what goes wrong most: typed markup as text, in the cells and their tooltips; a
// mirrored or zero-width character visible, so "kat" typed as the mirror of "tak" never looks like "kat";
// a very long answer cut with its length said.
TEST(OutsideTextTest, TypedAnswersAreShownAsTheyWereTyped) {
    forgetWindowState();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("anna"));
    writeRuns(folder);
    OverviewWindow window(folder, knowsNoLogin);
    window.show();
    ASSERT_TRUE(readWhole(window));
    auto* runs = window.findChild<QTableView*>(QStringLiteral("runTable"));
    ASSERT_GT(runs->model()->rowCount(), 0);
    runs->setCurrentIndex(runs->model()->index(0, 0));
    const QAbstractItemModel* details =
        window.findChild<QTableView*>(QStringLiteral("detailsTable"))->model();
    const QStringList answers = column(details, RunDetailsModel::AnswerColumn, Qt::DisplayRole);
    const QStringList tips = column(details, RunDetailsModel::AnswerColumn, Qt::ToolTipRole);
    const QString cut =
        QString(AnswerShownLength, QLatin1Char('a')) + QStringLiteral("\u2026 (900000 tekens)");
    for (const QString& expected :
         {QString::fromStdString(ImageAnswer), QString::fromStdString(FontAnswer),
          QStringLiteral("\u27E8U+202E\u27E9tak"), QStringLiteral("k\u27E8U+200B\u27E9at"), cut})
        EXPECT_TRUE(answers.contains(expected))
            << expected.toStdString() << " in " << answers.join(QLatin1Char('|')).toStdString();
    for (const QString& tip : tips) {
        const Shown shown = shownText(tip);
        EXPECT_FALSE(shown.markup) << tip.toStdString();
        EXPECT_TRUE(answers.contains(shown.text)) << shown.text.toStdString();
    }
    const QAbstractItemModel* mistakes =
        window.findChild<QTableView*>(QStringLiteral("mistakesTable"))->model();
    const QStringList typed = column(mistakes, mistakes->columnCount() - 1, Qt::ToolTipRole);
    ASSERT_FALSE(typed.isEmpty());
    QString seen;
    for (const QString& tip : typed) {
        const Shown shown = shownText(tip);
        EXPECT_FALSE(shown.markup) << tip.toStdString();
        seen += shown.text;
    }
    EXPECT_TRUE(seen.contains(QString::fromStdString(FontAnswer))) << seen.toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("(900000 tekens)"))) << seen.toStdString();
    EXPECT_LT(seen.size(), 2000);
    window.close();
}

// The report of a run with a 900,000-character answer: the answer cut as in the window, so the report is made
// in about the time of an ordinary one (printed, not judged: the machine's speed is no result).
TEST(OutsideTextTest, AVeryLongAnswerIsCutInTheReport) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("anna"));
    writeRuns(folder);
    results::ResultsFolderReader reader(folder.toStdString());
    std::vector<RunEntry> runs = reader.read();
    ASSERT_FALSE(runs.empty());
    QElapsedTimer made;
    made.start();
    const QByteArray pdf = runsReportPdf(runs, folder);
    std::cout << "[   INFO   ] the report with a 900000-character answer took " << made.elapsed() << " ms\n";
    const QString file = root.filePath(QStringLiteral("verslag.pdf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    out.close();
    const QString text = pdfPages(file).join(QLatin1Char(' '));
    EXPECT_TRUE(text.contains(QStringLiteral("(900000 tekens)"))) << text.left(4000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("U+202E"))) << text.left(4000).toStdString();
    EXPECT_FALSE(text.contains(QString(AnswerShownLength + 1, QLatin1Char('a'))));
}

} // namespace
} // namespace leerkist::overview
