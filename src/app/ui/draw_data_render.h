#pragma once
// The toolkit's frame drawn through its OpenGL back end, with less for a
// software rasteriser to shade. Two rewrites of the draw data, each leaving
// every pixel as the back end alone draws it:
// - an opaque solid rectangle on whole pixels (two triangles, one colour of
//   full alpha, the font atlas' white texel) becomes a scissored glClear in
//   its place in the drawing order;
// - the part of a command's clip rectangle that such a clear paints over
//   later is cut out of the command, so covered pixels are not shaded first,
//   and each part left keeps only the triangles that may touch it, so the
//   rasteriser does not set up those it would throw away.

#include <imgui.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vq {

// Pixels of the framebuffer, rows counted from the top: [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    // Its first row as OpenGL counts rows, from the bottom of a framebuffer
    // `framebuffer_height` high.
    int gl_y(int framebuffer_height) const { return framebuffer_height - y1; }
    bool operator==(const PixelRect&) const = default;
};

// Pixels and smaller rectangles are left to the back end: a clear breaks the
// command in two, which costs more than it saves on a small fill.
inline constexpr float smallest_cleared_area = 2048;

// Rewrites `data` as above; the triangles a part keeps are given indices
// after its list's. `font_texture` is the atlas holding the white texel at
// `white_uv`. Nothing is rewritten when a display pixel is not one
// framebuffer pixel or the display does not start on a whole pixel.
void clear_opaque_rectangles(ImDrawData& data, ImTextureID font_texture, ImVec2 white_uv);

// A fill of the white texel alone needs no texture: a command whose
// triangles all take it, over at least this many pixels (their bounds inside
// its clip rectangle), is drawn by a program giving each pixel its vertex
// colour without reading the atlas. The pixels are the same (the texel is 1
// in every channel), and a software rasteriser shades them in about half the
// time. A smaller fill gains less than changing programs twice costs.
inline constexpr float smallest_plain_fill_area = 16384;

// That program, made in the OpenGL context of the frames once the back end
// has made its objects, and let go of before the back end lets go of its.
// `glsl_version` is the back end's (as given to it, "#version 450"): only
// from GLSL 4.10 on do its shaders fix their inputs' places, which this
// program shares. Without the program, every fill is drawn by the back
// end's.
void make_plain_fill_program(const char* glsl_version);
void release_plain_fill_program();

// Rewrites `data` so that its plain fills, as above, are drawn by that
// program: a command changing programs before each run of them and one
// changing back after it. Gives each list's pixels so drawn (their
// triangles' bounds inside their clip rectangles); nothing is rewritten,
// and nothing given, without the program.
std::vector<float> draw_plain_fills_without_texture(ImDrawData& data, ImTextureID font_texture, ImVec2 white_uv);

// The same pixels as `draw.AddRectFilled(min, max, colour, rounding)`, drawn
// so that the middle is a plain rectangle on whole pixels (cleared when
// opaque and large): the rounded fill only in the bands around it.
void add_rounded_fill(ImDrawList& draw, ImVec2 min, ImVec2 max, ImU32 colour, float rounding);

// A frame goes to the driver in parts: a flush once a part's lists are
// submitted lets a rasteriser working on threads (Mesa's llvmpipe) shade
// that part while this thread sets up the rest. A part ends after a list
// once it holds at least this many vertices, or once the list's plain
// fills (as above) cover a quarter of the display, and in either case only
// when at least this many vertices follow: less setting up beside it, or
// less to shade, gains less than the flush costs.
inline constexpr int smallest_part_of_frame = 2048;

// The lists after which a frame is flushed, in order, as above;
// `plain_fill_areas` holds each list's plain fills' pixels as
// `draw_plain_fills_without_texture` counts them (none: no plain fills).
std::vector<int> lists_ending_parts(const ImDrawData& data, const std::vector<float>& plain_fill_areas);

// The frame of the current toolkit context rewritten as above (opaque
// rectangles cleared, then plain fills drawn without texture), then drawn by
// the OpenGL back end (initialised by the caller), in parts as above;
// `data` is left as built. With `within`, only those pixels are drawn; the
// rest of the framebuffer is left as it is.
void render_draw_data(ImDrawData& data, const PixelRect* within = nullptr);

// The framebuffer's colour cleared to the panel fill, as every frame of the
// window begins. Only the colour: the interface tests no depth (the 3-D view
// has a framebuffer of its own), and a software rasteriser spends as long
// clearing a window's depth as its colour. A clear ignores the viewport, so
// it needs no size from the display server, each such question a round trip.
void clear_to_panel_fill();

// A frame of the window: cleared as above, then `data` drawn as above, the
// back end setting its viewport from `data`. With `within`, only those
// pixels are cleared and drawn.
void draw_window_frame(ImDrawData& data, const PixelRect* within = nullptr);

// Says that the picture in `texture` was drawn again. Frames compare the
// textures they show by these notes: a texture never noted is taken as
// changed at every frame; the font atlas is taken as unchanged while it is
// the atlas.
void note_texture_drawn(ImTextureID texture);

// Says that `texture` was deleted: OpenGL may give its name to another
// texture, whose pictures are not noted.
void forget_texture_drawn(ImTextureID texture);

// Where a frame of the window comes out otherwise than the frame before it,
// so that only those pixels need drawing and showing again. A frame is the
// sequence of its triangles, each with its clip rectangle and texture, in
// the order they are drawn; the frame before is kept and the two sequences
// compared: past the triangles they begin and end with alike, those that
// differ mark every pixel they (and those they replace) may touch. A pixel
// no triangle marks gets the same fragments in the same order, hence the
// same colour.
class FrameChanges {
public:
    // The pixels where `data`, of the current toolkit context, may differ
    // from the frame given last; the whole display for the first frame,
    // after `forget`, or when the display, its fill or the font atlas
    // changed. Empty when nothing changed.
    PixelRect changed_pixels(const ImDrawData& data);
    // The window lost its pixels (uncovered, shown again): the next frame is
    // changed everywhere.
    void forget() { known_ = false; }

    // A frame as drawn: its vertices, list after list; its commands; and
    // its triangles in drawing order, each naming its corners among those
    // vertices and its command. A callback is one triangle with no corners.
    struct Command {
        ImVec4 clip;
        ImTextureID texture;
        bool picture_changed;  // its texture's picture is not known to be the one of the frame before
        bool callback;         // which may draw anything inside its clip rectangle
    };
    struct Triangle {
        std::uint32_t corners[3];
        std::uint32_t command;
    };
    struct Drawn {
        std::vector<ImDrawVert> vertices;
        std::vector<Command> commands;
        std::vector<Triangle> triangles;
    };

private:
    Drawn before_;
    Drawn spare_;  // the room of the frame before that, kept
    ImVec2 position_;
    ImVec2 size_;
    ImVec4 fill_;
    ImTextureID font_texture_ = ImTextureID{};
    std::unordered_map<ImTextureID, std::uint64_t> texture_drawings_;
    bool known_ = false;
};

}  // namespace vq
