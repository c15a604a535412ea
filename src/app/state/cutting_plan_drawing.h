#pragma once
// The drawing of one sheet layout in the cutting-plan view, computed without
// a window: the scale that fits the sheet in the space left, then every
// shape in painting order (sheet, offcuts, pieces, finished pieces, the
// piece on the machine, the numbered cuts) with its colour and size, and the
// hover text of the piece under the pointer. The window only paints it.
//
// Positions are in points from the top-left corner of the reserved area.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/nesting_result.h"
#include "nesting/saw_cut.h"
#include "render/math/vec.h"

namespace vq {

// A colour as 0xRRGGBB with its opacity (255 opaque).
struct SheetColour {
    std::uint32_t rgb = 0;
    std::uint8_t alpha = 255;

    bool operator==(const SheetColour&) const = default;
};

struct SheetShape {
    enum class Kind : std::uint8_t { Rect, Line, Circle, Text };
    Kind kind = Kind::Rect;
    Vec2f a;            // rectangle's first corner, line's start, circle's or text's centre
    Vec2f b;            // rectangle's second corner, line's end
    float size = 0;          // circle's radius, text's size in points
    std::optional<SheetColour> fill;
    std::optional<SheetColour> stroke;  // outline, line or text colour
    float stroke_width = 0;
    std::string text;

    bool operator==(const SheetShape&) const = default;
};

struct SheetDrawing {
    double scale = 0;         // points per millimetre
    Vec2f area;          // the size to reserve
    std::vector<SheetShape> shapes;  // later ones on top
    std::optional<std::string> hover;  // the text of the last piece under the pointer
};

// The drawing of `layout` (of `plan`) with `available` points left, the cuts
// of the layout and k, the current cut (0: none started). `pointer` is the
// pointer's position in the area while it hovers the area.
SheetDrawing plan_sheet_drawing(const NestingResult& plan, const SheetLayout& layout, std::span<const SawCut> cuts,
                                std::size_t k, Vec2f available, std::optional<Vec2f> pointer);

// The scale of a sheet in the available space: min((w − 20) / L, (h − 20) /
// W), the other quotient when one is not a number, at least 0.01.
double plan_sheet_scale(double available_width, double available_height, double sheet_length, double sheet_width);

}  // namespace vq
