// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the programs under measurement as whole processes, alternately, and prints medians, spreads and
// ratios against two yardsticks: an empty window, and the fair window (label, button and the first
// window's picture).
//   first paint, offscreen  process start until the first window is painted (the program reports it)
//   first paint, X          process start until the X server reports the window's first damage, with
//                           its MapNotify before it (under Xvfb, started here when DISPLAY is unset)
//   memory                  peak resident memory at that first paint
//   klaar                   click on "Klaar!" until the next window, made on that click, is shown
//   music                   click on "Klik hier!" until the tune plays
// Every program runs with a session bus address that does not exist, so the accessibility bridge does
// not try to start one. Usage: leerkist_bench [RUNS]   (default 15)
#include "PeakMemory.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifdef LEERKIST_BENCH_X
#include <xcb/damage.h>
#include <xcb/xcb.h>
#endif

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* NoSessionBus = "unix:path=/nonexistent";

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Run {
    double ms = 0;      // until the line the program prints, or the figure it printed
    double mapMs = 0;   // X only: until the window's MapNotify
    double peakMiB = 0; // peak resident memory at the first paint (or of the whole process)
    bool ok = false;
};

// Starts `program` with `arg` in `folder` on the given platform; its standard output goes to `out`.
pid_t launch(const fs::path& program, const char* arg, const fs::path& folder, const char* platform, int out) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (out >= 0)
            dup2(out, STDOUT_FILENO);
        // Qt's own warnings (no runtime folder, no sound server) would drown the table.
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        setenv("QT_QPA_PLATFORM", platform, 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", NoSessionBus, 1);
        if (chdir(folder.c_str()) != 0)
            _exit(126); // in the forked child: the parent's exit handlers must not run twice
        execl(program.c_str(), program.c_str(), arg, static_cast<char*>(nullptr));
        _exit(127); // in the forked child: the parent's exit handlers must not run twice
    }
    return pid;
}

// Runs a program that prints "painted <peak KiB>" or "ms <figure>" and then ends by itself.
Run measureReported(const fs::path& program, const char* arg, const fs::path& folder) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    const auto start = Clock::now();
    const pid_t pid = launch(program, arg, folder, "offscreen", out[1]);
    close(out[1]);
    Run run;
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.rfind("painted ", 0) == 0) {
            run.ms = msSince(start);
            run.peakMiB = std::atof(line.c_str() + 8) / 1024.0;
            run.ok = true;
        } else if (line.rfind("ms ", 0) == 0 && line != "ms failed") {
            run.ms = std::atof(line.c_str() + 3);
            run.ok = true;
        }
        line.clear();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (run.peakMiB == 0)
        run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

#ifdef LEERKIST_BENCH_X

// Peak resident memory of a running process so far, in MiB.
double peakMiBOf(pid_t pid) { return peakResidentKiB("/proc/" + std::to_string(pid) + "/status") / 1024.0; }

// An X server of our own (Xvfb) when there is no display, and a connection that sees every top-level
// window being created, mapped and drawn.
class XWatch {
public:
    XWatch() = default;
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;
    ~XWatch() {
        if (connection_ != nullptr)
            xcb_disconnect(connection_);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    // Connects to DISPLAY, or starts Xvfb first when DISPLAY is unset. False when neither can be done.
    bool open() {
        if (std::getenv("DISPLAY") == nullptr && !startServer())
            return false;
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) != 0)
            return false;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || !damage->present)
            return false;
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        return true;
    }

    // Starts `program` and waits, on the X events alone, for its first window to be mapped and drawn.
    Run measure(const fs::path& program, const char* arg, const fs::path& folder) {
        discardPending();
        std::set<xcb_window_t> created, mapped;
        std::vector<xcb_damage_damage_t> damages;
        Run run;
        const auto start = Clock::now();
        const pid_t pid = launch(program, arg, folder, "xcb", -1);
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (!run.ok && msSince(start) < 20000) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (event == nullptr) {
                if (xcb_connection_has_error(connection_) != 0 || ::poll(&fd, 1, 1000) < 0)
                    break;
                continue;
            }
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Damage is watched from the window's creation, so no drawing can slip by.
                const auto* creation = reinterpret_cast<xcb_create_notify_event_t*>(event);
                created.insert(creation->window);
                damages.push_back(xcb_generate_id(connection_));
                xcb_damage_create(connection_, damages.back(), creation->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection_);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (created.count(map->window) != 0 && mapped.empty())
                    run.mapMs = msSince(start);
                if (created.count(map->window) != 0)
                    mapped.insert(map->window);
            } else if (type == damageEvent_) {
                const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (mapped.count(damage->drawable) != 0) {
                    run.ms = msSince(start);
                    kill(pid, SIGSTOP);
                    run.peakMiB = peakMiBOf(pid);
                    run.ok = true;
                }
            }
            free(event);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        for (const xcb_damage_damage_t damage : damages)
            xcb_damage_destroy(connection_, damage);
        xcb_flush(connection_);
        return run;
    }

private:
    bool startServer() {
        int display[2];
        if (pipe(display) != 0)
            return false;
        server_ = fork();
        if (server_ == 0) {
            close(display[0]);
            const std::string fd = std::to_string(display[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
                   static_cast<char*>(nullptr));
            _exit(127); // in the forked child: the parent's exit handlers must not run twice
        }
        close(display[1]);
        std::string number;
        char c;
        while (read(display[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(display[0]);
        if (number.empty())
            return false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

    // Events of windows from earlier runs.
    void discardPending() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            free(event);
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t damageEvent_ = 0;
    pid_t server_ = 0;
};

#endif

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// "median (min-max)"
std::string figure(const std::vector<double>& values) {
    if (values.empty())
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f (%.1f-%.1f)", median(values),
                  *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
    return text;
}

struct Series {
    std::vector<double> ms, mapMs, mib;
    void add(const Run& run) {
        ms.push_back(run.ms);
        mapMs.push_back(run.mapMs);
        mib.push_back(run.peakMiB);
    }
};

void printRow(const char* name, const std::vector<double>& empty, const std::vector<double>& fair,
              const std::vector<double>& leerkist, const char* target) {
    const double m = median(leerkist);
    std::printf("%-30s %20s %20s %20s %7.2f %7.2f %7s\n", name, figure(empty).c_str(), figure(fair).c_str(),
                figure(leerkist).c_str(), median(empty) > 0 ? m / median(empty) : 0,
                median(fair) > 0 ? m / median(fair) : 0, target);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path empty = here / "bench_empty_window";
    const fs::path fair = here / "bench_fair_window";
    const fs::path probe = here / "bench_leerkist_probe";
    const fs::path program = here / "P_Leerkist";

    // A working folder like a child's: the data files and a results file from the first exercise.
    char tmpl[] = "/tmp/leerkist-bench-XXXXXX";
    const fs::path folder = mkdtemp(tmpl);
    fs::copy_file(fs::path(LEERKIST_DATA_DIR) / "Raadsel.txt", folder / "Raadsel.txt");
    fs::copy_file(fs::path(LEERKIST_DATA_DIR) / "DiepInTheZee.mp3", folder / "DiepInTheZee.mp3");

    Series offEmpty, offFair, offLeerkist, xEmpty, xFair, xLeerkist;
    std::vector<double> klaarMs, musicMs;
    int failures = 0;
    const auto take = [&failures](Series& series, const Run& run) { run.ok ? series.add(run) : void(++failures); };

    // One untimed run of each warms the file cache.
    measureReported(empty, "startup", folder);
    measureReported(fair, "startup", folder);
    measureReported(probe, "startup", folder);
    for (int i = 0; i < runs; ++i) {
        take(offEmpty, measureReported(empty, "startup", folder));
        take(offFair, measureReported(fair, "startup", folder));
        take(offLeerkist, measureReported(probe, "startup", folder));
    }

    bool xMeasured = false;
#ifdef LEERKIST_BENCH_X
    {
        XWatch x;
        if (x.open()) {
            xMeasured = true;
            x.measure(empty, "x", folder);
            x.measure(fair, "x", folder);
            x.measure(program, "", folder);
            for (int i = 0; i < runs; ++i) {
                take(xEmpty, x.measure(empty, "x", folder));
                take(xFair, x.measure(fair, "x", folder));
                take(xLeerkist, x.measure(program, "", folder));
            }
        }
    }
#endif

    for (int i = 0; i < runs; ++i) {
        fs::remove(folder / "UitkomstenKind.txt");
        std::FILE* f = std::fopen((folder / "UitkomstenKind.txt").c_str(), "wb");
        if (f)
            std::fclose(f);
        const Run k = measureReported(probe, "klaar", folder);
        const Run m = measureReported(probe, "music", folder);
        k.ok ? klaarMs.push_back(k.ms) : void(++failures);
        m.ok ? musicMs.push_back(m.ms) : void(++failures);
    }
    fs::remove_all(folder);

    std::printf("runs: %d each, alternating; median (min-max)\n", runs);
    std::printf("%-30s %20s %20s %20s %7s %7s %7s\n", "", "empty window", "fair window", "P_Leerkist", "/empty",
                "/fair", "target");
    printRow("first paint, offscreen (ms)", offEmpty.ms, offFair.ms, offLeerkist.ms, "<= 1.10");
    printRow("peak memory, offscreen (MiB)", offEmpty.mib, offFair.mib, offLeerkist.mib, "<= 1.10");
    if (xMeasured) {
        printRow("mapped, X (ms)", xEmpty.mapMs, xFair.mapMs, xLeerkist.mapMs, "");
        printRow("first paint, X (ms)", xEmpty.ms, xFair.ms, xLeerkist.ms, "<= 1.10");
        printRow("peak memory at paint, X (MiB)", xEmpty.mib, xFair.mib, xLeerkist.mib, "<= 1.10");
    } else {
        std::printf("first paint, X: not measured (no display and no Xvfb, or built without xcb-damage)\n");
    }
    std::printf("%-30s %20s %20s %20s %7s %7s %7s\n", "click \"Klaar!\" to next window (ms)", "", "",
                figure(klaarMs).c_str(), "", "", "<= 50");
    std::printf("%-30s %20s %20s %20s %7s %7s %7s\n", "click \"Klik hier!\" to tune (ms)", "", "",
                figure(musicMs).c_str(), "", "", "<= 300");
    if (failures)
        std::printf("failed runs: %d\n", failures);
    return failures == 0 ? 0 : 1;
}
