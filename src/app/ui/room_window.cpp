/*
 * Draws the room window, whose body depends on whether the project holds a room. Without one, the
 * prompt offers shapes, hand tracing and templates; each choice stores a room in the project, and
 * the next frame therefore shows the form and the plan. The shape and tracing routes start from
 * the kitchen template and strip what does not suit them. The width the user gives the form
 * outlives the frame in a static that the handle between the two panes rewrites.
 */
#include "app/ui/room_window.h"

#include <imgui.h>

#include <algorithm>

#include "app/state/app.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/plan_top_view.h"
#include "app/ui/plan_trace.h"
#include "app/ui/pointer_drag.h"
#include "app/ui/room_form.h"
#include "app/ui/room_shapes.h"
#include "app/ui/section_headings.h"
#include "app/ui/tool_window.h"
#include "i18n/translate.h"
#include "model/room.h"
#include "room/room_model.h"
#include "app/ui/ui_text.h"

namespace vq {

namespace room_window_detail {


// Returned by reference so that editor_layout can store the dragged width. It lasts for the run of
// the program and is not tied to a project.
float& side_panel_width() {
    static float width = 340;
    return width;
}

void creation_shape_tile(App& app, RoomShape shape) {
    // The group makes thumbnail and caption one item, so SameLine in creation_prompt places the
    // next tile beside both.
    ImGui::BeginGroup();
    if (room_shape_thumbnail(shape, false)) create_room_with_shape(app, shape);
    ImGui::PushFont(ui_font(FontFamily::Proportional, 10.5f));
    ImGui::TextUnformatted(interface_text(room_shape_label(shape)).c_str());
    ImGui::PopFont();
    ImGui::EndGroup();
}

void creation_prompt(App& app) {
    section_title(translate("Créer la pièce", current_language()));
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(ui_text("Les meubles sont pour l'instant dans le vide. Choisissez une forme (tout se règle "
                              "ensuite), ou dessinez vos murs.")
                               .c_str());
    ImGui::PopTextWrapPos();
    ImGui::Dummy({0, 6});
    // The right edge is taken before the first tile, while the cursor is still at the start of the
    // line.
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    for (int s = 0; s < room_shape_count; ++s) {
        if (s > 0) {
            ImGui::SameLine();
            // SameLine has already moved the cursor to where the tile would start, so this tests
            // whether a thumbnail still fits and wraps if not. The 54 must follow the width set in
            // room_shape_thumbnail.
            if (ImGui::GetCursorScreenPos().x + 54 > right) ImGui::NewLine();
        }
        creation_shape_tile(app, static_cast<RoomShape>(s));
    }
    ImGui::Dummy({0, 8});
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 122, 110, 255));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32_WHITE);
    if (ImGui::Button(ui_text("✏ Dessiner les murs moi-même").c_str(), {280, 30})) create_room_to_trace(app);
    ImGui::PopStyleColor(2);
    // Popping colours submits no item, so this still asks about the button above.
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s",
                          ui_text("Cliquez les angles un par un ; tapez une longueur au clavier pour la cote exacte").c_str());
    ImGui::Dummy({0, 8});
    ImGui::TextDisabled("%s", ui_text("Ou un modèle meublé de portes et fenêtres :").c_str());
    for (int t = 0; t < room_template_count; ++t) {
        if (ImGui::Button(interface_text(room_template_label(static_cast<RoomTemplate>(t))).c_str()))
            create_room_from_template(app, t);
    }
}

// The plan's narrowest drawing and the handle between form and plan.
constexpr float smallest_plan = 160, separator_width = 6;

void editor_layout(App& app) {
    const float available = ImGui::GetContentRegionAvail().x;
    const float least = room_form_minimum_width();
    // The form may take up to 0.6 of the width, 600 out of 1000, but never less than its minimum.
    // Taking the larger value keeps least <= most, which std::clamp requires.
    const float most = std::max(0.6f * available, least);
    // The width the user chose stays apart from the one shown, so that a
    // narrow window squeezes the form only for as long as it is narrow.
    float& chosen = side_panel_width();
    const float width = std::clamp(chosen, least, most);
    ImGui::BeginChild("piece_formulaire", {width, 0}, false, ImGuiWindowFlags_HorizontalScrollbar);
    room_form(app);
    ImGui::EndChild();
    ImGui::SameLine(0, 0);
    if (const auto moved = edge_handle("piece_separateur", separator_width, ImGui::GetContentRegionAvail().y)) {
        // The movement is added to the width on screen, not to the stored one, so that the handle
        // follows the pointer from where it is seen even when the window squeezes the form.
        chosen = std::clamp(width + *moved, least, most);
    }
    ImGui::SameLine(0, 0);
    ImGui::BeginChild("piece_plan", {0, 0}, false, ImGuiWindowFlags_HorizontalScrollbar);
    top_plan_view(app);
    ImGui::EndChild();
}

}  // namespace room_window_detail

Room room_created_with_shape(RoomShape shape) {
    Room room = room_from_template(RoomTemplate::Kitchen);
    // The template's openings and outline belong to its own walls, so both go before the new size
    // is set.
    room.openings.clear();
    room.outline.clear();
    room.width = 4200;
    room.depth = 3400;
    // The plain rectangle has walls 0 to 3. Extra wall colours are dropped and an obstacle on a
    // higher wall moves to wall 3, so that no index points past the last wall.
    if (room.wall_colors.size() > 4) room.wall_colors.resize(4);
    for (Obstacle& obstacle : room.obstacles) obstacle.wall = std::min<std::uint16_t>(obstacle.wall, 3);
    // A refusal (none occurs at this size) leaves the room as it then stands.
    (void)apply_room_shape(room, shape);
    return room;
}

void create_room_with_shape(App& app, RoomShape shape) {
    app.project.room = room_created_with_shape(shape);
    // The room must be stored first, since the camera is framed on the project's copy.
    frame_camera_on_room(app.camera, *app.project.room);
}

void create_room_from_template(App& app, int room_template) {
    app.project.room = room_from_template(static_cast<RoomTemplate>(room_template));
    frame_camera_on_room(app.camera, *app.project.room);
}

void create_room_to_trace(App& app) {
    // The template's outline stays as it is until the user traces new walls; only the openings are
    // removed.
    Room room = room_from_template(RoomTemplate::Kitchen);
    room.openings.clear();
    app.project.room = room;
    start_wall_tracing(plan_state(app));
}

void room_window(App& app) {
    // Tested once per frame: a room created inside the prompt leaves the rest of the prompt to be
    // drawn, and the editor follows on the next call.
    if (!app.project.room) {
        room_window_detail::creation_prompt(app);
    } else {
        room_window_detail::editor_layout(app);
    }
}

void show_room_window(App& app) {
    if (!app.room_window_open) return;
    // The form at its narrowest beside the plan at its smallest.
    const ImGuiStyle& style = ImGui::GetStyle();
    // Adds up form, handle, smallest plan, padding on both sides and a scroll bar, so that neither
    // pane is crushed at the minimum size.
    const float narrowest = room_form_minimum_width() + room_window_detail::separator_width +
                            room_window_detail::smallest_plan + 2 * style.WindowPadding.x + style.ScrollbarSize;
    const ToolWindow window =
        tool_window(std::string(translate("Implantation — pièce à aménager", current_language())) + "###room_window",
                    ImVec2(narrowest, 440));
    ImGui::SetNextWindowSize({980, 780}, ImGuiCond_FirstUseEver);
    if (begin_tool_window(window, &app.room_window_open)) room_window(app);
    // Called whether or not the body was drawn, as ImGui requires for every Begin.
    ImGui::End();
}

}  // namespace vq
