/*
 * Builds small parts, their machining, cut-list rows and sheet details for tests. drill and mill
 * append to a part made by panel, while drilling and joint return an operation that the caller has
 * to place itself. The material is the same text in panel, row_of and plain_info, so a part, its
 * row and its details agree on it.
 */
#pragma once
// Parts and cabinets for the part-sheet tests: a rectangular panel lying in
// the room's x-y plane, with drillings, areas and joint operations added in
// the part's own face frame (u along the length, v along the width).

#include <string>
#include <utility>
#include <vector>

#include "export/documents/part_sheet.h"
#include "model/built_part.h"
#include "model/cabinet_build.h"
#include "nesting/cut_list.h"

namespace vq::sheet_fixtures {

// The length runs along the room's y axis and the width along x, so moving 100 in u and 30 in v
// means 100 along y and 30 along x.
inline BuiltPart panel(std::string id, double length, double width, double thickness = 19) {
    BuiltPart part;
    part.id = std::move(id);
    part.label = "Étagère";
    part.material = "Mélaminé blanc 19mm";
    part.role = PartRole::FixedShelf;
    part.length = length;
    part.width = width;
    part.thickness = thickness;
    part.length_axis = {0, 1, 0};
    part.width_axis = {1, 0, 0};
    return part;
}

// face: 0 face 1, 1 face 2, 2 end x = 0, 3 end x = L, 4 side y = 0, 5 side y = W.
inline Drilling drilling(double u, double v, double diameter, double depth, std::uint8_t face = 0,
                         std::string label = "Taquet", double level = -1) {
    Drilling d;
    d.label = std::move(label);
    d.u = u;
    d.v = v;
    d.diameter = diameter;
    d.depth = depth;
    d.face = face;
    d.level = level;
    return d;
}

inline void drill(BuiltPart& part, double u, double v, double diameter, double depth, std::uint8_t face = 0,
                  std::string label = "Taquet") {
    Drilling d = drilling(u, v, diameter, depth, face, std::move(label));
    // A level of -1 stands for one not given. On a 19 mm part it becomes 19 for face 0, 0 for face
    // 1, and 9.5, the middle of the thickness, for the four edges.
    if (d.level < 0) d.level = face == 0 ? part.thickness : face == 1 ? 0 : part.thickness / 2;
    part.machining.emplace_back(std::move(d));
}

// u and v give the start of the area, and the extents are measured from there, not from its
// centre.
inline void mill(BuiltPart& part, double u, double v, double extent_u, double extent_v, double depth,
                 std::uint8_t kind = 0, std::uint8_t face = 0, std::string label = "") {
    AreaMachining a;
    a.label = std::move(label);
    a.start_u = u;
    a.start_v = v;
    a.extent_u = extent_u;
    a.extent_v = extent_v;
    a.depth = depth;
    a.kind = kind;
    a.face = face;
    part.machining.emplace_back(std::move(a));
}

// The direction is copied as given, without scaling, and the angle stays 45 whatever the
// direction. A test that needs the two to agree has to pass a fitting direction.
inline AngledMachining joint(std::array<double, 3> point, std::array<double, 3> direction, double tool_size,
                             double depth, bool slot = false) {
    AngledMachining j;
    j.label = "Tourillon d'onglet Ø8×30";
    j.u = point[0];
    j.v = point[1];
    j.level = point[2];
    j.dir_u = direction[0];
    j.dir_v = direction[1];
    j.dir_n = direction[2];
    j.tool_size = tool_size;
    j.cutter_diameter = slot ? 60 : 0;
    j.depth = depth;
    j.angle = 45;
    return j;
}

inline CutListRow row_of(std::string name, std::vector<std::string> ids, std::uint32_t mark = 1) {
    CutListRow row;
    row.cabinet = "Bas 60";
    row.name = std::move(name);
    row.material = "Mélaminé blanc 19mm";
    row.part_ids = std::move(ids);
    row.mark = mark;
    return row;
}

inline PieceSheetInfo plain_info() {
    PieceSheetInfo info;
    info.label = "Étagère";
    info.cabinet_name = "Bas 60";
    info.material = "Mélaminé blanc 19mm";
    info.mark_number = 7;
    info.quantity = 1;
    return info;
}

}  // namespace vq::sheet_fixtures
