#pragma once
// Drillings of built parts: edge holes, the face turned towards a direction,
// and the read-only queries that the fittings share.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "construction/part_making.h"

namespace vq {

// length axis × width axis.
Vec3 part_normal(const BuiltPart& part);

// The flag of `add_panel_drilling` for the face whose outward direction is `direction`.
bool origin_face_toward(const BuiltPart& part, const Vec3& direction);

// Appends a drilling into edge `edge` (2 u = 0, 3 u = length, 4 v = 0,
// 5 v = width) at the point's projection, the edge's coordinate pinned.
void add_edge_drilling(BuiltPart& part, std::uint8_t edge, const Vec3& point, double diameter, double depth,
                       std::string_view label);

// Whether (u, v) lies on the part's face rectangle. Holes whose centre falls
// off a part too small for its fitting are left out rather than drilled in the air.
bool inside_face(const BuiltPart& part, double u, double v);

// `add_panel_drilling` when the point lands on the face; a point found by a
// search with slack may fall just off a panel, and is then left out. A hole
// deeper than the part goes through it.
void drill_inside(BuiltPart& part, bool origin_face, const Vec3& point, double diameter, double depth,
                  std::string_view label);

// A view of one face drilling, valid while the part's machining list is unchanged.
struct FaceDrilling {
    double u = 0;
    double v = 0;
    double diameter = 0;
    double depth = 0;
    std::uint8_t face = 0;
    std::string_view label;
};

// The drillings on the two faces (0 and 1), in list order.
std::vector<FaceDrilling> collect_face_drillings(std::span<const Machining> machining);

// Whether a drilling at (u, v) on `face` would meet one already there.
bool drilling_collides(const BuiltPart& part, std::uint8_t face, double u, double v, double diameter, double depth);

// Indices in [first, end) of the parts of those roles that have mitred edges.
std::vector<std::size_t> parts_with_mitred_edges(std::span<const BuiltPart> parts, std::size_t first, std::size_t end,
                                                 std::initializer_list<PartRole> roles);

}  // namespace vq
