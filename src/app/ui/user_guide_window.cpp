/*
 * Draws the user guide: a search row above a resizable chapter list and the chapter being read,
 * all working on one GuideState. The body runs search, list, then content, so that a new search
 * word or a clicked chapter already counts for the chapter drawn in the same frame. A chapter
 * change sets `current` and `scroll_to_top` together, and the content pane uses up the flag.
 * Chapter lines are classified and handed to renderers; notes, bullets, numbered lines and
 * paragraphs end in `guide_rich_text`, which places the words itself.
 */
#include "app/ui/user_guide_window.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/pointer_drag.h"
#include "app/ui/readable_colors.h"
#include "app/ui/text_field.h"
#include "app/ui/tool_window.h"
#include "app/ui/visual_style.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "app/ui/ui_text.h"

namespace vq {

namespace user_guide_window_detail {

constexpr float chapter_width_limit = 760;
constexpr float subheading_size = 17;
// A translucent yellow, premultiplied: the toolkit takes it straight.
const ImU32 highlight_fill = to_imgui_color(Color32{110, 91, 0, 110});


// Code wins over bold when a run is both. The three fonts share the body size, so pieces of
// different styles fit the one line height that `guide_rich_text` uses.
ImFont* run_font(const GuideRun& run) {
    const float size = current_visual_style().body_size;
    if (run.code) return ui_font(FontFamily::Monospace, size);
    if (run.bold) return ui_font(title_font_family(), size);
    return ui_font(FontFamily::Proportional, size);
}

// One word or space of a line, ready to place.
struct Piece {
    std::string text;
    ImFont* font = nullptr;
    bool highlighted = false;
    bool code = false;
    bool space = false;
};

// Cuts a line three times over: into styled runs, into matched and unmatched spans, then into
// words and stretches of spaces. "a  bc" gives "a", two spaces as one piece, and "bc". A word that
// changes style or match halfway becomes pieces with no space piece between them.
std::vector<Piece> line_pieces(std::string_view text, std::string_view search) {
    std::vector<Piece> pieces;
    for (const GuideRun& run : guide_inline_runs(text)) {
        ImFont* font = run_font(run);
        for (const GuideSpan& span : guide_highlight_spans(run.text, search)) {
            const std::string shown = interface_text(span.text);
            std::size_t at = 0;
            // The byte at `at` matches its own kind, so `end` moves on by at least one and the
            // loop ends.
            while (at < shown.size()) {
                const bool space = shown[at] == ' ';
                std::size_t end = at;
                while (end < shown.size() && (shown[end] == ' ') == space) ++end;
                pieces.push_back({shown.substr(at, end - at), font, span.highlighted, run.code, space});
                at = end;
            }
        }
    }
    return pieces;
}

}  // namespace user_guide_window_detail

float guide_bullet_indent(int level) { return std::round(static_cast<float>(level) * 12.0f * 32.0f) / 32.0f; }

void guide_rich_text(std::string_view text, std::string_view search, float wrap_width) {
    using namespace user_guide_window_detail;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return;
    const std::vector<Piece> pieces = line_pieces(text, search);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float wrap = std::max(wrap_width > 0 ? wrap_width : ImGui::GetContentRegionAvail().x, 40.0f);
    const float font_size = current_visual_style().body_size;
    const float line_height = font_size + 3;
    const VisualStyle& style = current_visual_style();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    float x = 0, y = 0, widest = 0;
    for (const Piece& piece : pieces) {
        ImFont* font = piece.font != nullptr ? piece.font : ImGui::GetFont();
        const ImVec2 size = font->CalcTextSizeA(font_size, FLT_MAX, 0, piece.text.c_str(), piece.text.c_str() + piece.text.size());
        if (piece.space) {
            if (x > 0) x += size.x;  // a line never starts with a space
            // A space never starts a new line itself; the next word's test decides, and `widest`
            // leaves out the spaces that trail at a line's end.
            continue;
        }
        // With a wrap of 100, a word of 30 at x = 80 would reach 110 and goes to the next line.
        // The test on `x` leaves a word wider than the wrap at the start of its line instead of
        // putting an empty line before it.
        if (x > 0 && x + size.x > wrap) {
            x = 0;
            y += line_height;
        }
        const ImVec2 at(origin.x + x, origin.y + y);
        if (piece.highlighted) draw->AddRectFilled(at, ImVec2(at.x + size.x, at.y + line_height), highlight_fill);
        if (piece.code) draw->AddRectFilled(at, ImVec2(at.x + size.x, at.y + line_height), to_imgui_color(style.code_background));
        draw->AddText(font, font_size, at, ImGui::GetColorU32(ImGuiCol_Text), piece.text.c_str(),
                      piece.text.c_str() + piece.text.size());
        x += size.x;
        widest = std::max(widest, x);
    }
    // The draw list calls move no cursor, so this item claims the space, and a note's frame is
    // sized from its rectangle. `y` is the top of the last line, hence one more line height. The
    // width is held to the wrap so that an overlong word does not widen the window's content.
    ImGui::Dummy(ImVec2(std::min(widest, wrap), y + line_height));
}

void guide_note_line(std::string_view text, std::string_view search, float width) {
    guide_rich_text(text, search, width);
}

void guide_numbered_line(int number, std::string_view text, std::string_view search) {
    ImGui::Dummy(ImVec2(4, 0));
    ImGui::SameLine(0, 0);
    ImGui::TextUnformatted(fill_placeholders("{}.", {std::to_string(number)}).c_str());
    // On the same row, the text's origin lies right of the number and the width left is measured
    // from there: wrapped lines hang under the first word, not under the number.
    ImGui::SameLine();
    guide_rich_text(text, search);
}

void guide_bullet_line(int level, std::string_view text, std::string_view search) {
    ImGui::Dummy(ImVec2(guide_bullet_indent(level), 0));
    ImGui::SameLine(0, 0);
    ImGui::TextUnformatted("•");
    ImGui::SameLine();
    guide_rich_text(text, search);
}

void guide_search_bar(std::string& search) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Rechercher :").c_str());
    ImGui::SameLine();
    char buffer[512];
    // At most 511 bytes go into the field, which leaves room for the terminating zero. `search`
    // itself is replaced only when the field reports an edit, so drawing alone never shortens it.
    const std::size_t length = std::min(search.size(), sizeof buffer - 1);
    std::copy_n(search.data(), length, buffer);
    buffer[length] = '\0';
    ImGui::SetNextItemWidth(260);
    if (ImGui::InputTextWithHint("##guide_search", ui_text("mot du guide…").c_str(), buffer, sizeof buffer,
                                 ImGuiInputTextFlags_CallbackCharFilter, drop_stand_ins_typed)) {
        search = buffer;
    }
    if (!search.empty()) {
        ImGui::SameLine();
        if (ImGui::Button("✕")) search.clear();
    }
    ImGui::SameLine();
    ImGui::TextDisabled("%s", ui_text("(F1 ouvre ou ferme ce guide)").c_str());
}

std::optional<std::size_t> guide_chapter_list(const GuideState& guide) {
    std::optional<std::size_t> clicked;
    const std::vector<std::size_t> listed = guide_filtered_chapters(guide);
    for (const std::size_t index : listed) {
        // The identifier is the chapter's own index, not its row, so chapters with equal titles
        // stay apart while the search narrows the list. The index returned is the same: with
        // chapters 2 and 5 listed, a click on the second row gives 5.
        ImGui::PushID(static_cast<int>(index));
        // A title longer than the panel is wide goes on over further lines
        // rather than being cut at the panel's edge.
        const std::string title = interface_text(guide.chapters[index].title);
        if (wrapped_selectable(title, index == guide.current)) clicked = index;
        ImGui::PopID();
    }
    if (listed.empty()) ImGui::TextWrapped("%s", ui_text("Aucun chapitre ne contient ce mot.").c_str());
    return clicked;
}

void guide_chapter_nav(GuideState& guide) {
    bool first = true;
    if (guide.current > 0) {
        first = false;
        if (ImGui::Button(ui_text("← Chapitre précédent").c_str())) {
            --guide.current;
            guide.scroll_to_top = true;
        }
    }
    // Written as a sum because `size() - 1` would wrap round to a huge value for an empty guide.
    if (guide.current + 1 < guide.chapters.size()) {
        if (!first) ImGui::SameLine();
        if (ImGui::Button(ui_text("Chapitre suivant →").c_str())) {
            ++guide.current;
            guide.scroll_to_top = true;
        }
    }
}

void guide_chapter_view(const GuideChapter& chapter, GuideState& guide) {
    using namespace user_guide_window_detail;
    const VisualStyle& style = current_visual_style();
    const float width = std::min(ImGui::GetContentRegionAvail().x, chapter_width_limit);
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    ImGui::PushFont(ui_font(title_font_family(), style.heading_size));
    ImGui::TextWrapped("%s", interface_text(chapter.title).c_str());
    ImGui::PopFont();
    ImGui::Dummy(ImVec2(0, 6));
    const std::string_view search = trim_white_space(guide.search);
    for (const std::string& raw : chapter.lines) {
        const GuideLine line = classify_guide_line(raw);
        switch (line.kind) {
            case GuideLine::Kind::Gap: ImGui::Dummy(ImVec2(0, 4)); break;
            case GuideLine::Kind::Subheading:
                ImGui::Dummy(ImVec2(0, 8));
                ImGui::PushFont(ui_font(title_font_family(), subheading_size));
                ImGui::TextWrapped("%s", interface_text(line.text).c_str());
                ImGui::PopFont();
                break;
            case GuideLine::Kind::Note: {
                // The note is drawn first on the upper channel, its frame
                // then under it once its height is known.
                ImDrawList* draw = ImGui::GetWindowDrawList();
                draw->ChannelsSplit(2);
                draw->ChannelsSetCurrent(1);
                const ImVec2 top = ImGui::GetCursorScreenPos();
                // Eight points of padding on each side, which is why the text gets `width - 16`
                // and the frame ends 8 below it.
                ImGui::SetCursorScreenPos(ImVec2(top.x + 8, top.y + 8));
                guide_note_line(line.text, search, width - 16);
                const float bottom = ImGui::GetItemRectMax().y + 8;
                draw->ChannelsSetCurrent(0);
                draw->AddRectFilled(top, ImVec2(top.x + width, bottom), to_imgui_color(style.faint_background), 4);
                draw->AddRect(top, ImVec2(top.x + width, bottom), to_imgui_color(style.separator), 4);
                draw->ChannelsMerge();
                // Back to the corner, then one item as large as the frame, so that the next line
                // starts below it. Two text lines of 17 points make it 34 + 16 = 50 high.
                ImGui::SetCursorScreenPos(top);
                ImGui::Dummy(ImVec2(width, bottom - top.y));
                break;
            }
            case GuideLine::Kind::Bullet: guide_bullet_line(line.level, line.text, search); break;
            case GuideLine::Kind::Numbered: guide_numbered_line(line.number, line.text, search); break;
            case GuideLine::Kind::Paragraph: guide_rich_text(line.text, search); break;
        }
    }
    ImGui::Dummy(ImVec2(0, 12));
    guide_chapter_nav(guide);
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
}

void guide_chapter_pane(const GuideState& guide, std::optional<std::size_t>& clicked) {
    if (const std::optional<std::size_t> chosen = guide_chapter_list(guide)) clicked = chosen;
}

void guide_content_pane(GuideState& guide) {
    // Covers a guide without chapters too, where `current` = 0 is already out of range.
    if (guide.current >= guide.chapters.size()) return;
    if (guide.scroll_to_top) {
        ImGui::SetScrollY(0);
        guide.scroll_to_top = false;
    }
    guide_chapter_view(guide.chapters[guide.current], guide);
}

void guide_window_body(GuideState& guide) {
    guide_search_bar(guide.search);
    ImGui::Separator();
    // The side panel: 250 points at first, never under 96, resized by its
    // edge. The chapter beside it keeps at least as much, so that the edge
    // stays inside the window however far it is dragged and however narrow
    // the window becomes; the width the user gave comes back with the room.
    static float side_width = 250;
    constexpr float least = 96, splitter = 6;
    // With 700 points to share, the panel may take 700 - 6 - 96 = 598. With 150 the difference is
    // 48, and the outer `max` lifts it to 96, since `std::clamp` needs a lower bound no greater
    // than the upper.
    const float widest = std::max(least, ImGui::GetContentRegionAvail().x - splitter - least);
    const float shown = std::clamp(side_width, least, widest);
    ImGui::BeginChild("guide_chapters", ImVec2(shown, 0), true);
    std::optional<std::size_t> clicked;
    guide_chapter_pane(guide, clicked);
    if (clicked) {
        guide.current = *clicked;
        guide.scroll_to_top = true;
    }
    ImGui::EndChild();
    ImGui::SameLine(0, 0);
    if (const auto moved = edge_handle("guide_splitter", splitter, ImGui::GetContentRegionAvail().y)) {
        // Counted from the width shown, not the one remembered, so in a narrow window the edge
        // follows the pointer at once.
        side_width = std::clamp(shown + *moved, least, widest);
    }
    ImGui::SameLine(0, 0);
    ImGui::BeginChild("guide_content", ImVec2(0, 0), false);
    guide_content_pane(guide);
    ImGui::EndChild();
}

void show_user_guide_window(GuideState& guide, bool& open) {
    if (!open) return;
    // The toolkit takes the window's identity from "###guide" alone, so its place and size survive
    // a change of language in the title.
    const std::string title = ui_text("Guide d'utilisation") + "###guide";
    keep_in_main_window(title, ImVec2(980, 640));
    if (begin_closable_window(title, &open)) guide_window_body(guide);
    ImGui::End();
}

}  // namespace vq
