#pragma once
// The editor of one zone of a cabinet's interior tree (a division into
// parts, or a compartment with its front), the breadcrumb above it, and the
// rows it draws. Structural changes are requested by the rows and carried
// out by the editor once the rows that can ask for them are drawn.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/cabinet.h"
#include "model/record_lists.h"

namespace vq {

// The lists the zone editor's choosers offer, in library order.
struct ZoneChoices {
    std::vector<std::string> materials;  // panel materials
    std::vector<std::string> hinges;
    std::vector<std::string> handles;
    std::vector<DrawerSystemChoice> drawer_systems;
};

// Where the breadcrumb asks to go.
struct ZoneNavigation {
    enum class Kind : std::uint8_t { None, Cabinet, Zone };
    Kind kind = Kind::None;
    std::uint32_t zone = 0;

    bool operator==(const ZoneNavigation&) const = default;
};

// One item of the breadcrumb row, as it is drawn.
struct BreadcrumbItem {
    enum class Kind : std::uint8_t { Link, Separator, Current };
    Kind kind = Kind::Link;
    std::string text;
    std::string hover;          // translated
    ZoneNavigation target;      // what a click on a link asks

    bool operator==(const BreadcrumbItem&) const = default;
};

// "« name" (back to the cabinet), then "›" and each zone of the path: links
// above the current zone, the current one with its kind word.
std::vector<BreadcrumbItem> breadcrumb_items(const Cabinet& cabinet, std::span<const Zone* const> path);

// The breadcrumb row drawn from its items.
void structure_breadcrumb(const Cabinet& cabinet, std::span<const Zone* const> path, ZoneNavigation& navigation);

// "Partie 3 (niveaux)": the label of a zone with its kind word, translated.
std::string zone_node_label(const Zone& zone);

// The breadcrumb and, below the root, "Partie parente (niveau supérieur)".
ZoneNavigation zone_navigation_row(const Cabinet& cabinet, std::uint32_t zone_id);

// One part of a division: its number, the button that opens it, its size
// kind and value, and "✖" when the division has 3 parts or more.
void split_part_row(std::size_t position, Part& part, std::size_t part_count,
                    std::optional<std::uint32_t>& configure_request, std::optional<std::size_t>& delete_request);

// One drawer of a drawers front, framed by its caller.
void drawer_row(std::size_t index, Drawer& drawer, std::optional<std::size_t>& remove_request,
                const ZoneChoices& choices);

// The settings blocks of a compartment and of its fronts.
void compartment_settings(Leaf& leaf);
void door_settings(Door& door, const ZoneChoices& choices);
void sliding_settings(Sliding& sliding, const ZoneChoices& choices);

// What the zone editor reports to its host.
struct ZoneEditorOutcome {
    std::optional<std::uint32_t> open_zone;  // a part's button was clicked
    bool split_refused = false;              // the tree is as deep as it may be
};

// The editor of the zone of that id; "Partie introuvable." when the tree
// holds none. `next_id` numbers the zones it creates.
ZoneEditorOutcome zone_editor(Cabinet& cabinet, std::uint32_t zone_id, std::uint32_t& next_id,
                              const ZoneChoices& choices);

}  // namespace vq
