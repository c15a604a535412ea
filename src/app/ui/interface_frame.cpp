#include "app/ui/interface_frame.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/session/generation_commands.h"
#include "app/state/app.h"
#include "app/ui/central_area.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/main_commands.h"
#include "app/ui/main_layout.h"
#include "app/ui/menu_bar.h"
#include "app/ui/project_tree.h"
#include "app/ui/properties_panel.h"
#include "app/ui/ribbon.h"
#include "app/ui/secondary_windows.h"
#include "app/ui/section_headings.h"
#include "app/ui/status_bar.h"
#include "app/ui/tool_window.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "app/ui/ui_text.h"

namespace vq {

namespace interface_frame_detail {

// A panel that comes into view takes no focus: the notice of out-of-date
// plinths appears in the middle of the drag that moved a cabinet, and the
// focus going to it would end that drag a few millimetres in.
constexpr ImGuiWindowFlags fixed_panel =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;

// A top or bottom panel: fixed place, the height its content took the
// frame before (at least 20 px), kept under the identifier `name`.
float content_height(const char* name, float fallback) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    return storage->GetFloat(ImGui::GetID(name), fallback);
}

struct Band {
    float top = 0;
    float bottom = 0;
};

// The window is cleared with the panel fill before each frame, and the panels
// tile it: filling them again would double what a software rasteriser
// shades, for the same pixels. A transparent fill is skipped; the borders
// between the panels stay.
void begin_tiled(const char* name, ImGuiWindowFlags flags) {
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
    ImGui::Begin(name, nullptr, flags);
    ImGui::PopStyleColor();
}

// Begins a fixed panel; its content height is measured by `end_fixed_panel`.
void begin_fixed_panel(const char* name, ImVec2 position, ImVec2 size, ImGuiWindowFlags extra = 0) {
    ImGui::SetNextWindowPos(position);
    ImGui::SetNextWindowSize(size);
    begin_tiled(name, fixed_panel | extra);
}

// Ends a fixed panel and keeps the height its content took under
// `height_name`, for `content_height` in the next frame; that height, in
// whole pixels, is where what lies below the panel starts in this frame.
float end_fixed_panel(const char* height_name) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float used = std::max(ImGui::GetCursorPosY() - style.ItemSpacing.y + style.WindowPadding.y, 20.0f);
    ImGui::End();
    ImGui::GetStateStorage()->SetFloat(ImGui::GetID(height_name), used);
    return std::ceil(used);
}

void outdated_items_notice(App& app, bool& update_plinths, bool& update_worktops) {
    ImGui::TextUnformatted(outdated_items_text(app.plinths_outdated, app.worktops_outdated).c_str());
    if (app.plinths_outdated) {
        ImGui::SameLine();
        if (ImGui::SmallButton(interface_text(ui_text("Mettre à jour les plinthes")).c_str())) update_plinths = true;
    }
    if (app.worktops_outdated) {
        if (app.plinths_outdated) {
            ImGui::SameLine();
            ImGui::TextUnformatted(interface_text(ui_text("le plan de travail ne correspond plus.")).c_str());
        }
        ImGui::SameLine();
        if (ImGui::SmallButton(interface_text(ui_text("Mettre à jour le plan de travail")).c_str())) update_worktops = true;
    }
}

// A side panel the user may widen or narrow by its inner edge. The width
// the user chose is kept apart from the one shown: a narrower window
// squeezes the panel into its range for as long as it is narrow, and the
// panel takes the chosen width again once the window is wide enough. Until
// the user drags the edge, the panel opens at its initial width for the
// window's width of the moment.
ImVec2 begin_side_panel(const char* name, float x, bool right_edge, Band band, float min_width, float max_width,
                        float initial) {
    const float height = band.bottom - band.top;
    const ImGuiID chosen_key = ImGui::GetID((std::string(name) + "##largeur_choisie").c_str());
    const float shown = chosen_width_shown(chosen_key, initial, min_width, max_width);
    ImGui::SetNextWindowPos(ImVec2(x, band.top), ImGuiCond_Always, ImVec2(right_edge ? 1.0f : 0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(shown, height), ImGuiCond_Always);
    ImGui::SetNextWindowSizeConstraints(ImVec2(min_width, height), ImVec2(max_width, height));
    begin_tiled(name, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                          ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                          ImGuiWindowFlags_NoScrollbar);
    const ImVec2 size = ImGui::GetWindowSize();
    take_dragged_width(chosen_key, size.x);
    return size;
}

}  // namespace interface_frame_detail

std::string outdated_items_text(bool plinths_outdated, bool worktops_outdated) {
    std::string text = ui_text("⚠ Les meubles ont changé de place ou de taille :");
    if (plinths_outdated) {
        text += " " + ui_text("les plinthes ne correspondent plus.");
    } else if (worktops_outdated) {
        text += " " + ui_text("le plan de travail ne correspond plus.");
    }
    return interface_text(text);
}

void draw_interface(App& app, double now) {
    using namespace interface_frame_detail;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImVec2 origin = viewport->WorkPos;
    const ImVec2 size = viewport->WorkSize;
    MainRequests requests;

    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    ImGui::PushStyleColor(ImGuiCol_ResizeGrip, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_ResizeGripHovered, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_ResizeGripActive, ImVec4(0, 0, 0, 0));

    // 1. The menu bar.
    float top = origin.y;
    const float menu_height = std::ceil(ImGui::GetFrameHeight());
    begin_fixed_panel("##barre_menus", ImVec2(origin.x, top), ImVec2(size.x, menu_height), ImGuiWindowFlags_MenuBar);
    draw_menu_bar(app);
    ImGui::End();
    top += menu_height;

    // 2. The ribbon.
    const float ribbon_height = std::ceil(content_height("##hauteur_ruban", 104.0f));
    begin_fixed_panel("##ruban_panneau", ImVec2(origin.x, top), ImVec2(size.x, ribbon_height));
    {
        // The strip's own height: one title row, the buttons, the scroll bar.
        const float strip = 10.5f + 2 + 84 + 6;
        ImGui::BeginChild("##ruban_cadre", ImVec2(0, strip), false, ImGuiWindowFlags_NoScrollbar);
        ribbon_panel(app, requests);
        ImGui::EndChild();
    }
    // What lies below starts where the ribbon ended in this frame: its panel
    // takes the height measured in the frame before, a guess in the first
    // frame, and a first frame shown with everything below out of place
    // takes the clicks aimed at it while a busy machine keeps it on show.
    top += end_fixed_panel("##hauteur_ruban");

    // 3. The notice of out-of-date generated items, only when due.
    bool update_plinths = false, update_worktops = false;
    if (app.plinths_outdated || app.worktops_outdated) {
        const float notice_height = std::ceil(content_height("##hauteur_avis", 30.0f));
        begin_fixed_panel("##avis_generes", ImVec2(origin.x, top), ImVec2(size.x, notice_height));
        outdated_items_notice(app, update_plinths, update_worktops);
        top += end_fixed_panel("##hauteur_avis");
    }

    // 4. The status bar.
    const float status_height =
        std::ceil(std::max(ImGui::GetFrameHeight() + ImGui::GetStyle().WindowPadding.y * 2, 20.0f));
    const float bottom = origin.y + size.y - status_height;
    begin_fixed_panel("##barre_etat", ImVec2(origin.x, bottom), ImVec2(size.x, status_height));
    status_summary(app);
    ImGui::End();

    // 5. The side panels.
    const SidePanelLimits limits = side_panel_limits(size.x);
    const Band band{top, bottom};
    const ImVec2 left = begin_side_panel("##panneau_projet", origin.x, false, band, limits.left_min, limits.left_max,
                                         limits.left_initial);
    project_panel(app, requests);
    ImGui::End();
    float right_width = 0;
    if (app.show_properties_panel) {
        right_width = begin_side_panel("##panneau_proprietes", origin.x + size.x, true, band, limits.right_min,
                                       limits.right_max, limits.right_initial)
                          .x;
        section_title(ui_text("Propriétés"));
        ImGui::BeginChild("##proprietes", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
        properties_panel(app);
        ImGui::EndChild();
        ImGui::End();
    }

    // 6. The central area in what remains.
    const ScreenRect central{ImVec2(origin.x + left.x, top), ImVec2(origin.x + size.x - right_width, bottom)};
    store_central_area(central);
    ImGui::SetNextWindowPos(central.min);
    ImGui::SetNextWindowSize(ImVec2(std::max(central.width(), 1.0f), std::max(central.height(), 1.0f)));
    begin_tiled("##zone_centrale", ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PopStyleColor(3);
    ImGui::PopStyleVar(2);
    draw_central_area(app);
    ImGui::End();

    // The panels' requests run once they are drawn.
    apply_main_requests(app, requests);
    if (update_plinths) generate_plinths_command(app);
    if (update_worktops) generate_worktops_command(app);

    show_secondary_windows(app, now);
}

}  // namespace vq
