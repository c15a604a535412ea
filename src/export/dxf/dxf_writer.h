#pragma once
// The one writer of every DXF file the program makes: a list of drawing
// entities and block definitions becomes the whole text of an ASCII DXF
// document in the AutoCAD 2000 dialect (AC1015), millimetres, with its header,
// tables, blocks, entities and objects, every line ended by CR LF. The text is
// ASCII; the callers store it in the Windows-1252 code page the header names.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "geom/point.h"

namespace vq {

using DxfPoint3 = std::array<double, 3>;

// One drawing entity. Layer names are made safe when written; depths are
// millimetres into the material, written as a negative thickness.
struct DxfEntity {
    // POLYLINE with its VERTEX entities and SEQEND; no closing vertex is added.
    struct Polyline {
        std::string layer;
        std::vector<Point2> vertices;
        double depth = 0;
        std::optional<std::uint16_t> colour;
        bool closed = false;
        bool operator==(const Polyline&) const = default;
    };
    struct Circle {
        std::string layer;
        double depth = 0;
        DxfPoint3 center{};
        double radius = 0;
        std::optional<std::uint16_t> colour;
        bool operator==(const Circle&) const = default;
    };
    struct Line {
        std::string layer;
        DxfPoint3 start{};
        DxfPoint3 end{};
        std::uint16_t colour = 7;
        bool operator==(const Line&) const = default;
    };
    // `bulges[i]` bends the segment that starts at vertex i; the list may be shorter.
    struct LwPolyline {
        std::string layer;
        std::vector<Point2> vertices;
        std::vector<double> bulges;
        double depth = 0;
        std::optional<std::uint16_t> colour;
        bool closed = false;
        bool operator==(const LwPolyline&) const = default;
    };
    struct Face3d {
        std::string layer;
        std::array<DxfPoint3, 4> corners{};
        std::optional<std::uint16_t> colour;
        bool operator==(const Face3d&) const = default;
    };
    // A reference to a block, turned by `rotation` degrees about Z.
    struct Insert {
        std::string layer;
        std::string block;
        DxfPoint3 position{};
        double rotation = 0;
        bool operator==(const Insert&) const = default;
    };

    std::variant<Polyline, Circle, Line, LwPolyline, Face3d, Insert> value = Line{};

    bool operator==(const DxfEntity&) const = default;
};

struct DxfBlock {
    std::string name;
    std::vector<DxfEntity> entities;  // in drawing order

    bool operator==(const DxfBlock&) const = default;
};

// The complete document. Never fails: names are repaired (layer and block
// names made safe), numbers that are not finite written as 0.
std::string write_dxf(std::span<const DxfEntity> entities, std::span<const DxfBlock> blocks);

// Appends the groups of one entity, each DXF entity taking the next handle
// (a Polyline takes one per vertex and two more).
void write_dxf_entity(std::string& out, std::uint32_t& handle, const DxfEntity& entity);

// Appends the head every DXF entity starts with: type, handle, subclass,
// safe layer name and, when given, colour.
void write_entity_head(std::string& out, std::uint32_t& handle, std::string_view type, std::string_view layer,
                       std::optional<std::uint16_t> colour);

}  // namespace vq
