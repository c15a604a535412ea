#pragma once
// Joints between worktop pieces: where two horizontal free panels at least
// 25 mm thick meet at the same height, the workshop joins them with clamp
// bolts in dog-bone pockets under the worktop and aligns them with biscuits.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "model/cabinet_build.h"
#include "model/common.h"
#include "model/project.h"
#include "model/project_settings.h"

namespace vq {

struct WorktopJoint {
    std::size_t first = 0;   // index into the project's panels: the piece whose side carries the joint
    std::size_t second = 0;  // the piece that meets it, later in the list
    PlanPoint start;         // the shared stretch, on the first piece's side
    PlanPoint end;
    std::optional<JonctionPlan> kind;  // none when the pieces lie in line

    bool operator==(const WorktopJoint&) const = default;
};

// The joints of the project, by first piece then second piece; a pair of
// pieces has at most one joint.
std::vector<WorktopJoint> worktop_joint_hardware(const Project& project);

// The clamp bolt positions, as distances from the joint's start along it.
std::vector<double> joint_fixing_positions(const WorktopJoint& joint);

// Adds to the first part of each piece's item (found by 2 000 000 + the
// panel's id) the dog-bone pockets and biscuit slots of every joint, and to
// the first piece's item the biscuits and bolts. Pieces without item, parts
// or plan outline are skipped silently.
void add_worktop_joint_machining(const Project& project, std::span<CabinetBuild> items);

}  // namespace vq
