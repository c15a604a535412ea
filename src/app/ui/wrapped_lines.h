#pragma once
// A long text wrapped once into lines, the toolkit's own way, and drawn line
// by line: a frame then draws only the lines inside the visible area. The
// toolkit's wrapped text measures and walks the whole text in every frame and
// makes vertices for every glyph it passes, so a text of a megabyte costs
// seconds a frame and overflows a draw list.

#include <imgui.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace vq {

// The bytes of one drawn line, its blanks at a wrap and its line break left out.
struct WrappedLine {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The lines of `text` as the toolkit's wrapped text draws it with `font` at
// `size`, wrapping at `wrap_width`.
std::vector<WrappedLine> wrap_lines(const ImFont& font, float size, std::string_view text, float wrap_width);

// Draws into `list` the lines of `text` (from `wrap_lines`) that meet the
// list's clip rectangle, the first one at `pos`, each a line height below
// the one before, glyph for glyph where the toolkit's wrapped text puts them.
void draw_wrapped_lines(ImDrawList& list, const ImFont& font, float size, ImVec2 pos, ImU32 color,
                        std::string_view text, const std::vector<WrappedLine>& lines);

}  // namespace vq
