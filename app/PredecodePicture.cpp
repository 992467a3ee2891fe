// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: decodes a picture with Qt's own reader, as the program would at run time, and writes the
// pixels in the form PictureLabel shows without decoding: "LKPX", width and height as 32-bit little-endian
// numbers, then the rows of 32-bit RGB pixels. Usage: leerkist_predecode PICTURE OUT
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE OUT\n", argv[0]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    char header[12] = {'L', 'K', 'P', 'X'};
    qToLittleEndian<quint32>(static_cast<quint32>(image.width()), header + 4);
    qToLittleEndian<quint32>(static_cast<quint32>(image.height()), header + 8);
    out.write(header, sizeof header);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return out.error() == QFile::NoError && out.flush() ? 0 : 1;
}
