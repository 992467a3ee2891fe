// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ClassFolderReader.h"

#include <QCollator>
#include <QString>

#include <string>

namespace leerkist::overview {

// A file or folder name as the file system gives it, as text.
QString fileNameText(const std::string& name);

// The name a teacher knows a child by: the full name of the login the child's folder is named after,
// where the system has one, else the folder's name.
QString childDisplayName(const results::ClassChild& child);

// The one order of children's names, in the window and every export: the user's locale, case ignored,
// numbers by their value ("kind-2" before "kind-10"), "Émile" among the E's.
QCollator nameCollator();

// Whether a name begins with the letters typed, as the order of names sees them: case, accents and the
// spaces typed before them left out, so "om" finds "Ömer" and "em" finds "Émile".
bool nameBeginsWith(const QString& name, const QString& typed);

} // namespace leerkist::overview
