/*
 * Describes how a cabinet and its nested styles look in JSON, as constant tables that serve both
 * reading and writing. A Cabinet is read field by field, and each nested type leads to its own
 * table through a read_value overload; writing takes the same path through write_value. The tables
 * also settle which keys must be present, which fall back to a default and which are left out of
 * the output. The functions in namespace vq wrap this for whole cabinets, for single styles and
 * for raw text, and two of them give short readable texts from the same names.
 */
#include "model/cabinet_json.h"

#include "json/number_text.h"
#include "json/record.h"
#include "json/to_value.h"

namespace vq::json {

namespace {

// The names stand in the order of the enumerators, since nothing else ties them together: "Mitre"
// is third here because Mitre is third in the enum. carcass_priority_text shows these same names,
// so a rename changes that text too.
constexpr auto carcass_priority_names = enumeration<CarcassPriority>("SidesOver", "TopBottomOver", "Mitre");
constexpr auto shelf_load_names = enumeration<ShelfLoad>("Light", "Dishes", "Books");
constexpr auto drawer_bottom_fixing_names = enumeration<DrawerBottomFixing>("Grooved", "ScrewedUnder");
constexpr auto roof_low_side_names = enumeration<RoofLowSide>("Left", "Right", "Back", "Front");

// The overlap must be given even when from_material is true and leaves it unused. from_material
// itself may be missing; its member default is false, whereas the back of a new cabinet starts
// with true, so the key matters for keeping a new cabinet's back as it is.
constexpr auto grooved_fields = record<BackStyle::Grooved>(
    "BackStyle::Grooved", required<&BackStyle::Grooved::setback>("setback"),
    required<&BackStyle::Grooved::groove_play>("groove_play"), required<&BackStyle::Grooved::overlap>("overlap"),
    defaulted<&BackStyle::Grooved::from_material>("from_material"));
constexpr auto rebated_fields =
    record<BackStyle::Rebated>("BackStyle::Rebated", required<&BackStyle::Rebated::rebate_depth>("rebate_depth"),
                               required<&BackStyle::Rebated::play>("play"));
// The entries follow the order of the alternatives in BackStyle::value. The unit variants name no
// type, so only their position says that "None" stands for the first alternative and "Applied" for
// the second; swapping them would compile and exchange the two.
constexpr auto back_style_variants = variants<decltype(BackStyle::value)>(unit_variant("None"), unit_variant("Applied"),
                                                                          fields_variant<grooved_fields>("Grooved"),
                                                                          fields_variant<rebated_fields>("Rebated"));

// The last three names are left out when they are not set, because absence has a meaning of its
// own: an automatic choice for the drawer parts, and the body material for shelves. An empty
// string would be a set name, not an absent one.
constexpr auto material_style_fields = record<MaterialStyle>(
    "MaterialStyle", required<&MaterialStyle::body>("body"), required<&MaterialStyle::back>("back"),
    required<&MaterialStyle::faces>("faces"), required<&MaterialStyle::drawer_inner>("drawer_inner"),
    required<&MaterialStyle::plinth>("plinth"),
    optional<&MaterialStyle::drawer_bottom>("drawer_bottom").omit_if_absent(),
    optional<&MaterialStyle::drawer_box>("drawer_box").omit_if_absent(),
    optional<&MaterialStyle::shelves>("shelves").omit_if_absent());

// The two band names lead the array form, so they must be there, as null for none.
constexpr auto edge_style_fields = record<EdgeStyle>(
    "EdgeStyle", nullable<&EdgeStyle::body_front>("body_front"), nullable<&EdgeStyle::faces>("faces"),
    required<&EdgeStyle::band_rear_of_top_bottom>("band_rear_of_top_bottom"),
    required<&EdgeStyle::sides_all_round>("sides_all_round"), optional<&EdgeStyle::inner>("inner").omit_if_absent(),
    optional<&EdgeStyle::hidden>("hidden").omit_if_absent());

// An unset mobile_side_play lacks the omit option that shelf_load has, so the two absent values
// are not written alike. The stiffener is written only when it is true, and a missing key reads as
// false.
constexpr auto separator_style_fields =
    record<SeparatorStyle>("SeparatorStyle", required<&SeparatorStyle::fixed_rear_clearance>("fixed_rear_clearance"),
                           required<&SeparatorStyle::mobile_front_setback>("mobile_front_setback"),
                           required<&SeparatorStyle::fixed_front_setback>("fixed_front_setback"),
                           optional<&SeparatorStyle::mobile_side_play>("mobile_side_play"),
                           optional<&SeparatorStyle::shelf_load>("shelf_load").omit_if_absent(),
                           defaulted<&SeparatorStyle::shelf_stiffener>("shelf_stiffener").omit_if_false());

// The struct has a default of 3 for each gap, but that is for new cabinets; a file must state all
// three.
constexpr auto door_style_fields =
    record<DoorStyle>("DoorStyle", required<&DoorStyle::overlay_gap>("overlay_gap"),
                      required<&DoorStyle::inset_gap>("inset_gap"), required<&DoorStyle::leaf_gap>("leaf_gap"));

// Only the two gaps must be given. Without the other keys the drawer bottom is grooved, with a
// groove depth of 8 and a groove height of 12, the defaults of the struct.
constexpr auto drawer_front_style_fields =
    record<DrawerFrontStyle>("DrawerFrontStyle", required<&DrawerFrontStyle::outer_gap>("outer_gap"),
                             required<&DrawerFrontStyle::between_gap>("between_gap"),
                             defaulted<&DrawerFrontStyle::bottom_fixing>("bottom_fixing"),
                             defaulted<&DrawerFrontStyle::bottom_groove_depth>("bottom_groove_depth"),
                             defaulted<&DrawerFrontStyle::bottom_groove_height>("bottom_groove_height"));

constexpr auto placement_fields = record<Placement>("Placement", required<&Placement::position>("position"),
                                                    required<&Placement::rotation_y_deg>("rotation_y_deg"));

// A slope has no usable default, as its low_height starts at 0, so both of its fields must be
// present.
constexpr auto slope_fields = record<Roof::Slope>("Roof::Slope", required<&Roof::Slope::low>("low"),
                                                  required<&Roof::Slope::low_height>("low_height"));
// "Flat" comes first, as in Roof::value. A variant starts with its first alternative, so a cabinet
// whose JSON has no roof gets a flat one.
constexpr auto roof_variants =
    variants<decltype(Roof::value)>(unit_variant("Flat"), fields_variant<slope_fields>("Slope"));

// A missing diagonal reads as false, which means two doors and not one across the corner.
constexpr auto corner_spec_fields = record<CornerSpec>(
    "CornerSpec", required<&CornerSpec::depth_a>("depth_a"), required<&CornerSpec::depth_b>("depth_b"),
    required<&CornerSpec::mobile_shelves>("mobile_shelves"), required<&CornerSpec::doors>("doors"),
    defaulted<&CornerSpec::diagonal>("diagonal"));

// A cabinet starts with the default fitting style, which stands when the file
// names none; a style that is given replaces it whole, its own absent keys
// taking the defaults of a fitting style, not those of the default style.
bool read_given_fittings(ValueIn& in, FittingStyle& out) {
    // The style arrives holding the values of default_fitting_style(). Without this reset, any key
    // missing from the given style would silently keep one of them.
    out = FittingStyle{};
    return read_value(in, out);
}

// The order of the fields counts, because a record may also be read from an array, where position
// stands for the key. The fields up to placement must be present; those after it may be missing
// and keep what a new Cabinet holds. Only reading the fittings needs its own function, and writing
// them is ordinary. No size is checked against the largest_cabinet limits here, as construction
// does that.
constexpr auto cabinet_fields = record<Cabinet>(
    "Cabinet", required<&Cabinet::id>("id"), required<&Cabinet::name>("name"), required<&Cabinet::width>("width"),
    required<&Cabinet::height>("height"), required<&Cabinet::depth>("depth"),
    required<&Cabinet::plinth_elevation>("plinth_elevation"), required<&Cabinet::front_recess>("front_recess"),
    required<&Cabinet::priority>("priority"), required<&Cabinet::back>("back"),
    required<&Cabinet::materials>("materials"), required<&Cabinet::edges>("edges"),
    required<&Cabinet::separators>("separators"), required<&Cabinet::doors>("doors"),
    required<&Cabinet::drawer_fronts>("drawer_fronts"), required<&Cabinet::root>("root"),
    required<&Cabinet::placement>("placement"), defaulted<&Cabinet::cut_oversize>("cut_oversize"),
    defaulted<&Cabinet::fittings, read_given_fittings, plain_writer>("fittings"), defaulted<&Cabinet::roof>("roof"),
    optional<&Cabinet::corner>("corner"), defaulted<&Cabinet::reserve_front>("reserve_front"),
    defaulted<&Cabinet::back_split>("back_split").omit_if_false(),
    defaulted<&Cabinet::back_grain_across>("back_grain_across").omit_if_false());

}  // namespace

bool read_value(ValueIn& in, CarcassPriority& out) { return carcass_priority_names.read(in, out); }
// BackStyle and Roof only wrap a variant, so their tables work on the inner value and the JSON has
// no level named "value". The write side must unwrap in the same way.
bool read_value(ValueIn& in, BackStyle& out) { return back_style_variants.read(in, out.value); }
bool read_value(ValueIn& in, MaterialStyle& out) { return material_style_fields.read(in, out); }
bool read_value(ValueIn& in, EdgeStyle& out) { return edge_style_fields.read(in, out); }
bool read_value(ValueIn& in, ShelfLoad& out) { return shelf_load_names.read(in, out); }
bool read_value(ValueIn& in, SeparatorStyle& out) { return separator_style_fields.read(in, out); }
bool read_value(ValueIn& in, DoorStyle& out) { return door_style_fields.read(in, out); }
bool read_value(ValueIn& in, DrawerBottomFixing& out) { return drawer_bottom_fixing_names.read(in, out); }
bool read_value(ValueIn& in, DrawerFrontStyle& out) { return drawer_front_style_fields.read(in, out); }
bool read_value(ValueIn& in, Placement& out) { return placement_fields.read(in, out); }
bool read_value(ValueIn& in, RoofLowSide& out) { return roof_low_side_names.read(in, out); }
bool read_value(ValueIn& in, Roof& out) { return roof_variants.read(in, out.value); }
bool read_value(ValueIn& in, CornerSpec& out) { return corner_spec_fields.read(in, out); }
bool read_value(ValueIn& in, Cabinet& out) { return cabinet_fields.read(in, out); }

// Each type is written by the table that reads it. A new field or type therefore needs its table
// entry once, but a new type needs both overloads.
void write_value(JsonOut& out, CarcassPriority in) { carcass_priority_names.write(out, in); }
void write_value(JsonOut& out, const BackStyle& in) { back_style_variants.write(out, in.value); }
void write_value(JsonOut& out, const MaterialStyle& in) { material_style_fields.write(out, in); }
void write_value(JsonOut& out, const EdgeStyle& in) { edge_style_fields.write(out, in); }
void write_value(JsonOut& out, ShelfLoad in) { shelf_load_names.write(out, in); }
void write_value(JsonOut& out, const SeparatorStyle& in) { separator_style_fields.write(out, in); }
void write_value(JsonOut& out, const DoorStyle& in) { door_style_fields.write(out, in); }
void write_value(JsonOut& out, DrawerBottomFixing in) { drawer_bottom_fixing_names.write(out, in); }
void write_value(JsonOut& out, const DrawerFrontStyle& in) { drawer_front_style_fields.write(out, in); }
void write_value(JsonOut& out, const Placement& in) { placement_fields.write(out, in); }
void write_value(JsonOut& out, RoofLowSide in) { roof_low_side_names.write(out, in); }
void write_value(JsonOut& out, const Roof& in) { roof_variants.write(out, in.value); }
void write_value(JsonOut& out, const CornerSpec& in) { corner_spec_fields.write(out, in); }
void write_value(JsonOut& out, const Cabinet& in) { cabinet_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

// The JSON is moved on, so the caller should not use it again after the call, whether or not the
// reading succeeds.
JsonResult<Cabinet> cabinet_from_value(nlohmann::json&& value) { return json::from_value<Cabinet>(std::move(value)); }

JsonResult<CarcassPriority> carcass_priority_from_value(nlohmann::json&& value) {
    return json::from_value<CarcassPriority>(std::move(value));
}

JsonResult<BackStyle> back_style_from_value(nlohmann::json&& value) {
    return json::from_value<BackStyle>(std::move(value));
}

JsonResult<MaterialStyle> material_style_from_value(nlohmann::json&& value) {
    return json::from_value<MaterialStyle>(std::move(value));
}

JsonResult<EdgeStyle> edge_style_from_value(nlohmann::json&& value) {
    return json::from_value<EdgeStyle>(std::move(value));
}

JsonResult<SeparatorStyle> separator_style_from_value(nlohmann::json&& value) {
    return json::from_value<SeparatorStyle>(std::move(value));
}

JsonResult<DoorStyle> door_style_from_value(nlohmann::json&& value) {
    return json::from_value<DoorStyle>(std::move(value));
}

JsonResult<DrawerFrontStyle> drawer_front_style_from_value(nlohmann::json&& value) {
    return json::from_value<DrawerFrontStyle>(std::move(value));
}

// There are two kinds of absence to tell apart: a result that failed, and a result that succeeded
// with no load set. The second is valid and stands for Light.
JsonResult<std::optional<ShelfLoad>> shelf_load_from_value(nlohmann::json&& value) {
    return json::from_value<std::optional<ShelfLoad>>(std::move(value));
}

JsonResult<DrawerBottomFixing> drawer_bottom_fixing_from_value(nlohmann::json&& value) {
    return json::from_value<DrawerBottomFixing>(std::move(value));
}

JsonResult<Placement> placement_from_value(nlohmann::json&& value) {
    return json::from_value<Placement>(std::move(value));
}

JsonResult<Roof> roof_from_value(nlohmann::json&& value) { return json::from_value<Roof>(std::move(value)); }

// As with the shelf load, success with an empty optional is valid: it describes a cabinet without
// a corner specification.
JsonResult<std::optional<CornerSpec>> corner_spec_from_value(nlohmann::json&& value) {
    return json::from_value<std::optional<CornerSpec>>(std::move(value));
}

// These three start from text instead of a parsed value, and then use the same tables, so the same
// keys are required.
JsonResult<Cabinet> read_cabinet(std::string_view text) { return json::from_text<Cabinet>(text); }
JsonResult<MaterialStyle> read_material_style(std::string_view text) { return json::from_text<MaterialStyle>(text); }
JsonResult<EdgeStyle> read_edge_style(std::string_view text) { return json::from_text<EdgeStyle>(text); }

// The cabinet is only read. Keys marked to be omitted, such as back_split when false, do not
// appear in the result.
nlohmann::json cabinet_to_value(const Cabinet& cabinet) { return json::to_value(cabinet); }

std::string_view carcass_priority_text(CarcassPriority priority) {
    // The view refers to names held by a constant table that lasts as long as the program, so it
    // stays valid after the call.
    return json::carcass_priority_names.name_of(priority);
}

// Gives the back's variant name, followed by its values in braces if it has any. The text
// resembles JSON but is not: its keys have no quotes. The fields are spelled out by hand, so one
// added to a table above must be added here too.
std::string back_style_text(const BackStyle& back) {
    // The name is copied into a string because the joins below need a std::string on their left
    // side.
    const std::string name(json::back_style_variants.name_of(back.value));
    // get_if gives null when the variant holds another alternative, so each test both picks the
    // case and gives access to its fields.
    if (const auto* grooved = std::get_if<BackStyle::Grooved>(&back.value)) {
        return name + " { setback: " + json_f64_text(grooved->setback) +
               ", groove_play: " + json_f64_text(grooved->groove_play) +
               ", overlap: " + json_f64_text(grooved->overlap) +
               ", from_material: " + (grooved->from_material ? "true" : "false") + " }";
    }
    if (const auto* rebated = std::get_if<BackStyle::Rebated>(&back.value)) {
        // A rebate depth of 8.5 with a play of 0.5 gives "Rebated { rebate_depth: 8.5, play: 0.5
        // }".
        return name + " { rebate_depth: " + json_f64_text(rebated->rebate_depth) +
               ", play: " + json_f64_text(rebated->play) + " }";
    }
    // Reached for None and Applied, which have no fields: the name alone is the whole text.
    return name;
}

}  // namespace vq
