#include "app/ui/edit_menu.h"

#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/session/edit_commands.h"
#include "app/session/scene_item_commands.h"
#include "app/state/app.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/menu_text.h"
#include "i18n/context.h"

namespace vq {

namespace edit_menu_detail {

// The word, then the step's label as stored when there is a step, joined as
// the language writes a colon ("Annuler : redimensionner", "Undo: resize").
std::string step_label(std::string word, const std::optional<std::string>& step) {
    if (!step) return word;
    return menu_text("{} : {}", {word, *step});
}

}  // namespace edit_menu_detail

std::vector<EditMenuEntry> edit_menu_entries(const App& app) {
    using edit_menu_detail::step_label;
    const bool cabinets_selected = !selected_cabinet_ids(app).empty();
    // An appliance or decor object selected alone is an item too: duplicate,
    // delete and deselect act on it as their keys do.
    const bool item_selected = app.selection.has_value() || selected_object(app).has_value();
    const std::optional<std::string> undo = app.history.undo_label();
    const std::optional<std::string> redo = app.history.redo_label();
    return {
        {step_label(interface_text(translate_in_context("édition", "Annuler")), undo), shortcut_text("Ctrl+Z"),
         undo.has_value(), EditCommand::Undo},
        {step_label(menu_text("Rétablir"), redo), shortcut_text("Ctrl+Y"), redo.has_value(), EditCommand::Redo},
        {menu_text("Couper"), shortcut_text("Ctrl+X"), cabinets_selected, EditCommand::Cut},
        {menu_text("Copier"), shortcut_text("Ctrl+C"), cabinets_selected, EditCommand::Copy},
        {menu_text("Coller"), shortcut_text("Ctrl+V"), app.cabinet_clipboard.has_value(), EditCommand::Paste},
        {menu_text("Dupliquer"), shortcut_text("Ctrl+D"), item_selected, EditCommand::Duplicate},
        {menu_text("Supprimer"), shortcut_text("Suppr"), item_selected, EditCommand::Delete},
        {menu_text("Tout sélectionner"), shortcut_text("Ctrl+A"), !app.project.cabinets.empty(), EditCommand::SelectAll},
        {menu_text("Désélectionner"), shortcut_text("Échap"), item_selected, EditCommand::Deselect},
    };
}

void run_edit_menu_command(App& app, EditCommand command, const char* clipboard_text) {
    if (command == EditCommand::Paste) {
        paste_cabinets(app, clipboard_text != nullptr ? std::optional<std::string_view>(clipboard_text) : std::nullopt);
        return;
    }
    edit_clipboard_command(app, command);
}

void show_all_items(App& app) {
    app.hidden_items.clear();
    app.scene_key.reset();
    ++app.view_revision;
}

void edit_menu(App& app) {
    const std::vector<EditMenuEntry> entries = edit_menu_entries(app);
    bool drawn = false;
    for (const EditMenuEntry& entry : entries) {
        if (drawn && (entry.command == EditCommand::Cut || entry.command == EditCommand::SelectAll)) ImGui::Separator();
        drawn = true;
        ImGui::PushID(static_cast<int>(entry.command));
        if (ImGui::MenuItem(entry.label.c_str(), entry.shortcut.c_str(), false, entry.enabled)) {
            // The toolkit hands the clipboard over as its fields hold text:
            // the cabinets are read from the text as it was copied.
            const char* held = entry.command == EditCommand::Paste ? ImGui::GetClipboardText() : nullptr;
            const std::string copied = held != nullptr ? text_from_field(held) : std::string();
            run_edit_menu_command(app, entry.command, held != nullptr ? copied.c_str() : nullptr);
        }
        ImGui::PopID();
    }
    ImGui::Separator();
    if (ImGui::MenuItem(menu_text("Masquer / afficher").c_str(), "H")) toggle_hide_selected(app);
    if (ImGui::MenuItem(menu_text("Tout afficher").c_str())) show_all_items(app);
}

}  // namespace vq
