/*
 * Reads the JSON arguments of three tools, checks them, changes the open project and answers with
 * JSON read back from the project as it then stands. A bad value comes back as a ToolResult
 * failure before any setting, panel or handle is written, so a refused call leaves those as they
 * were. Worktops and finishes end with commit_edit, while handles are recorded in the history
 * directly and refreshed only when that record returns true. The label tables are indexed by enum
 * values, so their order must follow the enums. Lengths are in millimetres.
 */
#include "app/tools/finishing_tools.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/state/app.h"
#include "app/tools/layout_arguments.h"
#include "app/tools/tool_helpers.h"
#include "bilan/corrections.h"
#include "costing/oversize_notice.h"
#include "finishing/finition_parts.h"
#include "finishing/regeneration.h"
#include "finishing/worktop_joints.h"
#include "finishing/worktop_materials.h"
#include "finishing/worktops.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"

namespace vq::mcp {

namespace finishing_tools_detail {

using nlohmann::json;

// Indexed by the numeric value of JonctionPlan. The modulo where it is used only keeps the index
// inside the table: a value of 3 would be reported as "butt", so a further enumerator needs its
// own text here.
constexpr std::array<std::string_view, 3> joint_labels = {"butt", "miter", "bolted"};
// Indexed by the kind of a finishing part. More texts than sorte_finition_count do not compile,
// but a count raised without a new text leaves an empty label at the end.
constexpr std::array<std::string_view, sorte_finition_count> finish_kind_labels = {
    "filler", "end_panel", "cornice", "light_rail", "backsplash", "plinth_return"};
constexpr std::array<std::string_view, 5> handle_kind_names = {"Bar", "Recessed", "Knob", "Profile", "PushOpen"};
// These texts go through translate before they are sent, whereas handle_kind_names are sent as
// they are. Both tables are indexed modulo a literal 5, which has to change along with their size.
constexpr std::array<std::string_view, 5> handle_finish_labels = {"Inox brossé", "Noir mat", "Laiton", "Chromé",
                                                                  "Aluminium anodisé"};

// Accepts English and French words for a joint, compared whole after trimming and lowering the
// case: " Miter " gives Onglet, "miter joint" gives nothing. The caller turns an empty result into
// a failure that lists the accepted words.
std::optional<JonctionPlan> joint_from_name(std::string_view given) {
    const std::string name = to_lower_case(trim_white_space(given));
    for (const std::string_view word : {"butt", "droit", "joint_droit", "joint droit"}) {
        if (name == word) return JonctionPlan::JointDroit;
    }
    for (const std::string_view word : {"miter", "mitre", "onglet", "onglet 45°"}) {
        if (name == word) return JonctionPlan::Onglet;
    }
    for (const std::string_view word : {"bolted", "fraise", "fraisé", "assemblage"}) {
        if (name == word) return JonctionPlan::AssemblageFraise;
    }
    return std::nullopt;
}

// A point becomes [x, z], in that order, each rounded to a tenth of a millimetre: 12.25 is sent as
// 12.3.
json plan_point(PlanPoint p) {
    return json::array({round_half_away(p.x, 0.1), round_half_away(p.z, 0.1)});
}

// Gives none both for an absent key and for a value that is not a JSON boolean, so the text "true"
// or the number 1 is ignored without an error and the caller keeps its current setting.
std::optional<bool> boolean_argument(const json& arguments, std::string_view key) {
    const json* value = member_of(arguments, key);
    if (value == nullptr || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

// The zone of the tree with this id, or none.
Zone* zone_with_id(Zone& zone, std::uint32_t id) { return find_zone_by_id(zone, id); }

}  // namespace finishing_tools_detail

using finishing_tools_detail::json;

// Checks every argument first, optionally tries the generation on a copy, then writes the
// settings, generates the pieces and reports them with their joints. Arguments left out keep the
// project's stored settings, except the material and the overhangs, which fall back to defaults at
// each call.
ToolResult generate_worktop_tool(App& app, json& arguments) {
    using namespace finishing_tools_detail;
    Project& project = app.project;
    std::string material;
    // A material that is not a text counts as absent and leads to the default one. A given name
    // must exist in the panel library, and an empty text is looked up like any other name.
    if (const json* given = member_of(arguments, "material"); given != nullptr && given->is_string()) {
        material = given->get<std::string>();
        if (find_panel_material(project.library.panels, material) == nullptr) {
            return ToolResult::fail(fill_placeholders("Matériau « {} » absent de la bibliothèque.", {material}));
        }
    } else {
        const auto chosen = default_worktop_material(project.library.panels);
        if (!chosen) return ToolResult::fail("Bibliothèque de matériaux vide.");
        material = *chosen;
    }
    // Index 0 is the front overhang and index 1 the side one, in step with overhang_keys; 20 and 0
    // mm apply when the argument is absent or null.
    double overhangs[2] = {20, 0};
    const char* overhang_keys[2] = {"front_overhang", "side_overhang"};
    for (int i = 0; i < 2; ++i) {
        // Two levels to unwrap: the outer one fails when the value is not a finite number, the
        // inner one is empty when none was given.
        const auto value = opt_number_arg(arguments, overhang_keys[i]);
        if (!value) return ToolResult::fail(value.error());
        if (*value) overhangs[i] = **value;
    }
    if (!(overhangs[0] >= 0 && overhangs[0] <= 200 && overhangs[1] >= 0 && overhangs[1] <= 200)) {
        return ToolResult::fail("Débords : 0 à 200 mm.");
    }
    // Stays empty when no joint is named, so that the stored choice is kept further down. An
    // unknown word is refused rather than replaced by a default.
    std::optional<JonctionPlan> joint;
    if (const json* given = member_of(arguments, "corner_joint"); given != nullptr && given->is_string()) {
        joint = joint_from_name(given->get_ref<const std::string&>());
        if (!joint) {
            return ToolResult::fail(fill_placeholders(
                "Jonction « {} » inconnue : butt (joint droit), miter (onglet 45°) ou bolted (assemblage fraisé).",
                {given->get<std::string>()}));
        }
    }
    const auto panel_length = opt_number_arg(arguments, "panel_length");
    if (!panel_length) return ToolResult::fail(panel_length.error());
    const auto tolerance = opt_number_arg(arguments, "depth_tolerance");
    if (!tolerance) return ToolResult::fail(tolerance.error());
    // The bounds themselves are accepted, and an absent tolerance skips the check: 0.5 passes, 0.4
    // is refused.
    if (*tolerance && !(**tolerance >= 0.5 && **tolerance <= 50)) {
        return ToolResult::fail(std::string(translate("« depth_tolerance » : 0,5 à 50 mm.", current_language())));
    }
    if (*panel_length && !(**panel_length >= 1000 && **panel_length <= 6000)) {
        return ToolResult::fail(fill_placeholders("Longueur de panneau de {} mm : 1 000 à 6 000 mm (4 100 en général).",
                                                  {message_number(**panel_length)}));
    }
    // Only an explicit false asks for this trial. With the argument absent or true, worktops in
    // the way are replaced straight away.
    if (const auto replace = boolean_argument(arguments, "replace"); replace && !*replace) {
        // A dry run on a copy: a hand-placed worktop in the way would be counted twice.
        Project trial = clone_project(project);
        // Only the list of replaced names is used from the trial, which is then dropped. When that
        // list is empty, the generation below runs on the real project.
        const WorktopOutcome outcome = generate_worktops(trial, material, overhangs[0], overhangs[1]);
        if (!outcome.replaced.empty()) {
            std::string names;
            // The separator closes and reopens the quotation marks that the message puts around
            // the whole list: names A and B read « A », « B ».
            for (const std::string& name : outcome.replaced) names += (names.empty() ? "" : " », « ") + name;
            return ToolResult::fail(fill_placeholders(
                "Plan de travail déjà présent à cet endroit : « {} ». Rien n'a été généré, pour ne pas compter le "
                "plan deux fois. Le supprimer, ou relancer avec replace: true pour le remplacer par le plan généré.",
                {names}));
        }
    }
    // The pieces changed by hand since they were made, under the settings
    // they were made with: the generation replaces those changes.
    const std::vector<BilanFinding> hand_edits =
        worktop_hand_edits(project, project.plan_travail, worktops_as_made(app));
    // No refusal comes after this point, so the project can be modified. The hand edits had to be
    // collected before it, because the settings and the pieces they are compared with are about to
    // change.
    app.history.break_merge();
    ReglagesPlan& settings = project.plan_travail;
    // Each setting is written only if it was given, and all of them before generate_worktops,
    // which receives the project that holds them.
    if (joint) settings.jonction = *joint;
    if (*panel_length) settings.longueur_panneau = **panel_length;
    if (const auto follow = boolean_argument(arguments, "follow_cabinets")) settings.suivre_meubles = *follow;
    if (*tolerance) settings.tolerance_profondeur = **tolerance;
    if (const auto edges = boolean_argument(arguments, "auto_edges")) settings.chants_auto = *edges;
    WorktopOutcome outcome = generate_worktops(project, material, overhangs[0], overhangs[1]);
    note_worktops_made(app);
    commit_edit(app);
    // The hand edits join the generator's own messages and reach the assistant under "notes".
    for (const BilanFinding& edit : hand_edits) outcome.messages.push_back(edit.message);

    json joints = json::array();
    for (const WorktopJoint& found : worktop_joint_hardware(app.project)) {
        const double dx = found.end.x - found.start.x;
        const double dz = found.end.z - found.start.z;
        // A joint without a kind is reported as "run_joint"; the optional has to be tested before
        // it is read as a table index.
        const std::string_view kind =
            found.kind ? joint_labels[static_cast<std::size_t>(*found.kind) % joint_labels.size()] : "run_joint";
        // The length is the straight distance between the two ends in plan: from (0, 0) to (600,
        // 600) it is 848.5. The number of bolts is the number of fixing positions computed for the
        // joint.
        joints.push_back({{"bolts", joint_fixing_positions(found).size()},
                          {"from", plan_point(found.start)},
                          {"kind", kind},
                          {"length", round_half_away(std::hypot(dx, dz), 0.1)},
                          {"to", plan_point(found.end)}});
    }
    // Read again after the commit, so the answer shows the settings in force, including those the
    // call did not mention. "panel_length" is the length worked out for this material,
    // "panel_length_setting" the stored setting.
    const ReglagesPlan& stored = app.project.plan_travail;
    return tool_result_json(
        {{"corner_joint", joint_labels[static_cast<std::size_t>(stored.jonction) % joint_labels.size()]},
         {"generated", outcome.pieces},
         {"joints", std::move(joints)},
         {"material", material},
         {"notes", outcome.messages},
         {"panel_length", number_or_null(worktop_panel_length(app.project, material))},
         {"panel_length_setting", number_or_null(stored.longueur_panneau)},
         {"replaced", outcome.replaced},
         {"skipped_oblique", outcome.skipped_rotated}});
}

// Either removes the finishing parts or regenerates them under the updated settings. The settings
// are edited in place in the project, so number and material values are held back until the last
// possible refusal has passed.
ToolResult generate_finishes_tool(App& app, json& arguments) {
    using namespace finishing_tools_detail;
    app.history.break_merge();
    Project& project = app.project;
    ReglagesFinitions& settings = project.finitions;
    // A true "remove" wins over the other arguments, which are then not read; false behaves as if
    // it were absent.
    if (const auto remove = boolean_argument(arguments, "remove"); remove && *remove) {
        settings.actif = false;
        // Finishing parts are ordinary panels that carry a finition value, so this test leaves the
        // user's other panels in place. The number erased is the answer.
        const std::size_t removed =
            std::erase_if(project.panels, [](const SimplePanel& panel) { return panel.finition.has_value(); });
        commit_edit(app);
        return tool_result_json({{"removed", removed}});
    }

    // The last column points into the live project settings, not into a copy: writing through it
    // changes the project at once.
    const BoundedSetting numbers[] = {
        {"corner_filler", 0, 150, &settings.fileur_angle},
        {"filler_oversize", 0, 30, &settings.surcote_fileur},
        {"end_panel_thickness", 6, 40, &settings.epaisseur_joue},
        {"cornice_overhang", 0, 100, &settings.debord_corniche},
        {"light_rail_height", 10, 150, &settings.hauteur_cache},
        {"backsplash_height", 100, 1500, &settings.hauteur_credence},
        {"socket_spacing", 0, 5000, &settings.ecart_prises},
        {"socket_height", 50, 500, &settings.hauteur_prise},
    };
    // Accepted numbers wait here until every argument is checked. If corner_filler is valid but
    // socket_height is out of range, the call fails with corner_filler unchanged.
    std::vector<std::pair<double*, double>> kept;
    for (const BoundedSetting& number : numbers) {
        // The key is wrapped in a string_view so that == compares the characters and not two
        // pointers.
        const std::string_view unit =
            std::string_view(number.key) == "socket_spacing" ? "mm (0 = aucune prise)" : "mm";
        const auto value = bounded_number_arg(arguments, number.key, number.low, number.high, unit);
        if (!value) return ToolResult::fail(value.error());
        if (*value) kept.emplace_back(number.field, **value);
    }
    // Three states: outer empty when no text was given, so the setting is kept; inner empty for
    // "", which clears it; otherwise a material name found in the library.
    std::optional<std::optional<std::string>> backsplash_material;
    if (const json* given = member_of(arguments, "backsplash_material"); given != nullptr && given->is_string()) {
        const std::string& name = given->get_ref<const std::string&>();
        if (name.empty()) {
            // The inner type is spelled out because assigning a bare nullopt would empty the outer
            // optional and read as "not given".
            backsplash_material = std::optional<std::string>{};
        } else if (find_panel_material(project.library.panels, name) == nullptr) {
            return ToolResult::fail(fill_placeholders("Matériau « {} » absent de la bibliothèque.", {name}));
        } else {
            backsplash_material = name;
        }
    }

    const std::pair<const char*, bool*> flags[] = {
        {"fillers", &settings.fileurs},          {"end_panels", &settings.joues},
        {"end_panel_to_floor", &settings.joue_au_sol}, {"cornice", &settings.corniche},
        {"light_rail", &settings.cache_lumiere}, {"led_strip", &settings.bandeau_lumineux},
        {"backsplash", &settings.credence},      {"plinth_returns", &settings.retours_plinthe},
    };
    // These write straight to the project, which is sound only after the last refusal: a value
    // that is not a boolean is skipped and cannot fail the call.
    for (const auto& [key, field] : flags) {
        if (const auto value = boolean_argument(arguments, key)) *field = *value;
    }
    for (const auto& [field, value] : kept) *field = value;
    if (backsplash_material) settings.materiau_credence = *backsplash_material;

    // Switches the finishes back on after an earlier "remove", and comes before the regeneration
    // so that it sees the complete settings.
    settings.actif = true;
    regenerate_finitions(project);
    const FinitionParts summary = compute_finition_parts(project);
    commit_edit(app);

    // Each kind starts at 0, so the answer has the same keys whether or not the kitchen holds such
    // a part.
    json counts = json::object();
    for (const std::string_view label : finish_kind_labels) counts[std::string(label)] = 0;
    for (const auto& [kind, count] : summary.counts) {
        counts[std::string(finish_kind_labels[static_cast<std::size_t>(kind) % finish_kind_labels.size()])] = count;
    }
    json elements = json::array();
    // The elements come from the panels stored in the project, whereas the counts and notes come
    // from the computed summary. Length and width are rounded to 0.1, the thickness is sent
    // unrounded.
    for (const SimplePanel& panel : app.project.panels) {
        if (!panel.finition) continue;
        elements.push_back(
            {{"id", panel.id},
             {"kind", finish_kind_labels[static_cast<std::size_t>(panel.finition->sorte) % finish_kind_labels.size()]},
             {"length", number_or_null(round_half_away(panel.length, 0.1))},
             {"material", panel.material},
             {"name", panel.name},
             {"sockets", panel.finition->prises.size()},
             {"thickness", number_or_null(panel.thickness)},
             {"width", number_or_null(round_half_away(panel.width, 0.1))}});
    }
    return tool_result_json({{"corners_without_filler", summary.corners_without_filler},
                             {"counts", std::move(counts)},
                             {"elements", std::move(elements)},
                             {"notes", summary.notices}});
}

// Sets the handle of the project, a cabinet, a door or a drawer, along with the project-wide
// placement settings. Changes are prepared in a copy of the settings and a pointer to the target,
// and both are written only once every check has passed.
ToolResult set_handles_tool(App& app, json& arguments) {
    using namespace finishing_tools_detail;
    MaterialLibrary& library = app.project.library;
    const std::vector<HandleDef>& catalogue = library.hardware.handles;

    // The model: absent, none (null), no handle (""), or a catalogue name.
    const json* handle = member_of(arguments, "handle");
    std::optional<std::string> model;
    if (handle != nullptr && handle->is_string()) {
        model = handle->get<std::string>();
        // Names must match the catalogue exactly, case included. The empty text skips the lookup
        // because it means no handle.
        if (!model->empty() && std::ranges::none_of(catalogue, [&](const HandleDef& h) { return h.name == *model; })) {
            std::string names;
            for (const HandleDef& h : catalogue) names += (names.empty() ? "" : ", ") + h.name;
            return ToolResult::fail(fill_placeholders("Poignée « {} » absente du catalogue : {}.", {*model, names}));
        }
    } else if (handle != nullptr && !handle->is_null()) {
        return ToolResult::fail("« handle » doit être un nom, \"\" (aucune) ou null (hériter).");
    }

    // A copy: the field pointers below aim at it, so a refusal halfway through leaves the library
    // settings as they were.
    HandleSettings settings = library.handle_settings;
    const BoundedSetting numbers[] = {
        {"edge_distance", 10, 200, &settings.edge_distance},
        {"drawer_top", 10, 200, &settings.drawer_top},
        {"column_height", 300, 2000, &settings.column_height},
        {"double_above", 300, 3000, &settings.double_above},
        {"hole_diameter", 3, 10, &settings.hole_diameter},
    };
    for (const BoundedSetting& number : numbers) {
        const auto value = opt_number_arg(arguments, number.key);
        if (!value) return ToolResult::fail(value.error());
        if (!*value) continue;
        // An edge_distance of 5 is refused with "edge_distance = 5 mm : valeur admise de 10 à 200
        // mm."; 10 and 200 are accepted.
        auto checked = number_in_range("{} = {} mm : valeur admise de {} à {} mm.", number.key, **value, number.low,
                                       number.high);
        if (!checked) return ToolResult::fail(checked.error());
        *number.field = *checked;
    }
    if (const json* value = member_of(arguments, "door_orientation"); value != nullptr && value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        if (text != "vertical" && text != "horizontal") {
            return ToolResult::fail(fill_placeholders("door_orientation « {} » : vertical ou horizontal.", {text}));
        }
        settings.door_orientation = text == "vertical" ? HandleOrientation::Vertical : HandleOrientation::Horizontal;
    }
    if (const json* value = member_of(arguments, "drawer_position"); value != nullptr && value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        if (text != "top" && text != "centered") {
            return ToolResult::fail(fill_placeholders("drawer_position « {} » : top ou centered.", {text}));
        }
        settings.drawer_position = text == "top" ? DrawerHandlePosition::Top : DrawerHandlePosition::Centered;
    }

    // A cabinet, door or drawer takes the model as given: a name, "" or unset.
    const bool on_cabinet = member_of(arguments, "cabinet_id") != nullptr && handle != nullptr;
    std::optional<std::string>* target = nullptr;
    if (on_cabinet) {
        const auto id = u32_member(arguments, "cabinet_id");
        if (!id) return ToolResult::fail("« cabinet_id » (entier) est obligatoire.");
        const auto cabinet = std::ranges::find(app.project.cabinets, *id, &Cabinet::id);
        if (cabinet == app.project.cabinets.end()) {
            return ToolResult::fail(fill_placeholders("Meuble {} introuvable.", {std::to_string(*id)}));
        }
        // The cabinet's own handle is the target unless "zone_id" narrows it to a door or a
        // drawer. The pointer stays valid because no container is changed before it is used.
        target = &cabinet->fittings.handle;
        if (member_of(arguments, "zone_id") != nullptr) {
            const auto zone_id = u32_member(arguments, "zone_id");
            if (!zone_id) return ToolResult::fail("« zone_id » (entier) est obligatoire.");
            Zone* zone = zone_with_id(cabinet->root, *zone_id);
            if (zone == nullptr) {
                return ToolResult::fail(fill_placeholders("Zone {} introuvable dans le meuble {}.",
                                                          {std::to_string(*zone_id), std::to_string(*id)}));
            }
            // Only a leaf zone has a front; a zone divided into others has no door or drawer of
            // its own to aim at.
            Leaf* leaf = std::get_if<Leaf>(&zone->content);
            if (leaf == nullptr) {
                return ToolResult::fail(fill_placeholders(
                    "La zone {} est partagée : viser une zone avec porte ou tiroirs.", {std::to_string(*zone_id)}));
            }
            if (Door* door = std::get_if<Door>(&leaf->front.value)) {
                target = &door->handle;
            } else if (auto* drawers = std::get_if<std::vector<Drawer>>(&leaf->front.value)) {
                const auto rank = u32_member(arguments, "drawer");
                if (!rank) return ToolResult::fail("« drawer » (entier) est obligatoire.");
                // Drawers are numbered from 1: with three drawers, ranks 1 to 3 are accepted and
                // rank 3 is index 2. Testing for 0 first keeps the unsigned subtraction below from
                // wrapping.
                if (*rank == 0 || *rank > drawers->size()) {
                    return ToolResult::fail(fill_placeholders(
                        "Tiroir {} : la zone {} compte {} tiroir(s).",
                        {std::to_string(*rank), std::to_string(*zone_id), std::to_string(drawers->size())}));
                }
                target = &(*drawers)[*rank - 1].handle;
            } else {
                return ToolResult::fail(
                    fill_placeholders("La zone {} n'a ni porte ni tiroir.", {std::to_string(*zone_id)}));
            }
        }
    }

    // The target keeps the difference between unset (null) and no handle (""). At project level
    // both are stored as unset, since there is nothing above to inherit from.
    if (target != nullptr) *target = model;
    if (handle != nullptr && !on_cabinet) settings.handle = model && !model->empty() ? model : std::nullopt;
    library.handle_settings = settings;
    // The edit counter and the refresh depend on the result of the record, and the answer below is
    // built after them, so it reads the refreshed builds.
    if (app.history.record(app.project)) {
        ++app.edit_counter;
        refresh_after_edit(app);
    }

    const HandleSettings& stored = app.project.library.handle_settings;
    json catalogue_value = json::array();
    for (const HandleDef& h : app.project.library.hardware.handles) {
        catalogue_value.push_back(
            {{"centres", number_or_null(h.centres)},
             {"finish", translate(handle_finish_labels[static_cast<std::size_t>(h.finish) % 5], current_language())},
             {"kind", handle_kind_names[static_cast<std::size_t>(h.kind) % 5]},
             {"name", h.name},
             {"per_metre", h.kind == HandleKind::Profile},
             {"unit_price", number_or_null(h.unit_price)}});
    }
    // For each built cabinet, its handles and the machinings that belong to them on doors and
    // drawer fronts.
    json placed = json::array();
    for (const CabinetBuild& build : app.builds) {
        std::size_t machinings = 0;
        for (const BuiltPart& part : build.parts) {
            if (part.role != PartRole::Door && part.role != PartRole::DrawerFront) continue;
            for (const Machining& operation : part.machining) {
                // The explicit return type makes the lambda hand back a reference to the label
                // instead of a copy, whichever kind of machining is held.
                const std::string& label = std::visit([](const auto& m) -> const std::string& { return m.label; }, operation);
                // A machining is tied to a handle only by its label being a catalogue name, so
                // other operations on the same front are left out. Two operations with that label
                // on one door add 2.
                if (std::ranges::any_of(app.project.library.hardware.handles,
                                        [&](const HandleDef& h) { return h.name == label; })) {
                    ++machinings;
                }
            }
        }
        placed.push_back({{"cabinet_id", build.cabinet_id}, {"handles", build.handles.size()}, {"machinings", machinings}});
    }
    return tool_result_json({{"catalogue", std::move(catalogue_value)},
                             {"column_height", number_or_null(stored.column_height)},
                             {"door_orientation",
                              stored.door_orientation == HandleOrientation::Vertical ? "vertical" : "horizontal"},
                             {"double_above", number_or_null(stored.double_above)},
                             {"drawer_position", stored.drawer_position == DrawerHandlePosition::Top ? "top" : "centered"},
                             {"drawer_top", number_or_null(stored.drawer_top)},
                             {"edge_distance", number_or_null(stored.edge_distance)},
                             {"hole_diameter", number_or_null(stored.hole_diameter)},
                             {"placed", std::move(placed)},
                             {"project_handle", stored.handle ? json(*stored.handle) : json()}});
}

}  // namespace vq::mcp
