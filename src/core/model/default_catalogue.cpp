/*
 * Builds the built-in hardware catalogue from constant tables of rows. Each row holds what differs
 * between items of a kind, and the hinge_common and runner_common values supply what the items
 * share. Rows become records that own their text and lists, and default_hardware_library then
 * gathers these with the results of the other default functions into one new library.
 */
#include "model/default_catalogue.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "model/hardware_defaults.h"

namespace vq {

namespace {

#include "default_catalogue.inc"

// One record per row of a data table, in table order.
template <class Row, std::size_t n, class Make>
auto records_of(const Row (&rows)[n], Make make) {
    // The record type is whatever make returns, deduced without calling it. The row count comes
    // from the array type, so adding a row to a table needs no change here.
    std::vector<decltype(make(rows[0]))> records;
    records.reserve(n);
    for (const Row& row : rows) records.push_back(make(row));
    return records;
}

FastenerDef make_fastener(const FastenerRow& row) {
    // Designated initialisers must follow the declaration order of the struct, here and in the
    // other makers. A member left out silently takes its default, so a new member in a definition
    // needs a look at each maker.
    return FastenerDef{.name = std::string(row.name),
                       .rule = row.rule,
                       .purchase_spec = "",
                       .unit_price = row.unit_price,
                       .machining_price = row.machining_price,
                       .ops = {row.ops.begin(), row.ops.end()}};
}

// Every hinge is the standard one with its own name, angle and price.
HingeDef make_hinge(const HingeRow& row) {
    // Only name, opening angle and unit price come from the row. A change to hinge_common
    // therefore reaches every hinge, and a hinge drilled differently would need those values moved
    // into its row.
    return HingeDef{.name = std::string(row.name),
                    .opening_angle = row.opening_angle,
                    .door_screw_spacing = hinge_common.door_screw_spacing,
                    .door_screw_offset = hinge_common.door_screw_offset,
                    .purchase_spec = "",
                    .unit_price = row.unit_price,
                    .machining_price = hinge_common.machining_price,
                    .cup_diameter = hinge_common.cup_diameter,
                    .cup_depth = hinge_common.cup_depth,
                    .cup_edge_distance = hinge_common.cup_edge_distance,
                    .rule = hinge_common.rule,
                    .plate_holes = {hinge_common.plate_holes.begin(), hinge_common.plate_holes.end()},
                    .plate_diameter = hinge_common.plate_diameter,
                    .plate_depth = hinge_common.plate_depth};
}

// The only pin comes from a single row rather than a table, so it does not pass through
// records_of.
ShelfPinDef catalogue_shelf_pin() {
    return ShelfPinDef{.name = std::string(shelf_pin_row.name),
                       .purchase_spec = "",
                       .unit_price = shelf_pin_row.unit_price,
                       .machining_price = shelf_pin_row.machining_price,
                       .diameter = shelf_pin_row.diameter,
                       .depth = shelf_pin_row.depth,
                       .front_offset = shelf_pin_row.front_offset,
                       .rear_offset = shelf_pin_row.rear_offset,
                       .below = shelf_pin_row.below};
}

}  // namespace

std::vector<FastenerDef> default_drawer_fasteners() {
    return records_of(drawer_fastener_rows, [](const PricedRow& row) {
        // A priced row has no rule, machining price or operations. It is completed here as a full
        // fastener row with none, 0 and an empty list, so that make_fastener remains the one place
        // where a FastenerDef is filled in. The values are positional and must follow the member
        // order of FastenerRow.
        return make_fastener(FastenerRow{row.name, std::nullopt, row.unit_price, 0, {}});
    });
}

std::vector<RunnerDef> default_runners() {
    return records_of(runner_rows, [](const PricedRow& row) {
        // Name and unit price are the row's; all drilling values and the machining price are
        // common. The side hole positions are copied, so editing one runner's list later does not
        // alter another's.
        return RunnerDef{.name = std::string(row.name),
                         .purchase_spec = "",
                         .unit_price = row.unit_price,
                         .machining_price = runner_common.machining_price,
                         .side_hole_z = {runner_common.side_hole_z.begin(), runner_common.side_hole_z.end()},
                         .side_hole_dy = runner_common.side_hole_dy,
                         .diameter = runner_common.diameter,
                         .depth = runner_common.depth,
                         .front_hole_edge = runner_common.front_hole_edge,
                         .front_hole_diameter = runner_common.front_hole_diameter,
                         .front_hole_depth = runner_common.front_hole_depth,
                         .slide_height = runner_common.slide_height,
                         .box_pilot_diameter = runner_common.box_pilot_diameter,
                         .box_pilot_depth = runner_common.box_pilot_depth};
    });
}

std::vector<AccessoryDef> default_accessories() {
    return records_of(accessory_rows, [](const AccessoryRow& row) {
        // Nothing is shared between accessories: even the machining price and the per-metre flag
        // come from the row.
        return AccessoryDef{.name = std::string(row.name),
                            .purchase_spec = "",
                            .unit_price = row.unit_price,
                            .machining_price = row.machining_price,
                            .per_metre = row.per_metre};
    });
}

HardwareLibrary default_hardware_library() {
    HardwareLibrary library;

    // Fasteners are appended in three stretches, which puts the drawer-box items in the middle of
    // the list. They come from the same function that offers them alone, so both lists hold the
    // same definitions.
    for (const FastenerRow& row : fasteners_before_drawer_box) library.fasteners.push_back(make_fastener(row));
    // The temporary list lives until the loop ends, and the non-const reference lets each record
    // be moved out of it rather than copied.
    for (FastenerDef& fastener : default_drawer_fasteners()) library.fasteners.push_back(std::move(fastener));
    for (const FastenerRow& row : fasteners_after_drawer_box) library.fasteners.push_back(make_fastener(row));

    library.hinges = records_of(hinge_rows, make_hinge);
    // The braces make a list of one pin.
    library.shelf_pins = {catalogue_shelf_pin()};
    library.runners = default_runners();
    library.sliding = default_sliding_kits();
    library.drawer_systems = default_drawer_systems();
    library.hinge_chart = default_hinge_chart();
    library.shelf_spans = default_shelf_span_table();
    // The threshold records start at their built-in values.
    library.seuils_implantation = SeuilsImplantation{};
    library.seuils_fixation = SeuilsFixation{};
    library.ergonomie = Ergonomie{};
    library.accessories = default_accessories();
    library.handles = default_handles();
    return library;
}

}  // namespace vq
