#pragma once
// The parametric description of one cabinet of the project.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "model/common.h"
#include "model/fittings.h"
#include "model/zone.h"

namespace vq {

// How top, bottom and sides meet at the corners.
enum class CarcassPriority : std::uint8_t { SidesOver, TopBottomOver, Mitre };

struct BackStyle {
    struct None {
        bool operator==(const None&) const = default;
    };
    struct Applied {  // screwed over the rear of the carcass
        bool operator==(const Applied&) const = default;
    };
    struct Grooved {  // held in grooves of the sides, top and bottom
        double setback = 10;
        double groove_play = 0.5;
        double overlap = 10;
        bool from_material = false;  // true: the groove depth comes from the side material; `overlap` unused
        bool operator==(const Grooved&) const = default;
    };
    struct Rebated {  // set into rebates of the carcass parts
        double rebate_depth = 0;
        double play = 0;
        bool operator==(const Rebated&) const = default;
    };
    // A new cabinet's back: grooves as deep as its side material allows.
    std::variant<None, Applied, Grooved, Rebated> value = Grooved{.from_material = true};

    bool operator==(const BackStyle&) const = default;
};

// Panel material names per role.
struct MaterialStyle {
    std::string body;
    std::string back;
    std::string faces;
    std::string drawer_inner;
    std::string plinth;
    std::optional<std::string> drawer_bottom;  // none: automatic
    std::optional<std::string> drawer_box;     // none: automatic
    std::optional<std::string> shelves;        // none: as `body`

    bool operator==(const MaterialStyle&) const = default;
};

// Edge band names per role, and banding options.
struct EdgeStyle {
    std::optional<std::string> body_front;  // front edges of the carcass parts
    std::optional<std::string> faces;       // fronts
    bool band_rear_of_top_bottom = false;
    bool sides_all_round = false;
    std::optional<std::string> inner;   // shelves, uprights
    std::optional<std::string> hidden;  // edges out of sight

    bool operator==(const EdgeStyle&) const = default;
};

// The load a shelf carries: the three columns of the shelf span table.
enum class ShelfLoad : std::uint8_t { Light, Dishes, Books };

struct SeparatorStyle {
    double fixed_rear_clearance = 18;
    double mobile_front_setback = 10;
    double fixed_front_setback = 0;
    std::optional<double> mobile_side_play;  // none: the library's shelf clearance
    std::optional<ShelfLoad> shelf_load;     // none: Light
    bool shelf_stiffener = false;

    bool operator==(const SeparatorStyle&) const = default;
};

struct DoorStyle {
    double overlay_gap = 3;
    double inset_gap = 3;
    double leaf_gap = 3;

    bool operator==(const DoorStyle&) const = default;
};

enum class DrawerBottomFixing : std::uint8_t { Grooved, ScrewedUnder };

struct DrawerFrontStyle {
    double outer_gap = 1.5;
    double between_gap = 3;
    DrawerBottomFixing bottom_fixing = DrawerBottomFixing::Grooved;
    double bottom_groove_depth = 8;
    double bottom_groove_height = 12;

    bool operator==(const DrawerFrontStyle&) const = default;
};

struct Placement {
    V3 position;  // y is the height of the cabinet above the floor
    double rotation_y_deg = 0;

    bool operator==(const Placement&) const = default;
};

enum class RoofLowSide : std::uint8_t { Left, Right, Back, Front };

struct Roof {
    struct Flat {
        bool operator==(const Flat&) const = default;
    };
    struct Slope {  // the top falls from `height` to `low_height` on the side `low`
        RoofLowSide low = RoofLowSide::Left;
        double low_height = 0;
        bool operator==(const Slope&) const = default;
    };
    std::variant<Flat, Slope> value;

    bool operator==(const Roof&) const = default;
};

struct CornerSpec {
    double depth_a = 0;
    double depth_b = 0;
    std::uint32_t mobile_shelves = 0;
    bool doors = false;
    bool diagonal = false;  // one door across the corner instead of two

    bool operator==(const CornerSpec&) const = default;
};

// The largest cabinet a workshop makes in one piece: a width just over the
// longest boards sold (5 600 mm), floor-to-ceiling height, a deep island.
// Construction refuses larger sizes, so that no build runs away.
inline constexpr double largest_cabinet_width = 6000;
inline constexpr double largest_cabinet_height = 4000;
inline constexpr double largest_cabinet_depth = 2000;

struct Cabinet {
    std::uint32_t id = 0;
    std::string name;
    double width = 0;
    double height = 0;
    double depth = 0;
    double plinth_elevation = 0;
    double front_recess = 19;
    CarcassPriority priority = CarcassPriority::SidesOver;
    BackStyle back;
    MaterialStyle materials;
    EdgeStyle edges;
    SeparatorStyle separators;
    DoorStyle doors;
    DrawerFrontStyle drawer_fronts;
    Zone root;
    Placement placement;
    double cut_oversize = 0;
    FittingStyle fittings = default_fitting_style();
    Roof roof;
    std::optional<CornerSpec> corner;
    bool reserve_front = false;
    bool back_split = false;
    bool back_grain_across = false;

    bool operator==(const Cabinet&) const = default;
};

}  // namespace vq
