#include "app/ui/tool_window.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "app/ui/frame_utilities.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/ui_memory.h"
#include "app/ui/visual_style.h"

namespace vq {

namespace tool_window_detail {

ImGuiID central_area_key() { return ImHashStr("central_area"); }

// Whether the window `title` was asked to close, the request then taken.
bool take_close_request(const std::string& title) {
    UiMemory& memory = ui_memory();
    // A request not taken up by the next frame is dropped: its window was
    // closed meanwhile, and must not close at its next opening.
    if (memory.window_to_close && memory.window_to_close->second < ImGui::GetFrameCount() - 1) {
        memory.window_to_close.reset();
    }
    if (!memory.window_to_close || memory.window_to_close->first != title) return false;
    memory.window_to_close.reset();
    return true;
}

// A main window grown too small for a window shows it smaller for as long
// as it is small, without making that its size: the size the window had, or
// was first asked for, is kept apart from the one shown, and the window
// takes it again once there is room. A size the window takes otherwise
// within the room (the user's drag, the fit to its content) becomes the
// kept one; one beyond the room is the toolkit's least size for a window
// and changes nothing. Called before the window is begun; a size its caller
// sets at every frame or at every appearance goes first.
void keep_size_within(const std::string& title, ImVec2 room) {
    const ImGuiNextWindowData& next = GImGui->NextWindowData;
    const bool asked = (next.Flags & ImGuiNextWindowDataFlags_HasSize) != 0;
    const ImGuiID id = ImHashStr(title.c_str());
    auto& rects = ui_memory().rects;
    // The wished width and height, then the ones last given (below zero:
    // none yet); and the room they were given in.
    const ImGuiID sizes_key = ImHashStr("taille_gardee", 0, id), room_key = ImHashStr("place_donnee", 0, id);
    const ImGuiWindow* existing = ImGui::FindWindowByID(id);
    if (existing == nullptr) {
        if (asked) rects[sizes_key] = ImVec4(next.SizeVal.x, next.SizeVal.y, -1, -1);
        return;
    }
    if (asked && next.SizeCond != ImGuiCond_FirstUseEver) return;
    const ImVec2 now = existing->SizeFull;
    const auto found = rects.find(sizes_key);
    ImVec4 kept = found != rects.end() ? found->second : ImVec4(now.x, now.y, -1, -1);
    const ImVec4 last_room = rects.count(room_key) != 0 ? rects[room_key] : ImVec4(FLT_MAX, FLT_MAX, 0, 0);
    const bool given_before = kept.z >= 0;
    const auto taken = [&](float size, float given, float given_room) {
        return given_before && std::abs(size - given) >= 1 && size <= given_room + 1;
    };
    // An axis that fits its content (asked as 0) takes the size it came to.
    if (kept.x <= 0 || taken(now.x, kept.z, last_room.x)) kept.x = now.x;
    if (kept.y <= 0 || taken(now.y, kept.w, last_room.y)) kept.y = now.y;
    const ImVec2 target(std::min(kept.x, room.x), std::min(kept.y, room.y));
    ImVec2 given = now;
    if (std::abs(target.x - now.x) >= 1 || std::abs(target.y - now.y) >= 1) {
        ImGui::SetNextWindowSize(target);
        // The toolkit keeps whole points.
        given = ImFloor(target);
    }
    rects[sizes_key] = ImVec4(kept.x, kept.y, given.x, given.y);
    rects[room_key] = ImVec4(room.x, room.y, 0, 0);
}

}  // namespace tool_window_detail

// Kept apart from the windows' own storage: a side panel's width is taken
// before its window is begun and its drag read inside it.
float chosen_width_shown(ImGuiID key, float initial, float least, float most) {
    auto& rects = ui_memory().rects;
    const auto found = rects.find(key);
    // The chosen width (below zero: none yet), then the one last shown.
    const float chosen = found != rects.end() ? found->second.x : -1;
    const float shown = std::clamp(chosen >= 0 ? chosen : initial, least, std::max(least, most));
    rects[key] = ImVec4(chosen, shown, 0, 0);
    return shown;
}

void take_dragged_width(ImGuiID key, float given) {
    auto& rects = ui_memory().rects;
    const auto found = rects.find(key);
    if (given >= 0 && found != rects.end() && std::abs(given - found->second.y) >= 1) found->second.x = given;
}

void store_central_area(ScreenRect area) {
    ui_memory().rects[tool_window_detail::central_area_key()] = ImVec4(area.min.x, area.min.y, area.max.x, area.max.y);
}

std::optional<ScreenRect> central_area() {
    const auto& rects = ui_memory().rects;
    const auto found = rects.find(tool_window_detail::central_area_key());
    if (found == rects.end()) return std::nullopt;
    const ImVec4& r = found->second;
    return ScreenRect{ImVec2(r.x, r.y), ImVec2(r.z, r.w)};
}

ScreenRect tool_window_bounds(const std::optional<ScreenRect>& central, ScreenRect screen, float needed_width) {
    const ScreenRect area = central.value_or(screen);
    const ScreenRect shrunk{area.min + ImVec2(8, 8), area.max - ImVec2(8, 8)};
    ScreenRect bounds = shrunk.width() > 50 && shrunk.height() > 50 ? shrunk : area;
    if (needed_width <= bounds.width()) return bounds;
    // Grown on both sides alike, then moved back inside the screen.
    const float leftmost = screen.min.x + 8, rightmost = screen.max.x - 8;
    const float width = std::min(needed_width, rightmost - leftmost);
    const float left = std::clamp(bounds.min.x - (width - bounds.width()) / 2, leftmost, rightmost - width);
    bounds.min.x = std::min(left, bounds.min.x);
    bounds.max.x = std::max(left + width, bounds.max.x);
    return bounds;
}

ImVec2 keep_inside(ImVec2 position, ImVec2 size, ScreenRect bounds) {
    const ImVec2 limited(std::min(size.x, bounds.width()), std::min(size.y, bounds.height()));
    return ImVec2(std::clamp(position.x, bounds.min.x, bounds.max.x - limited.x),
                  std::clamp(position.y, bounds.min.y, bounds.max.y - limited.y));
}

ImVec2 tool_window_minimum(std::string_view title, ImVec2 content, ScreenRect bounds) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float font = ImGui::GetFontSize();
    const std::string_view shown = title.substr(0, title.find("##"));
    const float title_bar = font + style.FramePadding.y * 2;
    // The title, the close control and the frame's paddings on either side.
    const float title_width = ImGui::CalcTextSize(shown.data(), shown.data() + shown.size()).x + title_bar +
                              style.FramePadding.x * 2 + style.ItemInnerSpacing.x;
    const float common_width = 24 * font + style.WindowPadding.x * 2;
    const float common_height = title_bar + 6 * ImGui::GetFrameHeightWithSpacing() + style.WindowPadding.y * 2;
    const ImVec2 wanted(std::max({title_width, common_width, content.x}), std::max(common_height, content.y));
    return ImVec2(std::min(wanted.x, bounds.width()), std::min(wanted.y, bounds.height()));
}

ToolWindow tool_window(std::string_view title, ImVec2 content) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ScreenRect screen{viewport->Pos, viewport->Pos + viewport->Size};
    const std::string shown = interface_text(title);
    const float needed_width = tool_window_minimum(shown, content, screen).x;
    ToolWindow window{shown, tool_window_bounds(central_area(), screen, needed_width), {}};
    window.minimum = tool_window_minimum(window.title, content, window.bounds);
    return window;
}

bool begin_tool_window(const ToolWindow& window, bool* open, ImGuiWindowFlags flags) {
    const ImVec2 room(window.bounds.width(), window.bounds.height());
    // A window sized by its content is never smaller than what it needs.
    const ImVec2 minimum = (flags & ImGuiWindowFlags_AlwaysAutoResize) != 0
                               ? ImVec2(0, 0)
                               : ImVec2(std::min(window.minimum.x, room.x), std::min(window.minimum.y, room.y));
    ImGui::SetNextWindowSizeConstraints(minimum, room);
    const ImGuiNextWindowData& next = GImGui->NextWindowData;
    const ImVec2 first_size = (next.Flags & ImGuiNextWindowDataFlags_HasSize) != 0 ? next.SizeVal : room;
    if ((flags & ImGuiWindowFlags_AlwaysAutoResize) == 0) tool_window_detail::keep_size_within(window.title, room);
    // The place a caller gives a window that appears, and the one the toolkit
    // holds until it knows the window's size (a centred window's first
    // frames), go first: moving the window now would drop them.
    const bool placed_by_caller = (next.Flags & ImGuiNextWindowDataFlags_HasPos) != 0;
    const ImGuiWindow* existing = ImGui::FindWindowByName(window.title.c_str());
    const bool placing =
        existing != nullptr && ((placed_by_caller && !existing->WasActive) || existing->SetWindowPosVal.x != FLT_MAX);
    if (existing != nullptr && !placing) {
        const ImVec2 inside = keep_inside(existing->Pos, existing->Size, window.bounds);
        if (inside.x != existing->Pos.x || inside.y != existing->Pos.y) ImGui::SetNextWindowPos(inside);
    } else if (existing == nullptr && !placed_by_caller) {
        // A window opened for the first time is otherwise drawn for one frame
        // where the toolkit puts new windows, over the ribbon and the side
        // panels, and only moved within its bounds in the next: on a busy
        // machine that frame stays on show, and a click or a turn of the
        // wheel aimed at it lands beside the window.
        const ImVec2 toolkit_place = ImGui::GetMainViewport()->Pos + ImVec2(60, 60);
        ImGui::SetNextWindowPos(keep_inside(toolkit_place, first_size, window.bounds), ImGuiCond_FirstUseEver);
    }
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imgui_color(current_visual_style().window_fill));
    const bool shown = begin_closable_window(window.title, open, flags, window.closed_by_escape);
    ImGui::PopStyleColor();
    return shown;
}

void grow_with_content(const std::string& title) {
    ImGuiWindow* existing = ImGui::FindWindowByName(title.c_str());
    if (existing == nullptr) return;
    float& known = *existing->StateStorage.GetFloatRef(ImHashStr("hauteur_contenu"), 0.0f);
    const float content = existing->ContentSize.y;
    if (known > 0 && content > known) {
        ImGui::SetNextWindowSize(ImVec2(existing->SizeFull.x, existing->SizeFull.y + (content - known)));
    }
    known = content;
}

void keep_in_main_window(const std::string& title, ImVec2 first) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ScreenRect bounds = tool_window_bounds(std::nullopt, {viewport->Pos, viewport->Pos + viewport->Size});
    const ImVec2 room(bounds.width(), bounds.height());
    ImGui::SetNextWindowSize(first, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), room);
    tool_window_detail::keep_size_within(title, room);
    if (const ImGuiWindow* existing = ImGui::FindWindowByName(title.c_str())) {
        const ImVec2 inside = keep_inside(existing->Pos, existing->Size, bounds);
        if (inside.x != existing->Pos.x || inside.y != existing->Pos.y) ImGui::SetNextWindowPos(inside);
    }
}

void keep_popup_in_main_window() {
    ImGuiWindow* popup = ImGui::GetCurrentWindow();
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImVec2 inside = keep_inside(popup->Pos, popup->Size, {viewport->Pos, viewport->Pos + viewport->Size});
    if (inside.x != popup->Pos.x || inside.y != popup->Pos.y) ImGui::SetWindowPos(inside);
}

bool begin_closable_window(const std::string& title, bool* open, ImGuiWindowFlags flags, bool closed_by_escape) {
    if (open != nullptr && tool_window_detail::take_close_request(title)) {
        *open = false;
        // Shown once more as it closes, it lets the pointer through already.
        flags |= ImGuiWindowFlags_NoMouseInputs;
    }
    const bool shown = ImGui::Begin(title.c_str(), open, flags);
    if (open != nullptr && *open && closed_by_escape) ui_memory().closable_windows[title] = ImGui::GetFrameCount();
    return shown;
}

void hide_while_refitting(const std::string& name, ImGuiID content) {
    // A window begun for the first time is kept hidden by the toolkit itself.
    ImGuiWindow* existing = ImGui::FindWindowByName(name.c_str());
    if (existing == nullptr) return;
    // Kept with the window, so that one shown again for other content (after
    // frames closed) is measured too.
    const ImGuiID fitted_key = ImHashStr("contenu_ajuste");
    const auto key = static_cast<int>(content);
    if (existing->StateStorage.GetInt(fitted_key, key) != key) {
        // Two: the toolkit counts one down as the window begins.
        existing->HiddenFramesCannotSkipItems = std::max<ImS8>(existing->HiddenFramesCannotSkipItems, 2);
    }
    existing->StateStorage.SetInt(fitted_key, key);
}

bool escape_closes(const std::string& title) {
    if (tool_window_detail::take_close_request(title)) return true;
    ui_memory().closable_windows[title] = ImGui::GetFrameCount();
    return false;
}

bool close_topmost_window() {
    UiMemory& memory = ui_memory();
    const int frame = ImGui::GetFrameCount();
    std::vector<std::string_view> titles;
    for (const auto& [title, drawn] : memory.closable_windows) {
        if (drawn >= frame - 1) titles.push_back(title);
    }
    // The same order every time, so that a tie goes the same way.
    std::sort(titles.begin(), titles.end());
    std::vector<ToolWindowEntry> entries;
    for (std::string_view title : titles) entries.push_back({title, true});
    const std::optional<std::size_t> topmost = topmost_open_window(window_layers(), entries);
    if (!topmost) return false;
    memory.window_to_close = {std::string(titles[*topmost]), frame};
    let_the_pointer_through(memory.window_to_close->first);
    return true;
}

void let_the_pointer_through(const std::string& name) {
    const ImGuiWindow* closing = ImGui::FindWindowByName(name.c_str());
    if (closing == nullptr) return;
    for (ImGuiWindow* window : GImGui->Windows) {
        if (window == closing || window->RootWindow == closing) window->Flags |= ImGuiWindowFlags_NoMouseInputs;
    }
}

}  // namespace vq
