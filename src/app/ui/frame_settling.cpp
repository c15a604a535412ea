#include "app/ui/frame_settling.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string_view>

namespace vq {

namespace frame_settling_detail {

template <typename T>
std::size_t bytes_hash(const ImVector<T>& values) {
    const std::string_view bytes(reinterpret_cast<const char*>(values.Data), values.size_in_bytes());
    return std::hash<std::string_view>{}(bytes);
}

void mix(std::uint64_t& seed, std::uint64_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace frame_settling_detail

std::uint64_t draw_data_fingerprint(const ImDrawData& data) {
    using namespace frame_settling_detail;
    std::uint64_t seed = static_cast<std::uint64_t>(data.CmdListsCount);
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        mix(seed, bytes_hash(list.VtxBuffer));
        mix(seed, bytes_hash(list.IdxBuffer));
        // Field by field: the commands' padding bytes are not set.
        for (const ImDrawCmd& command : list.CmdBuffer) {
            for (const float edge : {command.ClipRect.x, command.ClipRect.y, command.ClipRect.z, command.ClipRect.w}) {
                mix(seed, std::hash<float>{}(edge));
            }
            mix(seed, reinterpret_cast<std::uintptr_t>(command.TextureId));
            mix(seed, command.VtxOffset);
            mix(seed, command.IdxOffset);
            mix(seed, command.ElemCount);
        }
    }
    return seed;
}

namespace frame_settling_detail {

// A child window scrolled out of its parent's sight is hidden at every frame,
// and so is every window inside it: none of them waits to show.
bool out_of_sight(const ImGuiWindow* window) {
    for (; window != nullptr && (window->Flags & ImGuiWindowFlags_ChildWindow) != 0; window = window->ParentWindow) {
        const ImRect& shown = window->OuterRectClipped;
        if (shown.Min.x >= shown.Max.x || shown.Min.y >= shown.Max.y) return true;
    }
    return false;
}

// A tooltip replaced by a later one in the same frame (an item within another,
// both under the pointer, each with its tooltip) stays hidden into the next
// frame, where it is replaced again: it never shows, and only the tooltip
// that replaced it waits to appear.
bool replaced_tooltip(const ImGuiWindow* window) {
    return (window->Flags & ImGuiWindowFlags_Tooltip) != 0 && window->HiddenFramesCanSkipItems > 0;
}

}  // namespace frame_settling_detail

bool window_shows_next_frame() {
    const ImGuiContext& context = *ImGui::GetCurrentContext();
    for (const ImGuiWindow* window : context.Windows) {
        if (!window->Active || !window->Hidden || frame_settling_detail::out_of_sight(window) ||
            frame_settling_detail::replaced_tooltip(window)) {
            continue;
        }
        if (window->HiddenFramesCannotSkipItems > 0 || window->HiddenFramesCanSkipItems > 0) return true;
    }
    return false;
}

bool frame_took_input(const ImGuiIO& io) {
    for (int button = 0; button < IM_ARRAYSIZE(io.MouseDown); ++button) {
        if (io.MouseClicked[button] || io.MouseReleased[button]) return true;
    }
    for (int key = 0; key < IM_ARRAYSIZE(io.KeysDown); ++key) {
        if (io.KeysDownDuration[key] == 0.0f || (io.KeysDownDurationPrev[key] >= 0.0f && !io.KeysDown[key])) return true;
    }
    return !io.InputQueueCharacters.empty() || io.MouseWheel != 0.0f || io.MouseWheelH != 0.0f ||
           io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f;
}

bool FrameSettling::another_frame(std::uint64_t fingerprint, bool took_input) {
    const bool changed = has_last_ && fingerprint != last_;
    last_ = fingerprint;
    has_last_ = true;
    if (took_input) {
        unsettled_ = 0;
        return true;
    }
    if (!changed || unsettled_ >= limit) {
        unsettled_ = 0;
        return false;
    }
    ++unsettled_;
    return true;
}

}  // namespace vq
