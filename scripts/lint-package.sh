#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks everything a distribution or a software centre looks at: licences and copyright of every file
# (reuse), the software centre metadata (appstreamcli), the desktop entries (desktop-file-validate), and
# the Debian package built from BUILD_DIR (lintian). Every check runs; the script fails when any of them
# reports an error or a warning. Infos from appstreamcli are shown but do not fail.
# Usage: scripts/lint-package.sh BUILD_DIR   (a configured and built tree, e.g. build/default)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=()
# Runs one check, shows its output, and records it as failed on a non-zero exit or on output that matches
# the given pattern of error and warning lines.
check() {
    local name=$1 pattern=$2
    shift 2
    echo "== $name"
    local status=0
    "$@" >"$scratch/out" 2>&1 || status=$?
    cat "$scratch/out"
    if [ "$status" -ne 0 ] || { [ -n "$pattern" ] && grep -qE "$pattern" "$scratch/out"; }; then
        failed+=("$name")
    fi
}

check "reuse lint" "" env -C "$root" reuse lint

for metainfo in "$root"/packaging/*.metainfo.xml; do
    check "appstreamcli $(basename "$metainfo")" '^[EW]: ' appstreamcli validate --no-net --explain "$metainfo"
done

# desktop-file-validate prints nothing for a clean file and exits 0 even for some warnings.
for desktop in "$root"/packaging/*.desktop; do
    check "desktop-file-validate $(basename "$desktop")" '.' desktop-file-validate "$desktop"
done

echo "== cpack"
if (cd "$build" && cpack -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1); then
    deb=$(ls "$scratch"/deb/*.deb)
    echo "built $(basename "$deb")"
    # Lintian will not run as root without being told; the package is only read.
    allow_root=()
    [ "$(id -u)" -eq 0 ] && allow_root=(--allow-root)
    check "lintian $(basename "$deb")" '^[EW]: ' lintian "${allow_root[@]}" --fail-on error,warning "$deb"
else
    cat "$scratch/cpack.log"
    failed+=(cpack)
fi

if ((${#failed[@]})); then
    printf 'lint-package: failed: %s\n' "$(IFS=,; echo "${failed[*]}")"
    exit 1
fi
echo "lint-package: reuse, appstreamcli, desktop-file-validate and lintian report nothing"
