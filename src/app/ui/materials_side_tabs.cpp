/*
 * Draws two tabs of the materials window: one lists the edge bands beside an editor for the
 * selected one, the other chooses a panel material or an edge band and asks for it to be applied.
 * Selections live in MaterialsWindowState as names and are looked up again in the project's
 * library on each draw, so a name that is no longer there is handled as no selection. The band
 * editor changes the library at once, whereas the apply tab only fills in its two request
 * parameters and leaves the cabinets alone. Cabinet pictures are painted from the parts in
 * app.builds, far parts first.
 */
#include "app/ui/materials_side_tabs.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "app/session/edit_commands.h"
#include "app/state/app.h"
#include "app/ui/color_picker.h"
#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/materials_widgets.h"
#include "app/ui/materials_window.h"
#include "app/ui/number_field.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "construction/free_part_helpers.h"
#include "costing/money.h"
#include "finishing/worktop_materials.h"
#include "format/number.h"
#include "format/unicode.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "materials/library_updates.h"
#include "materials/material_labels.h"
#include "model/cabinet_build.h"

namespace vq {

namespace materials_side_tabs_detail {

constexpr ImU32 result_green = IM_COL32(70, 150, 90, 255);
constexpr float apply_column_width = 470;  // the apply tab's left column, fixed
// The most materials a row of the role grid shows, each as a swatch this wide.
constexpr std::size_t role_swatch_count = 4;
constexpr float role_swatch_width = 18;

// Tests the item submitted just before the call, so it must directly follow the widget it
// explains. The text goes through "%s" because a percent sign in a translation would otherwise be
// read as a format.
void side_tab_hover(std::string_view french) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ui_text(french).c_str());
}

// The row shows the translated name but compares and stores the library's own name, which is the
// key the editor searches by.
void edge_list_row(const EdgeMaterial& band, std::string& selected_edge) {
    color_chip(band.color);
    ImGui::SameLine();
    // A name longer than the list is wide goes on over a further line.
    if (wrapped_selectable(translate_compound(band.name, current_language()), band.name == selected_edge)) {
        selected_edge = band.name;
    }
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s · %s mm", std::string(edge_kind_label(band.kind)).c_str(), format_number(band.thickness).c_str());
    }
}

// The band's colour with its kind, thickness and price source over it.
void edge_swatch(const EdgeMaterial& band) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 size(150, 36);
    // Reserves the rectangle in the layout first. The cursor is then moved back to its corner so
    // that the text lies over the colour, and returned to the position noted after the
    // reservation, so the next widget starts below the swatch whatever the height of the text.
    ImGui::Dummy(size);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(at, at + size, opaque_colour(band.color), 3);
    draw->AddRect(at, at + size, IM_COL32(100, 100, 100, 255), 3, 0, 0.8f);
    const ImVec2 after = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(at);
    ImGui::BeginGroup();
    strong_text(fill_placeholders("{} · {} mm", {std::string(edge_kind_label(band.kind)), format_number(band.thickness)}));
    small_weak_text(ui_text(price_source_label(band.price_source)));
    ImGui::EndGroup();
    ImGui::SetCursorScreenPos(after);
    // ImGui expects an item after a cursor position set by hand; the empty one settles the
    // restored position in the layout.
    ImGui::Dummy(ImVec2(0, 0));
}

// The band's fields; the price shown per foot in imperial units.
void edge_fields(EdgeMaterial& band, Currency currency, Units units) {
    // EndTable may only be called when BeginTable returned true, hence the early return before any
    // field.
    if (!ImGui::BeginTable("edge_editor", 2, ImGuiTableFlags_SizingFixedFit, ImVec2(0, 0))) return;
    // Starts a row, writes the caption and leaves the cursor in the second column, so the widget
    // submitted after each call lands beside its caption.
    const auto label = [](const std::string& text) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(text.c_str());
        ImGui::TableSetColumnIndex(1);
    };
    label(ui_text("Matière"));
    if (begin_combo("##edge_kind", std::string(edge_kind_label(band.kind)))) {
        // Walks the numeric values from 0 to Laser, which requires the kinds to be contiguous and
        // Laser to be the last. A kind added after it would be missing from the list.
        for (std::uint8_t k = 0; k <= static_cast<std::uint8_t>(EdgeKind::Laser); ++k) {
            const auto kind = static_cast<EdgeKind>(k);
            if (selectable(std::string(edge_kind_label(kind)).c_str(), kind == band.kind)) band.kind = kind;
        }
        ImGui::EndCombo();
    }
    label(ui_text("Épaisseur (mm)"));
    ImGui::SetNextItemWidth(100);
    checked_drag("##edge_thickness", band.thickness, ParameterKind::EdgeThickness, 0.1, 10, 0.05);
    label(ui_text("Couleur"));
    color_menu("##edge_colour", band.color);
    ImGui::SameLine();
    ImGui::PushFont(ui_font(FontFamily::Monospace, ImGui::GetFontSize()));
    weak_text(colour_code(band.color));
    ImGui::PopFont();
    const bool imperial = units == Units::Imperial;
    label(fill_placeholders(ui_text("{} ({}/{})"), {ui_text("Prix"), std::string(currency_symbol(currency)),
                                                    imperial ? std::string("ft") : std::string("m")}));
    ImGui::SetNextItemWidth(100);
    // Stored per metre; shown and typed per foot in imperial units.
    if (drag_scaled_price("##edge_price", band.price_per_m, imperial ? 0.3048 : 1.0, 0.02, 500, 3)) {
        // A price edited by hand no longer comes from the source recorded for it. The swatch is
        // drawn before the fields, so its source label follows on the next frame.
        band.price_source = PriceSource::Unknown;
    }
    label(ui_text("Référence"));
    ImGui::SetNextItemWidth(250);
    text_field("##edge_reference", &band.reference);
    label(ui_text("Note"));
    ImGui::SetNextItemWidth(250);
    text_field("##edge_note", &band.note);
    ImGui::EndTable();
}

// The editor of the selected band: its name, swatch and fields, the panels
// that match it, its uses and its deletion.
void edge_editor(App& app, MaterialsWindowState& state) {
    // Holds the column at least 400 pixels wide, even when there is no band to show.
    ImGui::Dummy(ImVec2(400, 0));
    MaterialLibrary& library = app.project.library;
    auto found = std::find_if(library.edges.begin(), library.edges.end(),
                              [&](const EdgeMaterial& e) { return e.name == state.selected_edge; });
    // Covers an empty library, an empty selection and a selected name that no band bears.
    if (found == library.edges.end()) {
        ImGui::TextUnformatted(ui_text("Aucun chant.").c_str());
        return;
    }
    // The key contains the band's name, so it changes both when another band is selected and after
    // a rename.
    keep_name_field(state, "edge:" + found->name, found->name);
    if (std::optional<std::string> request = material_name_row("##edge_name", state.rename_text, found->name)) {
        // Copied because the rename is meant to overwrite found->name, while the refusal branch
        // still needs the former name to put back in the text field.
        const std::string old_name = found->name;
        if (std::expected<void, std::string> renamed = rename_edge_band(app.project, old_name, *request); !renamed) {
            set_status(app, renamed.error(), NoticeKind::failure);
            state.rename_text = translate_display_name(old_name);
        } else {
            // The selection is a name, so it has to follow the rename; otherwise the search below
            // would find nothing and the editor would lose its band.
            state.selected_edge = *request;
        }
    }
    // Searched afresh because the rename acted on the project and the selected name may have
    // changed; the earlier iterator is not relied on past this point.
    found = std::find_if(library.edges.begin(), library.edges.end(),
                         [&](const EdgeMaterial& e) { return e.name == state.selected_edge; });
    if (found == library.edges.end()) return;
    EdgeMaterial& band = *found;
    // A list of names taken before the fields are drawn, so a colour changed in this frame updates
    // the matching panels on the next one.
    const std::vector<std::string> matching = panels_matching_edge(library.panels, band.color);
    edge_swatch(band);
    // The fields are keyed by the band they show: a refusal left on one
    // band's field is not shown on another's that holds the same value.
    ImGui::PushID(band.name.c_str());
    edge_fields(band, library.pricing.currency, library.pricing.units);
    ImGui::PopID();
    if (!matching.empty()) {
        ImGui::Dummy(ImVec2(0, 4));
        small_weak_text(ui_text("S'accorde avec :"));
        std::string names;
        for (const std::string& name : matching) {
            if (!names.empty()) names += " · ";
            names += translate_display_name(name);
        }
        ImGui::PushFont(ui_font(FontFamily::Proportional, current_visual_style().small_size));
        ImGui::PushTextWrapPos(0.0f);  // long names wrap at the column's edge instead of running out of sight
        ImGui::TextUnformatted(names.c_str());
        ImGui::PopTextWrapPos();
        ImGui::PopFont();
    }
    ImGui::Separator();
    // Counted over the whole project rather than the library, since the uses lie in the furniture.
    // The count decides whether the delete button is offered at all.
    const std::size_t uses = edge_band_uses(app.project, band.name);
    ImGui::TextUnformatted(fill_placeholders(ui_text("Utilisé {} fois dans les styles de chant et panneaux simples"),
                                             {std::to_string(uses)})
                               .c_str());
    if (uses > 0) {
        weak_text(ui_text("Remplacez-le d'abord dans les meubles pour pouvoir le supprimer."));
    } else if (ImGui::Button(ui_text("Supprimer").c_str())) {
        // `band` refers to an element of library.edges, which the deletion removes. The copy keeps
        // the argument valid during the call, and nothing may read `band` afterwards.
        const std::string name = band.name;
        // The selection is kept if the deletion is refused. Once cleared, the next frame shows the
        // "Aucun chant." text.
        if (delete_edge_band(app.project, name)) state.selected_edge.clear();
    }
}

// The distinct materials (the first four) that a role holds on the cabinets.
std::vector<std::string> role_materials(const Project& project, std::optional<std::uint32_t> cabinet, MaterialRole role) {
    std::vector<std::string> names;
    const auto add = [&](const std::string& name) {
        // Keeps the order of first appearance. The linear search is enough for so few names.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const Cabinet& c : project.cabinets) {
        // Without a cabinet id every cabinet contributes, so the grid shows the mix of materials
        // across the project.
        if (cabinet && c.id != *cabinet) continue;
        const MaterialStyle& m = c.materials;
        switch (role) {
            case MaterialRole::Fronts: add(m.faces); break;
            case MaterialRole::Body: add(m.body); break;
            case MaterialRole::Back: add(m.back); break;
            case MaterialRole::DrawerInner: add(m.drawer_inner); break;
            // A drawer bottom without a material of its own is represented by the body's and the
            // fronts' materials, which gives two swatches when they differ and one when they are
            // the same.
            case MaterialRole::DrawerBottom:
                if (m.drawer_bottom) {
                    add(*m.drawer_bottom);
                } else {
                    add(m.body);
                    add(m.faces);
                }
                break;
            case MaterialRole::Plinth: add(m.plinth); break;
            case MaterialRole::Everything:
                // Every field the role overwrites, so that a back or a plinth
                // of another material shows before it is applied over.
                add(m.faces);
                add(m.body);
                add(m.back);
                add(m.drawer_inner);
                add(m.plinth);
                break;
        }
    }
    // Cut only after all cabinets are gathered: with six distinct materials the first four met are
    // kept and nothing signals the other two.
    if (names.size() > role_swatch_count) names.resize(role_swatch_count);
    return names;
}

// The room the role grid leaves its labels within the column: what its three
// other columns take at their widest (a heading or a button, four swatches)
// and the spaces between the columns. A longer label wraps: wider, it would
// push the grid past the column and leave the previews beside it a sliver.
float role_label_room(float this_cabinet_column, const std::string& every_heading) {
    const ImGuiStyle& style = ImGui::GetStyle();
    // Measures in the font current at the call, so the function must be called under the same font
    // as the grid it sizes.
    const auto width = [](const std::string& text) { return ImGui::CalcTextSize(text.c_str()).x; };
    const auto button = [&](const std::string& label) { return width(label) + 2 * style.FramePadding.x; };
    // Four swatches have three gaps between them: with an item spacing of 8 that is 4 × 18 + 3 × 8
    // = 96 pixels.
    const float swatches = role_swatch_count * role_swatch_width + (role_swatch_count - 1) * style.ItemSpacing.x;
    const float current = std::max(width(ui_text("Actuellement")), swatches);
    const float this_cabinet = std::max(this_cabinet_column, button(ui_text("Appliquer")));
    const float every = std::max(width(every_heading), button(ui_text("Appliquer à tous")));
    // Without inner borders, a cell's padding lies on each side of every
    // boundary between two columns.
    const float spaces = 3 * 2 * style.CellPadding.x;
    // For example, columns of 96, 90 and 150 pixels with a cell padding of 4 (24 pixels of spaces)
    // leave 470 - 96 - 90 - 150 - 24 = 110 pixels for the labels.
    return apply_column_width - current - this_cabinet - every - spaces;
}

// A preview's caption, the cabinet's name, shortened to `room` with the whole
// name in its hover text: the previews' column beside the grid is narrow,
// and would cut it.
void preview_caption(const std::string& name, float room, bool small) {
    // The small font is set before the fitting, so the name is shortened under the same font it is
    // drawn in. It is popped before the hover text, which therefore keeps the normal size.
    if (small) ImGui::PushFont(ui_font(FontFamily::Proportional, current_visual_style().small_size));
    const std::string shown = fitted_to(name, room);
    weak_text(shown);
    if (small) ImGui::PopFont();
    if (shown != name) hover_text(name);
}

}  // namespace materials_side_tabs_detail

void edges_tab(App& app, MaterialsWindowState& state, float available_height) {
    MaterialLibrary& library = app.project.library;
    ImGui::BeginGroup();
    ImGui::SetNextItemWidth(252);
    text_field_with_hint("##edge_search", ui_text("Rechercher un chant…").c_str(), &state.edge_search);
    const std::string query = to_lower_case(state.edge_search);
    // The list takes the given height less 90 pixels, but never under 200: a height of 600 gives
    // 510, and one of 250 gives 200 rather than 160.
    ImGui::BeginChild("edge_rows", ImVec2(260, std::max(available_height - 90.0f, 200.0f)), true);
    for (std::size_t i = 0; i < library.edges.size(); ++i) {
        const EdgeMaterial& band = library.edges[i];
        // The search only hides rows. A selected band that is filtered out stays selected and
        // remains in the editor.
        if (!query.empty() && to_lower_case(band.name).find(query) == std::string::npos) continue;
        // The id is the index in the library, not the position among the rows shown, so a row
        // keeps its identity while the search text changes.
        ImGui::PushID(static_cast<int>(i));
        materials_side_tabs_detail::edge_list_row(band, state.selected_edge);
        ImGui::PopID();
    }
    ImGui::EndChild();
    // Done after the loop, when no reference into library.edges is held any more, since adding a
    // band can move the elements. The editor further down already shows the new band in this
    // frame.
    if (ImGui::Button(ui_text("Nouveau chant").c_str())) state.selected_edge = add_new_edge_band(library);
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Depuis le catalogue…").c_str())) state.tab = static_cast<std::uint8_t>(MaterialsTab::Catalogue);
    ImGui::EndGroup();
    ImGui::SameLine();
    ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
    ImGui::SameLine();
    ImGui::BeginGroup();
    materials_side_tabs_detail::edge_editor(app, state);
    ImGui::EndGroup();
}

// Returns indices into build.parts sorted by the foremost z of each part, lowest first, so that
// painting in this order lets nearer parts cover farther ones. Depths of 20, 580 and 560 give the
// order 0, 2, 1.
std::vector<std::size_t> thumbnail_part_order(const CabinetBuild& build) {
    std::vector<std::size_t> order;
    // Indexed by part, not by position in `order`, because the sort compares part indices; skipped
    // parts simply keep an unused 0.
    std::vector<double> depth(build.parts.size(), 0.0);
    for (std::size_t i = 0; i < build.parts.size(); ++i) {
        const BuiltPart& part = build.parts[i];
        const bool front = part.role == PartRole::Door || part.role == PartRole::DrawerFront;
        // Excluded parts are left out of the picture, except doors and drawer fronts, which are
        // drawn even when excluded.
        if (part.excluded && !front) continue;
        depth[i] = part_bounds(part).max[2];
        order.push_back(i);
    }
    // The stable sort keeps parts of equal depth in build order, so overlapping ones do not depend
    // on how the sort happens to arrange ties.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });
    return order;
}

void cabinet_preview_thumbnail(std::span<const PanelMaterial> panels, const CabinetBuild& build, float w, float h) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(w, h));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // Clips to the picture, within any clipping already in force. The matching pop stands outside
    // the test for parts, so an empty build, which shows only the background, keeps the stack
    // balanced.
    draw->PushClipRect(at, at + ImVec2(w, h), true);
    const bool dark = current_visual_style().dark_mode;
    draw->AddRectFilled(at, at + ImVec2(w, h), dark ? IM_COL32(38, 38, 38, 255) : IM_COL32(228, 228, 228, 255), 4.0f);
    const std::vector<std::size_t> order = thumbnail_part_order(build);
    if (!order.empty()) {
        // The limits start inverted so that the first part replaces all four; this is only sound
        // because `order` is known not to be empty here.
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        std::vector<PartBounds> bounds(build.parts.size());
        for (const std::size_t i : order) {
            bounds[i] = part_bounds(build.parts[i]);
            x0 = std::min(x0, bounds[i].min[0]);
            x1 = std::max(x1, bounds[i].max[0]);
            y0 = std::min(y0, bounds[i].min[1]);
            y1 = std::max(y1, bounds[i].max[1]);
        }
        const double dx = x1 - x0, dy = y1 - y0;
        const double inner_w = w - 16.0, inner_h = h - 16.0;
        // One scale for both axes keeps the proportions, and the floor of 1 avoids dividing by
        // zero. A 600 × 720 cabinet in a 74 × 74 picture has 58 pixels each way inside the 8-pixel
        // margins: the scale is min(0.097, 0.081) = 0.081, so it is drawn about 48 × 58 and
        // centred.
        const double s = std::min(inner_w / std::max(dx, 1.0), inner_h / std::max(dy, 1.0));
        const double left = at.x + 8.0 + inner_w / 2.0 - dx * s / 2.0;
        const double bottom = at.y + 8.0 + inner_h / 2.0 + dy * s / 2.0;
        for (const std::size_t i : order) {
            const PartBounds& b = bounds[i];
            // Screen y grows downwards while the part's y grows upwards, so the upper corner is
            // computed from the part's maximum y and the lower one from its minimum.
            ImVec2 p0(static_cast<float>(left + (b.min[0] - x0) * s), static_cast<float>(bottom - (b.max[1] - y0) * s));
            ImVec2 p1(static_cast<float>(left + (b.max[0] - x0) * s), static_cast<float>(bottom - (b.min[1] - y0) * s));
            // Thin parts would vanish at this scale: an 8 mm edge at 0.081 is 0.65 pixel wide and
            // becomes 1.65. Both directions grow by one pixel, even if only one is too thin.
            if (p1.x - p0.x < 1.0f || p1.y - p0.y < 1.0f) {
                p0 -= ImVec2(0.5f, 0.5f);
                p1 += ImVec2(0.5f, 0.5f);
            }
            if (const PanelMaterial* panel = find_panel_material(panels, build.parts[i].material)) {
                paint_material_swatch(draw, p0, p1, *panel);
            } else {
                // A part whose material is not in the library is still drawn, in plain grey, so
                // the cabinet's outline stays complete.
                draw->AddRectFilled(p0, p1, IM_COL32(160, 160, 160, 255));
            }
        }
    }
    draw->PopClipRect();
}

// A request is written only in the frame where its button is pressed and is otherwise left as the
// caller passed it. It carries the target and the role or edge position but no material: that
// stays in state.apply_material or state.apply_edge, where the request's handler has to read it.
void apply_tab(App& app, MaterialsWindowState& state, std::optional<std::uint32_t> selected_cabinet,
               std::optional<MaterialApplyRequest>& material_request, std::optional<EdgeApplyRequest>& edge_request) {
    MaterialLibrary& library = app.project.library;
    ImGui::BeginGroup();
    const float column_start = ImGui::GetCursorPosX();
    // Gives the group its full width from the start, so the previews beside it do not shift with
    // the content.
    ImGui::Dummy(ImVec2(materials_side_tabs_detail::apply_column_width, 0));
    ImGui::PushItemWidth(200);
    strong_text(ui_text("1. Matériau à appliquer"));
    // Null when the stored name matches no panel; the uses below check for it. Being found before
    // the list is drawn, it still denotes the former choice in the frame where another is picked.
    const PanelMaterial* chosen = find_panel_material(library.panels, state.apply_material);
    if (chosen != nullptr) {
        material_swatch(*chosen, ImVec2(84, 56));
        ImGui::SameLine();
    }
    ImGui::BeginGroup();
    if (begin_combo("##apply_mat", translate_display_name(state.apply_material))) {
        for (std::size_t i = 0; i < library.panels.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            if (selectable(translate_display_name(library.panels[i].name).c_str(),
                           library.panels[i].name == state.apply_material)) {
                state.apply_material = library.panels[i].name;
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    if (chosen != nullptr) weak_text(kind_thickness_label(chosen->thickness, chosen->kind));
    ImGui::EndGroup();
    ImGui::Dummy(ImVec2(0, 6));
    strong_text(ui_text("2. Où l'appliquer ?"));
    std::string cabinet_name;
    if (selected_cabinet) cabinet_name = item_name_by_id(app.project, *selected_cabinet);
    if (cabinet_name.empty()) weak_text(ui_text("Sélectionnez un meuble (vue 3D ou arbre) pour activer « Ce meuble »."));

    if (ImGui::BeginTable("apply_grid", 4, ImGuiTableFlags_SizingFixedFit)) {
        ImGui::TableNextRow();
        // The first column holds the role labels and has no heading.
        ImGui::TableSetColumnIndex(1);
        weak_text(ui_text("Actuellement"));
        ImGui::TableSetColumnIndex(2);
        // A long name is shortened to the width of the column's buttons: wider,
        // it would push the last column and the previews out of sight.
        const std::string this_cabinet = ui_text("Ce meuble");
        const std::string header = cabinet_name.empty() ? this_cabinet : "« " + cabinet_name + " »";
        const float column = ImGui::CalcTextSize(this_cabinet.c_str()).x + 2 * ImGui::GetStyle().FramePadding.x;
        const std::string shown = fitted_to(header, column);
        weak_text(shown);
        if (shown != header && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", header.c_str());
        ImGui::TableSetColumnIndex(3);
        const std::string every =
            translate_and_fill("Tous les meubles ({})", {std::to_string(app.project.cabinets.size())});
        weak_text(every);
        const float label_room = materials_side_tabs_detail::role_label_room(column, every);
        // The roles are taken by number, so their values must run from 0 to material_role_count -
        // 1. The row number also serves as the id that tells apart the identically labelled
        // buttons.
        for (int r = 0; r < material_role_count; ++r) {
            const auto role = static_cast<MaterialRole>(r);
            ImGui::PushID(r);
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::AlignTextToFramePadding();
            // The wrap position is an x within the window, not a width, hence the cursor's x added
            // to the room.
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + label_room);
            ImGui::TextUnformatted(std::string(material_role_label(role)).c_str());
            ImGui::PopTextWrapPos();
            ImGui::TableSetColumnIndex(1);
            bool first = true;
            for (const std::string& name : materials_side_tabs_detail::role_materials(app.project, selected_cabinet, role)) {
                const PanelMaterial* panel = find_panel_material(library.panels, name);
                if (panel == nullptr) continue;  // counted among the four, but takes no room
                if (!first) ImGui::SameLine();
                first = false;
                material_swatch(*panel, ImVec2(materials_side_tabs_detail::role_swatch_width, 14));
            }
            ImGui::TableSetColumnIndex(2);
            ImGui::BeginDisabled(!selected_cabinet);
            // The button is disabled without a selection; the second test also guards the
            // dereference of the optional.
            if (ImGui::Button(ui_text("Appliquer").c_str()) && selected_cabinet) {
                material_request = MaterialApplyRequest{{false, *selected_cabinet}, role};
            }
            ImGui::EndDisabled();
            ImGui::TableSetColumnIndex(3);
            if (ImGui::Button(ui_text("Appliquer à tous").c_str())) material_request = MaterialApplyRequest{{true, 0}, role};
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    ImGui::Dummy(ImVec2(0, 4));
    small_weak_text(ui_text("« Façades » remplace aussi le matériau propre d'une porte ou d'un coulissant."));
    ImGui::Separator();
    strong_text(ui_text("Chants"));
    // Must come before the caption is built: a band renamed or deleted since it was chosen falls
    // back to "Sans chant" instead of showing a name that no longer exists.
    if (find_edge_material(library.edges, state.apply_edge) == nullptr) state.apply_edge.clear();
    const std::string shown = state.apply_edge.empty() ? ui_text("Sans chant") : translate_display_name(state.apply_edge);
    if (begin_combo("##apply_edge", shown)) {
        if (selectable(ui_text("Sans chant").c_str(), state.apply_edge.empty())) state.apply_edge.clear();
        for (std::size_t i = 0; i < library.edges.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            if (selectable(translate_display_name(library.edges[i].name).c_str(),
                           library.edges[i].name == state.apply_edge)) {
                state.apply_edge = library.edges[i].name;
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Assorti aux façades").c_str()) && chosen != nullptr) {
        // When no band is returned, the current choice is kept.
        if (auto band = nearest_material_by_colour(library.edges, *chosen)) state.apply_edge = band->name;
    }
    materials_side_tabs_detail::side_tab_hover("Choisit le chant dont la teinte est la plus proche du matériau à appliquer");
    const struct {
        const char* label;
        EdgeBandTarget target;
    } edge_rows[] = {{"chant avant du corps", EdgeBandTarget::CarcassFront}, {"chant des façades", EdgeBandTarget::Fronts}};
    for (const auto& row : edge_rows) {
        // The untranslated label is the id, so it does not change with the interface language and
        // separates the two rows' identical buttons.
        ImGui::PushID(row.label);
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(ui_text(row.label).c_str());
        ImGui::SameLine(180);
        ImGui::BeginDisabled(!selected_cabinet);
        if (ImGui::Button(ui_text("Ce meuble").c_str()) && selected_cabinet) {
            edge_request = EdgeApplyRequest{{false, *selected_cabinet}, row.target};
        }
        ImGui::EndDisabled();
        ImGui::SameLine();
        if (ImGui::Button(ui_text("Tous les meubles").c_str())) edge_request = EdgeApplyRequest{{true, 0}, row.target};
        ImGui::PopID();
    }
    if (!state.apply_message.empty()) {
        ImGui::Dummy(ImVec2(0, 4));
        // Wrapped within the column: wider, it would push the previews beside it out of sight.
        ImGui::PushTextWrapPos(column_start + materials_side_tabs_detail::apply_column_width);
        coloured_text(materials_side_tabs_detail::result_green, state.apply_message);
        ImGui::PopTextWrapPos();
    }
    ImGui::PopItemWidth();
    ImGui::EndGroup();

    ImGui::SameLine();
    ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
    ImGui::SameLine();
    ImGui::BeginGroup();
    strong_text(ui_text("Aperçu des meubles"));
    // Builds are drawn only if their id belongs to a cabinet of the project; any other entry of
    // app.builds is passed over in both the large preview and the row below.
    const auto is_cabinet = [&](std::uint32_t id) {
        return std::any_of(app.project.cabinets.begin(), app.project.cabinets.end(), [&](const Cabinet& c) { return c.id == id; });
    };
    if (selected_cabinet) {
        for (const CabinetBuild& build : app.builds) {
            if (build.cabinet_id != *selected_cabinet || !is_cabinet(build.cabinet_id)) continue;
            cabinet_preview_thumbnail(library.panels, build, 250, 250);
            materials_side_tabs_detail::preview_caption(build.name, ImGui::GetContentRegionAvail().x, false);
            break;
        }
    }
    ImGui::BeginChild("cabinet_previews", ImVec2(0, 210), false);
    // Expressed in window coordinates like GetCursorPosX, so the two can be compared directly when
    // the row wraps.
    const float right = ImGui::GetWindowContentRegionMax().x;
    const float column = ImGui::GetContentRegionAvail().x;
    bool first = true;
    for (std::size_t i = 0; i < app.builds.size(); ++i) {
        const CabinetBuild& build = app.builds[i];
        if (!is_cabinet(build.cabinet_id)) continue;
        if (!first) {
            // The cell is as wide as its picture or its name, whichever is
            // wider, but never wider than the column, where its name is shortened.
            ImGui::PushFont(ui_font(FontFamily::Proportional, current_visual_style().small_size));
            const float width = std::min(std::max(74.0f, ImGui::CalcTextSize(build.name.c_str()).x), column);
            ImGui::PopFont();
            ImGui::SameLine();
            // SameLine has already moved the cursor past the previous cell, so this tests whether
            // the next one fits: at x 240 with a width of 74 and a right edge at 300, 314 is too
            // far and the cell starts a new line.
            if (ImGui::GetCursorPosX() + width > right) ImGui::NewLine();
        }
        first = false;
        ImGui::PushID(static_cast<int>(i));
        ImGui::BeginGroup();
        cabinet_preview_thumbnail(library.panels, build, 74, 74);
        materials_side_tabs_detail::preview_caption(build.name, column, true);
        ImGui::EndGroup();
        ImGui::PopID();
    }
    // Unlike EndTable, EndChild must be called whatever BeginChild returned.
    ImGui::EndChild();
    ImGui::EndGroup();
}

}  // namespace vq
