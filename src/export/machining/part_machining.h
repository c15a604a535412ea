#pragma once
// The machining of every part face, in the part's own machining coordinates:
// x along the length (0 to `length`), y along the width, z across the
// thickness from face 2 (z = 0) to face 1 (z = `thickness`). Every machining
// output (the per-part CNC files, the checks of what must be done by hand)
// reads these records; they are made afresh from the built items and the cut
// list each time and kept nowhere.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "geom/point.h"
#include "model/cabinet_build.h"
#include "nesting/cut_list.h"

namespace vq {

// One operation of a part face. Labels are French source texts, translated
// where they are shown.
struct MachiningOp {
    // A hole drilled into the record's face.
    struct Hole {
        std::string label;
        double x = 0;
        double y = 0;
        double diameter = 0;
        double depth = 0;
        bool operator==(const Hole&) const = default;
    };
    // A hole drilled horizontally into an edge: 0 the end at x = 0 (entering
    // towards +x), 1 the end at x = length (−x), 2 the side at y = 0 (+y), 3
    // the side at y = width (−y). `along` is the hole's y on edges 0 and 1 and
    // its x on edges 2 and 3; `height` the z of its axis.
    struct EdgeHole {
        std::string label;
        std::uint8_t edge = 0;
        double along = 0;
        double height = 0;
        double diameter = 0;
        double depth = 0;
        bool operator==(const EdgeHole&) const = default;
    };
    // A straight groove along its centre line.
    struct Groove {
        std::string label;
        Point2 start;
        Point2 end;
        double width = 0;
        double depth = 0;
        bool operator==(const Groove&) const = default;
    };
    // An area milled to a depth inside a closed polygon.
    struct Pocket {
        std::string label;
        std::vector<Point2> corners;
        double depth = 0;
        bool operator==(const Pocket&) const = default;
    };
    // An area cut through the part.
    struct CutOut {
        std::string label;
        std::vector<Point2> corners;
        bool operator==(const CutOut&) const = default;
    };
    // A drilling or biscuit slot along a 3-D axis that is not a plain edge hole.
    struct Inclined {
        std::string label;
        std::array<double, 3> point{};  // entry point
        std::array<double, 3> axis{};   // direction into the part
        double diameter = 0;
        double slot_length = 0;  // above 0 for a biscuit slot
        double depth = 0;        // along the axis
        double angle = 0;        // degrees from the spindle axis
        bool off_axis = false;   // more than 30° off the spindle axes
        bool operator==(const Inclined&) const = default;
    };

    std::variant<Hole, EdgeHole, Groove, Pocket, CutOut, Inclined> value = Hole{};

    bool operator==(const MachiningOp&) const = default;
};

// The label of any operation.
const std::string& operation_label(const MachiningOp& op);

// The machining of one face of one part. The records of one part follow each
// other, face 2 before face 1, and share `cabinet`, `piece`, `item_number`
// and `sequence`.
struct PartMachining {
    std::string name;  // "<piece>_<sequence>_f<face>", characters unfit for a file name made "_"
    std::string project;
    std::string cabinet;
    std::string piece;  // the part's label as files and messages show it
    std::string material;
    std::vector<MachiningOp> operations;  // sorted: pockets and cut-outs, holes, edge holes, grooves, inclined
    EdgeBands edges;
    std::optional<std::vector<Point2>> outline;  // a shaped part's closed outline; none for a rectangle
    double length = 0;
    double width = 0;
    double thickness = 0;
    std::uint32_t item_number = 0;
    std::uint32_t sequence = 0;    // from 1 within the built item (across the free items)
    std::uint32_t row_number = 0;  // the number of the part's cut-list row
    std::uint8_t face = 0;         // 1 face 1; 0 face 2, or a part without any operation

    bool operator==(const PartMachining&) const = default;
};

// The records of every part of the numbered cut-list rows, item by item, row
// by row, part by part; one record per face that has operations, face 2
// first, and one record with face 0 for a part without any. The parts of the
// items numbered from 2 000 000 up are numbered on from one item to the next
// item of the same name; every other item numbers its parts from 1.
std::vector<PartMachining> part_machining_list(std::string_view project_name, std::span<const CabinetBuild> items,
                                               std::span<const CutListRow> rows);

// The rows' edge-band names, row by row and within a row in the order haut,
// bas, gauche, droite, absent names skipped; neither sorted nor deduplicated.
// The views point into `rows`.
std::vector<std::string_view> row_edge_band_names(std::span<const CutListRow> rows);

}  // namespace vq
