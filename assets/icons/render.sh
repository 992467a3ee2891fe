#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program icon from leerkist.svg:
#   MAINICON.ico      one 32x32 image, 16-colour (4 bits per pixel) BMP with a
#                     1-bit transparency mask, the classic Windows icon format
#   MAINICON.xpm      the same 32x32 image, pixel for pixel, as the program's
#                     window icon: of the formats Qt reads itself, with no plugin
#                     to load, XPM touches the least memory at start-up
#   leerkist-32.png   and leerkist-256.png for the desktop icon theme
#   leerkist-64.png   and leerkist-96.png, the window icon drawn for title bars
#                     at scale 2 and 3
#   leerkist-resultaten-32.png and -256.png, the teacher's overview's icon
# Run from any folder. Needs rsvg-convert and ImageMagick 6 (/usr/bin/convert).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
CONVERT=/usr/bin/convert

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

rsvg-convert -w 256 -h 256 "$here/leerkist.svg" -o "$here/leerkist-256.png"
rsvg-convert -w 32 -h 32 "$here/leerkist.svg" -o "$here/leerkist-32.png"
rsvg-convert -w 64 -h 64 "$here/leerkist.svg" -o "$here/leerkist-64.png"
rsvg-convert -w 96 -h 96 "$here/leerkist.svg" -o "$here/leerkist-96.png"
# The teacher's overview has an icon of its own, for its desktop entry and its window.
rsvg-convert -w 256 -h 256 "$here/leerkist-resultaten.svg" -o "$here/leerkist-resultaten-256.png"
rsvg-convert -w 32 -h 32 "$here/leerkist-resultaten.svg" -o "$here/leerkist-resultaten-32.png"

# A fixed palette made of the icon's own colours and the in-between shades of
# its outlines. Letting the quantiser choose loses the small yellow latch.
"$CONVERT" -size 1x1 \
    xc:'#3b2210' xc:'#6b3510' xc:'#f0a04b' xc:'#c47c38' xc:'#96612e' \
    xc:'#ffd43b' xc:'#9d7b26' \
    xc:'#ff3b30' xc:'#9d2e20' \
    xc:'#2f7dff' xc:'#35508a' \
    xc:'#22c03a' xc:'#2e7125' \
    xc:'#ffffff' +append "$tmp/palette.png"

# Colours: map the 32 px rendering onto the palette without dithering.
# Transparency: keep only fully-on/fully-off (the icon's AND mask).
# Edge pixels that become transparent-off get the outline colour underneath.
"$CONVERT" \
    \( "$here/leerkist-32.png" -background '#3b2210' -alpha remove -alpha off +dither -remap "$tmp/palette.png" \) \
    \( "$here/leerkist-32.png" -alpha extract -threshold 50% \) \
    -alpha off -compose CopyOpacity -composite \
    +dither -colors 16 -define icon:auto-resize=32 ico:"$here/MAINICON.ico"
# Made from the icon file itself, so the two cannot differ.
"$CONVERT" ico:"$here/MAINICON.ico" xpm:"$here/MAINICON.xpm"

echo "icon rendered in $here"
