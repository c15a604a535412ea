/*
 * Turns one planned saw cut into the French source texts shown to the operator, passed through
 * translation. One function words the cut line itself, the other gathers the handling advice, and
 * both derive the cut's direction from its end points and format lengths the same way. Nothing is
 * kept between calls, so cuts can be described in any order.
 */
#include "nesting/saw_instructions.h"

#include <cmath>

#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {
namespace {

// The wedge advice starts at this length of cut, and gives it as the spacing.
constexpr double wedge_spacing = 900;

// A length brought to 0.1 mm; the tiny nudge keeps 599.95 from falling to 599.9.
std::string operator_length(double v) {
    const double nudge = std::copysign(1e-6, v);
    double rounded = std::round(v * 10 + nudge) / 10;
    // Replaces negative zero with plain zero: -0.04 rounds to -0.0, which could otherwise print
    // with a minus sign.
    if (rounded == 0) rounded = 0;
    return format_number(rounded);
}

bool is_vertical(const SawCut& cut) { return std::fabs(cut.line[0] - cut.line[2]) < 1e-9; }

std::string_view edge_word(SawEdge edge) {
    switch (edge) {
        case SawEdge::Left:
            return "bord gauche";
        case SawEdge::Right:
            return "bord droit";
        case SawEdge::Top:
            return "bord haut";
        default:
            return "bord bas";
    }
}

}  // namespace

std::string describe_saw_cut(const SawCut& cut) {
    const bool vertical = is_vertical(cut);
    std::string_view kind;
    // Level is tested first, so a trim reads the same on either saw and in either direction.
    if (cut.level == 0)
        kind = "Rognage";
    else if (cut.table_saw)
        kind = vertical ? "En travers" : "En long";
    else
        kind = vertical ? "Coupe verticale" : "Coupe horizontale";
    const std::string setting = operator_length(cut.setting);
    // Only this wording uses `reference_edge`; the other saw's wording takes its origin from the
    // cut's direction alone.
    if (cut.table_saw)
        return fill_placeholders(translated("{}, à {} mm du {}"), {translated(kind), std::string_view(setting),
                                                                   translated(edge_word(cut.reference_edge))});
    const std::string_view pattern = vertical ? "{}, à {} mm de la butée gauche" : "{}, à {} mm au-dessus de l'appui";
    return fill_placeholders(translated(pattern), {translated(kind), std::string_view(setting)});
}

std::vector<std::string> saw_cut_handling_advice(const SawCut& cut, double surface_weight) {
    std::vector<std::string> advice;
    // Added before the early return below, so trims and vertical cuts can carry it too.
    if (cut.put_back) advice.emplace_back(translated("Reposez ce morceau sur l'appui, contre la butée."));
    if (cut.level == 0 || is_vertical(cut)) return advice;
    // The signed difference relies on x0 not exceeding x1; a cut of exactly 900 mm already gets
    // the advice.
    if (cut.line[2] - cut.line[0] >= wedge_spacing) {
        const std::string spacing = format_number(wedge_spacing);
        advice.push_back(
            fill_placeholders(translated("Calez le trait tous les {} mm environ."), {std::string_view(spacing)}));
    }
    if (cut.upper_part) {
        const auto [w, h] = *cut.upper_part;
        const std::string width = operator_length(w);
        const std::string height = operator_length(h);
        // Dividing by 1000000 turns mm² into m²: 2000 × 500 mm at 12 kg per m² gives 12 kg.
        const double weight = surface_weight * w * h / 1000000;
        // Tested before rounding, so 0.6 kg is left out rather than announced as 1 kg.
        if (weight >= 1) {
            const std::string kg = format_number(std::round(weight));
            advice.push_back(
                fill_placeholders(translated("Soulevez la partie haute ({} × {} mm, environ {} kg)."),
                                  {std::string_view(width), std::string_view(height), std::string_view(kg)}));
        } else {
            advice.push_back(fill_placeholders(translated("Soulevez la partie haute ({} × {} mm)."),
                                               {std::string_view(width), std::string_view(height)}));
        }
    }
    return advice;
}

}  // namespace vq
