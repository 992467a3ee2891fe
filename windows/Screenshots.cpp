// Renders every window of both editions to PNG files in the folder given on the command line, so the
// layouts can be looked at without clicking through the exercises.
#include "platform/TForm.h"
#include "windows/P_Leerkist.h"
#include "windows/U_Leerkist.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QApplication has already taken the options it knows, such as -platform, out of argc and
    // argv, so only the folder should be left here.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    leerkist::PrepareApplication(app);

    int failures = 0;
    for (const auto& [edition, name] : {std::pair{leerkist::Edition::Music, "music"},
                                        std::pair{leerkist::Edition::Silent, "silent"}}) {
        // Each edition gets its own set of windows, destroyed at the end of this pass before the
        // next set is made. No event loop runs that would need quitting, so the main-close handler
        // does nothing.
        auto chain = leerkist::CreateForms(edition, [] {});
        const std::array<leerkist::TForm*, 6> forms = {chain->Form1.get(), chain->Form2.get(), chain->Form3.get(),
                                                       chain->Form4.get(), chain->Form5.get(), chain->Form6.get()};
        for (std::size_t i = 0; i < forms.size(); ++i) {
            forms[i]->Show();
            // Without app.exec() nothing else delivers the events that showing the window has
            // queued, so they are handled here before the picture is taken.
            QApplication::processEvents();
            // The index counts from 0 and the file names from 1: the first window of the music
            // edition gives music-Form1.png.
            const QString file = folder.filePath(QStringLiteral("%1-Form%2.png").arg(QLatin1String(name)).arg(i + 1));
            if (!forms[i]->grab().save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                // A failed picture is only counted, so the others are still written and the exit
                // code becomes 1 at the end.
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(file));
            }
            forms[i]->hide();
        }
    }
    return failures == 0 ? 0 : 1;
}
