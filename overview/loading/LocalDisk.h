// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leerkist::overview {

// Whether `path` lies on a disk of this PC rather than on a network or FUSE file system (a school's share):
// only a local disk's change notices tell of every change, and only there does a file call never wait for
// another machine. A path that cannot be looked at counts as not local. It asks the file system, so it is
// called off the GUI thread.
bool onLocalDisk(const std::string& path);

} // namespace leerkist::overview
