#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher on a PC that several children share under one login (a setting ending in /%k), with the real
# chooser "Wie ben jij?" driven by the keyboard through the X server (xdotool), case by case: the chosen
# child's folder is the working folder of a stand-in exercise program, Escape starts nothing, a link out of
# the class is not offered, and a class with no child or that cannot be read is refused with one line naming
# the setting. Then once with the real exercise program: the child's first exercise writes its results in
# the chosen folder. Run under xvfb-run. Usage: check_launcher_choice.sh STAND_IN_LAUNCHER REAL_LAUNCHER
set -uo pipefail
launcher=$1
real_launcher=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A stand-in `id` gives the login of the case, for a setting with %u as well as %k.
mkdir "$scratch/bin"
cat > "$scratch/bin/id" <<'STUB'
#!/bin/sh
[ "$1" = -un ] && { printf '%s\n' "$CASE_LOGIN"; exit 0; }
exec /usr/bin/id "$@"
STUB
chmod +x "$scratch/bin/id"
# Qt's runtime folder, so that nothing but the launcher's own lines reach standard error.
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Waits until a window with exactly this caption is shown; false after 20 s.
# The caption is matched whole, its "?" as itself.
wait_for_window() { timeout 15 xdotool search --sync --onlyvisible --name "^${1//\?/\\?}\$" >/dev/null 2>&1; }
# The window takes the keyboard once shown.
keys() { sleep 0.3; xdotool key --delay 40 "$@"; }

# Folder names that are no login on any machine, so the names shown are the folders' own: capitals.
# name | setting (T the case's folder) | made in T first | login | what the child does (xdotool keys, or
# "none" when no window should come) | expected: "folder PATH" or "refused PART-OF-THE-MESSAGE" or "nothing"
cases='
letters typed and Enter choose that child | T/klas/%k | mkdir -p klas/Fien klas/Pluk klas/Wiebe | klaspc | w i Return | folder T/klas/Wiebe
the first letter again goes on to the next name with it | T/klas/%k | mkdir -p klas/Fien klas/Pluk klas/Puck | klaspc | p p Return | folder T/klas/Puck
arrows move along the names | T/klas/%k | mkdir -p klas/Fien klas/Pluk klas/Wiebe | klaspc | Right Right Left Return | folder T/klas/Pluk
Tab moves along the names | T/klas/%k | mkdir -p klas/Fien klas/Pluk klas/Wiebe | klaspc | Tab Tab Return | folder T/klas/Wiebe
the login names the class | T/klas/%u/%k | mkdir -p klas/groep3/Fien klas/groep4/Pluk | groep3 | Return | folder T/klas/groep3/Fien
Escape starts nothing | T/klas/%k | mkdir -p klas/Fien klas/Pluk | klaspc | Escape | nothing
a link out of the class is not offered | T/klas/%k | mkdir -p klas/Fien elders/Zoef && ln -s ../elders/Zoef klas/Zoef | klaspc | Right z o Return | folder T/klas/Fien
a link to the class itself is not offered | T/klas/%k | mkdir -p klas/Fien && ln -s . klas/Zoef | klaspc | Right z o Return | folder T/klas/Fien
a class with no child folder yet | T/klas/%k | mkdir klas | klaspc | none | refused heeft nog geen map van een kind
a class of links out, a hidden folder and a file only | T/klas/%k | mkdir -p klas/.oud elders/Zoef && ln -s ../elders/Zoef klas/Zoef && touch klas/Lies | klaspc | none | refused heeft nog geen map van een kind
a class folder that is not there | T/klas/%k | - | klaspc | none | refused kan niet gelezen worden
'

trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; printf '%s' "${s%"${s##*[![:space:]]}"}"; }
row=0
while IFS='|' read -r name setting made login actions expected; do
    [ -n "$name" ] || continue
    row=$((row + 1))
    name=$(trim "$name"); setting=$(trim "$setting"); made=$(trim "$made"); login=$(trim "$login")
    actions=$(trim "$actions"); expected=$(trim "$expected")
    t="$scratch/case$row"
    mkdir -p "$t/home"
    printf '%s\n' "${setting//T\//$t/}" > "$t/werkmap"
    [ "$made" = - ] || (cd "$t" && eval "$made") || fail "$name: could not prepare: $made"
    : > "$t/out"; : > "$t/err"
    before=$(cd "$t" && find . | sort)
    env -u LEERKIST_HOME HOME="$t/home" LEERKIST_SETTING="$t/werkmap" CASE_LOGIN="$login" \
        PATH="$scratch/bin:$PATH" "$launcher" > "$t/out" 2> "$t/err" &
    pid=$!
    if [ "$actions" != none ]; then
        if wait_for_window 'Wie ben jij?'; then
            # shellcheck disable=SC2086 # the keys of the case, one word each
            keys $actions
        else
            fail "$name: no window \"Wie ben jij?\""
        fi
    fi
    # The launcher ends once the stand-in has reported, or at once after Escape or a refusal.
    status=0
    timeout 20 tail --pid=$pid -f /dev/null || { pkill -P $pid; kill $pid; fail "$name: the launcher did not end"; }
    wait $pid || status=$?
    kind=${expected%% *}
    detail=${expected#* }
    case "$kind" in
    folder)
        want=${detail//T\//$t/}
        [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$t/err")"
        [ "$(sed -n 1p "$t/out")" = "[]" ] || fail "$name: the program was started with '$(sed -n 1p "$t/out")'"
        [ "$(sed -n 2p "$t/out")" = "$want" ] || fail "$name: started in '$(sed -n 2p "$t/out")', not '$want'"
        [ -e "$want/Raadsel.txt" ] && [ -e "$want/DiepInTheZee.mp3" ] || fail "$name: riddle and tune not in $want"
        ;;
    nothing)
        [ "$status" -eq 0 ] || fail "$name: exit status $status, not 0"
        [ ! -s "$t/out" ] || fail "$name: the program was started: $(tr '\n' ' ' < "$t/out")"
        [ ! -s "$t/err" ] || fail "$name: said on standard error: $(cat "$t/err")"
        [ "$(cd "$t" && find . | sort)" = "$before" ] || fail "$name: the launcher made or copied files"
        ;;
    refused)
        [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
        [ "$(cat "$t/out")" = '[--kan-niet-starten]' ] ||
            fail "$name: the program was not started only to tell the child: '$(tr '\n' ' ' < "$t/out")'"
        [ "$(wc -l < "$t/err")" -eq 1 ] || fail "$name: not one line on standard error: $(cat "$t/err")"
        grep -qF -- "$t/werkmap" "$t/err" || fail "$name: the line does not name the setting: $(cat "$t/err")"
        grep -qF -- "$detail" "$t/err" || fail "$name: message '$(cat "$t/err")' does not say '$detail'"
        [ "$(cd "$t" && find . | sort)" = "$before" ] || fail "$name: the launcher made or copied files"
        ;;
    esac
    echo "case: $name: $(sed "s|$t|T|g" "$t/err" | tr '\n' ' ')$(sed "s|$t|T|g" "$t/out" | tr '\n' ' ')"
done <<<"$cases"
[ "$row" -gt 0 ] || fail "no cases were read"

# Once whole with the real exercise program: the child picks its name, SPELLEN 1 comes up in its folder,
# and the first exercise, copied once and given up, leaves the results file there.
t="$scratch/real"
mkdir -p "$t/home" "$t/klas/Fien" "$t/klas/Pluk"
printf '%s\n' "$t/klas/%k" > "$t/werkmap"
env -u LEERKIST_HOME HOME="$t/home" LEERKIST_SETTING="$t/werkmap" CASE_LOGIN=klaspc PATH="$scratch/bin:$PATH" \
    "$real_launcher" > "$t/out" 2> "$t/err" &
pid=$!
# Answers every message box the exercise shows (caption: the program's title) with Enter.
answer_boxes() {
    wait_for_window P_leerkist || { fail "real program: no message box"; return; }
    while timeout 1 xdotool search --sync --onlyvisible --name '^P_leerkist$' >/dev/null 2>&1; do
        keys Return
        sleep 0.5
    done
}
if wait_for_window 'Wie ben jij?'; then
    keys p l Return
    if wait_for_window 'SPELLEN 1'; then
        [ "$(readlink "/proc/$pid/cwd")" = "$t/klas/Pluk" ] ||
            fail "real program: works in '$(readlink "/proc/$pid/cwd")', not $t/klas/Pluk"
        keys Tab
        xdotool type --delay 40 stoel
        keys Tab Return
        answer_boxes
        keys Tab Return
        answer_boxes
        wait_for_window 'REKENEN 1' || fail "real program: REKENEN 1 did not come after SPELLEN 1"
        [ -s "$t/klas/Pluk/UitkomstenKind.txt" ] || fail "real program: no results file in the chosen folder"
        [ ! -e "$t/klas/Fien/UitkomstenKind.txt" ] || fail "real program: results in the folder not chosen"
    else
        fail "real program: SPELLEN 1 did not come up"
    fi
else
    fail "real program: no window \"Wie ben jij?\""
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "real program: the chosen folder holds $(ls "$t/klas/Pluk" | tr '\n' ' ')"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "the launcher started the chosen child's folder, nothing on Escape, and refused an empty class, as expected"
