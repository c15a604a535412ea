#include "app/ui/draw_data_render.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "raytrace/gpu/gl_program.h"
#include "format/text_ops.h"

namespace vq {

namespace draw_data_render_detail {

// The vertex that the command's element `element` (an index into the list's
// indices) names.
const ImDrawVert& command_vertex(const ImDrawList& list, const ImDrawCmd& command, unsigned element) {
    return list.VtxBuffer[static_cast<int>(list.IdxBuffer[static_cast<int>(element)] + command.VtxOffset)];
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The smallest rectangle holding both.
PixelRect bounds(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The pixels the back end's scissor lets through for a clip rectangle, with
// its own conversions to integers.
PixelRect scissor_pixels(const ImVec4& clip, ImVec2 offset, int framebuffer_height) {
    const ImVec2 min(clip.x - offset.x, clip.y - offset.y);
    const ImVec2 max(clip.z - offset.x, clip.w - offset.y);
    if (max.x <= min.x || max.y <= min.y) return {};
    const int x = static_cast<int>(min.x);
    const int gl_y = static_cast<int>(static_cast<float>(framebuffer_height) - max.y);
    const int width = static_cast<int>(max.x - min.x);
    const int height = static_cast<int>(max.y - min.y);
    return {x, framebuffer_height - gl_y - height, x + width, framebuffer_height - gl_y};
}

// A clip rectangle the back end turns into exactly these pixels.
ImVec4 clip_of(const PixelRect& pixels, ImVec2 offset) {
    return {static_cast<float>(pixels.x0) + offset.x, static_cast<float>(pixels.y0) + offset.y,
            static_cast<float>(pixels.x1) + offset.x, static_cast<float>(pixels.y1) + offset.y};
}

// A clear command keeps its pixels (rows from the top) as its clip
// rectangle and its colour in the callback's data.
PixelRect pixels_of_clear(const ImDrawCmd& command) {
    const ImVec4& r = command.ClipRect;
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.z), static_cast<int>(r.w)};
}

// The scissor box of `pixels`.
void scissor_to(const PixelRect& pixels, int framebuffer_height) {
    glScissor(pixels.x0, pixels.gl_y(framebuffer_height), pixels.x1 - pixels.x0, pixels.y1 - pixels.y0);
}

void clear_pixels(const ImDrawList*, const ImDrawCmd* command) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    scissor_to(pixels_of_clear(*command), viewport[3]);
    const auto colour = static_cast<ImU32>(reinterpret_cast<std::uintptr_t>(command->UserCallbackData));
    const auto channel = [colour](int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; };
    glClearColor(channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT),
                 channel(IM_COL32_A_SHIFT));
    glClear(GL_COLOR_BUFFER_BIT);
}

// A clear command's clip rectangle: its pixels as they are.
ImVec4 clip_of_clear(const PixelRect& pixels) {
    return {static_cast<float>(pixels.x0), static_cast<float>(pixels.y0), static_cast<float>(pixels.x1),
            static_cast<float>(pixels.y1)};
}

ImDrawCmd clear_command(const PixelRect& pixels, ImU32 colour) {
    ImDrawCmd command;
    command.ClipRect = clip_of_clear(pixels);
    command.UserCallback = clear_pixels;
    command.UserCallbackData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(colour));
    return command;
}

bool whole(float value) { return std::floor(value) == value && std::abs(value) < 1e7f; }

struct SolidRectangle {
    PixelRect pixels;
    ImU32 colour = 0;
};

// Whether the two triangles at `first` (an index into the list's indices)
// fill an axis-aligned rectangle on whole pixels with one opaque colour and
// the white texel: both are halves of the rectangle on either side of one
// diagonal, so together they cover each pixel whose centre is inside it.
std::optional<SolidRectangle> solid_rectangle(const ImDrawList& list, const ImDrawCmd& command, unsigned first,
                                              ImVec2 offset, ImVec2 white_uv) {
    const auto corner = [&](unsigned k) { return &command_vertex(list, command, first + k); };
    // Glyphs and translucent fills, most of a frame, are turned away at the first corner.
    const ImDrawVert* corners[6] = {corner(0)};
    const ImU32 colour = corners[0]->col;
    if ((colour & IM_COL32_A_MASK) != IM_COL32_A_MASK || corners[0]->uv.x != white_uv.x ||
        corners[0]->uv.y != white_uv.y) {
        return std::nullopt;
    }
    for (unsigned k = 1; k < 6; ++k) corners[k] = corner(k);
    float x0 = corners[0]->pos.x, x1 = x0, y0 = corners[0]->pos.y, y1 = y0;
    for (const ImDrawVert* corner : corners) {
        if (corner->col != colour || corner->uv.x != white_uv.x || corner->uv.y != white_uv.y) return std::nullopt;
        x0 = std::min(x0, corner->pos.x);
        x1 = std::max(x1, corner->pos.x);
        y0 = std::min(y0, corner->pos.y);
        y1 = std::max(y1, corner->pos.y);
    }
    x0 -= offset.x, x1 -= offset.x, y0 -= offset.y, y1 -= offset.y;
    if (!(x0 < x1 && y0 < y1) || !whole(x0) || !whole(x1) || !whole(y0) || !whole(y1)) return std::nullopt;
    // Each triangle as a set of corners: bit 0 the right side, bit 1 the bottom.
    unsigned sets[2] = {0, 0};
    for (unsigned k = 0; k < 6; ++k) {
        const float x = corners[k]->pos.x - offset.x;
        const float y = corners[k]->pos.y - offset.y;
        if ((x != x0 && x != x1) || (y != y0 && y != y1)) return std::nullopt;
        sets[k / 3] |= 1u << ((x == x1 ? 1u : 0u) | (y == y1 ? 2u : 0u));
    }
    for (const unsigned set : sets) {
        if (std::popcount(set) != 3) return std::nullopt;
    }
    const unsigned left_out = (~sets[0] & 0xFu) | (~sets[1] & 0xFu);
    // The corners each triangle leaves out face each other across the rectangle.
    if (left_out != 0b1001u && left_out != 0b0110u) return std::nullopt;
    return SolidRectangle{{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)},
                          colour};
}

ImDrawCmd part_of(const ImDrawCmd& command, unsigned begin, unsigned end) {
    ImDrawCmd part = command;
    part.IdxOffset = command.IdxOffset + begin;
    part.ElemCount = end - begin;
    return part;
}

void clear_solid_rectangles(ImDrawList& list, ImVec2 offset, int framebuffer_height, ImTextureID font_texture,
                            ImVec2 white_uv) {
    ImVector<ImDrawCmd> rewritten;
    bool changed = false;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        if (command.UserCallback != nullptr || command.TextureId != font_texture) {
            rewritten.push_back(command);
            continue;
        }
        const PixelRect scissor = scissor_pixels(command.ClipRect, offset, framebuffer_height);
        unsigned start = 0;
        for (unsigned at = 0; at + 6 <= command.ElemCount;) {
            if (const auto solid = solid_rectangle(list, command, command.IdxOffset + at, offset, white_uv)) {
                const PixelRect pixels = intersection(solid->pixels, scissor);
                if (static_cast<float>(pixels.area()) >= smallest_cleared_area) {
                    if (at > start) rewritten.push_back(part_of(command, start, at));
                    rewritten.push_back(clear_command(pixels, solid->colour));
                    at += 6;
                    start = at;
                    changed = true;
                    continue;
                }
            }
            at += 3;
        }
        if (start == 0) {
            rewritten.push_back(command);
        } else if (start < command.ElemCount) {
            rewritten.push_back(part_of(command, start, command.ElemCount));
        }
    }
    if (changed) list.CmdBuffer.swap(rewritten);
}

// `area` less the rectangles of `covers`, in at most four pieces: a cover
// that would make more is left out.
std::vector<PixelRect> uncovered_pieces(const PixelRect& area, const std::vector<PixelRect>& covers) {
    std::vector<PixelRect> pieces{area};
    for (const PixelRect& cover : covers) {
        std::vector<PixelRect> next;
        for (const PixelRect& piece : pieces) {
            const PixelRect common = intersection(piece, cover);
            if (common.empty()) {
                next.push_back(piece);
                continue;
            }
            const PixelRect around[4] = {{piece.x0, piece.y0, piece.x1, common.y0},
                                         {piece.x0, common.y1, piece.x1, piece.y1},
                                         {piece.x0, common.y0, common.x0, common.y1},
                                         {common.x1, common.y0, piece.x1, common.y1}};
            for (const PixelRect& rest : around) {
                if (!rest.empty()) next.push_back(rest);
            }
        }
        if (next.size() <= 4) pieces = std::move(next);
    }
    return pieces;
}

long long area_of(const std::vector<PixelRect>& pieces) {
    long long total = 0;
    for (const PixelRect& piece : pieces) total += piece.area();
    return total;
}

// `command` kept to `pixels` (within its own) and to the triangles that may
// touch them: those whose bounds, a pixel wider on each side, meet them. The
// triangles are given indices of their own after the list's, which the
// caller takes away once the frame is drawn. No triangle left, no element.
ImDrawCmd command_within(ImDrawList& list, const ImDrawCmd& command, const PixelRect& pixels, ImVec2 offset) {
    ImDrawCmd inside = command;
    inside.ClipRect = clip_of(pixels, offset);
    inside.IdxOffset = static_cast<unsigned>(list.IdxBuffer.Size);
    const float left = static_cast<float>(pixels.x0) + offset.x - 1.0f;
    const float right = static_cast<float>(pixels.x1) + offset.x + 1.0f;
    const float top = static_cast<float>(pixels.y0) + offset.y - 1.0f;
    const float bottom = static_cast<float>(pixels.y1) + offset.y + 1.0f;
    const unsigned end = command.IdxOffset + command.ElemCount;
    for (unsigned i = command.IdxOffset; i + 2 < end; i += 3) {
        const auto corner = [&](unsigned k) { return command_vertex(list, command, i + k).pos; };
        const ImVec2 a = corner(0), b = corner(1), c = corner(2);
        if (std::max({a.x, b.x, c.x}) < left || std::min({a.x, b.x, c.x}) > right ||
            std::max({a.y, b.y, c.y}) < top || std::min({a.y, b.y, c.y}) > bottom) {
            continue;
        }
        for (unsigned k = 0; k < 3; ++k) {
            // A copy: the buffer may move as it grows.
            const ImDrawIdx index = list.IdxBuffer[static_cast<int>(i + k)];
            list.IdxBuffer.push_back(index);
        }
    }
    inside.ElemCount = static_cast<unsigned>(list.IdxBuffer.Size) - inside.IdxOffset;
    return inside;
}

// From the last command back, with the pixels cleared later: each command
// keeps only what those clears do not paint over.
void skip_covered_pixels(ImDrawData& data, ImVec2 offset, int framebuffer_height) {
    std::vector<PixelRect> covers;
    for (int l = data.CmdListsCount - 1; l >= 0; --l) {
        ImDrawList& list = *data.CmdLists[l];
        ImVector<ImDrawCmd> backwards;
        bool changed = false;
        for (int c = list.CmdBuffer.Size - 1; c >= 0; --c) {
            const ImDrawCmd& command = list.CmdBuffer[c];
            const bool clear = command.UserCallback == clear_pixels;
            if (command.UserCallback != nullptr && !clear) {
                // Another callback may read what is drawn before it.
                covers.clear();
                backwards.push_back(command);
                continue;
            }
            const PixelRect area = clear ? pixels_of_clear(command)
                                         : scissor_pixels(command.ClipRect, offset, framebuffer_height);
            const std::vector<PixelRect> pieces = uncovered_pieces(area, covers);
            if (clear) covers.push_back(area);
            // A clear costs little: it is dropped when wholly covered, never cut.
            const long long taken = area.area() - area_of(pieces);
            if (!pieces.empty() && (clear || static_cast<float>(taken) < smallest_cleared_area)) {
                backwards.push_back(command);
                continue;
            }
            changed = true;
            // Each piece draws only the triangles that may touch it: those
            // around it would be set up by the rasteriser for nothing.
            for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
                const ImDrawCmd kept = command_within(list, command, *piece, offset);
                if (kept.ElemCount > 0) backwards.push_back(kept);
            }
        }
        if (!changed) continue;
        std::reverse(backwards.begin(), backwards.end());
        list.CmdBuffer.swap(backwards);
    }
}

// The pixels a triangle may touch: its bounds, a pixel wider on each side,
// inside `scissor`.
PixelRect triangle_pixels(ImVec2 a, ImVec2 b, ImVec2 c, ImVec2 offset, const PixelRect& scissor) {
    if (scissor.empty()) return scissor;
    const float x0 = std::min({a.x, b.x, c.x}) - offset.x, x1 = std::max({a.x, b.x, c.x}) - offset.x;
    const float y0 = std::min({a.y, b.y, c.y}) - offset.y, y1 = std::max({a.y, b.y, c.y}) - offset.y;
    // Bounds far off the display are brought to its edges before they are
    // made integers.
    const float limit = static_cast<float>(std::max(scissor.x1, scissor.y1)) + 2.0f;
    const auto pixel = [limit](float value) { return static_cast<int>(std::clamp(value, -2.0f, limit)); };
    const PixelRect bounds{pixel(std::floor(x0)) - 1, pixel(std::floor(y0)) - 1, pixel(std::ceil(x1)) + 1,
                           pixel(std::ceil(y1)) + 1};
    return intersection(bounds, scissor);
}

// Each command kept to the part of its pixels inside `within`, as above.
// Commands left with no pixel are left out; other callbacks stay.
void keep_within(ImDrawData& data, const PixelRect& within) {
    const ImVec2 offset = data.DisplayPos;
    const int framebuffer_height = static_cast<int>(data.DisplaySize.y);
    for (int l = 0; l < data.CmdListsCount; ++l) {
        ImDrawList& list = *data.CmdLists[l];
        ImVector<ImDrawCmd> kept;
        for (const ImDrawCmd& command : list.CmdBuffer) {
            const bool clear = command.UserCallback == clear_pixels;
            if (command.UserCallback != nullptr && !clear) {
                kept.push_back(command);
                continue;
            }
            const PixelRect pixels = intersection(
                clear ? pixels_of_clear(command) : scissor_pixels(command.ClipRect, offset, framebuffer_height), within);
            if (pixels.empty()) continue;
            if (clear) {
                ImDrawCmd inside = command;
                inside.ClipRect = clip_of_clear(pixels);
                kept.push_back(inside);
                continue;
            }
            const ImDrawCmd inside = command_within(list, command, pixels, offset);
            if (inside.ElemCount > 0) kept.push_back(inside);
        }
        list.CmdBuffer.swap(kept);
    }
}

// Of the triangles from index `first` (an index into the list's indices)
// on, keeps in order those whose bounds, a pixel wider on each side as the
// scissor may be, meet [`clip_min`, `clip_max`); gives the end of those kept.
// They are all the list's last command's.
int keep_triangles_meeting(ImDrawList& list, int first, ImVec2 clip_min, ImVec2 clip_max) {
    const unsigned vertex_offset = list.CmdBuffer.back().VtxOffset;
    int kept = first;
    for (int i = first; i + 2 < list.IdxBuffer.Size; i += 3) {
        const auto corner = [&](int k) {
            return list.VtxBuffer[static_cast<int>(list.IdxBuffer[i + k] + vertex_offset)].pos;
        };
        const ImVec2 a = corner(0), b = corner(1), c = corner(2);
        if (std::max({a.x, b.x, c.x}) < clip_min.x - 1.0f || std::min({a.x, b.x, c.x}) > clip_max.x + 1.0f ||
            std::max({a.y, b.y, c.y}) < clip_min.y - 1.0f || std::min({a.y, b.y, c.y}) > clip_max.y + 1.0f) {
            continue;
        }
        for (int k = 0; k < 3; ++k) list.IdxBuffer[kept + k] = list.IdxBuffer[i + k];
        kept += 3;
    }
    return kept;
}

}  // namespace draw_data_render_detail

void clear_opaque_rectangles(ImDrawData& data, ImTextureID font_texture, ImVec2 white_uv) {
    using namespace draw_data_render_detail;
    const ImVec2 offset = data.DisplayPos;
    if (data.FramebufferScale.x != 1.0f || data.FramebufferScale.y != 1.0f || !whole(offset.x) ||
        !whole(offset.y) || !whole(data.DisplaySize.y)) {
        return;
    }
    const int framebuffer_height = static_cast<int>(data.DisplaySize.y);
    for (int l = 0; l < data.CmdListsCount; ++l) {
        clear_solid_rectangles(*data.CmdLists[l], offset, framebuffer_height, font_texture, white_uv);
    }
    skip_covered_pixels(data, offset, framebuffer_height);
}

void add_rounded_fill(ImDrawList& draw, ImVec2 min, ImVec2 max, ImU32 colour, float rounding) {
    const float inset = std::max(rounding, 1.0f);
    const ImVec2 middle_min(std::ceil(min.x + inset), std::ceil(min.y + inset));
    const ImVec2 middle_max(std::floor(max.x - inset), std::floor(max.y - inset));
    if (middle_max.x <= middle_min.x || middle_max.y <= middle_min.y) {
        draw.AddRectFilled(min, max, colour, rounding);
        return;
    }
    const ImVec2 outer_min = draw.GetClipRectMin();
    const ImVec2 outer_max = draw.GetClipRectMax();
    const ImVec2 bands[4][2] = {{outer_min, ImVec2(outer_max.x, middle_min.y)},
                                {ImVec2(outer_min.x, middle_max.y), outer_max},
                                {ImVec2(outer_min.x, middle_min.y), ImVec2(middle_min.x, middle_max.y)},
                                {ImVec2(middle_max.x, middle_min.y), ImVec2(outer_max.x, middle_max.y)}};
    for (const auto& band : bands) {
        draw.PushClipRect(band[0], band[1], true);
        const int first = draw.IdxBuffer.Size;
        draw.AddRectFilled(min, max, colour, rounding);
        // Each band's command holds the whole rounded fill, most of it away
        // from the band: its triangles would be set up for no pixel.
        draw.PrimUnreserve(draw.IdxBuffer.Size - draw_data_render_detail::keep_triangles_meeting(
                                                     draw, first, draw.GetClipRectMin(), draw.GetClipRectMax()),
                           0);
        draw.PopClipRect();
    }
    draw.AddRectFilled(middle_min, middle_max, colour);
}

namespace draw_data_render_detail {

// The plain-fill program and, while it draws, the back end's, to go back to.
struct PlainFill {
    GLuint program = 0;
    GLint projection = -1;
    GLint back_end_program = 0;
};

PlainFill& plain_fill() {
    static PlainFill fill;
    return fill;
}

// The back end's vertex stage, word for word, so that the vertices land
// where its own put them; the colour as it comes for every pixel.
constexpr const char* plain_fill_vertex_stage =
    "#version 450\n"
    "layout (location = 0) in vec2 Position;\n"
    "layout (location = 1) in vec2 UV;\n"
    "layout (location = 2) in vec4 Color;\n"
    "uniform mat4 ProjMtx;\n"
    "out vec2 Frag_UV;\n"
    "out vec4 Frag_Color;\n"
    "void main()\n"
    "{\n"
    "    Frag_UV = UV;\n"
    "    Frag_Color = Color;\n"
    "    gl_Position = ProjMtx * vec4(Position.xy,0,1);\n"
    "}\n";
constexpr const char* plain_fill_fragment_stage =
    "#version 450\n"
    "in vec4 Frag_Color;\n"
    "layout (location = 0) out vec4 Out_Color;\n"
    "void main()\n"
    "{\n"
    "    Out_Color = Frag_Color;\n"
    "}\n";

void use_plain_fill(const ImDrawList*, const ImDrawCmd*) {
    PlainFill& fill = plain_fill();
    glGetIntegerv(GL_CURRENT_PROGRAM, &fill.back_end_program);
    // The back end's projection of this frame, bit for bit.
    const auto back_end = static_cast<GLuint>(fill.back_end_program);
    GLfloat projection[16] = {};
    glGetUniformfv(back_end, glGetUniformLocation(back_end, "ProjMtx"), projection);
    glUseProgram(fill.program);
    glUniformMatrix4fv(fill.projection, 1, GL_FALSE, projection);
}

void use_back_end_program(const ImDrawList*, const ImDrawCmd*) {
    glUseProgram(static_cast<GLuint>(plain_fill().back_end_program));
}

// The pixels a command of the white texel alone may shade: its triangles'
// bounds inside its clip rectangle, overlaps counted. 0 when a triangle
// takes another texel.
float plain_fill_area(const ImDrawList& list, const ImDrawCmd& command, ImVec2 white_uv) {
    float area = 0;
    const unsigned end = command.IdxOffset + command.ElemCount;
    for (unsigned i = command.IdxOffset; i + 2 < end; i += 3) {
        ImVec2 low(command.ClipRect.z, command.ClipRect.w), high(command.ClipRect.x, command.ClipRect.y);
        for (unsigned k = 0; k < 3; ++k) {
            const ImDrawVert& corner = command_vertex(list, command, i + k);
            if (corner.uv.x != white_uv.x || corner.uv.y != white_uv.y) return 0;
            low = ImMin(low, corner.pos);
            high = ImMax(high, corner.pos);
        }
        low = ImMax(low, ImVec2(command.ClipRect.x, command.ClipRect.y));
        high = ImMin(high, ImVec2(command.ClipRect.z, command.ClipRect.w));
        if (high.x > low.x && high.y > low.y) area += (high.x - low.x) * (high.y - low.y);
    }
    return area;
}

}  // namespace draw_data_render_detail

void make_plain_fill_program(const char* glsl_version) {
    using namespace draw_data_render_detail;
    release_plain_fill_program();
    // Earlier versions leave the back end's vertex inputs where the linker puts them.
    constexpr std::string_view lead = "#version ";
    const std::string_view given = glsl_version != nullptr ? glsl_version : "";
    const auto version = given.starts_with(lead) ? parse_unsigned_decimal(given.substr(lead.size()), 9999) : std::nullopt;
    if (!version || *version < 410) return;
    std::string problem;
    const GLuint program = link_gl_program(plain_fill_vertex_stage, plain_fill_fragment_stage, problem);
    // Without it, fills are drawn as the back end draws them.
    if (program == 0) return;
    plain_fill().program = program;
    plain_fill().projection = glGetUniformLocation(program, "ProjMtx");
}

void release_plain_fill_program() {
    using namespace draw_data_render_detail;
    if (plain_fill().program != 0) glDeleteProgram(plain_fill().program);
    plain_fill() = PlainFill{};
}

std::vector<float> draw_plain_fills_without_texture(ImDrawData& data, ImTextureID font_texture, ImVec2 white_uv) {
    using namespace draw_data_render_detail;
    if (plain_fill().program == 0) return {};
    std::vector<float> areas(static_cast<std::size_t>(std::max(data.CmdListsCount, 0)), 0.0f);
    for (int l = 0; l < data.CmdListsCount; ++l) {
        ImDrawList& list = *data.CmdLists[l];
        ImVector<ImDrawCmd> rewritten;
        bool plain = false;  // drawing with the plain-fill program
        bool changed = false;
        const auto switch_to = [&](bool to_plain) {
            ImDrawCmd change;
            change.UserCallback = to_plain ? use_plain_fill : use_back_end_program;
            rewritten.push_back(change);
            plain = to_plain;
            changed = true;
        };
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // Clears use no program; a run of plain fills goes on across them.
            if (command.UserCallback == clear_pixels) {
                rewritten.push_back(command);
                continue;
            }
            const float area = command.UserCallback == nullptr && command.TextureId == font_texture
                                   ? plain_fill_area(list, command, white_uv)
                                   : 0.0f;
            const bool fill = area >= smallest_plain_fill_area;
            if (fill) areas[static_cast<std::size_t>(l)] += area;
            if (fill != plain) switch_to(fill);
            rewritten.push_back(command);
        }
        if (plain) switch_to(false);
        if (changed) list.CmdBuffer.swap(rewritten);
    }
    return areas;
}

std::vector<int> lists_ending_parts(const ImDrawData& data, const std::vector<float>& plain_fill_areas) {
    std::vector<int> ends;
    const float quarter_of_display = data.DisplaySize.x * data.DisplaySize.y / 4;
    int in_part = 0;
    int after = data.TotalVtxCount;
    for (int l = 0; l + 1 < data.CmdListsCount; ++l) {
        const int vertices = data.CmdLists[l]->VtxBuffer.Size;
        in_part += vertices;
        after -= vertices;
        const bool much_to_shade = static_cast<std::size_t>(l) < plain_fill_areas.size() &&
                                   plain_fill_areas[static_cast<std::size_t>(l)] >= quarter_of_display;
        if ((in_part >= smallest_part_of_frame || much_to_shade) && after >= smallest_part_of_frame) {
            ends.push_back(l);
            in_part = 0;
        }
    }
    return ends;
}

void render_draw_data(ImDrawData& data, const PixelRect* within) {
    // The commands as the toolkit built them, put back once drawn: what
    // reads the frame afterwards sees every fill and clip rectangle.
    std::vector<ImVector<ImDrawCmd>> built(static_cast<std::size_t>(std::max(data.CmdListsCount, 0)));
    for (int l = 0; l < data.CmdListsCount; ++l) built[static_cast<std::size_t>(l)] = data.CmdLists[l]->CmdBuffer;
    // The rewrite gives the triangles it keeps indices after the lists', taken away afterwards.
    std::vector<int> index_counts(built.size());
    for (std::size_t l = 0; l < index_counts.size(); ++l) index_counts[l] = data.CmdLists[l]->IdxBuffer.Size;
    const ImGuiIO& io = ImGui::GetIO();
    // Kept within first: the rewrite then looks only at what is drawn.
    if (within != nullptr) draw_data_render_detail::keep_within(data, *within);
    clear_opaque_rectangles(data, io.Fonts->TexID, io.Fonts->TexUvWhitePixel);
    const std::vector<float> plain_fill_areas =
        draw_plain_fills_without_texture(data, io.Fonts->TexID, io.Fonts->TexUvWhitePixel);
    // Part of a frame has little for the rasteriser's threads to shade
    // beside the setting up: it goes to them at once, in one part.
    if (within == nullptr) {
        for (const int last_of_part : lists_ending_parts(data, plain_fill_areas)) {
            ImDrawCmd flush;
            flush.UserCallback = [](const ImDrawList*, const ImDrawCmd*) { glFlush(); };
            data.CmdLists[last_of_part]->CmdBuffer.push_back(flush);
        }
    }
    GLfloat clear_colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_colour);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    glClearColor(clear_colour[0], clear_colour[1], clear_colour[2], clear_colour[3]);
    for (int l = 0; l < data.CmdListsCount; ++l) {
        data.CmdLists[l]->CmdBuffer.swap(built[static_cast<std::size_t>(l)]);
        data.CmdLists[l]->IdxBuffer.resize(index_counts[static_cast<std::size_t>(l)]);
    }
}

void clear_to_panel_fill() {
    const ImVec4 background = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    glClearColor(background.x, background.y, background.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void draw_window_frame(ImDrawData& data, const PixelRect* within) {
    if (within == nullptr) {
        clear_to_panel_fill();
    } else {
        glEnable(GL_SCISSOR_TEST);
        draw_data_render_detail::scissor_to(*within, static_cast<int>(data.DisplaySize.y));
        clear_to_panel_fill();
        glDisable(GL_SCISSOR_TEST);
    }
    render_draw_data(data, within);
}

namespace draw_data_render_detail {

// How many times each noted texture's picture was drawn, on the interface's thread.
std::unordered_map<ImTextureID, std::uint64_t>& texture_drawings() {
    static std::unordered_map<ImTextureID, std::uint64_t> drawings;
    return drawings;
}

using Drawn = FrameChanges::Drawn;

// The pixels a triangle of a frame may touch; a callback's, its whole scissor.
PixelRect touched_pixels(const Drawn& frame, std::size_t triangle, ImVec2 offset, int framebuffer_height) {
    const FrameChanges::Triangle& drawn = frame.triangles[triangle];
    const FrameChanges::Command& command = frame.commands[drawn.command];
    const PixelRect scissor = scissor_pixels(command.clip, offset, framebuffer_height);
    if (command.callback) return scissor;
    return triangle_pixels(frame.vertices[drawn.corners[0]].pos, frame.vertices[drawn.corners[1]].pos,
                           frame.vertices[drawn.corners[2]].pos, offset, scissor);
}

bool same_clip(const ImVec4& a, const ImVec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

static_assert(sizeof(ImDrawVert) == 2 * sizeof(ImVec2) + sizeof(ImU32), "vertices are compared byte for byte");

// Whether triangles of the frame before and of this frame draw the same
// fragments: the same corners, byte for byte, through commands alike (the
// same clip rectangle and texture, whose picture this frame knows did not
// change). Consecutive triangles share their commands: the last pair of
// commands compared is remembered.
class SameTriangle {
public:
    SameTriangle(const Drawn& before, const Drawn& now) : before_(before), now_(now) {}

    bool operator()(std::size_t i, std::size_t j) {
        const FrameChanges::Triangle& a = before_.triangles[i];
        const FrameChanges::Triangle& b = now_.triangles[j];
        if (a.command != command_before_ || b.command != command_now_) {
            command_before_ = a.command;
            command_now_ = b.command;
            const FrameChanges::Command& p = before_.commands[a.command];
            const FrameChanges::Command& q = now_.commands[b.command];
            commands_alike_ = !q.picture_changed && !p.callback && !q.callback && p.texture == q.texture &&
                              same_clip(p.clip, q.clip);
        }
        if (!commands_alike_) return false;
        for (int k = 0; k < 3; ++k) {
            if (std::memcmp(&before_.vertices[a.corners[k]], &now_.vertices[b.corners[k]], sizeof(ImDrawVert)) != 0) {
                return false;
            }
        }
        return true;
    }

private:
    const Drawn& before_;
    const Drawn& now_;
    std::uint32_t command_before_ = UINT32_MAX;
    std::uint32_t command_now_ = UINT32_MAX;
    bool commands_alike_ = false;
};

}  // namespace draw_data_render_detail

void note_texture_drawn(ImTextureID texture) { ++draw_data_render_detail::texture_drawings()[texture]; }

void forget_texture_drawn(ImTextureID texture) { draw_data_render_detail::texture_drawings().erase(texture); }

PixelRect FrameChanges::changed_pixels(const ImDrawData& data) {
    using namespace draw_data_render_detail;
    const ImGuiIO& io = ImGui::GetIO();
    const ImVec4 fill = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    const ImVec2 offset = data.DisplayPos;
    const int framebuffer_height = static_cast<int>(data.DisplaySize.y);
    const PixelRect display{0, 0, static_cast<int>(data.DisplaySize.x), framebuffer_height};
    const std::unordered_map<ImTextureID, std::uint64_t>& drawings = texture_drawings();
    // A texture other than the atlas holds the same picture as in the frame
    // before only when its drawings are noted and none came since.
    const auto picture_changed = [&](ImTextureID texture) {
        if (texture == io.Fonts->TexID) return false;
        const auto now = drawings.find(texture);
        const auto before = texture_drawings_.find(texture);
        return now == drawings.end() || before == texture_drawings_.end() || now->second != before->second;
    };
    // The room of the frame before the last is taken again: half a megabyte
    // of fresh pages at each frame would cost more than the comparison.
    Drawn now = std::move(spare_);
    now.vertices.resize(static_cast<std::size_t>(std::max(data.TotalVtxCount, 0)));
    now.commands.clear();
    now.triangles.clear();
    now.triangles.reserve(static_cast<std::size_t>(std::max(data.TotalIdxCount / 3, 0)) + 16);
    std::uint32_t first_vertex = 0;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        std::copy(list.VtxBuffer.begin(), list.VtxBuffer.end(), now.vertices.begin() + first_vertex);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            const auto number = static_cast<std::uint32_t>(now.commands.size());
            if (command.UserCallback != nullptr) {
                now.commands.push_back({command.ClipRect, ImTextureID{}, true, true});
                now.triangles.push_back({{0, 0, 0}, number});
                continue;
            }
            now.commands.push_back({command.ClipRect, command.TextureId, picture_changed(command.TextureId), false});
            const ImDrawIdx* index = list.IdxBuffer.Data + command.IdxOffset;
            const std::uint32_t base = first_vertex + command.VtxOffset;
            for (unsigned i = 0; i + 2 < command.ElemCount; i += 3, index += 3) {
                now.triangles.push_back({{base + index[0], base + index[1], base + index[2]}, number});
            }
        }
        first_vertex += static_cast<std::uint32_t>(list.VtxBuffer.Size);
    }

    const bool whole_pixels = data.FramebufferScale.x == 1.0f && data.FramebufferScale.y == 1.0f &&
                              whole(offset.x) && whole(offset.y) && whole(data.DisplaySize.x) &&
                              whole(data.DisplaySize.y);
    const bool comparable = known_ && whole_pixels && offset.x == position_.x && offset.y == position_.y &&
                            data.DisplaySize.x == size_.x && data.DisplaySize.y == size_.y &&
                            same_clip(fill, fill_) && io.Fonts->TexID == font_texture_;
    PixelRect changed = comparable ? PixelRect{} : display;
    if (comparable) {
        // The triangles both frames begin and end with alike, then those between.
        const std::size_t before_count = before_.triangles.size();
        const std::size_t now_count = now.triangles.size();
        const std::size_t shorter = std::min(before_count, now_count);
        SameTriangle same_triangle(before_, now);
        std::size_t first = 0;
        while (first < shorter && same_triangle(first, first)) ++first;
        std::size_t last = 0;
        while (last < shorter - first && same_triangle(before_count - 1 - last, now_count - 1 - last)) ++last;
        const std::size_t before_end = before_count - last;
        const std::size_t now_end = now_count - last;
        // As many between in both (colours changed, pictures drawn again):
        // only the pairs that differ; otherwise all of them.
        const bool in_step = before_end == now_end;
        for (std::size_t i = first; i < std::max(before_end, now_end) && changed != display; ++i) {
            if (in_step && same_triangle(i, i)) continue;
            if (i < before_end) changed = bounds(changed, touched_pixels(before_, i, offset, framebuffer_height));
            if (i < now_end) changed = bounds(changed, touched_pixels(now, i, offset, framebuffer_height));
        }
    }

    known_ = true;
    position_ = offset;
    size_ = data.DisplaySize;
    fill_ = fill;
    font_texture_ = io.Fonts->TexID;
    texture_drawings_ = drawings;
    spare_ = std::move(before_);
    before_ = std::move(now);
    return intersection(changed, display);
}

}  // namespace vq
