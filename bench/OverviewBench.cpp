// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's overview over a folder of many runs: writes a folder with the exercise programs' own
// writer (each run started anew keeps the one before in the history folder), then starts the overview on
// it several times and prints, as medians with their spread: the time from the process start until the
// window has painted with every run in it, the peak resident memory at that paint, and the time to
// select a run (its details, scrolled into view).
// Usage: leerkist_overview_bench [HISTORY_FILES [RUNS]]   (default 1000 files, 7 runs)
#include "PeakMemory.h"
#include "support/ResultsRunWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using leerkist::NumberItemStyle;

namespace {

// A folder of `files` kept runs and a current one, each a normal run with answers that vary a little.
void writeFolder(const fs::path& folder, int files) {
    fs::create_directories(folder);
    const leerkist::testsupport::ResultsRunWriter writer((folder / "UitkomstenKind.txt").string());
    for (int run = 0; run <= files; ++run) {
        // One run a day, at a varying hour, from the start of 2024.
        std::tm when = leerkist::testsupport::localTime(2024, 1, 1 + run, 8 + run % 6, run % 60, run % 60);
        std::mktime(&when);
        const NumberItemStyle style = run % 3 == 0 ? NumberItemStyle::Plain : NumberItemStyle::Parenthesised;
        const std::string wrong = std::to_string(run % 7);
        writer.spelling1(15, run % 6, when);
        writer.arithmetic(leerkist::arithmeticSheet1(), {"5", "2", wrong, "1", "35", "10", "27", "9"}, style);
        writer.spelling2({"huiskat", "allebei", "kattenfamilie", run % 2 ? "hoorn" : "horen", "symbool",
                          "gevangenschap", "kunnen", "leeuw", "slapen"});
        if (run % 5 != 4) {
            writer.arithmetic(leerkist::arithmeticSheet2(), {"48", "14", "330", wrong, "96", "11", "198", "244"}, style);
            writer.riddle({"Kat", "Aap", "Tijger", "Z", "Ezel", "Eend", "Leeuw", "Wolf", "Vogel"});
        }
    }
}

struct Run {
    double paintedMs = 0;
    double peakMiB = 0;
    double selectMs = 0;
    bool ok = false;
};

Run measure(const fs::path& probe, const fs::path& folder) {
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        // Qt's notes about the offscreen platform are not figures.
        if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0)
            ::dup2(quiet, STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
        ::execl(probe.c_str(), probe.c_str(), folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127); // in the forked child: the parent's exit handlers must not run
    }
    ::close(out[1]);
    Run run;
    std::FILE* lines = ::fdopen(out[0], "r");
    char line[256];
    while (std::fgets(line, sizeof line, lines) != nullptr) {
        long kib = 0;
        double ms = 0;
        if (std::sscanf(line, "painted %ld", &kib) == 1) {
            run.paintedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            run.peakMiB = static_cast<double>(kib) / 1024.0;
        } else if (std::sscanf(line, "select %lf", &ms) == 1) {
            run.selectMs = ms;
            run.ok = true;
        }
    }
    std::fclose(lines);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void printFigure(const char* what, std::vector<double> values, const char* unit) {
    std::sort(values.begin(), values.end());
    std::printf("%-40s %8.1f %s (%.1f-%.1f)\n", what, values[values.size() / 2], unit, values.front(), values.back());
}

} // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    const fs::path probe = fs::path(argv[0]).parent_path() / "bench_overview_probe";
    char pattern[] = "/tmp/leerkist-overview-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return 1;
    const fs::path folder = pattern;

    const Clock::time_point writing = Clock::now();
    writeFolder(folder, files);
    std::printf("wrote %d history files and the current one in %.0f ms (%s)\n", files,
                std::chrono::duration<double, std::milli>(Clock::now() - writing).count(), folder.c_str());

    // The same window over a folder with a single run is the yardstick: what the many runs add.
    const fs::path small = folder / "een";
    writeFolder(small, 0);

    std::vector<double> painted, peak, select, smallPainted, smallPeak;
    for (int i = 0; i < runs; ++i) {
        const Run many = measure(probe, folder);
        const Run one = measure(probe, small);
        if (!many.ok || !one.ok) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            fs::remove_all(folder);
            return 1;
        }
        painted.push_back(many.paintedMs);
        peak.push_back(many.peakMiB);
        select.push_back(many.selectMs);
        smallPainted.push_back(one.paintedMs);
        smallPeak.push_back(one.peakMiB);
    }
    std::printf("medians of %d alternating runs, offscreen (min-max):\n", runs);
    printFigure("one run: start until shown", smallPainted, "ms");
    printFigure("one run: peak memory at that paint", smallPeak, "MiB");
    printFigure("all runs: start until shown", painted, "ms");
    printFigure("all runs: peak memory at that paint", peak, "MiB");
    printFigure("all runs: selecting a run", select, "ms");
    fs::remove_all(folder);
    return 0;
}
