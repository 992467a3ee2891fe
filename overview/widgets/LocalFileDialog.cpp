// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/widgets/LocalFileDialog.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>

namespace leerkist::overview {

namespace {

// A folder icon or a file icon, and a type from the file's name alone: Qt's own providers open a file to
// know its type, and do so on the GUI thread for every entry the dialog looks at there.
class NameOnlyIcons : public QAbstractFileIconProvider {
  public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        return QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir())
            return QAbstractFileIconProvider::type(info);
        const QMimeType mime =
            QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
};

// Keeps what Qt's dialogs remember of their places (Qt's "FileDialog" settings, which every Qt program's
// dialog reads as it is made and writes as it goes) to `local`: the sidebar's places and the history that are
// among them, "Computer", and `start` as the folder last visited.
void keepRememberedPlacesLocal(const QStringList& local, const QString& start) {
    const auto isLocal = [&local](const QString& urlText) {
        const QUrl url(urlText);
        return url.isLocalFile() && local.contains(QDir::cleanPath(url.toLocalFile()));
    };
    QSettings qtDialogs(QSettings::UserScope, QStringLiteral("QtProject"));
    qtDialogs.beginGroup(QStringLiteral("FileDialog"));
    const QString computer = QStringLiteral("file:");
    QStringList sidebar;
    const QStringList shortcuts = qtDialogs.value(QStringLiteral("shortcuts")).toStringList();
    for (const QString& place : shortcuts)
        if (place == computer || isLocal(place))
            sidebar << place;
    // Qt's own first places: "Computer" and the home folder.
    if (sidebar.isEmpty())
        sidebar = QStringList{computer, QUrl::fromLocalFile(QDir::homePath()).toString()};
    QStringList history;
    const QStringList visited = qtDialogs.value(QStringLiteral("history")).toStringList();
    for (const QString& place : visited)
        if (isLocal(place))
            history << place;
    qtDialogs.setValue(QStringLiteral("shortcuts"), sidebar);
    qtDialogs.setValue(QStringLiteral("history"), history);
    qtDialogs.setValue(QStringLiteral("lastVisited"), QUrl::fromLocalFile(start).toString());
}

} // namespace

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::homePath();
}

QStringList chooseOnLocalDisk(QWidget* parent, const QString& caption, const QString& folder,
                              const QStringList& alsoLocal, const std::function<void(QFileDialog&)>& setUp) {
    static NameOnlyIcons icons;
    QStringList local = {QDir::homePath(),
                         QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), folder};
    local += alsoLocal;
    for (QString& place : local)
        place = QDir::cleanPath(place);
    local.removeAll(QString());
    keepRememberedPlacesLocal(local, folder);

    QFileDialog dialog(parent, caption, folder);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(&icons);
    setUp(dialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    const QStringList files = chosen ? dialog.selectedFiles() : QStringList();
    // Qt's dialogs start where the last one of this program was: on the teacher's disk, wherever the teacher
    // went in this one.
    dialog.setDirectory(folder);
    return files;
}

} // namespace leerkist::overview
