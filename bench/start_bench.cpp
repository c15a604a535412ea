// The design program as the user meets it, run under a display (xvfb-run):
// - start to first frame: from starting the program until its first frame is
//   on screen, which is when it starts serving later launches (its socket
//   appears); beside a bare GLFW window (vq_bare_window) made the same way,
//   which binds a socket after its first frame, in interleaved rounds;
// - hand-over: from starting a later launch with a project file until the
//   running first instance has opened it (it then records the file among
//   the recent projects, which rewrites settings.json); the later launch's
//   own run time is given as `later_launch_ms`.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "model/project.h"
#include "project/project_writer.h"
#include "side_by_side.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

pid_t start(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return child;
}

int end_of(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits until `ready` holds, checking every 0.2 ms; false after 30 s.
template <class Ready>
bool wait_until(Ready ready) {
    const auto limit = Clock::now() + std::chrono::seconds(30);
    while (!ready()) {
        if (Clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

struct Scratch {
    std::filesystem::path folder;
    Scratch() {
        folder = std::filesystem::temp_directory_path() / ("corvalinde-start-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("LOCALAPPDATA", folder.c_str(), 1);
        setenv("QD_DOCUMENTS_DIR", (folder / "documents").c_str(), 1);
        unsetenv("VQ_SHOT");
    }
    ~Scratch() { std::filesystem::remove_all(folder); }
    std::filesystem::path socket() const { return folder / "Corvalinde" / "instance.sock"; }
};

bool serving(const std::filesystem::path& socket) {
    struct stat status {};
    return stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Milliseconds from starting `arguments` until a socket appears at
// `socket`; negative when none appears.
double start_to_socket(const std::vector<std::string>& arguments, const std::filesystem::path& socket) {
    std::filesystem::remove(socket);
    const auto begin = Clock::now();
    const pid_t program = start(arguments);
    if (program < 0) return -1;
    const bool shown = wait_until([&] { return serving(socket); });
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    kill(program, SIGTERM);
    end_of(program);
    return shown ? ms : -1;
}

// Start to first frame of the program beside the bare window, 10 rounds each.
bool start_to_first_frame() {
    const Scratch scratch;
    const std::filesystem::path bare_socket = scratch.folder / "bare.sock";
    std::vector<vq::bench::Side> sides{
        {"corvalinde: start to first frame", [&] { return start_to_socket({VQ_PROGRAM}, scratch.socket()); }, {}},
        {"bare GLFW window: start to first frame",
         [&] { return start_to_socket({VQ_BARE_WINDOW, bare_socket.string()}, bare_socket); }, {}}};
    return vq::bench::run_side_by_side("Start to first frame", "ms", sides, 10);
}

void BM_HandOver(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) return state.SkipWithError("run under xvfb-run");
    Scratch scratch;
    vq::Project project;
    project.name = "Cuisine";
    const std::filesystem::path file = scratch.folder / "Cuisine.quorde";
    if (!vq::write_project(project, file)) return state.SkipWithError("no project file");
    const pid_t first = start({VQ_PROGRAM});
    if (!wait_until([&] { return serving(scratch.socket()); })) return state.SkipWithError("no first instance");
    const std::filesystem::path settings = scratch.folder / "Corvalinde" / "settings.json";
    auto settings_identity = [&] {
        struct stat status {};
        return stat(settings.c_str(), &status) == 0 ? status.st_ino : 0;
    };
    double later_total = 0;
    for (auto _ : state) {
        const ino_t before = settings_identity();
        const auto begin = Clock::now();
        const pid_t later = start({VQ_PROGRAM, file.string()});
        const int code = end_of(later);
        later_total += std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        const bool opened = wait_until([&] { return settings_identity() != before; });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        if (code != 0 || !opened) {
            state.SkipWithError("the file was not handed over");
            break;
        }
    }
    state.counters["later_launch_ms"] = later_total / static_cast<double>(state.iterations());
    kill(first, SIGTERM);
    end_of(first);
}
BENCHMARK(BM_HandOver)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "run under xvfb-run\n");
        return 1;
    }
    if (!start_to_first_frame()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
