#pragma once

#include "core/ResultsFile.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <array>

namespace leerkist {

// The two programs built from the same sources: with music on the closing window, and silent.
enum class Edition { Music, Silent };

// Everything in which the two editions differ, in one place.
struct EditionTraits {
    std::array<QPoint, 6> formPositions; // frame positions of Form1 to Form6
    QColor form1Colour;
    QString form6Caption;
    bool hasMusic;
    NumberItemStyle arithmeticItems;
    bool riddleSaysWellDone; // the riddle praises a right last answer before recording
    QPoint closingLabelPosition; // where the closing window's praise stands
};

const EditionTraits& TraitsOf(Edition edition);

} // namespace leerkist
