#pragma once
// Running the real readers of the files the exports write: ezdxf through
// Debian's own python.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace vq::dxf_readers {

inline constexpr const char* python = "/usr/bin/python3";

struct ToolRun {
    int status = -1;
    std::string output;
};

// The command's standard output and exit status. The command is made of fixed
// words and paths of our own scratch folders.
inline ToolRun run_tool(const std::string& command) {
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[65536];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, read);
    run.status = pclose(pipe);
    return run;
}

// Why ezdxf cannot be run, or empty when it can.
inline std::string ezdxf_missing() {
    if (!std::filesystem::exists(python)) return "/usr/bin/python3 is missing (install python3-ezdxf)";
    const ToolRun run = run_tool(std::string(python) + " -c \"import ezdxf\" 2>&1");
    if (run.status != 0) return "ezdxf cannot be imported by /usr/bin/python3 (install python3-ezdxf): " + run.output;
    return {};
}

// The probe's JSON text for a folder of part files ("parts") or a 3-D model file ("model").
inline ToolRun ezdxf_probe(std::string_view mode, const std::filesystem::path& target) {
    const std::filesystem::path script = std::filesystem::path(VQ_SOURCE_DIR) / "tests/export/dxf/dxf_probe.py";
    return run_tool(std::string(python) + " " + script.string() + " " + std::string(mode) + " '" + target.string() +
                    "'");
}

}  // namespace vq::dxf_readers
