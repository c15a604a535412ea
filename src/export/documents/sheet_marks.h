#pragma once
// The marked machining of a part sheet: drillings gathered into groups of
// identical holes, milled areas and joint operations, each with the mark
// ("A"…"Z", "A1"…) under which the views, the legend and the machining table
// show it; and the small drawing helpers of the sheet. Face-view coordinates:
// X along the part's width, Y along its length, from the corner where the
// part's box starts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "color/rgb.h"
#include "export/pdf/vector_drawing.h"
#include "model/built_part.h"

namespace vq {

// Colours shared by the sheet's drawings.
inline constexpr Rgb sheet_black{0, 0, 0};
inline constexpr Rgb sheet_white{1, 1, 1};
inline constexpr Rgb sheet_wood{0.97f, 0.94f, 0.87f};             // the part's material
inline constexpr Rgb sheet_grey35{0.35f, 0.35f, 0.35f};           // secondary texts
inline constexpr Rgb sheet_grey45{0.45f, 0.45f, 0.45f};           // frames, hatching, leaders
inline constexpr Rgb sheet_dark_grey{0.15f, 0.15f, 0.15f};        // chains, corner marks
inline constexpr Rgb sheet_area_blue{0.1f, 0.3f, 0.7f};           // milled areas and joints
inline constexpr Rgb sheet_area_fill{0.8f, 0.87f, 0.97f};
inline constexpr Rgb sheet_band_orange{0.9f, 0.42f, 0};           // edge bands
inline constexpr Rgb sheet_brown{0.55f, 0.40f, 0.22f};            // edge directions, grain

// The mark of the n-th operation from 0: "A"…"Z", then "A1"…"Z1", "A2"…
std::string machining_mark(std::size_t index);

struct DrillGroup {
    std::string mark;
    std::string label;                              // as stored, untranslated
    std::vector<std::array<double, 3>> positions;   // (X, Y, depth in the thickness from face 1)
    double diameter = 0;
    double depth = 0;
    Rgb colour;
    PartSide side = PartSide::Face1;
};

struct MachiningArea {
    std::string mark;
    std::string label;  // as stored, untranslated
    double x = 0;       // lower left corner
    double y = 0;
    double width = 0;   // along X, never negative
    double height = 0;  // along Y, never negative
    double depth = 0;
    std::uint8_t kind = 0;  // 0 groove, 1 rebate, 2 pocket, 3 cut-out
    PartSide side = PartSide::Face1;
};

struct InclinedOperation {
    std::string mark;
    std::string name;   // in the current language
    double x = 0;       // entry point along the width
    double y = 0;       // along the length
    double in_thickness = 0;  // from face 1
    double axis_length = 0;
    double axis_width = 0;
    double axis_normal = 0;
    double size1 = 0;   // diameter, or slot length
    double size2 = 0;   // slot width; 0 for a drilling
    double depth = 0;
    double spindle_angle = 0;  // degrees
    bool is_drilling = true;
    bool manual = false;
    bool on_joint_edge = false;  // a frame member's joint in the face plane
    PartSide entry_edge = PartSide::Haut;
};

// The kind's French word: "rainure", "feuillure", "poche" or "découpe"
// (any other kind counting as a groove), untranslated.
std::string_view area_kind_word(std::uint8_t kind);

// Whether an area is a dog-bone notch for a worktop bolt, which is dimensioned
// at its centre: its label begins with the notch's name in the current language.
bool is_dog_bone_notch(const MachiningArea& area);

// The point of an area that X and Y give: a notch's centre, else its lower
// left corner as seen in the view (on a mirrored view, the corner that is
// lower left once turned over).
struct AreaReference {
    double x = 0;
    double y = 0;
    bool centre = false;
};
AreaReference area_reference(const MachiningArea& area, double part_width, bool mirrored);

// Whether an edge of the part is mitred or bevelled.
bool on_slanted_edge(const BuiltPart& part, PartSide side);

// The group colour of the n-th drill group (eight colours in turn).
Rgb drill_group_colour(std::size_t index);

// The colour lightened towards white: 0.7 + 0.3 c per component, the fill of
// edge drillings.
Rgb lightened(const Rgb& colour);

// The part's drillings grouped by side, diameter, depth and label, groups in
// order of creation, the positions of each group sorted by Y then X.
std::vector<DrillGroup> drilling_groups(const BuiltPart& part);

// Walks a part's milling operations: `first_mark` is the mark index of the
// first area.
struct MachiningAreaCursor {
    std::size_t position = 0;
    std::size_t produced = 0;
    std::size_t first_mark = 0;
};
std::optional<MachiningArea> next_machining_area(const BuiltPart& part, MachiningAreaCursor& cursor);

// Every milling operation as an area, marks from `first_mark` on.
std::vector<MachiningArea> machining_areas(const BuiltPart& part, std::size_t first_mark);

// Walks a part's joint operations alike.
struct InclinedOperationCursor {
    std::size_t position = 0;
    std::size_t produced = 0;
    std::size_t first_mark = 0;
};
std::optional<InclinedOperation> next_inclined_operation(const BuiltPart& part, InclinedOperationCursor& cursor);

// The angle between the joint plane and the faces, in degrees to 0.1.
double joint_plane_angle(const InclinedOperation& op);

// Every joint operation, marks from `first_mark` on.
std::vector<InclinedOperation> inclined_operations(const BuiltPart& part, std::size_t first_mark);

// Sorted ascending, a value closer than 0.05 to the last one kept dropped.
std::vector<double> sorted_distinct_positions(std::vector<double> positions);

// "1:10", or "2:1" for a scale denominator below 1.
std::string scale_label(double denominator);

// A text item of the sheet's drawings: horizontal unless `vertical` (reading
// upwards, centred on y).
pdf::DrawItem sheet_text(std::string text, double x, double y, double size, pdf::PdfFont font, const Rgb& colour,
                         pdf::TextAlign align = pdf::TextAlign::Left, bool vertical = false);

// A left-aligned text of the sheet shortened with "…" to `room` points
// (`wrap_text` in its font and size), which it keeps as its room.
pdf::DrawItem fitted_sheet_text(std::string_view text, double room, double x, double y, double size, pdf::PdfFont font,
                                const Rgb& colour);

// A thin vertical break line at x from y − 3 to y + h + 3, zigzag at its middle.
void push_break_line(std::vector<pdf::DrawItem>& items, double x, double y, double h);

}  // namespace vq
