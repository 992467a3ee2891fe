// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DecimalSeparator.h"

#include "core/Percentage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace leerkist {

char systemDecimalSeparator() {
    const QString symbol = QLocale::system().decimalPoint();
    if (symbol.isEmpty())
        return '.';
    const char16_t first = symbol.front().unicode();
    return first < 0x80 ? static_cast<char>(first) : '.';
}

DecimalSeparatorWatcher::DecimalSeparatorWatcher(QObject* parent) : QObject(parent) {
    setDecimalSeparator(systemDecimalSeparator());
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool DecimalSeparatorWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
        setDecimalSeparator(systemDecimalSeparator());
    return QObject::eventFilter(watched, event);
}

} // namespace leerkist
