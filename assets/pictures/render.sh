#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the screen pictures from their SVG sources into the exact files the
# program loads. Every output is rebuilt from scratch; run from any folder.
# Needs rsvg-convert (librsvg) and ImageMagick 6 (/usr/bin/convert).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
CONVERT=/usr/bin/convert

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# svg_to_png NAME WIDTH HEIGHT -> $tmp/NAME.png at exactly WIDTH x HEIGHT
svg_to_png() {
    rsvg-convert -w "$2" -h "$3" "$here/$1.svg" -o "$tmp/$1.png"
}

# Flatten onto white and drop any alpha: none of the targets keep transparency.
flat=(-background white -alpha remove -alpha off -strip)

# Start screen: colour JPEG, quality 90.
svg_to_png spelling1 670 606
"$CONVERT" "$tmp/spelling1.png" "${flat[@]}" -type TrueColor -colorspace sRGB \
    -quality 90 "$here/spelling1.jpg"

# Teacher: plain 24-bit uncompressed BMP (BITMAPINFOHEADER, BI_RGB).
svg_to_png arithmetic1 500 500
"$CONVERT" "$tmp/arithmetic1.png" -background white -alpha remove -alpha off \
    -type TrueColor -compress none BMP3:"$here/arithmetic1.bmp"

# Savanna: baseline JPEG at 96 dpi.
svg_to_png spelling2 640 455
"$CONVERT" "$tmp/spelling2.png" "${flat[@]}" -type TrueColor -colorspace sRGB \
    -density 96 -units PixelsPerInch -interlace none -quality 90 "$here/spelling2.jpg"

# Old gentleman: grey picture, but stored as a progressive three-component
# JPEG at 200 dpi. Going through Gray first makes sure no colour tint sneaks in.
svg_to_png arithmetic2 400 521
"$CONVERT" "$tmp/arithmetic2.png" "${flat[@]}" -colorspace Gray -colorspace sRGB \
    -type TrueColor -interlace Plane -density 200 -units PixelsPerInch \
    -quality 90 "$here/arithmetic2.jpg"

# Bear and tiger in the boat.
svg_to_png riddle 400 600
"$CONVERT" "$tmp/riddle.png" "${flat[@]}" -type TrueColor -colorspace sRGB \
    -quality 90 "$here/riddle.jpg"

# Under the sea.
svg_to_png closing 1024 708
"$CONVERT" "$tmp/closing.png" "${flat[@]}" -type TrueColor -colorspace sRGB \
    -quality 90 "$here/closing.jpg"

echo "pictures rendered in $here"
