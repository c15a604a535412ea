// The per-part DXF export of 500 parts of the example projects, beside ezdxf
// (Debian's python3-ezdxf, run by /usr/bin/python3) writing the same entities
// into the same number of files, in interleaved rounds of wall time:
//
//   ours   the program's whole export into a new folder: every text built
//          and checked by reading it back, then those texts written into a
//          folder of their own with the report, all flushed to the disk at
//          once, and the folder moved into place
//   ezdxf  one document built and saved per part into a new folder, by one
//          Python process kept for all the rounds (its start, its import of
//          ezdxf and its reading of the entities come before the rounds); the
//          round is timed here, from asking for it to its answer
//
// Each round's folder is removed outside the measure. Then BM_PartDxfTexts
// gives the 500 texts built in memory alone, where our time goes.
//
//   vq_bench_part_dxf [rounds] [Google Benchmark options]   (default 9 rounds)
//   VQ_BENCH_DXF_DIR  where the files go (default: a folder under /tmp)

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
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
#include "side_by_side.h"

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
        parts.push_back({{"file", std::to_string(++n) + ".dxf"}, {"entities", std::move(entities)}});
    }
    return parts;
}

// The ezdxf script kept running: a round is a folder written to its input
// and the line it answers once every file is saved.
class EzdxfWriter {
public:
    explicit EzdxfWriter(const fs::path& input) {
        std::signal(SIGPIPE, SIG_IGN);  // a script that ended fails its round rather than the program
        int to_child[2] = {-1, -1};
        int from_child[2] = {-1, -1};
        if (pipe(to_child) != 0) return;
        if (pipe(from_child) != 0) {
            close(to_child[0]);
            close(to_child[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, to_child[1]);
        posix_spawn_file_actions_addclose(&actions, from_child[0]);
        const std::string script = std::string(VQ_SOURCE_DIR) + "/bench/ezdxf_part_files.py";
        const std::string input_text = input.string();
        char* argv[] = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>(script.c_str()),
                        const_cast<char*>(input_text.c_str()), nullptr};
        if (posix_spawn(&child_, argv[0], &actions, nullptr, argv, environ) != 0) child_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(to_child[0]);
        close(from_child[1]);
        requests_ = fdopen(to_child[1], "w");
        answers_ = fdopen(from_child[0], "r");
    }
    EzdxfWriter(const EzdxfWriter&) = delete;
    EzdxfWriter& operator=(const EzdxfWriter&) = delete;
    ~EzdxfWriter() {
        if (requests_) std::fclose(requests_);  // the end of its input ends the script
        if (answers_) std::fclose(answers_);
        if (child_ > 0) waitpid(child_, nullptr, 0);
    }

    // Writes every file into `folder`; false when the script failed.
    bool write(const fs::path& folder) {
        if (child_ < 0 || !requests_ || !answers_) return false;
        if (std::fprintf(requests_, "%s\n", folder.c_str()) < 0 || std::fflush(requests_) != 0) return false;
        char line[128] = "";
        return std::fgets(line, sizeof line, answers_) != nullptr && std::atof(line) > 0;
    }

private:
    pid_t child_ = -1;
    FILE* requests_ = nullptr;
    FILE* answers_ = nullptr;
};

// ezdxf's whole export beside ours, `rounds` each, interleaved: the ratios
// read as ezdxf's time over ours.
bool export_beside_ezdxf(int rounds) {
    const std::vector<vq::PartMachining>& all = records();
    const fs::path input = out_folder() / "entities.json";
    fs::create_directories(out_folder());
    std::ofstream(input) << entities_json().dump();
    EzdxfWriter ezdxf(input);
    int round = 0;
    std::vector<vq::bench::Side> sides{
        {"ezdxf: the same entities to 500 files",
         [&] {
             const fs::path folder = out_folder() / ("ezdxf-" + std::to_string(++round));
             bool fine = true;
             const double ms = vq::bench::milliseconds_of([&] { fine = ezdxf.write(folder); });
             fs::remove_all(folder);
             return fine ? ms : -1;
         },
         {}},
        {"ours: export of 500 parts to files",
         [&] {
             // A fresh folder each time, as ezdxf writes new files:
             // replacing files costs some file systems a write-back at
             // each rename.
             const fs::path folder = out_folder() / ("ours-" + std::to_string(round));
             bool fine = true;
             const double ms = vq::bench::milliseconds_of([&] {
                 const auto written = vq::export_part_dxfs(folder, "Bench", all);
                 fine = written && *written == all.size();
             });
             fs::remove_all(folder);
             return fine ? ms : -1;
         },
         {}}};
    return vq::bench::run_side_by_side("Per-part DXF export, 500 parts, real time", "ms", sides, rounds);
}

// The texts alone, built in memory: the part of our export that is not the
// read-back check or the files.
void BM_PartDxfTexts(benchmark::State& state) {
    const std::vector<vq::PartMachining>& all = records();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const vq::PartMachining& r : all) bytes += vq::part_dxf_text(r).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["parts"] = static_cast<double>(all.size());
}
BENCHMARK(BM_PartDxfTexts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int rounds = 9;
    if (argc > 1 && argv[1][0] != '-') {
        rounds = std::max(1, std::atoi(argv[1]));
        --argc;
        std::copy(argv + 2, argv + argc + 2, argv + 1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bool fine = export_beside_ezdxf(rounds);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!std::getenv("VQ_BENCH_DXF_DIR")) fs::remove_all(out_folder());
    return fine ? 0 : 1;
}
