/*
 * Carries out the price commands of the open project. Conversion and market switch are first tried
 * on a copy, and a price that the next opening would cut back becomes a refusal text, leaving the
 * session untouched. An accepted change then runs through one shared wrapper that isolates it in
 * the history and backs the project up first. The symbol change and the replacement by equivalents
 * go straight to that wrapper. The percentage adjustment and the price per sheet work on bare
 * library data, recording no step and writing no backup themselves.
 */
#include "app/session/pricing_actions.h"

#include <chrono>
#include <charconv>
#include <cmath>
#include <functional>

#include "app/session/recovery.h"
#include "costing/money.h"
#include "format/dates.h"
#include "format/language.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_prices.h"
#include "materials/market_switch.h"
#include "model/currency_code.h"
#include "project/backups.h"
#include "project/numeric_ranges.h"

namespace vq {

namespace pricing_actions_detail {

// A change of every price at once: what the frame changed before it is
// recorded on its own, the backup copy written, the change made and
// recorded as a step of its own, and the next change kept out of it.
void grouped_change(Session& session, BackupReason reason, const std::function<void()>& change) {
    commit_edit(session);
    session.history.break_merge();
    // Stays ahead of the change: afterwards the session already holds the new prices and the copy
    // could no longer bring back the old ones.
    backup_before_operation(session, reason);
    // Runs before this function returns, which is why callers may capture their locals by
    // reference.
    change();
    commit_edit(session);
    session.history.break_merge();
}

// The scale is the number of steps per unit: with 100, 12.347 becomes 1234.7, then 1235, then
// 12.35.
double round_away(double value, double scale) { return std::round(value * scale) / scale; }

// The refusal of prices changed at `rate` from `before` into `after` when the
// next opening of the saved project would cut one of them back.
std::optional<std::string> kept_price_refusal(const MaterialLibrary& after, const MaterialLibrary& before,
                                              double rate) {
    // The changed library goes first and the one it came from second. The rate plays no part in
    // the check and only appears in the text.
    const std::optional<Correction> cut = library_correction_on_opening(after, before);
    if (!cut) return std::nullopt;
    return conversion_refusal_text(rate, *cut);
}

}  // namespace pricing_actions_detail

// Both rates are per euro, so the division cancels the euro: with 1.1 for the target and 1 for the
// source the result is 1.1, and about 0.909 the other way.
double proposed_currency_rate(Currency from, Currency to) { return indicative_rate(to) / indicative_rate(from); }

std::string rate_text(double rate) {
    char buffer[64];
    // Without a precision argument the output is the shortest that reads back exactly, whatever
    // the locale. It always fits in 64 characters and has no terminating zero, hence the length
    // taken from the end pointer.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, rate);
    return std::string(buffer, written.ptr);
}

std::string today_date_text() {
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day date{days};
    return format_date(static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

std::optional<std::string> currency_conversion_refusal(const MaterialLibrary& library, Currency target, double rate) {
    MaterialLibrary converted = library;
    convert_library_prices(converted, target, rate);
    return pricing_actions_detail::kept_price_refusal(converted, library, rate);
}

std::string conversion_refusal_text(double rate, const Correction& cut) {
    return translate_and_fill("Conversion au taux {} refusée : « {} » ({}) passerait à {}, au-delà des {} qu'un projet "
                              "enregistré garde au plus. Vérifiez le taux.",
                              {rate_text(rate), cut.object, cut.field, cut.read, cut.kept});
}

std::optional<std::string> market_switch_refusal(const Project& project, MarketRegion target,
                                                 std::optional<double> rate, bool take_catalogue_prices) {
    Project trial = project;
    // The rate may be absent, so the refusal quotes the one the trial reports having used.
    const MarketSwitchResult tried = change_market(trial, target, rate, take_catalogue_prices);
    return pricing_actions_detail::kept_price_refusal(trial.library, project.library, tried.rate);
}

std::optional<std::string> library_import_refusal(const MaterialLibrary& library, const LibraryFile& file,
                                                  const LibraryMergeOptions& options) {
    MaterialLibrary trial = library;
    const LibraryMergeReport merged = merge_library_file(trial, file, options);
    return pricing_actions_detail::kept_price_refusal(trial, library, merged.price_factor);
}

std::string convert_project_currency(Session& session, Currency target, double rate, std::string_view today) {
    // Checked before the wrapper is entered, so that a refusal leaves neither a backup nor an undo
    // step.
    if (auto refusal = currency_conversion_refusal(session.project.library, target, rate)) return std::move(*refusal);
    pricing_actions_detail::grouped_change(session, BackupReason::Devise, [&] {
        MaterialLibrary& library = session.project.library;
        // Set inside the change so that one undo takes the date back with the prices. A date
        // already filled in is kept.
        if (trim_white_space(library.pricing.rate_date).empty()) library.pricing.rate_date = std::string(today);
        convert_project_prices(session.project, target, rate);
    });
    return translate_and_fill("Prix convertis en {} au taux {}.", {currency_code(target), rate_text(rate)});
}

std::string change_currency_symbol(Session& session, Currency target) {
    pricing_actions_detail::grouped_change(session, BackupReason::Devise, [&] {
        session.project.library.price_entry.reset();
        session.project.library.pricing.currency = target;
    });
    return translate_and_fill("Devise du projet : {}.", {currency_code(target)});
}

std::string market_long_label(MarketRegion market) {
    // Every market other than the American one gets the French label, so a further market needs
    // its own case here.
    return std::string(translate(market == MarketRegion::Usa ? "États-Unis (dollar, in/ft, sales tax)"
                                                               : "France (euro, mm, TVA)",
                                 current_language()));
}

std::string switch_project_market(Session& session, MarketRegion target, bool take_catalogue_prices) {
    // The trial takes the same arguments as the real switch below; if they differed, the check
    // would cover another change than the one made.
    if (auto refusal = market_switch_refusal(session.project, target, std::nullopt, take_catalogue_prices)) {
        return std::move(*refusal);
    }
    MarketSwitchResult result;
    pricing_actions_detail::grouped_change(session, BackupReason::Marche, [&] {
        result = change_market(session.project, target, std::nullopt, take_catalogue_prices);
    });
    return translate_and_fill(
        "Marché « {} » : prix convertis au taux {}, {} prix d'origine retrouvés, {} prix repris du catalogue. "
        "Matériaux inchangés.",
        {market_long_label(target), format_number(result.rate), std::to_string(result.restored),
         std::to_string(result.catalogue_prices)});
}

std::string replace_by_market_equivalents(Session& session, std::span<const MarketEquivalent> selection,
                                          bool allow_thickness_change) {
    MarketApplyResult result;
    pricing_actions_detail::grouped_change(session, BackupReason::Remplacement, [&] {
        result = apply_market_equivalents(session.project, session.project.library.pricing.region, selection,
                                          allow_thickness_change);
    });
    // A refused proposal does not cancel the others: the applied ones stay, in the same undo step,
    // and the refusals are listed after the counts.
    if (result.refused.empty()) {
        return translate_and_fill("{} remplacement(s) appliqué(s). Un seul Ctrl+Z annule le tout.",
                                  {std::to_string(result.applied)});
    }
    return translate_and_fill("{} remplacement(s) appliqué(s), {} refusé(s) : {}",
                              {std::to_string(result.applied), std::to_string(result.refused.size()),
                               join_with_separator(result.refused, " ; ")});
}

namespace {

void adjust_prices_of(MaterialLibrary& library, PriceGroup group, double pct) {
    using pricing_actions_detail::round_away;
    // 10 gives 1.1 and -5 gives 0.95. Successive adjustments multiply: 10 then -10 leaves 0.99 of
    // the start, before rounding.
    const double factor = 1 + pct / 100;
    switch (group) {
    case PriceGroup::Panels:
        for (PanelMaterial& panel : library.panels) {
            panel.price_per_m2 = round_away(panel.price_per_m2 * factor, 100);
            panel.price_source = PriceSource::Unknown;
        }
        break;
    case PriceGroup::Edges:
        for (EdgeMaterial& edge : library.edges) {
            // A thousandth keeps small changes on low prices per metre: 0.453 raised by 10 % gives
            // 0.4983, stored as 0.498, where cents would give 0.50.
            edge.price_per_m = round_away(edge.price_per_m * factor, 1000);
            edge.price_source = PriceSource::Unknown;
        }
        break;
    case PriceGroup::Machining:
        library.machining.groove_per_m *= factor;
        library.machining.rebate_per_m *= factor;
        library.machining.calibrage_per_m *= factor;
        break;
    }
}

}  // namespace

std::optional<std::string> adjust_library_prices(MaterialLibrary& library, PriceGroup group, double pct) {
    // Made on a copy first: clicks repeated past the largest price a saved
    // project keeps would otherwise be cut back, each price on its own, at
    // the next opening.
    MaterialLibrary adjusted = library;
    adjust_prices_of(adjusted, group, pct);
    if (const std::optional<Correction> cut = library_correction_on_opening(adjusted, library)) {
        return translate_and_fill(
            "Ajustement de {} % refusé : « {} » ({}) passerait à {}, au-delà des {} qu'un projet "
            "enregistré garde au plus.",
            {format_number(pct), cut->object, cut->field, cut->read, cut->kept});
    }
    // The only write to the caller's library, reached once the check has passed. It replaces the
    // panels and edges as a whole, so references to them taken before the call must not be used
    // afterwards.
    library = std::move(adjusted);
    return std::nullopt;
}

// Sides are in millimetres: 2500 by 2000 gives 5 m².
double sheet_area_m2(const PanelMaterial& panel) { return panel.sheet[0] * panel.sheet[1] / 1'000'000; }

void set_price_per_sheet(PanelMaterial& panel, double sheet_price) {
    const double area = sheet_area_m2(panel);
    // Written as a negation so that a NaN area stops here too, along with zero and negative ones;
    // dividing by zero would store an infinite price.
    if (!(area > 0)) return;
    // The sheet price read back can differ slightly: 58.99 for 5 m² is stored as 11.80 per m²,
    // which makes 59.00 per sheet.
    panel.price_per_m2 = pricing_actions_detail::round_away(sheet_price / area, 100);
    panel.price_source = PriceSource::Unknown;
}

}  // namespace vq
