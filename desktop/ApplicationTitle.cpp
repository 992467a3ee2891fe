// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/ApplicationTitle.h"

#include <QCoreApplication>

namespace leerkist {

// Cuts a path down to a title, which is then computed once and shared by reference.
QString titleFromProgramPath(const QString& path) {
    QString name = path;
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    // Without a separator slash is -1, so mid(0) keeps the whole name.
    name = name.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

const QString& applicationTitle() {
    // Needs the application object: an empty path at the first call would stay the title.
    static const QString title = titleFromProgramPath(QCoreApplication::applicationFilePath());
    return title;
}

} // namespace leerkist
