#pragma once
// The rows of the prices tab's costing grid, the labour rates and the labour
// section: each edits the open project's pricing settings in place, and the
// frame's recording of the project makes the change an undo step.

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "costing/quote_costing.h"
#include "model/enums_market.h"
#include "model/pricing.h"

namespace vq {

// "Au panneau entier (d'après le calepinage)", "Au m² + chute",
// "Au panneau entier, chutes réutilisables reprises", translated.
std::string panel_mode_label(PanelMode mode);

// The list of the "Panneaux comptés" combo box: the three modes, the current
// one selected; a click stores the mode.
void panel_mode_options(PanelMode& mode);

// The costing rows inside the caller's two-column table: "Panneaux comptés",
// the offcut credit (resale mode only), the waste, the edge overlength and
// roll and, at the professional level, the margin and the tax rate ("Taxe
// de vente" in US dollars, "TVA" otherwise).
void costing_rows(PricingSettings& pricing, bool professional);

// The label of the tax row for the currency.
std::string tax_row_label(Currency currency);

// The five rows of labour rates inside the caller's table: hourly rates of
// the workshop and of the site, labour margin, delivery flat and per km,
// the money suffixes built from the currency symbol.
void labour_rate_rows(LaborSettings& labor, std::string_view symbol);

// "Main-d'œuvre : {} h, {} (avec marge : {})": the lines' hours (two
// decimals), their amount (cents added with saturation) and the amount with
// the labour margin, rounded to the cent (a non-finite product shows 0).
std::string labour_totals_text(const LaborSettings& labor, Currency currency, std::span<const LaborLine> lines);

// The labour section: rates, the table of the fourteen posts, the totals
// line, the rule text and "Rétablir les valeurs par défaut".
void labour_section(LaborSettings& labor, Currency currency, const std::map<LaborPost, double>& quantities,
                    std::span<const LaborLine> lines);

}  // namespace vq
