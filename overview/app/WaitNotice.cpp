// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/app/WaitNotice.h"

#include <utility>

namespace leerkist::overview {

QString folderWaitText(const QString& folder) {
    return QStringLiteral("de map %1 reageert niet; het programma wacht tot die weer reageert …").arg(folder);
}

QString writeWaitText(const QString& file) {
    return QStringLiteral("bij het schrijven van %1 reageert een map niet; het programma wacht tot die weer "
                          "reageert …")
        .arg(file);
}

WaitNotice::WaitNotice(QString text, std::function<void(const QString&)> say, std::chrono::milliseconds delay)
    : text_(std::move(text)), say_(std::move(say)), watcher_([this, delay] { watch(delay); }) {}

WaitNotice::~WaitNotice() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        workDone_ = true;
    }
    finished_.notify_one();
    watcher_.join();
}

void WaitNotice::answered() {
    const std::lock_guard<std::mutex> lock(mutex_);
    lastAnswer_ = std::chrono::steady_clock::now();
}

void WaitNotice::watch(std::chrono::milliseconds delay) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (finished_.wait_until(lock, lastAnswer_ + delay, [this] { return workDone_; }))
            return;
        if (std::chrono::steady_clock::now() >= lastAnswer_ + delay) {
            say_(text_);
            return;
        }
    }
}

} // namespace leerkist::overview
