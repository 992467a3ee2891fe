// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/IdleWindowBuilder.h"

#include <QEvent>

namespace leerkist {

IdleWindowBuilder::IdleWindowBuilder(QWidget* first, const std::vector<ChainWindow*>& later, QObject* parent)
    : QObject(parent), later_(later.begin(), later.end()) {
    // A zero interval fires once per pass of the event loop, after the events that were waiting.
    turns_.setInterval(0);
    connect(&turns_, &QTimer::timeout, this, &IdleWindowBuilder::buildNext);
    first->installEventFilter(this);
}

bool IdleWindowBuilder::eventFilter(QObject* watched, QEvent* event) {
    // The paint itself runs after this filter; the turns start once the event loop is back, after it.
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        turns_.start();
    }
    return QObject::eventFilter(watched, event);
}

void IdleWindowBuilder::buildNext() {
    while (next_ < later_.size() && (later_[next_].isNull() || later_[next_]->isBuilt()))
        ++next_;
    if (next_ == later_.size()) {
        turns_.stop();
        return;
    }
    later_[next_++]->ensureBuilt();
}

} // namespace leerkist
