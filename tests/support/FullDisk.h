// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/mount.h>

namespace leerkist::testsupport {

// A disk that is full: a 64 KiB tmpfs mounted on `folder` (made if need be) and filled to its last block by
// a file "vol", unmounted again at the end. Mounting needs root, as on CI; where it cannot, `mounted()` is
// false and `why()` says why, for the test to skip.
class FullDisk {
  public:
    explicit FullDisk(const QString& folder) : path_(QFile::encodeName(folder)) {
        if (!QDir().mkpath(folder) || ::mount("tmpfs", path_.constData(), "tmpfs", 0, "size=64k") != 0) {
            why_ = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
        std::ofstream filler(QDir(folder).filePath(QStringLiteral("vol")).toStdString(), std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    ~FullDisk() {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    const QString& why() const { return why_; }

  private:
    QByteArray path_;
    bool mounted_ = false;
    QString why_;
};

} // namespace leerkist::testsupport
