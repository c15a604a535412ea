// Round trips of the MCP endpoint as an assistant sees them: the official
// TypeScript client (tests/mcp-client/latency.mjs) times `count` sequential
// "ping" and as many calls of the cheap tool "get_folders", directly over
// HTTP and through the bridge program, and `count` "ping" against the client
// library's own Node server on the same machine as the yardstick. The three
// run in interleaved rounds (VQ_BENCH_ROUNDS, 5 by default), each round a
// client of its own; each figure of a round (the median and 99th percentile
// of its calls) is given by its minimum and median over the rounds, with the
// load average. The endpoint runs in this process on a port that was free;
// a thread plays the interface thread and runs the program's frame update
// (`frame_update`) whenever a connection asks for one, as the window does.
//
//   build/release/bench/vq_bench_mcp_latency [count] [time_wait]
//
// `count` is 1000 by default. With `time_wait`, that many connections of
// this machine are first left in TIME_WAIT, as on a busy machine (5000 for
// the goal of the bridge). Prints the rounds' table, then one JSON object
// with each figure's minimum and median and the ratios the goals speak of
// (of the medians).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/frame/frame_update.h"
#include "app/state/app.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/tcp_sockets.h"
#include "side_by_side.h"

namespace mcp_latency_bench {

const std::filesystem::path client_folder = std::filesystem::path(VQ_SOURCE_DIR) / "tests" / "mcp-client";

// Runs frames of `app` until stopped: at once when woken, else every 50 ms.
class FrameThread {
public:
    explicit FrameThread(vq::App& app) : app_(app) {
        app_.work.set_wake([this] {
            std::lock_guard guard(lock_);
            woken_ = true;
            changed_.notify_all();
        });
        thread_ = std::thread([this] { loop(); });
    }
    ~FrameThread() {
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    FrameThread(const FrameThread&) = delete;
    FrameThread& operator=(const FrameThread&) = delete;

    // Runs `work` between two frames.
    void run(const std::function<void()>& work) {
        std::unique_lock guard(lock_);
        work_ = &work;
        woken_ = true;
        changed_.notify_all();
        changed_.wait(guard, [&] { return work_ == nullptr; });
    }

private:
    void loop() {
        std::unique_lock guard(lock_);
        while (!stopping_) {
            woken_ = false;
            const std::function<void()>* work = work_;
            guard.unlock();
            if (work != nullptr) (*work)();
            vq::frame_update(app_, vq::monotonic_seconds());
            guard.lock();
            if (work != nullptr) {
                work_ = nullptr;
                changed_.notify_all();
            }
            changed_.wait_for(guard, std::chrono::milliseconds(50), [&] { return woken_ || stopping_; });
        }
    }

    vq::App& app_;
    std::mutex lock_;
    std::condition_variable changed_;
    const std::function<void()>* work_ = nullptr;
    bool woken_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

nlohmann::json measure(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"node", (client_folder / "latency.mjs").string()});
    const auto run = vq::run_program(arguments);
    if (!run || run->exit_code != 0) return nullptr;
    return nlohmann::json::parse(run->output, nullptr, false);
}

// A loopback port that no socket holds now; 0 when none was found.
std::uint16_t free_loopback_port() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    std::uint16_t port = 0;
    if (probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    if (probe >= 0) ::close(probe);
    return port;
}

// Leaves `count` loopback connections in TIME_WAIT: each is closed first by
// its client. The sockets of the machine in that state afterwards.
std::size_t leave_time_wait_sockets(std::size_t count) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 128) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return 0;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (client < 0 || ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) break;
        const int served = ::accept(listener, nullptr, nullptr);
        ::close(client);
        if (served >= 0) ::close(served);
    }
    ::close(listener);
    std::size_t waiting = 0;
    for (const vq::TcpSocketEntry& entry : vq::read_tcp_sockets()) waiting += entry.state == 0x06;
    return waiting;
}

// A side of the rounds: the client's arguments, and the figures of each of
// its rounds (the medians and 99th percentiles of its calls).
struct Gathered {
    std::string name;
    std::vector<std::string> arguments;
    std::map<std::string, std::vector<double>> figures;

    // Keeps a round's result; false when the round failed.
    bool add(const nlohmann::json& result) {
        if (!result.is_object() || !result.contains("ping") || !result["ping"]["p50"].is_number()) return false;
        for (const char* call : {"ping", "tool"}) {
            if (!result.contains(call)) continue;
            for (const char* figure : {"p50", "p99"}) {
                const nlohmann::json& value = result[call][figure];
                if (!value.is_number()) return false;
                figures[std::string(call) + " " + figure].push_back(value.get<double>());
            }
        }
        return true;
    }
};

}  // namespace mcp_latency_bench

using namespace mcp_latency_bench;

int main(int argc, char** argv) {
    const std::string count = argc > 1 ? argv[1] : "1000";
    const std::size_t time_wait = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 0;
    if (!std::filesystem::exists(client_folder / "node_modules")) {
        std::fprintf(stderr, "the MCP client is missing: run scripts/install-deps\n");
        return 1;
    }
    // A private application folder, found from HOME as the bridge finds it.
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "vq-bench-mcp";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("LOCALAPPDATA");
    ::setenv("QD_DOCUMENTS_DIR", (home / "documents").c_str(), 1);

    vq::App app;
    vq::init_app_shell(app, {}, 0.0);
    app.mcp.enabled = true;
    // Not the default port, which a running program may hold.
    app.mcp.port = free_loopback_port();
    if (app.mcp.port == 0) {
        std::fprintf(stderr, "no free port\n");
        return 1;
    }
    vq::mcp::save_mcp_settings(app.mcp);
    nlohmann::json report;
    {
        FrameThread frames(app);
        bool up = false;
        for (int attempt = 0; attempt < 100 && !up; ++attempt) {
            frames.run([&] { up = app.mcp.server != nullptr; });
            if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!up) {
            std::fprintf(stderr, "the endpoint did not start: %s\n", app.mcp.last_error.c_str());
            return 1;
        }
        if (time_wait > 0) report["time_wait_sockets"] = leave_time_wait_sockets(time_wait);
        const std::string url = "http://127.0.0.1:" + std::to_string(app.mcp.port) + "/mcp";
        std::vector<Gathered> gathered{{"direct", {"http", url, app.mcp.token, count, "get_folders"}, {}},
                                       {"bridge", {"stdio", VQ_BRIDGE_PROGRAM, count, "get_folders"}, {}},
                                       {"sdk_server", {"sdk-server", count}, {}}};
        std::vector<vq::bench::Side> sides;
        for (Gathered& side : gathered) {
            sides.push_back({side.name + ": ping p50", [&side] {
                                 const nlohmann::json result = measure(side.arguments);
                                 return side.add(result) ? result["ping"]["p50"].get<double>() : -1.0;
                             }, {}});
        }
        const bool fine = vq::bench::run_side_by_side("MCP round trips, " + count + " calls a round", "ms", sides,
                                                      vq::bench::rounds_asked(5));
        frames.run([&] { vq::mcp::stop_mcp_server(app.mcp); });
        if (!fine) return 1;
        std::printf("  the other figures of the same rounds\n");
        for (const Gathered& side : gathered) {
            for (const auto& [measure_name, figures] : side.figures) {
                vq::bench::print_minimum_and_median(side.name + ": " + measure_name, figures);
                report[side.name][measure_name] = {{"min", vq::bench::minimum_of(figures)},
                                                   {"median", vq::bench::median_of(figures)}};
            }
        }
    }
    // Ratios of the medians of the rounds.
    const auto ratio = [&](const char* a, const char* a_measure, const char* b, const char* b_measure) -> nlohmann::json {
        const nlohmann::json& x = report[a][a_measure]["median"];
        const nlohmann::json& y = report[b][b_measure]["median"];
        if (!x.is_number() || !y.is_number() || y.get<double>() <= 0) return nullptr;
        return x.get<double>() / y.get<double>();
    };
    report["direct_ping_p50_over_sdk_server"] = ratio("direct", "ping p50", "sdk_server", "ping p50");
    report["bridge_ping_p50_over_direct"] = ratio("bridge", "ping p50", "direct", "ping p50");
    report["bridge_tool_p50_over_direct"] = ratio("bridge", "tool p50", "direct", "tool p50");
    std::printf("%s\n", report.dump(2).c_str());
    std::filesystem::remove_all(home);
    return 0;
}
