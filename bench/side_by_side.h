#pragma once
// A figure beside its peer, measured in one run: the rounds of the two (or
// more) sides alternate, so that a change of the machine's load falls on
// every side alike, and each side is given by its minimum and its median.
// The load average is printed before and after the rounds: on a shared
// machine the figures only mean something beside it.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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
    std::printf("  %-44s %12s %12s %14s\n", "", ("min " + unit).c_str(), ("median " + unit).c_str(),
                "median ratio");
    for (const Side& side : sides) {
        const double median = median_of(side.figures);
        const double first = median_of(sides.front().figures);
        char ratio[32] = "";
        if (&side != &sides.front() && median > 0) std::snprintf(ratio, sizeof ratio, "%.2f", first / median);
        std::printf("  %-44s %12.3f %12.3f %14s\n", side.name.c_str(), minimum_of(side.figures), median, ratio);
    }
    if (sides.size() > 1) {
        std::printf("  (median ratio: the median of \"%s\" over the median of the side)\n", sides.front().name.c_str());
    }
    std::fflush(stdout);
    return fine;
}

// Milliseconds of wall time that `work` takes.
inline double milliseconds_of(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace vq::bench
