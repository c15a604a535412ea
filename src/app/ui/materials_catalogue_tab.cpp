#include "app/ui/materials_catalogue_tab.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <array>
#include <mutex>

#include "app/state/app.h"
#include "app/ui/color_picker.h"
#include "app/ui/materials_widgets.h"
#include "app/ui/materials_window.h"
#include "catalogue/catalogue.h"
#include "costing/money.h"
#include "format/language.h"
#include "format/unicode.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "materials/edge_band_catalogue.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"

namespace vq {

std::span<const CatalogueEntry> cached_panel_catalogue(MarketRegion market) {
    static std::array<std::vector<CatalogueEntry>, 2> catalogues;
    static std::array<std::once_flag, 2> built;
    const std::size_t i = market == MarketRegion::Usa ? 1 : 0;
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

void catalogue_edge_entry(const EdgeMaterial& band, bool present, MaterialLibrary& library, std::string& status_message,
                          MarketRegion market) {
    color_chip(band.color, ImVec2(16, 12));
    ImGui::SameLine();
    const std::string name = translate_display_name(band.name);
    const std::string label = present ? translate_and_fill("{} (présent)", {name}) : name;
    if (ImGui::Button(label.c_str()) && !present) {
        add_catalogue_edge_band(library, market, band);
        status_message = translate_and_fill("Chant « {} » ajouté.", {name});
    }
}

void harmony_swatches(const Rgb& tint, HarmonyKind kind, std::optional<Rgb>& working_tint, std::string& chart_name) {
    const std::vector<Rgb> colours = color_harmony(tint, kind);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (i > 0) ImGui::SameLine();
        ImGui::PushID(static_cast<int>(i));
        const bool clicked = color_swatch(colours[i], ImVec2(22, 18));
        if (clicked) {
            working_tint = colours[i];
            chart_name.clear();
        }
        ImGui::PopID();
    }
}

void ambiance_card(const Ambiance& ambiance, std::size_t language) {
    const auto colour = [](std::uint32_t rgb) {
        return Rgb{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(rgb & 0xFF) / 255.0f};
    };
    swatch_strip({colour(ambiance.carcass.color), colour(ambiance.fronts.color), colour(ambiance.back.color),
                  colour(ambiance.plinth.color)},
                 35, 34);
    ImGui::TextUnformatted(std::string(ambiance.name[std::min<std::size_t>(language, 5)]).c_str());
}

void catalogue_tab(App& app, MaterialsWindowState& state) {
    MaterialLibrary& library = app.project.library;
    const MarketRegion market = state.cat_market == 1   ? MarketRegion::Usa
                                : state.cat_market == 0 ? MarketRegion::France
                                                        : library.pricing.region;
    ImGui::SetNextItemWidth(262);
    ImGui::InputTextWithHint("##catalogue_search", tr("Rechercher un panneau…").c_str(), &state.search);
    ImGui::SameLine();
    kind_filter_combo("cat_kind_filter", state.cat_kind);
    const std::string query = to_lower_case(state.search);
    ImGui::BeginChild("catalogue_rows", ImVec2(0, std::max(ImGui::GetContentRegionAvail().y * 0.6f, 200.0f)), true);
    std::size_t shown = 0;
    for (const CatalogueEntry& entry : cached_panel_catalogue(market)) {
        const PanelMaterial& panel = entry.material;
        if (!panel_list_filter(panel, query, state.cat_kind, false)) continue;
        ++shown;
        ImGui::PushID(static_cast<int>(shown));
        material_swatch(panel, ImVec2(22, 16));
        ImGui::SameLine();
        const bool present = find_panel_material(library.panels, panel.name) != nullptr;
        const std::string name = translate_display_name(panel.name);
        ImGui::TextUnformatted(name.c_str());
        ImGui::SameLine(360);
        weak_text(format_money(library.pricing.currency,
                               catalogue_price_in(library.pricing.currency, market, panel.price_per_m2)) + "/m²");
        ImGui::SameLine(480);
        if (present) {
            weak_text(tr("déjà présent"));
        } else if (ImGui::SmallButton(tr("Ajouter").c_str())) {
            upsert_panel_material(library, market, panel);
            app.status_line = translate_and_fill("{} matériau(x) ajouté(s) à la bibliothèque.", {"1"});
        }
        ImGui::PopID();
    }
    ImGui::EndChild();
    weak_text(translate_and_fill("{} matériau(x) affiché(s)", {std::to_string(shown)}));
    strong_text(tr("Chants"));
    ImGui::BeginChild("catalogue_edges", ImVec2(0, 0), true);
    const std::span<const EdgeMaterial> bands = cached_edge_catalogue(market);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        catalogue_edge_entry(bands[i], find_edge_material(library.edges, bands[i].name) != nullptr, library, app.status_line,
                             market);
        ImGui::PopID();
    }
    ImGui::EndChild();
}

}  // namespace vq
