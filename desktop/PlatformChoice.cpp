// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/PlatformChoice.h"

#include <cstdlib>
#include <cstring>

namespace leerkist {

namespace {

// Unset and empty count alike, as they do for Qt.
bool environmentEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0';
}

} // namespace

bool platformChosen(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return !environmentEmpty("QT_QPA_PLATFORM");
}

bool noDesktopToFind(int argc, char** argv) {
    return !platformChosen(argc, argv) && environmentEmpty("DISPLAY") && environmentEmpty("WAYLAND_DISPLAY");
}

} // namespace leerkist
