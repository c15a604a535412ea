/*
 * Applies the arguments to the window state one after the other: tab, cabinet, part, appliance,
 * window, then framing. The order decides the result when several are given, since a later
 * selection replaces an earlier one. An argument that is absent or of the wrong JSON type is
 * passed over, and the reply is read back from the state reached at the end rather than from the
 * arguments.
 */
#include "app/tools/show_in_app_tool.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "app/tools/edit_steps.h"
#include "app/session/edit_commands.h"
#include "app/state/app.h"
#include "app/tools/argument_readers.h"
#include "app/tools/layout_arguments.h"
#include "i18n/placeholders.h"

namespace vq::mcp {

namespace show_in_app_tool_detail {

// Pairs the word the argument accepts with the name the reply uses. They are not always alike:
// "sheet" selects the tab answered as "Piece".
struct TabWord {
    std::string_view word;
    CentralTab tab;
    std::string_view reply;
};

constexpr std::array<TabWord, 8> tab_words = {{
    {"3d", CentralTab::View3D, "View3D"},
    {"front", CentralTab::Front, "Front"},
    {"top", CentralTab::Top, "Top"},
    {"side", CentralTab::Side, "Side"},
    {"sheet", CentralTab::Piece, "Piece"},
    {"cutlist", CentralTab::Cutlist, "Cutlist"},
    {"nesting", CentralTab::Nesting, "Nesting"},
    {"documents", CentralTab::Documents, "Documents"},
}};

// The appliance becomes the selection; the cabinet, its parts and the decor
// object are no longer selected.
void select_appliance(App& app, std::uint32_t id) {
    app.selection.reset();
    app.selected_zone.reset();
    app.selected_parts.clear();
    app.multi_selection.clear();
    app.selected_decor.reset();
    app.selected_appliance = id;
}

// The tab is looked up by its enumerator, and stays an empty text if the table has no entry for
// it. A selected appliance is not reported, but shows indirectly as a null cabinet with no parts.
nlohmann::json reply(const App& app) {
    std::string_view tab;
    for (const TabWord& word : tab_words) {
        if (word.tab == app.central_tab) tab = word.reply;
    }
    return {{"selected_cabinet", app.selection ? nlohmann::json(*app.selection) : nlohmann::json(nullptr)},
            {"selected_parts", app.selected_parts},
            {"tab", std::string(tab)}};
}

}  // namespace show_in_app_tool_detail

ToolResult show_in_app_tool(App& app, nlohmann::json& arguments) {
    using namespace show_in_app_tool_detail;
    // Handled first, so an unknown word is refused before anything has changed.
    if (const nlohmann::json* tab = member_of(arguments, "tab"); tab && tab->is_string()) {
        const std::string& text = tab->get_ref<const std::string&>();
        const auto found = std::ranges::find_if(tab_words, [&](const TabWord& w) { return w.word == text; });
        if (found == tab_words.end()) return ToolResult::fail(fill_placeholders("Onglet « {} » inconnu.", {text}));
        app.central_tab = found->tab;
    }
    if (const std::optional<std::uint32_t> cabinet = u32_member(arguments, "cabinet_id")) {
        // The parts are cleared because they may belong to the cabinet selected before.
        app.selection = *cabinet;
        app.selected_parts.clear();
    }
    if (const nlohmann::json* panel = member_of(arguments, "panel_id"); panel && panel->is_string()) {
        const std::string& id = panel->get_ref<const std::string&>();
        const BuiltPart* part = nullptr;
        // Part ids are searched through the builds in order and the first match is taken; the
        // second break ends the outer loop once the inner one has found it.
        for (const CabinetBuild& build : app.builds) {
            for (const BuiltPart& candidate : build.parts) {
                if (candidate.id == id) {
                    part = &candidate;
                    break;
                }
            }
            if (part) break;
        }
        if (part == nullptr) return ToolResult::fail(fill_placeholders("Pièce « {} » introuvable.", {id}));
        // The part brings its own cabinet, which overrides a cabinet_id given in the same call.
        app.selection = part->cabinet_id;
        app.selected_parts = {id};
    }
    // Comes after the cabinet and the part and clears both: with cabinet_id 3 and appliance_id 7,
    // the call ends with appliance 7 selected and no cabinet.
    if (const std::optional<std::uint32_t> appliance = u32_member(arguments, "appliance_id")) {
        select_appliance(app, *appliance);
    }
    if (const nlohmann::json* window = member_of(arguments, "window"); window && window->is_string()) {
        const std::string& word = window->get_ref<const std::string&>();
        if (word == "room") {
            app.room_window_open = true;
        } else if (word == "materials") {
            app.materials_window_open = true;
        } else if (word == "none") {
            app.room_window_open = false;
            // "appliances" opens no window flag. It selects the project's first appliance, and
            // only if none is selected yet, so one chosen by appliance_id just above is kept.
            // Other words have no effect.
            app.materials_window_open = false;
        } else if (word == "appliances" && !app.selected_appliance && !app.project.appliances.empty()) {
            select_appliance(app, app.project.appliances.front().id);
        }
    }
    // Kept after the selection steps, so that zoom_to_fit runs with the new selection in place.
    if (const nlohmann::json* frame = member_of(arguments, "frame"); frame && frame->is_boolean() && frame->get<bool>()) {
        zoom_to_fit(app);
    }
    app.scene_key.reset();
    return tool_result_json(reply(app));
}

}  // namespace vq::mcp
