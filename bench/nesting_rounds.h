#pragma once
// Helpers of the nesting benchmarks: the minimum and median of interleaved
// rounds, and the reference packer (the npm package
// maxrects-packer, run by bench/maxrects_reference.mjs under node) timed in
// its own process on the same instances.

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "side_by_side.h"

namespace nesting_rounds {

struct Spread {
    double min = 0;
    double median = 0;
};

inline Spread spread_of(const std::vector<double>& values) {
    return {vq::bench::minimum_of(values), vq::bench::median_of(values)};
}

// One instance as the reference packer reads it: parts of w × h, each turnable or not.
struct PeerInstance {
    std::string name;
    double width = 0;
    double height = 0;
    double kerf = 0;
    std::vector<std::array<double, 3>> parts;  // w, h, 1 when it may turn
};

inline void write_peer_instances(const std::filesystem::path& file, const std::vector<PeerInstance>& instances) {
    nlohmann::json list = nlohmann::json::array();
    for (const PeerInstance& i : instances) {
        nlohmann::json parts = nlohmann::json::array();
        for (const auto& p : i.parts) parts.push_back({p[0], p[1], static_cast<int>(p[2])});
        list.push_back({{"name", i.name},
                        {"set", i.name},
                        {"width", i.width},
                        {"height", i.height},
                        {"kerf", i.kerf},
                        {"one_in_ten", true},
                        {"parts", std::move(parts)}});
    }
    std::ofstream(file) << list.dump();
}

struct PeerRun {
    double ms = 0;            // the packer's own time, summed over the instances
    std::size_t sheets = 0;   // summed over the instances
};

inline std::filesystem::path bench_folder() { return std::filesystem::path(VQ_SOURCE_DIR) / "bench"; }

// Whether node and the package are there to run the reference packer.
inline bool peer_available() {
    return std::filesystem::exists(bench_folder() / "node_modules" / "maxrects-packer") &&
           std::system("node --version > /dev/null 2>&1") == 0;
}

// Runs the reference packer once on the instances file; none when it failed.
inline std::optional<PeerRun> run_peer(const std::filesystem::path& instances, const std::filesystem::path& out) {
    const std::string command = "node '" + (bench_folder() / "maxrects_reference.mjs").string() + "' '" +
                                instances.string() + "' '" + out.string() + "'";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    std::ifstream in(out);
    const nlohmann::json results = nlohmann::json::parse(in, nullptr, false);
    if (!results.is_array()) return std::nullopt;
    PeerRun run;
    for (const nlohmann::json& r : results) {
        run.ms += r.value("ms", 0.0);
        run.sheets += r.value("sheets", std::size_t{0});
    }
    return run;
}

}  // namespace nesting_rounds
