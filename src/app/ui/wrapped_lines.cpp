#include "app/ui/wrapped_lines.h"

#include <imgui_internal.h>

namespace vq {

// The walk of the toolkit's wrapped text: a wrap position is sought at the
// start of the text and after each wrap (not after a line break, so a wrap
// position found before a break still holds after it); at a wrap the blanks
// that follow and one line break are skipped.
std::vector<WrappedLine> wrap_lines(const ImFont& font, float size, std::string_view text, float wrap_width) {
    std::vector<WrappedLine> lines;
    const float scale = size / font.FontSize;
    const char* const start = text.data();
    const char* const end = start + text.size();
    const char* s = start;
    const char* line = start;
    const char* wrap_at = nullptr;
    const auto close_line = [&](const char* at) {
        lines.push_back({std::size_t(line - start), std::size_t(at - start)});
    };
    while (s < end) {
        if (wrap_at == nullptr) {
            wrap_at = font.CalcWordWrapPositionA(scale, s, end, wrap_width);
            // Too narrow for anything: one byte goes on the line all the same.
            if (wrap_at == s) ++wrap_at;
        }
        if (s >= wrap_at) {
            close_line(s);
            wrap_at = nullptr;
            while (s < end) {
                const char c = *s;
                if (ImCharIsBlankA(c)) {
                    ++s;
                } else if (c == '\n') {
                    ++s;
                    break;
                } else {
                    break;
                }
            }
            line = s;
            continue;
        }
        const char* before = s;
        unsigned int c = static_cast<unsigned char>(*s);
        if (c < 0x80) {
            ++s;
        } else {
            s += ImTextCharFromUtf8(&c, s, end);
            if (c == 0) {
                s = before;
                break;
            }
        }
        if (c == '\n') {
            close_line(before);
            line = s;
        }
    }
    close_line(s);
    return lines;
}

void draw_wrapped_lines(ImDrawList& list, const ImFont& font, float size, ImVec2 pos, ImU32 color,
                        std::string_view text, const std::vector<WrappedLine>& lines) {
    if ((color & IM_COL32_A_MASK) == 0) return;
    const ImU32 untinted = color | ~IM_COL32_A_MASK;
    const float scale = size / font.FontSize;
    const ImVec2 clip_min = list.GetClipRectMin();
    const ImVec2 clip_max = list.GetClipRectMax();
    const float x0 = IM_FLOOR(pos.x);
    float y = IM_FLOOR(pos.y);
    for (std::size_t i = 0; i < lines.size(); ++i, y += size) {
        // A line height of room on either side: a pictograph may stand out of its line.
        if (y - size > clip_max.y) break;
        if (y + 2 * size < clip_min.y) continue;
        const char* s = text.data() + lines[i].begin;
        const char* const end = text.data() + lines[i].end;
        float x = x0;
        while (s < end) {
            unsigned int c = static_cast<unsigned char>(*s);
            if (c < 0x80) {
                ++s;
            } else {
                s += ImTextCharFromUtf8(&c, s, end);
                if (c == 0) break;
            }
            if (c == '\r') continue;
            const ImFontGlyph* glyph = font.FindGlyph(static_cast<ImWchar>(c));
            if (glyph == nullptr) continue;
            if (glyph->Visible) {
                const float x1 = x + glyph->X0 * scale;
                const float x2 = x + glyph->X1 * scale;
                if (x1 <= clip_max.x && x2 >= clip_min.x) {
                    list.PrimReserve(6, 4);
                    list.PrimRectUV(ImVec2(x1, y + glyph->Y0 * scale), ImVec2(x2, y + glyph->Y1 * scale),
                                    ImVec2(glyph->U0, glyph->V0), ImVec2(glyph->U1, glyph->V1),
                                    glyph->Colored ? untinted : color);
                }
            }
            x += glyph->AdvanceX * scale;
        }
    }
}

}  // namespace vq
