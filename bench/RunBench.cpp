// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the probes as whole processes, alternately, and prints medians and ratios:
//   start-up   process start until the first window is shown and painted (P_Leerkist vs an empty window)
//   memory     peak resident memory of the same runs
//   klaar      click on "Klaar!" until its message box is up
//   music      click on "Klik hier!" until the tune plays
// Usage: leerkist_bench [RUNS]   (default 15; QT_QPA_PLATFORM defaults to offscreen)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Run {
    double ms = 0;      // until the line the probe prints ("painted"), or the figure it printed
    double peakMiB = 0; // peak resident memory of the whole process
    bool ok = false;
};

// Starts `program` with `arg` in `folder`, reads its standard output line by line.
Run measure(const fs::path& program, const char* arg, const fs::path& folder) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        execl(program.c_str(), program.c_str(), arg, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    Run run;
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line == "painted") {
            run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path empty = here / "bench_empty_window";
    const fs::path leerkist = here / "bench_leerkist_probe";

    // A working folder like a child's: the data files and a results file from the first exercise.
    char tmpl[] = "/tmp/leerkist-bench-XXXXXX";
    const fs::path folder = mkdtemp(tmpl);
    fs::copy_file(fs::path(LEERKIST_DATA_DIR) / "Raadsel.txt", folder / "Raadsel.txt");
    fs::copy_file(fs::path(LEERKIST_DATA_DIR) / "DiepInTheZee.mp3", folder / "DiepInTheZee.mp3");

    std::vector<double> emptyMs, emptyMiB, leerkistMs, leerkistMiB, klaarMs, musicMs;
    int failures = 0;
    // One untimed run of each warms the file cache.
    measure(empty, "startup", folder);
    measure(leerkist, "startup", folder);
    for (int i = 0; i < runs; ++i) {
        const Run e = measure(empty, "startup", folder);
        const Run l = measure(leerkist, "startup", folder);
        if (!e.ok || !l.ok) {
            ++failures;
            continue;
        }
        emptyMs.push_back(e.ms);
        emptyMiB.push_back(e.peakMiB);
        leerkistMs.push_back(l.ms);
        leerkistMiB.push_back(l.peakMiB);
    }
    for (int i = 0; i < runs; ++i) {
        fs::remove(folder / "UitkomstenKind.txt");
        std::FILE* f = std::fopen((folder / "UitkomstenKind.txt").c_str(), "wb");
        if (f)
            std::fclose(f);
        const Run k = measure(leerkist, "klaar", folder);
        const Run m = measure(leerkist, "music", folder);
        k.ok ? klaarMs.push_back(k.ms) : void(++failures);
        m.ok ? musicMs.push_back(m.ms) : void(++failures);
    }
    fs::remove_all(folder);

    const double startRatio = median(leerkistMs) / median(emptyMs);
    const double memRatio = median(leerkistMiB) / median(emptyMiB);
    std::printf("runs: %d each, platform %s\n", runs, std::getenv("QT_QPA_PLATFORM"));
    std::printf("%-34s %12s %12s %8s %8s\n", "median", "P_Leerkist", "empty window", "ratio", "target");
    std::printf("%-34s %12.1f %12.1f %8.2f %8s\n", "start-up until painted (ms)", median(leerkistMs), median(emptyMs),
                startRatio, "<= 1.30");
    std::printf("%-34s %12.1f %12.1f %8.2f %8s\n", "peak resident memory (MiB)", median(leerkistMiB),
                median(emptyMiB), memRatio, "<= 1.50");
    std::printf("%-34s %12.1f %12s %8s %8s\n", "click \"Klaar!\" to message (ms)", median(klaarMs), "", "",
                "<= 50");
    std::printf("%-34s %12.1f %12s %8s %8s\n", "click \"Klik hier!\" to playing (ms)", median(musicMs), "", "",
                "<= 300");
    if (failures)
        std::printf("failed runs: %d\n", failures);
    return failures == 0 ? 0 : 1;
}
