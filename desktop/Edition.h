// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ResultsFile.h"

#include <QPoint>
#include <QString>
#include <array>

namespace leerkist {

// The two programs built from the same sources: with music on the closing window, and silent.
enum class Edition { Music, Silent };

// Everything in which the two editions differ, in one place.
struct EditionTraits {
    std::array<QPoint, 6> windowPositions; // frame positions of the six windows in chain order
    const char* styleName; // the windows' style sheets select the edition by this value of "edition"
    QString closingCaption;
    bool hasMusic;
    NumberItemStyle arithmeticItems;
    bool riddleSaysWellDone; // the riddle praises a right last answer before recording
    QPoint praisePosition; // where the closing window's praise stands
    const char* desktopId; // the desktop entry, AppStream component and Wayland app id of the program
};

const EditionTraits& traitsOf(Edition edition);

} // namespace leerkist
