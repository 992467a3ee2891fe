// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DecimalSeparator.h"

#include <QLocale>

namespace leerkist {

// Narrows the system locale's decimal point to one ASCII character; a symbol outside ASCII, such
// as the Arabic U+066B, becomes '.'.
char systemDecimalSeparator() {
    const QString symbol = QLocale::system().decimalPoint();
    if (symbol.isEmpty())
        return '.';
    const char16_t first = symbol.front().unicode();
    return first < 0x80 ? static_cast<char>(first) : '.';
}

} // namespace leerkist
