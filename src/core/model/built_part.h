#pragma once
// One manufactured part, as construction and the free items make it: the
// hand-over to the design check, the cut list, the costing, the scene and the
// production documents.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "model/free_panel.h"

namespace vq {

// What a part is. Consumers select parts by it.
enum class PartRole : std::uint8_t {
    Top = 0,             // "Toit"
    Bottom = 1,          // "Socle"
    LeftSide = 2,        // "Joue gauche"; end side of a corner arm
    RightSide = 3,       // "Joue droite"
    Back = 4,            // back piece
    FixedShelf = 5,
    MobileShelf = 6,     // also a corner shelf
    Upright = 7,         // upright or rail
    UpperBack = 8,       // "Fond haut"
    Door = 9,            // hinged, sliding or cut-corner
    DrawerFront = 10,
    DrawerSide = 11,
    DrawerBottom = 12,
    DrawerBack = 13,     // "Dos"
    DrawerInnerFront = 14,  // "Contre-façade"
    FreeItemPanel = 15,
    StructurePiece = 16,  // piece of a frame-and-panel structure
    PlinthPiece = 15,     // the free items' own names of roles 15 and 16
    FreePanelPart = 16,   // the board or a member of a free panel, a worktop piece
};

// The six sides of a part in its face frame (x along the length, y along the
// width): the four edges in the order of `EdgeBands` and `band_allowance`,
// then the two faces. Sheets, machining files and the scene name sides by it.
enum class PartSide : std::uint8_t {
    Haut = 0,    // the end at x = length
    Bas = 1,     // the end at x = 0
    Gauche = 2,  // the side at y = 0
    Droite = 3,  // the side at y = width
    Face1 = 4,   // the face at the thickness (machining face 0)
    Face2 = 5,   // the face through the origin (machining face 1)
};

// The side a drilling's face byte names: 0 face 1, 1 face 2, 2 the end at
// x = 0, 3 the end at x = length, 4 the side at y = 0, 5 the side at y = width.
// Construction writes no other byte; one would read as face 1.
inline PartSide drilling_side(std::uint8_t face) {
    constexpr PartSide sides[] = {PartSide::Face1, PartSide::Face2, PartSide::Bas,
                                  PartSide::Haut,  PartSide::Gauche, PartSide::Droite};
    return face < 6 ? sides[face] : PartSide::Face1;
}

// The face an area machining's face byte names: 1 face 2, any other face 1.
inline PartSide area_side(std::uint8_t face) { return face == 1 ? PartSide::Face2 : PartSide::Face1; }

// A groove, rebate, pocket or cut-out over an area of a face.
struct AreaMachining {
    std::string label;
    double start_u = 0;
    double start_v = 0;
    double extent_u = 0;
    double extent_v = 0;
    double depth = 0;
    std::uint8_t kind = 0;  // 0 groove, 1 rebate, 2 pocket, 3 cut-out
    std::uint8_t face = 0;  // 0 the face at thickness, 1 the face at 0

    bool operator==(const AreaMachining&) const = default;
};

// A drilling square to a face or an edge.
struct Drilling {
    std::string label;
    double u = 0;  // centre in face coordinates
    double v = 0;
    double level = 0;  // face drilling: level of the drilled face (thickness for face 0, 0 for face 1);
                       // edge drilling: position across the thickness
    double diameter = 0;
    double depth = 0;
    std::uint8_t face = 0;  // 0 face at thickness, 1 face at 0; 2 edge u = 0, 3 u = length, 4 v = 0, 5 v = width

    bool operator==(const Drilling&) const = default;
};

// A joint drilling or slot not square to the part.
struct AngledMachining {
    std::string label;  // hardware name, or empty
    double u = 0;       // entry point in the face frame
    double v = 0;
    double level = 0;
    double dir_u = 0;   // unit direction into the part
    double dir_v = 0;
    double dir_n = 0;
    double tool_size = 0;        // drill diameter, or the slot thickness
    double cutter_diameter = 0;  // 60 for the slot cutter, 0 for a drill
    double depth = 0;            // a multiple of 0.5 mm
    double angle = 0;            // degrees from the nearest axis of the part
    bool drilling_asked = false;
    bool inclined = false;       // angle above 30°

    bool operator==(const AngledMachining&) const = default;
};

using Machining = std::variant<AreaMachining, Drilling, AngledMachining>;

// Coordinates are the cabinet's; lengths in mm. The face frame of a part has x
// (u) along `length_axis` from `origin`, y (v) along `width_axis`, and its
// thickness along their cross product.
struct BuiltPart {
    std::string id;  // "<cabinet id>/<short id>", such as 12/joue-gauche or …/tiroir2/facade
    std::string label;
    std::string material;
    PartRole role = PartRole::Top;
    std::optional<std::uint32_t> zone;  // the interior node it belongs to; none for carcass parts
    std::uint32_t cabinet_id = 0;
    std::array<double, 3> origin{};
    std::array<double, 3> length_axis{1, 0, 0};
    std::array<double, 3> width_axis{0, 1, 0};
    double length = 0;
    double width = 0;
    double thickness = 0;
    std::optional<std::vector<std::pair<double, double>>> outline;  // none: the rectangle length × width
    EdgeBands edges;
    std::array<double, 4> band_allowance{};  // per edge, order haut, bas, gauche, droite
    std::vector<std::uint8_t> mitred_edges;  // 0 haut, 1 bas, 2 gauche, 3 droite
    std::vector<std::pair<std::uint8_t, double>> bevels;  // edge and angle in degrees
    std::vector<Machining> machining;  // in the order added
    std::vector<ContourElement> contour;  // a shaped free panel's outline with its arcs kept; empty otherwise
    double cut_oversize = 0;
    double recut_oversize = 0;
    double site_oversize = 0;
    bool excluded = false;
    std::uint8_t grain = 0;       // 0 none, 1 along the length, 2 across
    std::uint8_t hinge_side = 2;  // a door: 0 left, 1 right; 2 none

    bool operator==(const BuiltPart&) const = default;
};

}  // namespace vq
