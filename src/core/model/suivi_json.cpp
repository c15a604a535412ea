/*
 * Reads and writes the production tracking through two field tables, the outer one holding the
 * pieces by code and the inner one the steps of each piece.
 */
#include "model/suivi_json.h"

#include "json/record.h"

namespace vq::json {

namespace {

// A step missing from the input counts as not done: {"debitee": true} leaves the other three
// false. No field has an omit rule, so false steps are written too.
constexpr auto etat_piece_fields =
    record<EtatPiece>("EtatPiece", defaulted<&EtatPiece::debitee>("debitee"), defaulted<&EtatPiece::chantee>("chantee"),
                      defaulted<&EtatPiece::usinee>("usinee"), defaulted<&EtatPiece::montee>("montee"));

constexpr auto suivi_fields = record<Suivi>("Suivi", defaulted<&Suivi::pieces>("pieces"));

}  // namespace

bool read_value(ValueIn& in, EtatPiece& out) { return etat_piece_fields.read(in, out); }
bool read_value(ValueIn& in, Suivi& out) { return suivi_fields.read(in, out); }
void write_value(JsonOut& out, const EtatPiece& in) { etat_piece_fields.write(out, in); }
void write_value(JsonOut& out, const Suivi& in) { suivi_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

JsonResult<Suivi> suivi_from_value(nlohmann::json&& value) { return json::from_value<Suivi>(std::move(value)); }

JsonResult<std::map<std::string, EtatPiece>> piece_states_from_value(nlohmann::json&& value) {
    return json::from_value<std::map<std::string, EtatPiece>>(std::move(value));
}

}  // namespace vq
