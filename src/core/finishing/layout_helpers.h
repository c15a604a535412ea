#pragma once
// Small services of the kitchen layout code: the thresholds in force, a new
// appliance of a kind, the hob under a hood, the place above an appliance,
// fronts in an interior tree, names that start with a word in any language,
// and the two plain findings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/appliance.h"
#include "model/bilan_finding.h"
#include "model/hardware.h"
#include "model/project.h"
#include "model/zone.h"

namespace vq {

// Whether the text starts with the French word or its translation in another language.
bool starts_with_translated(std::string_view text, std::string_view french);

// Whether a compartment of the tree has a front other than open.
bool tree_has_front(const Zone& zone);

BilanFinding info_finding(std::string message, std::uint32_t element, std::optional<std::uint32_t> second = {});
BilanFinding warning_finding(std::string message, std::uint32_t element, std::optional<std::uint32_t> second = {});

// Whether the kitchen thresholds are all finite, not negative and in order
// (hood and triangle minimum ≤ maximum, equal values allowed).
bool layout_thresholds_consistent(const SeuilsImplantation& s);
// The project's kitchen thresholds when they are consistent; otherwise all
// the defaults.
SeuilsImplantation effective_layout_thresholds(const Project& project);

// A new appliance of the kind with its default sizes, clearances and cut-out.
Appliance default_appliance(std::uint32_t id, ApplianceKind kind);

// From `from` on, the index of the next hob or range standing below the hood
// whose plan overlaps it; the end of the list when none.
std::size_t next_hob_under(const std::vector<Appliance>& appliances, std::size_t from, const Appliance& hood);

// Where to put an item `width` wide above the appliance, centred on it and
// flush with its back, `above` over its top: the plan point and the height.
struct PointAbove {
    double x = 0;
    double z = 0;
    double y = 0;

    bool operator==(const PointAbove&) const = default;
};
PointAbove point_above_appliance(const Appliance& appliance, double width, double above);

}  // namespace vq
