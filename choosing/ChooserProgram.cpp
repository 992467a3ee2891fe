// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "choosing/ChooserProgram.h"

#include "app/Startup.h"
#include "choosing/ClassChoice.h"
#include "choosing/NameChoiceWindow.h"
#include "desktop/PlatformChoice.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <string>

namespace leerkist::choosing {

namespace {

int cannotChoose(const std::string& reason) {
    std::fprintf(stderr, "leerkist-kies: %s\n", reason.c_str());
    return CannotChoose;
}

// The folder's bytes as they are, so that no name is changed on its way to the launcher; the "/" after it
// keeps a name that ends in a new line whole through the shell's command substitution.
int sayChosen(const std::string& folder) {
    const std::string line = folder + "/\n";
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() || std::fflush(stdout) != 0)
        return cannotChoose("the chosen folder could not be written on standard output");
    return ChildChosen;
}

} // namespace

int runChooser(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    const QCommandLineOption editionOption(QStringLiteral("editie"), QStringLiteral("muziek of stil"),
                                           QStringLiteral("editie"));
    parser.addOption(editionOption);
    parser.addPositionalArgument(QStringLiteral("klasmap"), QStringLiteral("de map van de klas"));
    // Parsed before the application exists, so Qt's own options are not taken here: the platform is chosen
    // with QT_QPA_PLATFORM.
    if (!parser.parse(arguments) || parser.positionalArguments().size() != 1 ||
        (parser.value(editionOption) != QLatin1String("muziek") && parser.value(editionOption) != QLatin1String("stil")))
        return cannotChoose("usage: leerkist-kies --editie muziek|stil KLASMAP");
    const Edition edition = parser.value(editionOption) == QLatin1String("stil") ? Edition::Silent : Edition::Music;

    // The class is listed before any window is made: a class with nothing to offer needs no desktop.
    const ClassChoice choice = childrenToChoose(QFile::encodeName(parser.positionalArguments().constFirst()).toStdString());
    if (choice.problem) {
        std::printf("%s\n", choice.problem->c_str());
        return NoChildOffered;
    }
    if (noDesktopToFind(argc, argv))
        return cannotChoose("needs a graphical desktop, and none could be reached (no display)");

    // The desktop shows the window as part of the edition that was started: its name and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(traitsOf(edition).desktopId));
    QApplication app(argc, argv);
    prepareApplication();
    NameChoiceWindow window(choice.children, edition);
    window.fitToScreen();
    // Shown as every first window of the programs is, so that it has the keyboard at once.
    window.show();
    window.raise();
    window.activateWindow();
    if (window.exec() != QDialog::Accepted || !window.chosen())
        return NothingChosen;
    return sayChosen(window.chosen()->folder);
}

} // namespace leerkist::choosing
