#include "model/hardware_json.h"

#include "json/record.h"
#include "json/to_value.h"
#include "model/hardware_defaults.h"

namespace vq::json {

namespace {

// Placement rules and drillings are variants that always carry their fields.

constexpr auto rule_origin_names = enumeration<RuleOrigin>("Start", "Center", "End");

constexpr auto fixed_rule_fields = record<PlacementRule::Fixed>(
    "PlacementRule::Fixed", required<&PlacementRule::Fixed::first>("first"),
    required<&PlacementRule::Fixed::last>("last"), required<&PlacementRule::Fixed::step>("step"));

constexpr auto multiple_rule_fields = record<PlacementRule::Multiple>(
    "PlacementRule::Multiple", required<&PlacementRule::Multiple::first>("first"),
    required<&PlacementRule::Multiple::last>("last"), required<&PlacementRule::Multiple::step>("step"));

constexpr auto max_distance_rule_fields = record<PlacementRule::MaxDistance>(
    "PlacementRule::MaxDistance", required<&PlacementRule::MaxDistance::first>("first"),
    required<&PlacementRule::MaxDistance::last>("last"), required<&PlacementRule::MaxDistance::max_step>("max_step"));

constexpr auto unique_rule_fields =
    record<PlacementRule::Unique>("PlacementRule::Unique", required<&PlacementRule::Unique::from>("from"),
                                  required<&PlacementRule::Unique::distance>("distance"));

constexpr auto placement_rule_variants = variants<decltype(PlacementRule::value)>(
    fields_variant<fixed_rule_fields>("Fixed"), fields_variant<multiple_rule_fields>("Multiple"),
    fields_variant<max_distance_rule_fields>("MaxDistance"), fields_variant<unique_rule_fields>("Unique"));

constexpr auto priority_face_fields = record<FastenerOp::PriorityFace>(
    "FastenerOp::PriorityFace", required<&FastenerOp::PriorityFace::diameter>("diameter"),
    required<&FastenerOp::PriorityFace::depth>("depth"), required<&FastenerOp::PriorityFace::outer>("outer"),
    required<&FastenerOp::PriorityFace::offset>("offset"), defaulted<&FastenerOp::PriorityFace::through>("through"));

constexpr auto edge_hole_fields = record<FastenerOp::EdgeHole>(
    "FastenerOp::EdgeHole", required<&FastenerOp::EdgeHole::diameter>("diameter"),
    required<&FastenerOp::EdgeHole::depth>("depth"), required<&FastenerOp::EdgeHole::offset>("offset"));

// `beyond_middle` is the number the writer stores, or none.
constexpr auto non_priority_face_fields = record<FastenerOp::NonPriorityFace>(
    "FastenerOp::NonPriorityFace", required<&FastenerOp::NonPriorityFace::diameter>("diameter"),
    required<&FastenerOp::NonPriorityFace::depth>("depth"),
    required<&FastenerOp::NonPriorityFace::distance>("distance"),
    optional<&FastenerOp::NonPriorityFace::beyond_middle>("beyond_middle").omit_if_absent());

constexpr auto fastener_op_variants = variants<decltype(FastenerOp::value)>(
    fields_variant<priority_face_fields>("PriorityFace"), fields_variant<edge_hole_fields>("EdgeHole"),
    fields_variant<non_priority_face_fields>("NonPriorityFace"));

constexpr auto fastener_fields = record<FastenerDef>(
    "FastenerDef", required<&FastenerDef::name>("name"), optional<&FastenerDef::rule>("rule").omit_if_absent(),
    defaulted<&FastenerDef::purchase_spec>("purchase_spec").omit_if_empty(),
    required<&FastenerDef::unit_price>("unit_price"), defaulted<&FastenerDef::machining_price>("machining_price"),
    required<&FastenerDef::ops>("ops"));

constexpr auto hinge_fields = record<HingeDef>(
    "HingeDef", required<&HingeDef::name>("name"), defaulted<&HingeDef::opening_angle>("opening_angle"),
    defaulted<&HingeDef::door_screw_spacing>("door_screw_spacing"),
    defaulted<&HingeDef::door_screw_offset>("door_screw_offset"),
    defaulted<&HingeDef::purchase_spec>("purchase_spec").omit_if_empty(), required<&HingeDef::unit_price>("unit_price"),
    defaulted<&HingeDef::machining_price>("machining_price"), required<&HingeDef::cup_diameter>("cup_diameter"),
    required<&HingeDef::cup_depth>("cup_depth"), required<&HingeDef::cup_edge_distance>("cup_edge_distance"),
    required<&HingeDef::rule>("rule"), required<&HingeDef::plate_holes>("plate_holes"),
    required<&HingeDef::plate_diameter>("plate_diameter"), required<&HingeDef::plate_depth>("plate_depth"));

constexpr auto shelf_pin_fields = record<ShelfPinDef>(
    "ShelfPinDef", required<&ShelfPinDef::name>("name"),
    defaulted<&ShelfPinDef::purchase_spec>("purchase_spec").omit_if_empty(),
    required<&ShelfPinDef::unit_price>("unit_price"), defaulted<&ShelfPinDef::machining_price>("machining_price"),
    required<&ShelfPinDef::diameter>("diameter"), required<&ShelfPinDef::depth>("depth"),
    required<&ShelfPinDef::front_offset>("front_offset"), required<&ShelfPinDef::rear_offset>("rear_offset"),
    required<&ShelfPinDef::below>("below"));

constexpr auto runner_fields = record<RunnerDef>(
    "RunnerDef", required<&RunnerDef::name>("name"),
    defaulted<&RunnerDef::purchase_spec>("purchase_spec").omit_if_empty(),
    required<&RunnerDef::unit_price>("unit_price"), defaulted<&RunnerDef::machining_price>("machining_price"),
    required<&RunnerDef::side_hole_z>("side_hole_z"), required<&RunnerDef::side_hole_dy>("side_hole_dy"),
    required<&RunnerDef::diameter>("diameter"), required<&RunnerDef::depth>("depth"),
    required<&RunnerDef::front_hole_edge>("front_hole_edge"),
    required<&RunnerDef::front_hole_diameter>("front_hole_diameter"),
    required<&RunnerDef::front_hole_depth>("front_hole_depth"), defaulted<&RunnerDef::slide_height>("slide_height"),
    defaulted<&RunnerDef::box_pilot_diameter>("box_pilot_diameter"),
    defaulted<&RunnerDef::box_pilot_depth>("box_pilot_depth"));

constexpr auto sliding_fields = record<SlidingDef>(
    "SlidingDef", required<&SlidingDef::name>("name"),
    defaulted<&SlidingDef::purchase_spec>("purchase_spec").omit_if_empty(),
    required<&SlidingDef::unit_price>("unit_price"), required<&SlidingDef::top_allowance>("top_allowance"),
    required<&SlidingDef::bottom_allowance>("bottom_allowance"), required<&SlidingDef::track_pitch>("track_pitch"),
    required<&SlidingDef::front_clearance>("front_clearance"));

constexpr auto wood_joint_names = enumeration<WoodJoint>("dowels", "screws");

constexpr auto undermount_fields = record<UndermountPrep>(
    "UndermountPrep", required<&UndermountPrep::notch_width>("notch_width"),
    required<&UndermountPrep::notch_height>("notch_height"), required<&UndermountPrep::hook_diameter>("hook_diameter"),
    required<&UndermountPrep::hook_depth>("hook_depth"), required<&UndermountPrep::hook_edge>("hook_edge"),
    required<&UndermountPrep::hook_height>("hook_height"),
    defaulted<&UndermountPrep::under_bottom_clearance>("under_bottom_clearance"),
    defaulted<&UndermountPrep::top_clearance>("top_clearance"),
    defaulted<&UndermountPrep::screw_above_bottom>("screw_above_bottom"),
    defaulted<&UndermountPrep::max_side_thickness>("max_side_thickness"));

constexpr auto drawer_system_fields = record<DrawerSystemDef>(
    "DrawerSystemDef", required<&DrawerSystemDef::name>("name"),
    optional<&DrawerSystemDef::max_load>("max_load").omit_if_absent(),
    required<&DrawerSystemDef::metal_box>("metal_box"), required<&DrawerSystemDef::side_clearance>("side_clearance"),
    required<&DrawerSystemDef::lengths>("lengths"), required<&DrawerSystemDef::length_deduction>("length_deduction"),
    required<&DrawerSystemDef::side_heights>("side_heights"),
    defaulted<&DrawerSystemDef::bottom_width_deduction>("bottom_width_deduction"),
    defaulted<&DrawerSystemDef::back_width_deduction>("back_width_deduction"),
    defaulted<&DrawerSystemDef::bottom_length_deduction>("bottom_length_deduction"),
    defaulted<&DrawerSystemDef::wood_joint>("wood_joint"),
    optional<&DrawerSystemDef::runner>("runner").omit_if_absent(),
    optional<&DrawerSystemDef::undermount>("undermount").omit_if_absent());

// Rule tables: every field has a default, so none is ever missing.

constexpr auto hinge_chart_fields = record<HingeChart>(
    "HingeChart", defaulted<&HingeChart::by_height>("by_height"), defaulted<&HingeChart::height_step>("height_step"),
    defaulted<&HingeChart::by_weight>("by_weight"), defaulted<&HingeChart::weight_step>("weight_step"),
    defaulted<&HingeChart::wide_door>("wide_door"), defaulted<&HingeChart::tall_door>("tall_door"),
    defaulted<&HingeChart::heavy_door>("heavy_door"), defaulted<&HingeChart::handle_kg>("handle_kg"),
    defaulted<&HingeChart::grid_pitch>("grid_pitch"));

constexpr auto span_row_fields =
    record<SpanRow>("SpanRow", required<&SpanRow::thickness>("thickness"), required<&SpanRow::spans>("spans"));

constexpr auto shelf_span_fields = record<ShelfSpanTable>(
    "ShelfSpanTable", defaulted<&ShelfSpanTable::particle>("particle"),
    defaulted<&ShelfSpanTable::mdf_factor>("mdf_factor"), defaulted<&ShelfSpanTable::plywood_factor>("plywood_factor"),
    defaulted<&ShelfSpanTable::wood_factor>("wood_factor"), defaulted<&ShelfSpanTable::glass>("glass"),
    defaulted<&ShelfSpanTable::stiffener_factor>("stiffener_factor"),
    defaulted<&ShelfSpanTable::error_ratio>("error_ratio"), defaulted<&ShelfSpanTable::deflection>("deflection"));

constexpr auto seuils_implantation_fields = record<SeuilsImplantation>(
    "SeuilsImplantation", defaulted<&SeuilsImplantation::evier_eau_max>("evier_eau_max"),
    defaulted<&SeuilsImplantation::lave_vaisselle_evier_max>("lave_vaisselle_evier_max"),
    defaulted<&SeuilsImplantation::hotte_min>("hotte_min"), defaulted<&SeuilsImplantation::hotte_max>("hotte_max"),
    defaulted<&SeuilsImplantation::plan_cote_plaque_min>("plan_cote_plaque_min"),
    defaulted<&SeuilsImplantation::ventilation_sous_plaque>("ventilation_sous_plaque"),
    defaulted<&SeuilsImplantation::isolation_froid_four>("isolation_froid_four"),
    defaulted<&SeuilsImplantation::triangle_min>("triangle_min"),
    defaulted<&SeuilsImplantation::triangle_max>("triangle_max"),
    defaulted<&SeuilsImplantation::plaque_fenetre_recul>("plaque_fenetre_recul"));

constexpr auto seuils_fixation_fields = record<SeuilsFixation>(
    "SeuilsFixation", defaulted<&SeuilsFixation::anti_basculement>("anti_basculement"),
    defaulted<&SeuilsFixation::elancement>("elancement"), defaulted<&SeuilsFixation::ecart_vis_rail>("ecart_vis_rail"));

constexpr auto ergonomie_fields = record<Ergonomie>("Ergonomie", defaulted<&Ergonomie::taille>("taille"),
                                                    defaulted<&Ergonomie::coef_plan>("coef_plan"),
                                                    defaulted<&Ergonomie::tolerance_plan>("tolerance_plan"),
                                                    defaulted<&Ergonomie::prise_facile_min>("prise_facile_min"),
                                                    defaulted<&Ergonomie::prise_facile_max>("prise_facile_max"),
                                                    defaulted<&Ergonomie::etagere_haute_max>("etagere_haute_max"),
                                                    defaulted<&Ergonomie::tiroir_bas_min>("tiroir_bas_min"));

constexpr auto accessory_fields = record<AccessoryDef>(
    "AccessoryDef", required<&AccessoryDef::name>("name"),
    defaulted<&AccessoryDef::purchase_spec>("purchase_spec").omit_if_empty(),
    required<&AccessoryDef::unit_price>("unit_price"), defaulted<&AccessoryDef::machining_price>("machining_price"),
    defaulted<&AccessoryDef::per_metre>("per_metre"));

constexpr auto handle_kind_names = enumeration<HandleKind>("Bar", "Recessed", "Knob", "Profile", "PushOpen");
constexpr auto handle_finish_names =
    enumeration<HandleFinish>("BrushedSteel", "MatteBlack", "Brass", "Chrome", "Aluminium");

constexpr auto handle_fields =
    record<HandleDef>("HandleDef", required<&HandleDef::name>("name"), required<&HandleDef::kind>("kind"),
                      required<&HandleDef::centres>("centres"), required<&HandleDef::size>("size"),
                      required<&HandleDef::finish>("finish"), required<&HandleDef::unit_price>("unit_price"),
                      defaulted<&HandleDef::machining_price>("machining_price"));

// Only the first four lists must be given; the rest of a catalogue written
// before they existed takes the built-in values.
constexpr auto hardware_library_fields = record<HardwareLibrary>(
    "HardwareLibrary", required<&HardwareLibrary::fasteners>("fasteners"), required<&HardwareLibrary::hinges>("hinges"),
    required<&HardwareLibrary::shelf_pins>("shelf_pins"), required<&HardwareLibrary::runners>("runners"),
    defaulted<&HardwareLibrary::sliding>("sliding"), defaulted<&HardwareLibrary::drawer_systems>("drawer_systems"),
    defaulted<&HardwareLibrary::hinge_chart>("hinge_chart"), defaulted<&HardwareLibrary::shelf_spans>("shelf_spans"),
    defaulted<&HardwareLibrary::seuils_implantation>("seuils_implantation"),
    defaulted<&HardwareLibrary::seuils_fixation>("seuils_fixation"),
    defaulted<&HardwareLibrary::ergonomie>("ergonomie"), defaulted<&HardwareLibrary::accessories>("accessories"),
    defaulted<&HardwareLibrary::handles>("handles"));

}  // namespace

bool read_value(ValueIn& in, RuleOrigin& out) { return rule_origin_names.read(in, out); }
bool read_value(ValueIn& in, PlacementRule& out) { return placement_rule_variants.read(in, out.value); }
bool read_value(ValueIn& in, FastenerOp& out) { return fastener_op_variants.read(in, out.value); }
bool read_value(ValueIn& in, FastenerDef& out) { return fastener_fields.read(in, out); }
bool read_value(ValueIn& in, HingeDef& out) { return hinge_fields.read(in, out); }
bool read_value(ValueIn& in, ShelfPinDef& out) { return shelf_pin_fields.read(in, out); }
bool read_value(ValueIn& in, RunnerDef& out) { return runner_fields.read(in, out); }
bool read_value(ValueIn& in, SlidingDef& out) { return sliding_fields.read(in, out); }
bool read_value(ValueIn& in, WoodJoint& out) { return wood_joint_names.read(in, out); }
bool read_value(ValueIn& in, UndermountPrep& out) { return undermount_fields.read(in, out); }
bool read_value(ValueIn& in, DrawerSystemDef& out) { return drawer_system_fields.read(in, out); }
bool read_value(ValueIn& in, HingeChart& out) { return hinge_chart_fields.read(in, out); }
bool read_value(ValueIn& in, SpanRow& out) { return span_row_fields.read(in, out); }

bool read_value(ValueIn& in, ShelfSpanTable& out) {
    // The record's own initial rows are empty; a table read from a file starts from the built-in rows.
    out = default_shelf_span_table();
    return shelf_span_fields.read(in, out);
}

bool read_value(ValueIn& in, SeuilsImplantation& out) { return seuils_implantation_fields.read(in, out); }
bool read_value(ValueIn& in, SeuilsFixation& out) { return seuils_fixation_fields.read(in, out); }
bool read_value(ValueIn& in, Ergonomie& out) { return ergonomie_fields.read(in, out); }
bool read_value(ValueIn& in, AccessoryDef& out) { return accessory_fields.read(in, out); }
bool read_value(ValueIn& in, HandleKind& out) { return handle_kind_names.read(in, out); }
bool read_value(ValueIn& in, HandleFinish& out) { return handle_finish_names.read(in, out); }
bool read_value(ValueIn& in, HandleDef& out) { return handle_fields.read(in, out); }

bool read_value(ValueIn& in, HardwareLibrary& out) {
    // The record's initial lists are empty, but a part that a file leaves out is the built-in one
    // (the hinge chart and the threshold tables start at their built-in values already).
    out.sliding = default_sliding_kits();
    out.drawer_systems = default_drawer_systems();
    out.shelf_spans = default_shelf_span_table();
    out.handles = default_handles();
    return hardware_library_fields.read(in, out);
}

void write_value(JsonOut& out, RuleOrigin in) { rule_origin_names.write(out, in); }
void write_value(JsonOut& out, const PlacementRule& in) { placement_rule_variants.write(out, in.value); }
void write_value(JsonOut& out, const FastenerOp& in) { fastener_op_variants.write(out, in.value); }
void write_value(JsonOut& out, const FastenerDef& in) { fastener_fields.write(out, in); }
void write_value(JsonOut& out, const HingeDef& in) { hinge_fields.write(out, in); }
void write_value(JsonOut& out, const ShelfPinDef& in) { shelf_pin_fields.write(out, in); }
void write_value(JsonOut& out, const RunnerDef& in) { runner_fields.write(out, in); }
void write_value(JsonOut& out, const SlidingDef& in) { sliding_fields.write(out, in); }
void write_value(JsonOut& out, WoodJoint in) { wood_joint_names.write(out, in); }
void write_value(JsonOut& out, const UndermountPrep& in) { undermount_fields.write(out, in); }
void write_value(JsonOut& out, const DrawerSystemDef& in) { drawer_system_fields.write(out, in); }
void write_value(JsonOut& out, const HingeChart& in) { hinge_chart_fields.write(out, in); }
void write_value(JsonOut& out, const SpanRow& in) { span_row_fields.write(out, in); }
void write_value(JsonOut& out, const ShelfSpanTable& in) { shelf_span_fields.write(out, in); }
void write_value(JsonOut& out, const SeuilsImplantation& in) { seuils_implantation_fields.write(out, in); }
void write_value(JsonOut& out, const SeuilsFixation& in) { seuils_fixation_fields.write(out, in); }
void write_value(JsonOut& out, const Ergonomie& in) { ergonomie_fields.write(out, in); }
void write_value(JsonOut& out, const AccessoryDef& in) { accessory_fields.write(out, in); }
void write_value(JsonOut& out, HandleKind in) { handle_kind_names.write(out, in); }
void write_value(JsonOut& out, HandleFinish in) { handle_finish_names.write(out, in); }
void write_value(JsonOut& out, const HandleDef& in) { handle_fields.write(out, in); }
void write_value(JsonOut& out, const HardwareLibrary& in) { hardware_library_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

JsonResult<HardwareLibrary> hardware_library_from_value(nlohmann::json&& value) {
    return json::from_value<HardwareLibrary>(std::move(value));
}

JsonResult<std::vector<FastenerDef>> fastener_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<FastenerDef>>(std::move(value));
}

JsonResult<std::vector<HingeDef>> hinge_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<HingeDef>>(std::move(value));
}

JsonResult<std::vector<ShelfPinDef>> shelf_pin_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<ShelfPinDef>>(std::move(value));
}

JsonResult<std::vector<RunnerDef>> runner_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<RunnerDef>>(std::move(value));
}

JsonResult<std::vector<SlidingDef>> sliding_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<SlidingDef>>(std::move(value));
}

JsonResult<std::vector<DrawerSystemDef>> drawer_system_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<DrawerSystemDef>>(std::move(value));
}

JsonResult<std::vector<AccessoryDef>> accessory_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<AccessoryDef>>(std::move(value));
}

JsonResult<std::vector<HandleDef>> handle_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<HandleDef>>(std::move(value));
}

JsonResult<PlacementRule> placement_rule_from_value(nlohmann::json&& value) {
    return json::from_value<PlacementRule>(std::move(value));
}

JsonResult<std::optional<UndermountPrep>> undermount_prep_from_value(nlohmann::json&& value) {
    return json::from_value<std::optional<UndermountPrep>>(std::move(value));
}

JsonResult<HingeChart> hinge_chart_from_value(nlohmann::json&& value) {
    return json::from_value<HingeChart>(std::move(value));
}

JsonResult<ShelfSpanTable> shelf_span_table_from_value(nlohmann::json&& value) {
    return json::from_value<ShelfSpanTable>(std::move(value));
}

JsonResult<SeuilsImplantation> seuils_implantation_from_value(nlohmann::json&& value) {
    return json::from_value<SeuilsImplantation>(std::move(value));
}

JsonResult<SeuilsFixation> seuils_fixation_from_value(nlohmann::json&& value) {
    return json::from_value<SeuilsFixation>(std::move(value));
}

JsonResult<Ergonomie> ergonomie_from_value(nlohmann::json&& value) {
    return json::from_value<Ergonomie>(std::move(value));
}

JsonResult<std::vector<std::pair<double, std::uint32_t>>> hinge_steps_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<std::pair<double, std::uint32_t>>>(std::move(value));
}

JsonResult<std::vector<SpanRow>> span_rows_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<SpanRow>>(std::move(value));
}

nlohmann::json placement_rule_to_value(const PlacementRule& rule) { return json::to_value(rule); }
nlohmann::json drawer_systems_to_value(const std::vector<DrawerSystemDef>& systems) { return json::to_value(systems); }
nlohmann::json shelf_span_table_to_value(const ShelfSpanTable& table) { return json::to_value(table); }
nlohmann::json hinge_chart_to_value(const HingeChart& chart) { return json::to_value(chart); }

}  // namespace vq
