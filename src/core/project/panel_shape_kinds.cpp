/*
 * Chooses by the variant that `PanelShape` holds, for its label and for its composite form. The
 * area is taken from a built part instead, which needs only its two sides or its outline.
 */
#include "project/panel_shape_kinds.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "format/language.h"
#include "i18n/translate.h"
#include "model/built_part.h"

namespace vq {

namespace panel_shape_kinds_detail {

// In the order of the variants of `PanelShape`.
constexpr std::string_view shape_labels[] = {
    "Rectangle",
    "En L (angle retiré)",
    "Pan coupé",
    "Trapèze (pente)",
    "Encoche",
    "Contour libre",
    "Forme composée (coins, encoches, découpes)",
};
// The table is indexed by the variant's index without a check, so a variant added without a label
// stops the build here. Two variants swapped would still compile and trade their labels.
static_assert(std::size(shape_labels) == std::variant_size_v<decltype(PanelShape::value)>);

// Corner 7 gives 3, which keeps the index inside the four corners of a composite shape.
std::size_t corner_index(std::uint8_t corner) { return std::min<std::size_t>(corner, 3); }

}  // namespace panel_shape_kinds_detail

std::string_view shape_kind_label(const PanelShape& shape) {
    return translate(panel_shape_kinds_detail::shape_labels[shape.value.index()], current_language());
}

ShapeSpec shape_to_composite(const PanelShape& shape) {
    ShapeSpec spec;
    if (const auto* cut = std::get_if<PanelShape::CornerCut>(&shape.value)) {
        spec.corners[panel_shape_kinds_detail::corner_index(cut->corner)].value =
            CornerTreatment::Inset{cut->a, cut->b};
    } else if (const auto* chamfer = std::get_if<PanelShape::Chamfer>(&shape.value)) {
        spec.corners[panel_shape_kinds_detail::corner_index(chamfer->corner)].value =
            CornerTreatment::Chamfer{chamfer->a, chamfer->b};
    } else if (const auto* notch = std::get_if<PanelShape::Notch>(&shape.value)) {
        spec.notches.push_back({PanelEdge::Gauche, notch->at, notch->a, notch->b});
    } else if (const auto* composite = std::get_if<ShapeSpec>(&shape.value)) {
        spec = *composite;
    }
    return spec;
}

double panel_face_area(const BuiltPart& part) {
    if (!part.outline) return part.length * part.width;
    const auto& points = *part.outline;
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& [u, v] = points[i];
        // The remainder pairs the last point with the first, which closes the outline. With no
        // points the loop is not entered, so nothing is divided by zero.
        const auto& [next_u, next_v] = points[(i + 1) % points.size()];
        // A 600 × 400 rectangle adds 0, 240000, 240000 and 0: 480000, twice its area.
        twice += u * next_v - next_u * v;
    }
    return std::fabs(twice) / 2;
}

}  // namespace vq
