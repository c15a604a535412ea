#pragma once
// What a drag on the top plan does to the project, frame by frame: cabinets,
// appliances and decor objects follow the pointer with snapping (Alt turns
// it off), doors, windows and obstacles slide along their wall on a 10 mm
// grid, corners and walls reshape the outline, which is checked on release,
// and the handle in a wall's middle bends it. Also the arrow-key nudge, the
// corner added by a double click and the corner removed by a right click.
//
// The handlers change the project in place; the frame update records the
// change, so that each drag is one undo step.

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "geom/point.h"
#include "model/cabinet_build.h"
#include "room/appliance_drops.h"

namespace vq {

struct Project;
struct Room;
struct Session;

// The drag in progress.
struct PlanDrag {
    struct None {};
    struct Cabinet {
        std::uint32_t id = 0;
    };
    struct Opening {
        std::size_t index = 0;
        double grab = 0;  // from the opening's start to the press, along its wall
    };
    struct Obstacle {
        std::size_t index = 0;
        double grab = 0;
    };
    struct Appliance {
        std::uint32_t id = 0;
    };
    struct Decor {
        std::uint32_t id = 0;
    };
    struct Corner {
        std::size_t index = 0;
    };
    struct Wall {
        std::vector<PlanPoint> outline;  // the corners at the press
        std::uint16_t wall = 0;
        PlanPoint press;
    };
    struct Bulge {
        std::uint16_t wall = 0;
    };
    std::variant<None, Cabinet, Opening, Obstacle, Appliance, Decor, Corner, Wall, Bulge> kind;

    bool idle() const { return std::holds_alternative<None>(kind); }
    // A corner or a wall moves: the outline is checked on release.
    bool reshapes_outline() const {
        return std::holds_alternative<Corner>(kind) || std::holds_alternative<Wall>(kind);
    }
    // The view stays as it was while the walls move under the pointer: refitted
    // to a growing arc, it would carry the pointer further out every frame and
    // the bend with it.
    bool keeps_view() const { return reshapes_outline() || std::holds_alternative<Bulge>(kind); }
};

// The snapping distance of a dragged cabinet, mm.
inline constexpr double cabinet_snap_distance = 60.0;

// One dragged frame of a cabinet, appliance or decor object: the unsnapped
// position (taken from the object on the first frame) moves by the pointer's
// movement in mm, and the object lands where the room's snapping puts it.
// `builds` is the project's build, used by appliances only.
void drag_cabinet_frame(Project& project, std::uint32_t id, std::optional<PlanPoint>& unsnapped, PlanPoint movement,
                        bool alt);
// The appliance's drop preview of this frame (none with Alt) is returned.
std::optional<NicheDrop> drag_appliance_frame(Project& project, std::span<const CabinetBuild> builds,
                                              std::uint32_t id, std::optional<PlanPoint>& unsnapped,
                                              PlanPoint movement, bool alt);
void drag_decor_frame(Project& project, std::uint32_t id, std::optional<PlanPoint>& unsnapped, PlanPoint movement,
                      bool alt);

// An opening or obstacle slid along its wall so that the press keeps its
// place on it: offset on a 10 mm grid, within the wall.
void drag_opening_frame(Project& project, std::size_t index, double grab, PlanPoint pointer);
void drag_obstacle_frame(Project& project, std::size_t index, double grab, PlanPoint pointer);

// A corner of the outline follows the pointer on a 10 mm grid, lining up
// with its neighbours within `align` mm (1.5 × the pick radius), or freely
// with Alt. `before` is the room as the frame began.
void drag_corner_frame(Project& project, const Room& before, std::size_t corner, PlanPoint pointer, double align,
                       bool alt);
// The wall moves parallel to itself by the pointer's travel across it since
// the press (10 mm steps without Alt).
void drag_wall_frame(Project& project, const PlanDrag::Wall& drag, PlanPoint pointer, bool alt);
// The wall bends: the pointer's distance outside the wall line, on 10 mm
// steps without Alt, straight within `straight_within` mm (twice the pick radius).
void drag_bulge_frame(Project& project, const Room& before, std::uint16_t wall, PlanPoint pointer,
                      double straight_within, bool alt);
// After a corner or wall drag: the outline is checked and stored (the
// furniture following its shift); a refused outline gives way to the room as
// it was at the press, and the refusal is given as a translated message.
std::optional<std::string> finish_outline_drag(Project& project, const Room& at_press);

// A double click on wall `wall` at `pointer`: a corner at the nearest 10 mm
// along it. Whether one was added.
bool add_corner_on_wall(Project& project, const Room& before, std::uint16_t wall, PlanPoint pointer);
// A right click on corner `corner`: its two walls become one. A refusal is
// given as a translated message; the room is then as it was.
std::optional<std::string> delete_room_corner(Project& project, std::size_t corner);

// The arrow keys move the cabinet by (dx, dz) steps of 10 mm, 1 mm with Shift.
void nudge_cabinet(Project& project, std::uint32_t id, int dx, int dz, bool shift);

// The position of an opening or obstacle slid to distance `along` of its
// wall less the grab: on the 10 mm grid, within 0 … max(length − width, 0).
double slid_offset(double along, double grab, double width, double wall_length);

}  // namespace vq
