#pragma once
// The rows of the customer quote's settings, of the cost summary and of the
// company details: the documents window and the Options menu draw them in
// their two-column tables. Project edits go straight into the project (the
// frame records them); settings edits set a changed flag for the parent,
// which saves the settings.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/company_profile.h"
#include "model/enums_market.h"
#include "model/project_info.h"
#include "model/quote_numbering.h"

namespace vq {

// One row of a form: the label, then a one-line text field of the window's
// default item width bound to `text`; `changed` becomes true when the text
// changed in this frame and is never set back to false here.
void labelled_text_row(bool& changed, std::string_view label, std::string& text);

// The number row of a quote: with a number, "<number> — <date>" and
// "Nouveau numéro" (`renumber` set to whether it was clicked); without,
// the weak "attribué à l'export ({})" with the number the quote would get now.
void quote_number_row(const QuoteTerms& quote, const QuoteNumbering& numbering, bool& renumber);

// "taux propre", and the rate while it is set: ticking or unticking stores 10 %.
void labour_vat_row(std::optional<double>& labor_vat_pct);

// "Forfait par meuble" (flat) and "Détail par meuble" (detailed).
std::string presentation_label(QuotePresentation presentation);
void presentation_options(QuotePresentation& presentation);

// The eight rows of the quote settings, inside the caller's two-column table.
void show_quote_settings(QuoteTerms& quote, const QuoteNumbering& numbering, bool& renumber);

// One line of a money table: the caption, then the amount (cents) written by
// `format_money` in the currency; strong for a total.
void amount_row(Currency currency, std::string_view caption, std::int64_t cents);
void total_row(Currency currency, std::string_view caption, std::int64_t cents);

// The company details form: the rows of the market (France: SIRET, VAT
// number, register, insurance; United States: EIN, licence), then the IBAN
// and the logo row. Any edit sets `changed`.
void company_form(CompanyProfile& company, MarketRegion market, bool& changed);

// The logo's path (or "aucun"), "Choisir…" and, with a logo, "Retirer".
void logo_row(std::string& logo_path, bool& changed);

// "Préfixe des devis", "Chiffres" (1 to 9) and "Prochain n°" (1 to 999 999), in one row.
void numbering_row(QuoteNumbering& numbering, bool& changed);

}  // namespace vq
