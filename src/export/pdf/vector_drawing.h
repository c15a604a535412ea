#pragma once
// Vector drawings laid out before they reach a page: lines, polylines and
// polygons, circles and texts in the drawing's own coordinates (points, y
// downwards), rendered at an offset onto a page, or painted on screen where
// hover markers give the tooltips of machining marks. Also the compound
// figures: dimensions with arrows and value, arrowheads, numbered bubbles.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "export/pdf/document.h"
#include "geom/point.h"

namespace vq::pdf {

enum class LineStyle : std::uint8_t {
    Solid = 0,        // 1 pt
    Thin = 1,         // 0.45 pt
    Dashed = 2,       // 0.45 pt, 3 on 1.6 off
    DashDot = 3,      // 0.45 pt, 9 1.6 1.2 1.6
    Heavy = 4,        // 2.6 pt
    AltDashDot = 5,   // drawn as DashDot
    LongDashDot = 6,  // 1.1 pt, 10 2 2 2
};

// The style byte of a filled shape drawn without outline.
inline constexpr std::uint8_t no_outline = 255;

inline std::uint8_t style_byte(LineStyle style) { return static_cast<std::uint8_t>(style); }

struct DrawItem {
    struct Line {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        Rgb colour;
        LineStyle style = LineStyle::Solid;
    };
    struct Polyline {
        std::vector<Point2> points;
        std::optional<Rgb> fill;
        Rgb colour;  // of the outline
        bool closed = false;
        std::uint8_t style = 0;  // a LineStyle, or no_outline
    };
    struct Circle {
        std::optional<Rgb> fill;
        double cx = 0;
        double cy = 0;
        double r = 0;
        Rgb colour;              // of the outline
        std::uint8_t style = 0;  // a LineStyle, or no_outline
    };
    struct Text {
        std::string text;
        double x = 0;  // anchor on the baseline
        double y = 0;
        double size = 0;
        Rgb colour;
        PdfFont font = PdfFont::Regular;  // Regular or Bold when vertical
        bool vertical = false;            // reads upwards, centred on y
        TextAlign align = TextAlign::Left;
        // The width the text was shortened to fit, 0 for none. The document
        // draws it as it is; a view that draws the text larger than its scale
        // shortens it to this width too.
        double room = 0;
    };

    std::variant<Line, Polyline, Circle, Text> shape;
};

// Draws the items in order, every position shifted by (dx, dy). A stroked
// item leaves the solid dash pattern behind it.
void page_draw_items(std::span<const DrawItem> items, PdfPage& page, double dx, double dy);

// The dimension between two points: extension lines, the dimension line at
// `offset` from them (positive: above a segment drawn left to right), arrows
// inside, or outside on leaders when the points are closer than 12 pt, and
// the value beside a line too short to hold it. Nothing for coincident points.
void push_dimension(std::vector<DrawItem>& items, double x1, double y1, double x2, double y2, double offset,
                    std::string_view text, double size, PdfFont font);

// A filled triangle 4.5 pt long and 2.8 pt wide whose tip is (x, y) and
// which points along the unit direction (dx, dy).
void push_arrowhead(std::vector<DrawItem>& items, double x, double y, double dx, double dy, const Rgb& colour);

// A white disc outlined in the colour, the text in bold 7 pt centred on it.
void push_bubble(std::vector<DrawItem>& items, double x, double y, std::string_view text, const Rgb& colour);
// The radius of the disc that `push_bubble` draws for the text.
double bubble_radius(std::string_view text);

// A hover target of a part-sheet drawing.
struct HoverMarker {
    enum class Kind : std::uint8_t { Point = 0, Segment = 1 };
    Kind kind = Kind::Point;
    double x1 = 0;  // the segment's ends
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    std::optional<std::array<double, 4>> clip;  // min x, min y, max x, max y of its face view
    std::string text;                           // the tooltip
    double anchor_x = 0;                        // the point
    double anchor_y = 0;
    double size = 0;  // drawn radius of the mark
};

struct HitSegment {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};
struct HitPoint {
    double x = 0;
    double y = 0;
    double radius = 0;
};
using HitGeometry = std::variant<HitSegment, HitPoint>;

// Where the pointer picks a marker at a zoom (screen units per point), in
// drawing units: a segment, or a point with a radius of 1.5 × its size + 2
// screen units, at most 12. Positions are kept inside the marker's clip.
HitGeometry hit_geometry(const HoverMarker& marker, double zoom);

}  // namespace vq::pdf
