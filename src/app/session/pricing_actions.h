#pragma once
// The price commands of the open project that the prices tab carries out:
// currency conversion, currency symbol, market change, replacement by market
// equivalents, the global price adjustment and the labour defaults.
//
// The currency and market changes and the replacement touch every price at
// once: each records what the frame changed so far, writes a backup copy of
// the project file named with its reason, makes its change and records it as
// an undo step of its own, so that one undo takes all of it back.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/session/session.h"
#include "costing/library_merge.h"
#include "i18n/correction.h"
#include "materials/market_equivalents.h"
#include "model/enums_market.h"
#include "model/material_library.h"

namespace vq {

// The rate offered when going from one currency to another: units of `to`
// for one unit of `from`, from the indicative rates per euro.
double proposed_currency_rate(Currency from, Currency to);

// The rate as the conversion message writes it: the shortest decimal text
// that reads back as the value, with a point ("1.1", "0.85", "1").
std::string rate_text(double rate);

// Today's date (UTC calendar day of the system clock) as `format_date` writes it.
std::string today_date_text();

// Why converting every price of `library` to `target` at `rate` is refused:
// a converted price beyond what a saved project keeps, which the next opening
// would cut back. None when the conversion may be made.
std::optional<std::string> currency_conversion_refusal(const MaterialLibrary& library, Currency target, double rate);
// The text of that refusal, for the value `cut` that a change of every price at
// `rate` would leave to the next opening to correct.
std::string conversion_refusal_text(double rate, const Correction& cut);
// The same for a switch of the project's market (`change_market`), tried on
// a copy of the project.
std::optional<std::string> market_switch_refusal(const Project& project, MarketRegion target,
                                                 std::optional<double> rate, bool take_catalogue_prices);
// The same for a library file merged at a rate (`merge_library_file`), tried
// on a copy of the library.
std::optional<std::string> library_import_refusal(const MaterialLibrary& library, const LibraryFile& file,
                                                  const LibraryMergeOptions& options);

// "Convertir tous les prix": an empty or blank rate date becomes `today`,
// every price is converted to `target` at `rate` from its entered value and
// the currency becomes `target`. Backup reason "devise". The message
// "Prix convertis en {} au taux {}.", translated; the refusal above, with
// nothing changed, when the conversion may not be made.
std::string convert_project_currency(Session& session, Currency target, double rate, std::string_view today);

// "Changer seulement le symbole": the entry record dropped, no amount
// changed, the currency becomes `target`. Backup reason "devise". The
// message "Devise du projet : {}.", translated.
std::string change_currency_symbol(Session& session, Currency target);

// "Changer de marché": the project moves to `target` at the indicative rate,
// taking the catalogue prices of materials of the same name when asked.
// Backup reason "marche". The message "Marché « {} » : prix convertis au taux
// {}, {} prix d'origine retrouvés, {} prix repris du catalogue. Matériaux
// inchangés.", translated.
std::string switch_project_market(Session& session, MarketRegion target, bool take_catalogue_prices);

// "Remplacer ({})": the selected proposals applied for the project's market,
// thickness changes only when allowed. Backup reason "remplacement". The
// message "{} remplacement(s) appliqué(s). Un seul Ctrl+Z annule le tout." or,
// with refusals, "{} remplacement(s) appliqué(s), {} refusé(s) : {}".
std::string replace_by_market_equivalents(Session& session, std::span<const MarketEquivalent> selection,
                                          bool allow_thickness_change);

// The long market label, translated: "France (euro, mm, TVA)", "États-Unis (dollar, in/ft, sales tax)".
std::string market_long_label(MarketRegion market);

// What the adjustment row raises or lowers.
enum class PriceGroup : std::uint8_t { Panels, Edges, Machining };

// Multiplies a group of prices by 1 + pct / 100: panels rounded to the cent
// and edge bands to the thousandth (halves away from zero), both then marked
// as entered by the user; machining prices unrounded. Gives the refusal, and
// changes nothing, when a price would go beyond what a saved project keeps.
std::optional<std::string> adjust_library_prices(MaterialLibrary& library, PriceGroup group, double pct);

// The area of a raw sheet in m² (0 without a size).
double sheet_area_m2(const PanelMaterial& panel);

// A price typed per raw sheet: stored per m², rounded to the cent (halves
// away from zero), marked as entered. Nothing happens without a sheet size.
void set_price_per_sheet(PanelMaterial& panel, double sheet_price);

}  // namespace vq
