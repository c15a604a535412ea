#pragma once
// A large synthetic project for the benchmarks: cabinets with split
// interiors, doors, drawers and shelves on the default materials library,
// written by the project writer so that the text has the exact layout of a
// saved file. The same seed gives the same text on every run.
//
// A settled project is one that a save leaves behind: every material
// reference names a panel of the library, so that it opens with no
// correction. The unsettled one leaves the five material references of each
// cabinet empty, and every open fills them with a correction each.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "materials/default_library.h"
#include "model/project.h"
#include "project/project_writer.h"

namespace vq::bench {

// The size of the synthetic text in bytes: VQ_BENCH_MB megabytes (of 2^20
// bytes), 50 by default.
inline std::size_t synthetic_target_bytes() {
    const char* size = std::getenv("VQ_BENCH_MB");
    const std::size_t megabytes = size != nullptr ? std::strtoul(size, nullptr, 10) : 50;
    return megabytes << 20;
}

class SyntheticProject {
public:
    explicit SyntheticProject(bool settled = true) : settled_(settled) {}

    // A project whose text is at least `target_bytes` long.
    std::string text(std::size_t target_bytes) {
        Project project;
        project.name = "Grand projet d'essai — cuisine et dressings";
        project.library = default_material_library();
        if (settled_) material_ = project.library.panels.front().name;
        const std::size_t base = project_to_text(project).size();
        const std::size_t per_cabinet = project_to_text(with_cabinets(project, 1)).size() - base;
        state_ = seed;
        return project_to_text(with_cabinets(std::move(project), (target_bytes - base) / per_cabinet + 1));
    }

private:
    static constexpr std::uint32_t seed = 12345;

    // A fixed sequence, so that every run writes the same text.
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    double around(double base, std::uint32_t spread) { return base + static_cast<double>(next() % spread) / 2.0; }

    Project with_cabinets(Project project, std::size_t count) {
        project.cabinets.reserve(count);
        for (std::size_t i = 0; i < count; ++i) project.cabinets.push_back(cabinet(static_cast<std::uint32_t>(i + 1)));
        return project;
    }

    Zone leaf(std::uint32_t id, LeafFront front) {
        Leaf leaf;
        leaf.mobile_shelves = next() % 4;
        leaf.front = std::move(front);
        return Zone{id, "", leaf};
    }

    Cabinet cabinet(std::uint32_t id) {
        Cabinet c;
        c.id = id;
        c.name = "Meuble " + std::to_string(id);
        c.width = around(300, 1200);
        c.height = around(700, 1600);
        c.depth = around(300, 600);
        c.placement.position = {around(0, 8000), 0, around(0, 4000)};
        for (std::string* reference : {&c.materials.body, &c.materials.back, &c.materials.faces,
                                       &c.materials.drawer_inner, &c.materials.plinth}) {
            *reference = material_;
        }
        std::vector<Drawer> drawers(2 + next() % 3);
        Split split;
        split.axis = SplitAxis::Stacked;
        Door door;
        door.hinge_side = HingeSide::Right;
        split.parts.push_back(Part{PartSize{PartSize::Fixed{around(300, 200)}}, leaf(1, LeafFront{drawers})});
        split.parts.push_back(Part{PartSize{}, leaf(2, LeafFront{door})});
        split.parts.push_back(Part{PartSize{}, leaf(3, LeafFront{})});
        c.root = Zone{0, "", std::move(split)};
        return c;
    }

    bool settled_;
    std::string material_;  // empty for an unsettled project
    std::uint32_t state_ = seed;
};

// A project text written to a file of the temporary folder, removed when the
// object goes: held in a function-local static, it is destroyed at exit after
// every benchmark has run, and the path it removes is its own member.
class TemporaryProjectFile {
public:
    TemporaryProjectFile(const std::string& text, const std::string& tag)
        : path_(std::filesystem::temp_directory_path() /
                ("vq-bench-" + tag + "-" + std::to_string(::getpid()) + ".quorde")) {
        std::ofstream(path_, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    ~TemporaryProjectFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TemporaryProjectFile(const TemporaryProjectFile&) = delete;
    TemporaryProjectFile& operator=(const TemporaryProjectFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vq::bench
