#pragma once
// A figure beside its peer, measured in one run: the rounds of the two (or
// more) sides alternate, so that a change of the machine's load falls on
// every side alike, and each side is given by its minimum and its median.
// The load average is printed before and after the rounds: on a shared
// machine the figures only mean something beside it.

#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace vq::bench {

inline std::string load_average_text() {
    double load[3] = {};
    if (getloadavg(load, 3) != 3) return "load average unknown";
    char text[96];
    std::snprintf(text, sizeof text, "load average %.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

inline double minimum_of(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

inline double median_of(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// This thread's processor time, in ms.
inline double thread_processor_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One side: its name and a round of it, which gives the figure measured
// (a negative figure: the round failed).
struct Side {
    std::string name;
    std::function<double()> round;
    std::vector<double> figures;
};

// Runs `rounds` rounds of every side in turn and prints the table: the
// minimum and median of each side, and the ratio of each side after the
// first to the first. Gives false when a round failed.
inline bool run_side_by_side(const std::string& title, const std::string& unit, std::vector<Side>& sides,
                             int rounds) {
    const std::string before = load_average_text();
    bool fine = true;
    for (int r = 0; r < rounds && fine; ++r) {
        for (Side& side : sides) {
            const double figure = side.round();
            if (figure < 0) {
                std::printf("%s: a round of \"%s\" failed\n", title.c_str(), side.name.c_str());
                fine = false;
                break;
            }
            side.figures.push_back(figure);
        }
    }
    std::printf("\n%s — %d interleaved rounds; %s before, %s after\n", title.c_str(), rounds, before.c_str(),
                load_average_text().c_str());
    std::printf("  %-44s %12s %12s %10s %13s\n", "", ("min " + unit).c_str(), ("median " + unit).c_str(), "min ratio",
                "median ratio");
    for (const Side& side : sides) {
        const double minimum = minimum_of(side.figures);
        const double median = median_of(side.figures);
        char minimum_ratio[32] = "";
        char median_ratio[32] = "";
        if (&side != &sides.front() && minimum > 0 && median > 0) {
            std::snprintf(minimum_ratio, sizeof minimum_ratio, "%.2f", minimum_of(sides.front().figures) / minimum);
            std::snprintf(median_ratio, sizeof median_ratio, "%.2f", median_of(sides.front().figures) / median);
        }
        std::printf("  %-44s %12.3f %12.3f %10s %13s\n", side.name.c_str(), minimum, median, minimum_ratio,
                    median_ratio);
    }
    if (sides.size() > 1) {
        std::printf("  (ratios: the minimum and the median of \"%s\" over those of the side)\n",
                    sides.front().name.c_str());
    }
    std::fflush(stdout);
    return fine;
}

// The rounds asked for with VQ_BENCH_ROUNDS, else `fallback`.
inline int rounds_asked(int fallback) {
    const char* asked = std::getenv("VQ_BENCH_ROUNDS");
    return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : fallback;
}

// Milliseconds of wall time that `work` takes.
inline double milliseconds_of(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A round of a side made of `calls` calls of `work`, each after `before`
// (not timed): the median of their wall times in ms, or -1 when a call
// failed.
inline double median_of_calls(int calls, const std::function<void()>& before, const std::function<bool()>& work) {
    std::vector<double> figures;
    for (int k = 0; k < calls; ++k) {
        before();
        bool fine = true;
        figures.push_back(milliseconds_of([&] { fine = work(); }));
        if (!fine) return -1.0;
    }
    return median_of(figures);
}

// Prints a line of figures gathered beside the rounds: their minimum and median.
inline void print_minimum_and_median(const std::string& name, const std::vector<double>& values) {
    std::printf("  %-44s %12.3f %12.3f\n", name.c_str(), minimum_of(values), median_of(values));
}

inline double milliseconds_of(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// Milliseconds of processor time (user and system, every thread) this
// process has used so far.
inline double process_processor_ms() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return milliseconds_of(usage.ru_utime) + milliseconds_of(usage.ru_stime);
}

// A child program run to its end: its wall time from start to end, and its
// own processor time (user and system), as the system counts it when it
// ends, not the parent's.
struct ChildRun {
    double real_ms = 0;
    double processor_ms = 0;
};

// Runs `arguments` (the program's path first) with the caller's output;
// nothing when it cannot start or does not end with status 0.
inline std::optional<ChildRun> run_child(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return std::nullopt;
    ChildRun run;
    run.real_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.processor_ms = milliseconds_of(usage.ru_utime) + milliseconds_of(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return run;
}

}  // namespace vq::bench
