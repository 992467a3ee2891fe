#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch folder, checks what lands where, runs a launcher against a stand-in
# program, checks the Debian documents and software centre metadata that come with it, then builds the
# .deb and checks its contents and declared dependencies.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
root="$scratch/root/usr"
for f in libexec/leerkist/P_Leerkist libexec/leerkist/P_Leerkist_Stil libexec/leerkist/leerkist-kies \
         libexec/leerkist/leerkist_tune.so bin/leerkist bin/leerkist-stil \
         share/leerkist/Raadsel.txt share/leerkist/DiepInTheZee.mp3 \
         share/icons/hicolor/32x32/apps/leerkist.png share/icons/hicolor/scalable/apps/leerkist.svg \
         share/man/man1/leerkist.1.gz share/man/man1/leerkist-stil.1.gz \
         share/doc/leerkist/copyright share/doc/leerkist/changelog.gz share/lintian/overrides/leerkist \
         share/doc/leerkist/beheerder.md share/doc/leerkist/handleiding.md \
         bin/leerkist-resultaten share/icons/hicolor/32x32/apps/leerkist-resultaten.png \
         share/icons/hicolor/scalable/apps/leerkist-resultaten.svg share/man/man1/leerkist-resultaten.1.gz; do
    [ -e "$root/$f" ] || fail "not installed: $f"
done

# Each edition's desktop entry and metainfo share its id; the metainfo names that entry and the launcher.
for edition in "io.github.leerkist.Leerkist leerkist" "io.github.leerkist.LeerkistStil leerkist-stil" \
               "io.github.leerkist.Resultaten leerkist-resultaten"; do
    read -r id command <<<"$edition"
    desktop="$root/share/applications/$id.desktop"
    metainfo="$root/share/metainfo/$id.metainfo.xml"
    [ -e "$desktop" ] || { fail "not installed: $id.desktop"; continue; }
    [ -e "$metainfo" ] || { fail "not installed: $id.metainfo.xml"; continue; }
    grep -q '^Categories=Education;' "$desktop" || fail "$id.desktop: category"
    grep -qx "Exec=$command" "$desktop" || fail "$id.desktop does not start $command"
    grep -q "<id>$id</id>" "$metainfo" || fail "$id.metainfo.xml: component id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$id.metainfo.xml: launchable"
    grep -q "<binary>$command</binary>" "$metainfo" || fail "$id.metainfo.xml: binary"
    [ -x "$root/bin/$command" ] || fail "$id.metainfo.xml names $command, which is not installed"
done

# Manual pages and the changelog are gzip files that unpack; the changelog's first entry is this version.
# The teacher's overview names its window class, which the program sets to the same id.
grep -qx "StartupWMClass=io.github.leerkist.Resultaten" "$root/share/applications/io.github.leerkist.Resultaten.desktop" \
    || fail "io.github.leerkist.Resultaten.desktop: StartupWMClass"

for page in leerkist leerkist-stil leerkist-resultaten; do
    grep -q "^\.TH ${page^^} 1 " <<<"$(zcat "$root/share/man/man1/$page.1.gz" 2>/dev/null)" || fail "manual page $page.1"
done
changelog_version=$(zcat "$root/share/doc/leerkist/changelog.gz" 2>/dev/null | sed -n '1s/^leerkist (\([^)]*\)).*/\1/p' || true)
[ -n "$changelog_version" ] || fail "changelog.gz has no first entry for leerkist"
# The copyright file is machine readable and carries the full text of the one licence Debian does not ship.
copyright="$root/share/doc/leerkist/copyright"
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "copyright is not in the machine-readable format"
grep -q '^ Creative Commons may be contacted at creativecommons.org.$' "$copyright" || fail "copyright lacks the CC-BY-SA-4.0 text"

# The sound plugin is a shared object of its own and names the C library it uses.
grep -q 'NEEDED.*\[libc\.so' <<<"$(readelf -d "$root/libexec/leerkist/leerkist_tune.so")" || fail "sound plugin not linked against libc"

# The launcher makes the child's folder, fills it with the data files once, and starts the program there.
cat > "$root/libexec/leerkist/P_Leerkist" <<'STUB'
#!/bin/sh
pwd > started-in
STUB
chmod +x "$root/libexec/leerkist/P_Leerkist"
home="$scratch/home/Leerkist"
LEERKIST_HOME="$home" "$root/bin/leerkist"
[ "$(cat "$home/started-in" 2>/dev/null)" = "$home" ] || fail "launcher did not start the program in $home"
cmp -s "$home/Raadsel.txt" "$root/share/leerkist/Raadsel.txt" || fail "launcher did not copy Raadsel.txt"
[ -L "$home/DiepInTheZee.mp3" ] && cmp -s "$home/DiepInTheZee.mp3" "$root/share/leerkist/DiepInTheZee.mp3" ||
    fail "launcher did not link the tune"
echo "eigen raadsel" > "$home/Raadsel.txt"
LEERKIST_HOME="$home" "$root/bin/leerkist"
[ "$(cat "$home/Raadsel.txt")" = "eigen raadsel" ] || fail "launcher overwrote a file the teacher changed"

# The Debian package.
(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null)
deb=$(ls "$scratch"/deb/*.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
    fail "no .deb was built"
else
    contents=$(dpkg-deb -c "$deb")
    for f in ./usr/libexec/leerkist/P_Leerkist ./usr/libexec/leerkist/P_Leerkist_Stil ./usr/libexec/leerkist/leerkist-kies \
             ./usr/libexec/leerkist/leerkist_tune.so ./usr/bin/leerkist \
             ./usr/bin/leerkist-stil ./usr/share/leerkist/Raadsel.txt ./usr/share/leerkist/DiepInTheZee.mp3 \
             ./usr/share/applications/io.github.leerkist.Leerkist.desktop \
             ./usr/share/applications/io.github.leerkist.LeerkistStil.desktop \
             ./usr/share/metainfo/io.github.leerkist.Leerkist.metainfo.xml \
             ./usr/share/metainfo/io.github.leerkist.LeerkistStil.metainfo.xml \
             ./usr/share/man/man1/leerkist.1.gz ./usr/share/man/man1/leerkist-stil.1.gz \
             ./usr/share/doc/leerkist/copyright ./usr/share/doc/leerkist/changelog.gz ./usr/bin/leerkist-resultaten \
             ./usr/share/doc/leerkist/beheerder.md ./usr/share/doc/leerkist/handleiding.md \
             ./usr/share/applications/io.github.leerkist.Resultaten.desktop \
             ./usr/share/metainfo/io.github.leerkist.Resultaten.metainfo.xml \
             ./usr/share/man/man1/leerkist-resultaten.1.gz; do
        grep -q " $f\$" <<<"$contents" || fail "not in the package: $f"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    for d in libqt6widgets6 libqt6multimedia6 gstreamer1.0-plugins-good qt6-qpa-plugins libqt6charts6 libqt6sql6-sqlite \
        qt6-translations-l10n; do
        grep -q "$d" <<<"$depends" || fail "dependency not declared: $d"
    done
    version=$(dpkg-deb -f "$deb" Version)
    [ "$version" = "$changelog_version" ] || fail "package version $version, changelog version $changelog_version"
    echo "package: $(basename "$deb")"
    echo "depends: $depends"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "install tree, launcher and package are as expected"
