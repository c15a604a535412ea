// Opening a large project file, as the user waits for it: a synthetic
// project of about 50 MB (cabinets with split interiors, doors, drawers and
// shelves, in the indented layout of saved files) written to a temporary
// file, then opened with `parse_project_file`.
//
// Besides the time, the run reports the live heap after each stage of the
// open, replayed step by step, so that the number of copies of the document
// held at the peak can be read off: the text, the JSON tree, the project.
//
// VQ_BENCH_OPEN_MB sets the size in MB (50 by default).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "json/json_out.h"
#include "json/text_reader.h"
#include "project/migrations.h"
#include "project/numeric_ranges.h"
#include "project/open_project.h"
#include "project/project_reader.h"
#include "project/size_limit.h"
#include "project/text_checks.h"
#include "project/validation.h"

namespace {

using vq::json::JsonOut;

class Generator {
public:
    std::string project(std::size_t target_bytes) {
        out_.begin_object();
        out_.key("format_version");
        out_.u64(7);
        out_.key("name");
        out_.string("Grand projet d'essai — cuisine et dressings");
        out_.key("cabinets");
        out_.begin_array();
        for (std::uint32_t id = 1; out_.text().size() < target_bytes; ++id) cabinet(id);
        out_.end_array();
        out_.key("library");
        library();
        out_.end_object();
        return out_.take();
    }

private:
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    void number(const char* key, double base, std::uint32_t spread) {
        out_.key(key);
        out_.f64(base + static_cast<double>(next() % spread) / 2.0);
    }
    void text(const char* key, const std::string& value) {
        out_.key(key);
        out_.string(value);
    }
    void flag(const char* key, bool value) {
        out_.key(key);
        out_.boolean(value);
    }

    void library() {
        out_.begin_object();
        out_.key("panels");
        out_.begin_array();
        for (const char* name : {"Mélaminé blanc 19 mm", "Mélaminé blanc 8 mm", "Chêne massif 22 mm"}) {
            out_.begin_object();
            text("name", name);
            number("thickness", 19, 1);
            flag("grain", false);
            number("price_per_m2", 12.5, 1);
            out_.key("sheet");
            out_.begin_array();
            out_.f64(2800);
            out_.f64(2070);
            out_.end_array();
            out_.key("color");
            out_.begin_array();
            for (int i = 0; i < 3; ++i) out_.f32(0.9f);
            out_.end_array();
            flag("excluded", false);
            out_.end_object();
        }
        out_.end_array();
        out_.key("edges");
        out_.begin_array();
        out_.begin_object();
        text("name", "Chant ABS blanc 1 mm");
        number("thickness", 1, 1);
        number("price_per_m", 0.35, 1);
        out_.key("color");
        out_.begin_array();
        for (int i = 0; i < 3; ++i) out_.f32(1.0f);
        out_.end_array();
        out_.end_object();
        out_.end_array();
        out_.end_object();
    }

    void leaf(std::uint32_t id, int kind) {
        out_.begin_object();
        out_.key("id");
        out_.u64(id);
        text("label", kind == 0 ? "Portes" : kind == 1 ? "Tiroirs" : "Niche");
        out_.key("content");
        out_.begin_object();
        out_.key("Leaf");
        out_.begin_object();
        out_.key("mobile_shelves");
        out_.u64(next() % 4);
        out_.key("shelf_depth");
        out_.null();
        out_.key("front");
        if (kind == 0) {
            out_.begin_object();
            out_.key("Door");
            out_.begin_object();
            flag("double", next() % 2 == 0);
            text("mount", "Overlay");
            text("hinge_side", "Left");
            out_.key("material");
            out_.null();
            out_.key("hinge");
            out_.null();
            text("handle", "Poignée barre 128 mm");
            out_.end_object();
            out_.end_object();
        } else if (kind == 1) {
            out_.begin_object();
            out_.key("Drawers");
            out_.begin_array();
            for (int d = 0; d < 3; ++d) {
                out_.begin_object();
                number("front_height", 150, 200);
                out_.key("system");
                out_.begin_object();
                out_.key("Prefab");
                out_.begin_object();
                number("nominal_length", 450, 2);
                number("side_height", 86, 2);
                number("back_height", 70, 2);
                out_.end_object();
                out_.end_object();
                text("handle", "Poignée barre 128 mm");
                out_.end_object();
            }
            out_.end_array();
            out_.end_object();
        } else {
            out_.string("Open");
        }
        flag("inner_back", false);
        out_.end_object();
        out_.end_object();
        out_.end_object();
    }

    void cabinet(std::uint32_t id) {
        out_.begin_object();
        out_.key("id");
        out_.u64(id);
        text("name", "Meuble " + std::to_string(id));
        number("width", 300, 1200);
        number("height", 700, 400);
        number("depth", 300, 600);
        number("plinth_elevation", 100, 1);
        number("front_recess", 0, 1);
        text("priority", "SidesOver");
        out_.key("back");
        out_.begin_object();
        out_.key("Grooved");
        out_.begin_object();
        number("setback", 10, 10);
        number("groove_play", 0.5, 2);
        number("overlap", 8, 4);
        out_.end_object();
        out_.end_object();
        out_.key("materials");
        out_.begin_object();
        text("body", "Mélaminé blanc 19 mm");
        text("back", "Mélaminé blanc 8 mm");
        text("faces", "Chêne massif 22 mm");
        text("drawer_inner", "Mélaminé blanc 19 mm");
        text("plinth", "Mélaminé blanc 19 mm");
        out_.end_object();
        out_.key("edges");
        out_.begin_object();
        text("body_front", "Chant ABS blanc 1 mm");
        text("faces", "Chant ABS blanc 1 mm");
        flag("band_rear_of_top_bottom", false);
        flag("sides_all_round", false);
        out_.end_object();
        out_.key("separators");
        out_.begin_object();
        number("fixed_rear_clearance", 0, 10);
        number("mobile_front_setback", 20, 10);
        number("fixed_front_setback", 0, 4);
        out_.end_object();
        out_.key("doors");
        out_.begin_object();
        number("overlay_gap", 2, 2);
        number("inset_gap", 2, 2);
        number("leaf_gap", 3, 2);
        out_.end_object();
        out_.key("drawer_fronts");
        out_.begin_object();
        number("outer_gap", 2, 2);
        number("between_gap", 3, 2);
        out_.end_object();
        out_.key("root");
        out_.begin_object();
        out_.key("id");
        out_.u64(0);
        text("label", "Meuble");
        out_.key("content");
        out_.begin_object();
        out_.key("Split");
        out_.begin_object();
        text("axis", "Stacked");
        out_.key("parts");
        out_.begin_array();
        for (std::uint32_t part = 0; part < 3; ++part) {
            out_.begin_object();
            out_.key("size");
            out_.begin_object();
            out_.key("Weight");
            out_.f64(1);
            out_.end_object();
            out_.key("zone");
            leaf(part + 1, static_cast<int>((part + id) % 3));
            out_.end_object();
        }
        out_.end_array();
        number("divider_thickness", 19, 1);
        out_.end_object();
        out_.end_object();
        out_.end_object();
        out_.key("placement");
        out_.begin_object();
        out_.key("position");
        out_.begin_object();
        number("x", 0, 20000);
        number("y", 0, 1);
        number("z", 0, 2000);
        out_.end_object();
        number("rotation_y_deg", 0, 1);
        out_.end_object();
        out_.end_object();
    }

    JsonOut out_{JsonOut::Layout::Indented, 64u << 20};
    std::uint32_t state_ = 12345;
};

// The synthetic file, written once per run.
const std::filesystem::path& project_file() {
    static const std::filesystem::path path = [] {
        const char* size = std::getenv("VQ_BENCH_OPEN_MB");
        const std::size_t megabytes = size != nullptr ? std::strtoul(size, nullptr, 10) : 50;
        const auto file =
            std::filesystem::temp_directory_path() / ("vq-bench-open-" + std::to_string(::getpid()) + ".quorde");
        {
            const std::string text = Generator().project(megabytes * 1'000'000);
            std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        malloc_trim(0);
        std::atexit([] { std::filesystem::remove(project_file()); });
        return file;
    }();
    return path;
}

// Blocks in use, those the allocator maps on their own (the text) included.
double live_heap_mb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;
}

void BM_ParseProjectFile(benchmark::State& state) {
    const auto& path = project_file();
    std::size_t cabinets = 0;
    for (auto _ : state) {
        auto project = vq::parse_project_file(path);
        if (!project) {
            state.SkipWithError(vq::error_message_text(project.error()).c_str());
            return;
        }
        cabinets = project->cabinets.size();
        benchmark::DoNotOptimize(project);
    }
    const auto bytes = std::filesystem::file_size(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["cabinets"] = static_cast<double>(cabinets);
}
// One open per repetition: the first one also pays for the memory the process
// gets from the system, as the first open of a session does.
BENCHMARK(BM_ParseProjectFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The open's stages replayed one by one, with the live heap after each (what
// each form of the document weighs, and which of them are held together) and
// the time each takes.
void BM_OpenStages(benchmark::State& state) {
    const auto& path = project_file();
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    for (auto _ : state) {
        const double base = live_heap_mb();
        auto t = Clock::now();
        auto bytes = vq::read_project_bytes(path);
        state.counters["read_ms"] = ms(t);
        state.counters["text_MB"] = live_heap_mb() - base;

        t = Clock::now();
        auto text = vq::check_text_file(std::move(*bytes));  // the same buffer, moved
        auto tree = vq::parse_json_text(*text);
        state.counters["parse_ms"] = ms(t);
        state.counters["text+tree_MB"] = live_heap_mb() - base;
        std::string().swap(*text);
        state.counters["tree_MB"] = live_heap_mb() - base;

        t = Clock::now();
        auto corrections = vq::check_numeric_ranges(*tree, "Projet");
        state.counters["ranges_ms"] = ms(t);

        t = Clock::now();
        auto project = vq::project_from_value(std::move(*tree));
        state.counters["records_ms"] = ms(t);
        state.counters["tree+project_MB"] = live_heap_mb() - base;
        t = Clock::now();
        *tree = nlohmann::json();
        state.counters["free_tree_ms"] = ms(t);
        state.counters["project_MB"] = live_heap_mb() - base;

        t = Clock::now();
        benchmark::DoNotOptimize(vq::validate_project(*project));
        state.counters["validate_ms"] = ms(t);
        t = Clock::now();
        benchmark::DoNotOptimize(vq::migrate_project(*project));
        state.counters["migrate_ms"] = ms(t);
        t = Clock::now();
        project = vq::JsonResult<vq::Project>();
        state.counters["free_project_ms"] = ms(t);
    }
}
BENCHMARK(BM_OpenStages)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
