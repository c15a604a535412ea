/*
 * Draws the row of menus followed by the project's label, and lets the keyboard open a menu. An
 * access key pressed becomes a letter held in the interface's memory; while the row is drawn, the
 * title carrying that letter takes it as a click, and a menu's body runs only while that menu is
 * open. The position of the open menu is found anew at each drawing of the row and kept for
 * callers outside it.
 */
#include "app/ui/menu_bar.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "app/session/session.h"
#include "app/state/app.h"
#include "app/ui/command_menus.h"
#include "app/ui/edit_menu.h"
#include "app/ui/file_menu.h"
#include "app/ui/help_menu.h"
#include "app/ui/menu_keys.h"
#include "app/ui/menu_text.h"
#include "app/ui/options_menu.h"
#include "app/ui/selection_rows.h"
#include "app/ui/ui_memory.h"

namespace vq {

namespace menu_bar_detail {

std::optional<int> last_open_menu;

ImGuiID request_id() { return ImHashStr("vq_menu_open_request"); }

struct BarMenu {
    const char* title;
    char letter;
    void (*body)(App&);
};

// The letters match menu_access_letters: a request for a letter that no entry carries would stay
// pending, since only the matching title clears it.
constexpr BarMenu menus[] = {
    {"Fichier", 'F', file_menu},
    {"Édition", 'E', edit_menu},
    {"Meuble", 'M', cabinet_menu},
    {"Implantation", 'I', layout_menu},
    {"Extensions", 'X', extensions_menu},
    {"Affichage", 'A', view_menu},
    {"Assistant IA", 'S', [](App& app) { assistant_menu(app.mcp.server, app.show_assistant_window); }},
    {"Options", 'O', options_menu},
    {"Aide", 'D', help_menu},
};

// Makes the title about to be drawn count as clicked: a closed menu opens,
// an open one closes, as under the pointer.
void click_title(const char* label) {
    // The identifier depends on the current window, so this runs in the window that draws the
    // title, before begin_menu looks for the open popup.
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImGuiID id = window->GetID(label);
    if (ImGui::IsPopupOpen(id, ImGuiPopupFlags_None)) {
        // The size of the stack of popups being drawn is the level at which this menu opened:
        // closing down to it also closes its submenus, and true gives the focus back to the window
        // beneath.
        ImGui::ClosePopupToLevel(GImGui->BeginPopupStack.Size, true);
    } else {
        ImGui::OpenPopupEx(id, ImGuiPopupFlags_None);
    }
}

std::string labelled_name(const App& app, bool unsaved) { return app.project.name + (unsaved ? " *" : ""); }

void menu_row(App& app) {
    last_open_menu.reset();
    for (int position = 0; position < static_cast<int>(std::size(menus)); ++position) {
        const BarMenu& menu = menus[position];
        const std::string title = menu_text(menu.title);
        if (menu_open_request() == menu.letter) {
            // Cleared before the click, so that one request acts once: left in place, it would
            // open and close the menu on alternate frames.
            set_menu_open_request(std::nullopt);
            click_title(title.c_str());
        }
        if (begin_menu(title.c_str())) {
            last_open_menu = position;
            menu.body(app);
            ImGui::EndMenu();
        }
    }
    ImGui::Separator();
    // With no menu open nothing of this frame edited the project in place
    // since the frame's recording: the recorded state's answer stands.
    const bool unsaved = last_open_menu ? has_unsaved_changes(app) : recorded_unsaved_changes(app);
    const std::string label = labelled_name(app, unsaved);
    ImGui::TextDisabled("%s", label.c_str());
}

}  // namespace menu_bar_detail

std::optional<char> menu_open_request() {
    const auto text = stored_text(menu_bar_detail::request_id());
    if (!text || text->empty()) return std::nullopt;
    return (*text)[0];
}

void set_menu_open_request(std::optional<char> letter) {
    if (letter) {
        store_text(menu_bar_detail::request_id(), std::string(1, *letter));
    } else {
        forget_text(menu_bar_detail::request_id());
    }
}

std::optional<int> open_menu_position() { return menu_bar_detail::last_open_menu; }

std::string project_label(const App& app) { return menu_bar_detail::labelled_name(app, has_unsaved_changes(app)); }

void draw_menu_bar(App& app) {
    // Written only when a key was pressed: a frame without one leaves standing a request made
    // through set_menu_open_request.
    if (const auto letter = take_access_key_request()) set_menu_open_request(letter);
    const ImGuiWindow* window = ImGui::GetCurrentWindowRead();
    const bool in_panel = window != nullptr && (window->Flags & ImGuiWindowFlags_MenuBar) != 0;
    if (in_panel) {
        if (ImGui::BeginMenuBar()) {
            menu_bar_detail::menu_row(app);
            ImGui::EndMenuBar();
        }
    } else if (ImGui::BeginMainMenuBar()) {
        menu_bar_detail::menu_row(app);
        ImGui::EndMainMenuBar();
    }
}

}  // namespace vq
