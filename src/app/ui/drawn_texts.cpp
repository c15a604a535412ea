/*
 * Reads the text on screen back out of the toolkit's finished triangles and writes it down as a
 * report. A table built from the font atlas turns textured quads back into characters, and
 * consecutive characters that fit one pen line are joined into texts. Each quad or triangle takes
 * the next number of one count that runs across all the draw lists. That count decides which
 * glyphs follow directly on each other and what lies above what. Texts are then marked when a clip
 * rectangle cuts them or when something drawn later lies over them. The report is written to disk
 * only when it differs from the one last written.
 */
#include "app/ui/drawn_texts.h"

#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "format/unicode.h"
#include "project/project_writer.h"

namespace vq {

namespace drawn_texts_detail {

// Points into the font's own glyph array, so it holds only while the atlas is not rebuilt.
// `drawn_texts` makes a new table at each call, and placed glyphs copy what they need from it.
struct GlyphSource {
    const ImFontGlyph* glyph = nullptr;
    float space_advance = 0;  // of the glyph's font
};

// A glyph as drawn: its quad on screen, where its pen stood, its scale.
struct PlacedGlyph {
    char32_t codepoint = 0;
    ImVec2 min, max;
    ImVec4 clip;
    // Pen positions and baseline are worked back from the quad, in screen coordinates. `pen_end`
    // is where the next glyph of the same text would start, and `space` is the width of a space at
    // this scale.
    float pen_x = 0, pen_end = 0, baseline = 0, scale = 1, space = 0;
    std::size_t order = 0;  // drawing order among glyphs and shapes
    // Index of the glyph's text in the result, known only once the runs are built; the covering
    // test relies on it.
    std::size_t run = 0;
};

// A triangle drawn opaque enough to hide what lies under it.
struct Shape {
    std::array<ImVec2, 3> points;
    ImVec4 clip;
    std::size_t order = 0;
};

// Glyphs are found by the top-left corner of their texture rectangle; a
// glyph cut by its clip rectangle on the processor has it moved, and is
// found by the rectangle holding it.
class GlyphTable {
public:
    explicit GlyphTable(const ImFontAtlas& atlas) {
        for (const ImFont* font : atlas.Fonts) {
            const ImFontGlyph* space = font->FindGlyphNoFallback(' ');
            // A font without a space glyph gets a quarter of its size: 4 for a font of size 16.
            const float space_advance = space != nullptr ? space->AdvanceX : font->FontSize / 4;
            for (const ImFontGlyph& glyph : font->Glyphs) {
                // Invisible glyphs, the space among them, leave no quad in the draw data. They
                // come back later as gaps between pens.
                if (!glyph.Visible) continue;
                // `emplace` keeps the first glyph when two share a corner. Exact float keys work
                // because the toolkit copies the atlas coordinates into the vertices unchanged.
                corners_.emplace(std::pair{glyph.U0, glyph.V0}, GlyphSource{&glyph, space_advance});
                all_.push_back({&glyph, space_advance});
            }
        }
    }

    std::optional<GlyphSource> find(ImVec2 uv_min, ImVec2 uv_max) const {
        if (const auto found = corners_.find({uv_min.x, uv_min.y}); found != corners_.end()) return found->second;
        // Filled shapes take one texel, the white one.
        if (!(uv_min.x < uv_max.x && uv_min.y < uv_max.y)) return std::nullopt;
        // Reached only when the top-left corner was moved. A glyph cut just at its right or bottom
        // keeps its corner and is found by the map above, without this walk over all glyphs.
        for (const GlyphSource& source : all_) {
            const ImFontGlyph& g = *source.glyph;
            if (uv_min.x >= g.U0 && uv_min.y >= g.V0 && uv_max.x <= g.U1 && uv_max.y <= g.V1)
                return source;
        }
        return std::nullopt;
    }

private:
    std::map<std::pair<float, float>, GlyphSource> corners_;
    std::vector<GlyphSource> all_;
};

// Half a pixel past the clip rectangle is forgiven, so that rounding alone does not count as a
// cut.
constexpr float clip_slack = 0.5f;
bool inside_sideways(ImVec2 min, ImVec2 max, const ImVec4& clip) {
    return min.x >= clip.x - clip_slack && max.x <= clip.z + clip_slack;
}
bool inside_vertically(ImVec2 min, ImVec2 max, const ImVec4& clip) {
    return min.y >= clip.y - clip_slack && max.y <= clip.w + clip_slack;
}

// Whether the triangle and the rectangle share some area.
bool triangle_meets_rect(const std::array<ImVec2, 3>& t, ImVec2 min, ImVec2 max) {
    const float tx0 = std::min({t[0].x, t[1].x, t[2].x}), tx1 = std::max({t[0].x, t[1].x, t[2].x});
    const float ty0 = std::min({t[0].y, t[1].y, t[2].y}), ty1 = std::max({t[0].y, t[1].y, t[2].y});
    if (tx1 <= min.x || tx0 >= max.x || ty1 <= min.y || ty0 >= max.y) return false;
    // Twice the signed area. Its sign gives the winding, which tells below which side of an edge
    // is the inner one; a triangle flattened to a line hides nothing.
    const float area = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
    if (std::fabs(area) < 1e-6f) return false;
    const std::array<ImVec2, 4> corners{min, ImVec2(max.x, min.y), max, ImVec2(min.x, max.y)};
    for (int i = 0; i < 3; ++i) {
        const ImVec2 a = t[i], b = t[(i + 1) % 3];
        // Every corner on the outer side of this edge: apart.
        bool all_outside = true;
        for (const ImVec2& c : corners) {
            const float side = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (area > 0 ? side > 0 : side < 0) {
                all_outside = false;
                break;
            }
        }
        if (all_outside) return false;
    }
    return true;
}

// The part of the glyph that shows, less a point on every side so that
// what only touches it does not count.
std::optional<std::pair<ImVec2, ImVec2>> shown_core(const PlacedGlyph& g) {
    const ImVec2 min(std::max(g.min.x, g.clip.x) + 1, std::max(g.min.y, g.clip.y) + 1);
    const ImVec2 max(std::min(g.max.x, g.clip.z) - 1, std::min(g.max.y, g.clip.w) - 1);
    if (min.x >= max.x || min.y >= max.y) return std::nullopt;
    return std::pair{min, max};
}

// Rectangles that lie apart give a result with min past max, so callers must test for that before
// using it.
std::pair<ImVec2, ImVec2> clipped(ImVec2 min, ImVec2 max, const ImVec4& clip) {
    return {ImVec2(std::max(min.x, clip.x), std::max(min.y, clip.y)),
            ImVec2(std::min(max.x, clip.z), std::min(max.y, clip.w))};
}

// Out of 255, compared with the highest alpha of the three corners: a triangle fading from 100 to
// 0 still counts as hiding.
constexpr unsigned opaque_alpha = 100;

// Appends to `placed` and `shapes` and carries `order` on from the list before, so lists must be
// read in drawing order.
void read_draw_list(const ImDrawList& list, const GlyphTable& glyphs, ImTextureID font_texture,
                    std::vector<PlacedGlyph>& placed, std::vector<Shape>& shapes, std::size_t& order) {
    for (const ImDrawCmd& command : list.CmdBuffer) {
        if (command.UserCallback != nullptr) continue;
        const ImDrawIdx* indices = list.IdxBuffer.Data + command.IdxOffset;
        const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
        const bool font = command.TextureId == font_texture;
        // Moves on by six indices for a glyph and by three for any other triangle, so a quad that
        // is no glyph is read as two triangles.
        for (unsigned i = 0; i + 2 < command.ElemCount;) {
            if (font && i + 5 < command.ElemCount) {
                const unsigned base = indices[i];
                // The index pattern the toolkit gives a rectangle: two triangles sharing the
                // diagonal from corner `base` to `base + 2`, which are its top-left and
                // bottom-right.
                const bool quad = indices[i + 1] == base + 1 && indices[i + 2] == base + 2 && indices[i + 3] == base &&
                                  indices[i + 4] == base + 2 && indices[i + 5] == base + 3;
                if (quad) {
                    const ImDrawVert& a = vertices[base];
                    const ImDrawVert& c = vertices[base + 2];
                    const std::optional<GlyphSource> source = glyphs.find(a.uv, c.uv);
                    if (source && a.pos.x < c.pos.x && a.pos.y < c.pos.y) {
                        const ImFontGlyph& g = *source->glyph;
                        PlacedGlyph out;
                        out.codepoint = static_cast<char32_t>(g.Codepoint);
                        out.min = a.pos;
                        out.max = c.pos;
                        out.clip = command.ClipRect;
                        // For a glyph 10 units high drawn whole at 20 pixels, the scale is 20 / (1
                        // × 10) = 2. With only half its texture height left it is 10 pixels high,
                        // and 10 / (0.5 × 10) is again 2.
                        const float v_span = g.V1 - g.V0;
                        // A glyph cut on the processor keeps its scale in the
                        // ratio of its drawn height to its texture height.
                        out.scale = v_span > 0 ? (c.pos.y - a.pos.y) / ((c.uv.y - a.uv.y) / v_span * (g.Y1 - g.Y0))
                                               : 1.0f;
                        // Where the uncut quad would begin. If a quarter of the texture width is
                        // cut from a glyph 8 wide at scale 1 and the quad starts at 102, `left` is
                        // 102 - 0.25 × 8 = 100. Without this, a cut glyph would seem to stand away
                        // from its neighbours and break the text.
                        const float left = a.pos.x - (a.uv.x - g.U0) / (g.U1 - g.U0) * (g.X1 - g.X0) * out.scale;
                        out.pen_x = left - g.X0 * out.scale;
                        out.pen_end = out.pen_x + g.AdvanceX * out.scale;
                        const float top = a.pos.y - (a.uv.y - g.V0) / v_span * (g.Y1 - g.Y0) * out.scale;
                        out.baseline = top - g.Y0 * out.scale;
                        out.space = source->space_advance * out.scale;
                        out.order = order++;
                        placed.push_back(out);
                        i += 6;
                        continue;
                    }
                }
            }
            const ImDrawVert& p = vertices[indices[i]];
            const ImDrawVert& q = vertices[indices[i + 1]];
            const ImDrawVert& r = vertices[indices[i + 2]];
            const unsigned alpha = std::max({p.col >> IM_COL32_A_SHIFT & 0xFF, q.col >> IM_COL32_A_SHIFT & 0xFF,
                                             r.col >> IM_COL32_A_SHIFT & 0xFF});
            if (alpha >= opaque_alpha) shapes.push_back({{p.pos, q.pos, r.pos}, command.ClipRect, order});
            // Faint triangles take a number as well, so anything drawn between two glyphs ends the
            // run there.
            ++order;
            i += 3;
        }
    }
}

}  // namespace drawn_texts_detail

// Three passes that must keep this order: read all the lists, join glyphs into texts, then look
// for covered ones, which needs every glyph's `run`.
std::vector<DrawnText> drawn_texts(const ImDrawData& data, const ImFontAtlas& atlas) {
    using namespace drawn_texts_detail;
    const GlyphTable glyphs(atlas);
    std::vector<PlacedGlyph> placed;
    std::vector<Shape> shapes;
    std::size_t order = 0;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        read_draw_list(*data.CmdLists[l], glyphs, atlas.TexID, placed, shapes, order);
    }

    // Runs: glyphs drawn one after the other on one baseline at one scale,
    // each starting at or after the pen position the previous one left.
    std::vector<DrawnText> texts;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        PlacedGlyph& g = placed[i];
        bool joined = false;
        if (i > 0 && !texts.empty()) {
            const PlacedGlyph& before = placed[i - 1];
            const float gap = g.pen_x - before.pen_end;
            // Glyphs join only when nothing was drawn between them and their clip rectangles are
            // equal. With a space of 4, a gap from just above -0.5 to just under 16.5 is accepted,
            // which is at most four spaces; a wider one starts a new text, as between columns.
            joined = g.order == before.order + 1 && std::fabs(g.baseline - before.baseline) < 0.5f &&
                     std::fabs(g.scale - before.scale) < 0.01f && gap > -0.5f && gap < 4 * g.space + 0.5f &&
                     g.clip.x == before.clip.x && g.clip.y == before.clip.y && g.clip.z == before.clip.z &&
                     g.clip.w == before.clip.w;
            if (joined) {
                DrawnText& text = texts.back();
                // A gap of 8 with a space of 4 gives two spaces. The floor of 0.1 prevents a
                // division by zero, and a slightly negative gap, as kerning may leave, adds none.
                const auto spaces = static_cast<int>(std::lround(gap / std::max(g.space, 0.1f)));
                text.text.append(static_cast<std::size_t>(std::max(spaces, 0)), ' ');
            }
        }
        if (!joined) texts.push_back({{}, g.min, g.max, false, false, false});
        DrawnText& text = texts.back();
        append_utf8(text.text, g.codepoint);
        text.min = ImVec2(std::min(text.min.x, g.min.x), std::min(text.min.y, g.min.y));
        text.max = ImVec2(std::max(text.max.x, g.max.x), std::max(text.max.y, g.max.y));
        // One cut glyph marks the whole text.
        if (!inside_sideways(g.min, g.max, g.clip)) text.cut_sideways = true;
        if (!inside_vertically(g.min, g.max, g.clip)) text.cut_vertically = true;
        g.run = texts.size() - 1;
    }

    // Covered: a later opaque triangle, or a later glyph of another run,
    // over the shown part of a glyph. The glyphs are bucketed on a grid.
    constexpr float cell = 32;
    std::map<std::pair<int, int>, std::vector<std::size_t>> grid;
    // Filling and searching the grid share this walk, so both round alike. `floor` rather than a
    // plain cast keeps -5 in cell -1 instead of cell 0. A rectangle from x = 30 to 40 falls in
    // columns 0 and 1, so a glyph may be visited more than once, which changes nothing.
    const auto cells = [&](ImVec2 min, ImVec2 max, auto&& visit) {
        for (int x = static_cast<int>(std::floor(min.x / cell)); x <= static_cast<int>(std::floor(max.x / cell)); ++x)
            for (int y = static_cast<int>(std::floor(min.y / cell)); y <= static_cast<int>(std::floor(max.y / cell)); ++y)
                visit(std::pair{x, y});
    };
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (const auto core = shown_core(placed[i]))
            cells(core->first, core->second, [&](std::pair<int, int> key) { grid[key].push_back(i); });
    }
    // `meets` makes the exact test on the glyphs the grid offers. Glyphs drawn after the covering
    // item, glyphs of its own run and texts already marked are passed over.
    const auto cover = [&](std::size_t order_of, std::size_t run_of, ImVec2 min, ImVec2 max, auto&& meets) {
        if (min.x >= max.x || min.y >= max.y) return;
        cells(min, max, [&](std::pair<int, int> key) {
            const auto found = grid.find(key);
            if (found == grid.end()) return;
            for (const std::size_t i : found->second) {
                const PlacedGlyph& g = placed[i];
                if (g.order >= order_of || g.run == run_of || texts[g.run].covered) continue;
                const auto core = shown_core(g);
                if (core && meets(core->first, core->second)) texts[g.run].covered = true;
            }
        });
    };
    for (const Shape& shape : shapes) {
        const ImVec2 min(std::min({shape.points[0].x, shape.points[1].x, shape.points[2].x}),
                         std::min({shape.points[0].y, shape.points[1].y, shape.points[2].y}));
        const ImVec2 max(std::max({shape.points[0].x, shape.points[1].x, shape.points[2].x}),
                         std::max({shape.points[0].y, shape.points[1].y, shape.points[2].y}));
        // Clipping first leaves only what is really drawn and bounds the number of cells walked
        // for a huge triangle.
        const auto [low, high] = clipped(min, max, shape.clip);
        // `placed.size()` stands for no run: there are never more texts than glyphs, so every run
        // index is below it.
        cover(shape.order, placed.size(), low, high, [&](ImVec2 core_min, ImVec2 core_max) {
            // The triangle shows only inside its own clip rectangle, so the core is cut to that
            // before the two are compared.
            const auto [a, b] = clipped(core_min, core_max, shape.clip);
            return a.x < b.x && a.y < b.y && triangle_meets_rect(shape.points, a, b);
        });
    }
    // A glyph counts as covering with its whole quad, not only its inked pixels.
    for (const PlacedGlyph& over : placed) {
        const auto [low, high] = clipped(over.min, over.max, over.clip);
        cover(over.order, over.run, low, high, [&](ImVec2 core_min, ImVec2 core_max) {
            return core_min.x < high.x && low.x < core_max.x && core_min.y < high.y && low.y < core_max.y;
        });
    }
    return texts;
}

// Needs a current toolkit context. Child windows are left out, being part of the window that holds
// them.
std::vector<DrawnWindow> shown_windows() {
    std::vector<DrawnWindow> out;
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    for (const ImGuiWindow* window : g.Windows) {
        if (!window->WasActive || window->Hidden || window->ParentWindow != nullptr) continue;
        out.push_back({window->Name, window->Pos, window->Size});
    }
    return out;
}

// One line for each item, fields parted by tabs, windows first. A window gives its name, position
// and size; a text gives its left, top, right and bottom, then 1 or 0 for cut sideways, cut
// vertically and covered, and its characters last.
std::string drawn_frame_report(const std::vector<DrawnWindow>& windows, const std::vector<DrawnText>& texts) {
    std::string out;
    char numbers[128];
    for (const DrawnWindow& window : windows) {
        std::snprintf(numbers, sizeof numbers, "\t%.0f\t%.0f\t%.0f\t%.0f\n", static_cast<double>(window.pos.x),
                      static_cast<double>(window.pos.y), static_cast<double>(window.size.x),
                      static_cast<double>(window.size.y));
        out += "fenetre\t" + window.name + numbers;
    }
    for (const DrawnText& text : texts) {
        std::snprintf(numbers, sizeof numbers, "texte\t%.1f\t%.1f\t%.1f\t%.1f\t%d\t%d\t%d\t",
                      static_cast<double>(text.min.x), static_cast<double>(text.min.y),
                      static_cast<double>(text.max.x), static_cast<double>(text.max.y), text.cut_sideways ? 1 : 0,
                      text.cut_vertically ? 1 : 0, text.covered ? 1 : 0);
        out += numbers + text.text + "\n";
    }
    return out;
}

// To be called after the toolkit has rendered and before its next frame begins, while the draw
// data is valid; otherwise it returns without writing.
void write_drawn_frame(const std::filesystem::path& path) {
    static std::string last;
    const ImDrawData* data = ImGui::GetDrawData();
    if (data == nullptr || !data->Valid) return;
    std::string report = drawn_frame_report(shown_windows(), drawn_texts(*data, *ImGui::GetIO().Fonts));
    if (report == last) return;
    // `last` changes only after a successful write, so a failed one is tried again at the next
    // call even if the picture stays the same.
    if (replace_file_unflushed(report, path)) last = std::move(report);
}

}  // namespace vq
