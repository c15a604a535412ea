/*
 * Draws the finishes window anew each frame and turns clicks into changes of the project or of the
 * window's state. finishes_window first settles the scope and the selected cabinet, then draws the
 * scope, ambiance, family and tool rows, which write to that state or to the project. The material
 * lists come last and only fill a local slot; carry_out_tile_pick gets that slot once the tiles
 * are drawn, so the library is not altered while they are being read. The rows share wrap_before,
 * which needs each item's width before the item is drawn.
 */
#include "app/ui/finishes_window.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>

#include "app/state/app.h"
#include "app/ui/color_picker.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/materials_catalogue_tab.h"
#include "app/ui/materials_tile.h"
#include "app/ui/materials_widgets.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_text.h"
#include "format/language.h"
#include "format/unicode.h"
#include "i18n/compound.h"
#include "i18n/context.h"
#include "i18n/placeholders.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"
#include "model/domain_labels.h"

namespace vq {

namespace finishes_window_detail {

constexpr ImU32 brush_orange = IM_COL32(214, 134, 58, 255);
constexpr ImU32 status_green = IM_COL32(96, 176, 104, 255);

// Starts the next item of a wrapping row: beside the last one when `width`
// still fits before the right edge, else on a new line.
void wrap_before(float width, bool first, float right_edge) {
    // A first item already stands at the start of its line, so joining it to the previous item
    // would be wrong.
    if (first) return;
    ImGui::SameLine();
    // After SameLine the cursor is where the item would start. With the cursor at 700, a width of
    // 80 and an edge at 760, the item would end at 780, so it goes to a new line.
    if (ImGui::GetCursorScreenPos().x + width > right_edge) ImGui::NewLine();
}

// The cursor and the room left add up to the content region's edge in screen coordinates, the
// space in which wrap_before compares.
float right_edge() { return ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x; }

// The last argument leaves out what follows "##", so the identity suffixes the rows add to their
// labels take no room.
float button_width(const std::string& label) {
    return ImGui::CalcTextSize(label.c_str(), nullptr, true).x + ImGui::GetStyle().FramePadding.x * 2;
}

// scope_row casts the index to CabinetSelection, so the order must follow the enum's values.
constexpr std::array<const char*, 5> scope_labels = {"Meuble sélectionné", "Meubles bas", "Meubles hauts", "Colonnes",
                                                     "Tout le projet"};

// The entry for the selected cabinet shows that cabinet's name; the others show their label and
// the number of cabinets they cover.
void scope_row(App& app, FinishesWindowState& state, std::optional<std::uint32_t> selected) {
    const float right = right_edge();
    ImGui::AlignTextToFramePadding();
    strong_text(ui_text("Appliquer à :"));
    for (std::size_t value = 0; value < scope_labels.size(); ++value) {
        const auto scope = static_cast<CabinetSelection>(value);
        std::string label;
        bool enabled = true;
        if (scope == CabinetSelection::Selected) {
            // Testing `selected` first avoids reading an empty optional. With no selection, or an
            // id no cabinet has, the search reaches the end and the entry is greyed out under its
            // general label.
            const auto cabinet = std::find_if(app.project.cabinets.begin(), app.project.cabinets.end(),
                                              [&](const Cabinet& c) { return selected && c.id == *selected; });
            enabled = cabinet != app.project.cabinets.end();
            label = enabled ? cabinet->name : ui_text(scope_labels[value]);
        } else {
            // The id passed is 0 because these scopes do not depend on a selected cabinet. Four
            // cabinets in a scope add " (4)" to its label.
            label = interface_text(translate_in_context("meubles", scope_labels[value])) + " (" +
                    std::to_string(select_cabinets(app.project.cabinets, scope, 0).size()) + ")";
        }
        // The number keeps the entries' identities apart even when a cabinet bears the same name
        // as a scope.
        label += "##scope" + std::to_string(value);
        wrap_before(button_width(label), false, right);
        ImGui::BeginDisabled(!enabled);
        // The explicit size holds the entry to its visible text, leaving room for the next one on
        // the line.
        if (selectable(label.c_str(), state.scope == scope, 0, ImGui::CalcTextSize(label.c_str(), nullptr, true))) {
            state.scope = scope;
        }
        ImGui::EndDisabled();
    }
}

// Each family asks family_material what the scope uses now; that answer decides both whether the
// entry can be chosen and whether a colour bar is drawn above it.
void family_row(App& app, FinishesWindowState& state, CabinetSelection scope, std::uint32_t cabinet_id) {
    const float right = right_edge();
    ImGui::AlignTextToFramePadding();
    strong_text(ui_text("Partie :"));
    for (int value = 0; value < part_family_count; ++value) {
        const auto family = static_cast<PartFamily>(value);
        const std::optional<std::string> current = family_material(app.project, scope, cabinet_id, family);
        const std::string label = ui_text(part_family_label(family)) + "##family" + std::to_string(value);
        wrap_before(button_width(label), false, right);
        // Worktops can be chosen even without a current material; any other family without one is
        // greyed out.
        ImGui::BeginDisabled(!current && family != PartFamily::Worktops);
        if (selectable(label.c_str(), state.family == family, 0, ImGui::CalcTextSize(label.c_str(), nullptr, true))) {
            state.family = family;
        }
        ImGui::EndDisabled();
        if (!current) continue;
        // A material name that the project's library does not hold gets no bar.
        if (const PanelMaterial* panel = find_panel_material(app.project.library.panels, *current)) {
            // The button is as high as its label: the bar stands in the row's
            // padding just above it, where it covers none of the label.
            const ImVec2 min = ImGui::GetItemRectMin();
            // Both corners belong to the last item submitted, so nothing may be drawn between the
            // entry and these calls. For a top at 100 the bar runs from 95 to 99.
            const ImVec2 max = ImGui::GetItemRectMax();
            ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(min.x + 2, min.y - 5), ImVec2(max.x - 2, min.y - 1),
                                                      opaque_colour(panel->color), 1.0f);
        }
    }
}

// The member pointer names the thickness a row edits, so one loop in tool_row serves every row.
struct MatchingRow {
    const char* label;
    const char* hint;
    double EdgeMatching::*field;
    double min;
};

// Only the hidden edges may go down to 0; the two other thicknesses stop at 0.3.
constexpr std::array<MatchingRow, 3> matching_rows = {{
    {"Façades / avant", "Chants des façades et chants avant vus du caisson.", &EdgeMatching::front, 0.3},
    {"Intérieurs", "Chants vus intérieurs : étagères, séparations, tiroirs.", &EdgeMatching::inner, 0.3},
    {"Cachés", "Chants cachés : arrière du toit et du socle, pourtour des côtés. 0 = aucun chant.",
     &EdgeMatching::hidden, 0.0},
}};

void tool_row(App& app, FinishesWindowState& state) {
    // A reference into the project, so the checkbox below changes the project itself and nothing
    // has to be copied back.
    EdgeMatching& matching = app.project.library.edge_matching;
    const float right = right_edge();
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    ImGui::SetNextItemWidth(240);
    text_field_with_hint("##finishes_search", ui_text("Rechercher une teinte (chêne, blanc, noyer…)").c_str(),
                             &state.search);
    const std::string matching_label = ui_text("Chants assortis automatiquement");
    // A checkbox is a square as high as a frame, the inner spacing and its label; the sum must be
    // known before it is drawn.
    wrap_before(ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x +
                    ImGui::CalcTextSize(matching_label.c_str()).x,
                false, right);
    ImGui::Checkbox(matching_label.c_str(), &matching.auto_match);
    hover_hint("Pose sur les façades et le caisson un chant du catalogue de même décor : épaisseur selon l'usage "
               "(façades et avant vus, intérieurs vus, cachés).");
    // Turning the matching off only hides the fields; this row leaves their thicknesses as they
    // were.
    if (matching.auto_match) {
        constexpr float field_width = 70;
        for (const MatchingRow& row : matching_rows) {
            const std::string label = ui_text(row.label);
            // The label and its field stay on one line.
            wrap_before(ImGui::CalcTextSize(label.c_str()).x + spacing + field_width, false, right);
            ImGui::AlignTextToFramePadding();
            ImGui::TextUnformatted(label.c_str());
            hover_hint(row.hint);
            ImGui::SameLine();
            ImGui::SetNextItemWidth(field_width);
            checked_drag(row.label, matching.*row.field, ParameterKind::EdgeThickness, row.min, 3.0, 0.05, " mm");
        }
    }
    const std::string brush = ui_text("Pinceau");
    wrap_before(ImGui::CalcTextSize(brush.c_str()).x, false, right);
    // A click only toggles the brush; the material it was loaded with is not touched here.
    if (selectable(brush.c_str(), state.brush_active, 0, ImGui::CalcTextSize(brush.c_str()))) {
        state.brush_active = !state.brush_active;
    }
    hover_hint("Choisissez une teinte, puis cliquez une pièce dans la vue 3D : ses façades, son caisson, son fond ou sa "
               "plinthe prennent la teinte. Échap pour arrêter.");
}

// Lists the project's materials, then the market's catalogue, both filtered by the family and the
// search text. A click only fills `pick`.
void material_lists(App& app, FinishesWindowState& state, const std::optional<std::string>& current,
                    MaterialPickSlot& pick) {
    const MaterialLibrary& library = app.project.library;
    const std::string query = to_lower_case(state.search);
    const std::vector<const PanelMaterial*> own = finishes_project_list(library.panels, state.family, query);
    strong_text(translate_and_fill("Dans le projet ({})", {std::to_string(own.size())}));
    const float right = right_edge();
    for (std::size_t i = 0; i < own.size(); ++i) {
        const PanelMaterial& panel = *own[i];
        // A tile is highlighted for either of two reasons, so two can be lit at once: the family's
        // current material and the one loaded in an active brush.
        const bool highlighted = (current && panel.name == *current) ||
                                 (state.brush_active && state.brush_material && panel.name == *state.brush_material);
        wrap_before(material_tile_width, i == 0, right);
        if (material_tile(panel, highlighted, false)) {
            // The slot takes its own copy, as the list of pointers ends with this function.
            pick.material = panel;
            pick.from_catalogue = false;
        }
    }
    ImGui::Dummy(ImVec2(0, 6));
    strong_text(ui_text("Catalogue"));
    const MarketRegion market = library.pricing.region;
    const std::vector<std::string_view> headings = catalogue_by_category(market == MarketRegion::Usa);
    const std::vector<FinishesCatalogueSection> sections = finishes_catalogue_sections(
        cached_panel_catalogue(market), headings, library.panels, state.family, query);
    for (const FinishesCatalogueSection& section : sections) {
        const std::string title = translate_compound(section.heading, current_language()) + " (" +
                                  std::to_string(section.entries.size()) + ")";
        ImGui::PushID("fin_cat");
        // The identity comes from the untranslated heading, and "###" makes ImGui ignore the title
        // before it. A section whose count falls from 12 to 3 during a search therefore keeps its
        // open state.
        ImGui::PushID(section.heading.c_str());
        // The condition applies only while ImGui holds no open state for the section, so one that
        // the user closes during a search stays closed.
        if (!state.search.empty()) ImGui::SetNextItemOpen(true, ImGuiCond_Once);
        if (collapsing_header((title + "###section").c_str())) catalogue_material_row(section.entries, pick);
        ImGui::PopID();
        ImGui::PopID();
    }
}

}  // namespace finishes_window_detail

void ambiance_tile_body(const Ambiance& ambiance, std::size_t language) {
    // Splits a 0xRRGGBB value into channels from 0 to 1: 0x804020 gives about 0.50, 0.25 and 0.13.
    const auto colour = [](std::uint32_t rgb) {
        return Rgb{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(rgb & 0xFF) / 255.0f};
    };
    swatch_strip({colour(ambiance.carcass.color), colour(ambiance.fronts.color), colour(ambiance.back.color),
                  colour(ambiance.plinth.color)},
                 26, 26);
    ImGui::PushFont(ui_font(FontFamily::Proportional, 10.5f));
    // The index is capped at 5, so the table needs at least six names and any later language shows
    // the sixth.
    strong_text(ambiance.name[std::min<std::size_t>(language, 5)]);
    ImGui::PopFont();
}

void ambiance_tile(const Ambiance& ambiance, std::size_t language) {
    ImGui::BeginGroup();
    // An empty item that sets the group's least width; a wider name still widens it.
    ImGui::Dummy(ImVec2(108, 0));
    ambiance_tile_body(ambiance, language);
    ImGui::EndGroup();
}

// A card's size is known only once its content is drawn, yet its background must lie beneath. The
// content therefore goes into draw channel 1 and the background into channel 0, which the merge
// puts first.
void ambiance_strip(App& app, std::string& status, CabinetSelection scope, std::uint32_t cabinet_id) {
    const std::span<const Ambiance> sets = ambiances();
    const auto language = static_cast<std::size_t>(current_language());
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        ImGui::PushID(static_cast<int>(i));
        const ImVec2 padding(6, 6);
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImDrawList* draw = ImGui::GetWindowDrawList();
        draw->ChannelsSplit(2);
        draw->ChannelsSetCurrent(1);
        ImGui::SetCursorScreenPos(at + padding);
        ambiance_tile(sets[i], language);
        const ImVec2 max = ImGui::GetItemRectMax() + padding;
        draw->ChannelsSetCurrent(0);
        // Back to the card's corner, so that the button covers the padding too and the next card's
        // SameLine follows the whole card.
        ImGui::SetCursorScreenPos(at);
        const bool clicked = ImGui::InvisibleButton("card", max - at);
        const bool hovered = ImGui::IsItemHovered();
        draw->AddRectFilled(at, max, ImGui::GetColorU32(hovered ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg), 4.0f);
        draw->AddRect(at, max, ImGui::GetColorU32(ImGuiCol_Border), 4.0f);
        // The channels must be merged before the next card splits them again, as a draw list does
        // not nest splits.
        draw->ChannelsMerge();
        if (hovered) {
            ImGui::SetTooltip("%s\n\n%s", std::string(sets[i].description[std::min<std::size_t>(language, 5)]).c_str(),
                              ui_text("Cliquez pour l'appliquer.").c_str());
        }
        if (clicked) {
            // Without a message the earlier status stays in place.
            if (auto message = apply_ambiance_to_scope(app.project, sets[i], scope, cabinet_id)) status = *message;
        }
        ImGui::PopID();
    }
}

void catalogue_material_grid(std::span<const PanelMaterial* const> materials, MaterialPickSlot& slot) {
    const float right = finishes_window_detail::right_edge();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        finishes_window_detail::wrap_before(material_tile_width, i == 0, right);
        if (material_tile(*materials[i], false, true)) {
            slot.material = *materials[i];
            slot.from_catalogue = true;
        }
    }
}

// The group makes the tiles count as one item for whatever the caller places next.
void catalogue_material_row(std::span<const PanelMaterial* const> materials, MaterialPickSlot& slot) {
    ImGui::BeginGroup();
    catalogue_material_grid(materials, slot);
    ImGui::EndGroup();
}

void finishes_window(App& app, FinishesWindowState& state) {
    namespace detail = finishes_window_detail;
    const std::optional<std::uint32_t> selected = selected_project_cabinet(app.project, app.selection);
    state.scope = finishes_frame_scope(state.scope, selected);
    // Done before the brush line and the tiles read the brush's material.
    drop_missing_brush_material(state, app.project.library.panels);
    // Copied before the rows are drawn: a click on another scope changes the state, but the rest
    // of this frame still works with the scope it began with.
    const CabinetSelection scope = state.scope;
    const std::uint32_t cabinet_id = selected.value_or(0);

    detail::scope_row(app, state, selected);
    ImGui::Dummy(ImVec2(0, 4));
    strong_text(ui_text("Ambiances toutes prêtes"));
    // The height adds up the swatches (26), the name's line, the card's padding above and below (6
    // + 6), the scrollbar and 4 to spare.
    ImGui::BeginChild("finishes_ambiances", ImVec2(0, 26 + ImGui::GetTextLineHeightWithSpacing() + 12 +
                                                          ImGui::GetStyle().ScrollbarSize + 4),
                      false, ImGuiWindowFlags_HorizontalScrollbar);
    ambiance_strip(app, state.status, scope, cabinet_id);
    ImGui::EndChild();
    ImGui::Dummy(ImVec2(0, 6));
    detail::family_row(app, state, scope, cabinet_id);
    // Looked up after family_row, so a family clicked in this frame already decides which tile is
    // highlighted.
    const std::optional<std::string> current = family_material(app.project, scope, cabinet_id, state.family);
    detail::tool_row(app, state);
    // The brush's line and the status line stand above the materials; each
    // is kept when empty, so that the tiles never move under the pointer.
    status_line(detail::brush_orange,
                !state.brush_active ? std::string()
                : state.brush_material
                    ? translate_and_fill("Pinceau chargé avec « {} » : cliquez une pièce dans la vue 3D.",
                                         {translate_compound(*state.brush_material, current_language())})
                    : ui_text("Pinceau : choisissez d'abord une teinte ci-dessous."));
    status_line(detail::status_green, state.status);
    ImGui::Separator();

    MaterialPickSlot pick;
    ImGui::BeginChild("finishes_materials", ImVec2(0, 0), false);
    detail::material_lists(app, state, current, pick);
    ImGui::EndChild();
    // Runs after the lists are finished, and on every frame, even when no tile was clicked and the
    // slot is as it was created.
    carry_out_tile_pick(app.project, state, scope, cabinet_id, pick);
}

void show_finishes_window(App& app) {
    if (!app.finishes_window_open) return;
    // The identity after "###" stays the same when the translated title changes, so ImGui keeps
    // the window's place and size.
    const ToolWindow window = tool_window(ui_text("Finitions") + "###finishes_window");
    ImGui::SetNextWindowSize(ImVec2(760, 620), ImGuiCond_FirstUseEver);
    if (begin_tool_window(window, &app.finishes_window_open)) finishes_window(app, finishes_window_state());
    // ImGui needs End after every Begin, even when the body was not drawn.
    ImGui::End();
    // The window's close button clears the flag during this call. The brush must be put down now,
    // since the next frame returns at the top.
    if (!app.finishes_window_open) finishes_window_state().brush_active = false;
}

}  // namespace vq
