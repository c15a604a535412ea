/*
 * Converts free panels to and from JSON, with their edges, finishing description and inner
 * structure. A panel's table names its members, and each compound member is handled by the
 * overload of its own type, down to the enumeration names and the structure's alternatives.
 * Reading and writing share these tables. The functions at the end expose the whole panel list as
 * well as single parts, so one part can be read without a panel around it.
 */
#include "model/free_panel_json.h"

#include "json/record.h"
#include "json/to_value.h"
#include "model/common_json.h"
#include "model/panel_shape_json.h"

namespace vq::json {

namespace {

// Matched to the enumerators by position, so the list must keep the order of the enum.
constexpr auto orientation_names = enumeration<Orientation>("HorizontalX", "HorizontalZ", "FrontY", "SideY");

// An unbanded edge is written null, and the array form must still hold it.
constexpr auto edge_band_fields =
    record<EdgeBands>("EdgeBands", nullable<&EdgeBands::haut>("haut"), nullable<&EdgeBands::bas>("bas"),
                      nullable<&EdgeBands::gauche>("gauche"), nullable<&EdgeBands::droite>("droite"));

// Six names for the six enumerators, in declaration order; `sorte_finition_count` is a separate
// constant that must be raised along with them.
constexpr auto sorte_finition_names =
    enumeration<SorteFinition>("Fileur", "Joue", "Corniche", "CacheLumiere", "Credence", "RetourPlinthe");

// An empty `prises` is left out when writing, and as a defaulted field it comes back as an empty
// list, so the round trip loses nothing.
constexpr auto finition_fields = record<Finition>(
    "Finition", required<&Finition::sorte>("sorte"), defaulted<&Finition::surcote>("surcote"),
    defaulted<&Finition::prises>("prises").omit_if_empty(), defaulted<&Finition::lumineux>("lumineux"));

constexpr auto infill_fields =
    record<Infill>("Infill", required<&Infill::material>("material"), required<&Infill::thickness>("thickness"),
                   required<&Infill::overlap>("overlap"));

using Structure = PanelStructure;
// `mitre` and `arch` are required although the struct initialises them: a straight frame must
// state an arch of 0. Only `infill` may be absent, meaning a frame without a panel.
constexpr auto frame_fields =
    record<Structure::Frame>("PanelStructure::Frame", required<&Structure::Frame::stile>("stile"),
                             required<&Structure::Frame::rail>("rail"), required<&Structure::Frame::mitre>("mitre"),
                             required<&Structure::Frame::arch>("arch"), optional<&Structure::Frame::infill>("infill"));
constexpr auto bars_fields = record<Structure::Bars>(
    "PanelStructure::Bars", required<&Structure::Bars::count>("count"), required<&Structure::Bars::bar>("bar"),
    required<&Structure::Bars::border>("border"), required<&Structure::Bars::along_length>("along_length"));
// The entries follow the order of the alternatives in the std::variant: Solid, Frame, Bars. Solid
// has no fields and is a bare name, while the others wrap theirs, as in {"Bars": {"count": 5,
// "bar": 20, "border": 0, "along_length": true}}.
constexpr auto structure_variants = variants<decltype(Structure::value)>(
    unit_variant("Solid"), fields_variant<frame_fields>("Frame"), fields_variant<bars_fields>("Bars"));

// The first nine fields are required, so the shortest array has nine values. The later ones are
// additions a file may lack: a missing structure reads as Solid, and a missing signature as 0,
// which marks a panel not made by the worktop generation.
constexpr auto panel_fields = record<SimplePanel>(
    "SimplePanel", required<&SimplePanel::id>("id"), required<&SimplePanel::name>("name"),
    required<&SimplePanel::material>("material"), required<&SimplePanel::length>("length"),
    required<&SimplePanel::width>("width"), required<&SimplePanel::thickness>("thickness"),
    required<&SimplePanel::orientation>("orientation"), required<&SimplePanel::position>("position"),
    required<&SimplePanel::edges>("edges"), defaulted<&SimplePanel::shape>("shape"),
    defaulted<&SimplePanel::structure>("structure"), defaulted<&SimplePanel::auto_signature>("auto_signature"),
    optional<&SimplePanel::finition>("finition").omit_if_absent());

}  // namespace

bool read_value(ValueIn& in, Orientation& out) { return orientation_names.read(in, out); }
// Array places match the numbering of edge_band_sides, so ["Oak", null, null, null] bands only
// `haut`, the end x = L.
bool read_value(ValueIn& in, EdgeBands& out) { return edge_band_fields.read(in, out); }
bool read_value(ValueIn& in, SorteFinition& out) { return sorte_finition_names.read(in, out); }
bool read_value(ValueIn& in, Finition& out) { return finition_fields.read(in, out); }
bool read_value(ValueIn& in, Infill& out) { return infill_fields.read(in, out); }
// Passes the inner variant, so the wrapper struct and its `value` member leave no trace in the
// JSON; write_value below must unwrap it likewise.
bool read_value(ValueIn& in, PanelStructure& out) { return structure_variants.read(in, out.value); }
bool read_value(ValueIn& in, SimplePanel& out) { return panel_fields.read(in, out); }
void write_value(JsonOut& out, Orientation in) { orientation_names.write(out, in); }
void write_value(JsonOut& out, const EdgeBands& in) { edge_band_fields.write(out, in); }
void write_value(JsonOut& out, SorteFinition in) { sorte_finition_names.write(out, in); }
void write_value(JsonOut& out, const Finition& in) { finition_fields.write(out, in); }
void write_value(JsonOut& out, const Infill& in) { infill_fields.write(out, in); }
void write_value(JsonOut& out, const PanelStructure& in) { structure_variants.write(out, in.value); }
void write_value(JsonOut& out, const SimplePanel& in) { panel_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

JsonResult<std::vector<SimplePanel>> simple_panel_list_from_value(nlohmann::json&& value) {
    return json::from_value<std::vector<SimplePanel>>(std::move(value));
}

JsonResult<Orientation> orientation_from_value(nlohmann::json&& value) {
    return json::from_value<Orientation>(std::move(value));
}

JsonResult<EdgeBands> edge_bands_from_value(nlohmann::json&& value) {
    return json::from_value<EdgeBands>(std::move(value));
}

// Reading as an optional accepts null for a panel that is no finishing part, whereas the panel's
// own writer omits the key instead.
JsonResult<std::optional<Finition>> finition_from_value(nlohmann::json&& value) {
    return json::from_value<std::optional<Finition>>(std::move(value));
}

JsonResult<SorteFinition> sorte_finition_from_value(nlohmann::json&& value) {
    return json::from_value<SorteFinition>(std::move(value));
}

JsonResult<PanelStructure> panel_structure_from_value(nlohmann::json&& value) {
    return json::from_value<PanelStructure>(std::move(value));
}

nlohmann::json simple_panel_to_value(const SimplePanel& panel) { return json::to_value(panel); }

}  // namespace vq
