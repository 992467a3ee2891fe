#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Puts the copyright and licence header at the top of each named file, in the comment syntax of its kind,
# after a shebang or an XML declaration when there is one. A file that already names its licence is left
# as it is, so running this twice changes nothing.
# Usage: scripts/add-spdx-header.sh [--license SPDX-ID] FILE...   (default licence: GPL-3.0-or-later)
set -euo pipefail

license=GPL-3.0-or-later
if [ "${1:-}" = "--license" ]; then
    license=${2:?--license needs an SPDX identifier}
    shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [--license SPDX-ID] FILE..." >&2; exit 2; }

# REUSE-IgnoreStart: the header written below is not this script's own.
copyright="SPDX-FileCopyrightText: 2026 Leerkist developers"
identifier="SPDX-License-Identifier: $license"
# REUSE-IgnoreEnd
status=0
for file in "$@"; do
    if [ ! -f "$file" ]; then
        echo "$file: no such file" >&2; status=1; continue
    fi
    name=$(basename "$file")
    case "$name" in
        *.h | *.hpp | *.cpp | *.c) open='// ' close='' ;;
        CMakeLists.txt | *.cmake | *.sh | *.py | *.in | *.notes | *.desktop | *.yml | *.yaml | .git*) open='# ' close='' ;;
        *.md | *.xml | *.ui | *.svg | *.html) open='<!-- ' close=' -->' ;;
        *.[1-8]) open='.\" ' close='' ;;
        *)
            # Scripts without an extension (such as .ci/run) are known by their shebang.
            if head -c 2 "$file" | grep -q '^#!'; then
                open='# ' close=''
            else
                echo "$file: unknown comment syntax, not changed" >&2; status=1; continue
            fi
            ;;
    esac
    if head -n 20 "$file" | grep -q 'SPDX-License-Identifier:'; then
        continue
    fi
    header=$(printf '%s%s%s\n%s%s%s' "$open" "$copyright" "$close" "$open" "$identifier" "$close")
    tmp=$(mktemp)
    first=$(head -n 1 "$file")
    case "$first" in
        '#!'* | '<?xml'*) { printf '%s\n' "$first"; printf '%s\n' "$header"; tail -n +2 "$file"; } > "$tmp" ;;
        *) { printf '%s\n' "$header"; cat "$file"; } > "$tmp" ;;
    esac
    # Writing through the old file keeps its mode (scripts stay executable).
    cat "$tmp" > "$file"
    rm -f "$tmp"
done
exit "$status"
