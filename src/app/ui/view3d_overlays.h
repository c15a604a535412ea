#pragma once
// What the 3-D view paints over its picture, in order: the dimension lines
// of the selection, the selected item's box and handles, the read-outs of a
// running drag, the axis gizmo with the empty-project card or the context
// bar of the selected item, and the label of the part under the pointer.

namespace vq {

struct App;
struct View3dInput;

void draw_view3d_overlays(App& app, const View3dInput& input);

}  // namespace vq
