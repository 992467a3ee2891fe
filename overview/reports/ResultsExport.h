// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"
#include "overview/analysis/RunPeriod.h"
#include "overview/models/RunTableProxy.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace leerkist::overview {

class ClassTableModel;
class QuestionChildrenModel;

// Where an export is written from, and what it must never be written over or into: the results themselves
// (the results file, the history folder) of the folder and of every child, and a child's own folder.
struct ExportPlace {
    struct Child {
        QString name;
        QString folder;
        QStringList resultsFolders;
    };
    QString folder;
    std::vector<Child> children;
};
ExportPlace childExportPlace(const QString& folder);
ExportPlace classExportPlace(const ClassTableModel& table, const QString& classFolder);

// Writes an export's bytes to `path`, unless the place forbids it there, by way of a temporary name so that a
// failed export never replaces a good one. Touches files only here, so the window can do it on another thread.
// Gives an empty text, or why it failed.
QString writeExport(const ExportPlace& place, const QString& path, const QByteArray& bytes);

// A chart of runs as a picture, with its text (each exercise's latest score). The chart is a graphics item,
// so it is drawn on the GUI thread; the picture is used on any thread.
struct ChartPicture {
    QImage image;
    QString summary;
};
ChartPicture chartPicture(const std::vector<const results::RunEntry*>& runs);
// The charts of the class report's part of each child, by the class table's row: of each child with runs in
// the period (the others have none). On the GUI thread.
std::vector<ChartPicture> classReportCharts(const ClassTableModel& table);

// The reports as PDF bytes; these draw their charts, on the GUI thread. A child's report, to hand to a parent,
// on as many A4 pages as it needs: the child (`childName`, or the folder's name when none is given), the
// period, every run of the period as the table shows it with a legend, the chart with its text, what goes
// wrong most with the child's wrong answers, and the details of the latest run of the period. The class
// report, a summary of a few pages: the class table of the period with its legend, who needs help and why,
// what the class gets wrong most; with `perChild`, then from a new page for each child the report of that
// child's runs in the period.
QByteArray childReportPdf(const RunTableProxy& table, const QString& folder, const QString& childName = {});
QByteArray classReportPdf(const ClassTableModel& table, const QString& classFolder, bool perChild = false);
// The same with the charts drawn before (`chart` of the table's shown runs; `charts` as classReportCharts()
// gives them, or none without `perChild`), on any thread: a QGuiApplication is all they need.
QByteArray childReportPdf(const RunTableProxy& table, const QString& folder, const QString& childName,
                          const ChartPicture& chart);
QByteArray classReportPdf(const ClassTableModel& table, const QString& classFolder, bool perChild,
                          const std::vector<ChartPicture>& charts);

// The file name a save dialog proposes: what is saved, then the day it is made of ("Ouderblad Zoë
// 2027-01-03.pdf"), with every character a file name cannot hold (a slash, a control character) made "-".
// The day is the models' own now, never the clock's, so that a test can give it.
QString suggestedExportName(const QString& subject, QDate day, const QString& extension);
// The proposals of each kind: "Ouderblad Zoë …", "Klas groep5 …" (report and every run), "Klastabel groep5
// …", "Zoë …" (a child's report and table), "Fout bij 12 + 15 (REKENEN 1) groep5 …" (a question's list).
QString parentSheetFileName(const QString& childName, QDate day);
QString classFileName(const QString& className, QDate day, const QString& extension);
QString classTableFileName(const QString& className, QDate day);
QString childFileName(const QString& childName, QDate day, const QString& extension);
QString questionChildrenFileName(const QuestionChildrenModel& children, const QString& className,
                                 QDate day);

// The run table as shown (its period and order) as CSV for a spreadsheet: UTF-8 with a byte order mark,
// semicolons, CR LF; a line per run, the scores as shown without the unit ("66,7") and every mark of the
// run in the last column. A file that is no run has its reason there and no scores.
QByteArray runTableCsv(const RunTableProxy& table);

// The same for the runs of a folder in a range of days (every run by default), newest first, as the command
// line writes them.
QByteArray runsCsv(const std::vector<results::RunEntry>& runs, const PeriodRange& range = {});
QByteArray runsReportPdf(const std::vector<results::RunEntry>& runs, const QString& folder,
                         const PeriodRange& range = {});

// The class as CSV: a line per run of every child in the class table's period, children in the order of
// their names and each child's runs newest first; the child's name as the window shows it first, under
// "Kind", its folder's name under "Map", then the fields of the child's own CSV. A child whose results cannot
// be read has one line with its reason in the last column.
QByteArray classCsv(const ClassTableModel& table);

// The class table as CSV, in the same conventions: a line per child in the order of their names, also a child
// without runs, with the table's columns (the name under "Kind" and the folder's under "Map", runs in the
// period, the last time, each exercise's latest score, the average, the trend in its word, and last why the
// child needs help, as in the table). A child whose results cannot be read has its reason in the trend's
// place.
QByteArray classTableCsv(const ClassTableModel& table);

// Who got one question wrong, as the class page lists it, in the same conventions: first what the list is of
// (the question, its exercise, the class and the period of `table`), an empty line, the header line, then a
// line per child with its name, its folder's name, how often wrong and what it typed.
QByteArray questionChildrenCsv(const QuestionChildrenModel& children, const ClassTableModel& table,
                               const QString& className);

// The sheet for a parent who reads no percentages, on one A4 page: the child, the table's period, how often
// the child practised and whether it went better; for each exercise a sentence with what it practises and how
// the newest run that did it went, in counts, against the run before ("REKENEN 2 (sommen tot 1000 …): 5 van
// de 8 sommen goed, beter dan vorige keer."), with, when the child is one of a class, the class's mean in the
// same counts; a picture of the period's runs; what to practise at home, a short line each. Neutral words, no
// folder, none of the checker's words. Needs a QGuiApplication for its fonts, on any thread.
QByteArray parentSheetPdf(const RunTableProxy& table, const QString& childName,
                          const ClassTableModel* classTable = nullptr, const QString& className = {});
// The same over a folder's runs in a range of days, as the command line writes it: the child is `childName`,
// or, when none is given, named by its folder.
QByteArray parentSheetPdf(const std::vector<results::RunEntry>& runs, const QString& folder,
                          const PeriodRange& range, const ClassTableModel* classTable = nullptr,
                          const QString& className = {}, const QString& childName = {});

} // namespace leerkist::overview
