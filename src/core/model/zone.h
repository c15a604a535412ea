#pragma once
// The interior tree of a cabinet: zones split into parts, down to compartments
// (leaves) with their fronts.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vq {

enum class SplitAxis : std::uint8_t {
    SideBySide,  // parts along the width, separated by fixed vertical dividers
    Stacked,     // parts along the height, separated by fixed shelves
};

enum class DoorMount : std::uint8_t {
    Overlay,  // covers the front edges of the carcass
    Inset,    // sits inside the opening
};

enum class HingeSide : std::uint8_t { Left, Right };

// The extent of one part of a split along its axis.
struct PartSize {
    struct Fixed {  // millimetres
        double length = 0;
        bool operator==(const Fixed&) const = default;
    };
    struct Weight {  // a share of what the fixed parts and the dividers leave
        double weight = 1;
        bool operator==(const Weight&) const = default;
    };
    std::variant<Fixed, Weight> value = Weight{};

    bool operator==(const PartSize&) const = default;
};

// Sliding doors, in front of a whole split or of one compartment.
struct Sliding {
    std::uint32_t panels = 2;         // leaves wanted (2 to 4 are built)
    double overlap = 0;               // between neighbouring leaves
    std::optional<std::string> material;  // none: the cabinet's front material
    std::optional<std::string> track;     // sliding-door kit; none: the catalogue's first

    bool operator==(const Sliding&) const = default;
};

struct HangingRail {
    std::optional<double> height;  // of the (upper) rail above the floor; none: 1700, or 2000 for a double rail
    bool double_rail = false;      // stored as `double`: a second rail at 1000 mm

    bool operator==(const HangingRail&) const = default;
};

struct Door {
    bool double_door = false;  // stored as `double`: a pair of leaves
    DoorMount mount = DoorMount::Overlay;
    HingeSide hinge_side = HingeSide::Left;
    std::optional<std::string> material;  // none: the cabinet's front material
    std::optional<std::string> hinge;
    std::optional<std::string> handle;    // none: the cabinet's handle

    bool operator==(const Door&) const = default;
};

// The kind of drawer box wanted, with its values.
struct DrawerSystem {
    struct Prefab {  // a manufactured metal box
        double nominal_length = 0;
        double side_height = 0;
        double back_height = 0;
        bool operator==(const Prefab&) const = default;
    };
    struct Built {  // a box built from panels
        double thickness = 0;
        double bottom_thickness = 0;
        double side_height = 0;
        double depth_clearance = 0;
        bool operator==(const Built&) const = default;
    };
    std::variant<Prefab, Built> value = Prefab{};

    bool operator==(const DrawerSystem&) const = default;
};

struct Drawer {
    std::optional<double> front_height;  // none: an automatic front
    DrawerSystem system;
    std::optional<std::string> slide_system;  // a drawer system of the catalogue by name
    std::optional<double> box_height;
    std::optional<double> slide_length;
    std::optional<std::string> handle;  // none: the cabinet's handle

    bool operator==(const Drawer&) const = default;
};

// What closes a compartment at the front.
struct LeafFront {
    struct Open {
        bool operator==(const Open&) const = default;
    };
    std::variant<Open, Door, std::vector<Drawer>, Sliding> value;  // drawers listed from the bottom up

    bool operator==(const LeafFront&) const = default;
};

struct Leaf {
    std::uint32_t mobile_shelves = 0;
    std::optional<double> shelf_depth;  // none: the shelves reach the front setbacks
    LeafFront front;
    bool inner_back = false;
    std::optional<HangingRail> rail;

    bool operator==(const Leaf&) const = default;
};

// One part of a split (defined after `Zone`, whose child it holds).
struct Part;

struct Split {
    SplitAxis axis = SplitAxis::SideBySide;
    std::vector<Part> parts;  // from the left, or from the bottom up
    double divider_thickness = 0;  // 0 or less: the cabinet's body thickness
    std::optional<Sliding> sliding;

    bool operator==(const Split&) const = default;
};

// What a zone holds: one compartment, or a division into further zones.
using ZoneContent = std::variant<Leaf, Split>;

// One node of the tree, identified by `id` within its cabinet.
struct Zone {
    std::uint32_t id = 0;
    std::string label;
    ZoneContent content;

    bool operator==(const Zone&) const = default;
};

struct Part {
    PartSize size;
    Zone zone;  // the child zone that fills it

    bool operator==(const Part&) const = default;
};

}  // namespace vq
