#pragma once
// The controls under the top plan that place furniture precisely: the
// appliance menu, the selected cabinet's position, rotation and push against
// a wall, the arrangement of every cabinet along one wall, and the room-fit
// points to check.

#include <cstdint>
#include <optional>
#include <string>

#include "model/appliance.h"
#include "room/placement_choice.h"

namespace vq {

struct App;
struct Room;
struct Session;

// Quarter turns: (rotation ± 90) modulo 360, brought into [0, 360).
double quarter_turn(double rotation_deg, bool left);

// The short wall names of the buttons: "Nord"… for a rectangle room, else "M1"….
std::string wall_button_name(const Room& room, std::uint16_t wall);

// Lines every cabinet of the project up along the wall from its left end;
// the status line says how many.
void arrange_all_cabinets(Session& session, std::uint16_t wall);

// A kind chosen in the appliance menu: the earlier edit is recorded first,
// so that the addition is a step of its own; the assistant places the new
// appliance, which is selected, or refuses with its reasons (returned).
std::optional<PlacementError> add_appliance_from_menu(Session& session, ApplianceKind kind);

// The refused appliance added anyway at the first free place
// (`add_appliance_at_free_place`) and selected; its id. When no place is
// free nothing is added and a failure notice says so.
std::optional<std::uint32_t> add_appliance_at_row_end(Session& session, ApplianceKind kind);

// The panel itself, under the plan's drawing.
void plan_placement_panel(App& app);

// X and Z of an appliance's back-left corner: two signed millimetre fields
// from −20 000 to 20 000 mm.
void appliance_position_fields(double& x, double& z);

// The body of the menu that adds an appliance: one entry per kind; a kind the
// placement refuses stays shown with the reason, the advice and the fallback
// "Ajouter quand même en bout de rangée". Closes the popup around it once added.
void add_appliance_menu(App& app);

// "+ Électroménager" and its menu, then the hint on clearances.
void appliance_menu_row(App& app);

}  // namespace vq
