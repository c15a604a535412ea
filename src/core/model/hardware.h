#pragma once
// Records of the hardware library: fittings referred to by name and the rule
// tables that construction and the design check read.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vq {

// Where a single element is measured from.
enum class RuleOrigin : std::uint8_t { Start, Center, End };

// How elements are spread along a run (a joint, a door edge). `first` is the
// distance of the first element from the start, `last` the distance from the
// end beyond which none is placed.
struct PlacementRule {
    struct Fixed {  // elements at the pitch `step` from the first one
        double first = 0;
        double last = 0;
        double step = 0;
        bool operator==(const Fixed&) const = default;
    };
    struct Multiple {  // elements at multiples of `step` from the first one
        double first = 0;
        double last = 0;
        double step = 0;
        bool operator==(const Multiple&) const = default;
    };
    struct MaxDistance {  // elements spread evenly, gaps of at most `max_step`
        double first = 0;
        double last = 0;
        double max_step = 0;
        bool operator==(const MaxDistance&) const = default;
    };
    struct Unique {  // one element at `distance` from `from`
        RuleOrigin from = RuleOrigin::Start;
        double distance = 0;
        bool operator==(const Unique&) const = default;
    };
    std::variant<Fixed, Multiple, MaxDistance, Unique> value = Fixed{};

    bool operator==(const PlacementRule&) const = default;
};

// A pair of drawer runners; prices are per pair.
struct RunnerDef {
    std::string name;
    std::string purchase_spec;  // empty: the catalogue's standard wording
    double unit_price = 0;
    double machining_price = 0;
    std::vector<double> side_hole_z;  // fixing holes along the side, when the box length is unknown
    double side_hole_dy = 0;          // their height above the front's lower edge, when not taken from the box
    double diameter = 0;              // side holes
    double depth = 0;
    double front_hole_edge = 0;  // holes in the inner face of the drawer front: distance from its edges
    double front_hole_diameter = 0;
    double front_hole_depth = 0;
    double slide_height = 45;       // compared with the height of the box side
    double box_pilot_diameter = 3;  // pilot holes in the box side
    double box_pilot_depth = 8;

    bool operator==(const RunnerDef&) const = default;
};

// Maximum spans of a shelf of one thickness, mm, for light loads, dishes and books.
struct SpanRow {
    double thickness = 0;
    std::array<double, 3> spans{};

    bool operator==(const SpanRow&) const = default;
};

// Admissible shelf spans by material, thickness and load. The built-in rows
// are given by the default hardware library.
struct ShelfSpanTable {
    std::vector<SpanRow> particle;  // particleboard and melamine
    double mdf_factor = 1.05;
    double plywood_factor = 1.2;
    double wood_factor = 1.3;
    std::vector<SpanRow> glass;
    double stiffener_factor = 1.25;  // a shelf with a solid edge or a batten under it
    double error_ratio = 1.3;        // beyond this multiple of the span the finding is an error
    double deflection = 200;         // admissible deflection: the span divided by this number

    bool operator==(const ShelfSpanTable&) const = default;
};

// One drilling of one fastener at a joint. The priority part runs through (its
// face meets the other part); the butting part meets that face with its edge.
struct FastenerOp {
    struct PriorityFace {  // a hole in the face of the priority part
        double diameter = 0;
        double depth = 0;
        bool outer = false;    // drilled from the priority part's far face
        double offset = 0;     // shifts the hole
        bool through = false;  // through the part's thickness instead of to `depth`
        bool operator==(const PriorityFace&) const = default;
    };
    struct EdgeHole {  // a hole in the edge of the butting part
        double diameter = 0;
        double depth = 0;
        double offset = 0;
        bool operator==(const EdgeHole&) const = default;
    };
    struct NonPriorityFace {  // a hole in the face of the butting part, `distance` from the joint
        double diameter = 0;
        double depth = 0;
        double distance = 0;
        std::optional<double> beyond_middle;  // present: depth is half the thickness plus this, `depth` unused
        bool operator==(const NonPriorityFace&) const = default;
    };
    std::variant<PriorityFace, EdgeHole, NonPriorityFace> value = PriorityFace{};

    bool operator==(const FastenerOp&) const = default;
};

// A joint fastener, or any priced item that construction adds by name.
struct FastenerDef {
    std::string name;
    std::optional<PlacementRule> rule;  // spread along a joint; none for items without one
    std::string purchase_spec;          // empty: the catalogue's standard wording
    double unit_price = 0;              // one piece
    double machining_price = 0;         // one piece
    std::vector<FastenerOp> ops;        // the drillings of one fastener

    bool operator==(const FastenerDef&) const = default;
};

// A cup hinge.
struct HingeDef {
    std::string name;
    double opening_angle = 110;      // degrees
    double door_screw_spacing = 45;  // between the two pilot holes in the door
    double door_screw_offset = 9.5;
    std::string purchase_spec;
    double unit_price = 0;
    double machining_price = 0;
    double cup_diameter = 0;
    double cup_depth = 0;
    double cup_edge_distance = 0;                        // door edge to the cup centre
    PlacementRule rule;                                  // how the hinges are spread along the door
    std::vector<std::pair<double, double>> plate_holes;  // mounting-plate holes on the cabinet side
    double plate_diameter = 0;
    double plate_depth = 0;

    bool operator==(const HingeDef&) const = default;
};

// A shelf support.
struct ShelfPinDef {
    std::string name;
    std::string purchase_spec;
    double unit_price = 0;
    double machining_price = 0;
    double diameter = 0;  // of the pin hole
    double depth = 0;
    double front_offset = 0;  // front hole axis from the front edge
    double rear_offset = 0;   // rear hole axis from the rear edge
    double below = 0;         // hole below the shelf's lower face

    bool operator==(const ShelfPinDef&) const = default;
};

// A sliding-door kit of tracks and rollers.
struct SlidingDef {
    std::string name;
    std::string purchase_spec;
    double unit_price = 0;  // per door leaf
    double top_allowance = 0;
    double bottom_allowance = 0;
    double track_pitch = 0;  // between two tracks
    double front_clearance = 0;

    bool operator==(const SlidingDef&) const = default;
};

// How the back and the inner front of a wooden drawer box are joined; stored in lower case.
enum class WoodJoint : std::uint8_t { dowels, screws };

// Preparation of a wooden box for runners hidden under it.
struct UndermountPrep {
    double notch_width = 0;  // notch at each lower corner of the back
    double notch_height = 0;
    double hook_diameter = 0;  // rear-hook hole in the back
    double hook_depth = 0;
    double hook_edge = 0;    // from the side
    double hook_height = 0;  // above the notch
    double under_bottom_clearance = 27.5;
    double top_clearance = 7;
    double screw_above_bottom = 9.5;
    double max_side_thickness = 16;

    bool operator==(const UndermountPrep&) const = default;
};

// A drawer box system.
struct DrawerSystemDef {
    std::string name;
    std::optional<double> max_load;  // kg per drawer
    bool metal_box = false;          // prefabricated metal box, else a wooden box
    double side_clearance = 0;       // per side
    std::vector<double> lengths;     // runner lengths offered
    double length_deduction = 0;     // the box is this much shorter than its runner
    std::vector<double> side_heights;
    double bottom_width_deduction = 75;   // metal box: bottom = interior width minus this
    double back_width_deduction = 87;     // metal box: back and inner front
    double bottom_length_deduction = 24;  // metal box: bottom = runner length minus this
    WoodJoint wood_joint = WoodJoint::dowels;
    std::optional<std::string> runner;  // the RunnerDef it uses, by name
    std::optional<UndermountPrep> undermount;

    bool operator==(const DrawerSystemDef&) const = default;
};

// Hinges per door: the larger of the count by height and the count by weight.
struct HingeChart {
    // Rows (door height up to, in mm; hinges), then beyond the last row one hinge more per step.
    std::vector<std::pair<double, std::uint32_t>> by_height{{900, 2}, {1600, 3}, {2000, 4}, {2400, 5}};
    double height_step = 400;
    // Rows (door weight up to, in kg; hinges).
    std::vector<std::pair<double, std::uint32_t>> by_weight{{6, 2}, {12, 3}, {17, 4}, {22, 5}};
    double weight_step = 5;   // kg
    double wide_door = 600;   // warning above this width
    double tall_door = 2000;  // warning and a door straightener above this height
    double heavy_door = 25;   // kg, warning above
    double handle_kg = 0.2;   // added to every door for its handles
    double grid_pitch = 32;   // intermediate hinges snap to this pitch from the first hinge

    bool operator==(const HingeChart&) const = default;
};

// Kitchen layout thresholds of the design check, mm.
struct SeuilsImplantation {
    double evier_eau_max = 1500;             // sink to water inlet
    double lave_vaisselle_evier_max = 1200;  // dishwasher to sink
    double hotte_min = 650;                  // hood above the hob
    double hotte_max = 750;
    double plan_cote_plaque_min = 300;  // free worktop on each side of the hob
    double ventilation_sous_plaque = 20;
    double isolation_froid_four = 50;  // refrigerator to oven without insulation
    double triangle_min = 4000;        // work triangle
    double triangle_max = 7000;
    double plaque_fenetre_recul = 700;  // hob under a window: set-back from the wall

    bool operator==(const SeuilsImplantation&) const = default;
};

// Fixing thresholds of the mounting hardware.
struct SeuilsFixation {
    double anti_basculement = 1500;  // mm: a standing cabinet above this needs its anti-tip fixing
    double elancement = 2;           // ratio: also when the height exceeds this multiple of the depth
    double ecart_vis_rail = 400;     // mm between the screws of a hanging rail

    bool operator==(const SeuilsFixation&) const = default;
};

// Ergonomic heights of the design check, mm.
struct Ergonomie {
    double taille = 1700;     // the user's height
    double coef_plan = 0.55;  // recommended worktop height = taille × this
    double tolerance_plan = 50;
    double prise_facile_min = 700;  // the easy-reach zone above the floor
    double prise_facile_max = 1500;
    double etagere_haute_max = 1900;
    double tiroir_bas_min = 150;

    bool operator==(const Ergonomie&) const = default;
};

// A mounting or assembly accessory.
struct AccessoryDef {
    std::string name;
    std::string purchase_spec;
    double unit_price = 0;  // per piece, or per metre when `per_metre`
    double machining_price = 0;
    bool per_metre = false;

    bool operator==(const AccessoryDef&) const = default;
};

enum class HandleKind : std::uint8_t { Bar, Recessed, Knob, Profile, PushOpen };
enum class HandleFinish : std::uint8_t { BrushedSteel, MatteBlack, Brass, Chrome, Aluminium };

// A handle or knob.
struct HandleDef {
    std::string name;
    HandleKind kind = HandleKind::Bar;
    double centres = 0;  // between the fixing holes
    double size = 0;     // overall
    HandleFinish finish = HandleFinish::BrushedSteel;
    double unit_price = 0;
    double machining_price = 0;

    bool operator==(const HandleDef&) const = default;
};

// The project's catalogue of purchasable fittings with the rule tables that
// construction and the design check read. The built-in catalogue is made
// elsewhere; here the lists are empty and the rule tables at their defaults.
struct HardwareLibrary {
    std::vector<FastenerDef> fasteners;
    std::vector<HingeDef> hinges;
    std::vector<ShelfPinDef> shelf_pins;
    std::vector<RunnerDef> runners;  // priced per pair
    std::vector<SlidingDef> sliding;
    std::vector<DrawerSystemDef> drawer_systems;
    HingeChart hinge_chart;
    ShelfSpanTable shelf_spans;
    SeuilsImplantation seuils_implantation;
    SeuilsFixation seuils_fixation;
    Ergonomie ergonomie;
    std::vector<AccessoryDef> accessories;
    std::vector<HandleDef> handles;

    bool operator==(const HardwareLibrary&) const = default;
};

}  // namespace vq
