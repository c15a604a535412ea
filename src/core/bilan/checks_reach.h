#pragma once
// Reach heights for the user of the kitchen: shelves out of reach, drawers
// so low that one must crouch, worktops far from the advised height.

#include <span>
#include <vector>

#include "model/bilan_finding.h"

namespace vq {

struct Project;
struct CabinetBuild;

// "etagere_haute" and "tiroir_bas" cabinet by cabinet, then "hauteur_plan"
// worktop piece by piece; every finding is information.
std::vector<BilanFinding> reach_findings(const Project& project, std::span<const CabinetBuild> builds);

}  // namespace vq
