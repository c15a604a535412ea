#include "app/ui/materials_colours_tab.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>

#include "app/state/app.h"
#include "app/ui/color_picker.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/materials_catalogue_tab.h"
#include "app/ui/materials_widgets.h"
#include "app/ui/materials_window.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "color/palettes.h"
#include "costing/money.h"
#include "format/language.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "model/domain_labels.h"

namespace vq {

namespace materials_colours_tab_detail {

constexpr ImU32 result_green = IM_COL32(70, 150, 90, 255);

// The kinds the chart offers, in its order.
constexpr std::array<PanelKind, 8> chart_kinds = {PanelKind::Melamine, PanelKind::Mdf,   PanelKind::Plywood,
                                                  PanelKind::Wood,     PanelKind::Particle, PanelKind::Metal,
                                                  PanelKind::Stone,    PanelKind::Textile};

std::optional<std::uint32_t> selected_cabinet(const App& app) {
    if (!app.selection || *app.selection >= 1'000'000) return std::nullopt;
    const std::uint32_t id = *app.selection;
    const bool exists =
        std::any_of(app.project.cabinets.begin(), app.project.cabinets.end(), [&](const Cabinet& c) { return c.id == id; });
    return exists ? std::optional<std::uint32_t>(id) : std::nullopt;
}

void ambiance_section(App& app, MaterialsWindowState& state) {
    const std::span<const Ambiance> sets = ambiances();
    const auto language = static_cast<std::size_t>(current_language());
    strong_text(ui_text("Ambiances"));
    weak_text(ui_text("Un jeu de matériaux harmonisés (corps, façades, fond, plinthe, chants) à installer et appliquer en un clic."));
    // The cards' frames stand 4 points out of them: room for the first row's
    // above, clear of the line's letters.
    ImGui::Dummy(ImVec2(0, 4));
    const float width = ImGui::GetContentRegionAvail().x;
    const std::size_t columns = width <= 0 ? 1 : std::clamp<std::size_t>(static_cast<std::size_t>(width / 175.0f), 1, 6);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (i % columns != 0) ImGui::SameLine(0, 8);
        ImGui::PushID(static_cast<int>(i));
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImGui::BeginGroup();
        ImGui::Dummy(ImVec2(150, 0));
        ambiance_card(sets[i], language);
        ImGui::EndGroup();
        const bool selected = std::min<std::size_t>(state.selected_ambiance, 9) == i;
        ImGui::GetWindowDrawList()->AddRect(at - ImVec2(4, 4), ImGui::GetItemRectMax() + ImVec2(4, 4),
                                            selected ? ImGui::GetColorU32(ImGuiCol_TextSelectedBg, 1.0f)
                                                     : ImGui::GetColorU32(ImGuiCol_Border),
                                            3.0f, 0, selected ? 2.0f : 1.0f);
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", std::string(sets[i].description[language]).c_str());
        if (ImGui::IsItemClicked()) state.selected_ambiance = i;
        ImGui::PopID();
        if ((i + 1) % columns == 0) ImGui::Dummy(ImVec2(0, 4));
    }
    const Ambiance& set = sets[std::min<std::size_t>(state.selected_ambiance, sets.size() - 1)];
    ImGui::PushFont(italic_font());
    ImGui::TextWrapped("%s", std::string(set.description[language]).c_str());
    ImGui::PopFont();
    const std::optional<SchemeMaterials> picked = pick_scheme_panels(set, app.project.library.pricing.region);
    if (!picked) return;
    if (ImGui::BeginTable("ambiance_materials", 2, ImGuiTableFlags_SizingFixedFit)) {
        const auto panel_row = [&](const char* label, const PanelMaterial& panel) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            weak_text(ui_text(label));
            ImGui::TableSetColumnIndex(1);
            material_swatch(panel, ImVec2(26, 16));
            ImGui::SameLine();
            ImGui::TextUnformatted(translate_compound(panel.name, current_language()).c_str());
        };
        const auto edge_row = [&](const char* label, const EdgeMaterial& band) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            weak_text(ui_text(label));
            ImGui::TableSetColumnIndex(1);
            color_chip(band.color, ImVec2(26, 16));
            ImGui::SameLine();
            ImGui::TextUnformatted(translate_compound(band.name, current_language()).c_str());
        };
        panel_row("Corps", picked->carcass);
        panel_row("Façades", picked->fronts);
        panel_row("Fond", picked->back);
        panel_row("Plinthe", picked->plinth);
        edge_row("Chant du corps", picked->carcass_edge);
        edge_row("Chant des façades", picked->fronts_edge);
        ImGui::EndTable();
    }
    bool add = false;
    std::optional<ApplyScope> apply;
    const std::optional<std::uint32_t> cabinet = selected_cabinet(app);
    if (ImGui::Button(ui_text("Ajouter les matériaux à la bibliothèque").c_str())) add = true;
    ImGui::SameLine();
    ImGui::BeginDisabled(!cabinet);
    if (ImGui::Button(ui_text("Appliquer au meuble sélectionné").c_str()) && cabinet) apply = ApplyScope{false, *cabinet};
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Appliquer à tous les meubles").c_str())) apply = ApplyScope{true, 0};
    if (add || apply) {
        if (apply) app.history.break_merge();
        if (auto message = apply_ambiance(app.project, set, apply)) state.ambiance_message = *message;
        state.usage_cache.reset();
    }
    // Kept when empty: the colour chart below stays where the user aims.
    status_line(result_green, state.ambiance_message);
}

void colour_chart(App& app, MaterialsWindowState& state) {
    const std::span<const ColorPalette> palettes = color_palettes();
    const auto language = static_cast<std::size_t>(current_language());
    const std::size_t family = std::min<std::size_t>(state.chart_family, palettes.size() - 1);
    Rgb tint = state.working_tint.value_or(palettes[family].colors.front().color());
    const PanelKind kind = state.chart_kind > static_cast<std::uint8_t>(PanelKind::Textile) ? PanelKind::Melamine
                                                                                             : static_cast<PanelKind>(state.chart_kind);
    double thickness = state.chart_thickness.value_or(19.0);

    strong_text(ui_text("Nuancier"));
    weak_text(ui_text("Choisissez une teinte, puis créez le matériau correspondant (le prix est celui du matériau du catalogue le "
                 "plus proche)."));
    for (std::size_t f = 0; f < palettes.size(); ++f) {
        if (f > 0) ImGui::SameLine();
        const std::string name(palettes[f].name[language]);
        if (selectable(name.c_str(), f == family, 0, ImGui::CalcTextSize(name.c_str()))) state.chart_family = f;
    }
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(5, 5));
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    const std::string tint_code = colour_code(tint);
    for (std::size_t i = 0; i < palettes[family].colors.size(); ++i) {
        const PaletteColor& colour = palettes[family].colors[i];
        if (i > 0) {
            ImGui::SameLine();
            if (ImGui::GetCursorScreenPos().x + 40 > right) ImGui::NewLine();
        }
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImGui::PushID(static_cast<int>(i));
        const bool clicked = ImGui::InvisibleButton("##chart_colour", ImVec2(40, 28));
        ImGui::PopID();
        ImDrawList* draw = ImGui::GetWindowDrawList();
        draw->AddRectFilled(at, at + ImVec2(40, 28), opaque_colour(colour.color()), 3.0f);
        const bool current = colour_code(colour.color()) == tint_code;
        draw->AddRect(at, at + ImVec2(40, 28), current ? ImGui::GetColorU32(ImGuiCol_TextSelectedBg, 1.0f) : IM_COL32(90, 90, 90, 255),
                      3.0f, 0, current ? 2.2f : 0.6f);
        if (ImGui::IsItemHovered()) {
            ImGui::SetTooltip("%s · %s", std::string(colour.name[language]).c_str(), colour_code(colour.color()).c_str());
        }
        if (clicked) {
            tint = colour.color();
            state.working_tint = tint;
            state.chart_name.clear();
        }
    }
    ImGui::PopStyleVar();
    ImGui::Dummy(ImVec2(0, 4));

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Teinte de travail").c_str());
    ImGui::SameLine();
    if (color_menu("##working_tint", tint)) {
        state.working_tint = tint;
        state.chart_name.clear();
    }
    ImGui::SameLine();
    weak_text(colour_code(tint));
    ImGui::SameLine();
    const PaletteMatch match = nearest_palette_color(tint);
    if (match.color != nullptr) {
        const std::string name(match.color->name[language]);
        weak_text(match.distance < 3.0f ? name : translate_and_fill("Proche de : {}", {name}));
    }

    weak_text(ui_text("Harmonies"));
    for (std::uint8_t k = 0; k < 5; ++k) {
        ImGui::SameLine(0, 6);
        ImGui::PushID(k);
        ImGui::BeginGroup();
        harmony_swatches(tint, static_cast<HarmonyKind>(k), state.working_tint, state.chart_name);
        ImGui::EndGroup();
        ImGui::PopID();
    }

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Nature").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(180);
    if (begin_combo("##chart_kind", std::string(panel_kind_label(kind)))) {
        for (const PanelKind item : chart_kinds) {
            if (selectable(std::string(panel_kind_label(item)).c_str(), item == kind) && item != kind) {
                state.chart_kind = static_cast<std::uint8_t>(item);
                state.chart_name.clear();
            }
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    ImGui::TextUnformatted(ui_text("Épaisseur (mm)").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(80);
    if (checked_drag("##chart_thickness", thickness, ParameterKind::Thickness, 0.5, 60, 0.5)) {
        state.chart_thickness = thickness;
        state.chart_name.clear();
    }

    MaterialLibrary& library = app.project.library;
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Nom").c_str());
    ImGui::SameLine();
    if (state.chart_name.empty()) state.chart_name = default_panel_name(kind, tint, thickness);
    ImGui::SetNextItemWidth(260);
    text_field("##chart_name", &state.chart_name);
    if (const std::optional<double> price = estimated_panel_price(library, kind, tint, thickness)) {
        ImGui::SameLine();
        const bool imperial = library.pricing.units == Units::Imperial;
        weak_text(translate_and_fill("Prix estimé : {}",
                                     {format_money(library.pricing.currency, *price * (imperial ? 0.09290304 : 1.0)) + "/" +
                                      (imperial ? "ft²" : "m²")}));
    }
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Créer le panneau").c_str())) {
        if (auto name = create_panel_from_colour(library, state.chart_name, kind, tint, thickness)) {
            state.selected_panel = *name;
            state.chart_name.clear();
            app.status_line = translate_and_fill("Panneau « {} » créé.", {*name});
        }
    }
}

}  // namespace materials_colours_tab_detail

void colours_tab(App& app, MaterialsWindowState& state) {
    materials_colours_tab_detail::ambiance_section(app, state);
    ImGui::Separator();
    materials_colours_tab_detail::colour_chart(app, state);
}

}  // namespace vq
