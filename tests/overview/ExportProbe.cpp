// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window on a folder, saving as the teacher does, for a test that stops a share meanwhile and
// watches from outside whether the program goes on and ends. It prints a line at each step:
//   overview_export_probe dialog FOLDER NAME
//     "gelezen" once the folder is read; then presses Ctrl+S: "dialoog DIRECTORY" once the save dialog
//     shows, "getypt TEXT" once NAME is typed in it, "bevestigd" once Enter is pressed; "opgeslagen PATH"
//     (or "niet opgeslagen PATH: WHY") once written; then closes the window: "dicht".
//   overview_export_probe close-while-saving FOLDER TARGET [afsluiten]
//     while the class is still read, chooses TARGET in the report's save dialog: "gekozen" (or "niet
//     gekozen", and it ends); the reading waits for a line on its input (the test stops the share first),
//     so the report is written once that came: "gelezen"; then closes the window at once: "sluiten: open"
//     or "sluiten: dicht"; "wacht: TEXT" for a note that the window waits, "gevraagd: TEXT" for a question
//     (answered with its button that closes without saving when "afsluiten" is given), "opgeslagen PATH" or
//     "niet opgeslagen PATH: WHY".
//   overview_export_probe cancel FOLDER ACTION [gelezen]
//     once the window is shown (without waiting for the reading, or, with "gelezen", once it is read: then
//     "gelezen" first), triggers the window's action ACTION (its object name, say "savePdfAction" or
//     "openFolderAction"): "dialoog DIRECTORY" once its file dialog shows, then cancels it: "geannuleerd";
//     then closes the window: "dicht".
// The process should end once the window is closed.
#include "overview/app/OverviewProgram.h"
#include "overview/widgets/OverviewWindow.h"

#include "SaveThroughDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>

namespace {

using leerkist::overview::OverviewWindow;

void say(const QString& line) {
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

// Calls `step` every 50 ms until it gives true.
void repeatUntil(QObject* context, const std::function<bool()>& step) {
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, step] {
        if (step())
            timer->deleteLater();
    });
    timer->start(50);
}

// Ctrl+S, the name typed in the dialog and Enter, from timers that run inside the dialog's own loop.
void saveByDialog(OverviewWindow& window, const QString& name) {
    repeatUntil(&window, [name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return false;
        say(QStringLiteral("dialoog ") + dialog->directory().absolutePath());
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit == nullptr) {
            say(QStringLiteral("geen naamveld"));
            dialog->reject();
            return true;
        }
        edit->clear();
        QTest::keyClicks(edit, name);
        say(QStringLiteral("getypt ") + edit->text());
        QTimer::singleShot(300, edit, [edit] {
            QTest::keyClick(edit, Qt::Key_Return);
            say(QStringLiteral("bevestigd"));
        });
        return true;
    });
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_S));
}

// The window's action `action` triggered, and the file dialog it opens cancelled, from a timer that runs
// inside the dialog's own loop; then the window closed.
void cancelDialogOf(OverviewWindow& window, const QString& action) {
    repeatUntil(&window, [&window] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return false;
        say(QStringLiteral("dialoog ") + dialog->directory().absolutePath());
        dialog->reject();
        say(QStringLiteral("geannuleerd"));
        // After the dialog's own loop has ended.
        QTimer::singleShot(0, &window, [&window] {
            window.close();
            say(QStringLiteral("dicht"));
        });
        return true;
    });
    auto* trigger = window.findChild<QAction*>(action);
    if (trigger == nullptr) {
        say(QStringLiteral("geen actie ") + action);
        window.close();
        return;
    }
    trigger->trigger();
}

// What the window says while it does not close yet, each note and question once.
void watchClosing(OverviewWindow& window, bool quitWithoutSaving) {
    auto* told = new QStringList;
    repeatUntil(&window, [&window, told, quitWithoutSaving] {
        for (const QProgressDialog* note : window.findChildren<QProgressDialog*>())
            if (note->isVisible() && !told->contains(note->labelText())) {
                *told << note->labelText();
                say(QStringLiteral("wacht: ") + note->labelText());
            }
        for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
            if (!box->isVisible() || told->contains(box->text()))
                continue;
            *told << box->text();
            say(QStringLiteral("gevraagd: ") + box->text());
            if (!quitWithoutSaving)
                continue;
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::DestructiveRole)
                    button->click();
        }
        return false;
    });
}

// The names of the class's children as a lookup that knows no login, given once a line has come on the
// input: the reading of the class waits for it, on the reader's thread.
std::optional<std::string> afterTheGoAhead(const std::string&) {
    static std::once_flag read;
    std::call_once(read, [] {
        std::string line;
        std::getline(std::cin, line);
    });
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: overview_export_probe dialog FOLDER NAME | close-while-saving FOLDER TARGET "
                   "[afsluiten] | cancel FOLDER ACTION\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    leerkist::overview::prepareOverviewApplication(app);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString argument = QString::fromLocal8Bit(argv[3]);
    const bool chooseWhileReading = mode == QLatin1String("close-while-saving");
    OverviewWindow window(QString::fromLocal8Bit(argv[2]),
                          chooseWhileReading ? afterTheGoAhead : leerkist::results::loginFullName);
    window.show();
    QObject::connect(&window, &OverviewWindow::exportFinished, &window,
                     [&window, mode](const QString& path, const QString& error) {
                         say(error.isEmpty() ? QStringLiteral("opgeslagen ") + path
                                             : QStringLiteral("niet opgeslagen %1: %2").arg(path, error));
                         if (mode == QLatin1String("dialog")) {
                             window.close();
                             say(QStringLiteral("dicht"));
                         }
                     });
    if (mode == QLatin1String("cancel")) {
        // A modal dialog has its own loop: from the window's, once it runs.
        const auto cancel = [&window, argument] {
            QTimer::singleShot(0, &window, [&window, argument] { cancelDialogOf(window, argument); });
        };
        if (argc > 4 && QLatin1String(argv[4]) == QLatin1String("gelezen"))
            QObject::connect(
                &window, &OverviewWindow::readingFinished, &window,
                [cancel] {
                    say(QStringLiteral("gelezen"));
                    cancel();
                },
                Qt::SingleShotConnection);
        else
            cancel();
        return QApplication::exec();
    }
    const bool quitWithoutSaving = argc > 4 && QLatin1String(argv[4]) == QLatin1String("afsluiten");
    QObject::connect(
        &window, &OverviewWindow::readingFinished, &window,
        [&window, mode, argument, quitWithoutSaving] {
            say(QStringLiteral("gelezen"));
            // After the delivery of the reading: a modal dialog has its own loop.
            QTimer::singleShot(0, &window, [&window, mode, argument, quitWithoutSaving] {
                if (mode == QLatin1String("dialog")) {
                    saveByDialog(window, argument);
                    return;
                }
                watchClosing(window, quitWithoutSaving);
                const bool closed = window.close();
                say(QStringLiteral("sluiten: ") +
                    (closed ? QStringLiteral("dicht") : QStringLiteral("open")));
            });
        },
        Qt::SingleShotConnection);
    if (chooseWhileReading)
        // After the window's first events: a modal dialog has its own loop.
        QTimer::singleShot(0, &window, [&window, argument] {
            QAction* savePdf = window.findChild<QAction*>(QStringLiteral("savePdfAction"));
            const bool chosen =
                savePdf != nullptr && leerkist::overview::chooseInSaveDialog(
                                          window, [savePdf] { savePdf->trigger(); }, argument) ==
                                          leerkist::overview::SaveDialog::Confirmed;
            say(chosen ? QStringLiteral("gekozen") : QStringLiteral("niet gekozen"));
            if (!chosen)
                QApplication::exit(1);
        });
    return QApplication::exec();
}
