/*
 * Completes a project's panels and hardware library from the built-in catalogues, matching entries
 * by exact name. Items already in the library keep their prices, and missing ones are appended
 * with catalogue prices multiplied by `rate`. Existing entries are changed in two cases only: a
 * panel without a category, and a drawer system without a runner. Since each step skips what is
 * already there, running it a second time adds nothing more.
 */
#include "project/catalogue_topups.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "format/language.h"
#include "i18n/translate.h"
#include "materials/france_catalogue.h"
#include "materials/usa_catalogue.h"
#include "model/default_catalogue.h"
#include "model/hardware_defaults.h"

namespace vq {

namespace {

// The rows of the included table fill these fields by position, so their order must match the
// table's.
struct PricedName {
    std::string_view name;
    double unit_price;
};

// What sets a variant apart from the base hinge; everything else is copied from that hinge. Filled
// by position, like `PricedName`.
struct HingeVariant {
    std::string_view name;
    double opening_angle;
    double unit_price;
};

constexpr PricedName topup_fasteners[] = {
#include "topup_fasteners.inc"
};

constexpr HingeVariant cup_hinge_variants[] = {
#include "model/cup_hinge_variants.inc"
};

constexpr std::string_view base_cup_hinge = "Charnière à cuvette Ø35";

// The comparison is exact, so an item the user renamed counts as missing and its catalogue version
// is added beside it.
template <class Item>
bool holds_name(const std::vector<Item>& items, std::string_view name) {
    return std::ranges::any_of(items, [name](const Item& item) { return item.name == name; });
}

}  // namespace

void fill_missing_categories(std::vector<PanelMaterial>& panels) {
    // The catalogues are built only for a library that lacks a category: a
    // project saved by this version has them all, and building some seven
    // hundred entries would take about a tenth of its whole open.
    if (std::ranges::none_of(panels, [](const PanelMaterial& panel) { return panel.category.empty(); })) return;
    // France first: a name both markets carry takes the France entry's category.
    std::vector<CatalogueEntry> catalogue = default_panels_france();
    for (CatalogueEntry& entry : default_panels_usa()) catalogue.push_back(std::move(entry));
    fill_missing_categories_from(panels, catalogue);
}

// The first entry with the panel's name wins, so the order of `catalogue` decides between
// duplicates. A panel that matches nothing and isn't excluded keeps its empty category.
void fill_missing_categories_from(std::vector<PanelMaterial>& panels, std::span<const CatalogueEntry> catalogue) {
    for (PanelMaterial& panel : panels) {
        if (!panel.category.empty()) continue;
        const auto entry = std::ranges::find_if(
            catalogue, [&panel](const CatalogueEntry& e) { return e.material.name == panel.name; });
        if (entry != catalogue.end()) {
            panel.category = entry->material.category;
        } else if (panel.excluded) {
            // The label is stored in the language current at this moment.
            panel.category = translate("Éléments non fabriqués", current_language());
        }
    }
}

void add_missing_fasteners(HardwareLibrary& hardware, double rate) {
    std::vector<FastenerDef> candidates;
    for (const PricedName& row : topup_fasteners) {
        FastenerDef fastener;  // no rule, no drilling, nothing to machine
        fastener.name = std::string(row.name);
        fastener.unit_price = row.unit_price;
        candidates.push_back(std::move(fastener));
    }
    for (FastenerDef& fastener : default_drawer_fasteners()) candidates.push_back(std::move(fastener));

    for (FastenerDef& candidate : candidates) {
        // Checked against the growing list, so a name found in both sources is added once, with
        // the price of the table, which comes first.
        if (holds_name(hardware.fasteners, candidate.name)) continue;
        // Applied only to items being added: a price of 2 at a rate of 1.5 enters the library as
        // 3.
        candidate.unit_price *= rate;
        hardware.fasteners.push_back(std::move(candidate));
    }
}

void add_missing_hinges_and_accessories(HardwareLibrary& hardware, double rate) {
    const auto base = std::ranges::find_if(hardware.hinges, [](const HingeDef& h) { return h.name == base_cup_hinge; });
    // Without the base hinge there is nothing to copy from, so no variant is added; the
    // accessories below are still handled.
    if (base != hardware.hinges.end()) {
        // Copied before appending: the base hinge's place in the list may move.
        const HingeDef base_hinge = *base;
        for (const HingeVariant& variant : cup_hinge_variants) {
            if (holds_name(hardware.hinges, variant.name)) continue;
            // Starts from the library's own hinge, so changes the user made to it carry over to
            // the new variants, except for the three fields set next.
            HingeDef hinge = base_hinge;
            hinge.name = std::string(variant.name);
            hinge.opening_angle = variant.opening_angle;
            hinge.unit_price = variant.unit_price * rate;
            hardware.hinges.push_back(std::move(hinge));
        }
    }
    for (AccessoryDef& accessory : default_accessories()) {
        if (holds_name(hardware.accessories, accessory.name)) continue;
        accessory.unit_price *= rate;
        accessory.machining_price *= rate;
        hardware.accessories.push_back(std::move(accessory));
    }
}

// Returns the names of the drawer systems it altered. Added runners aren't reported, and no drawer
// system is ever added.
std::vector<std::string> update_drawer_runners(HardwareLibrary& hardware, double rate) {
    for (RunnerDef& runner : default_runners()) {
        if (holds_name(hardware.runners, runner.name)) continue;
        runner.unit_price *= rate;
        runner.machining_price *= rate;
        hardware.runners.push_back(std::move(runner));
    }

    const std::vector<DrawerSystemDef> built_in = default_drawer_systems();
    std::vector<std::string> changed;
    for (DrawerSystemDef& system : hardware.drawer_systems) {
        // A runner already set is left as it is, which also keeps the system out of the result on
        // a later call.
        if (system.runner) continue;
        const auto same =
            std::ranges::find_if(built_in, [&system](const DrawerSystemDef& b) { return b.name == system.name; });
        // A system of the user's own, or a built-in one that has no runner either, stays
        // unchanged.
        if (same == built_in.end() || !same->runner) continue;
        system.runner = same->runner;
        // Only filled when unset, so a value the library already holds survives.
        if (!system.undermount) system.undermount = same->undermount;
        changed.push_back(system.name);
    }
    return changed;
}

}  // namespace vq
