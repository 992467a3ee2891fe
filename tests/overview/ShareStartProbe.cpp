// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// leerkist-resultaten itself, started as the teacher starts it (its command line as given, none for the
// folder chosen last), telling on standard output what a teacher would see: "venster FOLDER" once its
// window is on the screen, "gelezen" once the folder is read, "antwoordt niet" once the window says the
// folder does not answer. A line on standard input asks for what a teacher does: "week" chooses the period
// "Deze week" and answers "week" once it applies, "dicht" closes the window as the teacher does and answers
// "dicht"; the process should then end at once.
#include "overview/app/OverviewProgram.h"
#include "overview/widgets/OverviewWindow.h"
#include "overview/analysis/RunPeriod.h"

#include <QApplication>
#include <QComboBox>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using leerkist::overview::OverviewWindow;

void say(const QString& line) {
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

OverviewWindow* overviewWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<OverviewWindow*>(widget))
            return window;
    return nullptr;
}

// Looks at the program from its own event loop: what is told, it tells only while that loop runs.
void watchTheProgram() {
    auto* look = new QTimer(qApp);
    QObject::connect(
        look, &QTimer::timeout, qApp, [look, shown = false, read = false, silent = false]() mutable {
            OverviewWindow* window = overviewWindow();
            if (window == nullptr)
                return;
            if (!shown && window->isVisible() && window->windowHandle() != nullptr &&
                window->windowHandle()->isExposed()) {
                shown = true;
                say(QStringLiteral("venster ") + window->folder());
            }
            if (shown && !read && !window->isReading()) {
                read = true;
                say(QStringLiteral("gelezen"));
            }
            if (!silent &&
                window->statusBar()->currentMessage().startsWith(QStringLiteral("De map antwoordt niet"))) {
                silent = true;
                say(QStringLiteral("antwoordt niet"));
            }
            if (shown && silent)
                look->stop();
        });
    look->start(50);
    auto* commands = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(commands, &QSocketNotifier::activated, qApp, [commands] {
        static std::string pending;
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            commands->setEnabled(false);
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string command = pending.substr(0, end);
            pending.erase(0, end + 1);
            OverviewWindow* window = overviewWindow();
            if (window == nullptr)
                continue;
            if (command == "week") {
                auto* period = window->findChild<QComboBox*>(QStringLiteral("periodChoice"));
                period->setCurrentIndex(
                    period->findData(static_cast<int>(leerkist::overview::RunPeriod::ThisWeek)));
                say(QStringLiteral("week"));
            } else if (command == "dicht") {
                window->close();
                say(QStringLiteral("dicht"));
            }
        }
    });
}

// Queued, so that the watching starts in the program's own event loop, once the program has made its
// window and shown it.
void watchOnceRunning() {
    QMetaObject::invokeMethod(qApp, &watchTheProgram, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchOnceRunning)

int main(int argc, char** argv) {
    return leerkist::overview::runOverviewProgram(argc, argv);
}
