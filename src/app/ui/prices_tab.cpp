/*
 * Draws the tab where a project's currency, market, price units and tariffs are set, rebuilt on
 * every frame from the App and the MaterialsWindowState. A currency or market picked in the grid
 * is first held as pending in the state; a panel then asks for confirmation, and its buttons call
 * the functions that change the project. The replacement of materials by market equivalents goes
 * the same way, through a preview kept in state.equivalents. The price tables further down edit
 * the library in place, by way of a factor that turns metric prices into imperial ones. The order
 * of show_prices_tab matters: the panels run before the tables, so the tables read the library as
 * the panels left it.
 */
#include "app/ui/prices_tab.h"

#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <map>
#include <vector>

#include "app/session/pricing_actions.h"
#include "app/state/app.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/materials_window.h"
#include "app/ui/number_field.h"
#include "app/ui/pricing_rows.h"
#include "app/ui/pricing_widgets.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "costing/labor.h"
#include "costing/money.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "materials/material_labels.h"
#include "model/currency_code.h"

namespace vq {

namespace prices_tab_detail {

// The combo box lists the currencies in this order. One added to the enumeration has to be added
// here to be offered, and to currency_name to be shown with a name.
constexpr std::array<Currency, 6> currencies = {Currency::Eur, Currency::Usd, Currency::Gbp,
                                                Currency::Cad, Currency::Aud, Currency::Chf};
constexpr Color32 notice_green = rgb(70, 150, 90);
constexpr Color32 negative_margin = rgb(200, 60, 40);
constexpr Color32 thickness_red = rgb(200, 60, 50);
// A price per m² times this is the price per ft²: 100 per m² gives about 9.29 per ft².
constexpr double square_foot = 0.09290304;  // m² per ft²
// A price per metre times this is the price per foot: 10 per m gives 3.048 per ft.
constexpr double foot = 0.3048;             // m per ft

const char* currency_name(Currency currency) {
    switch (currency) {
    case Currency::Eur: return "Euro";
    case Currency::Usd: return "US Dollar";
    case Currency::Gbp: return "Pound sterling";
    case Currency::Cad: return "Canadian Dollar";
    case Currency::Aud: return "Australian Dollar";
    case Currency::Chf: return "Swiss Franc";
    }
    // A value outside the six gives an empty name instead of running off the end of the function.
    return "";
}

// The combo box of the two long market labels; whether the choice changed.
bool market_combo(const char* id, MarketRegion& market) {
    bool changed = false;
    ImGui::SetNextItemWidth(280);
    if (begin_combo(id, market_long_label(market))) {
        for (const MarketRegion candidate : {MarketRegion::France, MarketRegion::Usa}) {
            // selectable comes first in the condition because it also draws the entry: with the
            // comparison in front, the current market would vanish from the list. The comparison
            // after it keeps a click on the current market from counting as a change.
            if (selectable(market_long_label(candidate).c_str(), candidate == market) && candidate != market) {
                market = candidate;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    return changed;
}

// Fills three rows of the two-column table opened by show_prices_tab. The first two rows leave the
// project untouched and at most set or clear a pending choice; the third edits the application's
// settings at once.
void currency_market_grid(App& app, MaterialsWindowState& state) {
    const PricingSettings& pricing = app.project.library.pricing;
    grid_label_cell(ui_text("Devise du projet"));
    ImGui::TableNextColumn();
    // The box shows the pending currency while there is one, so the choice stays visible next to
    // its confirmation panel. With EUR in the project and USD pending it shows USD, and picking
    // EUR again cancels the change.
    const Currency shown = state.pending_currency.value_or(pricing.currency);
    ImGui::SetNextItemWidth(280);
    if (begin_combo("##devise", currency_choice_label(shown))) {
        for (const Currency candidate : currencies) {
            if (selectable(currency_choice_label(candidate).c_str(), candidate == shown) && candidate != shown) {
                choose_currency(state, pricing.currency, candidate);
            }
        }
        ImGui::EndCombo();
    }
    grid_label_cell(ui_text("Marché du catalogue"));
    ImGui::TableNextColumn();
    // A copy, so that the combo box cannot write to the project: choose_market compares the result
    // with the project's region and decides whether anything is pending.
    MarketRegion market = state.pending_market.value_or(pricing.region);
    if (market_combo("##marche", market)) choose_market(state, pricing.region, market);
    grid_label_cell(ui_text("Nouveaux projets"));
    ImGui::TableNextColumn();
    // The region for new projects touches no existing price, so it is written straight into the
    // settings and saved on the frame it changes, without a confirmation panel.
    if (market_combo("##nouveaux_projets", app.settings.region)) save_settings(app.settings);
}

// Must be called with state.pending_currency set, since it is dereferenced without a test. Either
// of the first two buttons applies the change and the third drops it; all three clear the pending
// currency, which removes the panel from the next frame.
void currency_change_panel(App& app, MaterialsWindowState& state) {
    MaterialLibrary& library = app.project.library;
    // Both are copies: the buttons below change the library's currency and reset the pending one
    // while this function is still running.
    const Currency from = library.pricing.currency, to = *state.pending_currency;
    // choose_currency already stores a rate with the pending currency; this covers a pending
    // currency that comes without one, because the field below dereferences the rate. A rate the
    // user has typed is kept, as it is no longer empty.
    if (!state.proposed_rate) state.proposed_rate = proposed_currency_rate(from, to);
    ImGui::TextUnformatted(translate_and_fill("Passer de {} à {} : que faire des montants existants ?",
                                              {currency_code(from), currency_code(to)})
                               .c_str());
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(translate_and_fill("1 {} =", {currency_code(from)}).c_str());
    ImGui::SameLine();
    number_field("##taux", *state.proposed_rate, {ParameterKind::ExchangeRate, 0.0001, 10'000, 0.005, 0, 6, {}});
    ImGui::SameLine();
    ImGui::TextUnformatted(std::string(currency_code(to)).c_str());
    ImGui::SameLine();
    weak_text(ui_text("(taux indicatif : à régler selon le cours du jour)"));

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Date du taux").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(110);
    const std::string today = today_date_text();
    text_field_with_hint("##date_taux", today.c_str(), &library.pricing.rate_date);

    if (ImGui::Button(ui_text("Convertir tous les prix").c_str())) {
        state.price_notice = convert_project_currency(app, to, *state.proposed_rate, today);
        state.pending_currency.reset();
    }
    hover_text(ui_text("Chaque prix est recalculé depuis son prix saisi et arrondi une seule fois : aucune dérive au "
                     "centime"));
    ImGui::SameLine();
    // Here the typed rate is not passed on: the currency alone is handed over, unlike the
    // conversion above, which needs the rate and the day.
    if (ImGui::Button(ui_text("Changer seulement le symbole").c_str())) {
        state.price_notice = change_currency_symbol(app, to);
        state.pending_currency.reset();
    }
    hover_text(ui_text("Les chiffres restent identiques : à utiliser si vos prix sont déjà dans cette devise"));
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Annuler").c_str())) state.pending_currency.reset();
}

// Must be called with state.pending_market set. The target is copied first, as both buttons reset
// the optional it comes from.
void market_change_panel(App& app, MaterialsWindowState& state) {
    const MarketRegion target = *state.pending_market;
    ImGui::TextUnformatted(translate_and_fill("Passer au marché « {} » ?", {market_long_label(target)}).c_str());
    weak_wrapped(ui_text("La devise, la taxe, les unités de prix et le catalogue proposé changent. Vos matériaux et "
                       "chants restent identiques (nom, épaisseur, couleur) : seuls leurs prix sont convertis. Un "
                       "retour au marché d'origine retrouve les prix exacts."));
    ImGui::Checkbox(ui_text("Reprendre les prix du catalogue pour les références identiques").c_str(),
                    &state.keep_catalogue_prices);
    if (ImGui::Button(ui_text("Changer de marché").c_str())) {
        state.price_notice = switch_project_market(app, target, state.keep_catalogue_prices);
        state.pending_market.reset();
        // The market brings its own currency, so a currency change still waiting for an answer
        // would refer to the former situation.
        state.pending_currency.reset();
        // The preview was computed for the former market's catalogue; kept open, it would offer
        // replacements that no longer belong to the project's market.
        state.equivalents.reset();
    }
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Annuler").c_str())) state.pending_market.reset();
}

// A colour swatch (■ in the colour) and the name, in one row.
void swatch_and_name(const Rgb& color, const std::string& name, bool italic_restored) {
    // Turns a channel from the 0 to 1 range into a byte, dropping the fraction: 0.5 gives 127.5,
    // stored as 127. The clamp comes before the cast because converting a float outside the byte's
    // range is undefined.
    const auto channel = [](float c) { return static_cast<std::uint8_t>(std::clamp(c * 255.0f, 0.0f, 255.0f)); };
    coloured_text(to_imgui_color(rgb(channel(color.r), channel(color.g), channel(color.b))), "■");
    ImGui::SameLine();
    const std::string shown = translate_compound(name, current_language());
    if (italic_restored) {
        ImGui::PushFont(italic_font());
        ImGui::TextUnformatted(shown.c_str());
        ImGui::PopFont();
        hover_text(ui_text("Matériau d'origine restauré à l'identique"));
    } else {
        ImGui::TextUnformatted(shown.c_str());
    }
}

void equivalents_grid(std::vector<EquivalentRow>& rows, Currency currency) {
    // The toolkit wants EndTable only after a BeginTable that returned true, hence the early
    // return without it when the table is clipped away.
    if (!ImGui::BeginTable("##equivalents", 6, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) return;
    ImGui::TableNextRow();
    for (const char* header : {"", "Avant", "Après", "Épaisseur (mm)", "Prix", "Utilisations"}) {
        ImGui::TableNextColumn();
        if (*header != '\0') strong_text(ui_text(header));
    }
    int index = 0;
    for (EquivalentRow& row : rows) {
        const MarketEquivalent& line = row.proposal;
        // The checkbox has the same label in every row, so the row's index is what tells them
        // apart. It is stable, since the list does not change while the preview is open.
        ImGui::PushID(index++);
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::Checkbox("##appliquer", &row.selected);
        ImGui::TableNextColumn();
        swatch_and_name(line.from_color, line.from, false);
        ImGui::TableNextColumn();
        swatch_and_name(line.to_color, line.to, line.restore);
        ImGui::TableNextColumn();
        const std::string thickness = format_number(line.from_thickness) + " → " + format_number(line.to_thickness);
        if (line.warnings.empty()) {
            ImGui::TextUnformatted(thickness.c_str());
        } else {
            coloured_text(to_imgui_color(thickness_red), thickness);
            std::string notes;
            // The line break goes in front of every note but the first, so the hover text has no
            // blank line at either end.
            for (const std::string& note : line.warnings) notes += (notes.empty() ? "" : "\n") + note;
            hover_text(notes);
        }
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(
            (format_money(currency, line.from_price) + " → " + format_money(currency, line.to_price)).c_str());
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(std::to_string(line.uses).c_str());
        // The warnings are also written out under their row, one table row each. The first step to
        // a column lands under the tick boxes and the second under "Avant", where the text goes.
        for (const std::string& note : line.warnings) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TableNextColumn();
            coloured_text(to_imgui_color(thickness_red), note);
        }
        ImGui::PopID();
    }
    ImGui::EndTable();
}

// The preview box; whether it asks to be closed.
bool equivalents_box(App& app, MaterialsWindowState& state) {
    // A reference into state.equivalents, which is why this function reports the wish to close
    // rather than resetting the preview itself: the caller does it once the box is finished.
    std::vector<EquivalentRow>& rows = *state.equivalents;
    strong_text(translate_and_fill("Équivalents du marché « {} »", {market_long_label(app.project.library.pricing.region)}));
    weak_wrapped(ui_text("Une ligne rouge change l'épaisseur d'un corps ou d'un fond : elle n'est appliquée que si vous "
                       "l'autorisez ci-dessous (les meubles sont alors recalculés)."));
    // Height for the rows plus two spare lines, capped at 260 pixels. At 20 pixels a line, 5 rows
    // take 140, while 12 rows would need 280 and get 260, the rest being reached by scrolling.
    const float content = ImGui::GetFrameHeightWithSpacing() * static_cast<float>(rows.size() + 2);
    if (ImGui::BeginChild("##equivalents_defilement", ImVec2(0, std::min(260.0f, content)))) {
        equivalents_grid(rows, app.project.library.pricing.currency);
    }
    // Called whether or not BeginChild returned true: the toolkit pairs these two unconditionally,
    // unlike tables and combo boxes.
    ImGui::EndChild();
    ImGui::Checkbox(ui_text("Autoriser les changements d'épaisseur (corps et fonds recalculés)").c_str(),
                    &state.allow_thickness_changes);
    // Counted after the grid has drawn its checkboxes, so a tick made in this frame is already in
    // the button's number and in its enabled state.
    const auto ticked = static_cast<std::size_t>(std::ranges::count_if(rows, &EquivalentRow::selected));
    bool close = false;
    // With nothing ticked the button is disabled, so the replacement is never called with an empty
    // selection from here.
    ImGui::BeginDisabled(ticked == 0);
    if (ImGui::Button(translate_and_fill("Remplacer ({})", {std::to_string(ticked)}).c_str())) {
        std::vector<MarketEquivalent> selection;
        for (const EquivalentRow& row : rows) {
            if (row.selected) selection.push_back(row.proposal);
        }
        // The ticked rows go over together with the thickness permission; a ticked row that
        // carries a warning does not by itself grant it.
        state.price_notice = replace_by_market_equivalents(app, selection, state.allow_thickness_changes);
        close = true;
    }
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Annuler").c_str())) close = true;
    return close;
}

// The buttons just record which group was clicked, and the adjustment is made once after the whole
// row is drawn. The percentage stays in the state and nothing here resets it, so a second click
// applies it again on top of the first.
void adjust_prices_row(MaterialLibrary& library, MaterialsWindowState& state, bool professional) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Ajuster tous les prix de").c_str());
    ImGui::SameLine();
    number_field("##ajustement", state.adjust_pct, {ParameterKind::PriceVariation, -90, 300, 0.5, 0, 16, " %"});
    std::optional<PriceGroup> adjusted;
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Panneaux").c_str())) adjusted = PriceGroup::Panels;
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Chants").c_str())) adjusted = PriceGroup::Edges;
    if (professional) {
        ImGui::SameLine();
        if (ImGui::Button(ui_text("Usinages").c_str())) adjusted = PriceGroup::Machining;
    }
    if (!adjusted) return;
    // A value returned is a refusal to show; without one the earlier notice stays as it was. The
    // status line is drawn higher up in the tab, so the refusal appears on the next frame.
    if (auto refusal = adjust_library_prices(library, *adjusted, state.adjust_pct))
        state.price_notice = std::move(*refusal);
}

// The library keeps a price per m²; the factor is 1 for metric display and the square foot for
// imperial, and area_unit must name the matching unit.
void panel_price_rows(std::vector<PanelMaterial>& panels, Currency currency, std::string_view area_unit, double factor) {
    const std::string symbol(currency_symbol(currency));
    ImGui::TableNextRow();
    for (const std::string& header : {ui_text("Panneau"), ui_text("Ép."), symbol + "/" + std::string(area_unit),
                                      symbol + "/" + ui_text("panneau brut"), ui_text("Origine")}) {
        ImGui::TableNextColumn();
        weak_text(header);
    }
    // Each row keyed by its panel's name, which this tab does not edit: a
    // refusal left on one panel's price stays with that panel when panels
    // come or go in the library, rather than pass to the one taking its place.
    for (PanelMaterial& panel : panels) {
        ImGui::PushID(panel.name.c_str());
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(translate_compound(panel.name, current_language()).c_str());
        ImGui::TableNextColumn();
        ImGui::TextUnformatted((rate_text(panel.thickness) + " mm").c_str());
        ImGui::TableNextColumn();
        if (drag_scaled_price("##prix_surface", panel.price_per_m2, factor, 0.25, 5000, 2)) {
            // A price edited by hand no longer comes from the source recorded for it, so the
            // origin is cleared and the last column shows it in the same frame.
            panel.price_source = PriceSource::Unknown;
        }
        ImGui::TableNextColumn();
        // The whole-sheet price is not a second stored value: it is derived on each frame from the
        // price per m², including an edit made just above. A sheet of 5.8 m² at 10 per m² shows
        // 58. It is written back only when its own field changes, so merely displaying it never
        // alters the stored price.
        double sheet_price = panel.price_per_m2 * sheet_area_m2(panel);
        if (number_field("##prix_panneau", sheet_price, {ParameterKind::Price, 0, 100'000, 0.5, 2, 2, {}}).changed) {
            set_price_per_sheet(panel, sheet_price);
        }
        ImGui::TableNextColumn();
        weak_text(ui_text(price_source_label(panel.price_source)));
        ImGui::PopID();
    }
}

// Same scheme as the panels, with the price kept per metre and the factor per foot. The unit has
// its own column here, as this table has no heading row.
void edge_price_rows(std::vector<EdgeMaterial>& edges, Currency currency, std::string_view length_unit, double factor) {
    const std::string unit = std::string(currency_symbol(currency)) + "/" + std::string(length_unit);
    // Keyed by the band's name, as the panels' rows are.
    for (EdgeMaterial& edge : edges) {
        ImGui::PushID(edge.name.c_str());
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(translate_compound(edge.name, current_language()).c_str());
        ImGui::TableNextColumn();
        if (drag_scaled_price("##prix_chant", edge.price_per_m, factor, 0.02, 500, 3)) {
            edge.price_source = PriceSource::Unknown;
        }
        ImGui::TableNextColumn();
        weak_text(unit);
        ImGui::PopID();
    }
}

void machining_price_rows(MachiningPrices& machining, double factor) {
    // Pairs each label with the address of its price, so one loop edits the three fields in place.
    const std::pair<const char*, double*> rows[] = {{"Rainure", &machining.groove_per_m},
                                                    {"Feuillure", &machining.rebate_per_m},
                                                    {"Calibrage", &machining.calibrage_per_m}};
    for (const auto& [label, price] : rows) {
        grid_label_cell(ui_text(label));
        ImGui::TableNextColumn();
        // The untranslated label serves as the identifier, which keeps the fields apart and does
        // not change with the interface language.
        ImGui::PushID(label);
        drag_scaled_price("##prix_usinage", *price, factor, 0.005, 50, 3);
        ImGui::PopID();
    }
}

}  // namespace prices_tab_detail

std::string currency_choice_label(Currency currency) {
    return std::string(currency_code(currency)) + " (" + std::string(currency_symbol(currency)) + ") · " +
           prices_tab_detail::currency_name(currency);
}

std::string entry_currency_note(const MaterialLibrary& library) {
    if (!library.price_entry) return ui_text("Les prix sont dans leur devise de saisie.");
    const std::string entry(currency_code(library.price_entry->currency));
    // The placeholders are filled in order, the entry currency taking three of the five. Prices
    // entered in EUR at a rate of 1.08 for a USD project read "Prix saisis en EUR : 1 EUR = 1.08
    // USD", followed by the sentence on returning to EUR.
    std::string note = translate_and_fill("Prix saisis en {} : 1 {} = {} {}. Un retour en {} redonne les prix exacts.",
                                          {entry, entry, format_number(library.price_entry->rate),
                                           currency_code(library.pricing.currency), entry});
    if (!library.pricing.rate_date.empty()) note += " " + ui_text("Date du taux") + " : " + library.pricing.rate_date;
    return note;
}

void short_market_options(MarketRegion& market) {
    for (const MarketRegion candidate : {MarketRegion::France, MarketRegion::Usa}) {
        const char* label = candidate == MarketRegion::Usa ? "États-Unis" : "France";
        if (selectable(ui_text(label).c_str(), candidate == market)) market = candidate;
    }
}

void choose_currency(MaterialsWindowState& state, Currency project_currency, Currency chosen) {
    if (chosen == project_currency) {
        state.pending_currency.reset();
        // The rate goes with the pair of currencies it was proposed for, so it is dropped with the
        // pending currency and replaced on each new choice. A rate typed for USD is therefore not
        // carried over to GBP.
        state.proposed_rate.reset();
        return;
    }
    state.pending_currency = chosen;
    state.proposed_rate = proposed_currency_rate(project_currency, chosen);
}

void choose_market(MaterialsWindowState& state, MarketRegion project_market, MarketRegion chosen) {
    if (chosen == project_market) {
        state.pending_market.reset();
    } else {
        state.pending_market = chosen;
    }
}

void open_equivalents_preview(App& app, MaterialsWindowState& state) {
    std::vector<MarketEquivalent> proposals = propose_market_equivalents(app.project, app.project.library.pricing.region);
    // The permission is withdrawn at each opening, so one given for an earlier preview does not
    // apply to this one.
    state.allow_thickness_changes = false;
    if (proposals.empty()) {
        state.price_notice =
            ui_text("Aucun équivalent à proposer : vos matériaux correspondent déjà au catalogue du marché.");
        return;
    }
    std::vector<EquivalentRow> rows;
    for (MarketEquivalent& proposal : proposals) {
        // Read before the proposal is moved on the next line, as a moved-from object cannot be
        // relied on for its warnings. A proposal without warnings starts ticked; one with a
        // warning has to be ticked by the user.
        const bool plain = proposal.warnings.empty();
        rows.push_back({plain, std::move(proposal)});
    }
    state.equivalents = std::move(rows);
}

void show_prices_tab(App& app, MaterialsWindowState& state) {
    using namespace prices_tab_detail;
    const bool professional = app.settings.niveau == UserLevel::Pro;
    // A change asked for that the project has since been given (by the
    // assistant, by an undo) is no change left to make.
    const Currency currency = app.project.library.pricing.currency;
    const MarketRegion region = app.project.library.pricing.region;
    // An empty optional never equals a value, so this runs only for a real pending choice. Passing
    // the project's currency as the chosen one takes the cancelling branch of choose_currency,
    // which also drops the rate.
    if (state.pending_currency == currency) choose_currency(state, currency, currency);
    if (state.pending_market == region) choose_market(state, region, region);
    strong_text(ui_text("Devise et marché"));
    if (ImGui::BeginTable("##devise_marche", 2, ImGuiTableFlags_SizingFixedFit)) {
        // The grid comes before the panels, so a choice made in it opens its panel in the same
        // frame.
        currency_market_grid(app, state);
        ImGui::EndTable();
    }
    weak_wrapped(entry_currency_note(app.project.library));
    if (state.pending_currency) {
        ImGui::Dummy(ImVec2(0, 4));
        begin_group_frame();
        currency_change_panel(app, state);
        end_group_frame();
    }
    if (state.pending_market) {
        ImGui::Dummy(ImVec2(0, 4));
        // The panels below under their own names: their "Annuler" would
        // otherwise be the currency panel's, and do nothing.
        ImGui::PushID("marche");
        begin_group_frame();
        market_change_panel(app, state);
        end_group_frame();
        ImGui::PopID();
    }
    if (!state.equivalents) {
        // The click fills state.equivalents, but the other branch has already been passed over, so
        // the preview appears on the next frame.
        if (ImGui::Button(ui_text("Remplacer par des équivalents du marché…").c_str())) open_equivalents_preview(app, state);
        hover_text(ui_text("Ouvre un aperçu Avant → Après : rien n'est remplacé avant validation."));
    } else {
        ImGui::PushID("equivalents");
        begin_group_frame();
        const bool close = equivalents_box(app, state);
        end_group_frame();
        ImGui::PopID();
        if (close) state.equivalents.reset();
    }
    // Kept when empty: the price rows below stay where the user aims.
    status_line(to_imgui_color(notice_green), state.price_notice);
    ImGui::Separator();

    // Read again: a conversion, a market change or a replacement of this
    // frame already shows below.
    MaterialLibrary& library = app.project.library;
    PricingSettings& pricing = library.pricing;
    // Taken before the two radio buttons: for the rest of this frame the factors and the unit
    // names stay in agreement, and a click on the other system shows on the next frame.
    const bool imperial = pricing.units == Units::Imperial;
    const double area_factor = imperial ? square_foot : 1.0, length_factor = imperial ? foot : 1.0;
    const std::string area_unit = imperial ? "ft²" : "m²", length_unit = imperial ? "ft" : "m";

    strong_text(ui_text("Unités d'affichage des prix"));
    if (ImGui::RadioButton(ui_text("Métrique (au m², au mètre)").c_str(), !imperial)) pricing.units = Units::Metric;
    ImGui::SameLine();
    if (ImGui::RadioButton(ui_text("Impérial (au ft², au ft)").c_str(), imperial)) pricing.units = Units::Imperial;
    weak_wrapped(ui_text("Les prix sont conservés au m² : changer d'unité ne modifie aucun montant, seulement "
                       "l'affichage et la saisie."));
    ImGui::Separator();

    strong_text(ui_text("Chiffrage"));
    if (ImGui::BeginTable("##chiffrage", 2, ImGuiTableFlags_SizingFixedFit)) {
        costing_rows(pricing, professional);
        ImGui::EndTable();
    }
    // Tested after costing_rows has drawn the settings, so a mode changed there already decides
    // whether this note is shown.
    if (pricing.panel_mode != PanelMode::AreaWithWaste) {
        weak_wrapped(ui_text("Les panneaux sont comptés entiers d'après le calepinage (réglages de l'onglet Calepinage)."));
    }
    if (professional && pricing.margin_pct < 0) {
        coloured_text(to_imgui_color(negative_margin),
                      ui_text("Attention : marge négative, le prix de vente est inférieur au coût de revient."));
    }
    ImGui::Separator();
    adjust_prices_row(library, state, professional);
    weak_wrapped(ui_text("Tous les tarifs du devis sont hors taxes, dans la devise du projet."));
    ImGui::Separator();

    strong_text(ui_text("Panneaux"));
    if (ImGui::BeginTable("##prix_panneaux", 5, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
        panel_price_rows(library.panels, pricing.currency, area_unit, area_factor);
        ImGui::EndTable();
    }
    ImGui::Separator();
    strong_text(ui_text("Chants"));
    if (ImGui::BeginTable("##prix_chants", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
        edge_price_rows(library.edges, pricing.currency, length_unit, length_factor);
        ImGui::EndTable();
    }
    ImGui::Separator();
    // Below this point come the machining prices and the labour section, which other user levels
    // do not get.
    if (!professional) return;

    strong_text(translate_and_fill("Usinages ({} par {} fraisé)", {currency_symbol(pricing.currency), length_unit}));
    if (ImGui::BeginTable("##prix_usinages", 2, ImGuiTableFlags_SizingFixedFit)) {
        machining_price_rows(library.machining, length_factor);
        ImGui::EndTable();
    }
    weak_wrapped(ui_text("Les prix de la quincaillerie (fourniture et usinage) se règlent dans l'onglet Quincaillerie."));
    ImGui::Separator();

    // Computed on each frame from the project and its builds, even when the header below is
    // closed, so the section follows edits made anywhere else.
    const std::map<LaborPost, double> quantities = count_labor_quantities(app.project, app.builds);
    const std::vector<LaborLine> lines = build_labor_lines(app.project, app.builds);
    // With VQ_SECTIONS set (screenshot mode) the tab opens scrolled to its
    // labour section, as the documents view does to its closed sections.
    if (std::getenv("VQ_SECTIONS") != nullptr) ImGui::SetScrollHereY(0.0f);
    if (collapsing_header(ui_text("Main-d'œuvre").c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        labour_section(pricing.labor, pricing.currency, quantities, lines);
    }
}

}  // namespace vq
