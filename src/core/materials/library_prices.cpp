#include "materials/library_prices.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "model/material_library.h"
#include "model/project.h"

namespace vq {

namespace {
// Beyond this unit in the last place (values of 2^44 and more) only an exact
// half counts: four units would reach values that are not halves.
constexpr double half_window_unit_limit = 0x1p-9;
}  // namespace

double round_to_scale(double x, double scale) {
    const double y = x * scale;
    const double f = std::floor(y);
    // A half is a value that lies on one, give or take the few units in the
    // last place that the decimal price and its product can be off by. A
    // window relative to the value would grow with it and take, from a few
    // thousand on, values near a half and then every value for one.
    const double magnitude = std::fabs(y);
    const double unit = std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
    const double offset = y - f - 0.5;
    const bool half = offset == 0 || (unit <= half_window_unit_limit && std::fabs(offset) <= 4 * unit);
    double steps;
    if (half) {
        double parity = std::fmod(f, 2.0);
        if (parity < 0) parity += 2;
        steps = parity == 0 ? f : f + 1;
    } else {
        steps = std::round(y);
    }
    return steps / scale;
}

namespace {
template <class Items>
void visit_priced_items(Items& items, const HardwarePriceVisitor& visitor) {
    for (auto& item : items) {
        visitor(item.name + ":u", item.unit_price);
        visitor(item.name + ":m", item.machining_price);
    }
}
}  // namespace

void visit_hardware_prices(HardwareLibrary& hardware, const HardwarePriceVisitor& visitor) {
    visit_priced_items(hardware.fasteners, visitor);
    visit_priced_items(hardware.hinges, visitor);
    visit_priced_items(hardware.shelf_pins, visitor);
    visit_priced_items(hardware.runners, visitor);
    visit_priced_items(hardware.accessories, visitor);
    visit_priced_items(hardware.handles, visitor);
    for (SlidingDef& kit : hardware.sliding) visitor(kit.name + ":u", kit.unit_price);
}

void visit_labor_prices(LaborSettings& labor, const PriceVisitor& visitor) {
    visitor("l:workshop", labor.workshop_rate, 100);
    visitor("l:site", labor.site_rate, 100);
    visitor("l:delivery", labor.delivery_flat, 100);
    visitor("l:km", labor.delivery_per_km, 100);
}

void visit_library_prices(MaterialLibrary& library, const PriceVisitor& visitor) {
    for (PanelMaterial& panel : library.panels) visitor("p:" + panel.name, panel.price_per_m2, 100);
    for (EdgeMaterial& band : library.edges) visitor("e:" + band.name, band.price_per_m, 1000);
    for (MarketOrigin& origin : library.market_origins) {
        if (origin.panel) visitor("op:" + origin.panel->name, origin.panel->price_per_m2, 100);
        if (origin.edge) visitor("oe:" + origin.edge->name, origin.edge->price_per_m, 1000);
    }
    visitor("m:groove", library.machining.groove_per_m, 10000);
    visitor("m:rebate", library.machining.rebate_per_m, 10000);
    visitor("m:calibrage", library.machining.calibrage_per_m, 10000);
    visit_hardware_prices(library.hardware, [&](std::string key, double& price) { visitor("h:" + key, price, 10000); });
    visit_labor_prices(library.pricing.labor, visitor);
}

namespace {
using PriceWalk = std::function<void(const PriceVisitor&)>;

// Every price `walk` reaches, converted from the values first entered kept in
// the library's `price_entry`.
void convert_prices(MaterialLibrary& library, const PriceWalk& walk, Currency target, double rate) {
    if (!(std::isfinite(rate) && rate > 0) || target == library.pricing.currency) {
        library.pricing.currency = target;
        return;
    }
    PriceEntry memory = library.price_entry ? std::move(*library.price_entry)
                                            : PriceEntry{library.pricing.currency, 1.0, {}};
    library.price_entry.reset();
    // Each price converts from its own first value: two entries may bear one
    // name, and so one key, with prices of their own. The memory keeps one
    // value a key, that of the first entry.
    std::vector<double> origins;
    std::map<std::string, double> remembered;
    walk([&](std::string key, double& price, double scale) {
        const auto known = memory.prices.find(key);
        const bool entered =
            known != memory.prices.end() && price == round_to_scale(known->second * memory.rate, scale);
        origins.push_back(entered ? known->second : price / memory.rate);
        remembered.try_emplace(std::move(key), origins.back());
    });
    const bool back_to_origin = target == memory.currency;
    const double cumulative = back_to_origin ? 1.0 : memory.rate * rate;
    std::size_t slot = 0;
    walk(
        [&](std::string, double& price, double scale) { price = round_to_scale(origins[slot++] * cumulative, scale); });
    if (!back_to_origin) library.price_entry = PriceEntry{memory.currency, cumulative, std::move(remembered)};
    library.pricing.currency = target;
}
}  // namespace

void convert_library_prices(MaterialLibrary& library, Currency target, double rate) {
    convert_prices(
        library, [&](const PriceVisitor& visitor) { visit_library_prices(library, visitor); }, target, rate);
}

void visit_project_prices(Project& project, const PriceVisitor& visitor) {
    visit_library_prices(project.library, visitor);
    for (Appliance& appliance : project.appliances) {
        const std::string key = "a:" + std::to_string(appliance.id);
        visitor(key + ":price", appliance.price, 100);
        visitor(key + ":purchase", appliance.purchase_price, 100);
    }
}

void convert_project_prices(Project& project, Currency target, double rate) {
    convert_prices(
        project.library, [&](const PriceVisitor& visitor) { visit_project_prices(project, visitor); }, target, rate);
}

}  // namespace vq
