#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the whole-number rule, the riddle reader and the results file reader with libFuzzer (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) for a bounded time each. Inputs that make a target fail are copied into
# tests/fuzz/regressions/<target>/, where the normal test run replays them.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed" || {
    sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get install -y -q --no-install-recommends clang libclang-rt-14-dev
}
out="$root/build/fuzz"
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root")
clang++ "${flags[@]}" "$root/tests/fuzz/WholeNumberFuzz.cpp" "$root"/core/*.cpp -o "$out/whole_number"
clang++ "${flags[@]}" "$root/tests/fuzz/RiddleGridFuzz.cpp" "$root"/core/*.cpp "$root/exercises/RiddleGrid.cpp" \
    -o "$out/riddle_grid"
clang++ "${flags[@]}" "$root/tests/fuzz/ResultsFileFuzz.cpp" "$root"/core/*.cpp "$root"/exercises/*.cpp \
    "$root"/results/RunRecord.cpp "$root"/results/AnswersLineSplitter.cpp "$root"/results/ResultsFileParser.cpp \
    -o "$out/results_file"

status=0
for target in whole_number riddle_grid results_file; do
    corpus="$out/corpus-$target"
    artifacts="$out/artifacts-$target"
    mkdir -p "$corpus" "$artifacts"
    echo "== $target: ${seconds}s"
    if ! "$out/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -artifact_prefix="$artifacts/" \
        "$corpus" "$root/tests/fuzz/regressions/$target" 2>"$out/$target.log"; then
        status=1
        tail -n 30 "$out/$target.log"
    fi
    grep -E '^(#[0-9]+ +DONE|Done [0-9]+ runs)' "$out/$target.log" | tail -n 1 || true
    for crash in "$artifacts"/*; do
        [ -e "$crash" ] || continue
        cp "$crash" "$root/tests/fuzz/regressions/$target/"
        echo "kept failing input: tests/fuzz/regressions/$target/$(basename "$crash")"
    done
done
exit "$status"
