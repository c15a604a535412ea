#pragma once
// The steps of one cabinet build, each appending to the build's state.

#include <cstddef>
#include <cstdint>
#include <string>

#include "construction/build_state.h"
#include "model/zone.h"

namespace vq {

// The depth of the groove that receives a back in this material: its own
// depth when above 0, else 7 mm at most (half the thickness) up to 16.5 mm,
// then 9 in MDF, 10 in solid wood and 8 in any other kind.
double effective_groove_depth(const PanelMaterial& panel);
// The groove depth that a grooved back takes from the body material (8 for an
// unknown material).
double groove_depth_of(const MaterialLibrary& library, std::string_view body_material);
// The cabinet's back, its groove depth taken from the material when asked.
BackStyle effective_back(const Cabinet& cabinet, const MaterialLibrary& library);
// Depth kept at the front for sliding doors.
double sliding_reserve(const Cabinet& cabinet, const MaterialLibrary& library);

// The z of the back's front face: 0 without a back, the back's thickness for
// an applied or rebated back, its setback plus its thickness in grooves.
double back_front_face(const BuildState& state);

// The errors of the carcass and the back, before any part is made.
void check_carcass(BuildState& state);
void build_carcass(BuildState& state);
void build_back(BuildState& state);
void split_back(BuildState& state);

void divide_zone(BuildState& state, const Zone& node, ZoneSpace space, const std::string& prefix);
void build_leaf_interior(BuildState& state, const Zone& node, const Leaf& leaf, ZoneSpace space,
                         const std::string& prefix);
void build_sliding_doors(BuildState& state, std::uint32_t zone_id, const Sliding& sliding, const ZoneSpace& space,
                         const std::string& prefix);
void build_drawer_fronts(BuildState& state, std::uint32_t zone_id, const std::vector<Drawer>& drawers,
                         const ZoneSpace& space, const std::string& prefix);

// The carcass, backs, shelves and doors of a corner cabinet.
void build_corner_cabinet(BuildState& state);

// Handles on every door and drawer front: holes or recess, tally, marks.
void place_handles(BuildState& state, std::vector<HardwareLine>& tally, std::vector<HandleMark>& marks);

// Shelves longer than their material carries for the shelves' use.
void check_shelf_spans(BuildState& state);

// Parts that do not fit on one sheet of their material, grain respected.
void check_sheet_fit(CabinetBuild& build, const Cabinet& cabinet, const MaterialLibrary& library,
                     const BuildSettings& settings);

// Cuts the top of a door leaf along a sloped roof when the leaf follows it.
void sloped_top_outline(BuildState& state, std::size_t index, double left_x, double right_x, bool follows_roof,
                        double allowance, double deduction, double bottom_y);

}  // namespace vq
