// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <pthread.h>
#include <system_error>
#include <thread>

namespace leerkist::testsupport {

// Makes every thread started meanwhile fail for want of memory, as when the system's limit of threads is
// reached: the default stack of a new thread is larger than any address space.
class NoThreadsToBeHad {
  public:
    NoThreadsToBeHad() {
        if (::pthread_getattr_default_np(&before_) != 0)
            return;
        pthread_attr_t huge;
        ::pthread_attr_init(&huge);
        const bool set = ::pthread_attr_setstacksize(&huge, std::size_t(1) << 60) == 0 &&
                         ::pthread_setattr_default_np(&huge) == 0;
        ::pthread_attr_destroy(&huge);
        if (!set)
            return;
        changed_ = true;
        try {
            std::thread([] {}).join();
        } catch (const std::system_error&) {
            working_ = true;
        }
    }
    ~NoThreadsToBeHad() {
        if (changed_)
            ::pthread_setattr_default_np(&before_);
        ::pthread_attr_destroy(&before_);
    }
    NoThreadsToBeHad(const NoThreadsToBeHad&) = delete;
    NoThreadsToBeHad& operator=(const NoThreadsToBeHad&) = delete;
    // Whether a thread started now fails indeed.
    bool working() const { return working_; }

  private:
    pthread_attr_t before_{};
    bool changed_ = false;
    bool working_ = false;
};

} // namespace leerkist::testsupport
