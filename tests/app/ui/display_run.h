#pragma once
// Runs a bash script under a virtual X display for the window tests and
// gives its KEY=VALUE output lines.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/process.h"

namespace vq::test {

// `prelude` goes before the script (shell functions it uses); every tool of
// `tools` must be installed and `program` built.
inline std::map<std::string, std::string> run_under_display(const std::filesystem::path& folder,
                                                            const std::filesystem::path& program,
                                                            std::initializer_list<const char*> tools,
                                                            const std::string& prelude, const std::string& script) {
    for (const char* tool : tools) {
        EXPECT_TRUE(vq::find_program(tool)) << tool << " is missing: run scripts/install-deps";
    }
    EXPECT_TRUE(std::filesystem::exists(program)) << program << " is not built";
    const std::filesystem::path script_file = folder / "script.sh";
    std::ofstream(script_file) << "set -u\necho display=started\n" << prelude << script;
    // Two displays started at once by other tests may race for one number:
    // a display that did not start is tried again.
    std::optional<vq::ProgramRun> run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        run = vq::run_program({"xvfb-run", "-a", "-s", "-screen 0 1500x900x24", "bash", script_file.string()});
        if (run && run->output.find("display=started") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + 300 * attempt));
    }
    std::map<std::string, std::string> values;
    if (!run) return values;
    std::istringstream lines(run->output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

}  // namespace vq::test
