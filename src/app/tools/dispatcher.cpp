#include "app/tools/dispatcher.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/session/pending_actions.h"
#include "app/shell/folders.h"
#include "app/state/app.h"
#include "app/tools/cabinet_tools.h"
#include "app/tools/cutlist_tools.h"
#include "app/tools/cutting_tools.h"
#include "app/tools/export_tools.h"
#include "app/tools/finishing_tools.h"
#include "app/tools/material_tools.h"
#include "app/tools/panel_tools.h"
#include "app/tools/project_file_tools.h"
#include "app/tools/quote_tools.h"
#include "app/tools/room_tools.h"
#include "app/tools/schema_check.h"
#include "app/tools/tool_families.h"
#include "app/tools/tool_list.h"
#include "app/tools/tool_route.h"
#include "app/tools/undo_redo_tool.h"
#include "app/tools/view_tools.h"
#include "bilan/tool_arguments.h"
#include "i18n/placeholders.h"

namespace vq::mcp {

namespace dispatcher_detail {

ToolResult get_folders(App&, nlohmann::json&) { return tool_result_json(user_folders_json()); }
ToolResult undo(App& app, nlohmann::json&) { return undo_redo_tool(app, HistoryMove::Undo); }
ToolResult redo(App& app, nlohmann::json&) { return undo_redo_tool(app, HistoryMove::Redo); }

constexpr ToolRoute routes[] = {
    {"undo", &undo},
    {"redo", &redo},
    {"get_folders", &get_folders},
    {"get_project", &get_project_tool},
    {"get_cabinet", &get_cabinet_tool},
    {"create_cabinet", &create_cabinet_tool},
    {"update_cabinet", &update_cabinet_tool},
    {"set_cabinet_json", &set_cabinet_json_tool},
    {"delete_cabinet", &delete_cabinet_tool},
    {"list_templates", &list_templates_tool},
    {"render_view", &render_view_tool},
    {"open_project", &open_project_tool},
    {"save_project", &save_project_tool},
    {"add_simple_panel", &add_simple_panel_tool},
    {"delete_simple_panel", &delete_simple_panel_tool},
    {"optimize_cutting", &optimize_cutting_tool},
    {"export_documents", &export_documents_tool},
    {"get_cutlist", &get_cutlist_tool},
    {"list_materials", &list_materials_tool},
    {"set_room", &set_room_tool},
    {"place_in_room", &place_in_room_tool},
    {"get_quote", &get_quote_tool},
    {"set_labor_rates", &set_labor_rates_tool},
    {"set_company", &set_company_tool},
    {"generate_worktop", &generate_worktop_tool},
    {"generate_finishes", &generate_finishes_tool},
    {"set_handles", &set_handles_tool},
    {"apply_material", &apply_material_tool},
    {"apply_finish", &apply_finish_tool},
};

ToolResult route(App& app, std::string_view name, nlohmann::json& arguments) {
    // The general tools are answered here by the families' own rule; a name
    // of none of them is offered to each family in turn.
    ToolResult general = dispatch_family_tool(general_tool_names(), {}, routes, app, name, arguments);
    if (general.kind != ToolResult::Kind::NotMine) return general;
    for (const ToolFamily& family : tool_families()) {
        ToolResult result = family.dispatch(app, name, arguments);
        if (result.kind != ToolResult::Kind::NotMine) return result;
    }
    return ToolResult::fail(fill_placeholders("Outil « {} » inconnu.", {name}));
}

}  // namespace dispatcher_detail

ToolResult dispatch_tool_call(App& app, std::string_view name, nlohmann::json arguments) {
    return wait_for_outcome(start_tool_call(app, name, std::move(arguments)));
}

ToolResult start_tool_call(App& app, std::string_view name, nlohmann::json arguments) {
    if (auto refusal = tool_argument_refusal(name, arguments)) return ToolResult::fail(std::move(*refusal));
    if (const nlohmann::json* schema = tool_input_schemas(name)) {
        if (auto mismatch = check_against_schema("", *schema, arguments)) {
            return ToolResult::fail(std::string(invalid_params_marker) + *mismatch);
        }
    }
    const CallLanguageScope call_language(app);
    // A command's failure puts back the project and the file it started on:
    // a project the assistant opened or created meanwhile would be undone
    // after its success was told, and a save would keep the command's
    // half-done work. The command's own calls are its own.
    const bool beside_command = app.command_running && app.tool_caller.empty();
    const bool replaces_or_saves = name == "open_project" || name == "new_project" || name == "save_project";
    if (beside_command && replaces_or_saves) return ToolResult::fail(std::string(command_running_text));
    // An edit made beside a command would be undone by the command's failure
    // after its success was told, or made part of the command's one undo
    // step: it is taken back and refused. What only reads goes through.
    std::optional<Project> before_call;
    if (beside_command) before_call = clone_project(app.project);
    const std::uint64_t mark = app.history.undo_mark();
    // Each call is an undo step of its own: merged neither into the change
    // before it (the window's or another call's) nor with the next one, however
    // quickly an assistant sends them.
    app.history.break_merge();
    const std::uint64_t revision = app.history.revision();
    ToolResult result = run_guarded([&] { return dispatcher_detail::route(app, name, arguments); });
    app.history.break_merge();
    if (before_call && !eq_project(app.project, *before_call)) {
        app.project = std::move(*before_call);
        app.history.roll_back(mark, app.project);
        ++app.edit_counter;
        refresh_after_edit(app);
        return ToolResult::fail(std::string(command_running_text));
    }
    if (app.history.revision() != revision) ++app.assistant_changes;
    return result;
}

ToolResult run_guarded(const std::function<ToolResult()>& handler) {
    try {
        return handler();
    } catch (const std::exception& failure) {
        return ToolResult::fail(fill_placeholders("Paramètres invalides : {}", {failure.what()}));
    }
}

ServerHooks tool_server_hooks(App& app) { return {app.work.wake_function(), &tools_list, &repeated_keys_refusal}; }

}  // namespace vq::mcp
