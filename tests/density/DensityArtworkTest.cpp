// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures and the window icon at the scale the test runs at (see CMakeLists.txt): at scale 1 the files
// themselves, pixel for pixel; above it, artwork drawn at the screen's density, closer to the SVG source
// drawn at that size than the 1x picture enlarged is.
#include "desktop/PictureLabel.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

namespace leerkist::testing {
namespace {

// How far apart two images of one size are: the root mean square of the colour channels' differences, from 0
// (equal) to 1.
double difference(const QImage& first, const QImage& second) {
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int red = qRed(lineA[x]) - qRed(lineB[x]);
            const int green = qGreen(lineA[x]) - qGreen(lineB[x]);
            const int blue = qBlue(lineA[x]) - qBlue(lineB[x]);
            sum += red * red + green * green + blue * blue;
        }
    }
    return std::sqrt(sum / (3.0 * a.width() * a.height())) / 255.0;
}

// An image as it looks on a white background, without its alpha.
QImage onWhite(const QImage& image) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.setDevicePixelRatio(image.devicePixelRatio());
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

// The SVG source `source` (relative to assets/) drawn at exactly `size` pixels on white, by the tool that
// renders the committed pictures. A null image when it cannot be drawn.
QImage drawnArtwork(const QString& source, QSize size, const QTemporaryDir& folder) {
    const QString drawn = folder.filePath(QStringLiteral("artwork.png"));
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"),
               {QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                QString::number(size.height()), QStringLiteral("-b"), QStringLiteral("white"),
                QStringLiteral("-o"), drawn, QStringLiteral(LEERKIST_ASSETS_DIR "/") + source});
    if (!rsvg.waitForFinished(60000) || rsvg.exitStatus() != QProcess::NormalExit || rsvg.exitCode() != 0) {
        ADD_FAILURE() << "rsvg-convert (librsvg2-bin) could not draw " << source.toStdString() << ": "
                      << rsvg.errorString().toStdString() << rsvg.readAllStandardError().toStdString();
        return {};
    }
    return onWhite(QImage(drawn));
}

// What a label shows on the screen, in device pixels: the window is shown and grabbed, then closed.
QImage shownBy(QLabel& label) {
    label.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&label));
    const QImage shown = label.grab().toImage();
    label.close();
    return shown;
}

struct Picture {
    const char* resource;
    const char* source;
    QSize size;
};

void PrintTo(const Picture& picture, std::ostream* os) {
    *os << picture.resource;
}

std::string pictureName(const ::testing::TestParamInfo<Picture>& info) {
    const QString resource = QString::fromLatin1(info.param.resource);
    return resource.section(u'/', -1).section(u'.', 0, 0).toStdString();
}

class PictureDensityTest : public ::testing::TestWithParam<Picture> {
  protected:
    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->isVisible()) << "window left open";
    }
    QTemporaryDir folder;
};

TEST_P(PictureDensityTest, KeepsThePicturesSizeOnTheScreen) {
    const Picture& picture = GetParam();
    PictureLabel label;
    label.setPicture(QString::fromLatin1(picture.resource));
    label.show();
    ASSERT_TRUE(label.ensureLoaded());
    EXPECT_EQ(label.pixmap().deviceIndependentSize().toSize(), picture.size);
    EXPECT_EQ(label.sizeHint(), picture.size);
    label.close();
}

TEST_P(PictureDensityTest, IsDrawnFromArtworkAtTheScreensDensity) {
    const Picture& picture = GetParam();
    const QString resource = QString::fromLatin1(picture.resource);
    const QImage file(resource);
    ASSERT_EQ(file.size(), picture.size);

    PictureLabel label;
    label.setPicture(resource);
    label.resize(picture.size);
    const QImage shown = shownBy(label);
    const qreal ratio = label.devicePixelRatio();
    SCOPED_TRACE("device pixel ratio " + std::to_string(ratio));

    if (ratio == 1) {
        // At scale 1 the picture is the file itself, and the screen shows it pixel for pixel.
        EXPECT_EQ(label.pixmap().devicePixelRatio(), 1);
        EXPECT_EQ(label.pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                  file.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), file.convertToFormat(QImage::Format_RGB32));
        return;
    }

    // What the screen showed before: the 1x picture, enlarged by Qt to the screen's density.
    QLabel enlarged;
    enlarged.setPixmap(QPixmap(resource));
    enlarged.resize(picture.size);
    const QImage shownEnlarged = shownBy(enlarged);

    const QImage artwork = drawnArtwork(QString::fromLatin1(picture.source), shown.size(), folder);
    ASSERT_EQ(artwork.size(), shown.size());
    ASSERT_EQ(shownEnlarged.size(), shown.size());
    const double fromArtwork = difference(shown, artwork);
    const double fromEnlarged = difference(shownEnlarged, artwork);
    EXPECT_LT(fromArtwork, fromEnlarged) << "shown " << shown.width() << "x" << shown.height();
    std::printf("  %s at %g: %.4f from the artwork, the 1x enlarged %.4f\n", picture.resource, ratio,
                fromArtwork, fromEnlarged);
}

const Picture pictures[] = {
    {":/pictures/spelling1.jpg", "pictures/spelling1.svg", {670, 606}},
    {":/pictures/arithmetic1.bmp", "pictures/arithmetic1.svg", {500, 500}},
    {":/pictures/spelling2.jpg", "pictures/spelling2.svg", {640, 455}},
    {":/pictures/arithmetic2.jpg", "pictures/arithmetic2.svg", {400, 521}},
    {":/pictures/riddle.jpg", "pictures/riddle.svg", {400, 600}},
    {":/pictures/closing.jpg", "pictures/closing.svg", {1024, 708}},
};
INSTANTIATE_TEST_SUITE_P(EveryPicture, PictureDensityTest, ::testing::ValuesIn(pictures), pictureName);

// The title bar asks for the 32 px icon at the screen's density: at scale 1 the classic icon, above it the
// icon's artwork at that size rather than the 32 px icon enlarged.
TEST(WindowIconDensityTest, IsDrawnFromArtworkAtTheScreensDensity) {
    const qreal ratio = qApp->devicePixelRatio();
    SCOPED_TRACE("device pixel ratio " + std::to_string(ratio));
    const QSize titleBar(32, 32);
    const QImage classic(QStringLiteral(":/icons/MAINICON.xpm"));
    ASSERT_EQ(classic.size(), titleBar);
    const QPixmap icon = QApplication::windowIcon().pixmap(titleBar, ratio);
    if (ratio == 1) {
        EXPECT_EQ(icon.toImage().convertToFormat(QImage::Format_ARGB32),
                  classic.convertToFormat(QImage::Format_ARGB32));
        return;
    }
    const QSize pixels = titleBar * ratio;
    ASSERT_EQ(icon.size(), pixels);
    EXPECT_EQ(icon.deviceIndependentSize().toSize(), titleBar);

    const QTemporaryDir folder;
    const QImage artwork = drawnArtwork(QStringLiteral("icons/leerkist.svg"), pixels, folder);
    ASSERT_EQ(artwork.size(), pixels);
    const QImage enlarged = onWhite(classic.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const double fromArtwork = difference(onWhite(icon.toImage()), artwork);
    const double fromEnlarged = difference(enlarged, artwork);
    EXPECT_LT(fromArtwork, fromEnlarged);
    std::printf("  window icon at %g: %.4f from the artwork, the 32 px icon enlarged %.4f\n", ratio,
                fromArtwork, fromEnlarged);
}

} // namespace
} // namespace leerkist::testing
