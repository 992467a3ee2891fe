#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Leerkist and starts the music edition in the data folder, where the riddle and the tune lie and
# where the results file is written.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
cmake --preset default -S "$root" >/dev/null
cmake --build "$root/build/default" --target P_Leerkist P_Leerkist_Stil
cd "$root/data"
exec "$root/build/default/bin/P_Leerkist" "$@"
