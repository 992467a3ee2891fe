// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders "Wie ben jij?" over a made-up class of 25 children (folders in a scratch folder, some of them
// logins with a full name) to a PNG, for the README and the administrator's guide. The window takes the size
// it takes on the screen it is given; the pictures are made on a school laptop's and a small netbook's:
//   QT_QPA_PLATFORM=offscreen:configfile=tests/screens/laptop-1366x768.json
//   leerkist_kies_screenshot [--stil] OUT.png
#include "app/Startup.h"
#include "choosing/ClassChoice.h"
#include "choosing/NameChoiceWindow.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <map>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool silent = argc == 3 && std::strcmp(argv[1], "--stil") == 0;
    if (argc != 2 && !silent) {
        std::fprintf(stderr, "usage: %s [--stil] OUT.png\n", argv[0]);
        return 2;
    }
    leerkist::prepareApplication();
    // The names in the order a Dutch desktop gives them, whatever the locale it is run under.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QTemporaryDir scratch;
    const QDir classFolder(scratch.path());
    const std::map<std::string, std::string> fullNames = {
        {"ayoub", "Ayoub el Idrissi"}, {"fenna", "Fenna de Wit"}, {"jesse", "Jesse van Dam"},
        {"mila", "Mila Bakker"},       {"noah", "Noah Visser"},   {"sanne", "Sanne de Boer"}};
    for (const char* name : {"ayoub", "bram", "Chloë", "daan", "Émile", "fenna", "gijs", "hanna", "isa", "jesse",
                             "kees", "lotte", "mila", "noah", "Olivier", "pien", "quinten", "roos", "sanne",
                             "thijs", "ugur", "vera", "wessel", "yara", "zoë"})
        classFolder.mkdir(QString::fromUtf8(name));
    const leerkist::choosing::ClassChoice choice = leerkist::choosing::childrenToChoose(
        QFile::encodeName(scratch.path()).toStdString(), [&fullNames](const std::string& login) {
            const auto found = fullNames.find(login);
            return found != fullNames.end() ? std::optional<std::string>(found->second) : std::nullopt;
        });
    leerkist::choosing::NameChoiceWindow window(choice.children,
                                                silent ? leerkist::Edition::Silent : leerkist::Edition::Music);
    window.fitToScreen();
    window.show();
    QApplication::processEvents();
    const char* out = argv[argc - 1];
    if (!window.grab().save(QString::fromLocal8Bit(out))) {
        std::fprintf(stderr, "cannot write %s\n", out);
        return 1;
    }
    std::printf("%s: %d x %d\n", out, window.width(), window.height());
    return 0;
}
