// Extension scripts: a 10-million-iteration loop in the sandbox (count hook,
// call hook and limits in force) beside Debian's own lua5.4 running the same
// loop without hooks; 200 tool calls from one script, served frame by frame
// as the window serves them; the project read by a script for a project of
// 300 cabinets. The same loop in the program's own Lua library, once with
// no hook and once with only the count hook, tells the sandbox's own costs
// apart from what the library's per-instruction hook check costs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <lua.hpp>

#include "app/plugins/command_run.h"
#include "app/state/app.h"
#include "templates/cabinet_templates.h"

namespace {

const char* loop_body = "local s = 0 for i = 1, 10000000 do s = s + i % 7 end return s";

void BM_SandboxLoop10M(benchmark::State& state) {
    for (auto _ : state) {
        vq::ScriptJob job;
        job.source = std::string("function run() ") + loop_body + " end";
        job.script_name = "boucle.lua";
        job.entry_function = "run";
        const vq::ScriptOutcome outcome = vq::run_extension_script(std::move(job));
        if (!outcome.ok) state.SkipWithError(outcome.message.c_str());
    }
}
BENCHMARK(BM_SandboxLoop10M)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainLua10M(benchmark::State& state) {
    const std::string command = std::string("lua5.4 -e \"") + "print((function() " + loop_body + " end)())\"";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        char line[64];
        while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
        }
        if (pipe == nullptr || pclose(pipe) != 0) state.SkipWithError("lua5.4 is missing");
    }
}
BENCHMARK(BM_PlainLua10M)->Unit(benchmark::kMillisecond)->UseRealTime();

void no_op_hook(lua_State*, lua_Debug*) {}

void run_library_loop(benchmark::State& state, bool count_hook) {
    for (auto _ : state) {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        if (count_hook) lua_sethook(L, &no_op_hook, LUA_MASKCOUNT, 1000);
        if (luaL_loadstring(L, loop_body) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK) {
            state.SkipWithError("the loop failed");
        }
        lua_close(L);
    }
}

void BM_LibraryLoop10MNoHook(benchmark::State& state) { run_library_loop(state, false); }
BENCHMARK(BM_LibraryLoop10MNoHook)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibraryLoop10MCountHook(benchmark::State& state) { run_library_loop(state, true); }
BENCHMARK(BM_LibraryLoop10MCountHook)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Bench {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "vq_script_bench";
    vq::App app;

    explicit Bench(const std::string& source) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "bench.lua") << source;
        vq::Manifest manifest;
        manifest.id = "bench";
        manifest.name = "Bench";
        vq::CommandDef command;
        command.id = "go";
        command.label = "Go";
        command.script = "bench.lua";
        manifest.commands.push_back(command);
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
