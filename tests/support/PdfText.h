// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A PDF as poppler-utils read it, for the tests of the reports.

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

// The text as pdftotext reads it, each page on its own (pdftotext ends each with a form feed), every run of
// blanks and line ends made one blank: a cell's text may wrap.
inline QStringList pdfPages(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(20000) || text.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) did not run: " << text.readAllStandardError().toStdString();
        return {};
    }
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    for (QString& page : pages)
        page = page.simplified();
    // The form feed after the last page leaves nothing behind it.
    if (!pages.isEmpty() && pages.back().isEmpty())
        pages.removeLast();
    return pages;
}

// The whole text as pdftotext reads it in reading order, its white space made single.
inline QString pdfText(const QString& pdf) { return pdfPages(pdf).join(QLatin1Char(' ')); }

// The number of pages as pdfinfo reads it; 0 when it cannot.
inline int pdfPageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(20000) || info.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo (poppler-utils) did not run: " << info.readAllStandardError().toStdString();
        return 0;
    }
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.section(QLatin1Char(':'), 1).trimmed().toInt();
    return 0;
}
