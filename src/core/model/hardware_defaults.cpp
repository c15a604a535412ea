#include "model/hardware_defaults.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "i18n/placeholders.h"

namespace vq {

namespace {

const std::vector<double> runner_lengths{250, 300, 350, 400, 450, 500, 550, 600, 650};
const std::vector<double> wooden_side_heights{70, 90, 120, 150, 180, 200};
const std::vector<double> metal_side_heights{69, 84, 116, 167, 199};

// Bar handles: centre distances (whole millimetres, as the names show them) and prices.
constexpr int bar_centres[] = {96, 128, 160, 192, 224, 256, 320, 448};
constexpr double bar_prices[] = {4.2, 4.8, 5.6, 6.4, 7.2, 8, 9.6, 13.5};
static_assert(std::size(bar_centres) == std::size(bar_prices));
constexpr double bar_overhang = 32;  // overall size beyond the centre distance
constexpr double bar_machining = 0.3;

}  // namespace

std::vector<SlidingDef> default_sliding_kits() {
    return {SlidingDef{.name = "Kit porte coulissante (rails + roulettes)",
                       .purchase_spec = "",
                       .unit_price = 14,
                       .top_allowance = 25,
                       .bottom_allowance = 15,
                       .track_pitch = 21,
                       .front_clearance = 2}};
}

UndermountPrep default_undermount_prep() {
    return UndermountPrep{.notch_width = 33,
                          .notch_height = 13,
                          .hook_diameter = 6,
                          .hook_depth = 10,
                          .hook_edge = 7,
                          .hook_height = 11,
                          .under_bottom_clearance = 27.5,
                          .top_clearance = 7,
                          .screw_above_bottom = 9.5,
                          .max_side_thickness = 16};
}

DrawerSystemDef default_wooden_drawer_system() {
    return DrawerSystemDef{.name = "Coulisse à billes",
                           .max_load = std::nullopt,
                           .metal_box = false,
                           .side_clearance = 13,
                           .lengths = runner_lengths,
                           .length_deduction = 0,
                           .side_heights = wooden_side_heights,
                           .bottom_width_deduction = 75,
                           .back_width_deduction = 87,
                           .bottom_length_deduction = 24,
                           .wood_joint = WoodJoint::dowels,
                           .runner = "Coulisses à billes (paire)",
                           .undermount = std::nullopt};
}

std::vector<DrawerSystemDef> default_drawer_systems() {
    DrawerSystemDef undermount = default_wooden_drawer_system();
    undermount.name = "Coulisse invisible sous tiroir";
    undermount.side_clearance = 5;
    undermount.length_deduction = 10;
    undermount.runner = "Coulisses invisibles à amortisseur (paire)";
    undermount.undermount = default_undermount_prep();

    DrawerSystemDef metal = default_wooden_drawer_system();
    metal.name = "Coffre métal préfabriqué";
    metal.metal_box = true;
    metal.side_heights = metal_side_heights;
    metal.runner = std::nullopt;

    return {default_wooden_drawer_system(), std::move(undermount), std::move(metal)};
}

// The chart's record starts at the built-in values.
HingeChart default_hinge_chart() { return HingeChart{}; }

ShelfSpanTable default_shelf_span_table() {
    return ShelfSpanTable{
        .particle = {{16, {800, 700, 600}}, {19, {900, 850, 750}}, {22, {1050, 950, 850}}, {25, {1150, 1050, 950}}},
        .mdf_factor = 1.05,
        .plywood_factor = 1.2,
        .wood_factor = 1.3,
        .glass = {{8, {600, 450, 350}}},
        .stiffener_factor = 1.25,
        .error_ratio = 1.3,
        .deflection = 200};
}

std::vector<HandleDef> default_handles() {
    std::vector<HandleDef> handles;
    handles.reserve(std::size(bar_centres) + 4);
    for (std::size_t i = 0; i < std::size(bar_centres); ++i) {
        const double centres = bar_centres[i];
        handles.push_back(HandleDef{.name = fill_placeholders("Poignée barre {} mm", {std::to_string(bar_centres[i])}),
                                    .kind = HandleKind::Bar,
                                    .centres = centres,
                                    .size = centres + bar_overhang,
                                    .finish = HandleFinish::BrushedSteel,
                                    .unit_price = bar_prices[i],
                                    .machining_price = bar_machining});
    }
    handles.push_back(
        {"Poignée coquille encastrée 96 mm", HandleKind::Recessed, 96, 36, HandleFinish::Chrome, 6.5, 1.5});
    handles.push_back({"Bouton Ø30", HandleKind::Knob, 30, 28, HandleFinish::MatteBlack, 3.2, 0.15});
    handles.push_back({"Profil gorge aluminium", HandleKind::Profile, 0, 0, HandleFinish::Aluminium, 18, 0});
    handles.push_back({"Sans poignée (pousse-lâche)", HandleKind::PushOpen, 0, 0, HandleFinish::MatteBlack, 0, 0});
    return handles;
}

}  // namespace vq
