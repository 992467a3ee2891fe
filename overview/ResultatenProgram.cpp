// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/ResultatenProgram.h"

#include "overview/ResultsExport.h"
#include "overview/ResultsOverviewWindow.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <cstdio>
#include <cstring>
#include <string>

namespace leerkist::overview {

namespace {

constexpr const char* Usage = "gebruik: leerkist-resultaten [MAP]\n"
                              "         leerkist-resultaten --csv BESTAND [MAP]\n"
                              "         leerkist-resultaten --pdf BESTAND [MAP]\n";

int fail(const std::string& line) {
    std::fprintf(stderr, "leerkist-resultaten: %s\n", line.c_str());
    return 1;
}

QString argument(const char* text) { return QString::fromLocal8Bit(text); }

int runExport(int argc, char** argv, bool pdf) {
    if (argc < 3 || argc > 4)
        return fail("verkeerd aantal argumenten; zie --help");
    const QString target = argument(argv[2]);
    const QString folder = argc == 4 ? argument(argv[3]) : ResultsOverviewWindow::defaultFolder();

    ResultsFolderReader reader(QDir::cleanPath(folder).toStdString());
    std::string problem;
    const std::vector<RunEntry> runs = reader.read(&problem);
    if (!problem.empty())
        return fail("kan de map " + folder.toStdString() + " niet lezen: " + problem);

    QString error;
    if (pdf) {
        // Nothing is shown: the report is drawn on the offscreen platform, with or without a desktop.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        prepareResultatenApplication(app);
        error = exportPdf(runs, folder, target);
    } else {
        error = exportCsv(runs, folder, target);
    }
    if (!error.isEmpty())
        return fail("kan " + target.toStdString() + " niet schrijven: " + error.toStdString());
    return 0;
}

} // namespace

void prepareResultatenApplication(QApplication& app) {
    app.setApplicationName(QString::fromLatin1(ResultatenAppId));
    app.setDesktopFileName(QString::fromLatin1(ResultatenAppId));
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/leerkist-resultaten-256.png")));
}

int runResultatenProgram(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--csv") == 0)
        return runExport(argc, argv, false);
    if (argc >= 2 && std::strcmp(argv[1], "--pdf") == 0)
        return runExport(argc, argv, true);
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fputs(Usage, stderr);
        return 1;
    }

    QApplication app(argc, argv);
    prepareResultatenApplication(app);
    const QString folder = argc == 2 ? argument(argv[1]) : ResultsOverviewWindow::startFolder();
    ResultsOverviewWindow window(folder);
    window.show();
    return QApplication::exec();
}

} // namespace leerkist::overview
