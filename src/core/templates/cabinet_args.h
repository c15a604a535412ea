#pragma once
// The flat set of named arguments by which the assistant's tools describe a
// cabinet to create or change; every key is optional. Lengths in mm, angles
// in degrees.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq {

// One compartment of a grid, in reading order.
struct CompartmentSpec {
    std::optional<std::string> front;
    std::optional<std::uint32_t> drawers;
    std::optional<std::uint32_t> mobile_shelves;
    std::optional<std::string> rail;

    bool operator==(const CompartmentSpec&) const = default;
};

struct CabinetArgs {
    std::optional<double> width, height, depth, plinth_elevation, shelf_clearance, back_groove_depth, back_setback,
        rail_height, drawer_box_height, drawer_slide_length, roof_low_height, x, y, z, rotation_y_deg;
    std::optional<std::string> name, template_name, feet, hanging, dampers, mitre_joint, slope_joint, front, back,
        assembly, body_material, faces_material, back_material, drawer_bottom_material, drawer_box_material,
        shelf_material, shelf_load, drawer_bottom_fixing, drawer_system, drawer_preset, roof_low_side;
    std::optional<std::uint32_t> columns, rows, mobile_shelves, drawers;
    std::optional<bool> reserve_front, anti_tip, shelf_stiffener, back_split, back_grain_across;
    std::optional<std::vector<double>> column_widths, row_heights;
    std::optional<std::vector<std::optional<double>>> drawer_heights;
    std::optional<std::vector<CompartmentSpec>> compartments;

    bool operator==(const CabinetArgs&) const = default;
};

}  // namespace vq
