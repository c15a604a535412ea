#pragma once
// Two extension folders copied by hand that hold one id: "x4", named
// "Test x4", and "x4copie", named "Test x4 copie" (the copy's row comes second
// in the order of the names).

#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

namespace vq::test {

// Writes both folders under `extensions`, each with the manifest's
// `commands` (a JSON array) and a script "main.lua" whose `run` notifies its
// folder's name.
inline void write_twin_extensions(const std::filesystem::path& extensions, std::string_view commands = "[]") {
    for (const auto& [folder, name] : {std::pair{"x4", "Test x4"}, std::pair{"x4copie", "Test x4 copie"}}) {
        std::filesystem::create_directories(extensions / folder);
        std::ofstream(extensions / folder / "extension.json")
            << R"({"id": "x4", "name": ")" << name << R"(", "version": "1.0", "commands": )" << commands << "}";
        std::ofstream(extensions / folder / "main.lua") << "function run(p)\n  notify(\"" << folder << "\")\nend\n";
    }
}

}  // namespace vq::test
