// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "app/Spelling1Window.h"
#include "app/WindowChain.h"
#include "desktop/DecimalSeparator.h"
#include "desktop/FontStandIns.h"

#include <QApplication>
#include <QIcon>

namespace leerkist {

void prepareApplication(QApplication& app) {
    installFontStandIns();
    new DecimalSeparatorWatcher(&app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON.ico")));
}

int runProgram(int argc, char** argv, Edition edition, const std::function<void(WindowChain&)>& started) {
    QApplication app(argc, argv);
    prepareApplication(app);
    WindowChain chain(edition);
    chain.spelling1->showAndActivate();
    if (started)
        started(chain);
    return QApplication::exec();
}

} // namespace leerkist
