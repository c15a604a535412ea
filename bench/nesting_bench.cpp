// Sheets used by the nesting search at each effort level, against the area
// lower bound, over (a) the classic two-dimensional bin-packing instances
// (classes 1 to 10, kerf 0, rotation allowed) and (b) generated cut lists of
// 50 to 400 parts with grain on some and a kerf of 4.
//
//   VQ_2BP_DIR      folder of the Class_XX folders (default: ../shared/data/2bp
//                   beside the source tree)
//   VQ_NEST_OUT     folder where instances.json and ours.json are written, for
//                   the reference packer and the comparison (default: .)
//   VQ_NEST_THREADS instances nested at once (default 3)
//   VQ_NEST_ALL     1: levels 4 and 5 nest every instance too (the 500
//                   classic ones take some minutes)
//
// Each benchmark nests its whole set once at one level, every instance on a
// fresh cache, so the time is what a user waits at that effort setting.
// Levels 4 and 5 run on one classic instance in ten unless VQ_NEST_ALL=1.
// At the end, the sheets of the classic instances per level are printed
// beside the best-known total of the 500 (6,980) and the reference packer's
// (7,417).
//
// The steps/ benchmarks nest the 400-part cut lists one after the other on
// the wall clock, as the program does (run them on one core: taskset -c N),
// and tell whether each level finishes its local-search steps within its
// budget: the fewest and the median steps done over the cap, and the time of
// one step. pack/cutlist-400 times one packing of 400 parts alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "nesting/search.h"
#include "nesting_rounds.h"

namespace {

using vq::NestPiece;

struct Instance {
    std::string name;
    std::string set;  // "Class_01" … or "cutlist-200"
    double width = 0;
    double height = 0;
    double kerf = 0;
    bool one_in_ten = false;
    std::vector<NestPiece> pieces;
};

struct Outcome {
    std::string name;
    std::uint32_t level = 0;
    std::size_t sheets = 0;
    std::size_t unplaced = 0;
    std::uint64_t lower_bound = 0;
    double ms = 0;
    bool time_limited = false;
};

std::string env_or(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

std::vector<Instance> classic_instances() {
    const std::filesystem::path root = env_or("VQ_2BP_DIR", std::string(VQ_SOURCE_DIR) + "/../shared/data/2bp");
    std::vector<Instance> instances;
    if (!std::filesystem::is_directory(root)) return instances;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        Instance instance;
        instance.name = file.stem().string();
        instance.set = file.parent_path().filename().string();
        instance.one_in_ten = instance.name.ends_with("_1");
        in >> instance.width >> instance.height;
        double w = 0, h = 0;
        int count = 0;
        while (in >> w >> h >> count) {
            for (int k = 0; k < count; ++k) instance.pieces.push_back({w, h, instance.pieces.size(), true, true});
        }
        instances.push_back(std::move(instance));
    }
    return instances;
}

// Cabinet-like parts on 2800 × 2070 sheets trimmed by 10: sides, shelves,
// doors, drawer parts and backs; about two in five with grain along their length.
std::vector<Instance> generated_cut_lists() {
    std::vector<Instance> instances;
    for (const std::size_t count : {50, 100, 200, 300, 400}) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            std::mt19937_64 random(count * 1000 + seed);
            auto between = [&](double a, double b) {
                return std::round(a + (b - a) * static_cast<double>(random() % 100000) / 100000);
            };
            Instance instance;
            instance.name = "cutlist-" + std::to_string(count) + "-" + std::to_string(seed);
            instance.set = "cutlist-" + std::to_string(count);
            instance.width = 2780;
            instance.height = 2050;
            instance.kerf = 4;
            instance.one_in_ten = true;
            while (instance.pieces.size() < count) {
                const int kind = static_cast<int>(random() % 5);
                double length = 0, width = 0;
                switch (kind) {
                    case 0:
                        length = between(700, 2300), width = between(300, 600);
                        break;  // sides
                    case 1:
                        length = between(300, 1200), width = between(250, 580);
                        break;  // shelves, tops
                    case 2:
                        length = between(300, 2200), width = between(250, 600);
                        break;  // doors
                    case 3:
                        length = between(150, 1100), width = between(80, 300);
                        break;  // drawer parts
                    default:
                        length = between(400, 2300), width = between(300, 1200);
                        break;  // backs
                }
                const bool grain = random() % 5 < 2;
                const std::size_t quantity = 1 + random() % 4;
                for (std::size_t q = 0; q < quantity && instance.pieces.size() < count; ++q)
                    instance.pieces.push_back({length, width, instance.pieces.size(), true, !grain});
            }
            instances.push_back(std::move(instance));
        }
    }
    return instances;
}

std::vector<Instance>& all_instances() {
    static std::vector<Instance> instances = [] {
        std::vector<Instance> all = classic_instances();
        for (Instance& g : generated_cut_lists()) all.push_back(std::move(g));
        return all;
    }();
    return instances;
}

std::vector<Outcome>& outcomes() {
    static std::vector<Outcome> list;
    return list;
}

Outcome nest_one(const Instance& instance, std::uint32_t level) {
    vq::LayoutCache cache;
    const auto start = std::chrono::steady_clock::now();
    const std::optional<vq::PackedLayout> layout = vq::search_layout(instance.pieces, instance.width, instance.height,
                                                                     instance.kerf, level, {vq::wall_clock(), cache});
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return {instance.name,
            level,
            layout->sheets.size(),
            layout->unplaced.size(),
            vq::sheet_lower_bound(instance.pieces, instance.width, instance.height),
            ms,
            layout->time_limited};
}

bool every_instance() { return env_or("VQ_NEST_ALL", "0") == "1"; }

void nest_set(benchmark::State& state, std::string set, std::uint32_t level) {
    std::vector<const Instance*> chosen;
    for (const Instance& i : all_instances())
        if (i.set == set && (level <= 3 || i.one_in_ten || every_instance())) chosen.push_back(&i);
    const std::size_t threads = std::stoul(env_or("VQ_NEST_THREADS", "3"));
    std::vector<Outcome> results(chosen.size());
    for (auto _ : state) {
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> workers;
        for (std::size_t t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                for (std::size_t k = next++; k < chosen.size(); k = next++) results[k] = nest_one(*chosen[k], level);
            });
        }
        for (std::thread& w : workers) w.join();
    }
    double sheets = 0, bound = 0, ms = 0, limited = 0;
    for (const Outcome& o : results) {
        sheets += static_cast<double>(o.sheets);
        bound += static_cast<double>(o.lower_bound);
        ms += o.ms;
        limited += o.time_limited ? 1 : 0;
        outcomes().push_back(o);
    }
    state.counters["instances"] = static_cast<double>(results.size());
    state.counters["sheets"] = sheets;
    state.counters["lower_bound"] = bound;
    state.counters["ratio"] = bound > 0 ? sheets / bound : 0;
    state.counters["ms_per_instance"] = results.empty() ? 0 : ms / static_cast<double>(results.size());
    state.counters["time_limited"] = limited;
}

std::vector<const Instance*> instances_of(const std::string& set) {
    std::vector<const Instance*> chosen;
    for (const Instance& i : all_instances())
        if (i.set == set) chosen.push_back(&i);
    return chosen;
}

// Each instance of the set nested at the level on a fresh cache: how many of
// the level's local-search steps were done within its budget.
void steps_of_level(benchmark::State& state, std::string set, std::uint32_t level) {
    const std::vector<const Instance*> chosen = instances_of(set);
    std::vector<double> steps;
    std::vector<double> step_ms;
    std::vector<double> packing_ms;
    double limited = 0;
    for (auto _ : state) {
        for (const Instance* instance : chosen) {
            vq::LayoutCache cache;
            vq::SearchCounts counts;
            const auto layout = vq::search_layout(instance->pieces, instance->width, instance->height, instance->kerf,
                                                  level, {vq::wall_clock(), cache, &counts});
            const double own_ms = std::chrono::duration<double, std::milli>(counts.own_time[level]).count();
            steps.push_back(static_cast<double>(counts.local_steps[level]));
            if (counts.local_steps[level] > 0) step_ms.push_back(own_ms / static_cast<double>(counts.local_steps[level]));
            if (counts.packings[level] > 0) packing_ms.push_back(own_ms / static_cast<double>(counts.packings[level]));
            limited += layout && layout->time_limited ? 1 : 0;
        }
    }
    state.counters["step_cap"] = vq::local_step_cap(level);
    state.counters["steps_min"] = steps.empty() ? 0 : *std::min_element(steps.begin(), steps.end());
    state.counters["steps_median"] = vq::bench::median_of(steps);
    state.counters["ms_per_step"] = vq::bench::median_of(step_ms);
    state.counters["ms_per_own_packing"] = vq::bench::median_of(packing_ms);
    state.counters["time_limited"] = limited;
}

// One packing of each 400-part instance in a noisy area order, the search's
// restarts' way: the time of the packer alone.
void pack_alone(benchmark::State& state, std::string set) {
    const std::vector<const Instance*> chosen = instances_of(set);
    vq::NestRandom random{42};
    std::size_t packings = 0;
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = vq::bench::thread_processor_ms();
    for (auto _ : state) {
        for (const Instance* instance : chosen) {
            std::vector<std::uint64_t> order = vq::noisy_area_order(instance->pieces, random, 0.8);
            const vq::PackParams params{random.draw() % 2 == 0, static_cast<vq::FitRule>(random.draw() % 3),
                                        static_cast<vq::SplitRule>(random.draw() % 4)};
            benchmark::DoNotOptimize(vq::pack_pieces(instance->pieces, std::move(order), instance->width,
                                                     instance->height, instance->kerf, params));
            ++packings;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double cpu_ms = vq::bench::thread_processor_ms() - cpu_start;
    state.counters["ms_per_packing"] = packings > 0 ? ms / static_cast<double>(packings) : 0;
    state.counters["cpu_ms_per_packing"] = packings > 0 ? cpu_ms / static_cast<double>(packings) : 0;
}

void write_files() {
    const std::filesystem::path out = env_or("VQ_NEST_OUT", ".");
    std::ofstream instances(out / "instances.json");
    instances << "[\n";
    bool first = true;
    for (const Instance& i : all_instances()) {
        instances << (first ? "" : ",\n") << "{\"name\":\"" << i.name << "\",\"set\":\"" << i.set
                  << "\",\"width\":" << i.width << ",\"height\":" << i.height << ",\"kerf\":" << i.kerf
                  << ",\"one_in_ten\":" << (i.one_in_ten ? "true" : "false") << ",\"parts\":[";
        for (std::size_t k = 0; k < i.pieces.size(); ++k)
            instances << (k ? "," : "") << "[" << i.pieces[k].width << "," << i.pieces[k].height << ","
                      << (i.pieces[k].allow_rotated ? 1 : 0) << "]";
        instances << "]}";
        first = false;
    }
    instances << "\n]\n";
    std::ofstream ours(out / "ours.json");
    ours << "[\n";
    for (std::size_t k = 0; k < outcomes().size(); ++k) {
        const Outcome& o = outcomes()[k];
        ours << (k ? ",\n" : "") << "{\"name\":\"" << o.name << "\",\"level\":" << o.level << ",\"sheets\":" << o.sheets
             << ",\"unplaced\":" << o.unplaced << ",\"lower_bound\":" << o.lower_bound << ",\"ms\":" << o.ms
             << ",\"time_limited\":" << (o.time_limited ? "true" : "false") << "}";
    }
    ours << "\n]\n";
}

// The classic instances' sheets per level, beside the best-known total of
// the 500 and the reference packer's on them.
void print_classic_totals() {
    std::printf("%s\n", vq::bench::load_average_text().c_str());
    constexpr double best_known = 6980;
    constexpr double maxrects = 7417;
    std::map<std::uint32_t, std::pair<std::size_t, std::size_t>> by_level;  // instances, sheets
    for (const Outcome& o : outcomes()) {
        if (!o.name.starts_with("Class_")) continue;
        by_level[o.level].first += 1;
        by_level[o.level].second += o.sheets;
    }
    for (const auto& [level, totals] : by_level) {
        const auto [instances, sheets] = totals;
        std::printf("classic instances, level %u: %zu instances, %zu sheets", level, instances, sheets);
        if (instances == 500) {
            std::printf(" (best known 6,980: %+.2f %%; maxrects-packer 7,417: %+.2f %%)",
                        (static_cast<double>(sheets) / best_known - 1) * 100,
                        (static_cast<double>(sheets) / maxrects - 1) * 100);
        } else {
            std::printf(" (one in ten; VQ_NEST_ALL=1 nests the 500)");
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> sets;
    for (const Instance& i : all_instances())
        if (std::find(sets.begin(), sets.end(), i.set) == sets.end()) sets.push_back(i.set);
    for (std::uint32_t level = 1; level <= 5; ++level) {
        for (const std::string& set : sets) {
            benchmark::RegisterBenchmark(("nest/" + set + "/level" + std::to_string(level)).c_str(), nest_set, set,
                                         level)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("pack/cutlist-400", pack_alone, std::string("cutlist-400"))
        ->MinTime(1.0)
        ->Unit(benchmark::kMillisecond);
    for (std::uint32_t level = 1; level <= 5; ++level) {
        benchmark::RegisterBenchmark(("steps/cutlist-400/level" + std::to_string(level)).c_str(), steps_of_level,
                                     std::string("cutlist-400"), level)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    write_files();
    print_classic_totals();
    return 0;
}
