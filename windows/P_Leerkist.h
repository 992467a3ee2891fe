#pragma once

#include "platform/Edition.h"

#include <functional>
#include <memory>

class QApplication;

namespace leerkist {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

// The six windows of one run, in chain order. Each window reaches the next through these references.
struct Leerkist {
    explicit Leerkist(Edition chosen);
    ~Leerkist();
    Leerkist(const Leerkist&) = delete;
    Leerkist& operator=(const Leerkist&) = delete;

    const EditionTraits& Traits() const { return TraitsOf(edition); }

    Edition edition;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm6> Form6;
};

// Application-wide set-up done once before the windows exist: font stand-ins, the decimal separator and
// its watcher, the icon, and windows that hide rather than end the program when closed.
void PrepareApplication(QApplication& app);

// Creates the six windows hidden, in chain order (their creation handlers run inside), and makes Form1
// the main window, whose closing calls `onMainClose`.
std::unique_ptr<Leerkist> CreateForms(Edition edition, std::function<void()> onMainClose);

// The whole program: set-up, the windows, Form1 shown, the event loop until Form1 is closed. `started`,
// when given, runs once Form1 has been shown (the benchmark watches the windows from there).
int RunProgram(int argc, char** argv, Edition edition, const std::function<void(Leerkist&)>& started = {});

} // namespace leerkist
