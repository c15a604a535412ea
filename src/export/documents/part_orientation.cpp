/*
 * Turns a part's axes and its place in the cabinet into the words printed on its sheet. The two
 * axes give the four edge directions, their cross product gives the normal of face 1, and that
 * normal is compared with the way to the cabinet's centre to tell inside from outside. The centre
 * depends on the whole cabinet, so a caller with many parts works it out once and passes it in.
 */
#include "export/documents/part_orientation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "construction/free_part_helpers.h"
#include "export/documents/document_text.h"
#include "i18n/placeholders.h"
#include "model/cabinet_build.h"

namespace vq {

namespace part_orientation_rules {

using Vec = std::array<double, 3>;

// The order of the arguments sets the sign: (1,0,0) with (0,1,0) gives (0,0,1), and swapped they
// give (0,0,-1), which would turn face 1 around.
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vec negated(const Vec& v) { return {-v[0], -v[1], -v[2]}; }

std::string_view edge_word(PartSide side) {
    switch (side) {
        case PartSide::Haut: return "haut";
        case PartSide::Bas: return "bas";
        case PartSide::Gauche: return "gauche";
        default: return "droit";
    }
}

}  // namespace part_orientation_rules

std::string direction_name(const std::array<double, 3>& v) {
    const double ax = std::fabs(v[0]);
    const double ay = std::fabs(v[1]);
    const double az = std::fabs(v[2]);
    const double m = std::max({ax, ay, az});
    // Written as a negation so that a maximum that is NaN also gives the empty text. A vector at
    // 45 degrees, such as (0.71, 0.71, 0), stops here too.
    if (!(m >= 0.9)) return {};
    if (ax == m) return document_text(v[0] > 0 ? "droite" : "gauche");
    if (ay == m) return document_text(v[1] > 0 ? "haut" : "bas");
    return document_text(v[2] > 0 ? "avant" : "arrière");
}

std::string part_side_name(PartSide side) {
    if (side == PartSide::Face1) return document_text("Face 1");
    if (side == PartSide::Face2) return document_text("Face 2");
    return translate_and_fill("Chant {}", {document_text(part_orientation_rules::edge_word(side))});
}

std::string edge_or_end_name(PartSide side, double length, double width) {
    if (side == PartSide::Face1 || side == PartSide::Face2) return part_side_name(side);
    // A part of 600 × 400 has its ends at Bas and Haut, one of 400 × 600 at Gauche and Droite; the
    // other two edges keep their "Chant" names.
    const bool length_longer = length >= width;
    const PartSide start = length_longer ? PartSide::Bas : PartSide::Gauche;
    const PartSide end = length_longer ? PartSide::Haut : PartSide::Droite;
    if (side == start) return document_text("Bout gauche");
    if (side == end) return document_text("Bout droit");
    return part_side_name(side);
}

std::array<double, 3> parts_centre(const CabinetBuild& cabinet) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Without any part the bounds stay infinite and opposite, and the centre comes out as NaN.
    std::array<double, 3> lo{inf, inf, inf};
    std::array<double, 3> hi{-inf, -inf, -inf};
    for (const BuiltPart& p : cabinet.parts) {
        const PartBounds b = part_bounds(p);
        for (std::size_t k = 0; k < 3; ++k) {
            if (!std::isnan(b.min[k])) lo[k] = std::min(lo[k], b.min[k]);
            if (!std::isnan(b.max[k])) hi[k] = std::max(hi[k], b.max[k]);
        }
    }
    return {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
}

PartOrientation part_orientation(const BuiltPart& part, const CabinetBuild& cabinet) {
    return part_orientation(part, cabinet.parts.size(), parts_centre(cabinet));
}

PartOrientation part_orientation(const BuiltPart& part, std::size_t cabinet_part_count,
                                 const std::array<double, 3>& cabinet_centre) {
    using part_orientation_rules::negated;
    const auto& a = part.length_axis;
    const auto& b = part.width_axis;
    PartOrientation out;
    out.edge_directions = {direction_name(a), direction_name(negated(a)), direction_name(negated(b)),
                           direction_name(b)};

    const auto n = part_orientation_rules::cross(a, b);
    const std::string w = direction_name(n);
    // The test below goes by the numeric value of the role, so the order of PartRole matters: a
    // role inserted among the first fifteen changes which parts get the inside or outside wording.
    const auto kind = static_cast<std::uint8_t>(part.role);
    if (cabinet_part_count >= 2 && kind <= 14) {
        double d = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const double centre =
                part.origin[k] + part.length / 2 * a[k] + part.width / 2 * b[k] + part.thickness / 2 * n[k];
            // Sums up to the dot product of the normal with the way from the part's middle to the
            // cabinet's. A side panel with its middle at x = 9 and normal (1,0,0), in a cabinet
            // centred at x = 300, gives 291: face 1 looks inwards. Zero counts as outwards.
            d += n[k] * (cabinet_centre[k] - centre);
        }
        const bool inward = d > 0;
        std::string_view text;
        if (part.role == PartRole::Door || part.role == PartRole::DrawerFront)
            text = inward ? "côté intérieur" : "face vue (extérieur)";
        else
            text = inward ? "vers l'intérieur du meuble" : "vers l'extérieur du meuble";
        out.face1_orientation = document_text(text);
        if (!w.empty()) {
            out.face1_orientation += " (";
            out.face1_orientation += w;
            out.face1_orientation += ')';
        }
    } else if (!w.empty()) {
        out.face1_orientation = translate_and_fill("tournée vers : {}", {w});
    }
    return out;
}

}  // namespace vq
