#pragma once
// Every price of a materials library under a text key and a decimal scale, and
// the conversion of all of them to another currency from the prices as first
// entered, rounded once, so that converting back and forth never drifts.

#include <functional>
#include <string>

#include "model/enums_market.h"

namespace vq {

struct HardwareLibrary;
struct LaborSettings;
struct MaterialLibrary;
struct Project;

// Called with the price's key, the price (read and written in place) and its
// scale, the number of rounding steps per currency unit.
using PriceVisitor = std::function<void(std::string key, double& price, double scale)>;
using HardwarePriceVisitor = std::function<void(std::string key, double& price)>;

// x × scale rounded to an integer, a half step (within four units in the
// last place of x × scale, below 2^44; exactly beyond) to the even neighbour
// and anything else to the nearest; divided by the scale again.
double round_to_scale(double x, double scale);

// Name + ":u" with the unit price then name + ":m" with the machining price of
// every item of `fasteners`, `hinges`, `shelf_pins`, `runners`, `accessories`
// and `handles`, in this order; then name + ":u" of each sliding-door kit.
void visit_hardware_prices(HardwareLibrary& hardware, const HardwarePriceVisitor& visitor);

// "l:workshop", "l:site", "l:delivery" and "l:km", scale 100.
void visit_labor_prices(LaborSettings& labor, const PriceVisitor& visitor);

// "p:" + name of each panel (100), "e:" + name of each edge band (1000), the
// former panel "op:" and edge band "oe:" of each market origin, the three
// machining prices "m:groove", "m:rebate", "m:calibrage" (10000), the hardware
// prices under "h:" (10000), then the labour prices.
void visit_library_prices(MaterialLibrary& library, const PriceVisitor& visitor);

// Converts every price to the target currency at the rate (target units per
// unit of the current currency), from the values first entered kept in
// `price_entry`; a price edited since the last conversion is taken as newly
// entered. A rate that is not a positive finite number, or the current
// currency as target, only sets the currency.
void convert_library_prices(MaterialLibrary& library, Currency target, double rate);

// The library's prices, then for each appliance "a:" + id + ":price" with its
// selling price and "a:" + id + ":purchase" with its purchase price (100).
void visit_project_prices(Project& project, const PriceVisitor& visitor);

// The conversion above over every price of the project: the library's and
// the appliances', which are in the same currency and must stay so. The
// appliances' entered prices are kept in the library's `price_entry` beside
// the others.
void convert_project_prices(Project& project, Currency target, double rate);

}  // namespace vq
