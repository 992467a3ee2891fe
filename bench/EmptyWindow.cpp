// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick: an empty Qt Widgets window of the main window's size, shown and painted.
#include "PaintProbe.h"

#include <QApplication>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(826, 604);
    window.setWindowTitle(QStringLiteral("SPELLEN 1"));
    if (argc < 2 || std::strcmp(argv[1], "startup") == 0)
        new PaintProbe(&window);
    window.show();
    return app.exec();
}
