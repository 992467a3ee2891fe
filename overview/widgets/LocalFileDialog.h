// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

namespace leerkist::overview {

// The teacher's documents folder, made when a fresh account has none yet (the desktop would make it at the
// next login); the home folder when it cannot be made.
QString documentsFolder();

// Shows Qt's own file dialog (not the desktop's, whose file calls are not known), set up by `setUp`, and
// gives what was chosen; nothing when it was cancelled. It never waits for a share on the GUI thread: it
// starts in `folder`, which the caller knows to lie on the teacher's own disk. Qt's dialogs remember a
// sidebar, a history and the folder last visited in Qt's own settings, and look at each of them on the GUI
// thread while the dialog is made, so those are first kept to the places known to lie on this PC: the home
// and documents folders, `folder` and `alsoLocal`. Names alone decide, as anything else asks the file system.
// A file's icon and type come from its name alone too.
QStringList chooseOnLocalDisk(QWidget* parent, const QString& caption, const QString& folder,
                              const QStringList& alsoLocal, const std::function<void(QFileDialog&)>& setUp);

} // namespace leerkist::overview
