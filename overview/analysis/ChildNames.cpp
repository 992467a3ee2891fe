// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/analysis/ChildNames.h"

#include <QByteArray>
#include <QFile>
#include <QLocale>

namespace leerkist::overview {

QString fileNameText(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

QString childDisplayName(const ClassChild& child) {
    if (child.fullName)
        return QString::fromStdString(*child.fullName);
    return fileNameText(child.name);
}

QCollator nameCollator() {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

} // namespace leerkist::overview
