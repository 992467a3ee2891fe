// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The peak resident memory so far (VmHWM) of the process whose status file is given ("/proc/self/status"
// or "/proc/PID/status"), in KiB; 0 when it cannot be read.
inline long peakResidentKiB(const std::string& statusFile) {
    std::FILE* status = std::fopen(statusFile.c_str(), "r");
    if (status == nullptr)
        return 0;
    long kib = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kib = std::atol(line + 6);
    std::fclose(status);
    return kib;
}
