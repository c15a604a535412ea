// Hardware purchases with their descriptions, the fitting price of each item,
// and the grooves, rebates and recut edges of the parts, priced per metre.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "costing/cost_lines.h"
#include "costing/machining_text.h"
#include "costing/money.h"
#include "format/language.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "i18n/compound.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"

namespace vq {

namespace {

struct BuiltInHardwareText {
    std::string_view name;
    std::string_view description;
};

// Searched from the top by exact name, so the first of two rows with one name is used.
constexpr BuiltInHardwareText builtin_hardware_texts[] = {
#include "costing/hardware_descriptions.inc"
};

constexpr std::string_view partial_overlay_ending = ", recouvrement partiel";
constexpr std::string_view inset_door_ending = ", porte encloisonnée";
constexpr std::string_view cup_hinge_prefix = "Charnière à cuvette Ø35";

// Returns a pointer into the list, valid only while the list is not resized, or null when no name
// matches. The first of several equal names wins.
template <class Def>
const Def* find_hardware_named(const std::vector<Def>& list, std::string_view name) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const Def& d) { return d.name == name; });
    return found == list.end() ? nullptr : &*found;
}

// Gives the French text, which hardware_description uses as the translation key. Names with the
// cup hinge prefix are settled by their ending and never reach the table, so a table row for such
// a name would have no effect.
std::optional<std::string_view> builtin_description(std::string_view name) {
    // 26 is the prefix's length in UTF-8 bytes: 23 characters, of which è, à and Ø take two bytes
    // each.
    if (name.size() >= 26 && name.starts_with(cup_hinge_prefix)) {
        if (name.ends_with(partial_overlay_ending))
            return "Charnière Ø35, 110°, amortie, à clip, recouvrement partiel, embase hauteur 0, entraxe 37/32.";
        if (name.ends_with(inset_door_ending))
            return "Charnière Ø35, 110°, amortie, à clip, pour porte encloisonnée, embase hauteur 0, entraxe 37/32.";
        return "Charnière Ø35, 110°, amortie, à clip, recouvrement total, embase hauteur 0, entraxe 37/32.";
    }
    for (const BuiltInHardwareText& row : builtin_hardware_texts) {
        if (row.name == name) return row.description;
    }
    return std::nullopt;
}

// The first list that knows the name decides, so a name present in two lists takes the price of
// the one searched earlier. An unknown name costs 0 and still gets its line.
double hardware_unit_price(const HardwareLibrary& hw, std::string_view name) {
    if (const auto* d = find_hardware_named(hw.fasteners, name)) return d->unit_price;
    if (const auto* d = find_hinge(hw.hinges, name)) return d->unit_price;
    if (const auto* d = find_hardware_named(hw.shelf_pins, name)) return d->unit_price;
    if (const auto* d = find_hardware_named(hw.runners, name)) return d->unit_price;
    if (const auto* d = find_hardware_named(hw.accessories, name)) return d->unit_price;
    if (const auto* d = find_hardware_named(hw.handles, name)) return d->unit_price;
    if (const auto* d = find_hardware_named(hw.sliding, name)) return d->unit_price;
    return 0;
}

// Keeps the search order of hardware_unit_price, so that purchase and fitting prices come from the
// same entry. A name found only among the sliding items has a fitting price of 0.
double hardware_fitting_price(const HardwareLibrary& hw, std::string_view name) {
    if (const auto* d = find_hardware_named(hw.fasteners, name)) return d->machining_price;
    if (const auto* d = find_hinge(hw.hinges, name)) return d->machining_price;
    if (const auto* d = find_hardware_named(hw.shelf_pins, name)) return d->machining_price;
    if (const auto* d = find_hardware_named(hw.runners, name)) return d->machining_price;
    if (const auto* d = find_hardware_named(hw.accessories, name)) return d->machining_price;
    if (const auto* d = find_hardware_named(hw.handles, name)) return d->machining_price;
    return 0;
}

// The catalogue's own purchase wording of the first entry of that exact name.
const std::string* catalogue_purchase_spec(const HardwareLibrary& hw, std::string_view name) {
    if (const auto* d = find_hardware_named(hw.fasteners, name)) return &d->purchase_spec;
    // Hinges are matched by exact name here, whereas the prices and hardware_description also go
    // through find_hinge. The search stops at the first match even if its wording is empty.
    if (const auto* d = find_hardware_named(hw.hinges, name)) return &d->purchase_spec;
    if (const auto* d = find_hardware_named(hw.shelf_pins, name)) return &d->purchase_spec;
    if (const auto* d = find_hardware_named(hw.runners, name)) return &d->purchase_spec;
    if (const auto* d = find_hardware_named(hw.accessories, name)) return &d->purchase_spec;
    if (const auto* d = find_hardware_named(hw.sliding, name)) return &d->purchase_spec;
    return nullptr;
}

// Tries the catalogue's own wording, then the built-in text, then the wording of the hinge that
// find_hinge gives. The result is empty when none of them has anything.
std::string hardware_description(const HardwareLibrary& hw, std::string_view name) {
    const std::string* spec = catalogue_purchase_spec(hw, name);
    if (spec && !spec->empty()) return *spec;
    const HingeDef* hinge = find_hinge(hw.hinges, name);
    if (const auto builtin = builtin_description(name)) {
        std::string text(translate(*builtin, current_language()));
        // The built-in hinge texts all say 110°, so another opening angle is written over it: 155
        // replaces the figure, 110.4 leaves it. This runs after translation, so a translated text
        // must keep "110°" as it is for the replacement to work.
        if (hinge && std::fabs(hinge->opening_angle - 110) > 0.5) {
            text = replace_text(text, "110°", format_number(hinge->opening_angle) + "°");
        }
        return text;
    }
    return hinge ? hinge->purchase_spec : std::string();
}

// For these items the counted quantity is a length in millimetres, which add_hardware_lines
// divides by 1000.
bool sold_by_metre(const HardwareLibrary& hw, std::string_view name) {
    if (const auto* a = find_hardware_named(hw.accessories, name); a && a->per_metre) return true;
    const auto* h = find_hardware_named(hw.handles, name);
    return h && h->kind == HandleKind::Profile;
}

// For display only: prices and descriptions are looked up by the untranslated name. Sizes are
// turned into inches last, on the translated text.
std::string hardware_label(const PricingSettings& pricing, std::string_view name) {
    Language language = current_language();
    if (pricing.region == MarketRegion::Usa && language == Language::French) language = Language::English;
    std::string label = translate_compound(name, language);
    if (pricing.units == Units::Imperial) label = imperial_hardware_text(label);
    return label;
}

void add_hardware_lines(QuoteCosting& costing, std::span<const CabinetBuild> items, const MaterialLibrary& library,
                        std::span<const ExtraHardwareItem> extra) {
    // Keyed by name, so the same item in several cabinets or among the extras makes one line, and
    // the lines come out in byte order of the names.
    std::map<std::string, std::uint32_t> counts;
    for (const CabinetBuild& item : items) {
        for (const HardwareLine& line : item.hardware) {
            std::uint32_t& count = counts[line.name];
            // Added in 64 bits and capped at the 32-bit maximum, so a huge total stays at the
            // limit instead of wrapping round to a small one.
            count = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(std::uint64_t{count} + line.quantity, 4294967295ULL));
        }
    }
    for (const ExtraHardwareItem& item : extra) {
        std::uint32_t& count = counts[item.name];
        // An extra may be negative and take away from the count of the builds, which is why the
        // builds are summed first. Clamping it before the addition keeps the signed sum from
        // overflowing.
        const std::int64_t sum =
            std::int64_t{count} + std::clamp<std::int64_t>(item.count, -4294967296LL, 4294967296LL);
        // The floor of 0 applies after each extra, so their order matters: from 6, an extra of -10
        // gives 0 and a following +4 gives 4.
        count = static_cast<std::uint32_t>(std::clamp<std::int64_t>(sum, 0, 4294967295LL));
    }
    const HardwareLibrary& hw = library.hardware;
    for (const auto& [name, count] : counts) {
        if (count == 0) continue;
        const std::string label = hardware_label(library.pricing, name);
        const bool metres = sold_by_metre(hw, name);
        // A count of 2400 on an item sold by the metre becomes 2.4 m.
        const double quantity = metres ? count / 1000.0 : static_cast<double>(count);
        const std::string unit = metres ? std::string("m") : std::string(translate("u", current_language()));
        CostLine purchase = make_cost_line(label, quantity, unit, hardware_unit_price(hw, name));
        purchase.description = hardware_description(hw, name);
        costing.hardware_lines.push_back(std::move(purchase));
        // Each purchase line gets a fitting line with the same label, quantity and unit, even at
        // price 0, so the lines added here stay paired by position.
        costing.fitting_lines.push_back(make_cost_line(label, quantity, unit, hardware_fitting_price(hw, name)));
    }
}

void add_machining_lines(QuoteCosting& costing, std::span<const CabinetBuild> items, const MachiningPrices& prices) {
    // Totals are keyed by the finished description, so millings whose label, width and depth read
    // the same share one line, whichever part they are on.
    std::map<std::string, double> grooves;
    std::map<std::string, double> rebates;
    double recut_metres = 0;
    for (const CabinetBuild& item : items) {
        for (const BuiltPart& part : item.parts) {
            if (part.excluded) continue;
            for (const Machining& op : part.machining) {
                const auto* area = std::get_if<AreaMachining>(&op);
                // Only area millings of kind 0 (groove) and 1 (rebate) are priced per metre here;
                // other operations are passed over.
                if (!area || area->kind > 1) continue;
                const MillingKind kind = area->kind == 0 ? MillingKind::Groove : MillingKind::Rebate;
                // The smaller extent is taken as the width and the larger as the run, whichever
                // axis it follows: 4 by 600 is a groove 4 wide and 0.6 m long.
                const double small = std::min(area->extent_u, area->extent_v);
                const double large = std::max(area->extent_u, area->extent_v);
                auto& totals = kind == MillingKind::Groove ? grooves : rebates;
                totals[machining_description(kind, area->label, small, area->depth)] += large / 1000;
            }
            // An oversize part is recut along its whole perimeter: 600 by 400 adds 2 × (600 + 400)
            // / 1000 = 2 m.
            if (part.cut_oversize > 0) recut_metres += 2 * (part.length + part.width) / 1000;
        }
    }
    for (const auto& [text, metres] : grooves)
        costing.machining_lines.push_back(make_cost_line(text, metres, "m", prices.groove_per_m));
    for (const auto& [text, metres] : rebates)
        costing.machining_lines.push_back(make_cost_line(text, metres, "m", prices.rebate_per_m));
    if (recut_metres > 0) {
        costing.machining_lines.push_back(make_cost_line(std::string(translate("Calibrage", current_language())),
                                                         recut_metres, "m", prices.calibrage_per_m));
    }
}

}  // namespace

// Both steps append to the costing's lists, so a second call on the same costing would double the
// lines.
void add_hardware_and_machining_lines(QuoteCosting& costing, std::span<const CabinetBuild> items,
                                      const MaterialLibrary& library, std::span<const ExtraHardwareItem> extra) {
    add_hardware_lines(costing, items, library, extra);
    add_machining_lines(costing, items, library.machining);
}

}  // namespace vq
