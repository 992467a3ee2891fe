// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/analysis/ChildNames.h"

#include <QByteArray>
#include <QFile>
#include <QLocale>

namespace leerkist::overview {

using results::ClassChild;

QString fileNameText(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

QString childDisplayName(const ClassChild& child) {
    if (child.fullName)
        return QString::fromStdString(*child.fullName);
    return fileNameText(child.name);
}

namespace {

// A name with its accents taken off and its case folded, for comparing what was typed.
QString plainLetters(const QString& text) {
    QString plain;
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c);
    return plain.toCaseFolded();
}

} // namespace

bool nameBeginsWith(const QString& name, const QString& typed) {
    const QString letters = plainLetters(typed).trimmed();
    return !letters.isEmpty() && plainLetters(name).startsWith(letters);
}

QCollator nameCollator() {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

} // namespace leerkist::overview
