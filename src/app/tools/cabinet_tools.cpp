/*
 * Answers the assistant's tool calls on cabinets: reports, creation, update, replacement from
 * JSON, deletion and the template list. A call reads its arguments first and returns a failure
 * text at the first one it cannot use. The tools that create or change a cabinet prepare a local
 * copy and hand it to commit_assistant_cabinet_edit, which judges and stores it; deletion edits
 * the list itself and then calls commit_removal. Replies are built after the commit from the
 * session's own data, so they describe what was stored and not what was asked. The project and
 * cabinet reports call commit_edit before they read anything.
 */
#include "app/tools/cabinet_tools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/session/edit_commands.h"
#include "app/state/app.h"
#include "app/tools/argument_readers.h"
#include "app/tools/cabinet_commit.h"
#include "bilan/finding_lines.h"
#include "examples/standard_cabinets.h"
#include "format/language.h"
#include "format/plain_digits.h"
#include "i18n/json_errors.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/number_text.h"
#include "materials/material_names.h"
#include "model/cabinet_json.h"
#include "model/domain_labels.h"
#include "nesting/cut_list.h"
#include "nesting/explicit_materials.h"
#include "project/numeric_ranges.h"
#include "project/validation.h"
#include "room/placement_meubles.h"
#include "room/room_arc.h"
#include "templates/cabinet_parameters.h"
#include "templates/cabinet_templates.h"
#include "templates/compartment_grid.h"
#include "templates/runner_switch.h"

namespace vq::mcp {

namespace cabinet_tools_detail {

// The test comes before the addition, so the 200th cabinet is accepted and the 201st refused. The
// refusal text spells the number out and has to change with it.
constexpr std::size_t max_cabinets = 200;


// Absent, null and arguments that are not an object all give nullptr, so an optional argument sent
// as null counts as not given. The pointer leads into `arguments` and lives no longer than they
// do.
const nlohmann::json* member(const nlohmann::json& arguments, std::string_view key) {
    if (!arguments.is_object()) return nullptr;
    const auto found = arguments.find(key);
    return found == arguments.end() || found->is_null() ? nullptr : &*found;
}

// An unusable value counts as absent and raises no failure: -1, 2.0 and 4294967296 give none,
// while 4294967295 is kept. Identifiers a tool cannot do without go through required_u32_arg,
// which fails instead.
std::optional<std::uint32_t> optional_id(const nlohmann::json& arguments, std::string_view key) {
    const nlohmann::json* value = member(arguments, key);
    if (value == nullptr) return std::nullopt;
    const std::optional<std::uint64_t> id = non_negative_integer(*value);
    if (!id || *id > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(*id);
}

// The pointer leads into project.cabinets, so it must be fetched again after anything that adds,
// removes or replaces cabinets.
Cabinet* find_cabinet(Project& project, std::uint32_t id) {
    const auto found = std::find_if(project.cabinets.begin(), project.cabinets.end(),
                                    [&](const Cabinet& c) { return c.id == id; });
    return found == project.cabinets.end() ? nullptr : &*found;
}

std::string not_found(std::uint32_t id) { return fill_placeholders("Meuble {} introuvable.", {std::to_string(id)}); }

// Relies on the templates being numbered from 0 to cabinet_template_count - 1 without a gap. The
// key must match exactly, case included.
std::optional<CabinetTemplate> template_by_key(std::string_view key) {
    for (int i = 0; i < cabinet_template_count; ++i) {
        const auto kind = static_cast<CabinetTemplate>(i);
        if (cabinet_template_key(kind) == key) return kind;
    }
    return std::nullopt;
}

// Lists the keys in the same order as list_templates_tool, for the refusal of an unknown template.
std::string template_keys() {
    std::string keys;
    for (int i = 0; i < cabinet_template_count; ++i) {
        if (i > 0) keys += ", ";
        keys += cabinet_template_key(static_cast<CabinetTemplate>(i));
    }
    return keys;
}

// An outline has as many walls as points once it has three, so five points give 5; a shorter
// outline stands for a rectangular room with 4. Without a room the count is 0, which makes every
// wall index invalid, whereas wall_arg assumes 4 walls there.
std::size_t wall_count(const Project& project) {
    if (!project.room) return 0;
    return project.room->outline.size() >= 3 ? project.room->outline.size() : 4;
}

std::string roof_text(const Roof& roof) {
    const auto* slope = std::get_if<Roof::Slope>(&roof.value);
    if (slope == nullptr) return "Flat";
    // Indexed by the numeric value of slope->low, so the order must follow that enumeration: value
    // 2 reads "Back". Reordering either side alone would report the wrong side.
    static constexpr std::array<std::string_view, 4> sides = {"Left", "Right", "Back", "Front"};
    return "Slope { low: " + std::string(sides[static_cast<std::size_t>(slope->low)]) +
           ", low_height: " + json_f64_text(slope->low_height) + " }";
}

// Null for a cabinet without a construction result, which callers must test. The pointer holds
// until app's list of builds changes.
const CabinetBuild* build_of(const Session& session, std::uint32_t id) {
    const auto found = std::find_if(session.builds.begin(), session.builds.end(),
                                    [&](const CabinetBuild& build) { return build.cabinet_id == id; });
    return found == session.builds.end() ? nullptr : &*found;
}

// Two decimals, halves going away from zero: 3.14159 becomes 314.159, then 314, then 3.14.
double round_2(double value) { return std::round(value * 100) / 100; }

// The text is French whatever the current language, unlike the refusals built with translated().
ToolResult failure_of(const Error& error) { return ToolResult::fail(error_message(error, Language::French)); }

// The reply of a tool that changed a whole cabinet: its report under `key`,
// and the default names exchanged when there were any.
ToolResult replacement_reply(const App& app, std::string_view key,
                             const std::expected<CabinetCommit, std::string>& commit) {
    // The commit is an argument, so it has run before this body starts: the report below already
    // finds the new cabinet in the session.
    if (!commit) return ToolResult::fail(commit.error());
    nlohmann::json reply;
    reply[std::string(key)] = cabinet_report_json(app, commit->id);
    // The key is left out when nothing was exchanged; create_cabinet_tool has a wider condition
    // for it.
    if (!commit->replacements.empty()) {
        reply["default_materials"] = default_materials_reply(app.project.cabinets, commit->id, commit->replacements);
    }
    return tool_result_json(reply);
}

}  // namespace cabinet_tools_detail

ToolResult get_project_tool(App& app, nlohmann::json&) {
    using namespace cabinet_tools_detail;
    // Comes before any reading, so that the reply describes the project as this call leaves it.
    commit_edit(app);
    const Project& project = app.project;
    nlohmann::json reply;
    nlohmann::json cabinets = nlohmann::json::array();
    nlohmann::json positions = nlohmann::json::array();
    // Both arrays are filled in the same pass, so entries at the same index concern the same
    // cabinet.
    for (const Cabinet& cabinet : project.cabinets) {
        cabinets.push_back(cabinet_report_json(app, cabinet.id));
        positions.push_back({{"id", cabinet.id},
                             {"rotation_y_deg", cabinet.placement.rotation_y_deg},
                             {"x", cabinet.placement.position.x},
                             {"y", cabinet.placement.position.y},
                             {"z", cabinet.placement.position.z}});
    }
    nlohmann::json panels = nlohmann::json::array();
    for (const SimplePanel& panel : project.panels) {
        panels.push_back({{"id", panel.id},
                          {"length", panel.length},
                          {"material", panel.material},
                          {"name", panel.name},
                          {"structure", translated(panel_structure_label(panel.structure))},
                          {"thickness", panel.thickness},
                          {"width", panel.width},
                          {"x", panel.position.x},
                          {"y", panel.position.y},
                          {"z", panel.position.z}});
    }
    std::uint64_t pieces = 0;
    double area = 0;
    for (const CutListRow& row : app.cut_list_rows) {
        // Excluded rows count neither as pieces nor as area.
        if (row.excluded) continue;
        pieces += row.quantity;
        // The row's area is that of one piece in mm², hence the quantity and the division by a
        // million: 2 pieces of 600 × 500 mm add 0.6 m². Rounding waits until the total, so that
        // small rows do not pile up rounding errors.
        area += row.quantity * row.area / 1'000'000;
    }
    reply["cabinets"] = std::move(cabinets);
    reply["cabinet_positions"] = std::move(positions);
    reply["simple_panels"] = std::move(panels);
    reply["diagnostics"] = join_findings_text(design_findings(app), every_finding_level);
    // The path as the system writes it, so that it can be handed back to open_project.
    reply["file"] = app.project_path ? nlohmann::json(app.project_path->string()) : nlohmann::json(nullptr);
    reply["project"] = project.name;
    // "openings" is a count, not a list. A project without a room gives an explicit null, so the
    // key is present either way.
    if (project.room) {
        reply["room"] = {{"depth", project.room->depth},
                         {"height", project.room->height},
                         {"width", project.room->width},
                         {"openings", project.room->openings.size()}};
    } else {
        reply["room"] = nullptr;
    }
    reply["total_panel_area_m2"] = round_2(area);
    reply["total_pieces"] = pieces;
    return tool_result_json(reply);
}

ToolResult get_cabinet_tool(App& app, nlohmann::json& arguments) {
    using namespace cabinet_tools_detail;
    // Must precede the two lookups below, whose pointers lead into lists that committing may
    // change.
    commit_edit(app);
    const auto id = required_u32_arg(arguments, "id");
    if (!id) return ToolResult::fail(id.error());
    const Cabinet* cabinet = find_cabinet(app.project, *id);
    if (cabinet == nullptr) return ToolResult::fail(not_found(*id));
    const CabinetBuild* build = build_of(app, *id);
    // cabinet_report_json accepts a missing construction result, but the pieces and the hardware
    // listed here come from it, so the tool fails without one.
    if (build == nullptr) return ToolResult::fail("Meuble non calculé.");

    nlohmann::json reply = cabinet_report_json(app, *id);
    const CutListItem item{build->name, build->parts};
    nlohmann::json pieces = nlohmann::json::array();
    // Built from the same parts and with the same exclusion as the report's "pieces", so the
    // quantities listed add up to that number.
    for (const CutListRow& row : build_cut_list(std::span(&item, 1))) {
        if (row.excluded) continue;
        pieces.push_back({{"length", row.length},
                          {"material", row.material},
                          {"name", row.name},
                          {"quantity", row.quantity},
                          {"thickness", row.thickness},
                          {"width", row.width}});
    }
    nlohmann::json hardware = nlohmann::json::array();
    for (const HardwareLine& line : build->hardware) hardware.push_back({{"count", line.quantity}, {"name", line.name}});
    reply["pieces_list"] = std::move(pieces);
    reply["hardware"] = std::move(hardware);
    reply["roof"] = roof_text(cabinet->roof);
    reply["assembly"] = carcass_priority_text(cabinet->priority);
    reply["back"] = back_style_text(cabinet->back);
    // Only the JSON value true asks for the full description; 1 or the text "true" does not.
    if (const nlohmann::json* include = member(arguments, "include_json"); include && *include == true) {
        reply["cabinet_json"] = cabinet_to_value(*cabinet);
    }
    return tool_result_json(reply);
}

// The cabinet is prepared as a local value in a fixed order: template or plain base, given
// parameters, wall-unit height, position, commit. Each step relies on the one before: parameters
// override the base, and the position depends on the final sizes.
ToolResult create_cabinet_tool(App& app, nlohmann::json& arguments) {
    using namespace cabinet_tools_detail;
    Project& project = app.project;
    const nlohmann::json* auto_place_value = member(arguments, "auto_place");
    // Placement is on unless the argument is the boolean false; absent, null, 0 or the text
    // "false" leave it on.
    const bool auto_place = !(auto_place_value && auto_place_value->is_boolean() && *auto_place_value == false);
    const std::optional<std::uint32_t> wall_index = optional_id(arguments, "wall_index");
    const std::optional<std::uint32_t> after_cabinet = optional_id(arguments, "after_cabinet_id");
    // These keys are read here and are not part of a cabinet's description. An argument added to
    // this tool belongs in the list too, or it would reach the description reader.
    static constexpr std::array<std::string_view, 4> own_keys = {"auto_place", "wall_index", "after_cabinet_id",
                                                                 "wall_unit_elevation"};
    const auto args = cabinet_args_from_tool_args(arguments, own_keys);
    if (!args) return ToolResult::fail(args.error());
    // The wall-unit height joins the cabinet's own undo step: a refused call
    // leaves the project as it was.
    std::optional<double> elevation;
    if (const nlohmann::json* value = member(arguments, "wall_unit_elevation"); value && value->is_number()) {
        elevation = value->get<double>();
    }
    // Without the argument this is the project's present height, so the assignment made before the
    // commit then changes nothing.
    const double wall_height = elevation.value_or(project.placement.hauteur_pose_hauts);

    if (project.cabinets.size() >= max_cabinets) return ToolResult::fail("Le projet contient déjà 200 meubles.");
    const std::uint32_t id = next_cabinet_id(project);
    std::optional<CabinetTemplate> kind;
    if (args->template_name) {
        // An unknown key is refused and does not fall back on the plain cabinet, which is made
        // only when no template is named.
        kind = template_by_key(*args->template_name);
        if (!kind) {
            return ToolResult::fail(
                fill_placeholders("Modèle « {} » inconnu : {}.", {*args->template_name, template_keys()}));
        }
    }
    std::string name = args->name.value_or("Meuble");
    Cabinet cabinet;
    // A copy, because the corner case drops its depth while `args` is still needed as given for
    // the position tests and the material names.
    CabinetArgs refinements = *args;
    if (kind) {
        const TemplateSizes sizes = template_default_sizes(*kind);
        // A size from the call wins over the template's own, each on its own: giving only the
        // width keeps the template's depth, height and plinth.
        const double width = args->width.value_or(sizes.width);
        const double depth = args->depth.value_or(sizes.depth);
        if (kind == CabinetTemplate::corner) {
            // The corner cabinet is square, its width being its depth too, and
            // the depth given is its arms': a width beyond the deepest cabinet
            // is refused as the width it is, and the depth is not applied to
            // the cabinet afterwards.
            if (auto checked = check_range("Largeur", width, 100, largest_cabinet_depth); !checked)
                return failure_of(checked.error());
            // The lower bound differs from the width's: arms 50 mm deep are accepted, while the
            // width must reach 100 mm.
            if (auto checked = check_range("Profondeur", depth, 50, largest_cabinet_depth); !checked)
                return failure_of(checked.error());
            refinements.depth.reset();
        }
        cabinet = cabinet_from_template(*kind, id, std::move(name), width, args->height.value_or(sizes.height), depth,
                                        args->plinth_elevation.value_or(sizes.plinth));
    } else {
        // Without a template the sizes not given are 600 × 720 × 560 mm (width, height, depth).
        cabinet = new_cabinet(std::move(name), args->width.value_or(600), args->height.value_or(720),
                              args->depth.value_or(560));
        // Only the fastener is taken from the screw style; the other fittings stay as new_cabinet
        // set them. The id is set by hand because new_cabinet receives none.
        cabinet.fittings.fastener = screw_fitting_style().fastener;
        cabinet.id = id;
    }
    // Applied on top of the base cabinet, so the call's values win. It has to precede the position
    // test below, which reads sizes, rotation and coordinates from the cabinet.
    if (auto applied = cabinet_parameters(cabinet, refinements); !applied) return failure_of(applied.error());
    // The mounting height goes only to wall-unit templates, and an explicit y wins over it. A
    // cabinet made without a template keeps its y even when wall_unit_elevation is given.
    if (!args->y && kind && is_wall_unit_template(*kind)) cabinet.placement.position.y = wall_height;

    std::optional<std::uint16_t> placed_wall;
    // One coordinate is enough to count as a chosen position: automatic placement is then skipped,
    // along with wall_index and after_cabinet_id, and the other coordinate keeps the value the
    // cabinet has.
    if (args->x || args->z) {
        const V3& p = cabinet.placement.position;
        // The footprint test uses width, depth and rotation, not the height. Without a room there
        // is nothing to test against and any position passes.
        if (project.room && footprint_outside_room(*project.room, cabinet.width, cabinet.depth, p.x, p.z,
                                                   cabinet.placement.rotation_y_deg)) {
            return ToolResult::fail(fill_placeholders(
                "Position x = {} mm, z = {} mm hors de la pièce pour un meuble de {} × {} mm : omettez x et z pour "
                "la première place libre le long des murs, ou donnez une position dans la pièce.",
                {shortest_plain_text(p.x), shortest_plain_text(p.z), shortest_plain_text(cabinet.width),
                 shortest_plain_text(cabinet.depth)}));
        }
    } else if (auto_place) {
        PlacementMode mode{PlacementMode::Automatic{}};
        // after_cabinet_id takes precedence over wall_index, which is then not even checked
        // against the room. With neither, the mode stays automatic.
        if (after_cabinet) {
            mode.value = PlacementMode::NextTo{*after_cabinet};
        } else if (wall_index) {
            const std::size_t walls = wall_count(project);
            // With 4 walls, 0 to 3 pass and 4 is refused. Without a room the count is 0 and every
            // index is refused; the message then handles 0 apart, because 0 - 1 would wrap round
            // in an unsigned type.
            if (*wall_index >= walls) {
                return ToolResult::fail(fill_placeholders(
                    "Mur {} inexistant : la pièce a {} mur(s), numérotés de 0 à {}.",
                    {std::to_string(*wall_index), std::to_string(walls), std::to_string(walls == 0 ? 0 : walls - 1)}));
            }
            mode.value = PlacementMode::AlongWall{static_cast<std::uint16_t>(*wall_index)};
        }
        const PlacementOutcome outcome = auto_place_cabinet(project, cabinet, mode);
        if (outcome.kind == PlacementOutcome::Kind::Failed) return ToolResult::fail(outcome.message);
        // The wall is reported only when the placement ended on one; other successful outcomes
        // leave "wall_index" out of the reply.
        if (outcome.kind == PlacementOutcome::Kind::PlacedOnWall) placed_wall = outcome.wall;
    }

    const std::vector<std::string> requested = explicit_material_names(*args);
    const double previous_height = project.placement.hauteur_pose_hauts;
    // Set before the commit so that the undo step includes it, and put back by hand on a refusal,
    // since the commit function knows nothing of this change.
    project.placement.hauteur_pose_hauts = wall_height;
    auto commit = commit_assistant_cabinet_edit(app, std::move(cabinet), true, requested);
    if (!commit) {
        project.placement.hauteur_pose_hauts = previous_height;
        return ToolResult::fail(commit.error());
    }
    zoom_to_fit(app);

    nlohmann::json reply;
    reply["created"] = cabinet_report_json(app, commit->id);
    // Given whenever the caller left the body or faces material open, even if nothing was
    // exchanged, so that it learns which materials were used.
    if (!args->body_material || !args->faces_material) {
        reply["default_materials"] = default_materials_reply(project.cabinets, commit->id, commit->replacements);
    }
    if (placed_wall) reply["wall_index"] = *placed_wall;
    return tool_result_json(reply);
}

// Arguments not given keep their present values, because the description is applied to a copy of
// the stored cabinet. The project still holds the old one until the commit accepts the copy.
ToolResult update_cabinet_tool(App& app, nlohmann::json& arguments) {
    using namespace cabinet_tools_detail;
    const auto id = required_u32_arg(arguments, "id");
    if (!id) return ToolResult::fail(id.error());
    static constexpr std::array<std::string_view, 1> own_keys = {"id"};
    const auto args = cabinet_args_from_tool_args(arguments, own_keys);
    if (!args) return ToolResult::fail(args.error());
    const Cabinet* current = find_cabinet(app.project, *id);
    if (current == nullptr) return ToolResult::fail(not_found(*id));
    // Refused and not ignored, since a caller would otherwise believe the template had been
    // applied.
    if (args->template_name) {
        return ToolResult::fail("« template » ne s'applique qu'à la création : supprimer puis recréer le meuble.");
    }
    Cabinet cabinet = *current;
    if (auto applied = cabinet_parameters(cabinet, *args); !applied) return failure_of(applied.error());
    // The list of names is a temporary seen through a span; it lives until the end of this whole
    // expression, hence through the commit.
    return replacement_reply(app, "updated",
                             commit_assistant_cabinet_edit(app, std::move(cabinet), false, explicit_material_names(*args)));
}

// Replaces the cabinet whole: apart from its id, nothing is carried over from the stored one. The
// tests run from the form of the text to its contents (readable, no repeated zone id, values the
// file keeps, runner), and the commit adds those on materials and construction.
ToolResult set_cabinet_json_tool(App& app, nlohmann::json& arguments) {
    using namespace cabinet_tools_detail;
    const auto id = required_u32_arg(arguments, "id");
    if (!id) return ToolResult::fail(id.error());
    const Cabinet* current = find_cabinet(app.project, *id);
    if (current == nullptr) return ToolResult::fail(not_found(*id));
    // A plain lookup and not member(): an explicit null goes on to the description reader instead
    // of counting as absent.
    const auto description = arguments.find("cabinet");
    if (description == arguments.end()) return ToolResult::fail("« cabinet » est obligatoire.");
    JsonResult<Cabinet> read = cabinet_from_value(nlohmann::json(*description));
    if (!read) {
        const std::string detail = translate_json_error(json_error_text(read.error()));
        return ToolResult::fail(
            fill_placeholders(translated("Description de meuble invalide : {}"), {std::string_view(detail)}));
    }
    Cabinet cabinet = std::move(*read);
    // The call's id wins over any id inside the description: id 3 with a description carrying 9
    // replaces cabinet 3. The commit looks up the cabinet to replace by this value.
    cabinet.id = *id;
    if (const auto repeated = repeated_zone_id(cabinet.root)) {
        const std::string detail = translated("Identifiant en double") + " (" + std::to_string(*repeated) + ")";
        return ToolResult::fail(
            fill_placeholders(translated("Description de meuble invalide : {}"), {std::string_view(detail)}));
    }
    {
        // A value the file does not keep would be cut back at the next opening: refused here.
        Project probe;
        // The check takes a project, so a scratch one holds a copy of the cabinet, which is still
        // needed afterwards. If several values would be cut, only the first is named.
        probe.cabinets.push_back(cabinet);
        const std::vector<Correction> cut = corrections_on_opening(probe);
        if (!cut.empty()) {
            const std::string detail = kept_range_refusal(cut.front());
            return ToolResult::fail(
                fill_placeholders(translated("Description de meuble invalide : {}"), {std::string_view(detail)}));
        }
    }
    // A changed runner goes through set_cabinet_runner, which consults the project's hardware and
    // may refuse; an unchanged one is left alone, and so cannot cause a refusal here.
    if (cabinet.fittings.runner != current->fittings.runner) {
        // Copied out first, because the call changes the cabinet that holds this name.
        const std::optional<std::string> runner = cabinet.fittings.runner;
        if (auto switched = set_cabinet_runner(cabinet, app.project.library.hardware, runner); !switched) {
            return failure_of(switched.error());
        }
    }
    const std::vector<std::string> old_names = cabinet_material_names(*current);
    std::vector<std::string> given;
    for (std::string& name : cabinet_material_names(cabinet)) {
        if (std::find(old_names.begin(), old_names.end(), name) == old_names.end()) given.push_back(std::move(name));
    }
    return replacement_reply(app, "replaced", commit_assistant_cabinet_edit(app, std::move(cabinet), false, given));
}

// A parsed JSON object holds each key once, so repetitions cannot be seen in the arguments and
// arrive as a separate list of paths. Other tools get no refusal from here.
std::optional<std::string> repeated_keys_refusal(std::string_view tool, std::span<const JsonPath> repeated_keys) {
    if (tool != "set_cabinet_json") return std::nullopt;
    for (const JsonPath& path : repeated_keys) {
        // Only keys inside the description count: the path "cabinet", "width" gives "duplicate
        // field `width`", while a repeated "cabinet" itself has a path of one element and is
        // passed over.
        if (path.size() < 2 || path.front() != "cabinet") continue;
        // The reader of a cabinet's text words it so.
        const std::string detail = "duplicate field `" + path.back() + "`";
        return fill_placeholders("Description de meuble invalide : {}", {std::string_view(detail)});
    }
    return std::nullopt;
}

ToolResult delete_cabinet_tool(App& app, nlohmann::json& arguments) {
    using namespace cabinet_tools_detail;
    const auto id = required_u32_arg(arguments, "id");
    if (!id) return ToolResult::fail(id.error());
    std::vector<Cabinet>& cabinets = app.project.cabinets;
    const auto found = std::find_if(cabinets.begin(), cabinets.end(), [&](const Cabinet& c) { return c.id == *id; });
    if (found == cabinets.end()) return ToolResult::fail(not_found(*id));
    // Copied before the erasure, which destroys the cabinet the reply has to name.
    const std::string name = found->name;
    // The order is fixed: commit_removal records the list as it stands, so the cabinet must be
    // gone by then. The cabinets after it move up one place and keep their ids.
    cabinets.erase(found);
    commit_removal(app);
    return tool_result_json({{"deleted", name}});
}

// Needs nothing from the project. "key" is the text by which create_cabinet_tool recognises a
// template, and the default sizes are those it uses for sizes not given; only "label" depends on
// the language.
ToolResult list_templates_tool(App&, nlohmann::json&) {
    using namespace cabinet_tools_detail;
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < cabinet_template_count; ++i) {
        const auto kind = static_cast<CabinetTemplate>(i);
        const TemplateSizes sizes = template_default_sizes(kind);
        list.push_back({{"default_depth", sizes.depth},
                        {"default_height", sizes.height},
                        {"default_plinth", sizes.plinth},
                        {"default_width", sizes.width},
                        {"key", cabinet_template_key(kind)},
                        {"label", translated(template_label(kind))}});
    }
    return tool_result_json(list);
}

}  // namespace vq::mcp
