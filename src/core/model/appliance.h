#pragma once
// Appliances placed in the room. Lengths in mm, angles in degrees.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "model/common.h"

namespace vq {

// The JSON names of the `kind` field follow this order.
enum class ApplianceKind : std::uint8_t {
    Fridge = 0,
    FridgeBuiltIn = 1,
    Freezer = 2,
    Dishwasher = 3,
    Oven = 4,
    Microwave = 5,
    Hob = 6,
    Hood = 7,
    Sink = 8,
    Range = 9,
    WashingMachine = 10,
    Dryer = 11,
    Other = 12,
};

inline constexpr int appliance_kind_count = 13;

// How far a dishwasher (or another appliance) is hidden behind decor fronts.
enum class Integration : std::uint8_t {
    Encastrable,     // its own door shows
    SemiIntegrable,  // the control strip shows above a decor front
    ToutIntegrable,  // a decor front over the full height
};

// The free space the appliance's instructions ask for on each side.
struct Clearances {
    double top = 0;
    double back = 0;
    double left = 0;
    double right = 0;
    double front = 0;  // the room needed to open the door

    bool operator==(const Clearances&) const = default;
};

struct Appliance {
    std::uint32_t id = 0;  // unique among the project's appliances
    ApplianceKind kind = ApplianceKind::Fridge;
    std::string name;
    double width = 0;  // along its own X
    double depth = 0;  // along its own Z
    double height = 0;
    V3 position;                // x, z: back-left corner of the footprint; y: underside above the floor
    double rotation_y_deg = 0;  // 0: the front faces +Z
    Clearances clearance;
    std::optional<std::pair<double, double>> cutout;  // (width, depth) to cut in the worktop
    Rgb color;
    bool flush = false;         // set flush in the worktop, rebate around the cut-out
    bool supplied = false;      // supplied by the workshop and carried on the quote at `price`
    double price = 0;           // selling price before tax
    double purchase_price = 0;  // cost before tax
    Integration integration = Integration::Encastrable;

    bool operator==(const Appliance&) const = default;
};

}  // namespace vq
