#pragma once
// What building one cabinet gives: its manufactured parts, the findings of
// construction, the hardware tally, the handles placed on its fronts and its
// wardrobe rails. A plain value that holds no reference to the cabinet or the
// library it was built from.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/bilan_finding.h"
#include "model/built_part.h"
#include "model/hardware.h"

namespace vq {

// One line of the hardware tally: a catalogue name or a fixed name, and a
// quantity in pieces (in millimetres for a handle profile). One line per name.
struct HardwareLine {
    std::string name;
    std::uint32_t quantity = 0;

    bool operator==(const HardwareLine&) const = default;
};

// One handle placed on a front.
struct HandleMark {
    std::string part_id;          // the front's id
    std::array<double, 3> min{};  // box the handle occupies, cabinet coordinates
    std::array<double, 3> max{};
    double projection = 0;  // how far it stands out of the front
    double length = 0;      // the handle's size; a knob's centres
    HandleKind kind = HandleKind::Bar;
    HandleFinish finish = HandleFinish::BrushedSteel;

    bool operator==(const HandleMark&) const = default;
};

// One wardrobe rail.
struct RailInstance {
    std::string id;  // "<zone path>/tringle"
    std::array<double, 3> start{};
    std::array<double, 3> end{};
    std::uint32_t zone = 0;

    bool operator==(const RailInstance&) const = default;
};

// The result of building one cabinet. Construction's findings name the
// cabinet in `object_id`; their level is Warning or Error.
struct CabinetBuild {
    std::string name;
    std::vector<BuiltPart> parts;          // in the order they were made
    std::vector<BilanFinding> warnings;    // in the order they were raised
    std::vector<HardwareLine> hardware;
    std::vector<HandleMark> handles;
    std::vector<RailInstance> rails;
    std::array<double, 3> position{};      // copies of the cabinet's placement
    double rotation_y_deg = 0;
    double shelf_side_play = 1;  // play per side of the mobile shelves, 0..5
    std::uint32_t cabinet_id = 0;

    bool operator==(const CabinetBuild&) const = default;
};

}  // namespace vq
