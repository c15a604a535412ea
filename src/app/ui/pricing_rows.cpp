/*
 * Draws the costing settings and the labour section as rows that write straight into the settings
 * passed by reference, so a value edited in one row is already in force for the rows drawn after
 * it in the same frame. Captions are French source texts, translated on their way to the screen.
 * The labour section gets its calculated quantities and priced lines ready made from the caller
 * and shows them beside the inputs; only the totals text is computed here.
 */
#include "app/ui/pricing_rows.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "app/ui/number_field.h"
#include "app/ui/pricing_widgets.h"
#include "app/ui/selection_rows.h"
#include "costing/labor.h"
#include "costing/money.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"

namespace vq {

namespace pricing_rows_detail {

constexpr std::array<PanelMode, 3> panel_modes = {PanelMode::WholeSheets, PanelMode::AreaWithWaste,
                                                  PanelMode::WholeSheetsResale};

// Callers pass the untranslated caption. The id starts with ## to stay off the screen and has to
// differ between the rows of one table, because nothing else tells their fields apart.
void field_row(std::string_view label, const char* id, double& value, const NumberFieldSpec& spec) {
    grid_label_cell(ui_text(label));
    ImGui::TableNextColumn();
    number_field(id, value, spec);
}

}  // namespace pricing_rows_detail

std::string panel_mode_label(PanelMode mode) {
    switch (mode) {
    case PanelMode::WholeSheets: return ui_text("Au panneau entier (d'après le calepinage)");
    case PanelMode::AreaWithWaste: return ui_text("Au m² + chute");
    case PanelMode::WholeSheetsResale: return ui_text("Au panneau entier, chutes réutilisables reprises");
    }
    // Reached only by a value outside the cases above; without a default case the compiler can
    // warn when a mode is added but not labelled.
    return {};
}

void panel_mode_options(PanelMode& mode) {
    for (const PanelMode candidate : pricing_rows_detail::panel_modes) {
        if (selectable(panel_mode_label(candidate).c_str(), candidate == mode)) mode = candidate;
    }
}

std::string tax_row_label(Currency currency) { return ui_text(currency == Currency::Usd ? "Taxe de vente" : "TVA"); }

void costing_rows(PricingSettings& pricing, bool professional) {
    using pricing_rows_detail::field_row;
    grid_label_cell(ui_text("Panneaux comptés"));
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(320);
    if (begin_combo("##panneaux_comptes", panel_mode_label(pricing.panel_mode))) {
        panel_mode_options(pricing.panel_mode);
        ImGui::EndCombo();
    }
    // Tested after the combo, so a mode picked in this frame shows or hides the row at once.
    // Hiding it leaves the stored percentage untouched.
    if (pricing.panel_mode == PanelMode::WholeSheetsResale) {
        field_row("Reprise des chutes réutilisables", "##reprise", pricing.offcut_reuse_pct,
                  {ParameterKind::Rate, 0, 100, 1, 0, 16, " %"});
    }
    // One stored percentage serves all the modes and only its caption changes. The constant id
    // keeps it the same field when the caption switches.
    field_row(pricing.panel_mode == PanelMode::AreaWithWaste ? "Chute (majoration panneaux et chants)"
                                                             : "Chute (majoration des chants)",
              "##chute", pricing.waste_pct, {ParameterKind::Rate, 0, 100, 0.2, 0, 16, " %"});
    field_row("Surlongueur par chant posé", "##surlongueur", pricing.edge_overlength_mm,
              {ParameterKind::EdgeOverlength, 0, 300, 1, 0, 16, " mm"});
    field_row("Rouleau de chant (0 = au mètre)", "##rouleau", pricing.edge_roll_m,
              {ParameterKind::EdgeRoll, 0, 500, 1, 0, 16, " m"});
    // Below the professional level the margin and the tax rate keep their stored values; they are
    // merely not drawn.
    if (!professional) return;
    field_row("Marge sur le coût de revient", "##marge", pricing.margin_pct,
              {ParameterKind::Margin, -90, 500, 0.2, 0, 16, " %"});
    grid_label_cell(tax_row_label(pricing.currency));
    ImGui::TableNextColumn();
    number_field("##tva", pricing.vat_pct, {ParameterKind::Vat, 0, 30, 0.1, 0, 16, " %"});
}

void labour_rate_rows(LaborSettings& labor, std::string_view symbol) {
    using pricing_rows_detail::field_row;
    const std::string money = " " + std::string(symbol);
    const std::string per_hour = money + "/h", per_km = money + "/km";
    field_row("Taux horaire atelier", "##taux_atelier", labor.workshop_rate,
              {ParameterKind::HourlyRate, 0, 10'000, 0.5, 0, 16, per_hour});
    field_row("Taux horaire de pose", "##taux_pose", labor.site_rate,
              {ParameterKind::HourlyRate, 0, 10'000, 0.5, 0, 16, per_hour});
    // The range stops at -90 %, which keeps the factor 1 + margin / 100 of the totals text at 0.1
    // or more.
    field_row("Marge sur la main-d'œuvre", "##marge_mo", labor.margin_pct,
              {ParameterKind::Margin, -90, 500, 0.2, 0, 16, " %"});
    field_row("Livraison : forfait", "##livraison", labor.delivery_flat,
              {ParameterKind::Price, 0, 100'000, 1, 0, 16, money});
    field_row("Livraison : prix au km", "##livraison_km", labor.delivery_per_km,
              {ParameterKind::PricePerKm, 0, 1'000, 0.01, 0, 16, per_km});
}

// Applies the margin once to the summed amount rather than line by line, so rounding happens a
// single time. Lines of 10 000 and 2 345 cents with a margin of 20 % give 123.45 × 1.2 = 148.14,
// which round_cents brings back to 14 814 cents.
std::string labour_totals_text(const LaborSettings& labor, Currency currency, std::span<const LaborLine> lines) {
    double hours = 0;
    std::int64_t cents = 0;
    for (const LaborLine& line : lines) {
        hours += line.hours;
        cents = add_cents(cents, line.amount_cents);
    }
    const double with_margin = static_cast<double>(cents) / 100 * (1 + labor.margin_pct / 100);
    return translate_and_fill("Main-d'œuvre : {} h, {} (avec marge : {})",
                              {format_fixed(hours, 2), format_money_cents(currency, cents),
                               format_money_cents(currency, round_cents(with_margin))});
}

namespace pricing_rows_detail {

// The optional is the whole state: empty means the calculated quantity stands, a value replaces
// it. Ticking copies the calculated quantity as a starting point, so a post computed at 3.5 starts
// at 3.5 and no longer follows recalculation; unticking discards the typed figure. The ids here
// are the same for each post, so the caller must have pushed an id of its own.
void forced_quantity_cell(std::optional<double>& forced, double computed, LaborPost post) {
    bool is_forced = forced.has_value();
    if (ImGui::Checkbox("##forcer", &is_forced)) {
        if (is_forced) {
            forced = computed;
        } else {
            forced.reset();
            return;
        }
    }
    // Belongs to the checkbox, the last item drawn, so it has to come before the quantity field.
    hover_text(ui_text("Saisir la quantité à la place de la quantité calculée"));
    if (!forced) return;
    ImGui::SameLine();
    const std::string suffix = " " + labour_unit_noun(post);
    number_field("##quantite", *forced, {ParameterKind::Quantity, 0, 100'000, 0.1, 0, 2, suffix});
}

// Each column is entered even when its cell stays empty; skipping one would shift the rest of the
// row to the left. The lines are looked up, not computed, so an edit reaches the hours and the
// amount once the caller passes new lines.
void labour_posts_grid(LaborSettings& labor, Currency currency, const std::map<LaborPost, double>& quantities,
                       std::span<const LaborLine> lines) {
    ImGui::TableNextRow();
    for (const char* header : {"", "Poste", "Temps unitaire", "Calculé", "Forcer", "Temps (h)", "Montant"}) {
        ImGui::TableNextColumn();
        if (*header != '\0') weak_text(ui_text(header));
    }
    for (const LaborPost post : all_labor_posts()) {
        LaborPostSetting& setting = labour_post_setting(labor.posts, post);
        // The widgets below reuse the same ids in each row; the post's number keeps them distinct.
        ImGui::PushID(static_cast<int>(post));
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::Checkbox("##compte", &setting.enabled);
        hover_text(ui_text("Compter ce poste au devis"));
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(labour_post_label(post).c_str());
        ImGui::TableNextColumn();
        // Delivery has no time per unit, so its cell stays blank.
        if (post != LaborPost::delivery) {
            const std::string suffix = " min/" + labour_unit_noun(post);
            number_field("##minutes", setting.minutes, {ParameterKind::Duration, 0, 10'000, 0.1, 0, 2, suffix});
        }
        const auto found = quantities.find(post);
        // A post missing from the map shows a calculated quantity of 0.
        const double computed = found == quantities.end() ? 0 : found->second;
        ImGui::TableNextColumn();
        const std::string counted = format_number(computed) + " " + labour_unit_noun(post);
        ImGui::TextUnformatted(counted.c_str());
        ImGui::TableNextColumn();
        forced_quantity_cell(setting.forced_qty, computed, post);
        // Without a line for the post, hours and amount show a dash; delivery with a line leaves
        // the hours blank and shows only its amount.
        const auto line = std::ranges::find(lines, post, &LaborLine::post);
        ImGui::TableNextColumn();
        if (line == lines.end()) {
            ImGui::TextUnformatted("—");
        } else if (post != LaborPost::delivery) {
            ImGui::TextUnformatted(format_fixed(line->hours, 2).c_str());
        }
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(line == lines.end() ? "—" : format_money_cents(currency, line->amount_cents).c_str());
        ImGui::PopID();
    }
}

}  // namespace pricing_rows_detail

void labour_section(LaborSettings& labor, Currency currency, const std::map<LaborPost, double>& quantities,
                    std::span<const LaborLine> lines) {
    if (ImGui::BeginTable("##taux_main_oeuvre", 2, ImGuiTableFlags_SizingFixedFit)) {
        labour_rate_rows(labor, currency_symbol(currency));
        ImGui::EndTable();
    }
    if (ImGui::BeginTable("##postes_main_oeuvre", 7, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
        pricing_rows_detail::labour_posts_grid(labor, currency, quantities, lines);
        ImGui::EndTable();
    }
    // The total sums up the posts above it.
    strong_text(labour_totals_text(labor, currency, lines));
    weak_wrapped(ui_text("Montage : colonne si le meuble mesure 1 500 mm de haut ou plus, haut s'il est posé à 1 000 mm "
                       "ou plus, bas sinon. Pose : longueur cumulée des meubles. Livraison : forcer la quantité pour "
                       "saisir la distance."));
    if (ImGui::Button(ui_text("Rétablir les valeurs par défaut").c_str())) labor = pricing_preset(currency);
}

}  // namespace vq
