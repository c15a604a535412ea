#pragma once
// The boards of one plinth: each run is cut into pieces no longer than a
// sheet of the plinth's material allows, with the joints where the run allows
// them and pieces of even length.

#include <utility>
#include <vector>

#include "model/cabinet_build.h"
#include "model/plinth.h"
#include "model/project.h"

namespace vq {

// Where a run of `length` mm is cut, as (start, end) pieces: one piece when
// `limit` is none (no usable sheet); else the fewest pieces no longer than the
// limit between allowed joint positions (`limites`, at least 100 mm from
// either end and from each other), the most even among them; else equal pieces.
std::vector<std::pair<double, double>> plinth_run_pieces(double length, std::optional<double> limit,
                                                         std::vector<double> limites);

// The item of a plinth (identifier 1 000 000 + its id): one part per piece, in
// room coordinates, with the thickness and edge-band checks. The sheet length
// comes from the project's library and nesting trim. Never fails.
CabinetBuild build_plinth_pieces(const Plinth& plinth, const Project& project);

}  // namespace vq
