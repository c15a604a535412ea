/*
 * Draws the rows in which a quote's terms, the company's details and the quote numbering are
 * edited. The rows write straight into the structures they are given, and most expect the caller
 * to have a two-column table open. The company and numbering rows tell the caller of an edit
 * through a shared `changed` flag, which they raise but never lower. show_quote_settings has no
 * such flag for its terms and reports just the request for a new number, through `renumber`.
 */
#include "app/ui/pricing_quote_rows.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "app/shell/folders.h"
#include "app/tools/quote_tools.h"
#include "app/ui/number_field.h"
#include "app/ui/pricing_widgets.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/ui_text.h"
#include "costing/money.h"
#include "costing/quote_terms.h"
#include "costing/quote_totals.h"
#include "format/dates.h"
#include "i18n/placeholders.h"
#include "platform/dialogs.h"

namespace vq {

namespace pricing_quote_rows_detail {
// The width, in font sizes, past which the logo's path is cut.
constexpr float logo_path_ems = 24;
}  // namespace pricing_quote_rows_detail

// The flag is raised on an edit and otherwise left alone, so a caller can pass one flag through
// many rows and test it at the end.
void labelled_text_row(bool& changed, std::string_view label, std::string& text) {
    grid_label_cell(label);
    ImGui::TableNextColumn();
    // Passed as a begin and an end because a string_view need not be null-terminated. The label
    // keeps the fields apart, as all of them are named "##texte".
    ImGui::PushID(label.data(), label.data() + label.size());
    // In a table the toolkit gives a field a share of its column; in a column
    // that fits its content that share shrinks again every frame, down to
    // whatever else the column holds. The field keeps the window's default
    // width instead.
    ImGui::SetNextItemWidth(ImGui::GetCurrentWindowRead()->ItemWidthDefault);
    if (text_field("##texte", &text)) changed = true;
    ImGui::PopID();
}

// A quote without a number shows the one it would get at export; the numbering is read-only here,
// so displaying it uses nothing up. Both paths assign `renumber`, so the caller need not clear it.
void quote_number_row(const QuoteTerms& quote, const QuoteNumbering& numbering, bool& renumber) {
    if (quote.number.empty()) {
        weak_text(
            translate_and_fill("attribué à l'export ({})", {next_quote_number(numbering, mcp::current_utc_year())}));
        renumber = false;
        return;
    }
    // The date is kept as year-month-day: it is shown as the interface
    // language writes dates.
    const std::string shown = quote.number + " — " + format_date_text(quote.date, false);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(shown.c_str());
    ImGui::SameLine();
    // True just for the frame of the click: the caller has to act on it then, as nothing is
    // renumbered here.
    renumber = ImGui::Button(ui_text("Nouveau numéro").c_str());
    hover_text(ui_text("Attribue le numéro suivant et la date du jour (devis révisé)."));
}

void labour_vat_row(std::optional<double>& labor_vat_pct) {
    bool own = labor_vat_pct.has_value();
    if (ImGui::Checkbox(ui_text("taux propre").c_str(), &own)) {
        // The checkbox has already flipped `own`. Ticking stores 10 %, while unticking stores it
        // and then empties the optional on the next line, so the quote has no separate labour
        // rate.
        labor_vat_pct = 10.0;
        if (!own) labor_vat_pct.reset();
    }
    // Without a rate of its own there is no field to draw, and the dereference below relies on
    // this test.
    if (!labor_vat_pct) return;
    ImGui::SameLine();
    number_field("##tva_main_oeuvre", *labor_vat_pct, {ParameterKind::Vat, 0, 30, 0.1, 0, 16, " %"});
}

std::string presentation_label(QuotePresentation presentation) {
    return ui_text(presentation == QuotePresentation::detailed ? "Détail par meuble" : "Forfait par meuble");
}

void presentation_options(QuotePresentation& presentation) {
    for (const QuotePresentation candidate : {QuotePresentation::flat, QuotePresentation::detailed}) {
        if (selectable(presentation_label(candidate).c_str(), candidate == presentation)) presentation = candidate;
    }
}

void show_quote_settings(QuoteTerms& quote, const QuoteNumbering& numbering, bool& renumber) {
    grid_label_cell(ui_text("N° du devis"));
    ImGui::TableNextColumn();
    quote_number_row(quote, numbering, renumber);

    grid_label_cell(ui_text("Validité (jours)"));
    ImGui::TableNextColumn();
    // The field edits a double while the quote keeps whole days. The value is written back only on
    // a change, clamped before the cast, which drops any fraction: 30.9 becomes 30.
    double validity = quote.validity_days;
    if (number_field("##validite", validity, {ParameterKind::ValidityDays, 1, 365, 1, 0, 0, {}}).changed) {
        quote.validity_days = static_cast<std::uint32_t>(std::clamp(validity, 1.0, 365.0));
    }
    grid_label_cell(ui_text("Remise (%)"));
    ImGui::TableNextColumn();
    number_field("##remise", quote.discount_pct, {ParameterKind::Rate, 0, 100, 0.5, 0, 16, {}});
    grid_label_cell(ui_text("Acompte à la commande (%)"));
    ImGui::TableNextColumn();
    number_field("##acompte", quote.deposit_pct, {ParameterKind::Rate, 0, 100, 1, 0, 16, {}});

    grid_label_cell(ui_text("TVA main-d'œuvre, pose et livraison"));
    hover_text(ui_text("Taux réduit possible pour des travaux dans un logement de plus de deux ans (à vérifier pour "
                     "chaque chantier)."));
    ImGui::TableNextColumn();
    labour_vat_row(quote.labor_vat_pct);

    grid_label_cell(ui_text("Présentation des meubles"));
    ImGui::TableNextColumn();
    // Wide enough for the longer presentation and the texts below, which
    // the grid's fitted column would otherwise cut.
    ImGui::SetNextItemWidth(
        combo_width(std::max(ImGui::CalcTextSize(presentation_label(QuotePresentation::detailed).c_str()).x,
                             ImGui::CalcTextSize(presentation_label(QuotePresentation::flat).c_str()).x)));
    if (begin_combo("##quote_presentation", presentation_label(quote.presentation))) {
        presentation_options(quote.presentation);
        ImGui::EndCombo();
    }
    grid_label_cell(ui_text("Délais"));
    ImGui::TableNextColumn();
    const std::string lead_hint = ui_text("Fabrication 4 semaines après acompte, pose 2 jours");
    ImGui::SetNextItemWidth(420);
    text_field_with_hint("##delais", lead_hint.c_str(), &quote.lead_time);
    grid_label_cell(ui_text("Conditions générales"));
    ImGui::TableNextColumn();
    // The toolkit shows no hint in a multi-line field: while the conditions
    // are empty, the default terms are drawn greyed inside the field.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    text_field_multiline("##conditions", &quote.conditions,
                              ImVec2(420, ImGui::GetTextLineHeight() * 3 + ImGui::GetStyle().FramePadding.y * 2));
    // IsItemActive speaks of the last item, the field just drawn, so nothing may be inserted
    // between the two. The greyed terms disappear once the user clicks into the field, and they
    // are never stored: quote.conditions stays empty.
    if (quote.conditions.empty() && !ImGui::IsItemActive()) {
        const std::string terms = default_quote_terms();
        const ImVec2 padding = ImGui::GetStyle().FramePadding;
        ImDrawList* draw = ImGui::GetWindowDrawList();
        // The default terms may be longer than three lines; the clip keeps them inside the field's
        // rectangle and must be popped after the text.
        draw->PushClipRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), true);
        // The padding is taken off both sides: with 4 pixels of it, a field 420 wide wraps its
        // text at 412.
        const float wrap = ImGui::GetItemRectSize().x - padding.x * 2;
        draw->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(origin.x + padding.x, origin.y + padding.y),
                      ImGui::GetColorU32(ImGuiCol_TextDisabled), terms.c_str(), nullptr, wrap);
        draw->PopClipRect();
    }
}

void amount_row(Currency currency, std::string_view caption, std::int64_t cents) {
    grid_label_cell(caption);
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(format_money_cents(currency, cents).c_str());
}

void total_row(Currency currency, std::string_view caption, std::int64_t cents) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    strong_text(caption);
    ImGui::TableNextColumn();
    strong_text(format_money_cents(currency, cents));
}

// The market decides which legal identifiers are shown. Those of the other market are hidden, not
// cleared, so they come back unchanged if the market is switched back.
void company_form(CompanyProfile& company, MarketRegion market, bool& changed) {
    ImGui::PushID("entreprise");
    labelled_text_row(changed, ui_text("Raison sociale"), company.name);
    labelled_text_row(changed, ui_text("Adresse"), company.address);
    labelled_text_row(changed, ui_text("Téléphone"), company.phone);
    labelled_text_row(changed, ui_text("E-mail"), company.email);
    if (market == MarketRegion::Usa) {
        labelled_text_row(changed, ui_text("EIN"), company.ein);
        labelled_text_row(changed, ui_text("Licence"), company.license);
    } else {
        labelled_text_row(changed, ui_text("SIRET"), company.siret);
        labelled_text_row(changed, ui_text("N° de TVA intracommunautaire"), company.vat_number);
        labelled_text_row(changed, ui_text("RCS ou RM"), company.registry);
        labelled_text_row(changed, ui_text("Assurance décennale"), company.insurance);
    }
    labelled_text_row(changed, ui_text("IBAN (facultatif)"), company.iban);
    grid_label_cell(ui_text("Logo"));
    ImGui::TableNextColumn();
    logo_row(company.logo_path, changed);
    ImGui::PopID();
}

void logo_row(std::string& logo_path, bool& changed) {
    ImGui::AlignTextToFramePadding();
    // A long path is cut to a reading width and shown whole in its hover:
    // the buttons after it stay on the row, within the menu's reach.
    const std::string path = logo_path.empty() ? ui_text("aucun") : logo_path;
    const float width = ImGui::GetFontSize() * pricing_quote_rows_detail::logo_path_ems;
    const std::string shown = fitted_to(path, width);
    ImGui::TextUnformatted(shown.c_str());
    if (shown != path) hover_text(logo_path);
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Choisir…").c_str())) {
        FileDialogOptions options;
        options.filters.push_back({"Image", {"png", "jpg", "jpeg"}});
        // When the dialog yields no path, the logo and the flag are left as they were.
        if (const auto chosen = pick_path(FileDialogMode::OpenFile, options)) {
            logo_path = chosen->string();
            changed = true;
        }
    }
    // Tested after the dialog, so the button to remove the logo appears in the very frame in which
    // one is chosen.
    if (logo_path.empty()) return;
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Retirer").c_str())) {
        logo_path.clear();
        changed = true;
    }
}

void numbering_row(QuoteNumbering& numbering, bool& changed) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Préfixe des devis").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(60);
    if (text_field("##prefixe", &numbering.prefix)) changed = true;
    ImGui::SameLine();
    ImGui::TextUnformatted(ui_text("Chiffres").c_str());
    ImGui::SameLine();
    double digits = numbering.digits;
    if (number_field("##chiffres", digits, {ParameterKind::NumberDigits, 1, 9, 0.25, 0, 0, {}}).changed) {
        // Rounded rather than cut, so 4.6 gives 5 digits, then clamped to 1 to 9 before the cast
        // to a byte.
        numbering.digits = static_cast<std::uint8_t>(std::clamp(std::round(digits), 1.0, 9.0));
        changed = true;
    }
    ImGui::SameLine();
    ImGui::TextUnformatted(ui_text("Prochain n°").c_str());
    ImGui::SameLine();
    double next = numbering.next;
    if (number_field("##prochain", next, {ParameterKind::NextNumber, 1, 999'999, 0.25, 0, 0, {}}).changed) {
        // Same rounding and clamping: the next number stays between 1 and 999,999, so it can be
        // neither zero nor negative after an edit.
        numbering.next = static_cast<std::uint32_t>(std::clamp(std::round(next), 1.0, 999'999.0));
        changed = true;
    }
}

}  // namespace vq
