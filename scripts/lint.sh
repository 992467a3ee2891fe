#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Static checks: the whole tree built with clazy, Qt's own checker, at level 1 plus the level-2 checks that
# fit this code, failing on any finding; then the package checks (reuse, appstreamcli, desktop-file-validate,
# lintian) on the package built from BUILD_DIR.
# Usage: scripts/lint.sh [BUILD_DIR]   (default: build/default, configured and built)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/default}
cd "$root"

# Level 2 checks left out: qstring-allocations and implicit-casts (the code spells its strings and
# conversions deliberately), missing-typeinfo (no container of ours holds a type Qt must move).
checks=level1,missing-qobject-macro,copyable-polymorphic,function-args-by-value,function-args-by-ref
checks+=,ctor-missing-parent-argument,rule-of-three,virtual-call-ctor,base-class-event,old-style-connect
checks+=,returning-void-expression,static-pmf,global-const-char-pointer

clazy_build=$root/build/clazy
# Generated code (moc, uic, rcc) and Qt's own headers are not ours to fix.
export CLAZY_IGNORE_DIRS="(.*_autogen.*|/usr/include/.*)"
unset CLAZY_CHECKS # the checks go to each target of ours through LEERKIST_CLAZY_CHECKS
cmake -S "$root" -B "$clazy_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clazy \
    -DLEERKIST_CLAZY_CHECKS="$checks" -DBUILD_TESTING=ON >/dev/null
# Everything is compiled afresh so that every file is checked, not only those changed since the last run.
cmake --build "$clazy_build" --target clean >/dev/null
cmake --build "$clazy_build" -j "$(nproc)" -- -k 0 2>&1 | tee "$clazy_build/clazy.log" | grep -E 'warning:|error:' || true
if grep -qE 'warning:|error:' "$clazy_build/clazy.log"; then
    echo "lint: clazy reported $(grep -cE 'warning:|error:' "$clazy_build/clazy.log") finding(s)"
    exit 1
fi
echo "lint: clazy reports nothing"

"$root/scripts/lint-package.sh" "$build"
