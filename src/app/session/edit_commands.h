#pragma once
// The item commands of the views, the menus and the tools: add a cabinet from
// a template or a free panel, delete, duplicate, hide, name an item and frame
// the 3-D view. Each command that changes the project records a step of its
// own in the undo history and writes its notice on the status line.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/session/session.h"
#include "model/cabinet_template.h"
#include "render/view3d/view_frame.h"
#include "room/placement_meubles.h"

namespace vq {

// The default sizes of a template: width, height, depth and plinth height (mm).
struct TemplateSizes {
    double width = 0;
    double height = 0;
    double depth = 0;
    double plinth = 0;
};
TemplateSizes template_default_sizes(CabinetTemplate kind);

// Makes the item numbered `item` (a cabinet, free item or plinth run) the
// whole selection: no part, compartment, other cabinet, appliance or decor
// object selected beside it.
void select_only(Session& session, std::uint32_t item);

// Adds a cabinet made from template `index` (0 to 10) at its default sizes,
// with the next cabinet id and named by the template's label, a space and the
// id; a wall unit raised to the project's mounting height
// (`hauteur_pose_hauts`) first, then placed along the walls (the placement's
// message as the status and nothing added when there is no room); its edge bands matched to its
// materials when the library asks for it (warnings as notices); selected.
// "Meuble ajouté : {}". Whether it was added.
bool add_cabinet(Session& session, std::uint32_t index);

// Adds a free panel "Panneau" in the first default sheet material the library
// holds, 20 mm right of the rightmost cabinet; selected. "Panneau simple ajouté.".
void add_simple_panel(Session& session);

// Deletes what the selection holds: a free panel, a plinth run, or in a
// cabinet the selected part of its interior ("Partie supprimée."), the
// selected parts hidden or shown (nothing deleted), else the cabinet
// ("Meuble supprimé."). Nothing without a selection; a finishing part the
// generation keeps in step only gives its notice (`refuse_generated_finish`).
void delete_selected(Session& session);

// Duplicates the selection: a cabinet beside itself or along the walls
// ("Meuble dupliqué."; the placement's message when there is no room), a free
// panel 100 mm further along X; a plinth, or a finishing part the generation
// keeps in step (`refuse_generated_finish`), only gives its notice. The copy
// becomes the selection.
void duplicate_selected(Session& session);

// Whether the item numbered `item` is a finishing part that the generation
// keeps in step with the cabinets: a free panel marked `Finition` while the
// finishes are on. A move or a copy of it by hand would be taken back by the
// refresh that follows the change, so the caller makes none; the status line
// then says why.
bool refuse_generated_finish(Session& session, std::uint32_t item);

// Places `copy`, a copy of the cabinet numbered `source`, beside that cabinet
// when it is in the project and there is room there, else in the first free
// place along the walls (on the free floor without a room). The outcome of
// the placement, its message when no place was found.
PlacementOutcome place_copy(const Project& project, Cabinet& copy, std::uint32_t source);

// Hides the selected parts, or when none is selected the selected items (an
// appliance selected alone among them); shows them again when all of them
// are hidden already. Not an undo step.
void toggle_hide_selected(Session& session);

// The display name of an item by its number: a cabinet's, "Plinthe" for a
// plinth, a free panel's or an appliance's name; empty when none bears it.
std::string item_name_by_id(const Project& project, std::uint32_t id);

// "<name> (copie)", the word translated; a name ending so already is not
// marked twice.
std::string copy_name(std::string_view name);

// Frames the 3-D view on every shown item (cabinets, free panels, appliances
// and plinths: the whole project, as the view's button says), or on the
// selected items (their
// selected parts when parts are selected): the orbit target at the centre of
// their box, the distance max(half-diagonal, 100 mm) / max(sin(fov / 2), 0.1).
// Nothing when there is nothing to frame. With a room whose walls the view
// draws all (`walls`), the pitch is then raised (in 0.02 rad steps, at most
// to 89°) until no wall of the room hides the floor under the target from
// the camera; a view that cuts away the walls before the eye, or draws none,
// keeps its angles.
void zoom_to_fit(Session& session, WallDisplayMode walls = WallDisplayMode::All);

// Frames the 3-D view as `zoom_to_fit` does on every shown item, whatever
// the selection.
void frame_all_items(Session& session);

}  // namespace vq
