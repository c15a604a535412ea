#pragma once
// Appliances placed in the room.

#include <cstdint>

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

}  // namespace vq
