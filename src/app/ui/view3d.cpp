#include "app/ui/view3d.h"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "app/state/app.h"
#include "app/state/view3d_input.h"
#include "app/ui/draw_data_render.h"
#include "app/ui/key_events.h"
#include "app/ui/keyboard_shortcuts.h"
#include "app/ui/pointer_drag.h"
#include "app/ui/view3d_gpu.h"
#include "app/ui/view3d_overlays.h"
#include "app/ui/view3d_toolbars.h"
#include "app/ui/visual_style.h"
#include "materials/library_updates.h"

namespace vq {

namespace view3d_detail {

// Points of vertical scroll per wheel notch (GLFW counts notches).
constexpr float points_per_wheel_notch = 50.0f;

// What the picture depends on: when nothing of it changed, the last picture
// is shown again without drawing.
struct PictureKey {
    std::uint64_t scene_generation = 0;
    OrbitCamera camera;
    int width = 0;
    int height = 0;
    std::optional<std::size_t> hovered;
    std::optional<std::uint32_t> selected_decor;
    bool show_grid = false;
    bool show_outlines = false;
    WallDisplayMode walls = WallDisplayMode::All;
    bool dark = false;
    std::uint64_t texture_uploads = 0;

    bool operator==(const PictureKey&) const = default;
};

// The GPU side of the window's context, made on the first frame that shows
// the view. A new context (a new window) gets its own; the objects of a
// context that is gone went with it and are not released again.
struct View3dWindowState {
    void* context = nullptr;
    std::unique_ptr<SceneGpu> gpu;
    std::string problem;
    std::optional<std::uint64_t> uploaded_texture_signature;
    std::uint64_t texture_uploads = 0;
    std::optional<PictureKey> drawn;
    bool was_dragging = false;
    bool gpu_due = false;  // the objects are made on the next frame
};

// Never destroyed: at exit the window's context is already gone, and its
// objects with it.
View3dWindowState& window_state() {
    static View3dWindowState& state = *new View3dWindowState;
    return state;
}

// The first frame of a context goes without the view's OpenGL objects
// (seven shader programs, frame buffers, and the first use of each on the
// software rasteriser take longer than the rest of the window): the window
// shows at once with the view's backdrop, and the view is drawn from the
// next frame on, which is asked for at once.
SceneGpu* gpu_for_current_context(App& app, View3dWindowState& state) {
    void* context = glfwGetCurrentContext();
    if (context != state.context) {
        (void)state.gpu.release();
        state = View3dWindowState{};
        state.context = context;
        state.gpu_due = context != nullptr;
        if (const auto wake = app.work.wake_function(); wake && state.gpu_due) wake();
    } else if (state.gpu_due) {
        state.gpu_due = false;
        state.gpu = SceneGpu::create(state.problem);
    }
    return state.gpu.get();
}

// The atlas follows the project's textured materials: on the first frame
// after their signature changed, every slot is decoded and written, and the
// scene is built again so that the parts name their layers.
void upload_textures_when_changed(App& app, View3dWindowState& state) {
    if (state.uploaded_texture_signature == app.texture_signature) return;
    std::vector<TextureBytes> images;
    for (const PanelMaterial* panel : textured_materials(app.project.library.panels)) images.push_back(panel->texture->data);
    state.gpu->upload_textures(texture_slots(app.project.library), std::move(images));
    state.uploaded_texture_signature = app.texture_signature;
    ++state.texture_uploads;
    app.scene_key.reset();
}

// The toolkit's input of the frame, for the view's rectangle.
View3dInput read_input(View3dWindowState& state, ImVec2 origin, ImVec2 size, bool hovered, bool active) {
    const ImGuiIO& io = ImGui::GetIO();
    View3dInput in;
    in.min = {origin.x, origin.y};
    in.size = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
    if (ImGui::IsMousePosValid()) in.pointer = Vec2f{io.MousePos.x, io.MousePos.y};
    in.press = Vec2f{io.MouseClickedPos[ImGuiMouseButton_Left].x, io.MouseClickedPos[ImGuiMouseButton_Left].y};
    in.hovered = hovered;
    in.primary_down = io.MouseDown[ImGuiMouseButton_Left];
    in.secondary_down = io.MouseDown[ImGuiMouseButton_Right];
    in.middle_down = io.MouseDown[ImGuiMouseButton_Middle];
    in.primary_released = io.MouseReleased[ImGuiMouseButton_Left];
    in.secondary_released = io.MouseReleased[ImGuiMouseButton_Right];
    in.middle_released = io.MouseReleased[ImGuiMouseButton_Middle];
    const bool dragging = active && (ImGui::IsMouseDragging(ImGuiMouseButton_Left) ||
                                     ImGui::IsMouseDragging(ImGuiMouseButton_Right) ||
                                     ImGui::IsMouseDragging(ImGuiMouseButton_Middle));
    in.drag_started = dragging && !state.was_dragging;
    in.dragging = dragging;
    in.drag_stopped = state.was_dragging && !dragging;
    in.clicked = ImGui::IsItemDeactivated() && io.MouseReleased[ImGuiMouseButton_Left] && !state.was_dragging;
    // The double click counts on the release that completes it, with its
    // click: taken at the second press, it would turn the view before the
    // click, which then selects what the turn brought under the pointer.
    in.double_clicked = in.clicked && io.MouseClickedLastCount[ImGuiMouseButton_Left] == 2;
    state.was_dragging = dragging;
    const ImVec2 movement = drag_frame_movement(in.drag_started, dragging, in.drag_stopped).value_or(ImVec2{});
    in.drag_delta = {movement.x, movement.y};
    in.scroll_y = io.MouseWheel * points_per_wheel_notch;
    in.alt = io.KeyAlt;
    in.shift = io.KeyShift;
    in.ctrl = io.KeyCtrl;
    in.keyboard_taken = keys_taken_from_views();
    in.right = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_RightArrow), true);
    in.left = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_LeftArrow), true);
    in.up = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_UpArrow), true);
    in.down = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_DownArrow), true);
    in.page_up = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_PageUp), true);
    in.page_down = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_PageDown), true);
    // R by the letter the user's layout gives it, as the shortcuts read H and F.
    in.key_r = ImGui::IsKeyPressed(key_of_letter('R'), true);
    in.escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
    return in;
}

}  // namespace view3d_detail

void draw_view3d(App& app) {
    using namespace view3d_detail;
    ViewState& view = app.view;
    view.view_shown = true;
    view3d_toolbar(app);

    View3dWindowState& state = window_state();
    SceneGpu* gpu = gpu_for_current_context(app, state);
    if (gpu) upload_textures_when_changed(app, state);
    refresh_scene(app, view);

    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 available = ImGui::GetContentRegionAvail();
    const ImVec2 size(std::max(available.x, 1.0f), std::max(available.y, 1.0f));
    ImGui::InvisibleButton("##vue3d", size,
                           ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight |
                               ImGuiButtonFlags_MouseButtonMiddle);
    const bool hovered = ImGui::IsItemHovered();
    const bool active = ImGui::IsItemActive();
    view.view_rect = std::array<float, 4>{origin.x, origin.y, origin.x + size.x, origin.y + size.y};
    const View3dInput input = read_input(state, origin, size, hovered, active);
    const View3dCursor cursor = run_view3d_input(app, input);
    if (cursor == View3dCursor::Grabbing) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeAll);
    else if (cursor == View3dCursor::Grab) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);

    const bool dark = current_visual_style().dark_mode;
    const BackgroundColours background = view_background(dark);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 end(origin.x + size.x, origin.y + size.y);
    if (!gpu) {
        const ImU32 top = IM_COL32(background.top[0], background.top[1], background.top[2], 255);
        const ImU32 bottom = IM_COL32(background.bottom[0], background.bottom[1], background.bottom[2], 255);
        draw->AddRectFilledMultiColor(origin, end, top, top, bottom, bottom);
        draw_view3d_overlays(app, input);
        return;
    }
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    const int width = std::max(1, static_cast<int>(std::lround(size.x * scale.x)));
    const int height = std::max(1, static_cast<int>(std::lround(size.y * scale.y)));
    PictureKey key{view.scene_generation, app.camera, width, height, view.hovered_instance, app.selected_decor,
                   view.show_grid, view.show_outlines, view.wall_display, dark, state.texture_uploads};
    if (state.drawn != key) {
        ViewFrameInputs inputs;
        inputs.scene = &view.scene;
        inputs.room = app.project.room ? &*app.project.room : nullptr;
        inputs.camera = app.camera;
        inputs.aspect = size.x / size.y;
        inputs.hovered = view.hovered_instance;
        inputs.selected_decor = app.selected_decor;
        inputs.walls = view.wall_display;
        inputs.show_grid = view.show_grid;
        inputs.show_outlines = view.show_outlines;
        const ViewFramePacket packet = build_view_frame(inputs);
        gpu->render(packet, width, height, background);
        state.drawn = key;
        note_texture_drawn(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(gpu->color_texture())));
    }
    const auto texture = static_cast<std::intptr_t>(gpu->color_texture());
    draw->AddImage(reinterpret_cast<ImTextureID>(texture), origin, end, ImVec2(0, 1), ImVec2(1, 0));
    draw_view3d_overlays(app, input);
}

}  // namespace vq
