// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's overview over a folder of many runs: writes a folder with the exercise programs' own
// writer (each run started anew keeps the one before in the history folder), then starts the overview on
// it several times and prints, as medians with their spread: the time from the process start until the
// window has painted with every run in it, the peak resident memory at that paint, the time to select a
// run (its details, scrolled into view), the time of a live update, and the time and peak memory of the
// program writing the CSV of the whole folder. Then the same for a class folder of 25 children with 400
// runs each (as many files in all): the class table shown, and the class CSV. Each start is a first
// opening, with an empty index of what was read (a cache folder of its own); each is followed by a second
// opening with the index the first one left, for the window and for the CSV.
// Usage: leerkist_overview_bench [HISTORY_FILES [RUNS [FOLDER]]]   (default 10,000 files, 7 runs)
// A FOLDER that holds UitkomstenKind.txt already is measured as it is and kept, so repeated measurements
// (or a profiler) need not write it again; its class is kept beside it, in FOLDER-klas.
#include "PeakMemory.h"
#include "support/ResultsRunWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using leerkist::NumberItemStyle;

namespace {

// A folder of `files` kept runs and a current one, each a normal run with answers that vary a little;
// `offset` shifts the answers, so the children of a class do not all answer alike.
void writeFolder(const fs::path& folder, int files, int offset = 0) {
    fs::create_directories(folder);
    const leerkist::testsupport::ResultsRunWriter writer((folder / "UitkomstenKind.txt").string());
    for (int run = offset; run <= files + offset; ++run) {
        // Three runs a day, at varying hours, from the start of 2015 (10,000 runs end in 2024).
        std::tm when =
            leerkist::testsupport::localTime(2015, 1, 1 + run / 3, 8 + 3 * (run % 3), run % 60, run % 60);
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
    double reloadMs = 0;
    bool ok = false;
};

struct Export {
    double ms = 0;
    double peakMiB = 0;
    bool ok = false;
};

// The program itself writing the CSV of the folder: from the process start until it has ended. Its index
// of what was read is in `cache`.
Export measureCsv(const fs::path& program, const fs::path& folder, const fs::path& csv, const fs::path& cache) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        ::execl(program.c_str(), program.c_str(), "--csv", csv.c_str(), folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127); // in the forked child: the parent's exit handlers must not run
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
        return {};
    Export result;
    result.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// The window started on `folder`, with its index of what was read in `cache`.
Run measure(const fs::path& probe, const fs::path& folder, const fs::path& cache) {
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
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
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
        } else if (std::sscanf(line, "reload %lf", &ms) == 1) {
            run.reloadMs = ms;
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

// Starts the overview on `folder` and on the one-run folder `small` alternately, `runs` times, then the
// program writing the CSV of `folder`; each a first opening, with an empty index in `cache`, and the window
// and the CSV of `folder` then opened again with the index the first left. Prints the medians under `label`.
bool measureFolder(const fs::path& probe, const fs::path& program, const char* label, const fs::path& folder,
                   const fs::path& small, const fs::path& csv, const fs::path& cache, int runs) {
    std::vector<double> painted, peak, select, reload, smallPainted, smallPeak, csvMs, csvPeak;
    std::vector<double> againPainted, againPeak, csvAgainMs;
    const auto emptyCache = [&cache] {
        fs::remove_all(cache);
        fs::create_directories(cache);
    };
    for (int i = 0; i < runs; ++i) {
        emptyCache();
        const Run many = measure(probe, folder, cache);
        const Run again = measure(probe, folder, cache);
        emptyCache();
        const Run one = measure(probe, small, cache);
        emptyCache();
        const Export table = measureCsv(program, folder, csv, cache);
        const Export tableAgain = measureCsv(program, folder, csv, cache);
        if (!many.ok || !again.ok || !one.ok || !table.ok || !tableAgain.ok) {
            std::fprintf(stderr, "%s: run %d failed\n", label, i + 1);
            fs::remove(csv);
            return false;
        }
        painted.push_back(many.paintedMs);
        peak.push_back(many.peakMiB);
        select.push_back(many.selectMs);
        reload.push_back(many.reloadMs);
        smallPainted.push_back(one.paintedMs);
        smallPeak.push_back(one.peakMiB);
        csvMs.push_back(table.ms);
        csvPeak.push_back(table.peakMiB);
        againPainted.push_back(again.paintedMs);
        againPeak.push_back(again.peakMiB);
        csvAgainMs.push_back(tableAgain.ms);
    }
    fs::remove_all(cache);
    const std::string prefix = std::string(label) + ": ";
    std::printf("medians of %d alternating runs, offscreen (min-max):\n", runs);
    printFigure("one run: start until shown", smallPainted, "ms");
    printFigure("one run: peak memory at that paint", smallPeak, "MiB");
    printFigure((prefix + "start until shown").c_str(), painted, "ms");
    printFigure((prefix + "peak memory at that paint").c_str(), peak, "MiB");
    printFigure((prefix + "selecting a row").c_str(), select, "ms");
    printFigure((prefix + "live update, nothing changed").c_str(), reload, "ms");
    printFigure((prefix + "--csv, start until written").c_str(), csvMs, "ms");
    printFigure((prefix + "--csv, peak memory").c_str(), csvPeak, "MiB");
    printFigure((prefix + "opened again with the index: shown").c_str(), againPainted, "ms");
    printFigure((prefix + "opened again with the index: peak memory").c_str(), againPeak, "MiB");
    printFigure((prefix + "--csv again with the index").c_str(), csvAgainMs, "ms");
    fs::remove(csv);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    const fs::path bin = fs::path(argv[0]).parent_path();
    const fs::path probe = bin / "bench_overview_probe";
    const fs::path program = bin / "leerkist-resultaten";
    fs::path folder;
    const bool given = argc > 3;
    if (given) {
        folder = argv[3];
    } else {
        char pattern[] = "/tmp/leerkist-overview-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            return 1;
        folder = pattern;
    }
    const auto cleanUp = [&] {
        if (!given)
            fs::remove_all(folder);
    };

    if (!fs::exists(folder / "UitkomstenKind.txt")) {
        const Clock::time_point writing = Clock::now();
        writeFolder(folder, files);
        std::printf("wrote %d history files and the current one in %.0f ms (%s)\n", files,
                    std::chrono::duration<double, std::milli>(Clock::now() - writing).count(), folder.c_str());
    } else {
        std::printf("measuring the folder %s as it is\n", folder.c_str());
    }

    // The same window over a folder with a single run is the yardstick: what the many runs add.
    const fs::path small = folder / "een";
    if (!fs::exists(small / "UitkomstenKind.txt"))
        writeFolder(small, 0);
    const fs::path csv = folder.parent_path() / (folder.filename().string() + ".csv");
    // The overview's index of what was read, never the user's own.
    const fs::path cache = folder.parent_path() / (folder.filename().string() + "-cache");

    if (!measureFolder(probe, program, "all runs", folder, small, csv, cache, runs)) {
        cleanUp();
        return 1;
    }

    // A class of 25 children, 400 runs each: as many files as the one child above.
    const fs::path classFolder = folder.parent_path() / (folder.filename().string() + "-klas");
    constexpr int Children = 25;
    if (!fs::exists(classFolder)) {
        const Clock::time_point writing = Clock::now();
        for (int child = 0; child < Children; ++child)
            writeFolder(classFolder / ("kind-" + std::to_string(child + 1)), files / Children - 1, child);
        std::printf("wrote a class of %d children, %d runs each, in %.0f ms (%s)\n", Children, files / Children,
                    std::chrono::duration<double, std::milli>(Clock::now() - writing).count(), classFolder.c_str());
    }
    const bool classMeasured = measureFolder(probe, program, "class", classFolder, small, csv, cache, runs);
    if (!given)
        fs::remove_all(classFolder);
    if (!classMeasured) {
        cleanUp();
        return 1;
    }
    cleanUp();
    return 0;
}
