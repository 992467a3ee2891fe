// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Edition.h"

namespace leerkist {

// Keeps one constant table per edition and returns a reference to it; both are built on the first
// call and last until the program ends.
const EditionTraits& traitsOf(Edition edition) {
    static const EditionTraits music{
        {QPoint(312, 18), QPoint(339, 43), QPoint(218, 51), QPoint(178, 385), QPoint(168, 348), QPoint(104, -12)},
        "music",
        QStringLiteral("The End"),
        true,
        NumberItemStyle::Parenthesised,
        false,
        QPoint(376, 256),
        "io.github.leerkist.Leerkist"};
    // Values bind to the fields of EditionTraits by position, so a new field needs its value in
    // both tables at the same place.
    static const EditionTraits silent{
        {QPoint(223, 112), QPoint(357, 134), QPoint(218, 51), QPoint(220, 485), QPoint(181, -5), QPoint(121, -7)},
        "silent",
        QStringLiteral("Form6"),
        false,
        NumberItemStyle::Plain,
        true,
        QPoint(344, 256),
        "io.github.leerkist.LeerkistStil"};
    return edition == Edition::Music ? music : silent;
}

} // namespace leerkist
