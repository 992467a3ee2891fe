// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace leerkist::overview {

// The number of pages of a PDF as pdfinfo (poppler-utils) reads it; 0 when it cannot.
inline int pdfPageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(20000) || info.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo (poppler-utils) did not run: " << info.readAllStandardError().toStdString();
        return 0;
    }
    const QStringList lines = QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.section(QLatin1Char(':'), 1).trimmed().toInt();
    return 0;
}

// A PDF's text as pdftotext (poppler-utils) reads it in reading order, its white space made single.
inline QString pdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(20000) || text.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) did not run: "
                      << text.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

} // namespace leerkist::overview
