// The per-part DXF export of 500 parts of the example projects, beside ezdxf
// (Debian's python3-ezdxf, run by /usr/bin/python3) writing the same entities
// into the same number of files in the same run.
//
//   BM_PartDxfTexts   the 500 texts built in memory
//   BM_ExportPartDxfs the whole export into a new folder: every text checked
//                     by reading it back, then built again and written through
//                     a temporary file, all flushed to the disk at once, and
//                     the report
// The ezdxf time (building and saving the documents, its JSON input read
// beforehand) is measured once before the benchmarks and reported as the
// counter ezdxf_ms with the ratio ezdxf/ours of each benchmark.
//
//   VQ_BENCH_DXF_DIR  where the files go (default: a folder under /tmp)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "examples/builtin_examples.h"
#include "export/dxf/part_dxf.h"
#include "export/dxf/part_dxf_export.h"
#include "export/machining/part_machining.h"
#include "nesting/cut_list.h"
#include "room/project_build.h"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t part_count = 500;

fs::path out_folder() {
    const char* chosen = std::getenv("VQ_BENCH_DXF_DIR");
    if (chosen && *chosen) return chosen;
    return fs::temp_directory_path() / ("vq_bench_part_dxf-" + std::to_string(::getpid()));
}

// The first 500 machining records of the example projects, taken in turn.
const std::vector<vq::PartMachining>& records() {
    static const std::vector<vq::PartMachining> all = [] {
        std::vector<vq::PartMachining> found;
        for (int round = 0; found.size() < part_count; ++round) {
            for (int e = 0; e < vq::example_project_count && found.size() < part_count; ++e) {
                vq::Project project = vq::build_example_project(static_cast<vq::ExampleProject>(e));
                project.name.append(" ").append(std::to_string(round));
                const std::vector<vq::CabinetBuild> items = vq::build_item_parts(project);
                std::vector<vq::CutListItem> cut_items;
                for (const vq::CabinetBuild& item : items) cut_items.push_back({item.name, item.parts});
                const std::vector<vq::CutListRow> rows = vq::build_cut_list(cut_items);
                for (vq::PartMachining& r : vq::part_machining_list(project.name, items, rows)) {
                    if (found.size() == part_count) break;
                    found.push_back(std::move(r));
                }
            }
        }
        return found;
    }();
    return all;
}

nlohmann::json point(const vq::Point2& p) {
    return {p.x, p.y};
}

// The entities of every record, as the ezdxf script reads them.
nlohmann::json entities_json() {
    nlohmann::json parts = nlohmann::json::array();
    std::size_t n = 0;
    for (const vq::PartMachining& r : records()) {
        nlohmann::json entities = nlohmann::json::array();
        for (const vq::DxfEntity& entity : vq::part_dxf_entities(r)) {
            nlohmann::json e;
            if (const auto* p = std::get_if<vq::DxfEntity::Polyline>(&entity.value)) {
                e = {{"kind", "polyline"}, {"layer", p->layer}, {"depth", p->depth}, {"closed", p->closed}};
                for (const vq::Point2& v : p->vertices) e["vertices"].push_back(point(v));
                if (p->colour) e["colour"] = *p->colour;
            } else if (const auto* lw = std::get_if<vq::DxfEntity::LwPolyline>(&entity.value)) {
                e = {{"kind", "lwpolyline"}, {"layer", lw->layer}, {"depth", lw->depth}, {"closed", lw->closed},
                     {"bulges", lw->bulges}};
                for (const vq::Point2& v : lw->vertices) e["vertices"].push_back(point(v));
                if (lw->colour) e["colour"] = *lw->colour;
            } else if (const auto* c = std::get_if<vq::DxfEntity::Circle>(&entity.value)) {
                e = {{"kind", "circle"}, {"layer", c->layer}, {"depth", c->depth}, {"center", c->center},
                     {"radius", c->radius}};
                if (c->colour) e["colour"] = *c->colour;
            } else if (const auto* l = std::get_if<vq::DxfEntity::Line>(&entity.value)) {
                e = {{"kind", "line"}, {"layer", l->layer}, {"start", l->start}, {"end", l->end}, {"colour", l->colour}};
            }
            entities.push_back(std::move(e));
        }
        parts.push_back({{"folder", "ezdxf"}, {"file", std::to_string(++n) + ".dxf"}, {"entities", std::move(entities)}});
    }
    return parts;
}

// The seconds ezdxf takes to write the 500 files; 0 when it cannot run.
double ezdxf_seconds() {
    static const double seconds = [] {
        const fs::path folder = out_folder() / "ezdxf-run";
        fs::create_directories(folder);
        const fs::path input = folder / "entities.json";
        std::ofstream(input) << entities_json().dump();
        const std::string command = "/usr/bin/python3 " + std::string(VQ_SOURCE_DIR) + "/bench/ezdxf_part_files.py '" +
                                    input.string() + "' '" + folder.string() + "'";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return 0.0;
        char buffer[128] = {};
        const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, pipe);
        if (pclose(pipe) != 0 || read == 0) return 0.0;
        return std::atof(buffer);
    }();
    return seconds;
}

void report(benchmark::State& state, double seconds_per_run) {
    const double ezdxf = ezdxf_seconds();
    state.counters["parts"] = static_cast<double>(records().size());
    state.counters["ezdxf_ms"] = ezdxf * 1e3;
    state.counters["ours_ms"] = seconds_per_run * 1e3;
    if (ezdxf > 0 && seconds_per_run > 0) state.counters["ezdxf/ours"] = ezdxf / seconds_per_run;
}

void BM_PartDxfTexts(benchmark::State& state) {
    const std::vector<vq::PartMachining>& all = records();
    ezdxf_seconds();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t bytes = 0;
        for (const vq::PartMachining& r : all) bytes += vq::part_dxf_text(r).size();
        benchmark::DoNotOptimize(bytes);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    report(state, total / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PartDxfTexts)->Unit(benchmark::kMillisecond);

void BM_ExportPartDxfs(benchmark::State& state) {
    const std::vector<vq::PartMachining>& all = records();
    ezdxf_seconds();
    double total = 0;
    int round = 0;
    for (auto _ : state) {
        // A fresh folder each time, as ezdxf writes new files: replacing
        // files costs some file systems a write-back at each rename.
        const fs::path folder = out_folder() / ("ours-" + std::to_string(++round));
        const auto start = std::chrono::steady_clock::now();
        const auto written = vq::export_part_dxfs(folder, "Bench", all);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!written || *written != all.size()) state.SkipWithError("the export failed");
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    report(state, total / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ExportPartDxfs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!std::getenv("VQ_BENCH_DXF_DIR")) fs::remove_all(out_folder());
    return 0;
}
