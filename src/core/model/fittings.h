#pragma once
// The hardware and assembly choices of a cabinet.

#include <cstdint>
#include <optional>
#include <string>

#include "model/hardware.h"

namespace vq {

enum class FeetKind : std::uint8_t { Feet, NoFeet };
enum class HangingKind : std::uint8_t { Rail, Screws, NoHanging };
enum class DamperKind : std::uint8_t { Integrated, Added, NoDamper };
enum class MitreJoint : std::uint8_t { Biscuits, Dowels, Glued, Connector };
enum class SlopeJoint : std::uint8_t { Fastener, Connector };

// Rows of System 32 holes, mm.
struct System32 {
    double pitch = 0;
    double front_offset = 0;
    double rear_offset = 0;
    double first = 0;  // height of the first hole above the bottom of the side
    double diameter = 0;
    double depth = 0;

    bool operator==(const System32&) const = default;
};

struct Mounting {
    FeetKind feet = FeetKind::Feet;
    HangingKind hanging = HangingKind::Rail;
    DamperKind dampers = DamperKind::Integrated;
    bool anti_tip = true;

    bool operator==(const Mounting&) const = default;
};

// Names refer to records of the hardware library.
struct FittingStyle {
    std::optional<System32> system32;
    std::optional<std::string> fastener;
    PlacementRule fastener_rule;
    std::optional<std::string> hinge;
    std::optional<std::string> shelf_pin;
    std::optional<std::string> runner;
    bool alignment_dowel = false;
    std::uint32_t shelf_pin_row = 1;  // holes per pin position without System 32
    bool hinge_door_pilots = false;
    Mounting mounting;
    MitreJoint mitre_joint = MitreJoint::Biscuits;
    SlopeJoint slope_joint = SlopeJoint::Fastener;
    std::optional<std::string> handle;  // the cabinet's fronts unless a front names its own

    bool operator==(const FittingStyle&) const = default;
};

// The fitting style of a new cabinet, and of a stored cabinet that names none.
FittingStyle default_fitting_style();

}  // namespace vq
