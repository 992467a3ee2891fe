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
svg_to_png Form1 670 606
"$CONVERT" "$tmp/Form1.png" "${flat[@]}" -type TrueColor -colorspace sRGB \
    -quality 90 "$here/Form1.jpg"

# Teacher: plain 24-bit uncompressed BMP (BITMAPINFOHEADER, BI_RGB).
svg_to_png Form2 500 500
"$CONVERT" "$tmp/Form2.png" -background white -alpha remove -alpha off \
    -type TrueColor -compress none BMP3:"$here/Form2.bmp"

# Savanna: baseline JPEG at 96 dpi.
svg_to_png Form3 640 455
"$CONVERT" "$tmp/Form3.png" "${flat[@]}" -type TrueColor -colorspace sRGB \
    -density 96 -units PixelsPerInch -interlace none -quality 90 "$here/Form3.jpg"

# Old gentleman: grey picture, but stored as a progressive three-component
# JPEG at 200 dpi. Going through Gray first makes sure no colour tint sneaks in.
svg_to_png Form4 400 521
"$CONVERT" "$tmp/Form4.png" "${flat[@]}" -colorspace Gray -colorspace sRGB \
    -type TrueColor -interlace Plane -density 200 -units PixelsPerInch \
    -quality 90 "$here/Form4.jpg"

# Bear and tiger in the boat.
svg_to_png Form5 400 600
"$CONVERT" "$tmp/Form5.png" "${flat[@]}" -type TrueColor -colorspace sRGB \
    -quality 90 "$here/Form5.jpg"

# Under the sea.
svg_to_png Form6 1024 708
"$CONVERT" "$tmp/Form6.png" "${flat[@]}" -type TrueColor -colorspace sRGB \
    -quality 90 "$here/Form6.jpg"

echo "pictures rendered in $here"
