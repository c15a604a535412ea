#pragma once
// The body of the materials window's "Prix et devise" tab: the project's
// currency and market with their confirmation panels, the market-equivalents
// preview, the price display units, the costing settings, the price tables
// and the labour section.

#include <string>

#include "model/enums_market.h"

namespace vq {

struct App;
struct MaterialLibrary;
struct MaterialsWindowState;

void show_prices_tab(App& app, MaterialsWindowState& state);

// "EUR (€) · Euro": the code, the symbol in parentheses, a middle dot and the name.
std::string currency_choice_label(Currency currency);

// The note on the currency the prices were entered in (with the rate date
// when the library has an entry record and a date), translated.
std::string entry_currency_note(const MaterialLibrary& library);

// The short market list of the catalogue browser's combo box: "France" and
// "États-Unis", the current one selected; a click sets `market`.
void short_market_options(MarketRegion& market);

// A currency chosen in the grid: pending with the rate offered, or nothing
// pending when it is the project's own currency.
void choose_currency(MaterialsWindowState& state, Currency project_currency, Currency chosen);

// A market chosen in the grid: pending, or nothing pending when it is the project's.
void choose_market(MaterialsWindowState& state, MarketRegion project_market, MarketRegion chosen);

// "Remplacer par des équivalents du marché…": the proposals of the project's
// market become the preview (those that change cabinets unticked), or the
// notice says there is nothing to propose. Nothing in the project changes.
void open_equivalents_preview(App& app, MaterialsWindowState& state);

}  // namespace vq
