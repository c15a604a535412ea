#pragma once
// The machining table of a part sheet as lines of text: one per milled area,
// per hole and per joint operation, under the marks the drawing shows them
// with. The PDF sheets print them, the on-screen sheet lists them and the
// assistants' machining tool returns them as objects whose keys are
// `machining_line_keys`.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/documents/sheet_marks.h"

namespace vq {

// Nine texts, in the table's column order.
struct MachiningLine {
    std::string mark;
    std::string operation;
    std::string face;             // the side X and Y refer to
    std::string x;                // mm, in the coordinates of the view that shows the side
    std::string y;
    std::string size;             // diameter or dimensions
    std::string depth;
    std::string in_thickness;     // "débouchant", "… de F1", or empty
    std::string reference_point;  // "centre" or "coin bas gauche"

    bool operator==(const MachiningLine&) const = default;
};

// The field names, in column order, as the lines are written in JSON.
inline constexpr std::array<std::string_view, 9> machining_line_keys{
    "mark", "operation", "face", "x", "y", "size", "depth", "in_thickness", "reference_point"};

// The line's texts in column order.
std::array<std::string_view, 9> machining_line_cells(const MachiningLine& line);

// The lines of a part: the areas, then every hole of the drill groups, then
// the joint operations (marked on after the groups and areas). Give the drill
// groups and areas that `piece_sheet_page` returned for the part.
std::vector<MachiningLine> machining_lines(const BuiltPart& part, std::span<const DrillGroup> drill_groups,
                                           std::span<const MachiningArea> areas);

}  // namespace vq
