// Extension scripts: a 10-million-iteration loop in the sandbox (call hook,
// ticks and limits in force) beside Debian's own lua5.4 running the same
// loop, each timed inside: the sandbox's call of the loop alone on the
// processor clock of its thread, lua5.4's by the script itself through
// os.clock (its process start and the shell are not counted), in
// interleaved rounds. The same loop in the program's own Lua library, with
// no hook and with a count hook, tells apart what a hook checking every
// instruction would cost. Then 200 tool calls from one script, served frame
// by frame as the window serves them, and the project read by a script for
// a project of 300 cabinets.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <string>
#include <vector>

#include "app/plugins/command_run.h"
#include "app/plugins/script_engine.h"
#include "app/state/app.h"
#include "side_by_side.h"
#include "templates/cabinet_templates.h"

namespace {

const char* loop_body = "local s = 0 for i = 1, 10000000 do s = s + i % 7 end return s";

// The loop in a sandbox engine with a run's limits: milliseconds of the
// call alone; negative when it failed.
double sandbox_loop_ms() {
    vq::ScriptEngine engine;
    engine.set_progress(vq::ScriptProgress{});
    if (engine.compile(std::string("function run() ") + loop_body + " end", "boucle.lua") ||
        engine.call(0)) {
        return -1;
    }
    engine.drop_compiled();
    lua_State* L = engine.state();
    lua_getglobal(L, "run");
    const double start = vq::bench::thread_processor_ms();
    const bool fine = !engine.call(0);
    const double ms = vq::bench::thread_processor_ms() - start;
    return fine ? ms : -1;
}

// The loop in lua5.4, timed by the script: milliseconds; negative when
// lua5.4 is missing.
double plain_lua_loop_ms() {
    const std::string command = std::string("lua5.4 -e \"local t = os.clock(); (function() ") + loop_body +
                                " end)() print((os.clock() - t) * 1000)\"";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char line[64] = "";
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    if (pclose(pipe) != 0 || !read) return -1;
    return std::atof(line);
}

void no_op_hook(lua_State*, lua_Debug*) {}

// The loop in the program's Lua library, without the sandbox.
double library_loop_ms(bool count_hook) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (count_hook) lua_sethook(L, &no_op_hook, LUA_MASKCOUNT, 1000);
    double ms = -1;
    if (luaL_loadstring(L, loop_body) == LUA_OK) {
        const double start = vq::bench::thread_processor_ms();
        if (lua_pcall(L, 0, 1, 0) == LUA_OK) ms = vq::bench::thread_processor_ms() - start;
    }
    lua_close(L);
    return ms;
}

struct Bench {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "vq_script_bench";
    vq::App app;

    explicit Bench(const std::string& source) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "bench.lua") << source;
        vq::Manifest manifest;
        manifest.id = "bench";
        manifest.name = "Bench";
        vq::CommandDef& command = manifest.commands.emplace_back();
        command.id = "go";
        command.label = "Go";
        command.script = "bench.lua";
        vq::extension_state(app).registry.entries = {{manifest, folder, true}};
    }
    ~Bench() { std::filesystem::remove_all(folder); }

    // One run, frames as fast as the poll allows.
    bool run() {
        vq::start_command_run(app, "bench", "go", nlohmann::json::object());
        vq::ExtensionsState& state = vq::extension_state(app);
        double now = 0;
        while (state.script_run) vq::run_extension_frame(app, now += 0.016);
        return state.extension_log.back().starts_with("   →");
    }
};

void BM_200ToolCalls(benchmark::State& state) {
    Bench bench("function run() for i = 1, 200 do commande('get_folders') end return 200 end");
    for (auto _ : state) {
        if (!bench.run()) state.SkipWithError(bench.app.notices.empty() ? "failed" : bench.app.notices.back().text.c_str());
    }
}
BENCHMARK(BM_200ToolCalls)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProjectValue300Cabinets(benchmark::State& state) {
    Bench bench("function run() local p = project() return #p.cabinets end");
    for (int i = 0; i < 300; ++i) {
        const auto kind = static_cast<vq::CabinetTemplate>(i % vq::cabinet_template_count);
        bench.app.project.cabinets.push_back(vq::cabinet_from_template(kind, static_cast<std::uint32_t>(i + 1), "Meuble",
                                                                       300 + (i * 37) % 1500, 700 + (i * 53) % 1600,
                                                                       320 + (i * 29) % 300, (i % 3) * 50.0));
    }
    for (auto _ : state) {
        if (!bench.run()) state.SkipWithError("failed");
    }
}
BENCHMARK(BM_ProjectValue300Cabinets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::vector<vq::bench::Side> sides{
        {"lua5.4 (Debian): loop of 10 M", plain_lua_loop_ms, {}},
        {"sandbox: loop of 10 M", sandbox_loop_ms, {}},
        {"program's library, no hook", [] { return library_loop_ms(false); }, {}},
        {"program's library, count hook", [] { return library_loop_ms(true); }, {}}};
    if (!vq::bench::run_side_by_side("Script loop, processor time of the loop", "ms", sides, 9)) return 1;
    const double ratio = vq::bench::median_of(sides[1].figures) / vq::bench::median_of(sides[0].figures);
    std::printf("  sandbox over lua5.4 (medians): %.2f (goal at most 1.5)\n\n", ratio);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
