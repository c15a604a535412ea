#pragma once
// Small pieces of the frame loop: the status toast's text, the stacking rank
// of tool windows (for the Escape key), and the window-title badge.

#include <imgui.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/session/session.h"
#include "app/ui/readable_colors.h"

namespace vq {

struct ToastLabel {
    std::string text;
    Color32 color;
};

// The toast of a message at an opacity from 0 to 1, marked by its kind
// (`marked_text`): a failure in red (230, 90, 90), a warning or a success in
// the theme's text colour; the colour faded by the opacity.
ToastLabel status_toast_text(std::string_view message, NoticeKind kind, float opacity, Color32 theme_text);

// Draws it as a label wrapping at 420 points.
void status_toast_label(std::string_view message, NoticeKind kind, float opacity);

// The toolkit's windows in painting order, bottom first, by identifier.
std::vector<ImGuiID> window_layers();

// The position of the window titled `title` among the layers; 0 when absent.
std::size_t window_stack_rank(std::span<const ImGuiID> layers, std::string_view title);

struct ToolWindowEntry {
    std::string_view title;
    bool open = false;
};

// Among the open windows of `entries`, the one painted highest (on a tie the
// later entry); none when no window is open.
std::optional<std::size_t> topmost_open_window(std::span<const ImGuiID> layers,
                                               std::span<const ToolWindowEntry> entries);

// " Bêta" in the current language, appended to the window title after the
// product name.
std::string title_badge();

// The project's name as the window title shows it: its first 240 bytes of
// whole characters, then "…" when cut. The window system refuses a title
// beyond its request size, and a name read from a file has no bound.
std::string title_name(std::string_view name);

}  // namespace vq
