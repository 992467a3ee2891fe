// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "choosing/NameBadge.h"

#include <QByteArray>

#include <array>
#include <cstdint>

namespace leerkist::choosing {

namespace {

// Colours a child can tell apart and name (red, blue, green, ...), each dark enough for a white letter.
constexpr std::array<QRgb, 12> BadgeColours = {
    0xd32f2f, // red
    0x1565c0, // blue
    0x2e7d32, // green
    0xef6c00, // orange
    0x6a1b9a, // purple
    0x00838f, // sea green
    0xc2185b, // pink
    0x5d4037, // brown
    0x283593, // dark blue
    0x9e9d24, // olive
    0x00695c, // dark green
    0xbf360c, // rust
};

// FNV-1a over the name's UTF-8: the same on every PC and in every run, unlike qHash, whose seed is chosen
// anew at each start.
std::uint32_t stableHash(const QString& name) {
    std::uint32_t hash = 2166136261u;
    const QByteArray bytes = name.toUtf8();
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

NameBadge badgeOf(const QString& name) {
    NameBadge badge;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A letter outside the basic plane is two UTF-16 units: both belong to the initial.
        const char32_t code = name.at(i).isHighSurrogate() && i + 1 < name.size()
                                  ? QChar::surrogateToUcs4(name.at(i), name.at(i + 1))
                                  : name.at(i).unicode();
        if (QChar::isLetterOrNumber(code)) {
            badge.initial = QString::fromUcs4(&code, 1).toUpper();
            break;
        }
    }
    if (badge.initial.isEmpty())
        badge.initial = QStringLiteral("?");
    badge.colour = QColor::fromRgb(BadgeColours[stableHash(name) % BadgeColours.size()]);
    return badge;
}

} // namespace leerkist::choosing
