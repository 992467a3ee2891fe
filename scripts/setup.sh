#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Leerkist need, but only those that are
# missing, so a second run is quick. Nothing else is downloaded.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins libqt6multimedia6
    qt6-charts-dev libqt6opengl6-dev poppler-utils libqt6sql6-sqlite
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    libgtest-dev libnss-wrapper faketime tzdata
    fonts-comic-neue fonts-ocr-a fonts-dancingscript fonts-liberation fonts-dejavu-core
    xvfb xauth libxcb1-dev libxcb-damage0-dev dpkg-dev file clang xdotool openbox
    lintian reuse appstream desktop-file-utils gzip man-db clazy
    librsvg2-bin
    qt6-translations-l10n locales
    bindfs fuse3 libfuse3-dev
    dbus-daemon at-spi2-core
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The Dutch desktop locale that the tests of Dutch texts run under: made once, kept by locale-gen from then on.
if ! locale -a 2>/dev/null | grep -qix 'nl_NL\.utf-\?8'; then
    echo "setup: making the locale nl_NL.UTF-8"
    if grep -qx '# *nl_NL.UTF-8 UTF-8' /etc/locale.gen; then
        "${sudo[@]}" sed -i 's/^# *\(nl_NL.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
    elif ! grep -qx 'nl_NL.UTF-8 UTF-8' /etc/locale.gen; then
        echo 'nl_NL.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo[@]}" locale-gen
fi
