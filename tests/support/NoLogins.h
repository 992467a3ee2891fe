// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace leerkist::testsupport {

// The full-name lookup of a test whose children are named by their folders: it knows no login, whatever
// logins the machine has.
inline std::optional<std::string> knowsNoLogin(const std::string&) {
    return std::nullopt;
}

// Writes, in `folder`, a user database that knows only root and the login the test runs as, and returns the
// variables that make a program started by the test look its logins up there (nss_wrapper): a program run
// as a process then finds no child's folder named like a login, whatever logins the machine has. Empty
// when the test runs as a login that cannot be looked up.
inline std::vector<std::pair<std::string, std::string>> noLoginsEnvironment(const std::string& folder) {
    const auto line = [](const passwd* entry) {
        return std::string(entry->pw_name) + ":x:" + std::to_string(entry->pw_uid) + ':' +
               std::to_string(entry->pw_gid) + "::" + entry->pw_dir + ':' + entry->pw_shell + '\n';
    };
    std::string users;
    if (const passwd* root = ::getpwuid(0))
        users += line(root);
    if (::getuid() != 0) {
        const passwd* self = ::getpwuid(::getuid());
        if (self == nullptr)
            return {};
        users += line(self);
    }
    const std::string passwdPath = folder + "/passwd";
    const std::string groupPath = folder + "/group";
    std::ofstream(passwdPath) << users;
    std::ofstream(groupPath) << "root:x:0:\n";
    return {{"LD_PRELOAD", LEERKIST_NSS_WRAPPER},
            {"NSS_WRAPPER_PASSWD", passwdPath},
            {"NSS_WRAPPER_GROUP", groupPath}};
}

} // namespace leerkist::testsupport
