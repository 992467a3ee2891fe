// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/widgets/OverviewWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace leerkist::overview {

// The save dialog the window shows, if it shows one: Qt's own, over the window.
inline QFileDialog* shownSaveDialog(const QWidget& window) {
    if (auto* modal = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
        if (modal->acceptMode() == QFileDialog::AcceptSave)
            return modal;
    const QList<QFileDialog*> dialogs = window.findChildren<QFileDialog*>();
    for (QFileDialog* dialog : dialogs)
        if (dialog->isVisible() && dialog->acceptMode() == QFileDialog::AcceptSave)
            return dialog;
    return nullptr;
}

// What became of a save dialog asked for.
enum class SaveDialog {
    NotShown,  // nothing to save here: no dialog opened
    Confirmed, // the file was chosen and the dialog closed
    Refused,   // the dialog did not take the file (it stays open for another name) and was cancelled
};

// Asks for a save as the teacher does: `ask` (a click, a key, an action) opens the save dialog, where `path`
// is typed as the file's name, whole, and confirmed, also that an existing file is replaced. `whenChosen`
// runs once the dialog has taken the file, before it closes and the window saves. The dialog may wait in a
// loop of its own or not.
inline SaveDialog chooseInSaveDialog(QWidget& window, const std::function<void()>& ask, const QString& path,
                                     const std::function<void()>& whenChosen = {}) {
    // What the answering timer did, shared with it.
    struct Answering {
        QPointer<QFileDialog> filled;
        bool seen = false;
        bool done = false;
        bool confirmed = false;
    };
    const auto state = std::make_shared<Answering>();
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &answer, [state, over = &window, path, whenChosen] {
        QFileDialog* dialog = state->filled ? state->filled.data() : shownSaveDialog(*over);
        if (dialog == nullptr || state->done)
            return;
        // Qt's question whether to replace the file: yes.
        const QList<QMessageBox*> questions = dialog->findChildren<QMessageBox*>();
        for (QMessageBox* question : questions)
            if (question->isVisible() && question->button(QMessageBox::Yes) != nullptr) {
                question->button(QMessageBox::Yes)->click();
                return;
            }
        if (state->filled)
            return;
        state->filled = dialog;
        state->seen = true;
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QDir::toNativeSeparators(path));
        else
            dialog->selectFile(path);
        if (whenChosen)
            QObject::connect(dialog, &QFileDialog::fileSelected, dialog, whenChosen,
                             Qt::SingleShotConnection);
        // Confirmed from a loop of its own: the question whether to replace waits in one.
        QTimer::singleShot(0, dialog, [state, dialog] {
            const auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QPushButton* save = buttons != nullptr ? buttons->button(QDialogButtonBox::Save) : nullptr;
            if (save != nullptr && save->isEnabled())
                save->click();
            else
                static_cast<QDialog*>(dialog)->accept();
            state->confirmed = !dialog->isVisible();
            if (!state->confirmed)
                dialog->reject();
            state->done = true;
        });
    });
    answer.start(10);
    ask();
    if (!state->seen && shownSaveDialog(window) == nullptr)
        return SaveDialog::NotShown;
    // A dialog that does not wait in a loop of its own is answered here.
    if (!QTest::qWaitFor([&] { return state->done; }, 10000) && state->filled)
        state->filled->reject();
    return state->confirmed ? SaveDialog::Confirmed : SaveDialog::Refused;
}

// Saves through the save dialog that `ask` opens, to `path`, and waits until the window says it is written
// or why it is not: gives that reason, empty once written. The dialog must open and take the file.
inline QString savedThroughDialog(OverviewWindow& window, const std::function<void()>& ask,
                                  const QString& path) {
    QSignalSpy finished(&window, &OverviewWindow::exportFinished);
    const SaveDialog dialog = chooseInSaveDialog(window, ask, path);
    if (dialog == SaveDialog::NotShown)
        return QStringLiteral("no save dialog opened");
    if (dialog == SaveDialog::Refused)
        return QStringLiteral("the save dialog did not take the file");
    const auto saidOf = [&]() -> std::optional<QString> {
        for (const QList<QVariant>& said : std::as_const(finished))
            if (QDir::cleanPath(said.at(0).toString()) == QDir::cleanPath(path))
                return said.at(1).toString();
        return std::nullopt;
    };
    if (!QTest::qWaitFor([&] { return saidOf().has_value(); }, 20000))
        return QStringLiteral("not written; the status bar says: ") + window.statusBar()->currentMessage();
    return *saidOf();
}

// The same, with one of the window's actions by its name (as in its menus).
inline QString savedThroughDialog(OverviewWindow& window, const char* action, const QString& path) {
    QAction* chosen = window.findChild<QAction*>(QString::fromLatin1(action));
    if (chosen == nullptr)
        return QStringLiteral("no action ") + QString::fromLatin1(action);
    return savedThroughDialog(
        window, [chosen] { chosen->trigger(); }, path);
}

} // namespace leerkist::overview
