// The benchmarks' 60-cabinet kitchen at nesting effort 3, as a user meets it:
//
// - built, checked and nested: the refresh after an edit (every cabinet
//   built, the cut list, the design report) and then the cutting plans of
//   every material made afresh, as at the first opening of the project
//   (goal: under 100 ms);
// - its quote after an edit: after a first quote, one cabinet made 0.5 mm
//   narrower and the edit recorded, then the assistant's get_quote (costing
//   and customer quote) again, where the materials and items the edit left
//   alone find their plans in the caches (goal: under 50 ms);
//
// each beside the reference packer (maxrects-packer under node, timed inside
// its own process) packing the same parts on the same sheets, round after
// round in turn. Prints the minimum and median of the rounds, the first
// round of the process apart, and the load average.
//
//   build/release/bench/vq_bench_kitchen_nesting [rounds]   (default 9)
//
// Run it on a quiet core (taskset -c N) for the figures of the goals.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/tools/dispatcher.h"
#include "cabinet_runs.h"
#include "nesting/nest_parts.h"
#include "nesting/search.h"
#include "nesting/sheet_refinement.h"
#include "nesting_rounds.h"

namespace {

using namespace vq;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kitchen_size = 60;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Real time and this thread's processor time of a stretch of work: on a
// loaded machine the second tells what the work itself took.
struct Stopwatch {
    Clock::time_point real = Clock::now();
    double cpu = vq::bench::thread_processor_ms();
};

struct Times {
    std::vector<double> real;
    std::vector<double> cpu;

    void add(const Stopwatch& since) {
        real.push_back(ms_since(since.real));
        cpu.push_back(vq::bench::thread_processor_ms() - since.cpu);
    }
};

void open_kitchen(App& app) {
    Project project = new_project_document("Cuisine", MarketRegion::France);
    std::vector<CabinetBuild> builds;
    bench_kitchen::add_cabinet_runs(project, builds, kitchen_size);
    project.nesting.effort = 3;
    replace_open_project(app, std::move(project), std::nullopt, {});
}

std::size_t sheets_of(const std::vector<NestingResult>& plans) {
    std::size_t sheets = 0;
    for (const NestingResult& plan : plans) {
        for (const SheetPlan& sheet : plan.sheets) sheets += sheet.count;
    }
    return sheets;
}

// The kitchen's parts, material by material, on each material's usable sheet.
std::vector<nesting_rounds::PeerInstance> peer_instances(const App& app, const std::vector<NestingResult>& plans) {
    const NestingSettings& settings = app.project.nesting;
    std::map<std::string, nesting_rounds::PeerInstance> by_material;
    for (const NestingResult& plan : plans) {
        by_material[plan.material] = {plan.material, plan.usable_length, plan.usable_width, settings.kerf, {}};
    }
    for (const CutListRow& row : app.cut_list_rows) {
        const auto found = by_material.find(row.material);
        if (row.excluded || found == by_material.end()) continue;
        // A part with grain across its length lies turned, and stays so.
        const bool across = row.grain == 2;
        const double turnable = row.grain == 0 && settings.allow_rotation ? 1 : 0;
        for (std::uint32_t k = 0; k < row.quantity; ++k) {
            found->second.parts.push_back(across ? std::array{row.cut_width, row.cut_length, 0.0}
                                                 : std::array{row.cut_length, row.cut_width, turnable});
        }
    }
    std::vector<nesting_rounds::PeerInstance> instances;
    for (auto& [name, instance] : by_material) instances.push_back(std::move(instance));
    return instances;
}

struct Figures {
    Times built_checked_nested;
    Times nesting;
    Times quote;
    Times peer;  // the reference packer's own time, real only
};

bool quote_ok(const mcp::ToolResult& quote) {
    if (!quote.ok()) std::fprintf(stderr, "get_quote failed: %s\n", quote.failure.c_str());
    return quote.ok();
}

// The first round apart (a process's first run), then the minimum and
// median of the later rounds.
void print_line(const char* what, const Times& t, const char* goal) {
    if (t.real.empty()) return;
    const auto later = [](const std::vector<double>& v) {
        return nesting_rounds::spread_of(std::vector<double>(v.begin() + (v.size() > 1 ? 1 : 0), v.end()));
    };
    const nesting_rounds::Spread real = later(t.real);
    std::printf("%-34s %8.1f %8.1f %8.1f", what, t.real.front(), real.min, real.median);
    if (!t.cpu.empty()) {
        const nesting_rounds::Spread cpu = later(t.cpu);
        std::printf(" %8.1f %8.1f", cpu.min, cpu.median);
    } else {
        std::printf(" %8s %8s", "", "");
    }
    std::printf("   %s\n", goal);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vq_bench_kitchen_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);

    App app;
    open_kitchen(app);
    std::size_t parts = 0;
    for (const CutListRow& row : app.cut_list_rows) parts += row.excluded ? 0 : row.quantity;
    const bool peer = nesting_rounds::peer_available();

    Figures f;
    std::size_t our_sheets = 0;
    std::size_t peer_sheets = 0;
    const double width = app.project.cabinets.front().width;
    bool failed = false;
    for (int round = 0; round < rounds && !failed; ++round) {
        // Built, checked and nested, every cutting plan made afresh.
        refined_sheet_cache().clear();
        LayoutCache fresh;
        const Stopwatch start;
        refresh_after_edit(app);
        const Stopwatch nesting_start;
        const std::vector<NestingResult> plans =
            nest_parts(app.cut_list_rows, app.project.library.panels, app.project.nesting, {wall_clock(), fresh});
        f.nesting.add(nesting_start);
        f.built_checked_nested.add(start);
        our_sheets = sheets_of(plans);

        // The reference packer on the same parts.
        if (peer) {
            const std::filesystem::path instances = folder / "instances.json";
            nesting_rounds::write_peer_instances(instances, peer_instances(app, plans));
            if (const auto run = nesting_rounds::run_peer(instances, folder / "peer.json")) {
                f.peer.real.push_back(run->ms);
                peer_sheets = run->sheets;
            }
        }

        // The quote after an edit: a quote first, as the user had it before
        // the edit (it leaves the caches as the program's own quotes do), then
        // one cabinet made narrower and the quote again, where the materials
        // and items the edit leaves alone find their plans in the caches.
        failed = !quote_ok(mcp::dispatch_tool_call(app, "get_quote", nlohmann::json::object()));
        if (failed) break;
        app.project.cabinets.front().width = width - 0.5 * (round + 1);
        commit_edit(app);
        const Stopwatch quote_start;
        const mcp::ToolResult quote = mcp::dispatch_tool_call(app, "get_quote", nlohmann::json::object());
        f.quote.add(quote_start);
        failed = !quote_ok(quote);
    }
    std::filesystem::remove_all(folder);
    if (failed) return 1;

    std::printf("%s\n", vq::bench::load_average_text().c_str());
    std::printf("kitchen of %u cabinets, %zu parts, nesting effort 3, %d rounds\n", kitchen_size, parts, rounds);
    std::printf("%-34s %8s %8s %8s %8s %8s   %s\n", "ms", "first", "min", "median", "cpu min", "cpu med",
                "goal");
    print_line("built, checked and nested", f.built_checked_nested, "< 100 ms");
    print_line("  of which the nesting", f.nesting, "");
    print_line("quote after an edit (get_quote)", f.quote, "< 50 ms");
    if (peer) {
        print_line("maxrects-packer, same parts", f.peer, "(reference)");
        std::printf("sheets: ours %zu, maxrects-packer %zu\n", our_sheets, peer_sheets);
    } else {
        std::printf("maxrects-packer not run: node or bench/node_modules missing ((cd bench && npm install))\n");
    }
    return 0;
}
