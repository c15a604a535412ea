/*
 * Fills the menus that add cabinets, arrange the room, run extensions, switch the view and reach
 * the assistant. The functions expect the caller to have opened the menu around them, and they act
 * on the application state in the same frame as the click. Entries that lead to a window just
 * raise its open flag, while changes to how the scene is viewed raise app.view_revision.
 */
#include "app/ui/command_menus.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "app/plugins/command_run.h"
#include "app/plugins/extension_registry.h"
#include "app/session/edit_commands.h"
#include "app/session/generation_commands.h"
#include "app/state/app.h"
#include "app/ui/decor_objects_menu.h"
#include "app/ui/file_menu.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/materials_window.h"
#include "app/ui/menu_text.h"
#include "app/ui/plan_placement_panel.h"
#include "app/ui/selection_rows.h"
#include "model/cabinet_template.h"
#include "model/domain_labels.h"

namespace vq {

// A negative tab keeps the one last shown: the library entry passes -1, while the entry for
// several cabinets asks for materials_apply_tab.
void open_materials_window(App& app, int tab) {
    if (tab >= 0) materials_window_state().tab = tab;
    app.materials_window_open = true;
}

void cabinet_menu(App& app) {
    // The index is both cast to CabinetTemplate and handed to add_cabinet, so the templates must
    // be numbered from 0 without gaps.
    for (int index = 0; index < cabinet_template_count; ++index) {
        const std::string name = menu_text(template_label(static_cast<CabinetTemplate>(index)));
        ImGui::PushID(index);
        if (ImGui::MenuItem(menu_text("Ajouter : {}", {name}).c_str())) {
            // The merge is broken before the cabinet is added, so that the addition is not joined
            // to the edit before it in the history. The simple panel below follows the same order.
            app.history.break_merge();
            add_cabinet(app, static_cast<std::uint32_t>(index));
        }
        ImGui::PopID();
    }
    ImGui::Separator();
    if (ImGui::MenuItem(menu_text("Ajouter : panneau simple (plan de travail, joue…)").c_str())) {
        app.history.break_merge();
        add_simple_panel(app);
    }
    if (ImGui::MenuItem(menu_text("Générer les plinthes automatiquement").c_str())) {
        generate_plinths_command(app);
    }
    if (ImGui::MenuItem(menu_text("Générer le plan de travail (meubles bas)").c_str())) {
        generate_worktops_command(app);
    }
    if (ImGui::MenuItem(menu_text("Générer les finitions (fileurs, joues, corniches, crédence)").c_str())) {
        generate_finishes_command(app);
    }
    ImGui::Separator();
    if (ImGui::MenuItem(menu_text("Finitions (couleurs et matériaux)…").c_str())) app.finishes_window_open = true;
    if (begin_menu(menu_text("Ajouter un appareil électroménager").c_str())) {
        add_appliance_menu(app);
        ImGui::EndMenu();
    }
    if (ImGui::MenuItem(menu_text("Bibliothèque de matériaux…").c_str())) open_materials_window(app, -1);
    if (ImGui::MenuItem(menu_text("Appliquer un matériau à plusieurs meubles…").c_str())) {
        open_materials_window(app, materials_apply_tab);
    }
}

void layout_menu(App& app) {
    const bool has_room = app.project.room.has_value();
    // The entry opens the same window with or without a room; just its wording differs.
    if (ImGui::MenuItem(menu_text(has_room ? "Pièce à aménager : murs, portes, fenêtres…" : "Créer la pièce à aménager…")
                            .c_str())) {
        app.room_window_open = true;
    }
    if (begin_menu(menu_text("Ajouter un appareil électroménager").c_str())) {
        add_appliance_menu(app);
        ImGui::EndMenu();
    }
    if (begin_menu(menu_text("Ajouter un objet de décor").c_str())) {
        decor_objects_menu(app);
        ImGui::EndMenu();
    }
    // The wall modes apply to an existing room, so without one the menu ends here.
    if (!has_room) return;
    ImGui::Separator();
    ImGui::TextUnformatted(menu_text("Murs :").c_str());
    const struct {
        const char* label;
        WallDisplayMode value;
    } walls[] = {{"Coupe (masque les murs proches)", WallDisplayMode::CutAway},
                 {"Tous les murs", WallDisplayMode::All},
                 {"Sans murs", WallDisplayMode::None}};
    for (const auto& wall : walls) {
        // The flag keeps the menu open after a click, so the wall modes can be compared one after
        // the other.
        if (selectable(menu_text(wall.label).c_str(), app.view.wall_display == wall.value,
                       ImGuiSelectableFlags_DontClosePopups)) {
            choose_wall_display(app, wall.value);
        }
    }
}

void choose_wall_display(App& app, WallDisplayMode mode) {
    // The row of the current mode can still be clicked; returning here keeps that click from
    // raising the revision when nothing has changed.
    if (app.view.wall_display == mode) return;
    app.view.wall_display = mode;
    ++app.view_revision;
}

void extensions_menu(App& app) {
    ExtensionsState& extensions = extension_state(app);
    // The list is built anew at each call and owned by this function, so the entries passed to
    // run_extension_command live until it returns.
    const std::vector<ActiveCommand> commands = extension_commands_menu(extensions.registry, extensions_dir());
    if (commands.empty()) ImGui::TextUnformatted(menu_text("Aucune extension active.").c_str());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const ActiveCommand& entry = commands[i];
        const std::string label =
            interface_text(entry.command.icon.value_or("•")) + " " + interface_text(entry.command.label);
        ImGui::PushID(static_cast<int>(i));
        // The click is kept and acted on later: the tooltip must directly follow its menu item,
        // and the identifier must be popped before the command runs, so that the command does not
        // run under it.
        const bool clicked = ImGui::MenuItem(label.c_str());
        if (entry.command.tooltip) item_tooltip(interface_text(*entry.command.tooltip));
        ImGui::PopID();
        if (clicked) run_extension_command(app, entry.extension_id, entry.command, entry.extension_dir);
    }
    ImGui::Separator();
    if (ImGui::MenuItem(menu_text("Gérer les extensions…").c_str())) extensions.extensions_window_open = true;
}

void view_menu(App& app) {
    if (ImGui::MenuItem(menu_text("📷 Rendu photoréaliste…").c_str())) app.render_window_open = true;
    ImGui::Separator();
    // The projection is the camera's own.
    bool orthographic = app.camera.projection == CameraProjection::Orthographic;
    // Each row pairs a label with the flag its checkbox edits in place. The projection is an
    // enumeration in the camera, so its row points to the local copy instead.
    const struct {
        const char* label;
        bool* flag;
    } options[] = {{"Contours des pièces", &app.view.show_outlines}, {"Grille", &app.view.show_grid},
                   {"Cotations", &app.view.show_dimensions},         {"Façades", &app.view.show_fronts},
                   {"Fonds", &app.view.show_backs},                  {"Projection orthogonale", &orthographic}};
    for (const auto& option : options) {
        // Pushed and popped around each checkbox, so the menu stays open while several switches
        // are set and the entry after the loop is unaffected.
        ImGui::PushItemFlag(ImGuiItemFlags_SelectableDontClosePopup, true);
        const bool changed = ImGui::Checkbox(menu_text(option.label).c_str(), option.flag);
        ImGui::PopItemFlag();
        if (!changed) continue;
        ++app.view_revision;
        app.scene_key.reset();
        // The address tells the projection's row from the others. Its local flag is lost at the
        // end of the call, so it is carried over to the camera here; the other flags already sit
        // in app.view.
        if (option.flag == &orthographic) {
            app.camera.projection = orthographic ? CameraProjection::Orthographic : CameraProjection::Perspective;
        }
    }
    // The "F" is display text: the toolkit shows a menu item's shortcut but does not handle the
    // key.
    if (ImGui::MenuItem(menu_text("Cadrer la sélection ou tout").c_str(), "F")) zoom_to_fit(app, app.view.wall_display);
}

// A null server means that none is running, which drops "(active)" from the label. The click opens
// the window and neither starts nor stops the server.
void assistant_menu(const std::unique_ptr<mcp::RunningServer>& server, bool& window_open) {
    const char* label = server ? "Connexion à l'assistant IA (MCP)… (active)" : "Connexion à l'assistant IA (MCP)…";
    if (ImGui::MenuItem(menu_text(label).c_str())) window_open = true;
}

}  // namespace vq
