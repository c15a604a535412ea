#pragma once
// The "Projet" panel: the project's name, the add menus, and the tree of
// everything the project holds (cabinets with their compartments and parts,
// then plinths, simple panels, appliances and decor objects). Selections
// made in the tree take effect at once; the commands of its menus are noted
// in the frame's requests.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include "app/ui/main_commands.h"
#include "model/bilan_finding.h"
#include "model/zone.h"

namespace vq {

struct App;
struct Session;

// The panel's body: title, name row, add menus, separator, scrolling tree.
void project_panel(App& app, MainRequests& requests);

// The tree alone.
void project_tree(App& app, MainRequests& requests);

// The errors (not the warnings) the design report holds about each item that
// has any, counted in one pass over the report: the tree looks its rows up
// here rather than going through every finding for every cabinet.
std::unordered_map<std::uint32_t, std::size_t> item_error_counts(std::span<const BilanFinding> findings);

// Whether any finding concerns the appliance (item 3 000 000 + id).
bool appliance_has_finding(std::span<const BilanFinding> findings, std::uint32_t appliance_id);

// The selection (item, zone) as the tree saw it at the end of the last frame.
using SeenSelection = std::pair<std::optional<std::uint32_t>, std::optional<std::uint32_t>>;

// A cabinet's node is opened when it is the selection and the selection or
// its zone changed since the tree last saw them.
bool cabinet_node_forced_open(std::uint32_t cabinet_id, const SeenSelection& now,
                              const std::optional<SeenSelection>& seen);

// The item is selected: the selection, or a cabinet of the multi-selection
// while the multi-selection is in force.
bool is_selected(const Session& session, std::uint32_t item);

}  // namespace vq
