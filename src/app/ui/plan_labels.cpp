/*
 * Finds room for element names on the plan, trading wording for space. Labels are taken by
 * priority, and each one tries its wordings from longest to shortest inside its element, then
 * around it with a leader line; if nothing is free, it is left out. A placed label keeps the index
 * of its source, so the tooltip search and the drawing must be given the same labels in the same
 * order as the placement. Boxes already placed are not moved for later labels.
 */
#include "app/ui/plan_labels.h"

#include <algorithm>
#include <array>
#include <compare>
#include <numeric>

#include "app/ui/interface_fonts.h"
#include "format/unicode.h"

namespace vq {

namespace plan_labels_detail {

// The byte offsets at which each character starts, and the text's length at the end.
std::vector<std::size_t> character_starts(std::string_view text) {
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    while (at < text.size()) {
        starts.push_back(at);
        // Advances by at least one byte, so the loop ends even if decoding reports a size of 0.
        at += std::max<std::size_t>(decode_utf8(text.substr(at)).size, 1);
    }
    starts.push_back(text.size());
    return starts;
}

std::size_t character_count(std::string_view text) { return character_starts(text).size() - 1; }

// The first n characters.
std::string_view first_characters(std::string_view text, std::size_t n) {
    const std::vector<std::size_t> starts = character_starts(text);
    // The last entry is the text's byte length, so an n beyond the character count gives the whole
    // text, and an empty text gives an empty one.
    return text.substr(0, starts[std::min(n, starts.size() - 1)]);
}

template <class Piece>
std::string map_pieces(std::string_view text, char separator, Piece piece) {
    std::string out;
    std::size_t start = 0;
    // Empty pieces are passed on too and each separator is copied back, so doubled spaces or
    // hyphens survive.
    while (true) {
        const std::size_t end = text.find(separator, start);
        out += piece(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        out.push_back(separator);
        start = end + 1;
    }
    return out;
}

ImVec2 clamp_into(ImVec2 p, const LabelBox& box) {
    return {std::clamp(p.x, box.min.x, box.max.x), std::clamp(p.y, box.min.y, box.max.y)};
}

bool inside(const LabelBox& box, const LabelBox& bounds) {
    return box.min.x >= bounds.min.x && box.min.y >= bounds.min.y && box.max.x <= bounds.max.x &&
           box.max.y <= bounds.max.y;
}

bool contains(const LabelBox& box, ImVec2 p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

// The padding is the total for both sides, and text_offset is half of it, which centres the text
// in its box. Changing one calls for changing the other.
const ImVec2 padding{6, 2};
const ImVec2 text_offset{3, 1};
constexpr float minimum_element = 14;
constexpr float margin = 2;
constexpr float gap = 4;

}  // namespace plan_labels_detail

bool boxes_overlap(const LabelBox& a, const LabelBox& b) {
    // Boxes that only touch count as overlapping.
    return a.max.x >= b.min.x && b.max.x >= a.min.x && a.max.y >= b.min.y && b.max.y >= a.min.y;
}

std::string abbreviate_piece(std::string_view piece) {
    // Four characters and a full stop already take five, so shorter pieces would gain nothing.
    // "Réfrigérateur" becomes "Réfr.", counted in characters rather than bytes.
    if (plan_labels_detail::character_count(piece) <= 5) return std::string(piece);
    return std::string(plan_labels_detail::first_characters(piece, 4)) + ".";
}

std::string abbreviate_words(std::string_view word) {
    // The parts of a hyphenated word are shortened one by one: "Lave-vaisselle" becomes
    // "Lave-vais.".
    return plan_labels_detail::map_pieces(word, '-', abbreviate_piece);
}

std::vector<std::string> label_candidates(std::string_view text) {
    std::vector<std::string> out{std::string(text)};
    std::string shortened = plan_labels_detail::map_pieces(text, ' ', abbreviate_words);
    if (shortened != text) out.push_back(std::move(shortened));
    const std::size_t count = plan_labels_detail::character_count(text);
    // The cuts are made from the full text, not from the abbreviated one. "Lave-vaisselle
    // encastrable" gives "Lave-vais. enca.", then "Lave-vaissel…", "Lave-vai…" and "Lave-…".
    for (const std::size_t n : {12u, 8u, 5u}) {
        // With the ellipsis a cut is n + 1 characters long, so a text of that length or less would
        // not get shorter.
        if (count <= n + 1) continue;
        std::string cut(plan_labels_detail::first_characters(text, n));
        while (!cut.empty() && (cut.back() == ' ' || cut.back() == '\t' || cut.back() == '\n')) cut.pop_back();
        out.push_back(cut + "…");
    }
    return out;
}

std::vector<PlacedLabel> place_plan_labels(std::span<const PlanLabel> labels, LabelBox area,
                                           const LabelMeasure& measure, std::span<const LabelBox> taken) {
    using namespace plan_labels_detail;
    const LabelBox bounds{{area.min.x + margin, area.min.y + margin}, {area.max.x - margin, area.max.y - margin}};
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Highest priority first, and equal priorities keep their input order, so the layout does not
    // flicker between them. std::strong_order is total even over floating-point values with NaN,
    // which keeps the comparison valid for the sort.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::strong_order(labels[a].priority, labels[b].priority) > 0;
    });
    std::vector<PlacedLabel> placed;
    // Reads the placed list by reference, so each label is tested against those accepted before
    // it.
    const auto free_at = [&](const LabelBox& box) {
        if (!inside(box, bounds)) return false;
        if (std::any_of(taken.begin(), taken.end(), [&](const LabelBox& other) { return boxes_overlap(box, other); }))
            return false;
        return std::none_of(placed.begin(), placed.end(),
                            [&](const PlacedLabel& other) { return boxes_overlap(box, other.box); });
    };
    for (const std::size_t index : order) {
        const PlanLabel& label = labels[index];
        const LabelBox& rect = label.rect;
        // The longer side decides, so a long thin element still gets a label; a selected one is
        // tried at any size.
        if (!label.selected && std::max(rect.width(), rect.height()) < minimum_element) continue;
        const std::vector<std::string> candidates = label_candidates(label.text);
        std::vector<ImVec2> sizes;
        for (const std::string& candidate : candidates) {
            const ImVec2 text = measure(candidate);
            sizes.push_back({text.x + padding.x, text.y + padding.y});
        }
        const ImVec2 centre{(rect.min.x + rect.max.x) / 2, (rect.min.y + rect.max.y) / 2};
        bool done = false;
        // All wordings are tried inside before any is tried outside, so a shortened name in the
        // element is preferred to the full name beside it.
        for (std::size_t c = 0; c < candidates.size() && !done; ++c) {
            const ImVec2 size = sizes[c];
            const LabelBox box{{centre.x - size.x / 2, centre.y - size.y / 2},
                               {centre.x + size.x / 2, centre.y + size.y / 2}};
            if (rect.width() - 2 >= size.x && rect.height() >= size.y && free_at(box)) {
                placed.push_back({candidates[c], index, box, false, {}, {}});
                done = true;
            }
        }
        const float left = rect.min.x - gap, top = rect.min.y - gap;
        const float right = rect.max.x + gap, bottom = rect.max.y + gap;
        // Here the wording is the outer loop: the full text is tried in all eight places before a
        // shorter one is considered.
        for (std::size_t c = 0; c < candidates.size() && !done; ++c) {
            const float w = sizes[c].x, h = sizes[c].y;
            const std::array<ImVec2, 8> corners{{
                {centre.x - w / 2, top - h},     // above
                {centre.x - w / 2, bottom},      // below
                {right, centre.y - h / 2},       // right
                {left - w, centre.y - h / 2},    // left
                {right, top - h},                // above right
                {left - w, top - h},             // above left
                {right, bottom},                 // below right
                {left - w, bottom},              // below left
            }};
            for (const ImVec2 corner : corners) {
                const LabelBox box{corner, {corner.x + w, corner.y + h}};
                if (!free_at(box)) continue;
                const ImVec2 box_centre{corner.x + w / 2, corner.y + h / 2};
                // The leader joins the element's point nearest the label's centre to the label's
                // point nearest that anchor. For an element from (0, 0) to (100, 10) with a label
                // 60 × 16 above it, the box spans y from -20 to -4, so the line runs from (50, 0)
                // to (50, -4).
                const ImVec2 anchor = clamp_into(box_centre, rect);
                placed.push_back({candidates[c], index, box, true, anchor, clamp_into(anchor, box)});
                done = true;
                break;
            }
        }
    }
    return placed;
}

std::optional<std::size_t> label_tooltip_source(std::span<const PlanLabel> labels,
                                                std::span<const PlacedLabel> placed, ImVec2 pointer) {
    std::optional<std::size_t> source;
    // Labels are searched before elements, so a label lying over another element answers for its
    // own source.
    for (const PlacedLabel& label : placed) {
        if (plan_labels_detail::contains(label.box, pointer)) {
            source = label.source;
            break;
        }
    }
    if (!source) {
        // Runs backwards, so where elements overlap the last in the list is chosen.
        for (std::size_t i = labels.size(); i-- > 0;) {
            if (plan_labels_detail::contains(labels[i].rect, pointer)) {
                source = i;
                break;
            }
        }
    }
    if (!source) return std::nullopt;
    const auto shown = std::find_if(placed.begin(), placed.end(),
                                    [&](const PlacedLabel& label) { return label.source == *source; });
    // No tooltip is needed when the full text is on the plan. A shortened label, or an element
    // whose label found no place, gives its index.
    if (shown != placed.end() && shown->text == labels[*source].text) return std::nullopt;
    return source;
}

void draw_plan_labels(ImDrawList& painter, std::span<const PlanLabel> labels, std::span<const PlacedLabel> placed,
                      bool dark) {
    ImFont* font = ui_font(FontFamily::Proportional, plan_label_font_size);
    const ImU32 grey = to_imgui_color(rgb(120, 120, 120));
    const ImU32 fill = to_imgui_color(dark ? Color32{27, 31, 38, 230} : Color32{235, 235, 235, 235});
    const ImU32 outline = to_imgui_color(rgb(150, 150, 150));
    const ImU32 outside_text = to_imgui_color(dark ? rgb(230, 230, 230) : rgb(30, 30, 30));
    for (const PlacedLabel& label : placed) {
        // ImGui paints in call order: the leader and its dot come first, the backing box covers
        // what lies under it, and the text goes on top. A label inside its element has no backing
        // and takes the element's own text colour.
        if (label.outside) {
            painter.AddLine(label.anchor, label.leader_end, grey, 1.0f);
            painter.AddCircleFilled(label.anchor, 2.0f, grey);
            painter.AddRectFilled(label.box.min, label.box.max, fill, 3.0f);
            painter.AddRect(label.box.min, label.box.max, outline, 3.0f, 0, 1.0f);
        }
        const ImU32 color = label.outside ? outside_text : to_imgui_color(labels[label.source].text_color);
        const std::string text = interface_text(label.text);
        painter.AddText(font, plan_label_font_size,
                        {label.box.min.x + plan_labels_detail::text_offset.x,
                         label.box.min.y + plan_labels_detail::text_offset.y},
                        color, text.c_str());
    }
}

}  // namespace vq
