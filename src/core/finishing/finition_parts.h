#pragma once
// Finishing parts: fillers, end panels, return plinths, cornices, light rails
// and backsplashes that dress the cabinet runs. They are free panels carrying
// a `Finition`, which marks them as generated.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/bilan_finding.h"
#include "model/free_panel.h"
#include "model/project.h"

namespace vq {

struct FinitionParts {
    std::vector<SimplePanel> parts;  // in generation order, without identifiers
    std::array<std::pair<SorteFinition, std::size_t>, sorte_finition_count> counts{};
    std::vector<std::string> notices;  // translated, one per backsplash piece left out
    std::size_t corners_without_filler = 0;
};

// Whether `panel` is a finishing part that the regeneration keeps in step
// with the cabinets: marked `Finition` while the project's finishes are on.
// An edit of it by hand is replaced at the next refresh.
inline bool follows_the_cabinets(const Project& project, const SimplePanel& panel) {
    return panel.finition.has_value() && project.finitions.actif;
}

// The finishing parts the project's runs call for under its `finitions`
// settings. Changes nothing.
FinitionParts compute_finition_parts(const Project& project);

// Lengthens the worktop pieces to close the small gaps at the ends of base
// runs, then replaces the generated finishing parts by a fresh computation
// when it differs. True when anything changed. A replaced part whose place is
// unchanged but whose material, thickness or edge bands differ from the new
// one (a hand edit, most often) adds a warning to `replaced_edits` when given.
bool regenerate_finitions(Project& project, std::vector<BilanFinding>* replaced_edits = nullptr);

// A warning for each old generated panel with the place and kind of a new one
// but another material, thickness, edge bands or shape, and for each old
// worktop piece made for the layout of a new piece of its name that differs
// from it in any of those or in place or size: the regeneration replaces what
// was, most often, changed by hand. An old worktop piece found in `made`,
// the pieces as their generation left them (the same number and signature),
// and still like it there was not changed: only its surroundings were, which
// its signature does not cover (the walls, tall units beside the run). One
// that differs from it there was, and is told unless a new piece is the same.
void note_replaced_edits(std::span<const SimplePanel> old_panels, std::span<const SimplePanel> new_panels,
                         std::vector<BilanFinding>& findings, std::span<const SimplePanel> made = {});

}  // namespace vq
