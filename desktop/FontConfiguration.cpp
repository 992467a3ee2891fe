// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace leerkist {

namespace {

void load() {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return;
    // The same files FcInit reads (FONTCONFIG_FILE or the system's fonts.conf), and the font caches.
    bool usable = FcConfigParseAndLoad(config, nullptr, FcTrue) == FcTrue;
    if (usable) {
        // Without a cache folder fontconfig would scan every font file; FcInit supplies defaults then, so it
        // is left to do so.
        FcStrList* cacheDirs = FcConfigGetCacheDirs(config);
        usable = cacheDirs != nullptr && FcStrListNext(cacheDirs) != nullptr;
        FcStrListDone(cacheDirs);
    }
    // The current configuration holds a reference of its own.
    if (usable && FcConfigBuildFonts(config) == FcTrue)
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

} // namespace

void loadFontConfiguration() {
    static std::once_flag once;
    std::call_once(once, load);
}

} // namespace leerkist
