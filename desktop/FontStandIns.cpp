// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/FontStandIns.h"

#include <QFont>
#include <QStringList>

namespace leerkist {

// Registers substitute families in Qt's application-wide font table, which matters only where a
// requested family is not installed.
void installFontStandIns() {
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue")});
    QFont::insertSubstitutions(QStringLiteral("OCR A Extended"), {QStringLiteral("OCRA")});
    QFont::insertSubstitutions(QStringLiteral("Inkpen2 Script"), {QStringLiteral("Dancing Script")});
    // The order counts: DejaVu Sans is used only when Liberation Sans is missing as well.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

} // namespace leerkist
