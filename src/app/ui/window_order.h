#pragma once
// Where a floating window stands in the toolkit's display order.

struct ImGuiWindow;

namespace vq {

// Stands `window` just above `below`, a top window, in the toolkit's display
// order, and so under every window standing over `below`. Left to itself
// the toolkit puts a window that appears for the first time in front of all
// others. The order also lists child windows (a table's, a list's), which
// are drawn with their top window: `window` goes behind the next top window,
// since going behind a child window would put it behind that child's own
// top window, maybe `below` itself.
void stand_above(ImGuiWindow* window, ImGuiWindow* below);

// Stands `window` in front of every other top window but the popups, menus,
// modal windows and tooltips shown now, which stay over it: what it shows is
// not hidden by a tool window the user brought forward after it appeared.
void stand_under_popups(ImGuiWindow* window);

}  // namespace vq
