/*
 * Maps the records for row installation, placement, worktops and finishing parts to and from JSON,
 * each through one field table that serves both directions. No field is required, so a record
 * saved before a field existed still reads, with the struct's initial value in its place. The
 * `read_value` and `write_value` overloads connect the tables to the generic reader and writer,
 * and the functions at the end read one record each from a parsed value.
 */
#include "model/project_settings_json.h"

#include "json/record.h"

namespace vq::json {

namespace {

// Matched by position to the enumerators 0, 1 and 2; the names are what files hold, so they must
// keep both spelling and order.
constexpr auto jonction_plan_names = enumeration<JonctionPlan>("JointDroit", "Onglet", "AssemblageFraise");

// Short arrays fill from the front: [true] sets `pieds_partages` and leaves `rail_meubles_bas`
// false and `rail_sous_le_dessus` at 30.
constexpr auto pose_rangee_fields =
    record<PoseRangee>("PoseRangee", defaulted<&PoseRangee::pieds_partages>("pieds_partages"),
                       defaulted<&PoseRangee::rail_meubles_bas>("rail_meubles_bas"),
                       defaulted<&PoseRangee::rail_sous_le_dessus>("rail_sous_le_dessus"));

// With a single defaulted field, {} and [] both give 1450.
constexpr auto reglages_placement_fields = record<ReglagesPlacement>(
    "ReglagesPlacement", defaulted<&ReglagesPlacement::hauteur_pose_hauts>("hauteur_pose_hauts"));

// The entries keep the struct's order, which the array form relies on: ["Onglet", 3000] sets the
// junction and the panel length, and `debord_avant` stays 20. Changing an initial value in the
// struct also changes how files without that key are read.
constexpr auto reglages_plan_fields = record<ReglagesPlan>(
    "ReglagesPlan", defaulted<&ReglagesPlan::jonction>("jonction"),
    defaulted<&ReglagesPlan::longueur_panneau>("longueur_panneau"),
    defaulted<&ReglagesPlan::debord_avant>("debord_avant"), defaulted<&ReglagesPlan::debord_cotes>("debord_cotes"),
    defaulted<&ReglagesPlan::suivre_meubles>("suivre_meubles"), defaulted<&ReglagesPlan::chants_auto>("chants_auto"),
    defaulted<&ReglagesPlan::tolerance_profondeur>("tolerance_profondeur"));

// `materiau_credence` is the one field that can have no value, and its key is then left out of the
// object. In the array form it is the fifteenth value, so an array that goes on to `ecart_prises`
// must hold a null there to say that no material is chosen. Inserting a field before it would
// shift each later value; new ones go at the end.
constexpr auto reglages_finitions_fields = record<ReglagesFinitions>(
    "ReglagesFinitions", defaulted<&ReglagesFinitions::actif>("actif"),
    defaulted<&ReglagesFinitions::fileurs>("fileurs"), defaulted<&ReglagesFinitions::fileur_angle>("fileur_angle"),
    defaulted<&ReglagesFinitions::surcote_fileur>("surcote_fileur"), defaulted<&ReglagesFinitions::joues>("joues"),
    defaulted<&ReglagesFinitions::epaisseur_joue>("epaisseur_joue"),
    defaulted<&ReglagesFinitions::joue_au_sol>("joue_au_sol"), defaulted<&ReglagesFinitions::corniche>("corniche"),
    defaulted<&ReglagesFinitions::debord_corniche>("debord_corniche"),
    defaulted<&ReglagesFinitions::cache_lumiere>("cache_lumiere"),
    defaulted<&ReglagesFinitions::hauteur_cache>("hauteur_cache"),
    defaulted<&ReglagesFinitions::bandeau_lumineux>("bandeau_lumineux"),
    defaulted<&ReglagesFinitions::credence>("credence"),
    defaulted<&ReglagesFinitions::hauteur_credence>("hauteur_credence"),
    optional<&ReglagesFinitions::materiau_credence>("materiau_credence").omit_if_absent(),
    defaulted<&ReglagesFinitions::ecart_prises>("ecart_prises"),
    defaulted<&ReglagesFinitions::hauteur_prise>("hauteur_prise"),
    defaulted<&ReglagesFinitions::retours_plinthe>("retours_plinthe"));

}  // namespace

// The worktop table needs the `JonctionPlan` pair for its `jonction` field; the record overloads
// let an enclosing record hold these settings as plain fields.
bool read_value(ValueIn& in, JonctionPlan& out) { return jonction_plan_names.read(in, out); }
bool read_value(ValueIn& in, PoseRangee& out) { return pose_rangee_fields.read(in, out); }
bool read_value(ValueIn& in, ReglagesPlacement& out) { return reglages_placement_fields.read(in, out); }
bool read_value(ValueIn& in, ReglagesPlan& out) { return reglages_plan_fields.read(in, out); }
bool read_value(ValueIn& in, ReglagesFinitions& out) { return reglages_finitions_fields.read(in, out); }
void write_value(JsonOut& out, JonctionPlan in) { jonction_plan_names.write(out, in); }
void write_value(JsonOut& out, const PoseRangee& in) { pose_rangee_fields.write(out, in); }
void write_value(JsonOut& out, const ReglagesPlacement& in) { reglages_placement_fields.write(out, in); }
void write_value(JsonOut& out, const ReglagesPlan& in) { reglages_plan_fields.write(out, in); }
void write_value(JsonOut& out, const ReglagesFinitions& in) { reglages_finitions_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

// Like the functions below, it takes over the parsed value: std::move passes the named parameter
// on as an rvalue, so the caller should not read it again. Failure comes back in the JsonResult,
// which has to be checked before the value is used.
JsonResult<JonctionPlan> jonction_plan_from_value(nlohmann::json&& value) {
    return json::from_value<JonctionPlan>(std::move(value));
}

JsonResult<PoseRangee> pose_rangee_from_value(nlohmann::json&& value) {
    return json::from_value<PoseRangee>(std::move(value));
}

JsonResult<ReglagesPlacement> reglages_placement_from_value(nlohmann::json&& value) {
    return json::from_value<ReglagesPlacement>(std::move(value));
}

JsonResult<ReglagesPlan> reglages_plan_from_value(nlohmann::json&& value) {
    return json::from_value<ReglagesPlan>(std::move(value));
}

// An empty object succeeds and gives the initial settings, in which `actif` is false although
// several single parts, such as `fileurs` and `joues`, are true.
JsonResult<ReglagesFinitions> reglages_finitions_from_value(nlohmann::json&& value) {
    return json::from_value<ReglagesFinitions>(std::move(value));
}

}  // namespace vq
