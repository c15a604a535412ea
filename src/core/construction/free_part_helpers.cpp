/*
 * Matches panel materials to thicknesses, measures parts in space, turns cut-outs into machining,
 * and reports edge bands or parts whose thickness does not fit. Panel lookups by name share one
 * exact-match search, and the spatial functions share one cross product, so the order of a part's
 * two axes decides which way its thickness grows. Nothing is kept between calls: results are
 * returned, written into the caller's parts or appended to the caller's lists. Labels are
 * translated in the language current at the call.
 */
#include "construction/free_part_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <set>

#include "format/language.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "geom/plan_frame.h"
#include "geom/poly.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/catalogue_values.h"

namespace vq {

namespace {

// Names are compared byte for byte and the first of several equal names wins. Excluded panels are
// returned too, so callers that must avoid them test the flag themselves. The pointer refers into
// `panels` and lasts no longer than that list.
const PanelMaterial* first_panel_named(std::span<const PanelMaterial> panels, std::string_view name) {
    for (const PanelMaterial& panel : panels) {
        if (panel.name == name) return &panel;
    }
    return nullptr;
}

// UTF-8 bytes after the first of a character have the form 10xxxxxx. In "é" (C3 A9), A9 passes
// this test and C3 does not.
bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length of the common beginning, in characters (UTF-8 code points).
std::size_t common_start(std::string_view a, std::string_view b) {
    // Bytes are compared first, then a split character is given back. "Chêne" and "Chèvre" share
    // "Ch" and the byte C3, so the count goes to 3 bytes, returns to 2, and the result is 2
    // characters.
    std::size_t bytes = 0;
    while (bytes < a.size() && bytes < b.size() && a[bytes] == b[bytes]) ++bytes;
    // A character cut in its middle does not count.
    while (bytes > 0 && bytes < a.size() && is_continuation_byte(a[bytes])) --bytes;
    std::size_t characters = 0;
    // Counting only the first byte of each character gives an accented letter the same weight as a
    // plain one when names compete.
    for (std::size_t i = 0; i < bytes; ++i) {
        if (!is_continuation_byte(a[i])) ++characters;
    }
    return characters;
}

}  // namespace

std::string find_material_in_thickness(std::span<const PanelMaterial> panels, std::string_view name, double thickness) {
    const PanelMaterial* named = first_panel_named(panels, name);
    // A named panel that already fits is kept even when it is excluded; exclusion only matters for
    // replacements.
    if (!named || std::fabs(named->thickness - thickness) < 1e-6) return std::string(name);

    // Names that write their thickness another way ("19 mm") are left to the search below.
    const std::string renamed =
        replace_text(name, thickness_text(named->thickness) + "mm", thickness_text(thickness) + "mm");
    // An unchanged name means the thickness text was not found in it, or that both thicknesses are
    // written alike. A renamed panel that is absent or excluded also falls through to the search
    // by distance.
    if (renamed != name) {
        const PanelMaterial* sibling = first_panel_named(panels, renamed);
        if (sibling && !sibling->excluded) return renamed;
    }

    // This is the distance to beat, so the named panel can never be chosen as its own replacement.
    // From 19 mm with 16 mm wanted it is 3: an 18 mm panel (2) qualifies, a 22 mm one (6) does
    // not.
    const double named_distance = std::fabs(named->thickness - thickness);
    const PanelMaterial* best = nullptr;
    double best_distance = 0;
    std::size_t best_start = 0;
    for (const PanelMaterial& panel : panels) {
        if (panel.excluded || panel.kind != named->kind) continue;
        const double distance = std::fabs(panel.thickness - thickness);
        if (!(distance < named_distance)) continue;
        const std::size_t start = common_start(panel.name, name);
        // The strict comparisons keep the earlier panel on a full tie. With 16 mm wanted, panels
        // of 15 and 17 mm are both 1 away, so the shared start of the name decides, then the list
        // order.
        if (!best || distance < best_distance || (distance == best_distance && start > best_start)) {
            best = &panel;
            best_distance = distance;
            best_start = start;
        }
    }
    // When nothing is closer the name comes back unchanged, so the caller may receive a material
    // that still differs from the wanted thickness.
    return best ? best->name : std::string(name);
}

namespace {

std::string free_part_text(std::string_view text) { return std::string(translate(text, current_language())); }

// Swapping the arguments reverses the result. For perpendicular unit axes the result is also a
// unit vector, which lets callers multiply it directly by a thickness or an offset.
std::array<double, 3> cross3(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Two decimals, written whole when whole, else in the shortest decimal form.
std::string band_number_text(double v) {
    double r = std::round(v * 100) / 100;
    // Turns a negative zero into plain zero: -0.001 rounds to -0, which could otherwise be written
    // with a minus sign.
    if (r == 0) r = 0;
    if (std::fabs(r - std::round(r)) < 1e-9) r = std::round(r);
    return thickness_text(r);
}

}  // namespace

PartBounds part_bounds(const BuiltPart& part) {
    // The origin is one corner of the box, and the thickness grows from it along length axis ×
    // width axis.
    const std::array<double, 3> n = cross3(part.length_axis, part.width_axis);
    PartBounds b;
    b.min = {INFINITY, INFINITY, INFINITY};
    b.max = {-INFINITY, -INFINITY, -INFINITY};
    // All eight corners are visited because an axis may point backwards or at a slant, so the
    // origin need not be the minimum. A part with origin y = 720 and a length of 720 running down
    // gets y from 0 to 720.
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 2; ++k) {
                for (std::size_t c = 0; c < 3; ++c) {
                    const double v = part.origin[c] + i * part.length * part.length_axis[c] +
                                     j * part.width * part.width_axis[c] + k * part.thickness * n[c];
                    b.min[c] = std::min(b.min[c], v);
                    b.max[c] = std::max(b.max[c], v);
                }
            }
        }
    }
    return b;
}

// The absolute value accepts a face turned up or down. With perpendicular unit axes, 0.9 allows a
// tilt of about 25 degrees.
bool lies_flat(const BuiltPart& part) { return std::fabs(cross3(part.length_axis, part.width_axis)[1]) > 0.9; }

std::optional<std::pair<std::size_t, std::size_t>> find_supporting_worktop(const Appliance& appliance,
                                                                           std::span<const PlacedParts> elements) {
    if (!appliance.cutout) return std::nullopt;
    const auto [cw, cd] = *appliance.cutout;
    const double w = appliance.width;
    const double d = appliance.depth;
    const PlanFrame own = PlanFrame::of(appliance.position.x, appliance.position.z, appliance.rotation_y_deg);
    // The cut-out is centred in the appliance's footprint: a width of 600 with a cut-out of 560
    // gives corners at 20 and 580. They are then brought into the room's plan so they can be
    // compared with parts of elements turned differently.
    const std::array<PlanPoint, 4> corners = {own.to_plan((w - cw) / 2, (d - cd) / 2),
                                              own.to_plan((w + cw) / 2, (d - cd) / 2),
                                              own.to_plan((w + cw) / 2, (d + cd) / 2),
                                              own.to_plan((w - cw) / 2, (d + cd) / 2)};
    const double y = appliance.position.y;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const PlacedParts& element = elements[e];
        const PlanFrame frame = PlanFrame::of(element.position[0], element.position[2], element.rotation_y_deg);
        for (std::size_t p = 0; p < element.parts.size(); ++p) {
            const BuiltPart& part = element.parts[p];
            if (part.role != PartRole::FreePanelPart || !lies_flat(part)) continue;
            const PartBounds b = part_bounds(part);
            // Elements turn only about the vertical axis here, so their height simply adds to the
            // part's own.
            const double top = element.position[1] + b.max[1];
            // For an appliance standing at 900 with a height of 50, tops from 899 to 960 are
            // accepted.
            if (top < y - 1 || top > y + appliance.height + 10) continue;
            // The corners must follow one another around the box, since the test below takes each
            // neighbouring pair as an edge.
            const std::array<PlanPoint, 4> outline = {frame.to_plan(b.min[0], b.min[2]), frame.to_plan(b.max[0], b.min[2]),
                                                      frame.to_plan(b.max[0], b.max[2]), frame.to_plan(b.min[0], b.max[2])};
            // A point is inside a convex outline when it lies on the same side of all its edges.
            // The first clear sign sets the expected side, so the outline may run in either
            // direction.
            const bool carries = std::all_of(corners.begin(), corners.end(), [&](const PlanPoint& c) {
                int sign = 0;
                for (std::size_t i = 0; i < 4; ++i) {
                    const PlanPoint& a = outline[i];
                    const PlanPoint& b2 = outline[(i + 1) % 4];
                    const double k = (b2.x - a.x) * (c.z - a.z) - (b2.z - a.z) * (c.x - a.x);
                    // A corner on the line of an edge has no side; skipping it lets a cut-out
                    // touch the worktop's border.
                    if (std::fabs(k) < 1e-6) continue;
                    const int s = k > 0 ? 1 : -1;
                    if (sign != 0 && s != sign) return false;
                    sign = s;
                }
                return true;
            });
            if (carries) return std::pair{e, p};
        }
    }
    return std::nullopt;
}

// Fields not set here keep the defaults of `SimplePanel`, so a field added to that type needs a
// default that suits a plain panel.
SimplePanel new_simple_panel(std::uint32_t id, std::string_view name, std::string_view material, double length,
                             double width, double thickness, Orientation orientation) {
    SimplePanel panel;
    panel.id = id;
    panel.name = std::string(name);
    panel.material = std::string(material);
    panel.length = length;
    panel.width = width;
    panel.thickness = thickness;
    panel.orientation = orientation;
    return panel;
}

Result<std::vector<Machining>> check_drillings_and_cutouts(std::span<const Cutout> cutouts,
                                                           std::span<const Point2> contour, double thickness) {
    const Error invalid{"Découpe intérieure invalide : elle doit rester dans la pièce.", {}};
    std::vector<Machining> machining;
    for (const Cutout& cutout : cutouts) {
        std::vector<Point2> corners;
        if (const auto* circle = std::get_if<Cutout::Circle>(&cutout.value)) {
            // Written as a negated comparison so that a diameter that is not a number is refused
            // along with zero and negative ones.
            if (!(circle->d > 0)) return std::unexpected(invalid);
            // The circle is tested through twelve points, one every 30 degrees. With u = 200 and d
            // = 100, the first lies at u = 250.
            for (int i = 0; i < 12; ++i) {
                const double a = i * std::numbers::pi / 6;
                corners.push_back({circle->u + circle->d / 2 * std::cos(a), circle->v + circle->d / 2 * std::sin(a)});
            }
        } else {
            const auto& rect = std::get<Cutout::Rect>(cutout.value);
            if (!(rect.du > 0 && rect.dv > 0)) return std::unexpected(invalid);
            corners = {{rect.u - rect.du / 2, rect.v - rect.dv / 2}, {rect.u + rect.du / 2, rect.v - rect.dv / 2},
                       {rect.u + rect.du / 2, rect.v + rect.dv / 2}, {rect.u - rect.du / 2, rect.v + rect.dv / 2}};
        }
        for (const Point2& c : corners) {
            if (!point_in_polygon(contour, c.x, c.y)) return std::unexpected(invalid);
        }
        if (const auto* circle = std::get_if<Cutout::Circle>(&cutout.value)) {
            Drilling drilling;
            drilling.label = free_part_text("Perçage traversant");
            drilling.u = circle->u;
            drilling.v = circle->v;
            // Level and depth both equal the panel's thickness, so the hole crosses it completely.
            drilling.level = thickness;
            drilling.diameter = circle->d;
            drilling.depth = thickness;
            machining.emplace_back(std::move(drilling));
        } else {
            const auto& rect = std::get<Cutout::Rect>(cutout.value);
            AreaMachining area;
            area.label = free_part_text("Découpe intérieure");
            // A cut-out is given by its centre but an area by its starting corner: u = 300 with du
            // = 100 starts at 250.
            area.start_u = rect.u - rect.du / 2;
            area.start_v = rect.v - rect.dv / 2;
            area.extent_u = rect.du;
            area.extent_v = rect.dv;
            area.depth = thickness;
            area.kind = 3;
            machining.emplace_back(std::move(area));
        }
    }
    return machining;
}

void check_edge_thickness(std::span<BuiltPart> parts, std::uint32_t element, const MaterialLibrary& library,
                          std::vector<BilanFinding>& findings) {
    static constexpr std::string_view sides[] = {"haut", "bas", "gauche", "droit"};
    // Gives the thickness a band really adds. With a trim of 0.5, a 2 mm band counts 1.5 and a 0.3
    // mm band counts 0; no band, or a name the library lacks, also counts 0.
    const auto applied = [&](const std::optional<std::string>& band) {
        if (!band) return 0.0;
        for (const EdgeMaterial& edge : library.edges) {
            if (edge.name == *band) return std::max(edge.thickness - library.edge_trim, 0.0);
        }
        return 0.0;
    };
    for (BuiltPart& part : parts) {
        // This order must match `sides` and the indices of `band_allowance`. The check below also
        // relies on it, measuring the first two bands against the length and the last two against
        // the width.
        const std::array<const std::optional<std::string>*, 4> bands = {&part.edges.haut, &part.edges.bas,
                                                                        &part.edges.gauche, &part.edges.droite};
        for (std::size_t i = 0; i < 4; ++i) part.band_allowance[i] = applied(*bands[i]);
        const PanelMaterial* material = first_panel_named(library.panels, part.material);
        // Every part gets a value, so an earlier allowance never lingers. The library's figure is
        // held between 0 and 10 mm: 15 becomes 10.
        part.recut_oversize =
            !part.excluded && material && material->recut ? std::clamp(library.recut_oversize, 0.0, 10.0) : 0.0;
        for (std::size_t i = 0; i < 4; ++i) {
            const double band = part.band_allowance[i];
            const double dimension = i < 2 ? part.length : part.width;
            // Exactly half is accepted: on a side of 3 mm, a band of 1.5 passes and one of 2 is
            // reported.
            if (!(band > 0 && band > dimension / 2)) continue;
            BilanFinding finding;
            finding.message = fill_placeholders(
                translate("« {} » : chant {} de {} mm sur une cote de {} mm (maximum la moitié, soit {} mm). "
                          "Choisissez un chant plus fin ou retirez-le.",
                          current_language()),
                {part.label, free_part_text(sides[i]), band_number_text(band), band_number_text(dimension), band_number_text(dimension / 2)});
            finding.object_id = element;
            finding.zone = part.zone;
            finding.level = BilanLevel::Error;
            findings.push_back(std::move(finding));
        }
    }
}

void check_part_thickness(std::span<const BuiltPart> parts, std::uint32_t element,
                          std::span<const PanelMaterial> panels, std::vector<BilanFinding>& findings) {
    if (panels.empty()) return;
    std::set<std::pair<std::string, double>> reported;
    for (const BuiltPart& part : parts) {
        if (part.excluded) continue;
        const PanelMaterial* material = first_panel_named(panels, part.material);
        if (!material || !(std::fabs(part.thickness - material->thickness) > 0.05)) continue;
        // Thicknesses are grouped by tenths of a millimetre, so 18.12 and 18.14 in one material
        // give a single finding, which names the first such part. The set lasts for one call, so
        // another call can report the same pair again.
        if (!reported.emplace(part.material, std::round(part.thickness * 10)).second) continue;
        BilanFinding finding;
        finding.message = fill_placeholders(
            translate("{} : pièce de {} mm d'épaisseur dans « {} », panneau de {} mm. Choisissez un panneau de {} mm "
                      "ou donnez à la pièce l'épaisseur du panneau.",
                      current_language()),
            {part.label, format_number(part.thickness), part.material, format_number(material->thickness),
             format_number(part.thickness)});
        finding.object_id = element;
        finding.zone = part.zone;
        finding.level = BilanLevel::Error;
        findings.push_back(std::move(finding));
    }
}

void add_structure_part(const SimplePanel& panel, std::vector<BuiltPart>& parts,
                        std::span<const PanelMaterial> panels, const StructureFrame& frame, std::string_view key,
                        std::string_view label, std::string_view material, double a, double b, bool vertical,
                        double length, double width, double thickness, double offset) {
    // The same shifted number is used by `free_panel_finding`, so findings and structure parts
    // refer to the panel by one id. Two members given the same key on one panel would share a part
    // id.
    const std::uint32_t element = panel.id + kFreeItemIdBase;
    const std::array<double, 3> normal = cross3(frame.x_axis, frame.y_axis);
    // A standing member starts at its top and its length runs down: with b = 100 and length 500,
    // the origin is at 600 and the far end at 100.
    const double up = vertical ? b + length : b;
    BuiltPart part;
    part.id = std::to_string(element) + "/" + std::string(key);
    part.label = panel.name + " \u2013 " + std::string(label);
    part.material = std::string(material);
    part.role = PartRole::StructurePiece;
    part.cabinet_id = element;
    for (std::size_t c = 0; c < 3; ++c) {
        part.origin[c] = frame.origin[c] + a * frame.x_axis[c] + up * frame.y_axis[c] + offset * normal[c];
        // Reversing y while exchanging the axes keeps length × width equal to the frame's normal,
        // so standing and lying members grow in thickness on the same side. Changing one axis
        // alone would push standing members to the other side.
        part.length_axis[c] = vertical ? -frame.y_axis[c] : frame.x_axis[c];
        part.width_axis[c] = vertical ? frame.x_axis[c] : frame.y_axis[c];
    }
    part.length = length;
    part.width = width;
    part.thickness = thickness;
    // With an unknown material the part is still added and keeps its default exclusion and grain.
    if (const PanelMaterial* m = first_panel_named(panels, material)) {
        part.excluded = m->excluded;
        part.grain = m->grain ? 1 : 0;
    }
    parts.push_back(std::move(part));
}

AreaMachining infill_rebate(double depth, double x, double y, double width, double height) {
    // Rounding removes the small residues of earlier arithmetic from the place and extent; the
    // depth is passed on as given.
    const auto r = [](double v) { return std::round(v * 1000) / 1000; };
    AreaMachining rebate;
    rebate.label = free_part_text("Feuillure de remplissage");
    rebate.start_u = r(x);
    rebate.start_v = r(y);
    rebate.extent_u = r(width);
    rebate.extent_v = r(height);
    rebate.depth = depth;
    rebate.kind = 1;
    return rebate;
}

// The message is stored as received, so the caller must translate and fill it beforehand. The zone
// keeps its default.
BilanFinding free_panel_finding(std::uint32_t panel_id, std::string message) {
    BilanFinding finding;
    finding.message = std::move(message);
    finding.object_id = panel_id + kFreeItemIdBase;
    finding.level = BilanLevel::Error;
    return finding;
}

}  // namespace vq
