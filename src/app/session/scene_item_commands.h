#pragma once
// The item commands of the 3-D view and its context bar, for cabinets,
// appliances, free panels and decor objects alike: make an item the
// selection, delete it, duplicate it, push it against the nearest wall.
// They change the open project in place; the frame's recording makes the
// undo step (delete and duplicate always a step of their own).

#include <cstdint>

#include "app/session/session.h"
#include "render/view3d/scene_items.h"

namespace vq {

// An appliance or a decor object becomes the selected one, the single
// selection, zone and parts cleared; a cabinet or free panel becomes the
// single selection (zone and parts kept when it already was). The
// multi-selection is left alone.
void select_item(Session& session, ItemKind kind, std::uint32_t item);

// Appliances and decor objects are removed here (their selection cleared,
// the merge broken); cabinets and free panels through the deletion of the
// selection.
void delete_item(Session& session, ItemKind kind, std::uint32_t item);

// An appliance's copy, the next free id, its width + 20 mm further along its
// own X; a decor object's copy; both selected, the merge broken. Cabinets and
// free panels through the duplication of the selection.
void duplicate_item(Session& session, ItemKind kind, std::uint32_t item);

// The appliance or decor object that is the selection, alone: the item that
// the 3-D view's bar over it and the edit commands duplicate and delete.
std::optional<ItemRef> selected_object(const Session& session);

// The wall whose segment lies nearest to the centre of the item's footprint
// (the lower number on a tie), or none without a room or item.
std::optional<std::uint16_t> nearest_wall(const Project& project, ItemKind kind, std::uint32_t item);

// "Plaquer contre le mur le plus proche": the cabinet or appliance set
// against that wall by the room's own placement, a decor object turned to
// face the room from it and slid onto it at its place along it; the notice
// "Plaqué contre : {}". Nothing without a room or item.
void place_against_nearest_wall(Session& session, ItemKind kind, std::uint32_t item);

}  // namespace vq
