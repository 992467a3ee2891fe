#!/bin/sh
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Stands in for an exercise program: prints the folder it was started in and that folder's mode.
pwd
stat -c %a .
