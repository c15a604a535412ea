/*
 * Answers the assistant's calls about business rules, design checks, clearances, plinths and
 * drawer heights, turning JSON arguments into project edits and JSON replies. The editing calls
 * read and check their arguments first, then change either a working copy or the live project with
 * a saved clone to put back, and reach the undo history mostly through `commit_edit`. Checks are a
 * two-step exchange: one call lists findings with an id and numbered corrections, and a later call
 * names that id and number to apply one. Plinths and clearances are test-built cabinet by cabinet
 * before the commit, so a size that stops construction is refused with the project restored.
 */
#include "app/tools/rules_tools.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/session/edit_commands.h"
#include "app/state/app.h"
#include "app/tools/argument_readers.h"
#include "app/tools/cabinet_commit.h"
#include "app/tools/edit_steps.h"
#include "app/tools/layout_arguments.h"
#include "bilan/business_rules.h"
#include "bilan/corrections.h"
#include "bilan/design_report.h"
#include "bilan/rules_file.h"
#include "construction/build_cabinet.h"
#include "construction/part_making.h"
#include "error.h"
#include "finishing/plinths.h"
#include "finishing/signatures.h"
#include "format/language.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"
#include "model/item_ids.h"
#include "model/project.h"
#include "model/record_lists.h"
#include "nesting/cut_list.h"
#include "room/appliance_plinths.h"
#include "room/room_relief.h"
#include "room/row_refresh.h"
#include "templates/cabinet_args_json.h"
#include "templates/cabinet_parameters.h"

namespace vq::mcp {

namespace rules_tools_detail {

using nlohmann::json;

constexpr const char* undo_note = "annulable par undo";


// `std::round` sends halves away from zero: 2.5 gives 3 and -2.5 gives -3, whatever the current
// floating-point rounding mode.
double round_half_away(double value) { return std::round(value); }

// The rules of one family (all when none is named) and the ergonomic heights.
json rules_reply(Project& project, const std::optional<std::string>& group) {
    HardwareLibrary& hardware = project.library.hardware;
    json rules = json::array();
    for (const BusinessRule& rule : business_rules()) {
        // A group word that matches no family is not an error: the reply then simply has an empty
        // `rules` list.
        if (group && rule_group_word(rule.group) != *group) continue;
        const double* field = rule_field_by_key(hardware, rule.key);
        // A key without a field in the hardware library is reported as 0 and, through the null
        // test on `modified` below, never as modified.
        const double value = field ? *field : 0.0;
        const double fallback = default_rule_value(rule.key);
        // `modified` allows a difference of 1e-9, so a value that is off its default only by
        // floating-point noise still counts as the default.
        rules.push_back({{"default", number_or_null(fallback)},
                         {"group", std::string(rule_group_word(rule.group))},
                         {"key", std::string(rule.key)},
                         {"label", translated(rule.label)},
                         {"max", rule.max},
                         {"min", rule.min},
                         {"modified", field != nullptr && std::abs(value - fallback) > 1e-9},
                         {"source", translated("usage courant")},
                         {"unit", std::string(rule.unit)},
                         {"value", number_or_null(value)}});
    }
    const Ergonomie& ergonomie = hardware.ergonomie;
    json zones = json::array();
    for (const ErgonomicBand& band : ergonomic_bands(ergonomie)) {
        zones.push_back({{"from_mm", band.from}, {"label", std::string(band.label)}, {"to_mm", band.to}});
    }
    // The worktop height is the user's height times the coefficient, rounded to a whole number:
    // 1701 × 0.5 = 850.5 is given as 851.
    return {{"ergonomics",
             {{"recommended_worktop", number_or_null(round_half_away(ergonomie.taille * ergonomie.coef_plan))},
              {"user_height", number_or_null(ergonomie.taille)},
              {"zones", std::move(zones)}}},
            {"rules", std::move(rules)}};
}


// The position in this list is the correction number that `get_checks_tool` hands out and
// `fix_check_tool` takes back, so both must go through here and the order must stay stable. `fix`
// comes first when there is one; without it, number 0 is the first of `more_fixes`.
std::vector<BilanFix> corrections_of(const BilanFinding& finding) {
    std::vector<BilanFix> fixes;
    if (finding.fix) fixes.push_back(*finding.fix);
    fixes.insert(fixes.end(), finding.more_fixes.begin(), finding.more_fixes.end());
    return fixes;
}

// An absent number becomes an explicit JSON null, so the key stays in the reply.
json optional_number(const std::optional<std::uint32_t>& value) { return value ? json(*value) : json(nullptr); }

// The first finding of the cabinet's build that blocks it: an error that
// construction has not handled.
const BilanFinding* blocking_finding(const CabinetBuild& build) {
    const auto found = std::ranges::find_if(build.warnings, [](const BilanFinding& f) {
        return f.level == BilanLevel::Error && !f.handled;
    });
    // The pointer reaches into `build.warnings`: it is good only while the caller's build lives.
    // Null means that nothing blocks the cabinet.
    return found == build.warnings.end() ? nullptr : &*found;
}

// A `group` that is not a string is treated as not given, and the reply then covers all families.
ToolResult get_rules_tool(App& app, json& arguments) {
    std::optional<std::string> group;
    if (const json* given = member_of(arguments, "group"); given && given->is_string()) group = given->get<std::string>();
    return tool_result_json(rules_reply(app.project, group));
}

// Everything is applied to a copy of the hardware library, so a refusal at any point, even after
// several rules were accepted, leaves the project untouched. The order is import, then reset, then
// values, and the later one wins: `reset` "all" with one entry in `values` ends with that rule at
// the given value and the others reset.
ToolResult set_rules_tool(App& app, json& arguments) {
    HardwareLibrary working = app.project.library.hardware;
    std::uint64_t changed = 0;
    std::vector<std::string> ignored;
    if (const json* text = member_of(arguments, "import_json"); text && text->is_string()) {
        auto imported = import_business_rules(working, text->get_ref<const std::string&>());
        if (!imported) return ToolResult::fail(std::move(imported.error()));
        changed += imported->applied;
        // Unknown keys in an import do not refuse it; they are kept aside and returned as
        // `ignored_keys`.
        ignored = std::move(imported->unknown_keys);
    }
    if (const json* reset = member_of(arguments, "reset")) {
        if (reset->is_string() && reset->get_ref<const std::string&>() == "all") {
            reset_business_rules(working);
            // Counts the whole rule table, including rules that already had their default.
            // `changed` is thus a number of operations: one key both reset and given in `values`
            // adds 2.
            changed += business_rules().size();
        } else if (reset->is_array()) {
            for (const json& item : *reset) {
                // Items that are not strings are skipped, while a string naming no rule refuses
                // the whole call.
                if (!item.is_string()) continue;
                const std::string& key = item.get_ref<const std::string&>();
                if (!find_rule(key)) {
                    return ToolResult::fail(translate_and_fill(
                        "Règle « {} » inconnue. Consultez la liste dans Options → Règles métier.", {key}));
                }
                reset_business_rules(working, key);
                ++changed;
            }
        }
    }
    if (const json* values = member_of(arguments, "values"); values && values->is_object()) {
        // nlohmann keeps object members sorted by key bytes: the order the rules are applied in.
        for (const auto& [key, value] : values->items()) {
            if (!value.is_number()) return ToolResult::fail(translate_and_fill("Règle « {} » : nombre attendu.", {key}));
            if (auto set = set_business_rule(working, key, value.get<double>()); !set) {
                return ToolResult::fail(std::move(set.error()));
            }
            ++changed;
        }
    }
    // An import made up only of unknown keys gets past this test, so that the caller sees them in
    // the reply. An empty `reset` array, or a `reset` string other than "all", counts as nothing
    // given.
    if (changed == 0 && ignored.empty()) return ToolResult::fail(translated("Donnez au moins values, reset ou import_json."));

    app.history.break_merge();
    app.project.library.hardware = std::move(working);
    commit_edit(app);
    // The reply lists the rules of all families, read back from the project after the commit, not
    // only those that were changed.
    json reply = rules_reply(app.project, std::nullopt);
    reply["changed"] = changed;
    reply["ignored_keys"] = ignored;
    reply["undo"] = undo_note;
    return tool_result_json(reply);
}

// `commit_edit` runs before the findings are read, as it does in `fix_check_tool`, so the ids
// given here and those looked up there come from findings read after the same step.
ToolResult get_checks_tool(App& app, json& arguments) {
    commit_edit(app);
    std::optional<std::string> filter;
    if (const json* level = member_of(arguments, "level"); level && level->is_string()) filter = level->get<std::string>();

    // The report is in the call's language (the call's own while it runs).
    json checks = json::array();
    for (const BilanFinding& finding : design_findings(app)) {
        // A level name that matches none of the findings gives an empty list and a count of 0, not
        // an error.
        if (filter && bilan_level_name(finding.level) != *filter) continue;
        json fixes = json::array();
        const std::vector<BilanFix> corrections = corrections_of(finding);
        for (std::size_t n = 0; n < corrections.size(); ++n) {
            fixes.push_back({{"fix", n}, {"label", fix_action_label(corrections[n])}});
        }
        checks.push_back({{"advisory", finding.advisory},
                          {"fixes", std::move(fixes)},
                          {"id", finding_id(finding)},
                          {"level", std::string(bilan_level_name(finding.level))},
                          {"message", finding.message},
                          {"object_id", optional_number(finding.object_id)},
                          {"rule", finding.rule},
                          {"zone", optional_number(finding.zone)}});
    }
    // Read before the move: the braces below are evaluated left to right, so `checks` would
    // already be emptied by the time its size was asked for.
    const std::size_t count = checks.size();
    return tool_result_json({{"checks", std::move(checks)}, {"count", count}});
}

// Two modes: the id "all" applies corrections one after the other until none is left to try, while
// any other id applies one numbered correction and keeps it only if the finding goes away.
ToolResult fix_check_tool(App& app, json& arguments) {
    commit_edit(app);
    const json* id_arg = member_of(arguments, "id");
    const std::string id = id_arg && id_arg->is_string() ? std::string(trim_white_space(id_arg->get_ref<const std::string&>())) : "";
    if (id.empty()) return ToolResult::fail("id : identifiant d'alerte (get_checks) ou \"all\" attendu.");

    if (id == "all") {
        // Keys of findings already attempted. A correction that fails, or that leaves its finding
        // in place, is therefore not picked again, and the loop moves on to the next finding.
        std::set<std::string> tried;
        std::uint64_t applied = 0;
        // The accessories, builds and findings are made afresh on each pass, because one
        // correction can remove other findings or bring new ones. The loop stops when nothing is
        // correctable, when what remains was already tried, or after 64 passes.
        for (int passes = 0; passes < 64;) {
            RowRefresh refreshed = regenerate_row_accessories(app.project);
            const auto correctable = build_bilan(app.project, refreshed.builds);
            if (correctable.empty()) break;
            ++passes;
            const auto next = std::ranges::find_if(correctable, [&](const auto& pair) {
                return !tried.contains(finding_key(pair.first));
            });
            if (next == correctable.end()) break;
            // Marked before the attempt, so that a correction that cannot be applied is used up
            // too.
            tried.insert(finding_key(next->first));
            if (apply_bilan_fix(app.project, next->first.object_id, next->first.zone, next->second)) {
                app.history.break_merge();
                // Only what made an undo step is counted: one undo for each takes them all back.
                if (app.history.record(app.project)) ++applied;
            }
        }
        // The loop records its steps in the history directly, without `commit_edit`. The counter
        // and the refresh are therefore handled once here, after the last pass and before the
        // remaining findings are counted, even when nothing was applied.
        ++app.edit_counter;
        refresh_after_edit(app);
        return tool_result_json({{"applied", applied}, {"remaining", design_findings(app).size()}, {"undo", undo_note}});
    }

    const std::vector<BilanFinding>& findings = design_findings(app);
    const auto found = std::ranges::find_if(findings, [&](const BilanFinding& f) { return finding_id(f) == id; });
    if (found == findings.end()) {
        return ToolResult::fail(
            fill_placeholders("Alerte « {} » introuvable : elle est peut-être déjà corrigée ; relancez get_checks.", {id}));
    }
    // A copy, because the finding's message and position are still needed after the project has
    // been edited and `design_findings` called again, when a reference into the earlier list could
    // no longer be relied on.
    const BilanFinding finding = *found;
    std::uint64_t number = 0;
    // A missing or null `fix` means number 0, the first correction.
    if (const json* fix = member_of(arguments, "fix"); fix && !fix->is_null()) {
        if (!fix->is_number() || !std::isfinite(fix->get<double>())) {
            return ToolResult::fail(fill_placeholders("« {} » doit être un nombre.", {"fix"}));
        }
        if (fix->is_number_unsigned()) {
            number = fix->get<std::uint64_t>();
        } else {
            // Fractions are cut off and the result is held in range before the cast, since
            // converting an out-of-range double to an integer is undefined: 1.9 gives 1, -3 gives
            // 0, and anything from 2^64 up gives `UINT64_MAX`, which the size test below then
            // refuses.
            const double value = std::trunc(fix->get<double>());
            number = value <= 0 ? 0 : value >= 18446744073709551615.0 ? UINT64_MAX : static_cast<std::uint64_t>(value);
        }
    }
    const std::vector<BilanFix> corrections = corrections_of(finding);
    if (number >= corrections.size()) {
        // Handled apart so that `size() - 1` in the next message cannot wrap around. With two
        // corrections, `fix` 5 is answered with the range 0 to 1.
        if (corrections.empty()) {
            return ToolResult::fail(
                fill_placeholders("L'alerte « {} » n'a pas de correction automatique : {}", {id, finding.message}));
        }
        return ToolResult::fail(fill_placeholders("Correction {} inexistante : l'alerte « {} » en propose {} (0 à {}).",
                                                  {std::to_string(number), id, std::to_string(corrections.size()),
                                                   std::to_string(corrections.size() - 1)}));
    }
    const BilanFix& fix = corrections[number];
    const std::string label = fix_action_label(fix);
    app.history.break_merge();
    // Kept to tell, after the commit, whether the correction changed the project at all.
    const Project before = clone_project(app.project);
    if (!apply_bilan_fix(app.project, finding.object_id, finding.zone, fix)) {
        return ToolResult::fail(fill_placeholders("La correction « {} » ne s'applique plus : relancez get_checks.", {label}));
    }
    commit_edit(app);
    const bool still_there =
        std::ranges::any_of(design_findings(app), [&](const BilanFinding& f) { return finding_id(f) == id; });
    if (still_there) {
        // Undo only if the project really differs from before: with no change there is no step of
        // this call to take back, and an undo could reverse an earlier edit instead.
        if (!eq_project(app.project, before)) undo_edit(app);
        return ToolResult::fail(fill_placeholders(
            "La correction « {} » n'a pas fait disparaître l'alerte ; le projet est laissé tel quel. {}",
            {label, finding.message}));
    }
    return tool_result_json(
        {{"applied", label}, {"remaining", design_findings(app).size()}, {"still_present", false}, {"undo", undo_note}});
}

ToolResult set_clearances_tool(App& app, json& arguments) {
    Project& project = app.project;
    auto targets = cabinet_ids_arg(project.cabinets, arguments);
    if (!targets) return ToolResult::fail(std::move(targets.error()));
    const json* ids_arg = member_of(arguments, "cabinet_ids");
    // Decides where `shelves` goes. With a `cabinet_ids` array it is stored on the named cabinets;
    // without one it becomes the project-wide clearance.
    const bool explicit_list = ids_arg != nullptr && ids_arg->is_array();
    std::optional<double> values[4];
    // The order must match the names unpacked from `values` below, since the two are tied by
    // position only.
    const char* keys[4] = {"doors", "door_leaves", "drawers", "shelves"};
    for (int i = 0; i < 4; ++i) {
        auto read = opt_number_arg(arguments, keys[i]);
        if (!read) return ToolResult::fail(read.error());
        values[i] = *read;
    }
    const auto& [doors, leaves, drawers, shelves] = values;
    // `doors` also sets the gap between leaves unless `door_leaves` is given: `doors` 3 alone puts
    // 3 in all three door gaps, and adding `door_leaves` 2 changes only the leaf gap to 2.
    const std::optional<double> leaf_gap = leaves ? leaves : doors;
    if (!doors && !leaves && !drawers && !shelves) {
        return ToolResult::fail("Donnez au moins un jeu : doors, door_leaves, drawers ou shelves (mm).");
    }

    app.history.break_merge();
    Project saved = clone_project(project);
    // Cabinets with a side play of their own keep it; the reply names them under `overridden_by`.
    if (shelves && !explicit_list) project.library.shelf_clearance = *shelves;
    for (Cabinet& cabinet : project.cabinets) {
        if (std::ranges::find(*targets, cabinet.id) == targets->end()) continue;
        if (doors) cabinet.doors.overlay_gap = cabinet.doors.inset_gap = *doors;
        if (leaf_gap) cabinet.doors.leaf_gap = *leaf_gap;
        if (drawers) {
            // The outer gap is half of the gap between fronts: `drawers` 4 gives 2 at the outside
            // and 4 between.
            cabinet.drawer_fronts.outer_gap = *drawers * 0.5;
            cabinet.drawer_fronts.between_gap = *drawers;
        }
        if (shelves && explicit_list) cabinet.separators.mobile_side_play = *shelves;
    }
    // All cabinets are built, not only the targets, because the project-wide shelf clearance can
    // affect the others as well.
    for (const Cabinet& cabinet : project.cabinets) {
        const CabinetBuild build = build_cabinet(cabinet, project.library);
        if (const BilanFinding* blocking = blocking_finding(build)) {
            // Composed before the project is restored: `cabinet` refers into the list that the
            // assignment below replaces.
            const std::string message =
                fill_placeholders("Jeux refusés : le meuble {} « {} » ne se construit plus ({}).",
                                  {std::to_string(cabinet.id), cabinet.name, blocking->message});
            project = std::move(saved);
            return ToolResult::fail(message);
        }
    }
    commit_edit(app);

    // The cabinet's own play comes before the project's, and the result is held between 0 and 5: a
    // stored 8 is reported as 5, and a value that is not finite as 1.
    auto effective_play = [&](const Cabinet& cabinet) {
        const double play = cabinet.separators.mobile_side_play.value_or(project.library.shelf_clearance);
        return std::isfinite(play) ? std::clamp(play, 0.0, 5.0) : 1.0;
    };
    json cabinets = json::array();
    json overridden = json::array();
    for (const Cabinet& cabinet : project.cabinets) {
        // Collected before the target test, so cabinets outside this call are listed too.
        if (cabinet.separators.mobile_side_play) overridden.push_back(cabinet.id);
        if (std::ranges::find(*targets, cabinet.id) == targets->end()) continue;
        cabinets.push_back({{"door_leaves", number_or_null(cabinet.doors.leaf_gap)},
                            {"doors", number_or_null(cabinet.doors.overlay_gap)},
                            {"drawers", number_or_null(cabinet.drawer_fronts.outer_gap)},
                            {"id", cabinet.id},
                            {"shelves", effective_play(cabinet)}});
    }
    return tool_result_json(
        {{"cabinets", std::move(cabinets)},
         {"shelves", {{"overridden_by", std::move(overridden)}, {"project", number_or_null(project.library.shelf_clearance)}}},
         {"undo", undo_note}});
}

ToolResult generate_plinths_tool(App& app, json& arguments) {
    Project& project = app.project;
    auto targets = cabinet_ids_arg(project.cabinets, arguments);
    if (!targets) return ToolResult::fail(std::move(targets.error()));
    std::optional<double> sizes[3];
    const char* keys[3] = {"height", "setback", "thickness"};
    for (int i = 0; i < 3; ++i) {
        auto read = opt_number_arg(arguments, keys[i]);
        if (!read) return ToolResult::fail(read.error());
        sizes[i] = *read;
    }
    const std::optional<double> height = sizes[0];
    const double setback = sizes[1].value_or(50);
    const double thickness = sizes[2].value_or(19);

    std::vector<std::uint32_t> base_ids;
    for (const Cabinet& cabinet : project.cabinets) {
        // Only cabinets standing below 300 mm count as base cabinets; one at exactly 300 is left
        // out. The others among the targets are passed over silently as long as one remains.
        if (std::ranges::find(*targets, cabinet.id) != targets->end() && cabinet.placement.position.y < 300) {
            base_ids.push_back(cabinet.id);
        }
    }
    if (base_ids.empty()) {
        return ToolResult::fail("Aucun meuble bas (posé à moins de 300 mm du sol) parmi les meubles demandés : pas de "
                                "plinthe à générer.");
    }
    auto is_base = [&](const Cabinet& cabinet) { return std::ranges::find(base_ids, cabinet.id) != base_ids.end(); };
    std::string material;
    if (const json* given = member_of(arguments, "material"); given && given->is_string()) {
        material = given->get<std::string>();
        if (!find_panel_material(project.library.panels, material)) {
            return ToolResult::fail(fill_placeholders("Matériau « {} » absent de la bibliothèque.", {material}));
        }
    } else {
        // The first base cabinet in project order supplies the material. The search cannot come up
        // empty, since `base_ids` was found non-empty above.
        material = std::ranges::find_if(project.cabinets, is_base)->materials.plinth;
    }

    app.history.break_merge();
    Project saved = clone_project(project);
    for (Cabinet& cabinet : project.cabinets) {
        if (!is_base(cabinet)) continue;
        // A given height goes to all the chosen base cabinets. Without one, only those lacking a
        // positive elevation are raised: elevations 0 and 150 become 100 and 150. The negated test
        // also catches NaN.
        if (height) {
            cabinet.plinth_elevation = *height;
        } else if (!(cabinet.plinth_elevation > 0)) {
            cabinet.plinth_elevation = 100;
        }
    }
    std::vector<Cabinet> bases;
    for (const Cabinet& cabinet : project.cabinets) {
        if (!is_base(cabinet)) continue;
        // The result is only tested, never followed: the build is a temporary that is gone once
        // the condition has been evaluated.
        if (blocking_finding(build_cabinet(cabinet, project.library))) {
            const std::string message = fill_placeholders(
                "Plinthe impossible : le meuble {} « {} » ne se construit plus avec cette hauteur de socle. Réduisez "
                "height ou agrandissez le meuble.",
                {std::to_string(cabinet.id), cabinet.name});
            project = std::move(saved);
            return ToolResult::fail(message);
        }
        // Copied after the elevation was set, so the plinth is made from the raised cabinets.
        bases.push_back(cabinet);
    }
    // The run generated before keeps its number: the window's selection and
    // hidden items, and the assistant's earlier replies, name the plinth by it.
    const auto generated = std::ranges::find_if(project.plinths, [](const Plinth& p) { return p.signature != 0; });
    // The number is taken out now, because `generated` does not survive the removal of the earlier
    // run further down.
    const std::uint32_t id = generated != project.plinths.end() ? generated->id : next_item_id(project);
    std::optional<Plinth> plinth = generate_plinths(id, bases, material, thickness, setback);
    if (!plinth) {
        project = std::move(saved);
        return ToolResult::fail(
            "Aucune façade de meuble bas ne se prête à une plinthe (meubles tournés d'un angle quelconque ?).");
    }
    // Made along the chosen cabinets, for the project as it stands: it is
    // outdated once the project's cabinets change, not at once because the
    // others have no plinth.
    plinth->signature = plinth_signature(project.cabinets);
    // Done before the plinth is stored, so the stored segments and the length in the reply include
    // the extension.
    extend_plinth_over_dishwashers(project.appliances, *plinth);
    const bool dishwasher = any_plinth_dishwasher(project.appliances);
    // The new plinth replaces whatever was generated before, even along other cabinets. Plinths
    // whose signature is 0 are kept.
    std::erase_if(project.plinths, [](const Plinth& p) { return p.signature != 0; });
    project.plinths.push_back(*plinth);
    const bool changed = commit_edit(app);
    app.status_line = translated("Plinthes générées le long des meubles surélevés.");

    // The plinth's number in the reply is its stored id plus `kPlinthIdBase`; the project itself
    // holds the id without that base.
    json reply = {{"cabinets", base_ids},
                  {"plinth",
                   {{"height", number_or_null(plinth->height)},
                    {"id", kPlinthIdBase + plinth->id},
                    {"length_mm", number_or_null(plinth_segments_length(plinth->segments))},
                    {"material", plinth->material},
                    {"segments", plinth->segments.size()},
                    {"setback", number_or_null(setback)},
                    {"thickness", number_or_null(plinth->thickness)}}}};
    // A call that finds the plinth as it was records no step: there is
    // nothing for an undo to take back.
    if (changed) {
        reply["undo"] = undo_note;
    } else {
        reply["unchanged"] = true;
    }
    if (dishwasher) {
        reply["notes"] = json::array({translated("Plinthe devant le lave-vaisselle intégrable : à découper ou à glissière "
                                         "selon la notice de l'appareil.")});
    }
    return tool_result_json(reply);
}

// The argument is renamed and passed through the general cabinet argument reader, so heights and
// presets follow the rules of any cabinet edit there. When both are given, `heights` wins and
// `preset` is not looked at.
ToolResult set_drawer_heights_tool(App& app, json& arguments) {
    const auto id = required_u32_arg(arguments, "cabinet_id");
    if (!id) return ToolResult::fail(id.error());
    json cabinet_args = json::object();
    if (const json* heights = member_of(arguments, "heights")) {
        cabinet_args["drawer_heights"] = *heights;
    } else if (const json* preset = member_of(arguments, "preset")) {
        cabinet_args["drawer_preset"] = *preset;
    } else {
        return ToolResult::fail("heights (hauteurs de façade de haut en bas, en mm) ou preset attendu.");
    }
    auto args = cabinet_args_from_tool_args(cabinet_args, {});
    if (!args) return ToolResult::fail(std::move(args.error()));
    Project& project = app.project;
    const auto found = std::ranges::find_if(project.cabinets, [&](const Cabinet& c) { return c.id == *id; });
    if (found == project.cabinets.end()) {
        return ToolResult::fail(fill_placeholders("Meuble {} introuvable.", {std::to_string(*id)}));
    }
    // Edited as a copy, so parameters that are refused leave the project as it was.
    Cabinet edited = *found;
    if (auto applied = cabinet_parameters(edited, *args); !applied) {
        return ToolResult::fail(error_message(applied.error(), Language::French));
    }
    // Heights equal to the present ones skip the commit. After a commit `found` may no longer
    // point to the cabinet, so what follows uses the id.
    if (*found != edited) {
        auto committed = commit_assistant_cabinet_edit(app, std::move(edited), false, {});
        if (!committed) return ToolResult::fail(std::move(committed.error()));
    }
    // A drawer finding is known by the French word of its text, which a
    // report made in the call's other language keeps beside the message.
    json messages = json::array();
    for (const BilanFinding& finding : design_findings(app)) {
        // Only warnings and errors on this cabinet are passed on. The search looks at the source
        // text, while the reply carries the message in the call's language.
        if (finding.object_id == *id && finding.level != BilanLevel::Info &&
            source_text(finding).find("tiroir") != std::string::npos) {
            messages.push_back(finding.message);
        }
    }
    return tool_result_json(
        {{"drawer_messages", std::move(messages)}, {"undo", undo_note}, {"updated", cabinet_report_json(app, *id)}});
}

}  // namespace rules_tools_detail

// These are the functions the rest of the program calls. The qualified name matters: an
// unqualified call here would find the function itself and recurse without end.
ToolResult get_rules_tool(App& app, nlohmann::json& arguments) { return rules_tools_detail::get_rules_tool(app, arguments); }
ToolResult set_rules_tool(App& app, nlohmann::json& arguments) { return rules_tools_detail::set_rules_tool(app, arguments); }
ToolResult get_checks_tool(App& app, nlohmann::json& arguments) { return rules_tools_detail::get_checks_tool(app, arguments); }
ToolResult fix_check_tool(App& app, nlohmann::json& arguments) { return rules_tools_detail::fix_check_tool(app, arguments); }
ToolResult set_clearances_tool(App& app, nlohmann::json& arguments) { return rules_tools_detail::set_clearances_tool(app, arguments); }
ToolResult generate_plinths_tool(App& app, nlohmann::json& arguments) { return rules_tools_detail::generate_plinths_tool(app, arguments); }
ToolResult set_drawer_heights_tool(App& app, nlohmann::json& arguments) { return rules_tools_detail::set_drawer_heights_tool(app, arguments); }

}  // namespace vq::mcp
