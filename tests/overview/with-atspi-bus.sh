#!/bin/sh
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program beside an AT-SPI bus in the D-Bus session it is given: with-atspi-bus.sh LAUNCHER PROGRAM...
# Qt finds the bus when it is registered, also after the program has started.
launcher=$1
shift
"$launcher" --launch-immediately &
bus=$!
"$@"
status=$?
kill "$bus"
exit "$status"
