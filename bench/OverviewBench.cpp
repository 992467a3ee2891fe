// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's overview over a folder of many runs: writes a folder with the exercise programs' own
// writer (each run started anew keeps the one before in the history folder), then starts the overview on
// it several times and prints, as medians with their spread: the time from the process start until the
// window has painted with every run in it, the peak resident memory at that paint, the time to select a
// run (its details, scrolled into view), the time of a live update when nothing changed and when a child
// wrote a line, and the time and peak memory of the program writing the CSV of the whole folder. Then the
// same for a class folder of 25 children with 400 runs each (as many files in all): the class table shown,
// and the class CSV; every figure is printed beside the one child's. Each start is a first
// opening, with an empty index of what was read (a cache folder of its own); each is followed by a second
// opening with the index the first one left, for the window and for the CSV.
// Usage: leerkist_overview_bench [HISTORY_FILES [RUNS [FOLDER]]]   (default 10,000 files, 7 runs)
// A FOLDER that holds UitkomstenKind.txt already is measured as it is and kept, so repeated measurements
// (or a profiler) need not write it again; its class is kept beside it, in FOLDER-klas.
//
// On a share: leerkist_overview_bench --share-delay-ms MS [HISTORY_FILES [RUNS [FOLDER]]]   (default 3 runs)
// measures only the class, of HISTORY_FILES files in all, through slowfs (tests/support/slowfs), a share
// that answers each file call after MS milliseconds: the program writing the class CSV, and the window
// until first painted, until the whole class is shown and then one poll; each a first opening and then
// again with the index, each with the calls the share answered and the most it had in flight at once.
#include "PeakMemory.h"
#include "support/ResultsRunWriter.h"
#include "support/SlowMount.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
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
    double readMs = 0;      // until every run is read and shown
    double readPeakMiB = 0; // then
    double selectMs = 0;
    double reloadMs = 0;
    double writtenMs = 0;   // a line written until shown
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

// The window started on `folder`, with its index of what was read in `cache`; with `written`, a results file
// that lines are then added to, as a child's exercise adds them.
Run measure(const fs::path& probe, const fs::path& folder, const fs::path& cache,
            const fs::path& written = {}) {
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
        if (written.empty())
            ::execl(probe.c_str(), probe.c_str(), folder.c_str(), static_cast<char*>(nullptr));
        else
            ::execl(probe.c_str(), probe.c_str(), "--write", written.c_str(), folder.c_str(),
                    static_cast<char*>(nullptr));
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
        } else if (std::sscanf(line, "read %ld", &kib) == 1) {
            run.readMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            run.readPeakMiB = static_cast<double>(kib) / 1024.0;
        } else if (std::sscanf(line, "select %lf", &ms) == 1) {
            run.selectMs = ms;
        } else if (std::sscanf(line, "reload %lf", &ms) == 1) {
            run.reloadMs = ms;
            run.ok = written.empty();
        } else if (std::sscanf(line, "written %lf", &ms) == 1) {
            run.writtenMs = ms;
            run.ok = true;
        }
    }
    std::fclose(lines);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void printFigure(const char* what, std::vector<double> values, const char* unit, int width = 40) {
    std::sort(values.begin(), values.end());
    std::printf("%-*s %8.1f %s (%.1f-%.1f)\n", width, what, values[values.size() / 2], unit, values.front(),
                values.back());
}

// One figure of a folder's measurement: its values over the runs.
struct Figure {
    const char* what;
    const char* unit;
    std::vector<double> values;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Starts the overview on `folder` and on the one-run folder `small` alternately, `runs` times, then the
// program writing the CSV of `folder`; each a first opening, with an empty index in `cache`, and the window
// and the CSV of `folder` then opened again with the index the first left. The first opening ends with
// lines added to `written`, a results file in `folder`. Gives the figures, the one-run folder's first.
std::optional<std::vector<Figure>> measureFolder(const fs::path& probe, const fs::path& program,
                                                 const char* label, const fs::path& folder,
                                                 const fs::path& small, const fs::path& written,
                                                 const fs::path& csv, const fs::path& cache, int runs) {
    std::vector<Figure> figures = {
        {"one run: start until shown", "ms", {}},
        {"one run: peak memory at that paint", "MiB", {}},
        {"start until first painted", "ms", {}},
        {"peak memory at that paint", "MiB", {}},
        {"start until every run is shown", "ms", {}},
        {"peak memory then", "MiB", {}},
        {"selecting a row", "ms", {}},
        {"live update, nothing changed", "ms", {}},
        {"a line written: live update", "ms", {}},
        {"--csv, start until written", "ms", {}},
        {"--csv, peak memory", "MiB", {}},
        {"opened again with the index: first painted", "ms", {}},
        {"opened again with the index: every run shown", "ms", {}},
        {"opened again with the index: peak memory", "MiB", {}},
        {"--csv again with the index", "ms", {}},
    };
    const auto emptyCache = [&cache] {
        fs::remove_all(cache);
        fs::create_directories(cache);
    };
    for (int i = 0; i < runs; ++i) {
        emptyCache();
        const Run many = measure(probe, folder, cache, written);
        const Run again = measure(probe, folder, cache);
        emptyCache();
        const Run one = measure(probe, small, cache);
        emptyCache();
        const Export table = measureCsv(program, folder, csv, cache);
        const Export tableAgain = measureCsv(program, folder, csv, cache);
        if (!many.ok || !again.ok || !one.ok || !table.ok || !tableAgain.ok) {
            std::fprintf(stderr, "%s: run %d failed\n", label, i + 1);
            fs::remove(csv);
            return std::nullopt;
        }
        const double values[] = {one.paintedMs,    one.peakMiB,    many.paintedMs, many.peakMiB,
                                 many.readMs,      many.readPeakMiB, many.selectMs, many.reloadMs,
                                 many.writtenMs,   table.ms,       table.peakMiB,  again.paintedMs,
                                 again.readMs,     again.peakMiB,  tableAgain.ms};
        static_assert(std::size(values) == 15);
        for (std::size_t f = 0; f < figures.size(); ++f)
            figures[f].values.push_back(values[f]);
    }
    fs::remove_all(cache);
    fs::remove(csv);
    return figures;
}

// Every figure of one child's runs beside the same of a class holding as many runs, with the child's
// median as a multiple of the class's.
void printBesideEachOther(const std::vector<Figure>& child, const std::vector<Figure>& klas, int files,
                          int runs) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    ::sched_getaffinity(0, sizeof cores, &cores); // the cores it may use (taskset limits them)
    std::printf("medians of %d alternating runs, offscreen, %d cores (min-max):\n", runs, CPU_COUNT(&cores));
    std::printf("%-46s %-28s %-28s %s\n", "", ("one child, " + std::to_string(files) + " runs").c_str(),
                ("a class, " + std::to_string(files) + " runs").c_str(), "child / class");
    for (std::size_t f = 0; f < child.size(); ++f) {
        const auto text = [](const Figure& figure) {
            const auto [least, most] = std::minmax_element(figure.values.begin(), figure.values.end());
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.1f %s (%.1f-%.1f)", median(figure.values), figure.unit,
                          *least, *most);
            return std::string(cell);
        };
        const double classMedian = median(klas[f].values);
        std::printf("%-46s %-28s %-28s %.2f\n", child[f].what, text(child[f]).c_str(), text(klas[f]).c_str(),
                    classMedian > 0 ? median(child[f].values) / classMedian : 0.0);
    }
}

constexpr int Children = 25;

// A class of 25 children, `files` runs in all.
void writeClass(const fs::path& classFolder, int files) {
    const Clock::time_point writing = Clock::now();
    for (int child = 0; child < Children; ++child)
        writeFolder(classFolder / ("kind-" + std::to_string(child + 1)), files / Children - 1, child);
    std::printf("wrote a class of %d children, %d runs each, in %.0f ms (%s)\n", Children, files / Children,
                std::chrono::duration<double, std::milli>(Clock::now() - writing).count(), classFolder.c_str());
}

// What one process cost on the share: its time, the calls the share answered meanwhile and the most it had
// in flight at once.
struct OnShare {
    double ms = 0;
    double calls = 0;
    double inFlight = 0;
    bool ok = false;
};

// The window's opening on the share is timed to each of these, as `bench_overview_probe --share` reports
// them, each with the calls answered until then.
struct Milestone {
    const char* line; // the first word of the probe's line
    const char* what;
};
constexpr Milestone OpeningMilestones[] = {
    {"painted", "start until first paint"},
    {"read", "start until the whole class is shown"},
};
constexpr std::size_t MilestoneCount = std::size(OpeningMilestones);

struct WindowOnShare {
    std::array<OnShare, MilestoneCount> reached;
    OnShare poll; // one look for changes, after the opening, when nothing changed
    double inFlight = 0; // over the whole process
    bool ok = false;
};

double callsSoFar(const leerkist::testsupport::SlowMount& share) {
    return static_cast<double>(share.calls().value_or(0));
}

// The kernel keeps what it has seen of the share for a second (slowfs's timeouts); each measurement starts
// once it has forgotten, as a teacher's next opening does.
void letTheKernelForget() { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }

OnShare measureCsvOnShare(const fs::path& program, const fs::path& folder, const fs::path& csv,
                          const fs::path& cache, const leerkist::testsupport::SlowMount& share) {
    letTheKernelForget();
    const double before = callsSoFar(share);
    share.mostInFlight(); // from here on
    const Export written = measureCsv(program, folder, csv, cache);
    return {written.ms, callsSoFar(share) - before, static_cast<double>(share.mostInFlight().value_or(0)),
            written.ok};
}

WindowOnShare measureWindowOnShare(const fs::path& probe, const fs::path& folder, const fs::path& cache,
                                   const leerkist::testsupport::SlowMount& share) {
    letTheKernelForget();
    int out[2];
    if (::pipe(out) != 0)
        return {};
    const std::string callsFile = (folder / ".slowfs-calls").string();
    const double before = callsSoFar(share);
    share.mostInFlight();
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0)
            ::dup2(quiet, STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        ::execl(probe.c_str(), probe.c_str(), "--share", callsFile.c_str(), folder.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127); // in the forked child: the parent's exit handlers must not run
    }
    ::close(out[1]);
    // Each line: a word, a figure, and the share's count of calls as the probe read it there.
    WindowOnShare window;
    std::FILE* lines = ::fdopen(out[0], "r");
    char line[256];
    while (std::fgets(line, sizeof line, lines) != nullptr) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        char word[32] = {};
        double figure = 0;
        double calls = 0;
        if (std::sscanf(line, "%31s %lf %lf", word, &figure, &calls) != 3)
            continue;
        for (std::size_t i = 0; i < MilestoneCount; ++i)
            if (std::strcmp(word, OpeningMilestones[i].line) == 0)
                window.reached[i] = {ms, calls - before, 0, true};
        if (std::strcmp(word, "poll") == 0)
            window.poll = {figure, calls, 0, true};
    }
    std::fclose(lines);
    int status = 0;
    ::waitpid(pid, &status, 0);
    window.inFlight = static_cast<double>(share.mostInFlight().value_or(0));
    window.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && window.poll.ok &&
                std::all_of(window.reached.begin(), window.reached.end(),
                            [](const OnShare& reached) { return reached.ok; });
    return window;
}

// The class through a share of `delayMs` a call, `runs` times: the program writing its CSV and the window's
// opening, each a first opening (an empty index in `cache`) and then again with the index the first left.
bool measureClassOnShare(const fs::path& probe, const fs::path& program, const fs::path& classFolder,
                         const fs::path& mountPoint, const fs::path& csv, const fs::path& cache,
                         unsigned delayMs, int runs) {
    fs::create_directories(mountPoint);
    const leerkist::testsupport::SlowMount share(classFolder.string(), mountPoint.string(), delayMs);
    if (!share.mounted()) {
        std::fprintf(stderr, "the class cannot be put on a share: %s\n", share.failure().c_str());
        return false;
    }
    const auto emptyCache = [&cache] {
        fs::remove_all(cache);
        fs::create_directories(cache);
    };
    std::vector<OnShare> csvFirst, csvAgain;
    std::vector<WindowOnShare> windowFirst, windowAgain;
    for (int i = 0; i < runs; ++i) {
        emptyCache();
        csvFirst.push_back(measureCsvOnShare(program, mountPoint, csv, cache, share));
        csvAgain.push_back(measureCsvOnShare(program, mountPoint, csv, cache, share));
        emptyCache();
        windowFirst.push_back(measureWindowOnShare(probe, mountPoint, cache, share));
        windowAgain.push_back(measureWindowOnShare(probe, mountPoint, cache, share));
        const auto failed = [](const auto& each) { return !each.back().ok; };
        if (failed(csvFirst) || failed(csvAgain) || failed(windowFirst) || failed(windowAgain)) {
            std::fprintf(stderr, "class on the share: run %d failed\n", i + 1);
            fs::remove(csv);
            return false;
        }
    }
    fs::remove_all(cache);
    fs::remove(csv);

    cpu_set_t cores;
    CPU_ZERO(&cores);
    ::sched_getaffinity(0, sizeof cores, &cores); // the cores it may use (taskset limits them)
    std::printf("the class on a share of %u ms a call, medians of %d runs, offscreen, %d cores (min-max):\n",
                delayMs, runs, CPU_COUNT(&cores));
    const auto print = [](const std::string& what, const auto& measured, auto figure, const char* unit) {
        std::vector<double> values;
        for (const auto& each : measured)
            values.push_back(figure(each));
        printFigure(what.c_str(), values, unit, 64);
    };
    for (const auto& [label, measured] :
         {std::pair{"--csv, first opening", &csvFirst}, std::pair{"--csv again with the index", &csvAgain}}) {
        const std::string prefix = label;
        print(prefix + ": start until written", *measured, [](const OnShare& m) { return m.ms; }, "ms");
        print(prefix + ": calls", *measured, [](const OnShare& m) { return m.calls; }, "calls");
        print(prefix + ": most calls in flight", *measured, [](const OnShare& m) { return m.inFlight; },
              "calls");
    }
    for (const auto& [label, measured] :
         {std::pair{"window, first opening", &windowFirst},
          std::pair{"window again with the index", &windowAgain}}) {
        const std::string prefix = label;
        for (std::size_t m = 0; m < MilestoneCount; ++m) {
            const std::string milestone = OpeningMilestones[m].what;
            print(prefix + ": " + milestone, *measured,
                  [m](const WindowOnShare& w) { return w.reached[m].ms; }, "ms");
            print(prefix + ": calls until then", *measured,
                  [m](const WindowOnShare& w) { return w.reached[m].calls; }, "calls");
        }
        print(prefix + ": most calls in flight", *measured, [](const WindowOnShare& w) { return w.inFlight; },
              "calls");
        print(prefix + ": then a poll, nothing changed", *measured,
              [](const WindowOnShare& w) { return w.poll.ms; }, "ms");
        print(prefix + ": the poll's calls", *measured, [](const WindowOnShare& w) { return w.poll.calls; },
              "calls");
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<const char*> arguments;
    int shareDelayMs = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--share-delay-ms") == 0 && i + 1 < argc)
            shareDelayMs = std::atoi(argv[++i]);
        else
            arguments.push_back(argv[i]);
    }
    const bool onShare = shareDelayMs >= 0;
    const int files = arguments.size() > 0 ? std::atoi(arguments[0]) : 10000;
    const int runs = arguments.size() > 1 ? std::atoi(arguments[1]) : (onShare ? 3 : 7);
    const fs::path bin = fs::path(argv[0]).parent_path();
    const fs::path probe = bin / "bench_overview_probe";
    const fs::path program = bin / "leerkist-resultaten";
    fs::path folder;
    const bool given = arguments.size() > 2;
    if (given) {
        folder = arguments[2];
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
    const fs::path classFolder = folder.parent_path() / (folder.filename().string() + "-klas");
    const fs::path csv = folder.parent_path() / (folder.filename().string() + ".csv");
    // The overview's index of what was read, never the user's own.
    const fs::path cache = folder.parent_path() / (folder.filename().string() + "-cache");

    if (onShare) {
        if (!fs::exists(classFolder))
            writeClass(classFolder, files);
        const fs::path mountPoint = folder.parent_path() / (folder.filename().string() + "-klas-share");
        const bool measured = measureClassOnShare(probe, program, classFolder, mountPoint, csv, cache,
                                                  static_cast<unsigned>(shareDelayMs), runs);
        fs::remove(mountPoint);
        if (!given)
            fs::remove_all(classFolder);
        cleanUp();
        return measured ? 0 : 1;
    }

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
    const std::optional<std::vector<Figure>> child = measureFolder(
        probe, program, "all runs", folder, small, folder / "UitkomstenKind.txt", csv, cache, runs);
    if (!child) {
        cleanUp();
        return 1;
    }

    // A class of 25 children, 400 runs each: as many files as the one child above.
    if (!fs::exists(classFolder))
        writeClass(classFolder, files);
    const fs::path childOfClass = classFolder / "kind-1" / "UitkomstenKind.txt";
    const std::optional<std::vector<Figure>> klas =
        measureFolder(probe, program, "class", classFolder, small, childOfClass, csv, cache, runs);
    if (!given)
        fs::remove_all(classFolder);
    if (!klas) {
        cleanUp();
        return 1;
    }
    printBesideEachOther(*child, *klas, files, runs);
    cleanUp();
    return 0;
}
