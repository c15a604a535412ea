/*
 * Draws the lists from which an edge band or a sheet material is chosen. Both work alike: a colour
 * chip and a translated name per row, with a click storing the library's own name in `current` and
 * raising `changed`. The material list first goes through picked_materials, with a search text
 * kept between frames under the chooser's ID.
 */
#include "app/ui/documents_pickers.h"


#include <algorithm>
#include <cmath>

#include "app/ui/documents_widgets.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/ui_memory.h"
#include "format/language.h"
#include "format/number.h"
#include "format/unicode.h"
#include "i18n/compound.h"
#include "model/domain_labels.h"
#include "model/materials.h"

namespace vq {

namespace documents_pickers_detail {

ImU32 colour_of(const Rgb& c) {
    // Rounds, then holds the result to a byte: 0.5 gives 128, and 1.2 gives 306, cut to 255. The
    // bounds are long because lround returns a long and std::clamp wants one type.
    const auto byte = [](float v) { return static_cast<int>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), 255);
}

// An 18 × 14 point chip of the colour, outlined.
void swatch(const Rgb& colour) {
    // Read before Dummy, which moves the cursor on. Dummy reserves the room, as shapes put in the
    // draw list take none in the layout.
    const ImVec2 start = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(18, 14));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(start, ImVec2(start.x + 18, start.y + 14), colour_of(colour), 2);
    draw->AddRect(start, ImVec2(start.x + 18, start.y + 14), ImGui::GetColorU32(ImGuiCol_Border), 2);
}

}  // namespace documents_pickers_detail

// An empty `current` means no edge band. `changed` is raised but not lowered here, so the caller
// sets it to false first.
void edge_band_picker(std::optional<std::string>& current, std::span<const EdgeMaterial> edges, bool& changed) {
    namespace d = documents_pickers_detail;
    if (selectable(ui_text("Sans chant").c_str(), !current.has_value()) && current) {
        current.reset();
        changed = true;
    }
    // Four bands at 24 points a row give 4 × 24 + 8 = 104 points; from 13 rows on the list stays
    // at 320 and scrolls.
    ImGui::BeginChild("##edge_bands", ImVec2(0, std::min(320.0f, (ImGui::GetFrameHeightWithSpacing()) * edges.size() + 8)));
    const Language language = current_language();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const EdgeMaterial& band = edges[i];
        ImGui::PushID(static_cast<int>(i));
        d::swatch(band.color);
        ImGui::SameLine();
        const bool selected = current && *current == band.name;
        // The translation is for display; comparing and storing use the untranslated name, so the
        // choice survives a change of language.
        if (selectable(translate_compound(band.name, language).c_str(), selected) && !selected) {
            current = band.name;
            changed = true;
        }
        ImGui::PopID();
    }
    ImGui::EndChild();
}

// The pointers lead into `materials`, so they hold as long as that storage is neither changed nor
// freed.
std::vector<const PanelMaterial*> picked_materials(std::span<const PanelMaterial> materials, std::string_view search) {
    const std::string needle = to_lower_case(search);
    const Language language = current_language();
    std::vector<const PanelMaterial*> kept;
    for (const PanelMaterial& material : materials) {
        if (needle.empty() || to_lower_case(material.name).find(needle) != std::string::npos ||
            to_lower_case(translate_compound(material.name, language)).find(needle) != std::string::npos) {
            kept.push_back(&material);
        }
    }
    // The stable form keeps library order within each group: A, B★, C, D★ becomes B, D, A, C.
    std::stable_partition(kept.begin(), kept.end(), [](const PanelMaterial* m) { return m->favorite; });
    return kept;
}

void material_picker(ImGuiID chooser, std::span<const PanelMaterial> materials, std::string& current, bool& changed) {
    namespace d = documents_pickers_detail;
    std::string search = stored_text(chooser).value_or("");
    if (materials.size() > 8) {
        ImGui::SetNextItemWidth(200);
        if (text_field_with_hint("##search", ui_text("Rechercher…").c_str(), &search)) store_text(chooser, search);
    }
    // Filtered after the search field, so a letter typed in this frame already narrows the list
    // and its height below.
    const std::vector<const PanelMaterial*> kept = picked_materials(materials, search);
    ImGui::BeginChild("##materials", ImVec2(0, std::min(320.0f, ImGui::GetFrameHeightWithSpacing() * kept.size() + 8)));
    const Language language = current_language();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const PanelMaterial& material = *kept[i];
        ImGui::PushID(static_cast<int>(i));
        d::swatch(material.color);
        ImGui::SameLine();
        const std::string name = translate_compound(material.name, language);
        const std::string shown = material.favorite ? interface_text("★ " + name) : name;
        const bool selected = current == material.name;
        if (selectable(shown.c_str(), selected) && !selected) {
            current = material.name;
            changed = true;
        }
        hover_text(ui_text(panel_kind_label(material.kind)) + " · " + format_number(material.thickness) + " mm");
        ImGui::PopID();
    }
    ImGui::EndChild();
}

}  // namespace vq
