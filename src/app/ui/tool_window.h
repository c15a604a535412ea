#pragma once
// Tool windows float over the main window and stay inside the area its
// panels leave free (less a margin of 8 points), never larger than it. The
// frame update records that area each frame once the panels are laid out.

#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>

namespace vq {

struct ScreenRect {
    ImVec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
};

// The free central area of this frame, and the one last recorded.
void store_central_area(ScreenRect area);
std::optional<ScreenRect> central_area();

// The rectangle a tool window is kept in: the central area (the whole screen
// before one is recorded) less 8 points a side, or the unshrunk rectangle
// when the shrunk one is not more than 50 × 50 points. A window whose content
// needs more width than that (`needed_width`, in a small main window) reaches
// sideways over the panels beside the area, as far as the screen less its
// margin allows.
ScreenRect tool_window_bounds(const std::optional<ScreenRect>& central, ScreenRect screen, float needed_width = 0);

// A window of `size` at `position` moved back inside `bounds` (its size is
// limited to the bounds' first).
ImVec2 keep_inside(ImVec2 position, ImVec2 size, ScreenRect bounds);

struct ToolWindow {
    std::string title;  // translated; the window's identity follows it
    ScreenRect bounds;
    ImVec2 minimum;  // the smallest size the user can give it
    // False for a form whose typed work Escape would drop without a
    // question: only its close control closes it.
    bool closed_by_escape = true;
};

// The smallest size of every tool window: its title and close control on
// the title bar, and a few rows of 24 characters of the interface font,
// grown to `content` (a window's own rows, in points) and then
// limited to the bounds.
ImVec2 tool_window_minimum(std::string_view title, ImVec2 content, ScreenRect bounds);

// The description of a tool window titled `title` for this frame; `content`
// is the smallest size its rows need, when more than the common one.
ToolWindow tool_window(std::string_view title, ImVec2 content = ImVec2(0, 0));

// Begins the window with its open flag, kept within its bounds and not
// smaller than its minimum, in the
// theme's window fill; with a flag, it is closable as below. Bounds that
// shrink make the window smaller only while they are small: it takes its
// own size again when they grow back. As with the
// toolkit's windows, End follows whatever this returns.
bool begin_tool_window(const ToolWindow& window, bool* open, ImGuiWindowFlags flags = 0);

// Before the Begin of the window titled `title`: when its rows grew taller
// since the frame before (a row added, a message shown), the window grows
// by as much, within its bounds, so that what stood at its foot stays in
// sight; otherwise it keeps the size it has, the user's own included.
void grow_with_content(const std::string& title);

// A width the user sets by dragging an edge (a side panel's, a column's),
// kept apart from the width shown: a room narrower than it shows it narrower
// for as long as the room is narrow, and the chosen width is shown again once
// there is room. `key` names it among the interface's kept sizes; until the user
// drags, `initial` stands for it. The width to show, within `least` and
// `most` (never below `least`).
float chosen_width_shown(ImGuiID key, float initial, float least, float most);
// The width the edge has after the toolkit's drag: one other than the width
// last shown (which the toolkit rounds down to a whole point) is the user's
// and becomes the chosen one. Below zero: none yet.
void take_dragged_width(ImGuiID key, float given);

// For a large window that is no tool window (the guide): its
// first size `first`, never larger than the main window less a margin of 8
// points, and kept inside it, so that in a small main window its content and
// its close control stay in sight; its own size comes back when the main
// window grows again. Called before the window is begun.
void keep_in_main_window(const std::string& title, ImVec2 first);

// Called inside a popup: one whose content grew since it appeared (a
// refusal written under a list) is moved back inside the main window, where
// the toolkit places a popup only as it appears.
void keep_popup_in_main_window();

// Begins a window whose close control clears `open` (none: no close
// control). Such a window also closes from the keyboard (see below), unless
// `closed_by_escape` is false. End follows whatever this returns.
bool begin_closable_window(const std::string& title, bool* open, ImGuiWindowFlags flags = 0,
                           bool closed_by_escape = true);

// A window sized to its content fits it a frame late: in the frame where
// what decides its size changes (`content` keys it: a line that comes or
// goes, another item shown) it would be drawn at its former size, its last
// rows cut or the window out of its place, and on a busy machine that frame
// stays on show, where a click aimed at it misses. That frame is laid out
// hidden, as the toolkit does with a window that appears, and the next one,
// fitted, is shown. Called before the window `name` is begun.
void hide_while_refitting(const std::string& name, ImGuiID content);

// For a window without a close control that the keyboard still closes (a
// question, which then takes its cancelling answer), called each frame it is
// shown, before it is begun: whether it is asked to close, as below.
bool escape_closes(const std::string& title);

// Asks the closable window painted highest among those begun in the last
// frame to close: its next begin clears its open flag, as its close control
// would. False when there was none.
bool close_topmost_window();

// A window closed in this frame (or in the next, as above) still stands
// among the windows in which the toolkit's next frame looks for the one
// under the pointer (it looks at those of the frame before), so a click
// already waiting, as a quick hand's does on a busy window, would land on
// it and be lost. The window `name` and those inside it take no pointer
// from now on; begun again, they get their flags anew, so a window shown
// once more as it closes is begun with `ImGuiWindowFlags_NoMouseInputs`.
void let_the_pointer_through(const std::string& name);

}  // namespace vq
