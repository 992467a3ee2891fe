// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace leerkist {

// The first character of the desktop's decimal symbol, "." when there is none.
char systemDecimalSeparator();

// Keeps the core's decimal separator in step with the desktop: reads it now and again on every locale
// change that reaches the application.
class DecimalSeparatorWatcher : public QObject {
    Q_OBJECT
public:
    explicit DecimalSeparatorWatcher(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace leerkist
