// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/MessageBoxes.h"

#include <exception>
#include <utility>

namespace leerkist {

// Wraps an event handler so that no exception crosses Qt's event code: a failure abandons the rest of
// the handler and is shown in the error report, and the program goes on.
template <class Handler>
auto guarded(Handler handler) {
    return [handler = std::move(handler)](auto&&...) {
        try {
            handler();
        } catch (const std::exception& error) {
            showErrorReport(error);
        }
    };
}

} // namespace leerkist
