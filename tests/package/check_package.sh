#!/usr/bin/env bash
# Installs the build into a scratch folder, checks what lands where, runs a launcher against a stand-in
# program, then builds the .deb and checks its contents and declared dependencies.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
root="$scratch/root/usr"
for f in libexec/leerkist/P_Leerkist libexec/leerkist/P_Leerkist_Stil libexec/leerkist/leerkist_media.so bin/leerkist bin/leerkist-stil \
         share/leerkist/Raadsel.txt share/leerkist/DiepInTheZee.mp3 \
         share/applications/leerkist.desktop share/applications/leerkist-stil.desktop \
         share/icons/hicolor/32x32/apps/leerkist.png share/icons/hicolor/scalable/apps/leerkist.svg; do
    [ -e "$root/$f" ] || fail "not installed: $f"
done
grep -q '^Categories=Education;' "$root/share/applications/leerkist.desktop" || fail "desktop entry category"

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
cmp -s "$home/DiepInTheZee.mp3" "$root/share/leerkist/DiepInTheZee.mp3" || fail "launcher did not copy the tune"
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
    for f in ./usr/libexec/leerkist/P_Leerkist ./usr/libexec/leerkist/P_Leerkist_Stil ./usr/libexec/leerkist/leerkist_media.so ./usr/bin/leerkist \
             ./usr/bin/leerkist-stil ./usr/share/leerkist/Raadsel.txt ./usr/share/leerkist/DiepInTheZee.mp3 \
             ./usr/share/applications/leerkist.desktop ./usr/share/applications/leerkist-stil.desktop; do
        grep -q " $f\$" <<<"$contents" || fail "not in the package: $f"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    for d in libqt6widgets6 libqt6multimedia6 gstreamer1.0-plugins-good qt6-qpa-plugins; do
        grep -q "$d" <<<"$depends" || fail "dependency not declared: $d"
    done
    echo "package: $(basename "$deb")"
    echo "depends: $depends"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "install tree, launcher and package are as expected"
