#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher's working folder, case by case: LEERKIST_HOME first, then the administrator's setting with
# the login name for %u, then ~/Leerkist; a folder it makes is never open to others. A setting or login that
# could put two children in one folder is refused, and so is a folder that cannot be made or filled: one line
# on standard error, exit status 1, nothing made, and the program started only to tell the child on screen
# that Leerkist cannot begin. Each case runs in a fresh folder T with HOME=T/home, the setting at T/werkmap
# and a stand-in `id` that gives the login of the case. Usage: check_launcher_folder.sh LAUNCHER
set -uo pipefail
launcher=$1
# The installed tune, beside the launcher's programs.
tune=$(dirname "$launcher")/../share/DiepInTheZee.mp3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# An unprivileged user must reach the cases' folders.
chmod 755 "$scratch"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir "$scratch/bin"
cat > "$scratch/bin/id" <<'STUB'
#!/bin/sh
[ "$1" = -un ] && { printf '%s\n' "$CASE_LOGIN"; exit 0; }
exec /usr/bin/id "$@"
STUB
chmod +x "$scratch/bin/id"

# How a case that needs an unprivileged user runs the launcher: as it is when the test is not root; as root,
# as nobody (root makes any folder, whatever the modes).
unprivileged=()
unprivileged_missing=
if [ "$(/usr/bin/id -u)" -eq 0 ]; then
    unprivileged=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    "${unprivileged[@]}" test -x "$launcher" 2>/dev/null ||
        unprivileged_missing="user 65534 cannot run $launcher through setpriv"
fi

# The program the launcher starts when it cannot begin: asked only to say so, with nothing else.
told_child='[--kan-niet-starten]'

# name | LEERKIST_HOME | setting file (- none, DIR a folder, else its text with \n) | made in T first (a shell
# command, - nothing) | user (- the test's own, unprivileged) | login | expected: "folder PATH MODE" or
# "refused PART-OF-THE-MESSAGE"; T stands for the case's folder.
cases='
environment wins over the setting | T/eigen | T/klas/%u | - | - | anna | folder T/eigen 750
setting with %u, folder made | - | T/klas/%u | - | - | anna | folder T/klas/anna 750
comments, blank lines and spaces around the path left out | - | # groep 4\n\n   \n  T/klas/%u  \n# eind | - | - | bram | folder T/klas/bram 750
a class share with setgid passes its group on | - | T/klas/%u | mkdir -m 2750 klas | - | anna | folder T/klas/anna 2750
every %u is replaced | - | T/klas/%u/leerkist-%u | - | - | anna | folder T/klas/anna/leerkist-anna 750
login with a space and sed characters | - | T/klas/%u | - | - | an na&\1 | folder T/klas/an na&\1 750
no setting: the home folder | - | - | - | - | anna | folder T/home/Leerkist 750
a setting that starts with a byte order mark | - | \xEF\xBB\xBFT/klas/%u\n | - | - | anna | folder T/klas/anna 750
a setting with comments only names no folder | - | # nog niet ingesteld\n | - | - | anna | refused noemt geen map
an empty setting names no folder | - |  | - | - | anna | refused noemt geen map
setting without %u | - | T/klas/groep4 | - | - | anna | refused moet %u
setting whose %k is not the last part | - | T/klas/%k/leerkist | - | - | anna | refused laatste deel
setting with %k twice | - | T/%k/%k | - | - | anna | refused laatste deel
setting with %k inside a folder name | - | T/klas/kind-%k | - | - | anna | refused laatste deel
setting whose class is undone by .. | - | T/klas/../%k | - | - | anna | refused . of ..
setting whose %u is undone by .. | - | T/klas/%u/.. | - | - | anna | refused . of ..
setting that gives no absolute path | - | klas/%u | - | - | anna | refused volledig pad
two folder lines | - | T/klas/%u\nT/andere/%u | - | - | anna | refused meer dan één regel
setting that cannot be read | - | DIR | - | - | anna | refused kan niet gelezen worden
empty login | - | T/klas/%u | - | - | | refused inlognaam
login . | - | T/klas/%u | - | - | . | refused inlognaam
login .. | - | T/klas/%u | - | - | .. | refused inlognaam
login with a slash | - | T/klas/%u | - | - | anna/../bram | refused inlognaam
a file where the class folder should be | - | T/klas/%u | touch klas | - | anna | refused kan niet gemaakt worden
a class share where children cannot make folders | - | T/klas/%u | mkdir -m 555 klas | unprivileged | anna | refused kan niet gemaakt worden
a folder of LEERKIST_HOME that cannot be made | T/bestand/eigen | - | touch bestand | - | anna | refused kan niet gemaakt worden
a riddle that cannot be copied into the folder | T/eigen | - | mkdir eigen && ln -s nergens/Raadsel.txt eigen/Raadsel.txt | - | anna | refused Raadsel.txt
'

trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; printf '%s' "${s%"${s##*[![:space:]]}"}"; }
row=0
while IFS='|' read -r name home setting made user login expected; do
    [ -n "$name" ] || continue
    row=$((row + 1))
    name=$(trim "$name"); home=$(trim "$home"); setting=$(trim "$setting"); made=$(trim "$made")
    user=$(trim "$user"); login=$(trim "$login"); expected=$(trim "$expected")
    as_user=()
    if [ "$user" = unprivileged ]; then
        if [ -n "$unprivileged_missing" ]; then
            echo "case: $name: skipped, $unprivileged_missing"
            continue
        fi
        as_user=("${unprivileged[@]}")
    fi
    t="$scratch/case$row"
    mkdir -p "$t/home"
    env_home=()
    [ "$home" = - ] || env_home=(LEERKIST_HOME="${home//T/$t}")
    case "$setting" in
    -) ;;
    DIR) mkdir "$t/werkmap" ;;
    *) printf '%b' "${setting//T\//$t/}" > "$t/werkmap" ;;
    esac
    [ "$made" = - ] || (cd "$t" && eval "$made") || fail "$name: could not prepare: $made"
    : > "$t/out"; : > "$t/err"
    before=$(cd "$t" && find . | sort)
    status=0
    "${as_user[@]}" env -u LEERKIST_HOME "${env_home[@]}" HOME="$t/home" LEERKIST_SETTING="$t/werkmap" \
        CASE_LOGIN="$login" PATH="$scratch/bin:$PATH" "$launcher" > "$t/out" 2> "$t/err" || status=$?
    kind=${expected%% *}
    detail=${expected#* }
    if [ "$kind" = folder ]; then
        want_mode=${detail##* }
        want_folder=${detail% *}
        want_folder=${want_folder//T\//$t/}
        [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$t/err")"
        [ -s "$t/err" ] && fail "$name: said on standard error: $(cat "$t/err")"
        [ "$(sed -n 1p "$t/out")" = "[]" ] || fail "$name: the program was started with $(sed -n 1p "$t/out")"
        [ "$(sed -n 2p "$t/out")" = "$want_folder" ] || fail "$name: started in '$(sed -n 2p "$t/out")', not '$want_folder'"
        [ "$(sed -n 3p "$t/out")" = "$want_mode" ] || fail "$name: folder mode $(sed -n 3p "$t/out"), not $want_mode"
        # The tune is a link to the installed one, not a copy per child; the riddle is a copy.
        [ -L "$want_folder/DiepInTheZee.mp3" ] && cmp -s "$want_folder/DiepInTheZee.mp3" "$tune" ||
            fail "$name: the tune is not a link to the installed one"
        [ -f "$want_folder/Raadsel.txt" ] && [ ! -L "$want_folder/Raadsel.txt" ] || fail "$name: no riddle of its own"
    else
        [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
        [ "$(cat "$t/out")" = "$told_child" ] ||
            fail "$name: the program was not started only to tell the child: '$(tr '\n' ' ' < "$t/out")'"
        [ "$(wc -l < "$t/err")" -eq 1 ] || fail "$name: not one line on standard error: $(cat "$t/err")"
        grep -qF -- "$detail" "$t/err" || fail "$name: message '$(cat "$t/err")' does not say '$detail'"
        # The line is the launcher's, and names where the folder came from.
        case "$(cat "$t/err")" in
        "$(basename "$launcher"): "*) ;;
        *) fail "$name: the line does not start with the launcher's name: $(cat "$t/err")" ;;
        esac
        if [ "$home" = - ]; then source="$t/werkmap"; else source=LEERKIST_HOME; fi
        grep -qF -- "$source" "$t/err" || fail "$name: the line does not name $source: $(cat "$t/err")"
        # No folder of a child made or filled, in the setting's place or the home folder.
        [ "$(cd "$t" && find . | sort)" = "$before" ] ||
            fail "$name: the launcher made $(cd "$t" && find . | sort | comm -13 <(printf '%s\n' "$before") - | tr '\n' ' ')"
    fi
    echo "case: $name: $(tr '\n' ' ' < "$t/err")$(tr '\n' ' ' < "$t/out" | sed "s|$t|T|g")"
done <<<"$cases"

[ "$row" -gt 0 ] || fail "no cases were read"
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "the launcher chose every working folder, or refused and told the child, as expected"
