#include "app/ui/ui_text.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <vector>

#include "app/ui/interface_fonts.h"
#include "app/ui/readable_colors.h"
#include "app/ui/selection_rows.h"
#include "app/ui/visual_style.h"
#include "app/ui/wrapped_lines.h"
#include "format/language.h"
#include "format/unicode.h"
#include "i18n/compound.h"
#include "i18n/translate.h"

namespace vq {

std::string ui_text(std::string_view french) { return interface_text(translate(french, current_language())); }

std::string ui_name(std::string_view name) { return interface_text(translate_compound(name, current_language())); }

void coloured_text(ImU32 colour, std::string_view text) {
    const std::string shown = interface_text(text);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(shown.c_str());
    ImGui::PopStyleColor();
}

void status_line(ImU32 colour, std::string_view text) {
    if (text.empty()) {
        ImGui::Dummy(ImVec2(0, ImGui::GetTextLineHeight()));
    } else {
        coloured_within_view(colour, text);
    }
}

bool literal_button(const char* id, std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const ImVec2 size = ImGui::CalcTextSize(begin, end, false);
    const bool clicked = ImGui::Button(id, ImVec2(size.x + 2 * padding.x, size.y + 2 * padding.y));
    const ImVec2 at = ImGui::GetItemRectMin();
    ImGui::RenderText(ImVec2(at.x + padding.x, at.y + padding.y), begin, end, false);
    return clicked;
}

bool literal_selectable(const char* id, std::string_view text, bool selected, float width) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const ImVec2 size = ImGui::CalcTextSize(begin, end, false);
    const bool clicked = selectable(id, selected, 0, ImVec2(width != 0 ? width : size.x, 0));
    const ImVec2 at = ImGui::GetItemRectMin();
    ImGui::RenderText(ImVec2(at.x, at.y + (ImGui::GetItemRectSize().y - size.y) / 2), begin, end, false);
    return clicked;
}

void coloured_wrapped(ImU32 colour, std::string_view text) {
    const std::string shown = interface_text(text);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextWrapped("%s", shown.c_str());
    ImGui::PopStyleColor();
}

namespace ui_text_detail {

// The widest a hover text goes before it wraps, in ems.
constexpr float hover_text_ems = 40;

ImU32 weak_colour() {
    const VisualStyle& style = current_visual_style();
    return to_imgui_color(style.weak_text.value_or(style.text));
}

}  // namespace ui_text_detail

void weak_text(std::string_view text) { coloured_text(ui_text_detail::weak_colour(), text); }

void weak_wrapped(std::string_view text) { coloured_wrapped(ui_text_detail::weak_colour(), text); }

void wrapped_within_view(std::string_view text) {
    ImGui::PushTextWrapPos(ImGui::GetWindowContentRegionMax().x + ImGui::GetScrollX());
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
}

void coloured_within_view(ImU32 colour, std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    wrapped_within_view(interface_text(text));
    ImGui::PopStyleColor();
}

void weak_within_view(std::string_view text) { coloured_within_view(ui_text_detail::weak_colour(), text); }

void strong_text(std::string_view text) { coloured_text(to_imgui_color(current_visual_style().strong_text), text); }

void warning_text(std::string_view text) {
    coloured_wrapped(to_imgui_color(current_visual_style().warning_text), text);
}

void hover_text(std::string_view text) {
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    std::string shown = interface_text(text);
    // A long hint wraps at a reading width instead of running off the screen.
    const float wrap_width = ImGui::GetFontSize() * ui_text_detail::hover_text_ems;
    // A text longer than the screen holds (a name of thousands of words) is
    // cut where the screen ends: nothing past it could be read, and the
    // toolkit would give its glyphs more vertices than a window can hold.
    const float screen_lines = ImGui::GetIO().DisplaySize.y / ImGui::GetTextLineHeightWithSpacing();
    const auto lines_held = static_cast<std::size_t>(std::max(1.0f, screen_lines - 2));
    // Only a text of several bytes a line can be that long: the shorter
    // hints are not wrapped a second time.
    if (shown.size() > lines_held * 8) {
        const std::vector<WrappedLine> lines = wrap_lines(*ImGui::GetFont(), ImGui::GetFontSize(), shown, wrap_width);
        if (lines.size() > lines_held) shown = shown.substr(0, lines[lines_held - 1].end) + "…";
    }
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(wrap_width);
    ImGui::TextUnformatted(shown.c_str());
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

void hover_hint(std::string_view french) { hover_text(translate(french, current_language())); }

std::size_t most_that_fit(std::size_t count, const std::function<bool(std::size_t)>& fits) {
    if (count == 0 || !fits(1)) return 0;
    std::size_t fitting = 1;
    std::size_t too_many = 0;  // none found yet
    while (too_many == 0 && fitting < count) {
        const std::size_t next = std::min(fitting * 2, count);
        if (fits(next)) {
            fitting = next;
        } else {
            too_many = next;
        }
    }
    while (too_many != 0 && too_many - fitting > 1) {
        const std::size_t middle = fitting + (too_many - fitting) / 2;
        if (fits(middle)) {
            fitting = middle;
        } else {
            too_many = middle;
        }
    }
    return fitting;
}

std::string shortened_to(ImFont* font, float size, std::string_view text, float width) {
    // The end of each character, so that the cut never splits a UTF-8
    // sequence, found only as far as the search asks.
    std::vector<std::size_t> ends;
    std::string_view rest = text;
    const auto has = [&](std::size_t count) {
        while (ends.size() < count && !rest.empty()) {
            ends.push_back(text.size() - rest.size() + decode_utf8(rest).size);
            rest = text.substr(ends.back());
        }
        return ends.size() >= count;
    };
    const auto candidate = [&](std::size_t kept) {
        return std::string(text.substr(0, kept == 0 ? 0 : ends[kept - 1])) + "…";
    };
    const std::size_t kept = most_that_fit(text.size(), [&](std::size_t count) {
        return has(count) && font->CalcTextSizeA(size, FLT_MAX, 0, candidate(count).c_str()).x <= width;
    });
    return candidate(kept);
}

std::string fitted_to(std::string_view text, float width) {
    const std::string whole(text);
    if (ImGui::CalcTextSize(whole.c_str()).x <= width) return whole;
    return shortened_to(ImGui::GetFont(), ImGui::GetFontSize(), text, width);
}

std::string shorten_message(std::string_view message, float room,
                            const std::function<float(std::string_view)>& measure) {
    if (measure(message) <= room) return std::string(message);
    // Character starts, so that the cut never splits a UTF-8 sequence.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < message.size(); ++i) {
        if ((static_cast<unsigned char>(message[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    if (starts.size() < 2) return {};
    // The end of `kept` characters; the fewer, the narrower. A message of any
    // length (a project's name) is measured only about as far as its room is
    // wide.
    const auto shortened = [&](std::size_t kept) {
        return "…" + std::string(message.substr(starts[starts.size() - kept]));
    };
    const std::size_t fitting =
        most_that_fit(starts.size() - 1, [&](std::size_t kept) { return measure(shortened(kept)) <= room; });
    if (fitting == 0) return {};
    return shortened(fitting);
}

std::string shorten_message(std::string_view message, float room) {
    return shorten_message(message, room, [](std::string_view part) {
        return ImGui::CalcTextSize(part.data(), part.data() + part.size()).x;
    });
}

// The face between the frame's padding on either side, then the arrow,
// whose box is as wide as the frame is high.
float combo_width(float text_width) {
    return text_width + 2 * ImGui::GetStyle().FramePadding.x + ImGui::GetFrameHeight();
}

bool begin_combo(const char* id, std::string_view face, ImGuiComboFlags flags) {
    // The face's room as the toolkit clips it: from the padding to the arrow.
    const float room = ImGui::CalcItemWidth() - ImGui::GetStyle().FramePadding.x - ImGui::GetFrameHeight();
    return ImGui::BeginCombo(id, fitted_to(face, room).c_str(), flags);
}

}  // namespace vq
