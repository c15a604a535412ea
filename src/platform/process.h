#pragma once
// Running other programs: always with an argument vector, never through a
// shell, so that no path or text given to them can change what runs.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// The program `name` found in the folders of PATH (or `name` itself when it
// holds a "/"), when it exists and may be executed.
std::optional<std::filesystem::path> find_program(std::string_view name);

struct ProgramRun {
    int exit_code = -1;  // -1 when the program ended by a signal
    std::string output;  // what it wrote on its standard output
};

// Runs `arguments` (the program first, looked up in PATH), its standard input
// empty and its standard error discarded, and waits for it to end. None when
// it could not be started. When `stop` is given and turns true meanwhile, or
// when the program still runs after `limit`, it is asked to end (and ended,
// after a second) and its run given as one ended by a signal.
std::optional<ProgramRun> run_program(const std::vector<std::string>& arguments,
                                      const std::atomic<bool>* stop = nullptr,
                                      std::optional<std::chrono::milliseconds> limit = std::nullopt);

// Starts `arguments` without waiting for it; the process is reaped when it
// ends. False when it could not be started.
bool start_program(const std::vector<std::string>& arguments);

}  // namespace vq
