/*
 * Declares the members of a project file in one table, from which both the reading and the writing
 * are done. The entry points differ in what they start from: a JSON tree, a parsed document or the
 * bare text.
 */
#include "project/project_reader.h"

#include "json/record.h"
#include "json/to_value.h"
#include "model/appliance_json.h"
#include "model/cabinet_json.h"
#include "model/decor_json.h"
#include "model/free_panel_json.h"
#include "model/material_library_json.h"
#include "model/nesting_settings_json.h"
#include "model/plinth_json.h"
#include "model/project_info_json.h"
#include "model/project_settings_json.h"
#include "model/room_json.h"
#include "model/suivi_json.h"
#include "project/numeric_ranges.h"

namespace vq::json {

namespace {

// The order of the file, which is also the order of the array form and of
// the checks for missing members.
constexpr auto project_fields = record<Project>(
    "Project", required<&Project::format_version>("format_version"), defaulted<&Project::name>("name"),
    defaulted<&Project::cabinets>("cabinets"), required<&Project::library>("library"),
    defaulted<&Project::info>("info"), defaulted<&Project::plinths>("plinths"), defaulted<&Project::panels>("panels"),
    optional<&Project::room>("room"), defaulted<&Project::nesting>("nesting"),
    defaulted<&Project::appliances>("appliances"), defaulted<&Project::decor_models>("decor_models").omit_if_empty(),
    defaulted<&Project::decor>("decor").omit_if_empty(), defaulted<&Project::plan_travail>("plan_travail"),
    defaulted<&Project::pose>("pose"), defaulted<&Project::placement>("placement"),
    defaulted<&Project::finitions>("finitions"), defaulted<&Project::suivi>("suivi").omit_if<suivi_is_empty>());

}  // namespace

// Because the array form goes by position, a member inserted in the middle of `project_fields`
// shifts those after it, and arrays written for the earlier order would no longer match.
bool read_value(ValueIn& in, Project& out) { return project_fields.read(in, out); }
void write_value(JsonOut& out, const Project& in) { project_fields.write(out, in); }

}  // namespace vq::json

namespace vq {

// `value` has a name and so counts as an lvalue here; the move is what hands the tree on.
JsonResult<Project> project_from_value(nlohmann::json&& value) { return json::from_value<Project>(std::move(value)); }

JsonResult<Project> project_from_document(const json::JsonDocument& document, const json::FloatCorrections* clamped) {
    return json::from_document<Project>(document, clamped);
}

// An error does not prove the file unreadable: a number out of range also ends this reading, where
// `project_from_document` with `clamped` can go on.
JsonResult<Project> project_from_text_in_range(std::string_view text) {
    // A new watch for each call, so nothing noted in one text carries over to the next.
    NumericRangeWatch watch;
    return json::from_text_watched<Project>(text, watch);
}

nlohmann::json project_to_value(const Project& project) { return json::to_value(project); }

}  // namespace vq
