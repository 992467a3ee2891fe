// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace leerkist::overview {

// How long a folder may keep the program waiting before it says so: a share that stops answering holds
// a file call for as long as it hangs, and a teacher should not take that for a program that hangs.
inline constexpr std::chrono::milliseconds WaitNoticeDelay = std::chrono::seconds(5);

// "de map /mnt/klas/4b reageert niet; het programma wacht tot die weer reageert …"
QString folderWaitText(const QString& folder);
// The same while writing a file: "bij het schrijven van /mnt/klas/4b.csv reageert een map niet; …"
QString writeWaitText(const QString& file);

// Says once that the work of its scope is still waiting, when the scope has not been left within
// `delay` of the last sign that the folder answers (answered()): a share that is only slow is not said to
// hang. The work goes on in the caller's thread undisturbed, for as long as it takes; a thread of the
// notice's own only waits for it, and leaving the scope wakes and ends that thread at once.
class WaitNotice {
public:
    // `say` is called at most once, from the notice's thread, with `text`; it has returned when the
    // notice is destroyed.
    WaitNotice(QString text, std::function<void(const QString&)> say,
               std::chrono::milliseconds delay = WaitNoticeDelay);
    ~WaitNotice();
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;

    // The folder just answered, so the wait starts again; from any thread.
    void answered();

private:
    void watch(std::chrono::milliseconds delay);

    const QString text_;
    const std::function<void(const QString&)> say_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool workDone_ = false;
    std::chrono::steady_clock::time_point lastAnswer_ = std::chrono::steady_clock::now();
    std::thread watcher_; // last: it starts watching once everything above is in place
};

} // namespace leerkist::overview
