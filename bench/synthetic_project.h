#pragma once
// A large synthetic project for the benchmarks: cabinets with split
// interiors, doors, drawers and shelves on the default materials library,
// written by the project writer so that the text has the exact layout of a
// saved file. The same seed gives the same text on every run.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "materials/default_library.h"
#include "model/project.h"
#include "project/project_writer.h"

namespace vq::bench {

class SyntheticProject {
public:
    // A project whose text is at least `target_bytes` long.
    std::string text(std::size_t target_bytes) {
        Project project;
        project.name = "Grand projet d'essai — cuisine et dressings";
        project.library = default_material_library();
        const std::size_t base = project_to_text(project).size();
        const std::size_t per_cabinet = project_to_text(with_cabinets(project, 1)).size() - base;
        return project_to_text(with_cabinets(std::move(project), (target_bytes - base) / per_cabinet + 1));
    }

private:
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

    std::uint32_t state_ = 12345;
};

}  // namespace vq::bench
