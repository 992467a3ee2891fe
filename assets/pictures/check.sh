#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the rendered pictures (and the program icon) have exactly the
# file format the program expects. Prints what identify reports for each file
# and exits non-zero if anything is off. Run from any folder.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
icons="$(cd "$here/../icons" && pwd)"
IDENTIFY=/usr/bin/identify

fail=0
bad() { echo "  FAIL: $*"; fail=1; }

# expect FILE LABEL ACTUAL WANTED
expect() {
    if [[ "$3" != "$4" ]]; then bad "$1: $2 is '$3', expected '$4'"; fi
}

fmt='%m %wx%h colorspace=%[colorspace] channels=%[channels] interlace=%[interlace] density=%xx%y %U compression=%C quality=%Q'

# jpeg FILE WIDTHxHEIGHT INTERLACE(baseline|progressive|any) DENSITY(e.g. 96x96 or any)
jpeg() {
    local f="$here/$1"
    if [[ ! -f "$f" ]]; then bad "$1 missing"; return; fi
    echo "$1: $("$IDENTIFY" -format "$fmt" "$f")"
    local info; info="$(file -b "$f")"
    echo "  file: $info"
    expect "$1" format "$("$IDENTIFY" -format '%m' "$f")" JPEG
    expect "$1" size "$("$IDENTIFY" -format '%wx%h' "$f")" "$2"
    expect "$1" colorspace "$("$IDENTIFY" -format '%[colorspace]' "$f")" sRGB
    [[ "$info" == *"components 3"* ]] || bad "$1: not stored with 3 colour components"
    case "$3" in
        baseline)    [[ "$info" == *baseline* ]]    || bad "$1: not a baseline JPEG" ;;
        progressive) [[ "$info" == *progressive* ]] || bad "$1: not a progressive JPEG" ;;
    esac
    if [[ "$4" != any ]]; then
        expect "$1" density "$("$IDENTIFY" -format '%xx%y' "$f")" "$4"
        expect "$1" units "$("$IDENTIFY" -format '%U' "$f")" PixelsPerInch
    fi
    local q; q="$("$IDENTIFY" -format '%Q' "$f")"
    (( q >= 85 && q <= 95 )) || bad "$1: quality $q, expected about 90"
    local size; size=$(stat -c %s "$f")
    (( size < 300000 )) || bad "$1: $size bytes, should stay under 300 KB"
}

# The BMP: check the header fields directly, they matter for the loader.
bmp() {
    local f="$here/$1"
    if [[ ! -f "$f" ]]; then bad "$1 missing"; return; fi
    echo "$1: $("$IDENTIFY" -format "$fmt" "$f")"
    echo "  file: $(file -b "$f")"
    expect "$1" size "$("$IDENTIFY" -format '%wx%h' "$f")" 500x500
    expect "$1" "depth per channel" "$("$IDENTIFY" -format '%z' "$f")" 8
    expect "$1" channels "$("$IDENTIFY" -format '%[channels]' "$f")" srgb
    expect "$1" signature "$(head -c 2 "$f")" BM
    expect "$1" "header size" "$(od -An -tu4 -j14 -N4 "$f" | tr -d ' ')" 40
    expect "$1" "bits per pixel" "$(od -An -tu2 -j28 -N2 "$f" | tr -d ' ')" 24
    expect "$1" "compression (0 = BI_RGB)" "$(od -An -tu4 -j30 -N4 "$f" | tr -d ' ')" 0
    "$IDENTIFY" -verbose "$f" | grep -q 'Compression: None' || bad "$1: identify does not report Compression: None"
    "$IDENTIFY" -verbose "$f" | grep -qi 'alpha:' && bad "$1: has an alpha channel"
    return 0
}

echo "== pictures =="
jpeg spelling1.jpg 670x606 any any
bmp  arithmetic1.bmp
jpeg spelling2.jpg 640x455 baseline 96x96
jpeg arithmetic2.jpg 400x521 progressive 200x200
jpeg riddle.jpg 400x600 any any
jpeg closing.jpg 1024x708 any any

echo "== high-density variants =="
# variants NAME EXT WIDTH HEIGHT: NAME@2x and NAME@3x at two and three times the 1x size
variants() {
    local n f
    for n in 2 3; do
        f="$here/$1@${n}x.$2"
        if [[ ! -f "$f" ]]; then bad "$1@${n}x.$2 missing"; continue; fi
        echo "$1@${n}x.$2: $("$IDENTIFY" -format '%m %wx%h colorspace=%[colorspace]' "$f")"
        expect "$1@${n}x.$2" size "$("$IDENTIFY" -format '%wx%h' "$f")" "$(($3 * n))x$(($4 * n))"
    done
}
variants spelling1 jpg 670 606
variants arithmetic1 png 500 500
variants spelling2 jpg 640 455
variants arithmetic2 jpg 400 521
variants riddle jpg 400 600
variants closing jpg 1024 708

echo "== icon =="
ico="$icons/MAINICON.ico"
if [[ -f "$ico" ]]; then
    echo "MAINICON.ico: $("$IDENTIFY" -format '%m %wx%h colors=%k\n' "$ico")"
    info="$(file -b "$ico")"
    echo "  file: $info"
    [[ "$info" == *"1 icon, 32x32, 16 colors"* ]] || bad "MAINICON.ico: expected one 32x32 icon with 16 colours"
    [[ "$info" == *"4 bits/pixel"* ]] || bad "MAINICON.ico: expected a 4 bits per pixel BMP image"
    [[ "$(od -An -tx1 -j22 -N4 "$ico" | tr -d ' ')" == 28000000 ]] || bad "MAINICON.ico: image is not BMP based"
    expect MAINICON.ico size "$("$IDENTIFY" -format '%wx%h' "$ico")" 32x32
    (( $("$IDENTIFY" -format '%k' "$ico") <= 16 )) || bad "MAINICON.ico: more than 16 colours"
else
    bad "MAINICON.ico missing"
fi
# The window icon: the same image as MAINICON.ico, pixel for pixel.
if [[ -f "$icons/MAINICON.xpm" && -f "$ico" ]]; then
    echo "MAINICON.xpm: $("$IDENTIFY" -format '%m %wx%h channels=%[channels]' "$icons/MAINICON.xpm")"
    expect MAINICON.xpm size "$("$IDENTIFY" -format '%wx%h' "$icons/MAINICON.xpm")" 32x32
    differing="$(/usr/bin/compare -metric AE "$ico" "$icons/MAINICON.xpm" null: 2>&1 || true)"
    expect MAINICON.xpm "pixels differing from MAINICON.ico" "$differing" 0
else
    bad "MAINICON.xpm missing"
fi
for png in leerkist-32.png:32x32 leerkist-64.png:64x64 leerkist-96.png:96x96 leerkist-256.png:256x256; do
    f="$icons/${png%%:*}"
    if [[ -f "$f" ]]; then
        echo "${png%%:*}: $("$IDENTIFY" -format '%m %wx%h colorspace=%[colorspace] channels=%[channels]' "$f")"
        expect "${png%%:*}" size "$("$IDENTIFY" -format '%wx%h' "$f")" "${png##*:}"
    else
        bad "${png%%:*} missing"
    fi
done

if (( fail )); then
    echo "check FAILED"
    exit 1
fi
echo "all pictures and icons OK"
