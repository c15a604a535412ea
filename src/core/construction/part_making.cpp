/*
 * Supplies the parts, findings, counts and texts that construction steps add to a BuildState.
 * Parts made from a box and parts made from a frame both start in new_part, which sets identity,
 * material, grain and cut allowance; the geometry is filled in afterwards and the part is appended
 * to state.parts. The roof and depth helpers work from the Cabinet alone: for a front-to-back
 * slope roof_underside takes its run from carcass_depth, which may ask cabinet_has_fronts. Texts
 * take their language and length step from state.settings, so they follow the settings given to
 * the build.
 */
#include "construction/part_making.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "construction/interior_tree.h"
#include "format/lengths.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

BuildSettings current_build_settings() { return {current_language(), length_rounding()}; }

namespace {

Vec3 axis_unit(int axis, double sign) {
    Vec3 v{};
    v[static_cast<std::size_t>(axis)] = sign;
    return v;
}

Vec3 axis_cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

BuiltPart new_part(const BuildState& state, std::string_view short_id, std::string label, PartRole role,
                   std::string_view material, EdgeBands edges) {
    BuiltPart part;
    part.id = std::to_string(state.cabinet.id) + "/" + std::string(short_id);
    part.label = std::move(label);
    part.material = std::string(material);
    part.role = role;
    part.cabinet_id = state.cabinet.id;
    part.edges = std::move(edges);
    // A material the library does not know leaves `excluded` and `grain` as BuiltPart starts them.
    if (const PanelMaterial* panel = find_panel_material(state.library.panels, material)) {
        part.excluded = panel->excluded;
        part.grain = panel->grain ? 1 : 0;
    }
    // Has to come after the lookup, because a part of an excluded material gets no cutting
    // allowance.
    part.cut_oversize = part.excluded ? 0 : state.cabinet.cut_oversize;
    return part;
}

}  // namespace

std::size_t add_box_part(BuildState& state, std::string_view short_id, std::string label, PartRole role,
                         std::optional<std::uint32_t> zone, std::string_view material, const Box3& box_in,
                         int length_axis, bool width_positive, int width_axis, EdgeBands edges) {
    // A space squeezed to nothing by the user's sizes gives a part of size 0,
    // never a negative one.
    Box3 box = box_in;
    for (std::size_t i = 0; i < 3; ++i) box.max[i] = std::max(box.max[i], box.min[i]);
    BuiltPart part = new_part(state, short_id, std::move(label), role, material, std::move(edges));
    part.zone = zone;
    const Vec3 l = axis_unit(length_axis, 1);
    const Vec3 w = axis_unit(width_axis, width_positive ? 1 : -1);
    // The thickness direction follows from the other two and cannot be chosen: length along y and
    // width along +x give y × x = -z, so the thickness runs towards the back.
    const Vec3 n = axis_cross(l, w);
    for (std::size_t i = 0; i < 3; ++i) {
        // With different length and width axes, exactly one of l, w and n is non-zero on each
        // axis, so the sum is +1 or -1. For length y, width +x and thickness -z the origin is (min
        // x, min y, max z).
        part.origin[i] = l[i] + w[i] + n[i] > 0 ? box.min[i] : box.max[i];
    }
    // The axis numbers 0, 1 and 2 add up to 3, so length 1 and width 0 leave axis 2. Equal length
    // and width axes would break this.
    const int thickness_axis = 3 - length_axis - width_axis;
    const auto extent = [&](int axis) {
        const auto i = static_cast<std::size_t>(axis);
        return box.max[i] - box.min[i];
    };
    part.length_axis = l;
    part.width_axis = w;
    part.length = extent(length_axis);
    part.width = extent(width_axis);
    part.thickness = extent(thickness_axis);
    state.parts.push_back(std::move(part));
    return state.parts.size() - 1;
}

std::size_t add_framed_part(BuildState& state, std::string_view short_id, PartRole role, std::string label,
                            std::string_view material, double length, double width, double thickness,
                            const Vec3& origin, const Vec3& length_axis, const Vec3& width_axis, EdgeBands edges) {
    BuiltPart part = new_part(state, short_id, std::move(label), role, material, std::move(edges));
    // Negative sizes become 0 as in add_box_part, but the origin and axes are stored exactly as
    // the caller gives them.
    part.length = std::max(length, 0.0);
    part.width = std::max(width, 0.0);
    part.thickness = std::max(thickness, 0.0);
    part.origin = origin;
    part.length_axis = length_axis;
    part.width_axis = width_axis;
    state.parts.push_back(std::move(part));
    return state.parts.size() - 1;
}

EdgeBands edge_bands_all_round(const std::optional<std::string>& band) { return {band, band, band, band}; }

std::optional<std::string> hidden_band(const EdgeStyle& edges) {
    if (edges.hidden) return edges.hidden->empty() ? std::nullopt : edges.hidden;
    return edges.body_front;
}

EdgeBands side_edge_bands(const EdgeStyle& edges) {
    EdgeBands bands;
    bands.droite = edges.body_front;
    // With a front band set and `hidden` set to an empty name, haut, bas and gauche get no band
    // while droite keeps the front one.
    if (edges.sides_all_round) {
        const auto hidden = hidden_band(edges);
        bands.haut = hidden;
        bands.bas = hidden;
        bands.gauche = hidden;
    }
    return bands;
}

bool cabinet_has_fronts(const Cabinet& cabinet) {
    if (cabinet.corner) return cabinet.corner->doors;
    std::vector<const Zone*> nodes;
    collect_interior_nodes(cabinet.root, nodes);
    for (const Zone* node : nodes) {
        const auto* leaf = std::get_if<Leaf>(&node->content);
        if (!leaf) continue;
        if (const auto* door = std::get_if<Door>(&leaf->front.value)) {
            // A door with another mount does not count, but the search goes on, since a later leaf
            // may still have a front that does.
            if (door->mount == DoorMount::Overlay) return true;
        } else if (const auto* drawers = std::get_if<std::vector<Drawer>>(&leaf->front.value)) {
            if (!drawers->empty()) return true;
        }
    }
    return false;
}

double carcass_depth(const Cabinet& cabinet) {
    // A depth of 600 with a front recess of 20 gives 580. The interior is searched only when
    // `reserve_front` is off.
    return cabinet.reserve_front || cabinet_has_fronts(cabinet) ? cabinet.depth - cabinet.front_recess : cabinet.depth;
}

RoofHeight roof_underside(const Cabinet& cabinet, double x, double z, double thickness) {
    const auto* slope = std::get_if<Roof::Slope>(&cabinet.roof.value);
    if (!slope) return {cabinet.height - thickness, 1};
    const double rise = cabinet.height - slope->low_height;
    const double w = cabinet.width;
    double ratio = 0;
    double run = w;
    // The ratio is 0 at the low side and 1 at the high side. x is measured from the left and z
    // from the back, so Right and Front use the complement.
    switch (slope->low) {
        case RoofLowSide::Left:
            ratio = x / w;
            break;
        case RoofLowSide::Right:
            ratio = 1 - x / w;
            break;
        case RoofLowSide::Back:
            run = carcass_depth(cabinet);
            ratio = z / run;
            break;
        case RoofLowSide::Front:
            run = carcass_depth(cabinet);
            ratio = 1 - z / run;
            break;
    }
    // A degenerate run gives a NaN ratio; std::clamp would keep it, so test it.
    ratio = std::isnan(ratio) ? 0 : std::clamp(ratio, 0.0, 1.0);
    // A run of zero makes this infinite or NaN; the factor then falls back to 1 so that the height
    // stays usable.
    const double slope_factor = rise / run;
    const double factor = std::isfinite(slope_factor) ? std::sqrt(1 + slope_factor * slope_factor) : 1;
    // A panel of thickness t takes t × factor measured vertically. With height 2400, low height
    // 1800 on the left, width 800, x 400 and thickness 20: rise 600, slope 0.75, factor 1.25, so
    // 1800 + 300 - 25 = 2075.
    return {slope->low_height + rise * ratio - thickness * factor, factor};
}

std::optional<std::vector<std::pair<double, double>>> sloped_outline(double h_rear, double h_front, double y0,
                                                                     double depth) {
    if (std::abs(h_rear - h_front) <= 1e-6) return std::nullopt;
    // Points run rear top, front top, front bottom, rear bottom, each as (height, depth). Heights
    // 2000 and 1800 from y0 100 over depth 500 give (1900, 0), (1700, 500), (0, 500), (0, 0).
    return std::vector<std::pair<double, double>>{{h_rear - y0, 0}, {h_front - y0, depth}, {0, depth}, {0, 0}};
}

std::vector<double> share_by_weights(double total, std::span<const double> given_weights) {
    std::span<const double> weights = given_weights;
    double sum = 0;
    double largest = 0;
    for (double w : weights) {
        sum += w;
        largest = std::max(largest, w);
    }
    // Weights so large that their sum or a share's product overflows are
    // taken relative to the largest: the proportions are the same, and every
    // part no longer comes out empty.
    std::vector<double> relative;
    if (largest > 0 && !std::isfinite(sum + 2 * largest * total)) {
        sum = 0;
        for (double w : given_weights) {
            relative.push_back(w / largest);
            sum += relative.back();
        }
        // `weights` now views `relative`, which is why that vector is declared outside this block:
        // it must live until the shares are computed.
        weights = relative;
    }
    std::vector<double> shares;
    shares.reserve(weights.size());
    double given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Written as a negation so that a NaN sum also gives zeros instead of spreading NaN
        // through the shares.
        if (!(sum > 0)) {
            shares.push_back(0);
        } else if (i + 1 == weights.size()) {
            // The remainder is not rounded, so the shares add up to the total. 100.3 over three
            // equal weights gives 33.5, 33.5 and 33.3.
            shares.push_back(total - given);
        } else {
            const double share = std::round(2 * weights[i] * total / sum) / 2;
            given += share;
            shares.push_back(share);
        }
    }
    return shares;
}

void add_hardware_count(std::vector<HardwareLine>& lines, std::string_view name, std::uint32_t quantity) {
    for (HardwareLine& line : lines) {
        if (line.name == name) {
            line.quantity += quantity;
            return;
        }
    }
    lines.push_back({std::string(name), quantity});
}

double panel_thickness(const MaterialLibrary& library, std::string_view name, double fallback) {
    const PanelMaterial* panel = find_panel_material(library.panels, name);
    return panel ? panel->thickness : fallback;
}

std::string_view tr(const BuildState& state, std::string_view french) {
    return translate(french, state.settings.language);
}

std::string tr_name(const BuildState& state, std::string_view name) {
    return translate_compound(name, state.settings.language);
}

std::string message(const BuildState& state, std::string_view french, std::initializer_list<std::string_view> values) {
    // The template is translated before its marks are filled, so the lookup key is the bare French
    // text. A value that is itself a word must arrive already translated, as the shelf use does in
    // check_shelf_spans.
    return fill_placeholders(tr(state, french), values);
}

BilanFinding& add_finding(BuildState& state, std::string text, BilanLevel level, std::optional<std::uint32_t> zone) {
    BilanFinding finding;
    finding.message = std::move(text);
    finding.object_id = state.cabinet.id;
    finding.zone = zone;
    finding.level = level;
    state.warnings.push_back(std::move(finding));
    // The reference points into state.warnings, so finish with it before another finding is
    // appended.
    return state.warnings.back();
}

double round_mm(double value) {
    const double r = std::round(value * 1000) / 1000;
    // Turns negative zero into plain zero: -0.0004 rounds to -0 and is returned as 0.
    return r == 0 ? 0.0 : r;
}

std::string plain_number(double value) {
    char buffer[64];
    // The shortest form of a double needs far fewer than 64 characters, so the conversion cannot
    // run out of room. Very large or small values may come out with an exponent.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string fixed_number(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // From 2^53 on a double has no decimals left to round, and scaling it could overflow.
    double rounded = std::fabs(value) < 0x1p53 ? std::round(value * scale) / scale : value;
    // Drops the sign of a negative zero, which would otherwise be printed as "-0".
    if (rounded == 0) rounded = 0;
    // The largest double has 309 digits before the point.
    const int places = std::clamp(decimals, 0, 64);
    std::string text(320 + static_cast<std::size_t>(places), '\0');
    // The value is already rounded with halves away from zero; to_chars alone would write 2.5 with
    // no decimals as "2", not "3".
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), rounded, std::chars_format::fixed, places);
    if (result.ec != std::errc{}) return plain_number(rounded);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

double snap_to_length_step(double value, std::uint8_t rounding) {
    const double step = rounding == 0 ? 0.5 : rounding == 1 ? 0.1 : 1.0;
    const double m = std::round(1 / step);
    // A nudge away from zero, so that a value a hair under a half step still rounds outward: with
    // step 0.5, 2.2499999 becomes 4.4999998 steps, then just over 4.5, and gives 2.5 rather than
    // 2.
    const double e = std::signbit(value) ? -1e-6 : 1e-6;
    // Dividing by a whole number of steps per millimetre gives the double nearest the decimal: 3 /
    // 10 is 0.3, while 3 * 0.1 is slightly more.
    double result =
        m >= 1 && std::abs(step * m - 1) < 1e-9 ? std::round(value * m + e) / m : std::round(value / step + e) * step;
    if (result == 0) result = 0;
    return result;
}

std::string stepped_length(const BuildState& state, double value) {
    return format_number(snap_to_length_step(value, state.settings.length_rounding));
}

std::string count_text(std::uint64_t value) { return std::to_string(value); }

}  // namespace vq
