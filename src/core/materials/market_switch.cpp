/*
 * Moves a project to another market, either by converting its prices or, when the memo left by an
 * earlier change is for the target market, by putting the remembered prices back. change_market
 * takes the memo out first, goes one of these two ways, and only then copies catalogue prices over
 * the result. A conversion writes a new memo together with the rate used, because that rate later
 * tells an edited price from an untouched one.
 */
#include "materials/market_switch.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include "materials/edge_band_catalogue.h"
#include "materials/library_prices.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"
#include "model/project.h"

namespace vq {

namespace {
struct MarketSettings {
    Currency currency;
    Units units;
    double vat_pct;
};

MarketSettings market_settings(MarketRegion region) {
    if (region == MarketRegion::Usa) return {Currency::Usd, Units::Imperial, 0.0};
    return {Currency::Eur, Units::Metric, 20.0};
}

// The prices kept in the memo, under the keys the library's prices have, a
// library material and the former material of a market origin alike.
std::map<std::string, double> memo_prices(MarketMemo& memo) {
    // The memo has one list for panels and one for edge bands, so each name is entered under both
    // prefixes and is found whether the material is now in the library or in an origin. When a
    // name occurs twice, the later entry wins.
    std::map<std::string, double> old;
    for (const auto& [name, price] : memo.panels) {
        old.insert_or_assign("p:" + name, price);
        old.insert_or_assign("op:" + name, price);
    }
    for (const auto& [name, price] : memo.edges) {
        old.insert_or_assign("e:" + name, price);
        old.insert_or_assign("oe:" + name, price);
    }
    old.insert_or_assign("m:groove", memo.machining.groove_per_m);
    old.insert_or_assign("m:rebate", memo.machining.rebate_per_m);
    old.insert_or_assign("m:calibrage", memo.machining.calibrage_per_m);
    visit_hardware_prices(memo.hardware, [&](std::string key, double& price) { old.insert_or_assign("h:" + key, price); });
    return old;
}

// Works in three steps whose order matters: find the untouched prices, convert, then overwrite the
// untouched ones with their memo value. The comparison needs the prices as they stand before the
// conversion. Edited prices and materials unknown to the memo keep the converted value.
std::size_t return_to_memo(Project& project, MarketMemo& memo, MarketRegion target, double rate) {
    MaterialLibrary& library = project.library;
    const std::map<std::string, double> old = memo_prices(memo);
    std::set<std::string> untouched;
    visit_library_prices(library, [&](std::string key, double& price, double scale) {
        const auto found = old.find(key);
        if (found == old.end()) return;
        // With a memo price of 10 and a memo rate of 1.1, a price now at 11 counts as untouched
        // and goes back to 10, while 12 counts as edited. The rounded and the plain product are
        // both accepted.
        if (price == round_to_scale(found->second * memo.rate, scale) || price == found->second * memo.rate)
            untouched.insert(std::move(key));
    });
    if (library.pricing.currency != market_currency(target)) convert_project_prices(project, memo.currency, rate);
    std::size_t restored = 0;
    visit_library_prices(library, [&](std::string key, double& price, double) {
        if (!untouched.contains(key)) return;
        price = old.at(key);
        if (!key.starts_with("m:") && !key.starts_with("h:")) ++restored;
    });
    // The settings come from the memo and not from market_settings, so a VAT rate changed by hand
    // before leaving comes back too.
    library.pricing.region = memo.region;
    library.pricing.currency = memo.currency;
    library.pricing.vat_pct = memo.vat_pct;
    library.pricing.units = memo.units;
    return restored;
}

// Must run before the conversion, while the library still holds the prices and settings of the
// market being left.
MarketMemo memo_of_current_market(const MaterialLibrary& library, double rate) {
    MarketMemo memo;
    memo.region = library.pricing.region;
    memo.currency = library.pricing.currency;
    memo.vat_pct = library.pricing.vat_pct;
    memo.units = library.pricing.units;
    memo.rate = rate;
    for (const PanelMaterial& panel : library.panels) memo.panels.emplace_back(panel.name, panel.price_per_m2);
    for (const MarketOrigin& origin : library.market_origins) {
        if (origin.panel) memo.panels.emplace_back(origin.panel->name, origin.panel->price_per_m2);
    }
    for (const EdgeMaterial& band : library.edges) memo.edges.emplace_back(band.name, band.price_per_m);
    for (const MarketOrigin& origin : library.market_origins) {
        if (origin.edge) memo.edges.emplace_back(origin.edge->name, origin.edge->price_per_m);
    }
    memo.hardware = library.hardware;
    memo.machining = library.machining;
    return memo;
}

template <class Material, class Catalogue, class Price>
std::size_t take_catalogue_prices(std::vector<Material>& library, const Catalogue& catalogue, Price price) {
    std::size_t taken = 0;
    for (const auto& item : catalogue) {
        const Material& offered = price.material(item);
        // Only the first library material with the name is considered, and it counts only when its
        // price differs.
        for (Material& own : library) {
            if (own.name != offered.name) continue;
            if (price.of(own) != price.of(offered)) {
                price.of(own) = price.of(offered);
                ++taken;
            }
            break;
        }
    }
    return taken;
}
}  // namespace

MarketSwitchResult change_market(Project& project, MarketRegion target, std::optional<double> rate,
                                 bool catalogue_prices) {
    MaterialLibrary& library = project.library;
    PricingSettings& pricing = library.pricing;
    const Currency target_currency = market_currency(target);
    // Without a given rate, the two rates per euro are divided: going to Usa from a currency at 1
    // per euro gives 1.1 / 1 = 1.1.
    const double used_rate =
        rate ? *rate : (target == MarketRegion::Usa ? 1.1 : 1.0) / market_rate_per_euro(pricing.currency);
    const double effective = pricing.currency == target_currency ? 1.0 : used_rate;
    MarketSwitchResult result{effective, 0, 0, pricing.region, target};

    std::optional<MarketMemo> memo = std::move(library.market_memo);
    // A moved-from optional still holds a value, hence the reset.
    library.market_memo.reset();
    if (memo && memo->region == target && memo->currency == target_currency) {
        result.restored = return_to_memo(project, *memo, target, used_rate);
    } else if (target != pricing.region || target_currency != pricing.currency) {
        MarketMemo left = memo_of_current_market(library, effective);
        if (pricing.currency != target_currency) convert_project_prices(project, target_currency, used_rate);
        const MarketSettings settings = market_settings(target);
        pricing.region = target;
        pricing.currency = settings.currency;
        pricing.units = settings.units;
        pricing.vat_pct = settings.vat_pct;
        library.market_memo = std::move(left);
    }

    // Runs last so that a catalogue price replaces a converted or restored one. On the way back
    // such a price no longer equals memo price times rate, unless the two happen to agree, and is
    // then converted like an edited price.
    if (catalogue_prices) {
        struct PanelPrice {
            const PanelMaterial& material(const CatalogueEntry& entry) const { return entry.material; }
            double& of(PanelMaterial& m) const { return m.price_per_m2; }
            double of(const PanelMaterial& m) const { return m.price_per_m2; }
        };
        struct EdgePrice {
            const EdgeMaterial& material(const EdgeMaterial& band) const { return band; }
            double& of(EdgeMaterial& m) const { return m.price_per_m; }
            double of(const EdgeMaterial& m) const { return m.price_per_m; }
        };
        result.catalogue_prices += take_catalogue_prices(library.panels, market_panel_catalogue(target), PanelPrice{});
        result.catalogue_prices += take_catalogue_prices(library.edges, default_edge_bands(target), EdgePrice{});
    }
    return result;
}

}  // namespace vq
