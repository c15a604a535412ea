/*
 * Maps the tool call's JSON keys to the members of `CabinetArgs` and `CompartmentSpec`. Two
 * constant tables pair each key with a member pointer, and the `read_value` overloads pass the
 * reading to them; `cabinet_args_from_value` is the way in for callers.
 */
#include "templates/cabinet_args_json.h"

#include "json/from.h"
#include "json/record.h"

namespace vq::json {

namespace {

// Unlike the table below, this one leaves the array form open, where values are taken by place:
// ["drawers", 3] sets `front` and `drawers`. Reordering the entries would therefore change the
// meaning of such arrays.
constexpr auto compartment_fields =
    record<CompartmentSpec>(
        "CompartmentSpec", optional<&CompartmentSpec::front>("front"), optional<&CompartmentSpec::drawers>("drawers"),
        optional<&CompartmentSpec::mobile_shelves>("mobile_shelves"), optional<&CompartmentSpec::rail>("rail"))
        .refusing_unknown_keys();

using Args = CabinetArgs;
// A new argument needs both a member in `CabinetArgs` and an entry here; without the entry its key
// would be refused as unknown. Keys match the member names except `template`, a reserved word in
// C++, which goes to `template_name`.
constexpr auto cabinet_args_fields =
    record<Args>(
        "CabinetArgs", optional<&Args::name>("name"), optional<&Args::template_name>("template"),
        optional<&Args::width>("width"), optional<&Args::height>("height"), optional<&Args::depth>("depth"),
        optional<&Args::plinth_elevation>("plinth_elevation"), optional<&Args::shelf_clearance>("shelf_clearance"),
        optional<&Args::reserve_front>("reserve_front"), optional<&Args::feet>("feet"),
        optional<&Args::hanging>("hanging"), optional<&Args::dampers>("dampers"), optional<&Args::anti_tip>("anti_tip"),
        optional<&Args::mitre_joint>("mitre_joint"), optional<&Args::slope_joint>("slope_joint"),
        optional<&Args::columns>("columns"), optional<&Args::rows>("rows"),
        optional<&Args::mobile_shelves>("mobile_shelves"), optional<&Args::front>("front"),
        optional<&Args::drawers>("drawers"), optional<&Args::column_widths>("column_widths"),
        optional<&Args::row_heights>("row_heights"), optional<&Args::compartments>("compartments"),
        optional<&Args::back>("back"), optional<&Args::back_groove_depth>("back_groove_depth"),
        optional<&Args::back_setback>("back_setback"), optional<&Args::assembly>("assembly"),
        optional<&Args::body_material>("body_material"), optional<&Args::faces_material>("faces_material"),
        optional<&Args::back_material>("back_material"),
        optional<&Args::drawer_bottom_material>("drawer_bottom_material"),
        optional<&Args::drawer_box_material>("drawer_box_material"), optional<&Args::shelf_material>("shelf_material"),
        optional<&Args::shelf_load>("shelf_load"), optional<&Args::shelf_stiffener>("shelf_stiffener"),
        optional<&Args::back_split>("back_split"), optional<&Args::back_grain_across>("back_grain_across"),
        optional<&Args::rail_height>("rail_height"), optional<&Args::drawer_bottom_fixing>("drawer_bottom_fixing"),
        optional<&Args::drawer_system>("drawer_system"), optional<&Args::drawer_box_height>("drawer_box_height"),
        optional<&Args::drawer_slide_length>("drawer_slide_length"), optional<&Args::drawer_heights>("drawer_heights"),
        optional<&Args::drawer_preset>("drawer_preset"), optional<&Args::roof_low_height>("roof_low_height"),
        optional<&Args::roof_low_side>("roof_low_side"), optional<&Args::x>("x"), optional<&Args::y>("y"),
        optional<&Args::z>("z"), optional<&Args::rotation_y_deg>("rotation_y_deg"))
        .refusing_unknown_keys()
        .object_form_only();

}  // namespace

// Also serves the elements of `compartments`, so an unknown key in one compartment fails the whole
// reading.
bool read_value(ValueIn& in, CompartmentSpec& out) { return compartment_fields.read(in, out); }
bool read_value(ValueIn& in, CabinetArgs& out) { return cabinet_args_fields.read(in, out); }

}  // namespace vq::json

namespace vq {

// The JSON value is handed over by move, so the caller should not count on its content afterwards.
// A failed reading comes back in the result.
JsonResult<CabinetArgs> cabinet_args_from_value(nlohmann::json&& object) {
    return json::from_value<CabinetArgs>(std::move(object));
}

}  // namespace vq
