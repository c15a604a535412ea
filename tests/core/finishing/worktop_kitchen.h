#pragma once
// Two base cabinets side by side under a generated worktop: the smallest row
// whose worktop, hobs and sinks the row refresh has to keep in step.

#include <cstdint>

#include "finishing/worktops.h"
#include "model/project.h"

namespace vq::worktop_kitchen {

inline Cabinet base(std::uint32_t id, double x) {
    Cabinet c;
    c.id = id;
    c.width = 600;
    c.depth = 560;
    c.height = 770;
    c.plinth_elevation = 100;
    c.placement.position = {x, 100, 0};
    c.materials.faces = "Blanc 19mm";
    return c;
}

inline Project kitchen() {
    Project project;
    project.cabinets = {base(1, 0), base(2, 600)};
    PanelMaterial top;
    top.name = "Plan de travail stratifié bois 38mm";
    top.thickness = 38;
    project.library.panels = {top};
    generate_worktops(project, top.name, 20, 0);
    return project;
}

}  // namespace vq::worktop_kitchen
