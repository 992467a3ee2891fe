// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/ChainWindow.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace leerkist {

// Builds the later windows of the chain in the background of the event loop: nothing until the first
// window has been painted, so its first paint waits for no other window, then one window per idle turn,
// in chain order, so the child's typing and clicking are never held up for long. A window that is shown
// or looked into earlier builds itself at once and is skipped here.
class IdleWindowBuilder : public QObject {
    Q_OBJECT
public:
    IdleWindowBuilder(QWidget* first, const std::vector<ChainWindow*>& later, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNext();

    std::vector<QPointer<ChainWindow>> later_;
    std::size_t next_ = 0;
    QTimer turns_;
};

} // namespace leerkist
