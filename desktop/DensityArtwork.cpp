// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DensityArtwork.h"

#include <QFile>
#include <QFileInfo>

namespace leerkist {

QPixmap densityArtwork(const QString& picture, qreal devicePixelRatio) {
    if (devicePixelRatio > 1) {
        const QFileInfo file(picture);
        const QString stem = file.path() + u'/' + file.completeBaseName() + u'@';
        // The densities the artwork is drawn at besides 1x, smallest first; 3 also serves any higher ratio.
        for (const int density : {2, 3}) {
            if (density < devicePixelRatio && density != 3)
                continue;
            for (const QString& suffix : {file.suffix(), QStringLiteral("png")}) {
                const QString variant = stem + QString::number(density) + QStringLiteral("x.") + suffix;
                if (QFile::exists(variant)) {
                    QPixmap pixmap(variant);
                    // Qt reads the ratio from the "@Nx" name too, but not when
                    // QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING is set; the picture's logical size must not depend
                    // on that.
                    pixmap.setDevicePixelRatio(density);
                    return pixmap;
                }
            }
        }
    }
    return QPixmap(picture);
}

} // namespace leerkist
