#pragma once
// Helpers that every construction step shares: making parts from boxes and
// frames, the roof over a point, sharing a length among weights, the hardware
// tally, findings and the number texts of construction's messages.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "construction/build_state.h"
#include "construction/free_part_helpers.h"  // part_bounds
#include "materials/library_updates.h"  // find_panel_material
#include "model/finding_tags.h"

namespace vq {

using Vec3 = std::array<double, 3>;

// An axis-aligned box in cabinet coordinates.
struct Box3 {
    Vec3 min{};
    Vec3 max{};
};

// Appends a part made from a box: its length along axis `length_axis` (0 x,
// 1 y, 2 z), its width along `width_axis` (positive or negative), its
// thickness along their cross product; the origin is the corner from which
// the three directions point into the box. Returns its index.
std::size_t add_box_part(BuildState& state, std::string_view short_id, std::string label, PartRole role,
                         std::optional<std::uint32_t> zone, std::string_view material, const Box3& box, int length_axis,
                         bool width_positive, int width_axis, EdgeBands edges);

// Appends a part of any frame (a sloped top...), with no zone. Returns its index.
std::size_t add_framed_part(BuildState& state, std::string_view short_id, PartRole role, std::string label,
                            std::string_view material, double length, double width, double thickness,
                            const Vec3& origin, const Vec3& length_axis, const Vec3& width_axis, EdgeBands edges);

// The same band, or none, on all four edges.
EdgeBands edge_bands_all_round(const std::optional<std::string>& band);

// The band of edges out of sight: `hidden` when set and not empty, none when
// empty, the front band when absent.
std::optional<std::string> hidden_band(const EdgeStyle& edges);

// A carcass side's bands: the front band on its front edge, the hidden band
// on the others when the sides are banded all round.
EdgeBands side_edge_bands(const EdgeStyle& edges);

// Whether the cabinet has fronts standing in front of its carcass: overlay
// doors or drawers (a corner cabinet: its doors flag).
bool cabinet_has_fronts(const Cabinet& cabinet);

// The carcass depth: `depth` less the front recess when the cabinet has
// fronts in front of the carcass or keeps room for them.
double carcass_depth(const Cabinet& cabinet);

struct RoofHeight {
    double height = 0;  // underside of a roof panel of the given thickness
    double factor = 1;  // sqrt(1 + slope²)
};

// The roof over the point (x, z) less a panel of `thickness` measured square
// to the slope.
RoofHeight roof_underside(const Cabinet& cabinet, double x, double z, double thickness);

// The outline of an upright panel cut under a roof sloping front to back, in
// its face coordinates (up from `y0`, then from its rear over `depth`); none
// when its rear and front heights are the same.
std::optional<std::vector<std::pair<double, double>>> sloped_outline(double h_rear, double h_front, double y0,
                                                                     double depth);

// One share of `total` per weight: halves of a millimetre, the last taking
// the remainder; all zero when the weights do not sum above zero.
std::vector<double> share_by_weights(double total, std::span<const double> weights);

// Adds to the line of that exact name, or appends one (also for 0).
void add_hardware_count(std::vector<HardwareLine>& lines, std::string_view name, std::uint32_t quantity);

// Its thickness, or `fallback` when the library has no such panel.
double panel_thickness(const MaterialLibrary& library, std::string_view name, double fallback = 19);

// The text in the build's language.
std::string_view tr(const BuildState& state, std::string_view french);
// A stored name (a hardware entry, a drilling's label) in the build's language,
// also with the copy mark, number or variant it carries (`translate_compound`).
std::string tr_name(const BuildState& state, std::string_view name);
// The translated template filled with the values.
std::string message(const BuildState& state, std::string_view french, std::initializer_list<std::string_view> values);

// Appends a finding that names the cabinet.
BilanFinding& add_finding(BuildState& state, std::string text, BilanLevel level,
                          std::optional<std::uint32_t> zone = std::nullopt);

// Rounded to 0.001 mm, halves away from zero.
double round_mm(double value);
// The shortest decimal text that reads back as the same value, point as mark.
std::string plain_number(double value);
// The value with exactly `decimals` decimals, point as mark.
std::string fixed_number(double value, int decimals);
// The length rounded to the build's length step (0.5, 0.1 or 1 mm).
double snap_to_length_step(double value, std::uint8_t rounding);
// The snapped length as `format_number` writes it.
std::string stepped_length(const BuildState& state, double value);
// The decimal text of a count.
std::string count_text(std::uint64_t value);

// More mobile shelves than this never fit a cabinet (a hundred thousand 19 mm shelves stand 1.9 km
// high); such a count is refused like shelves too thick for their space, so that the part list
// stays bounded whatever the sizes.
inline constexpr std::uint32_t most_mobile_shelves = 100000;

}  // namespace vq
