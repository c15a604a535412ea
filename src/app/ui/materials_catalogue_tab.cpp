/*
 * Draws the tab that copies panel materials and edge bands from a market's built-in catalogue into
 * the project's library, with two small drawing helpers for colour harmonies and ambiances. Each
 * frame settles the market first, takes that market's cached catalogue, then filters it into a
 * list of indices that the table and the bulk buttons share. Ticks are kept as material names in
 * the window state, so they outlast a change of heading, search or kind. Additions go straight to
 * the library, and their outcome is written to the status line.
 */
#include "app/ui/materials_catalogue_tab.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <mutex>

#include "app/state/app.h"
#include "app/state/catalogue_actions.h"
#include "app/ui/color_picker.h"
#include "app/ui/materials_widgets.h"
#include "app/ui/materials_window.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "catalogue/catalogue.h"
#include "costing/money.h"
#include "format/language.h"
#include "format/number.h"
#include "format/unicode.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "materials/edge_band_catalogue.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"
#include "materials/material_labels.h"

namespace vq {

// The span points into a function-local static vector that is not changed once built, so it stays
// valid from frame to frame and callers may keep indices into it.
std::span<const CatalogueEntry> cached_panel_catalogue(MarketRegion market) {
    static std::array<std::vector<CatalogueEntry>, 2> catalogues;
    static std::array<std::once_flag, 2> built;
    const std::size_t i = market == MarketRegion::Usa ? 1 : 0;
    // Built at the first request for a market; callers arriving meanwhile wait for it, and a build
    // that throws is tried again at the next call.
    std::call_once(built[i], [&] { catalogues[i] = market_panel_catalogue(market); });
    return catalogues[i];
}

std::span<const EdgeMaterial> cached_edge_catalogue(MarketRegion market) {
    static std::array<std::vector<EdgeMaterial>, 2> catalogues;
    static std::array<std::once_flag, 2> built;
    const std::size_t i = market == MarketRegion::Usa ? 1 : 0;
    std::call_once(built[i], [&] { catalogues[i] = default_edge_bands(market); });
    return catalogues[i];
}

// Draws one band of the edge list: its colour, then a button that adds it. The label is the
// translated name, while the library is handed the band itself.
void catalogue_edge_entry(const EdgeMaterial& band, bool present, MaterialLibrary& library, std::string& status_message,
                          MarketRegion market) {
    color_chip(band.color, ImVec2(16, 12));
    ImGui::SameLine();
    const std::string name = translate_display_name(band.name);
    const std::string label = present ? translate_and_fill("{} (présent)", {name}) : name;
    // The button is drawn for a band already present too, but pressing it then does nothing, so no
    // second copy is added.
    if (ImGui::Button(label.c_str()) && !present) {
        add_catalogue_edge_band(library, market, band);
        status_message = translate_and_fill("Chant « {} » ajouté.", {name});
    }
}

// The colours are computed again from `tint` at each call; a click only writes `working_tint`,
// leaving the caller to decide what becomes of it.
void harmony_swatches(const Rgb& tint, HarmonyKind kind, std::optional<Rgb>& working_tint, std::string& chart_name) {
    const std::vector<Rgb> colours = color_harmony(tint, kind);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        // The index serves as identity, so that two equal colours in one harmony remain separate
        // widgets.
        ImGui::PushID(static_cast<int>(i));
        const bool clicked = color_swatch(colours[i], ImVec2(22, 18));
        if (clicked) {
            working_tint = colours[i];
            // Emptied with the pick, so that a chart name chosen earlier does not stay beside a
            // tint it does not describe.
            chart_name.clear();
        }
        ImGui::PopID();
    }
}

void ambiance_card(const Ambiance& ambiance, std::size_t language) {
    // Unpacks red from the high byte down to blue: 0xFF8000 gives 1.0, about 0.502 and 0.
    const auto colour = [](std::uint32_t rgb) {
        return Rgb{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(rgb & 0xFF) / 255.0f};
    };
    swatch_strip({colour(ambiance.carcass.color), colour(ambiance.fronts.color), colour(ambiance.back.color),
                  colour(ambiance.plinth.color)},
                 35, 34);
    // A language index above 5 shows the name at index 5 rather than reading further.
    ImGui::TextUnformatted(std::string(ambiance.name[std::min<std::size_t>(language, 5)]).c_str());
}

void catalogue_tab(App& app, MaterialsWindowState& state) {
    MaterialLibrary& library = app.project.library;
    // Until a market is picked here, the tab follows the library's pricing region; a pick
    // overrides it for this tab without changing the library.
    const MarketRegion market = state.cat_market == 1   ? MarketRegion::Usa
                                : state.cat_market == 0 ? MarketRegion::France
                                                        : library.pricing.region;
    const std::span<const CatalogueEntry> catalogue = cached_panel_catalogue(market);

    // Market.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Marché").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(110);
    const auto market_label = [](MarketRegion m) { return ui_text(m == MarketRegion::Usa ? "États-Unis" : "France"); };
    if (begin_combo("##cat_market", market_label(market))) {
        for (const MarketRegion m : {MarketRegion::France, MarketRegion::Usa}) {
            // Choosing the market already in force changes nothing, so the heading and the ticks
            // survive it.
            if (selectable(market_label(m).c_str(), m == market) && m != market) {
                state.cat_market = m == MarketRegion::Usa ? 1 : 0;
                state.cat_heading.clear();
                // Ticked names belong to the market being left. `market` and `catalogue` were read
                // above, so the rest of this frame still draws the old one, and the new one
                // appears at the next.
                state.cat_selection.clear();
            }
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    weak_text(translate_and_fill("Prix moyens {} en {} (ordres de grandeur, avant taxe) : à confirmer chez votre fournisseur.",
                                 {"2026-10", market == MarketRegion::Usa ? "USD" : "EUR"}));

    // Heading chips.
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    // Draws one chip as wide as its text plus 8, and wraps by hand: with the right edge at 500 and
    // the cursor at 460, a 60-wide label would reach 528 and so starts a new line.
    const auto chip = [&](const std::string& label, bool selected, bool first) {
        const ImVec2 size = ImGui::CalcTextSize(label.c_str()) + ImVec2(8, 0);
        if (!first) {
            ImGui::SameLine();
            if (ImGui::GetCursorScreenPos().x + size.x > right) ImGui::NewLine();
        }
        return selectable(label.c_str(), selected, 0, size);
    };
    if (chip(ui_text("Tout"), state.cat_heading.empty(), true)) state.cat_heading.clear();
    for (const std::string_view heading : catalogue_by_category(market == MarketRegion::Usa)) {
        // The untranslated heading is the identity, given by its two ends because a string_view
        // need not end in a null character.
        ImGui::PushID(heading.data(), heading.data() + heading.size());
        if (chip(ui_text(heading), state.cat_heading == heading, false)) state.cat_heading = std::string(heading);
        ImGui::PopID();
    }

    // Search and kind.
    ImGui::SetNextItemWidth(180);
    text_field_with_hint("##catalogue_search", ui_text("Rechercher…").c_str(), &state.search);
    ImGui::SameLine();
    kind_filter_combo("cat_kind_filter", state.cat_kind);

    // Positions in `catalogue`, not copies: they are meaningful only with the span taken above,
    // and are worked out again each frame.
    const std::vector<std::size_t> shown = catalogue_shown_entries(catalogue, state.cat_heading, state.search, state.cat_kind);
    weak_text(translate_and_fill("{} matériau(x) affiché(s)", {std::to_string(shown.size())}));
    // Keeps 150 below the table for the buttons and the edge bands, but never makes it shorter
    // than 150: 600 available gives 450, while 200 gives 150 and not 50.
    const float height = std::max(ImGui::GetContentRegionAvail().y - 150.0f, 150.0f);
    ImGui::BeginChild("catalogue_rows", ImVec2(0, height), false);
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(5, 2));
    if (ImGui::BeginTable("catalogue_grid", 6, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
        ImGuiListClipper clipper;
        // Only the rows in view are drawn, however long the list. The clipper counts on rows of
        // equal height, so a cell that grew in some rows would upset the scrolling.
        clipper.Begin(static_cast<int>(shown.size()));
        while (clipper.Step()) {
            for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
                const PanelMaterial& panel = catalogue[shown[static_cast<std::size_t>(row)]].material;
                ImGui::PushID(row);
                ImGui::TableNextRow();
                ImGui::TableSetColumnIndex(0);
                // The tick is read back from the selection by name at each frame, so a row that
                // shows another material after filtering does not inherit its predecessor's tick.
                const auto ticked_at = std::find(state.cat_selection.begin(), state.cat_selection.end(), panel.name);
                bool ticked = ticked_at != state.cat_selection.end();
                if (ImGui::Checkbox("##tick", &ticked)) {
                    if (ticked) {
                        state.cat_selection.push_back(panel.name);
                    } else {
                        std::erase(state.cat_selection, panel.name);
                    }
                }
                ImGui::TableSetColumnIndex(1);
                material_swatch(panel, ImVec2(34, 22));
                ImGui::TableSetColumnIndex(2);
                ImGui::TextUnformatted(translate_compound(panel.name, current_language()).c_str());
                ImGui::TableSetColumnIndex(3);
                weak_text(fill_placeholders("{} mm · {}×{}", {format_number(panel.thickness), format_number(panel.sheet[0]),
                                                              format_number(panel.sheet[1])}));
                ImGui::TableSetColumnIndex(4);
                // Presence is judged by the untranslated name. A material already in the library
                // shows that in place of its price, but can still be ticked.
                if (find_panel_material(library.panels, panel.name) == nullptr) {
                    ImGui::TextUnformatted(catalogue_price_text(library, market, panel.price_per_m2).c_str());
                    if (ImGui::IsItemHovered()) {
                        ImGui::SetTooltip("%s", ui_text(price_source_label(panel.price_source)).c_str());
                    }
                } else {
                    weak_text(ui_text("déjà présent"));
                }
                ImGui::TableSetColumnIndex(5);
                weak_text(panel.price_source == PriceSource::Estimated ? "~" : "");
                ImGui::PopID();
            }
        }
        ImGui::EndTable();
    }
    // Outside the table's condition, because the style was pushed whether or not the table opened.
    ImGui::PopStyleVar();
    ImGui::EndChild();

    const std::string added_text = "{} matériau(x) ajouté(s) à la bibliothèque.";
    if (ImGui::Button(translate_and_fill("Ajouter la sélection ({})", {std::to_string(state.cat_selection.size())}).c_str())) {
        // The whole catalogue is passed rather than `shown`, so names ticked under another filter
        // are handed over too. The message gives the count returned, not the number ticked.
        const std::size_t added = add_catalogue_panels(library, market, catalogue, state.cat_selection);
        state.cat_selection.clear();
        app.status_line = translate_and_fill(added_text, {std::to_string(added)});
    }
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Ajouter tout ce qui est affiché").c_str())) {
        // Takes the filtered entries whatever is ticked, and leaves the ticks as they are.
        const std::size_t added = add_catalogue_entries(library, market, catalogue, shown);
        app.status_line = translate_and_fill(added_text, {std::to_string(added)});
    }
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Tout sélectionner").c_str())) {
        // Replaces the selection instead of extending it: ticks on entries the filter hides are
        // dropped.
        state.cat_selection.clear();
        for (const std::size_t i : shown) state.cat_selection.push_back(catalogue[i].material.name);
    }
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Désélectionner").c_str())) state.cat_selection.clear();

    ImGui::Separator();
    strong_text(ui_text("Chants"));
    const std::span<const EdgeMaterial> bands = cached_edge_catalogue(market);
    // Applies to the next window begun, so it has to stay just before the list it limits to a
    // height of 320.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(FLT_MAX, 320));
    if (begin_combo("##catalogue_edges", ui_text("Ajouter un chant du catalogue…"))) {
        for (std::size_t i = 0; i < bands.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            // Presence is looked up for each band while the list is open, so the labels follow the
            // library as bands are added.
            catalogue_edge_entry(bands[i], find_edge_material(library.edges, bands[i].name) != nullptr, library,
                                 app.status_line, market);
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Tous les chants").c_str())) {
        const std::size_t added = add_all_catalogue_edges(library, market, bands);
        app.status_line = translate_and_fill("{} chant(s) ajouté(s).", {std::to_string(added)});
    }
}

}  // namespace vq
