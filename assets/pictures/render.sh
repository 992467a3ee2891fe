#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the screen pictures from their SVG sources into the exact files the
# program loads, and the same artwork at two and three times the size for
# high-density screens (NAME@2x, NAME@3x). Every output is rebuilt from scratch;
# run from any folder.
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

# High-density variants, drawn from the source at N times the size, so a screen
# at scale 1.25 to 3 shows artwork at its own density rather than the 1x picture
# enlarged. JPEG quality 90 where the 1x is a JPEG, PNG where it is lossless.
# variants NAME WIDTH HEIGHT jpg|png [extra convert options]
variants() {
    local name=$1 width=$2 height=$3 format=$4 n
    shift 4
    for n in 2 3; do
        rsvg-convert -w $((width * n)) -h $((height * n)) "$here/$name.svg" -o "$tmp/$name@${n}x.png"
        if [[ $format == jpg ]]; then
            "$CONVERT" "$tmp/$name@${n}x.png" "${flat[@]}" "$@" -type TrueColor -colorspace sRGB \
                -quality 90 "$here/$name@${n}x.jpg"
        else
            "$CONVERT" "$tmp/$name@${n}x.png" "${flat[@]}" "$@" PNG24:"$here/$name@${n}x.png"
        fi
    done
}
variants spelling1 670 606 jpg
variants arithmetic1 500 500 png
variants spelling2 640 455 jpg
variants arithmetic2 400 521 jpg -colorspace Gray
variants riddle 400 600 jpg
variants closing 1024 708 jpg

echo "pictures rendered in $here"
