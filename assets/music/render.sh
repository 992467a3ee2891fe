#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds data/DiepInTheZee.mp3 from DiepInTheZee.notes.
# Needs python3 and lame; works from any folder.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/data/DiepInTheZee.mp3"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

python3 "$here/synth.py" "$here/DiepInTheZee.notes" "$tmp/DiepInTheZee.wav"

mkdir -p "$root/data"
lame --silent -b 128 -q 2 \
    --tt "Diep in de zee" --ta "Leerkist" \
    "$tmp/DiepInTheZee.wav" "$tmp/DiepInTheZee.mp3"
mv "$tmp/DiepInTheZee.mp3" "$out"
echo "wrote $out"
