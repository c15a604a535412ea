/*
 * Builds one tile around a single invisible button: the button takes the click and the room in the
 * layout, then the swatch, frame, mark and name are painted over its rectangle through the
 * window's draw list. The caller holds the selection and gets the click back as the return value.
 * The hover text is put together only while the pointer is on the tile.
 */
#include "app/ui/materials_tile.h"

#include <imgui_internal.h>

#include "app/ui/interface_fonts.h"
#include "app/ui/materials_widgets.h"
#include "app/ui/ui_text.h"
#include "costing/money.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/currency_symbol.h"
#include "model/domain_labels.h"

namespace vq {

namespace materials_tile_detail {

constexpr ImU32 selected_frame = IM_COL32(214, 134, 58, 255);
constexpr ImU32 plain_frame = IM_COL32(90, 90, 90, 255);
constexpr ImU32 catalogue_mark = IM_COL32(250, 250, 250, 255);
constexpr float swatch_height = 44;

}  // namespace materials_tile_detail

std::string material_tile_details(const PanelMaterial& material, bool from_catalogue) {
    // The line brings its own leading newline, so a project material's text ends after the price
    // with no blank line.
    const std::string catalogue_line =
        from_catalogue ? "\n" + translated("Catalogue : ajouté au projet au premier usage") : std::string();
    return fill_placeholders("{}\n{} · {} mm · {} / m²{}",
                             {translate_display_name(material.name), translated(panel_kind_label(material.kind)),
                              format_number(material.thickness),
                              format_money(display_currency(), material.price_per_m2), catalogue_line});
}

bool material_tile(const PanelMaterial& material, bool selected, bool from_catalogue) {
    namespace detail = materials_tile_detail;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 size(material_tile_width, material_tile_height);
    // The button's own id is the same for each tile, so the name tells them apart: two materials
    // of one name need different ID scopes around them.
    ImGui::PushID(material.name.c_str());
    const bool clicked = ImGui::InvisibleButton("tile", size, ImGuiButtonFlags_MouseButtonLeft);
    // Read before the tooltip submits items, as the query is about the last one.
    const bool hovered = ImGui::IsItemHovered();
    ImGui::PopID();

    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 swatch_max = at + ImVec2(material_tile_width, detail::swatch_height);
    paint_material_swatch(draw, at, swatch_max, material);
    if (selected) {
        draw->AddRect(at, swatch_max, detail::selected_frame, 3.0f, 0, 3.0f);
    } else if (hovered) {
        draw->AddRect(at, swatch_max, ImGui::GetColorU32(ImGuiCol_Text), 3.0f, 0, 2.0f);
    } else {
        draw->AddRect(at, swatch_max, detail::plain_frame, 3.0f, 0, 0.6f);
    }
    if (from_catalogue) {
        ImFont* font = ui_font(FontFamily::Proportional, 13);
        const ImVec2 mark = font->CalcTextSizeA(13, FLT_MAX, 0, "+");
        draw->AddText(font, 13, ImVec2(at.x + material_tile_width - 4 - mark.x, at.y + 3), detail::catalogue_mark, "+");
    }
    const std::string name = translate_display_name(material.name);
    ImFont* font = ui_font(FontFamily::Proportional, 10);
    // The name wraps at the tile's width and is cut after 26 points (46 to 72). Passing true
    // intersects with the current clip, so a scrolled list still hides it.
    draw->PushClipRect(ImVec2(at.x, at.y + 46), ImVec2(at.x + material_tile_width, at.y + 72), true);
    draw->AddText(font, 10, ImVec2(at.x, at.y + 46), ImGui::GetColorU32(ImGuiCol_Text), name.c_str(), nullptr,
                  material_tile_width);
    draw->PopClipRect();

    if (hovered) {
        ImGui::BeginTooltip();
        ImGui::TextUnformatted(name.c_str());
        ImGui::Separator();
        ImGui::TextUnformatted(material_tile_details(material, from_catalogue).c_str());
        ImGui::EndTooltip();
    }
    return clicked;
}

}  // namespace vq
