// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Edition.h"

namespace leerkist {

const EditionTraits& traitsOf(Edition edition) {
    // The music edition's main window has the colour of an active caption's gradient end.
    static const EditionTraits music{
        {QPoint(312, 18), QPoint(339, 43), QPoint(218, 51), QPoint(178, 385), QPoint(168, 348), QPoint(104, -12)},
        QColor(185, 209, 234),
        QStringLiteral("The End"),
        true,
        NumberItemStyle::Parenthesised,
        false,
        QPoint(376, 256),
        "io.github.leerkist.Leerkist"};
    static const EditionTraits silent{
        {QPoint(223, 112), QPoint(357, 134), QPoint(218, 51), QPoint(220, 485), QPoint(181, -5), QPoint(121, -7)},
        QColor(166, 202, 240),
        QStringLiteral("Form6"),
        false,
        NumberItemStyle::Plain,
        true,
        QPoint(344, 256),
        "io.github.leerkist.LeerkistStil"};
    return edition == Edition::Music ? music : silent;
}

} // namespace leerkist
