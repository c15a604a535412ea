#pragma once
// The outline of a free panel in its own plane: u along the length from 0 to
// L, v along the width from 0 to W. Corners 0 (0,0), 1 (L,0), 2 (L,W), 3 (0,W).

#include <array>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace vq {

// The four sides: `Bas` u = 0, `Haut` u = L, `Gauche` v = 0, `Droite` v = W.
enum class PanelEdge : std::uint8_t { Haut, Bas, Gauche, Droite };

struct CornerTreatment {
    struct Square {
        bool operator==(const Square&) const = default;
    };
    struct Chamfer {  // a straight cut `a` along u by `b` along v
        double a = 0;
        double b = 0;
        bool operator==(const Chamfer&) const = default;
    };
    struct Radius {
        double r = 0;
        bool operator==(const Radius&) const = default;
    };
    struct Inset {  // a rectangular notch at the corner
        double a = 0;
        double b = 0;
        bool operator==(const Inset&) const = default;
    };
    std::variant<Square, Chamfer, Radius, Inset> value;

    bool operator==(const CornerTreatment&) const = default;
};

// A notch in one side: `at` is the centre along the side (v for Haut and Bas,
// u for Gauche and Droite), `width` along the side, `depth` into the panel.
struct EdgeNotch {
    PanelEdge edge = PanelEdge::Haut;
    double at = 0;
    double width = 0;
    double depth = 0;

    bool operator==(const EdgeNotch&) const = default;
};

// An inner cut-out; it never changes the outline.
struct Cutout {
    struct Rect {  // centre (u, v), size du × dv
        double u = 0;
        double v = 0;
        double du = 0;
        double dv = 0;
        bool operator==(const Rect&) const = default;
    };
    struct Circle {  // centre (u, v), diameter d
        double u = 0;
        double v = 0;
        double d = 0;
        bool operator==(const Circle&) const = default;
    };
    std::variant<Rect, Circle> value = Rect{};

    bool operator==(const Cutout&) const = default;
};

// A composed shape: treated corners, edge notches and cut-outs.
struct ShapeSpec {
    std::array<CornerTreatment, 4> corners{};  // indexed by corner number
    std::vector<EdgeNotch> notches;
    std::vector<Cutout> cutouts;

    bool operator==(const ShapeSpec&) const = default;
};

// One element of a shaped outline in walking order: a vertex, or a quarter
// arc whose end points are the two elements before it.
struct ContourElement {
    struct Point {
        double u = 0;
        double v = 0;
        bool operator==(const Point&) const = default;
    };
    struct Arc {
        double cu = 0;  // centre
        double cv = 0;
        double r = 0;
        bool operator==(const Arc&) const = default;
    };
    std::variant<Point, Arc> value = Point{};

    bool operator==(const ContourElement&) const = default;
};

struct PanelShape {
    struct Rect {
        bool operator==(const Rect&) const = default;
    };
    struct CornerCut {  // the corner removed as a rectangle `a` along u by `b` along v
        std::uint8_t corner = 0;
        double a = 0;
        double b = 0;
        bool operator==(const CornerCut&) const = default;
    };
    struct Chamfer {  // the corner cut straight from `a` along u to `b` along v
        std::uint8_t corner = 0;
        double a = 0;
        double b = 0;
        bool operator==(const Chamfer&) const = default;
    };
    struct Trapezoid {  // the width at u = L; the side v = 0 stays straight
        double end_width = 0;
        bool operator==(const Trapezoid&) const = default;
    };
    struct Notch {  // in the side v = 0, centred at u = `at`, `a` wide, `b` deep
        double at = 0;
        double a = 0;
        double b = 0;
        bool operator==(const Notch&) const = default;
    };
    struct Polygon {  // a free contour in the panel frame
        std::vector<std::pair<double, double>> points;
        bool operator==(const Polygon&) const = default;
    };
    std::variant<Rect, CornerCut, Chamfer, Trapezoid, Notch, Polygon, ShapeSpec> value;

    bool operator==(const PanelShape&) const = default;
};

}  // namespace vq
