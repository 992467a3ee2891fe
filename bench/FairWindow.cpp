// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fair yardstick: one window of the first window's size that draws what it draws in kind, a text
// label, a push button and the same 670 x 606 JPEG from a resource, in the default font and style.
#include "PaintProbe.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(826, 604);
    window.setWindowTitle(QStringLiteral("SPELLEN 1"));
    auto* picture = new QLabel(&window);
    picture->setGeometry(72, 0, 674, 609);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/spelling1.jpg")));
    auto* label = new QLabel(QStringLiteral("stoel"), &window);
    label->setGeometry(136, 376, 169, 32);
    auto* button = new QPushButton(QStringLiteral("Klaar!"), &window);
    button->setGeometry(88, 208, 209, 73);
    if (argc < 2 || std::strcmp(argv[1], "startup") == 0)
        new PaintProbe(&window);
    window.show();
    return app.exec();
}
