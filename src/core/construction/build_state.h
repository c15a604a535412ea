#pragma once
// The working state of building one cabinet, handed to every construction
// step, and the free space of an interior node handed down the division.

#include <cstdint>
#include <string>
#include <vector>

#include "format/language.h"
#include "model/cabinet.h"
#include "model/cabinet_build.h"
#include "model/material_library.h"

namespace vq {

// The settings a build depends on, read once when it starts so that a build
// on a background thread gives the same result as one on the interface
// thread, whatever the user changes meanwhile.
struct BuildSettings {
    Language language = Language::French;
    std::uint8_t length_rounding = 0;  // 0: 0.5 mm, 1: 0.1 mm, 2 and above: 1 mm

    bool operator==(const BuildSettings&) const = default;
};

// The settings in force on the calling thread now.
BuildSettings current_build_settings();

// One interior opening that holds mobile shelves, in cabinet coordinates.
struct ShelfBay {
    double x_min = 0;
    double x_max = 0;
    double y_bottom = 0;
    double y_top = 0;

    bool operator==(const ShelfBay&) const = default;
};

enum class BorderKind : std::uint8_t {
    Divider,  // a fixed shelf or upright shared with the neighbouring space: fronts overlay half of it
    Carcass,  // a side, the bottom or the top: fronts overlay all of it
};

struct SpaceBorder {
    double thickness = 0;
    BorderKind kind = BorderKind::Carcass;
};

// The free space of an interior node; the depth is not part of it.
struct ZoneSpace {
    double x0 = 0;
    double x1 = 0;
    double y0 = 0;
    double y1 = 0;
    SpaceBorder left;
    SpaceBorder right;
    SpaceBorder bottom;
    SpaceBorder top;
};

// The back as built: a grooved back taking its groove depth from the body
// material has `overlap` already replaced.
struct BuildState {
    BuildState(const Cabinet& cabinet_, const MaterialLibrary& library_, BuildSettings settings_)
        : cabinet(cabinet_), library(library_), settings(settings_) {}

    const Cabinet& cabinet;
    const MaterialLibrary& library;
    BuildSettings settings;

    std::vector<BuiltPart> parts;
    std::vector<BilanFinding> warnings;
    std::vector<ShelfBay> shelf_bays;
    std::vector<HardwareLine> hardware;  // the construction tally (rails...)
    std::vector<RailInstance> rails;

    BackStyle back;
    double body_thickness = 19;  // T
    double inner_depth = 0;      // D: z of the front of the carcass
    double rear_clearance = 0;   // separators.fixed_rear_clearance, in front of the back
    double rear_limit = 0;       // z where the usable interior of the current leaf begins
    double sliding_reserve = 0;
    std::uint32_t drawer_counter = 0;
};

}  // namespace vq
