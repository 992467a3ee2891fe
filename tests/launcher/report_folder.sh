#!/bin/sh
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Stands in for an exercise program: prints how it was started, each argument in brackets on one line ("[]"
# for none). Asked only to say that Leerkist cannot begin, it ends with 1, as the program does once the child
# has closed that report; otherwise it prints the folder it was started in and that folder's mode.
printf '[%s]' "$@"
echo
[ "${1:-}" = --kan-niet-starten ] && exit 1
pwd
stat -c %a .
