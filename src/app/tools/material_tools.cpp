/*
 * Applies materials and edge bands to the cabinets of the project and edits a panel of its
 * library, on request of the assistant. The three tools read JSON arguments, check the names
 * against the library and answer a bad one with a French message before the project's data
 * changes. They then alter app.project in place and end with commit_edit, after which the reply
 * goes out. Cabinets are looked up by id and materials by name, so renaming a panel also has to
 * update the references to it.
 */
#include "app/tools/material_tools.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/edit_steps.h"
#include "app/state/app.h"
#include "app/state/materials_actions.h"
#include "app/tools/argument_readers.h"
#include "app/tools/layout_arguments.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "materials/bulk_edits.h"
#include "materials/cabinet_edge_band.h"
#include "materials/csv_table.h"
#include "materials/library_updates.h"
#include "materials/material_labels.h"
#include "materials/material_refs.h"
#include "materials/material_roles.h"
#include "model/domain_labels.h"
#include "model/project.h"

namespace vq::mcp {

namespace material_tools_detail {

using nlohmann::json;

// Keeps "no band" apart from an empty text in the reply: the first becomes null, the second stays
// "".
json optional_text(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

// The names of the panels not marked excluded, in library order, joined by ", ".
std::string offered_panel_names(const MaterialLibrary& library) {
    std::vector<std::string> names;
    for (const PanelMaterial& panel : library.panels) {
        if (!panel.excluded) names.push_back(panel.name);
    }
    return join_with_separator(names, ", ");
}

// Gives a pointer into the project's own list, so writing through it changes the project. Adding
// or removing cabinets can make it dangle; it is null when no cabinet has the id.
Cabinet* cabinet_by_id(Project& project, std::uint32_t id) {
    const auto found = std::ranges::find_if(project.cabinets, [&](const Cabinet& c) { return c.id == id; });
    return found == project.cabinets.end() ? nullptr : &*found;
}

// Keeps the order in which notes first appear. The search covers what this call has already
// appended, so repeats inside "more" are dropped as well.
void add_distinct(std::vector<std::string>& notes, std::vector<std::string> more) {
    for (std::string& note : more) {
        if (std::ranges::find(notes, note) == notes.end()) notes.push_back(std::move(note));
    }
}

// One cabinet's materials and bands as the finish tool reports them.
json finish_summary(const Cabinet& cabinet) {
    const EdgeStyle& edges = cabinet.edges;
    // An inner edge without a band of its own is reported with the one of the body's front edge.
    json inner = edges.inner ? json(*edges.inner) : optional_text(edges.body_front);
    // The hidden edge has three states: unset follows the body's front edge, an empty text means
    // deliberately no band and is reported as null, and any other text names the band. With
    // body_front "Oak", unset gives "Oak" and "" gives null.
    json hidden = edges.hidden ? (edges.hidden->empty() ? json(nullptr) : json(*edges.hidden))
                               : optional_text(edges.body_front);
    return {{"body", cabinet.materials.body},
            {"edge_body_front", optional_text(edges.body_front)},
            {"edge_fronts", optional_text(edges.faces)},
            {"edge_hidden", std::move(hidden)},
            {"edge_inner", std::move(inner)},
            {"fronts", cabinet.materials.faces},
            {"id", cabinet.id}};
}

// The first `count` characters (code points) of the text.
std::string first_characters(std::string_view text, std::size_t count) {
    // Moves on by whole decoded characters, so the cut never falls inside one: for "été" and a
    // count of 2, at goes from 0 to 2 to 3, and the three bytes of "ét" are returned.
    std::size_t at = 0;
    for (std::size_t taken = 0; taken < count && at < text.size(); ++taken) {
        const CodePoint point = decode_utf8(text.substr(at));
        // The minimum of one byte makes the position advance even if the decoder reports a size of
        // 0. The min in the return covers a size that would run past the end of the text.
        at += std::max<std::size_t>(point.size, 1);
    }
    return std::string(text.substr(0, std::min(at, text.size())));
}


ToolResult apply_material_tool(App& app, json& arguments) {
    Project& project = app.project;
    const json* material_arg = member_of(arguments, "material");
    if (material_arg == nullptr || !material_arg->is_string()) return ToolResult::fail("« material » est obligatoire.");
    const std::string material = material_arg->get<std::string>();
    if (!find_panel_material(project.library.panels, material)) {
        return ToolResult::fail(fill_placeholders("Matériau « {} » absent de la bibliothèque. Disponibles : {}.",
                                                  {material, offered_panel_names(project.library)}));
    }
    const json* role_arg = member_of(arguments, "role");
    if (role_arg == nullptr || !role_arg->is_string()) return ToolResult::fail("« role » est obligatoire.");
    const std::optional<MaterialRole> role = parse_material_role(role_arg->get_ref<const std::string&>());
    if (!role) {
        return ToolResult::fail(fill_placeholders(
            "Rôle inconnu « {} » : fronts, body, back, drawer_inner, drawer_bottom, plinth ou everything.",
            {role_arg->get_ref<const std::string&>()}));
    }
    // The mere presence of cabinet_id decides the scope. An ill-formed or unknown id fails below
    // and does not fall back to the whole project, which would change every cabinet by mistake.
    const bool one_cabinet = member_of(arguments, "cabinet_id") != nullptr;
    std::uint32_t id = 0;
    if (one_cabinet) {
        const auto read = required_u32_arg(arguments, "cabinet_id");
        if (!read) return ToolResult::fail(read.error());
        id = *read;
        if (!cabinet_by_id(project, id)) {
            return ToolResult::fail(fill_placeholders("Meuble {} introuvable.", {std::to_string(id)}));
        }
    }

    app.history.break_merge();
    const json* match = member_of(arguments, "match_edges");
    // On unless "match_edges" is explicitly false; a value of another type leaves it on.
    const bool match_edges = !(match != nullptr && match->is_boolean() && !match->get<bool>());
    RoleResult result;
    if (match_edges) {
        result = apply_material_role(project, !one_cabinet, id, *role, material);
    } else {
        // Plain assignment gives no warnings, so "edge_notes" is then an empty list.
        result.changed = assign_material(project, !one_cabinet, id, *role, material);
    }
    // Looked up after the change, so the edge reported is the resulting one. For the whole project
    // the first cabinet stands for the rest, and a project without cabinets gives null.
    const Cabinet* shown = one_cabinet ? cabinet_by_id(project, id)
                                       : (project.cabinets.empty() ? nullptr : &project.cabinets.front());
    json edge = nullptr;
    // For the body this is the band on the carcass front; every other role, backs and plinths
    // included, reports the band of the fronts.
    if (shown != nullptr) edge = optional_text(*role == MaterialRole::Body ? shown->edges.body_front : shown->edges.faces);
    commit_edit(app);
    return tool_result_json({{"cabinets_changed", result.changed},
                             {"edge", std::move(edge)},
                             {"edge_notes", result.warnings},
                             {"material", material},
                             {"role", std::string(material_role_label(*role))}});
}

ToolResult apply_finish_tool(App& app, json& arguments) {
    Project& project = app.project;
    auto targets = cabinet_ids_arg(project.cabinets, arguments);
    if (!targets) return ToolResult::fail(std::move(targets.error()));

    auto text_member = [&](std::string_view key) -> std::optional<std::string> {
        const json* value = member_of(arguments, key);
        if (value == nullptr || !value->is_string()) return std::nullopt;
        return value->get<std::string>();
    };
    const std::optional<std::string> body = text_member("body_material");
    const std::optional<std::string> fronts = text_member("front_material");
    // Goes through pointers to check both names with the same code without copying them. Both are
    // settled before the first cabinet is changed, and a name that was not given is skipped.
    for (const std::optional<std::string>* name : {&body, &fronts}) {
        if (*name && !find_panel_material(project.library.panels, **name)) {
            return ToolResult::fail(
                fill_placeholders("Panneau « {} » absent de la bibliothèque (voir list_materials).", {**name}));
        }
    }
    // "auto" and "none" are reserved words tested before the library, so a band that bore one of
    // these names could not be chosen here.
    const std::string edges = text_member("edges").value_or("auto");
    if (edges != "auto" && edges != "none" && !find_edge_material(project.library.edges, edges)) {
        std::vector<std::string> names;
        for (const EdgeMaterial& band : project.library.edges) names.push_back(band.name);
        return ToolResult::fail(
            fill_placeholders("Chant « {} » inconnu : auto, none ou {}.", {edges, join_with_separator(names, ", ")}));
    }

    app.history.break_merge();
    std::vector<std::string> notes;
    for (const std::uint32_t id : *targets) {
        if (body) {
            assign_material(project, false, id, MaterialRole::Body, *body);
            // The inner parts of the drawers follow the body material, although the caller names
            // just the body.
            assign_material(project, false, id, MaterialRole::DrawerInner, *body);
        }
        if (fronts) assign_material(project, false, id, MaterialRole::Fronts, *fronts);
        if (edges == "auto") {
            // Comes after the materials are assigned, so the matching works on the new panels. The
            // call is made whatever the library's setting; auto_match decides here whether its
            // notes are kept.
            std::vector<std::string> more = match_cabinet_edges(project, id);
            if (project.library.edge_matching.auto_match) add_distinct(notes, std::move(more));
            continue;
        }
        // An empty optional stands for "none" and takes the band off both targets below. This part
        // is reached with an explicit choice alone, as "auto" has already moved on to the next
        // cabinet.
        const std::optional<std::string> band = edges == "none" ? std::nullopt : std::optional<std::string>(edges);
        set_cabinet_edge_band(project.cabinets, false, id, EdgeBandTarget::Fronts, band);
        set_cabinet_edge_band(project.cabinets, false, id, EdgeBandTarget::CarcassFront, band);
        if (Cabinet* cabinet = cabinet_by_id(project, id)) {
            // Clears the separate settings, so the inner and hidden edges follow the body's front
            // edge again, as finish_summary reports them. Left in place, an older choice would
            // survive the band just asked for.
            cabinet->edges.inner.reset();
            cabinet->edges.hidden.reset();
        }
    }
    commit_edit(app);

    json summaries = json::array();
    // Goes through the project's cabinets rather than the targets, so the summaries come in
    // project order and an id given twice is reported once.
    for (const Cabinet& cabinet : project.cabinets) {
        if (std::ranges::find(*targets, cabinet.id) != targets->end()) summaries.push_back(finish_summary(cabinet));
    }
    return tool_result_json({{"cabinets", std::move(summaries)}, {"edge_notes", notes}});
}

ToolResult update_material_tool(App& app, json& arguments) {
    Project& project = app.project;
    const json* name_arg = member_of(arguments, "name");
    if (name_arg == nullptr || !name_arg->is_string()) return ToolResult::fail("« name » est obligatoire.");
    const std::string name = name_arg->get<std::string>();
    auto& panels = project.library.panels;
    const auto found = std::ranges::find_if(panels, [&](const PanelMaterial& p) { return p.name == name; });
    if (found == panels.end()) {
        return ToolResult::fail(fill_placeholders("Panneau « {} » absent de la bibliothèque.", {name}));
    }
    // An index is kept rather than the iterator, because the panel is read again from the library
    // after commit_edit.
    const std::size_t index = static_cast<std::size_t>(found - panels.begin());
    app.history.break_merge();

    // Every argument is checked before the first change, so that a refused
    // call leaves the material as it was.
    PanelMaterial edited = panels[index];
    if (const json* category = member_of(arguments, "category"); category && category->is_string()) {
        // Cut to 60 characters rather than refused. The limit counts code points, so accented
        // letters do not shorten it.
        edited.category = first_characters(category->get_ref<const std::string&>(), 60);
    }
    // Pairs each key with the field of the copy it fills. Null counts as not given, but another
    // type fails, unlike the optional fields below, where a wrong type is ignored.
    for (const auto& [key, field] : {std::pair{"thickness", &edited.thickness}, {"price_per_m2", &edited.price_per_m2}}) {
        const json* value = member_of(arguments, key);
        if (value == nullptr || value->is_null()) continue;
        if (!value->is_number()) return ToolResult::fail(fill_placeholders("« {} » doit être un nombre.", {key}));
        *field = value->get<double>();
    }
    if (const json* color = member_of(arguments, "color"); color && color->is_string()) {
        const std::string_view text = trim_white_space(color->get_ref<const std::string&>());
        // Takes off one leading "#", so "a0b1c2" and "#a0b1c2" both reach the parser as the same
        // digits. A second "#" is refused on the next line, whatever the parser itself would
        // accept.
        const std::string_view digits = text.starts_with('#') ? text.substr(1) : text;
        const std::optional<Rgb> rgb = digits.starts_with('#') ? std::nullopt : parse_hex_color(digits);
        if (!rgb) return ToolResult::fail("« color » : format #rrggbb.");
        edited.color = *rgb;
    }
    if (const json* finish = member_of(arguments, "finish"); finish && finish->is_string()) {
        const std::string& text = finish->get_ref<const std::string&>();
        const std::optional<Finish> parsed = parse_finish(text);
        // Comparing the keyword of the parsed value with the text demands the exact spelling, so
        // any variant parse_finish may tolerate is refused.
        if (!parsed || finish_keyword(*parsed) != text) {
            return ToolResult::fail(fill_placeholders("Finition « {} » inconnue.", {text}));
        }
        edited.finish = *parsed;
    }
    if (const json* grain = member_of(arguments, "grain"); grain && grain->is_boolean()) edited.grain = grain->get<bool>();
    if (const json* note = member_of(arguments, "note"); note && note->is_string()) edited.note = note->get<std::string>();
    if (const json* favorite = member_of(arguments, "favorite"); favorite && favorite->is_boolean()) {
        edited.favorite = favorite->get<bool>();
    }
    // Kept apart from the edited copy, because a rename also has to reach the references and so
    // needs a step of its own.
    std::optional<std::string> new_name;
    if (const json* renamed = member_of(arguments, "new_name"); renamed && renamed->is_string()) {
        const std::string trimmed(trim_white_space(renamed->get_ref<const std::string&>()));
        // A blank name or the present one is no error: it means no rename, and the other fields
        // are still updated.
        if (!trimmed.empty() && trimmed != name) {
            for (std::size_t i = 0; i < panels.size(); ++i) {
                // The panel's own entry is skipped. A clash with another has to be refused because
                // materials are found by name, and two panels sharing one could no longer be told
                // apart.
                if (i != index && panels[i].name == trimmed) {
                    return ToolResult::fail(fill_placeholders("« {} » existe déjà.", {trimmed}));
                }
            }
            new_name = trimmed;
        }
    }

    // First change to the library; every return with a failure lies above.
    panels[index] = std::move(edited);
    if (new_name) {
        // The old name is still needed by the call below. It is safe to overwrite it in the panel
        // because "name" is a copy made from the arguments.
        panels[index].name = *new_name;
        // The same renaming as the materials window's: the slots no part
        // carries by itself (shelves, backsplash, offcut stock, market records)
        // name the material in the saved project too.
        rename_material_references(project, name, *new_name);
    }
    commit_edit(app);
    // Fetched again by index after the commit, so the reply shows the panel as the library now
    // holds it, not as the arguments gave it.
    const PanelMaterial& material = project.library.panels[index];
    return tool_result_json({{"category", material.category},
                             {"favorite", material.favorite},
                             {"finish", std::string(finish_keyword(material.finish))},
                             {"name", material.name},
                             {"price_per_m2", material.price_per_m2},
                             {"thickness", material.thickness}});
}

}  // namespace material_tools_detail

// Public entry points for the functions of the same names in the inner namespace, which must be
// named in full so that the call does not come back to itself.
ToolResult apply_material_tool(App& app, nlohmann::json& arguments) { return material_tools_detail::apply_material_tool(app, arguments); }
ToolResult apply_finish_tool(App& app, nlohmann::json& arguments) { return material_tools_detail::apply_finish_tool(app, arguments); }
ToolResult update_material_tool(App& app, nlohmann::json& arguments) { return material_tools_detail::update_material_tool(app, arguments); }

}  // namespace vq::mcp
