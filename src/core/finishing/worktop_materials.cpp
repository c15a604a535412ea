/*
 * Picks panels and edge bands from the lists it is given, by name, colour and thickness, and keeps
 * no state between calls. Each search walks its list in order, so the order of the library settles
 * ties. Panels are looked up by exact name, and decor colours are compared with one shared
 * tolerance.
 */
#include "finishing/worktop_materials.h"

#include <cmath>
#include <vector>

#include "color/lab.h"
#include "materials/name_resolution.h"

namespace vq {

namespace {

constexpr std::string_view reference_worktop_name = "Plan de travail stratifié bois 38mm";

// The first of several panels with the same name; the pointer leads into the caller's list.
const PanelMaterial* first_library_panel(std::span<const PanelMaterial> panels, std::string_view name) {
    for (const PanelMaterial& panel : panels) {
        if (panel.name == name) return &panel;
    }
    return nullptr;
}

bool same_decor_colour(const Rgb& a, const Rgb& b) {
    return std::fabs(a.r - b.r) < 0.01 && std::fabs(a.g - b.g) < 0.01 && std::fabs(a.b - b.b) < 0.01;
}

}  // namespace

std::optional<std::string> default_worktop_material(std::span<const PanelMaterial> panels) {
    // Taken by name alone, whatever its thickness or excluded flag, as is the last resort below.
    if (first_library_panel(panels, reference_worktop_name)) return std::string(reference_worktop_name);
    if (const std::optional<std::string> stand_in = closest_library_panel(panels, reference_worktop_name)) {
        const PanelMaterial* panel = first_library_panel(panels, *stand_in);
        if (panel && panel->thickness >= 28) return stand_in;
    }
    for (const PanelMaterial& panel : panels) {
        if (panel.thickness >= 28 && !panel.excluded) return panel.name;
    }
    if (!panels.empty()) return panels.front().name;
    return std::nullopt;
}

std::string thin_companion_panel(std::span<const PanelMaterial> panels, std::string_view name) {
    const PanelMaterial* reference = first_library_panel(panels, name);
    // An unknown name comes back unchanged too, so the caller cannot tell it from a board without
    // a thin companion.
    if (!reference || reference->thickness <= 20.5) return std::string(name);
    const PanelMaterial* best = nullptr;
    for (const PanelMaterial& panel : panels) {
        if (panel.excluded || !same_decor_colour(panel.color, reference->color) || panel.grain != reference->grain ||
            panel.thickness < 6 || panel.thickness > 20.5)
            continue;
        if (!best) {
            best = &panel;
            continue;
        }
        const bool same = panel.category == reference->category;
        const bool best_same = best->category == reference->category;
        // Category outranks thickness: a 19 mm panel of the reference's category beats a 10 mm one
        // of another. Within one rank, 8 and 12 mm are equally near to 10, and the first listed
        // stays.
        if (same != best_same) {
            if (same) best = &panel;
            continue;
        }
        if (std::fabs(panel.thickness - 10) < std::fabs(best->thickness - 10)) best = &panel;
    }
    return best ? best->name : std::string(name);
}

std::optional<EdgeMaterial> nearest_material_by_colour(std::span<const EdgeMaterial> bands,
                                                       const PanelMaterial& panel) {
    if (bands.empty()) return std::nullopt;
    if (bands.size() == 1) return bands.front();
    const LabColor target = srgb_to_lab(panel.color);
    const EdgeMaterial* best = nullptr;
    float best_score = 0;
    for (const EdgeMaterial& band : bands) {
        // Thickness can outweigh colour: a 2 mm band at colour distance 1 scores 4 and loses to a
        // 1 mm band at distance 3.
        const float score = lab_distance(srgb_to_lab(band.color), target) +
                            3.0f * static_cast<float>(std::fabs(band.thickness - 1.0));
        if (!best || score < best_score) {
            best = &band;
            best_score = score;
        }
    }
    return *best;
}

std::optional<PanelMaterial> same_decor_in_thickness(std::span<const PanelMaterial> panels,
                                                     std::span<const PanelMaterial> catalogue, std::string_view name,
                                                     double length, double width, bool grain) {
    // Looked up in the library only, not in the catalogue. Whether this board's own sheet would
    // hold the part is not tested.
    const PanelMaterial* reference = first_library_panel(panels, name);
    if (!reference) return std::nullopt;
    const auto holds = [&](const PanelMaterial& m) {
        const double a = m.sheet[0];
        const double b = m.sheet[1];
        if (length <= a && width <= b) return true;
        // On a 2800 × 2070 sheet, a part of 2000 × 2500 fits only when turned, which `grain`
        // forbids.
        return !grain && length <= b && width <= a;
    };
    const auto fits = [&](const PanelMaterial& m) {
        // The name test also passes over a catalogue entry of the same name. Second colours must
        // agree in presence before their values are read.
        return m.name != reference->name && !m.excluded && m.kind == reference->kind &&
               m.finish == reference->finish && same_decor_colour(m.color, reference->color) &&
               m.color2.has_value() == reference->color2.has_value() &&
               (!m.color2 || same_decor_colour(*m.color2, *reference->color2)) &&
               std::fabs(m.thickness - reference->thickness) <= 0.000001 && holds(m);
    };
    for (const std::span<const PanelMaterial> source : {panels, catalogue}) {
        for (const PanelMaterial& m : source) {
            if (fits(m)) return m;
        }
    }
    return std::nullopt;
}

}  // namespace vq
