// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Prints "painted <peak resident KiB>" on standard output once the watched window has been painted for the
// first time, then ends the program. The benchmark reads that line to time start-up.
class PaintProbe : public QObject {
    Q_OBJECT
public:
    explicit PaintProbe(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool seen_ = false;
};
