/*
 * Finds the counterpart of a named panel material in another thickness. It first swaps the
 * thickness written in the name and looks that name up, then falls back on a search by kind,
 * closeness of thickness and likeness of name.
 */
#include "finishing/free_part_helpers.h"

#include <cmath>
#include <cstddef>

#include "format/text_ops.h"
#include "materials/catalogue_values.h"

namespace vq {

namespace {

// The pointer refers into the caller's span; on duplicate names the earliest wins.
const PanelMaterial* first_named(std::span<const PanelMaterial> panels, std::string_view name) {
    for (const PanelMaterial& panel : panels) {
        if (panel.name == name) return &panel;
    }
    return nullptr;
}

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length of the common beginning, in characters (UTF-8 code points).
std::size_t common_start(std::string_view a, std::string_view b) {
    std::size_t bytes = 0;
    while (bytes < a.size() && bytes < b.size() && a[bytes] == b[bytes]) ++bytes;
    // A character cut in its middle does not count.
    while (bytes > 0 && bytes < a.size() && is_continuation_byte(a[bytes])) --bytes;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        if (!is_continuation_byte(a[i])) ++characters;
    }
    return characters;
}

}  // namespace

std::string find_material_in_thickness(std::span<const PanelMaterial> panels, std::string_view name, double thickness) {
    const PanelMaterial* named = first_named(panels, name);
    // An unknown name offers no kind or thickness to search from, so it is returned unchanged.
    if (!named || std::fabs(named->thickness - thickness) < 1e-6) return std::string(name);

    // Names that write their thickness another way ("19 mm") are left to the search below.
    const std::string renamed =
        replace_text(name, thickness_text(named->thickness) + "mm", thickness_text(thickness) + "mm");
    // An unchanged name means the thickness text was not found in it.
    if (renamed != name) {
        const PanelMaterial* sibling = first_named(panels, renamed);
        if (sibling && !sibling->excluded) return renamed;
    }

    const double named_distance = std::fabs(named->thickness - thickness);
    const PanelMaterial* best = nullptr;
    double best_distance = 0;
    std::size_t best_start = 0;
    for (const PanelMaterial& panel : panels) {
        if (panel.excluded || panel.kind != named->kind) continue;
        const double distance = std::fabs(panel.thickness - thickness);
        // With 19 named and 16 wanted, the limit is 3: a panel of 18 qualifies, one of 13 or 22
        // does not. The named panel itself is ruled out the same way.
        if (!(distance < named_distance)) continue;
        const std::size_t start = common_start(panel.name, name);
        // Strict comparisons keep the earlier panel on a full tie.
        if (!best || distance < best_distance || (distance == best_distance && start > best_start)) {
            best = &panel;
            best_distance = distance;
            best_start = start;
        }
    }
    return best ? best->name : std::string(name);
}

}  // namespace vq
