// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace leerkist::testsupport {

// As root the modes of files do not count: the capabilities to pass over them (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH, CAP_FOWNER) let root write into a folder of mode 0555. These take them away, so a
// mode holds as it does for a teacher's own login; without them (not root) there is nothing to take away.

// For a program about to be started from a forked child (QProcess::setChildProcessModifier): out of the
// bounding set, so the program never gets them, not even as root. Only system calls: safe after fork.
inline void dropPermissionOverridesForThePrograms() {
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        ::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
}

// For this thread, and the threads it starts, while the object lives: out of the effective set (they stay
// permitted, so they come back at the end). A thread started meanwhile keeps the set it started with.
class PermissionsHoldOnThisThread {
public:
    PermissionsHoldOnThisThread() {
        if (!get(before_))
            return;
        __user_cap_data_struct reduced[2] = {before_[0], before_[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[capability / 32].effective &= ~(1u << (capability % 32));
        changed_ = set(reduced);
    }
    ~PermissionsHoldOnThisThread() {
        if (changed_)
            set(before_);
    }
    PermissionsHoldOnThisThread(const PermissionsHoldOnThisThread&) = delete;
    PermissionsHoldOnThisThread& operator=(const PermissionsHoldOnThisThread&) = delete;

private:
    static bool get(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool set(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct before_[2] = {};
    bool changed_ = false;
};

} // namespace leerkist::testsupport
