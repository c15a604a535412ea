/*
 * Turns the clipboard payload into JSON text and back through one field table used in both
 * directions. Cabinets and materials inside it go through the overloads for their own types.
 */
#include "model/presse_papiers_json.h"

#include "json/from.h"
#include "json/record.h"
#include "json/to_value.h"
#include "model/cabinet_json.h"
#include "model/materials_json.h"

namespace vq::json {

namespace {

// `format` and `version` must be present, but their values are not checked here: a payload with a
// foreign tag still reads, and the caller has to compare it with the known tags. New fields belong
// at the end, since the array form goes by position.
constexpr auto presse_papiers_fields =
    record<PressePapiers>("PressePapiers", required<&PressePapiers::format>("format"),
                          required<&PressePapiers::version>("version"), required<&PressePapiers::cabinets>("cabinets"),
                          defaulted<&PressePapiers::panneaux>("panneaux"), defaulted<&PressePapiers::chants>("chants"));

}  // namespace

bool read_value(ValueIn& in, PressePapiers& out) { return presse_papiers_fields.read(in, out); }
void write_value(JsonOut& out, const PressePapiers& in) { presse_papiers_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

JsonResult<PressePapiers> read_presse_papiers(std::string_view text) { return json::from_text<PressePapiers>(text); }

std::string presse_papiers_text(const PressePapiers& payload) {
    return json::to_text(payload, json::JsonOut::Layout::Compact);
}

}  // namespace vq
