// Sliding doors in front of a compartment or a whole split: 2 to 4 equal
// leaves on alternating tracks behind the front of the carcass.

#include <algorithm>
#include <cmath>

#include "construction/construction_steps.h"
#include "construction/part_making.h"
#include "format/number.h"

namespace vq {

// Chooses the kit, sizes the leaves, then checks opening and depth before placing anything. Each
// refusal adds an error and returns with no part or hardware added.
void build_sliding_doors(BuildState& state, std::uint32_t zone_id, const Sliding& sliding, const ZoneSpace& space,
                         const std::string& prefix) {
    const Cabinet& c = state.cabinet;
    const auto& kits = state.library.hardware.sliding;
    const SlidingDef* kit = nullptr;
    // A track named but not found leaves `kit` null and ends in the error below; the first kit
    // stands in only when no track is named.
    if (sliding.track) {
        const auto it =
            std::find_if(kits.begin(), kits.end(), [&](const SlidingDef& k) { return k.name == *sliding.track; });
        if (it != kits.end()) kit = &*it;
    } else if (!kits.empty()) {
        kit = &kits.front();
    }
    if (!kit) {
        add_finding(state,
                    std::string(tr(state, "Aucun kit de porte coulissante dans la bibliothèque de quincaillerie.")),
                    BilanLevel::Error, zone_id);
        return;
    }
    // Besides the limits in the message, at least 2 leaves keep the division by m - 1 below valid.
    const std::uint32_t m = std::clamp<std::uint32_t>(sliding.panels, 2, 4);
    if (m != sliding.panels) {
        add_finding(state,
                    message(state, "Le nombre de vantaux ({}) a été ramené à {} (2 à 4).",
                            {count_text(sliding.panels), count_text(m)}),
                    BilanLevel::Warning, zone_id);
    }
    const std::string& material = sliding.material ? *sliding.material : c.materials.faces;
    const double d = panel_thickness(state.library, material);
    const double opening = space.x1 - space.x0;
    // m leaves overlapping m - 1 times must cover the opening: 1200 with overlap 30 and 3 leaves
    // gives 1260 / 3 = 420. Widths round up to half a millimetre, so 515.25 becomes 515.5 and the
    // overlap does not shrink; the 1e-9 keeps an exact half from going up a step.
    const double w = std::ceil(2 * (opening + sliding.overlap * (m - 1)) / m - 1e-9) / 2;
    const double y0 = space.y0 + kit->bottom_allowance;
    const double y1 = space.y1 - kit->top_allowance;
    // From three leaves on, the first and third share a track with a gap of w - 2 × overlap
    // between them, which must stay above zero. The negated comparisons also refuse NaN.
    if (sliding.overlap < 0 || !(y1 - y0 > 0) || (m >= 3 && 2 * sliding.overlap >= w) || !(w > 0) ||
        !std::isfinite(w)) {  // an endless overlap would place the leaves nowhere
        add_finding(state,
                    std::string(tr(state,
                                   "Portes coulissantes impossibles : ouverture trop petite pour le nombre de "
                                   "vantaux, le recouvrement et les rails.")),
                    BilanLevel::Error, zone_id);
        return;
    }
    // The rear leaves run behind the front ones: their rear face must stay in
    // front of the back, or the doors would stand through it.
    const double needed = kit->front_clearance + kit->track_pitch + d;
    const double room = state.inner_depth - back_front_face(state);
    // A clearance of 10, a pitch of 25 and a 19 mm leaf need 54 in front of the back.
    if (!(needed <= room + 1e-9)) {
        add_finding(state,
                    message(state,
                            "Portes coulissantes impossibles : les rails et les vantaux demandent {} mm de profondeur "
                            "devant le fond, le meuble n'en offre que {} mm.",
                            {format_number(needed), format_number(std::max(room, 0.0))}),
                    BilanLevel::Error, zone_id);
        return;
    }
    const EdgeBands bands = edge_bands_all_round(c.edges.faces);
    for (std::uint32_t i = 0; i < m; ++i) {
        // Spreads the leaves evenly from x0, the last ending at x1: opening 1200 and width 420
        // give offsets 0, 390 and 780.
        const double x = space.x0 + i * (opening - w) / (m - 1);
        // Even indexes take the front track and odd ones the track behind, so neighbours can pass
        // each other.
        const double zf = state.inner_depth - kit->front_clearance - (i % 2 == 0 ? 0 : kit->track_pitch);
        add_box_part(state, prefix + "/coulissante" + std::to_string(i + 1),
                     message(state, "Porte coulissante {}", {count_text(i + 1)}), PartRole::Door, zone_id, material,
                     {{x, y0, zf - d}, {x + w, y1, zf}}, 1, true, 0, bands);
    }
    // One line per call, counted in leaves; it is not merged with an earlier line of the same kit
    // here.
    state.hardware.push_back({kit->name, m});
}

}  // namespace vq
