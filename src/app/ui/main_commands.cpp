/*
 * Turns the main window's queued requests into changes of the application state, one switch case
 * to a command. A batch is taken whole and run in order, so a later request sees what an earlier
 * one changed; a keyboard shortcut may also run a single request directly, outside any batch. Most
 * cases flip a window's flag or call the session command that does the work. A request's `index`
 * is read by three commands only, and its meaning depends on the command: a cabinet, a tab or an
 * extension command.
 */
#include "app/ui/main_commands.h"

#include "app/plugins/command_run.h"
#include "app/plugins/extension_registry.h"
#include "app/session/edit_commands.h"
#include "app/session/generation_commands.h"
#include "app/session/pending_actions.h"
#include "app/state/app.h"
#include "app/ui/plan_top_view.h"
#include "room/room_model.h"

namespace vq {

void apply_main_request(App& app, const MainRequest& request) {
    switch (request.command) {
        case MainCommand::AddCabinet: add_cabinet(app, request.index); break;
        case MainCommand::AddSimplePanel: add_simple_panel(app); break;
        case MainCommand::GeneratePlinths: generate_plinths_command(app); break;
        case MainCommand::GenerateWorktops: generate_worktops_command(app); break;
        case MainCommand::GenerateFinishes: generate_finishes_command(app); break;
        case MainCommand::ToggleRoomWindow: app.room_window_open = !app.room_window_open; break;
        case MainCommand::DrawWalls:
            // A project without a room gets the kitchen's walls without
            // openings; the next recorded change carries it into the history.
            if (!app.project.room) {
                Room room = room_from_template(RoomTemplate::Kitchen);
                room.openings.clear();
                app.project.room = std::move(room);
            }
            // Set rather than flipped: asking to draw walls while the window is open must not
            // close it.
            app.room_window_open = true;
            // The next clicks in the room window's plan place the corners.
            start_wall_tracing(plan_state(app));
            break;
        case MainCommand::ToggleFinishesWindow: app.finishes_window_open = !app.finishes_window_open; break;
        case MainCommand::ToggleMaterialsWindow: app.materials_window_open = !app.materials_window_open; break;
        case MainCommand::ToggleRenderWindow: app.render_window_open = !app.render_window_open; break;
        case MainCommand::ShowTab:
            // Checked before the cast, so that no value past the last tab reaches `central_tab`.
            // Ctrl+8 gives 7, the documents tab; an 8 would leave the current tab shown.
            if (request.index <= static_cast<std::uint32_t>(CentralTab::Documents)) {
                app.central_tab = static_cast<CentralTab>(request.index);
            }
            break;
        case MainCommand::ToggleOffcutStock: app.show_offcut_stock = !app.show_offcut_stock; break;
        case MainCommand::ToggleTracking: app.show_tracking = !app.show_tracking; break;
        case MainCommand::ToggleAssistantWindow: app.show_assistant_window = !app.show_assistant_window; break;
        case MainCommand::ToggleExtensionsWindow: {
            ExtensionsState& extensions = extension_state(app);
            extensions.extensions_window_open = !extensions.extensions_window_open;
            break;
        }
        case MainCommand::RunExtensionCommand: {
            // The list is built again at each run, and the index counts in it as it stands now: of
            // two commands, 1 runs the second and 2 runs nothing.
            const std::vector<ActiveCommand> commands =
                extension_commands_menu(extension_state(app).registry, extensions_dir());
            if (request.index < commands.size()) {
                const ActiveCommand& chosen = commands[request.index];
                run_extension_command(app, chosen.extension_id, chosen.command, chosen.extension_dir);
            }
            break;
        }
        case MainCommand::Undo:
            request_undo(app);
            break;
        case MainCommand::Redo:
            request_redo(app);
            break;
        case MainCommand::ZoomToFit:
            zoom_to_fit(app, app.view.wall_display);
            break;
        case MainCommand::DuplicateSelected: duplicate_selected(app); break;
        case MainCommand::ToggleHideSelected: toggle_hide_selected(app); break;
        case MainCommand::DeleteSelected: delete_selected(app); break;
        case MainCommand::OpenFirstStepsGuide:
            // Chapter 3 counts from zero, so at least four chapters are needed. With fewer, the
            // guide still opens, at the chapter it already had.
            if (app.guide.chapters.size() > 3) {
                app.guide.current = 3;
                app.guide.scroll_to_top = true;
            }
            app.guide_open = true;
            break;
    }
}

void apply_main_requests(App& app, MainRequests& requests) {
    MainRequests taken = std::move(requests);
    // Emptied before the loop, not after: a request added to `requests` by a running command is
    // then kept for the next call, and the loop's own list does not change under it.
    requests.clear();
    for (const MainRequest& request : taken) apply_main_request(app, request);
}

}  // namespace vq
