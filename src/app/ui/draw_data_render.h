#pragma once
// The toolkit's frame drawn through its OpenGL back end, with less for a
// software rasteriser to shade. Two rewrites of the draw data, each leaving
// every pixel as the back end alone draws it:
// - an opaque solid rectangle on whole pixels (two triangles, one colour of
//   full alpha, the font atlas' white texel) becomes a scissored glClear in
//   its place in the drawing order;
// - the part of a command's clip rectangle that such a clear paints over
//   later is cut out of the command, so covered pixels are not shaded first.

#include <imgui.h>

namespace vq {

// Pixels and smaller rectangles are left to the back end: a clear breaks the
// command in two, which costs more than it saves on a small fill.
inline constexpr float smallest_cleared_area = 2048;

// Rewrites `data` as above. `font_texture` is the atlas holding the white
// texel at `white_uv`. Nothing is rewritten when a display pixel is not one
// framebuffer pixel or the display does not start on a whole pixel.
void clear_opaque_rectangles(ImDrawData& data, ImTextureID font_texture, ImVec2 white_uv);

// The same pixels as `draw.AddRectFilled(min, max, colour, rounding)`, drawn
// so that the middle is a plain rectangle on whole pixels (cleared when
// opaque and large): the rounded fill only in the bands around it.
void add_rounded_fill(ImDrawList& draw, ImVec2 min, ImVec2 max, ImU32 colour, float rounding);

// A frame of at least this many vertices goes to the driver in two parts: a
// flush once the lists holding the first half of its vertices are submitted
// lets a rasteriser working on threads (Mesa's llvmpipe) shade that part
// while this thread sets up the rest. A smaller frame gains less than the
// flush costs.
inline constexpr int smallest_frame_in_two_parts = 4096;

// The list after which such a frame is flushed: the first at which the
// vertices so far reach half the frame's, unless it is the last list; -1
// for none.
int list_ending_first_part(const ImDrawData& data);

// The frame of the current toolkit context rewritten as above, then drawn by
// the OpenGL back end (initialised by the caller), in two parts as above;
// `data` is left as built.
void render_draw_data(ImDrawData& data);

// The framebuffer's colour cleared to the panel fill, as every frame of the
// window begins. Only the colour: the interface tests no depth (the 3-D view
// has a framebuffer of its own), and a software rasteriser spends as long
// clearing a window's depth as its colour. A clear ignores the viewport, so
// it needs no size from the display server, each such question a round trip.
void clear_to_panel_fill();

// A frame of the window: cleared as above, then `data` drawn as above, the
// back end setting its viewport from `data`.
void draw_window_frame(ImDrawData& data);

}  // namespace vq
