#pragma once
// The single entry of the costing: a project and its built items become the
// costing result, recomputed in full at every call.

#include <cstddef>
#include <span>

#include "costing/quote_costing.h"
#include "model/cabinet_build.h"

namespace vq {

struct CutListRow;
struct Project;

// The purchase, fitting and machining lines of the built items with the row
// hardware of the cabinets, then the labour lines. `worktop_joints` is the
// number of joints between the project's worktop pieces. Reads only; never
// fails; callable from any thread.
QuoteCosting compute_quote(const Project& project, std::span<const CabinetBuild> items, std::size_t worktop_joints);

// The same with the joints between the project's worktop pieces found here.
QuoteCosting compute_quote(const Project& project, std::span<const CabinetBuild> items);

// The same on the items' cut list (`cut_list_of_builds(items)`), given by a
// caller that holds it already: the open project's, made at each refresh.
QuoteCosting compute_quote(const Project& project, std::span<const CabinetBuild> items,
                           std::span<const CutListRow> rows);

}  // namespace vq
