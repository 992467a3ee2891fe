// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace leerkist::testsupport {

// Ends the test program with a failure when the scope it guards has not been left in time: a call that
// hangs then fails its test instead of holding the whole run until CTest's timeout. For tests that cannot
// run the call in a forked child, such as those driving windows.
class Deadline {
public:
    Deadline(std::chrono::milliseconds limit, std::string what)
        : what_(std::move(what)), watcher_([this, limit] { watch(limit); }) {}
    ~Deadline() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            left_ = true;
        }
        done_.notify_one();
        watcher_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    void watch(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!done_.wait_for(lock, limit, [this] { return left_; })) {
            std::fprintf(stderr, "FAILED: %s did not return within %lld ms\n", what_.c_str(),
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

    std::string what_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool left_ = false;
    std::thread watcher_; // last: it starts watching once everything above is in place
};

} // namespace leerkist::testsupport
