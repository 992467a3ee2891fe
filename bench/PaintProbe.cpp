// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaintProbe.h"
#include "PeakMemory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

PaintProbe::PaintProbe(QWidget* window) : QObject(window) { window->installEventFilter(this); }

bool PaintProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !seen_) {
        seen_ = true;
        // The filter runs before the paint; report from the event loop once the paint is done.
        QTimer::singleShot(0, this, [] {
            std::printf("painted %ld\n", peakResidentKiB("/proc/self/status"));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}
