#pragma once
// The names of the cabinets, appliances and decor objects on the top plan:
// for each label in order of importance, which text to show (the full name,
// a shortened form or a truncation) and where (centred in its footprint, or
// beside it with a leader line), so that no two labels overlap and all stay
// inside the plan. The placement is computed without a window from the
// texts' measured sizes; the plan then draws it.

#include <imgui.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/readable_colors.h"

namespace vq {

struct LabelBox {
    ImVec2 min, max;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool operator==(const LabelBox&) const = default;
};

// Boxes that touch overlap.
bool boxes_overlap(const LabelBox& a, const LabelBox& b);

// One element's label, in drawing order.
struct PlanLabel {
    std::string text;
    LabelBox rect;  // the footprint's screen box
    float priority = 0;
    bool selected = false;
    Color32 text_color;  // of a label inside its footprint
};

struct PlacedLabel {
    std::string text;
    std::size_t source = 0;  // index of its PlanLabel
    LabelBox box;
    bool outside = false;
    ImVec2 anchor;      // outside: on the element's box, nearest the label's centre
    ImVec2 leader_end;  // outside: the anchor held inside the label's box
};

// "Réfrigérateur" → "Réfr."; pieces of 5 characters or fewer stay whole.
std::string abbreviate_piece(std::string_view piece);
// Each piece between "-" abbreviated.
std::string abbreviate_words(std::string_view word);
// The full text, its shortened form when different, then its first 12, 8
// and 5 characters followed by "…" when the text is longer than that plus one.
std::vector<std::string> label_candidates(std::string_view text);

// The text's size in the label font.
using LabelMeasure = std::function<ImVec2(std::string_view)>;

// Places the labels, the most important first, within `area` less 2 points
// and clear of the `taken` boxes (the walls' dimension texts).
std::vector<PlacedLabel> place_plan_labels(std::span<const PlanLabel> labels, LabelBox area,
                                           const LabelMeasure& measure, std::span<const LabelBox> taken = {});

// The label whose full text the tooltip shows at the pointer: the element
// under a placed label's box, else the topmost element under the pointer;
// none when there is none or its label shows the full text.
std::optional<std::size_t> label_tooltip_source(std::span<const PlanLabel> labels,
                                                std::span<const PlacedLabel> placed, ImVec2 pointer);

// Draws the placed labels (leader lines and boxes for those outside).
void draw_plan_labels(ImDrawList& painter, std::span<const PlanLabel> labels, std::span<const PlacedLabel> placed,
                      bool dark);

// The label font's size.
inline constexpr float plan_label_font_size = 11.0f;

}  // namespace vq
