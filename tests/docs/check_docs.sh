#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The documents a reader follows: the README stays short (at most 12,000 bytes, the rest lies in docs/ and
# bench/), and every relative link and picture in the README, docs/*.md and bench/README.md leads to a file
# or folder that is there. Links to the web and to a place in the same page are left alone.
# Usage: check_docs.sh SOURCE_DIR
set -euo pipefail
root=${1:?usage: $0 SOURCE_DIR}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

readme_size=$(wc -c <"$root/README.md")
[ "$readme_size" -le 12000 ] || fail "README.md has $readme_size bytes, more than 12000"

checked=0
for page in "$root/README.md" "$root"/docs/*.md "$root/bench/README.md"; do
    [ -e "$page" ] || { fail "no such page: $page"; continue; }
    dir=$(dirname "$page")
    # Every Markdown link or picture: ](target) or ](target "title").
    while IFS= read -r target; do
        target=${target%% *}
        case "$target" in
        http://* | https://* | mailto:* | \#*) continue ;;
        esac
        path=${target%%#*}
        checked=$((checked + 1))
        [ -e "$dir/$path" ] || fail "${page#"$root"/}: link to $target, which is not there"
    done < <(grep -oE '\]\([^)]+\)' "$page" | sed -e 's/^](//' -e 's/)$//')
done
[ "$checked" -gt 0 ] || fail "no link was found to check"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "README.md: $readme_size bytes; $checked links, each to a file that is there"
