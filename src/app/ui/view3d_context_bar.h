#pragma once
// The context bar floated over the selected item in the 3-D view: its name,
// exact size and floor-height fields, quarter turns, and the buttons that
// push it against the nearest wall, duplicate it and delete it.

namespace vq {

struct App;
struct View3dInput;
struct ItemRef;
struct ItemBox;
struct ManipulationValues;

// The bar's row: edits the values and raises the requests.
void manipulation_panel(ManipulationValues& values);

// Places the bar above the item's topmost corner, shows it and applies what
// changed.
void draw_context_bar(App& app, const View3dInput& input, const ItemRef& item, const ItemBox& box);

}  // namespace vq
