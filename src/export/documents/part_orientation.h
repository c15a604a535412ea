#pragma once
// How a part sits in its cabinet, in words for the part sheets: the room
// direction each edge faces and which way face 1 looks; and the names of the
// six sides of a part ("Face 1", "Chant haut", "Bout gauche"…). All texts are
// in the current language.

#include <array>
#include <cstddef>
#include <string>

#include "model/built_part.h"

namespace vq {

struct CabinetBuild;

// The direction word of a room vector's main direction ("droite" +x,
// "gauche" −x, "haut" +y, "bas" −y, "avant" +z, "arrière" −z, x deciding
// before y and y before z on equal components); empty when no component
// reaches 0.9 in absolute value.
std::string direction_name(const std::array<double, 3>& v);

// "Face 1", "Face 2", or "Chant {}" with "haut", "bas", "gauche" or "droit".
std::string part_side_name(PartSide side);

// The name of a side on sheets and machining tables: the two short edges are
// "Bout gauche" (the start of the longer dimension) and "Bout droit" (its
// end); a square part counts its length as the longer. Other sides get
// `part_side_name`.
std::string edge_or_end_name(PartSide side, double length, double width);

struct PartOrientation {
    std::array<std::string, 4> edge_directions;  // by edge: haut, bas, gauche, droite; empty when oblique
    std::string face1_orientation;               // empty when face 1 looks obliquely
};

// The middle of the box holding the bounding boxes of the parts; coordinates
// that are not numbers are ignored.
std::array<double, 3> parts_centre(const CabinetBuild& cabinet);

// The orientation texts of a part of the cabinet: face 1 towards the inside or
// the outside of the cabinet (a door's or a drawer front's visible side)
// when the cabinet has two parts or more and the part is one of its carcass,
// door or drawer parts, else only the room direction it looks to.
PartOrientation part_orientation(const BuiltPart& part, const CabinetBuild& cabinet);

// The same with the cabinet's part count and `parts_centre` worked out once.
PartOrientation part_orientation(const BuiltPart& part, std::size_t cabinet_part_count,
                                 const std::array<double, 3>& cabinet_centre);

}  // namespace vq
