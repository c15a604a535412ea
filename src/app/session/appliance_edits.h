#pragma once
// The edits of the appliance editor that are more than writing a field: a
// change of kind, the worktop cut-out switched on or off, the standard sizes
// and colour presets it offers, and the actions of its last row (against a
// wall, default sizes, duplicate, delete), carried out after the row.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/session/session.h"
#include "model/appliance.h"

namespace vq {

struct StandardApplianceSize {
    std::string_view label;  // shown as written
    double width = 0;
    double depth = 0;
    double height = 0;
};
// The standard sizes of dishwashers and ovens; none for the other kinds.
std::span<const StandardApplianceSize> standard_appliance_sizes(ApplianceKind kind);

struct ApplianceColourPreset {
    std::string_view name;  // French, translated when shown
    Rgb color;
};
// "Inox", "Blanc", "Noir", "Anthracite".
std::span<const ApplianceColourPreset> appliance_colour_presets();

// The appliance rebuilt for another kind, keeping its id, position and
// rotation: sizes, clearances, cut-out and colour of the kind, prices 0, not
// flush nor supplied, the integration of the kind; the name follows only
// when it is the former kind's label in the current language. Picking the
// current kind changes nothing.
void change_appliance_kind(Appliance& appliance, ApplianceKind kind);

// Ticked: a cut-out 30 mm smaller than the appliance each way; unticked: none.
void set_appliance_cutout(Appliance& appliance, bool on);

// The walls "Plaquer contre le mur :" offers: none without a room, "M1"…
// for a drawn outline, else the four compass names.
std::vector<std::pair<std::uint16_t, std::string>> appliance_wall_buttons(const Project& project);

struct ApplianceAction {
    enum class Kind : std::uint8_t { Delete, Duplicate, PlaceAgainstWall, ResetDefaults };
    Kind kind = Kind::Delete;
    std::uint16_t wall = 0;  // PlaceAgainstWall
};

// Carries out the action on the appliance with that id (nothing when there is none).
void apply_appliance_action(Session& session, std::uint32_t appliance_id, const ApplianceAction& action);

// After the editor's changes of a frame, given the appliance as it was
// before them: a dishwasher that has just become semi- or fully integrated
// has the generated plinths run on in front of it, as a cabinet of the row
// would.
void after_appliance_edit(Session& session, const Appliance& before);

}  // namespace vq
