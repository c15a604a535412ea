/*
 * Applies the inspector's choices to the cabinet model and answers its questions about zones,
 * drawers, hardware names and findings. Most setters compare the present state with the one asked
 * for and return when they agree, so a control redrawn or chosen again does not reset values the
 * user has typed. Optional fields go through set_presence, where an absent value means automatic
 * or inherited. Zones are found by id with a walk from the root, and split_zone relies on that
 * walk both to find its target and to measure its depth. Pointers returned from here refer to the
 * caller's data and last only until that data is changed.
 */
#include "app/ui/inspector_edits.h"

#include <algorithm>
#include <array>
#include <utility>

#include "bilan/corrections.h"
#include "construction/drawer_boxes.h"
#include "construction/free_part_helpers.h"
#include "construction/part_making.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/zone_json.h"
#include "templates/cabinet_parameters.h"
#include "templates/drawer_fronts.h"
#include "app/ui/ui_text.h"

namespace vq {

namespace inspector_edits_detail {


// The drawer box articles that the drawer construction adds by itself.
constexpr std::array<std::string_view, 5> drawer_box_articles{
    "Vis de fond de tiroir Ø3,5×16",
    "Vis de coffre de tiroir Ø4×35",
    "Côtés de coffre métal (paire)",
    "Tourillons de coffre de tiroir Ø8×30",
    "Vis de fixation de façade de tiroir Ø4×25",
};

bool path_to(const Zone& zone, std::uint32_t id, std::vector<const Zone*>& path) {
    // The zone is pushed before it is tested and popped again when nothing below it matches, so
    // `path` always holds the chain from the root to the present zone. With root 1 split into 2
    // and 3, and 3 split into 4 and 5, a search for 4 tries 2, drops it and ends with 1, 3, 4.
    path.push_back(&zone);
    if (zone.id == id) return true;
    if (const auto* split = std::get_if<Split>(&zone.content)) {
        for (const Part& part : split->parts) {
            if (path_to(part.zone, id, path)) return true;
        }
    }
    path.pop_back();
    return false;
}

// Makes an optional present (from `start`) or absent; nothing when it is
// already as asked, so that a box ticked again keeps its value.
template <typename T>
void set_presence(std::optional<T>& field, bool present, const T& start) {
    if (field.has_value() == present) return;
    if (present) {
        field = start;
    } else {
        field.reset();
    }
}

}  // namespace inspector_edits_detail

using inspector_edits_detail::set_presence;

// ---- Construction -----------------------------------------------------------

BackKind back_kind(const BackStyle& back) { return static_cast<BackKind>(back.value.index()); }

void choose_back_kind(BackStyle& back, BackKind kind) {
    // back_kind casts the variant's index, so the order of BackKind must follow the order of the
    // alternatives in BackStyle. Choosing the present kind again keeps its measurements; another
    // kind starts from the values below.
    if (back_kind(back) == kind) return;
    switch (kind) {
    case BackKind::None: back.value = BackStyle::None{}; break;
    case BackKind::Applied: back.value = BackStyle::Applied{}; break;
    case BackKind::Grooved:
        // An overlap of 10 and a play of 0.5 give a groove 10.5 deep by groove_depth.
        back.value = BackStyle::Grooved{.setback = 10, .groove_play = 0.5, .overlap = 10, .from_material = true};
        break;
    case BackKind::Rebated: back.value = BackStyle::Rebated{.rebate_depth = 10, .play = 0.5}; break;
    }
}

void set_groove_from_material(BackStyle::Grooved& groove, bool from_material, double material_depth) {
    if (groove.from_material == from_material) return;
    groove.from_material = from_material;
    // Leaving the material's depth keeps the groove as deep as it was: with a material depth of 8
    // and a play of 0.5 the overlap becomes 7.5, and groove_depth gives 8 again. Going back to the
    // material leaves the stored overlap untouched.
    if (!from_material) groove.overlap = material_depth - groove.groove_play;
}

double groove_depth(const BackStyle::Grooved& groove) { return groove.overlap + groove.groove_play; }

// The inverse of groove_depth: the play stays and the overlap takes the difference, so a depth of
// 12 with a play of 0.5 stores 11.5.
void set_groove_depth(BackStyle::Grooved& groove, double depth) { groove.overlap = depth - groove.groove_play; }

// ---- Dimensions -------------------------------------------------------------

CarcassSize carcass_size(const Cabinet& cabinet) {
    // The front recess is taken off the depth when there are fronts or when room is reserved for
    // them. With depth 580 and recess 20 the carcass is 560 deep, otherwise 580. The plinth always
    // comes off the height.
    const bool recessed = cabinet.reserve_front || cabinet_has_fronts(cabinet);
    return {cabinet.width, cabinet.height - cabinet.plinth_elevation,
            recessed ? cabinet.depth - cabinet.front_recess : cabinet.depth};
}

std::string carcass_summary(const Cabinet& cabinet) {
    const CarcassSize size = carcass_size(cabinet);
    return translate_and_fill("Caisson : {} × {} × {} mm",
                              {format_number(size.width), format_number(size.height), format_number(size.depth)});
}

// ---- Roof and corner --------------------------------------------------------

void set_sloped_roof(Cabinet& cabinet, bool sloped) {
    const bool is_sloped = std::holds_alternative<Roof::Slope>(cabinet.roof.value);
    if (is_sloped == sloped) return;
    if (!sloped) {
        cabinet.roof.value = Roof::Flat{};
        return;
    }
    // The low side starts at 60 % of the height, but at least 60 above the plinth and at least 1
    // below the top. Height 2000 with plinth 100 gives 1200; height 150 with the same plinth gives
    // max(90, 160) = 160, which the outer limit brings down to 149. The outer min has the last
    // word, so there is a slope in every case.
    const double low = std::min(cabinet.height - 1, std::max(0.6 * cabinet.height, cabinet.plinth_elevation + 60));
    cabinet.roof.value = Roof::Slope{.low = RoofLowSide::Left, .low_height = low};
}

void set_corner(Cabinet& cabinet, bool present) {
    if (cabinet.corner.has_value() == present) return;
    if (!present) {
        cabinet.corner.reset();
        return;
    }
    // Both wings start with the cabinet's own depth, so the corner begins symmetrical.
    cabinet.corner = CornerSpec{.depth_a = cabinet.depth, .depth_b = cabinet.depth, .mobile_shelves = 1, .doors = true,
                                .diagonal = false};
    // A corner cabinet keeps the absence of a back, but a back of another kind becomes an applied
    // one with default values. Removing the corner later does not bring the earlier back again.
    if (back_kind(cabinet.back) != BackKind::None) cabinet.back.value = BackStyle::Applied{};
}

// ---- Materials --------------------------------------------------------------

void set_shelves_like_body(MaterialStyle& materials, bool like_body) {
    // An absent shelf material means the body's. Unticking starts from a copy of the body
    // material, so nothing changes visibly until another is picked.
    set_presence(materials.shelves, !like_body, materials.body);
}

void set_drawer_bottom_automatic(MaterialStyle& materials, bool automatic, std::span<const PanelMaterial> panels) {
    // Automatic means the field is absent, so has_value() differing from `automatic` is the state
    // already asked for. Returning here also spares the search for a default, which would
    // otherwise run as an argument before set_presence could decline.
    if (materials.drawer_bottom.has_value() != automatic) return;
    set_presence(materials.drawer_bottom, !automatic, default_drawer_bottom_material(panels, false, materials.back));
}

void set_drawer_box_automatic(MaterialStyle& materials, bool automatic, std::span<const PanelMaterial> panels) {
    if (materials.drawer_box.has_value() != automatic) return;
    // The starting material is looked up from the drawers' inner material in a thickness of 16.
    set_presence(materials.drawer_box, !automatic, find_material_in_thickness(panels, materials.drawer_inner, 16));
}

// ---- Dividers and gaps ------------------------------------------------------

void set_own_side_play(SeparatorStyle& separators, bool own, double project_side_play) {
    // Without its own value the cabinet follows the project's play; taking its own starts from
    // that same number.
    set_presence(separators.mobile_side_play, own, project_side_play);
}

double shelf_load_per_metre(ShelfLoad load) {
    switch (load) {
    case ShelfLoad::Dishes: return 30;
    case ShelfLoad::Books: return 45;
    case ShelfLoad::Light: break;
    }
    // Light leaves the switch and returns here, as would a value outside the enum.
    // shelf_load_label is built the same way, so the two stay in step.
    return 15;
}

std::string_view shelf_load_label(ShelfLoad load) {
    switch (load) {
    case ShelfLoad::Dishes: return "vaisselle";
    case ShelfLoad::Books: return "livres";
    case ShelfLoad::Light: break;
    }
    return "linge, objets légers";
}

// ---- Interior tree ----------------------------------------------------------

FrontKind front_kind(const LeafFront& front) {
    // The tests look at the type held, not at its content: a drawer front with an empty list still
    // counts as Drawers. What is none of the three is Open.
    if (std::holds_alternative<Door>(front.value)) return FrontKind::Door;
    if (std::holds_alternative<Sliding>(front.value)) return FrontKind::Sliding;
    if (std::holds_alternative<std::vector<Drawer>>(front.value)) return FrontKind::Drawers;
    return FrontKind::Open;
}

std::string_view front_kind_label(FrontKind kind) {
    switch (kind) {
    case FrontKind::Door: return "Porte";
    case FrontKind::Sliding: return "Portes coulissantes";
    case FrontKind::Drawers: return "Tiroirs";
    case FrontKind::Open: break;
    }
    return "Ouverte";
}

Door default_door() {
    Door door;
    door.double_door = false;
    door.mount = DoorMount::Overlay;
    door.hinge_side = HingeSide::Right;
    return door;
}

Sliding default_sliding() { return Sliding{.panels = 2, .overlap = 20, .material = {}, .track = {}}; }

// Two drawers, so that a new drawer front shows a division from the start.
std::vector<Drawer> default_drawer_list() { return {default_drawer(), default_drawer()}; }

Leaf empty_leaf() { return Leaf{}; }

void choose_front_kind(LeafFront& front, FrontKind kind) {
    // Picking the same kind keeps the front as it is. Another kind discards it, so going from Door
    // to Drawers and back gives a default door and not the earlier one.
    if (front_kind(front) == kind) return;
    switch (kind) {
    case FrontKind::Open: front.value = LeafFront::Open{}; break;
    case FrontKind::Door: front.value = default_door(); break;
    case FrontKind::Sliding: front.value = default_sliding(); break;
    case FrontKind::Drawers: front.value = default_drawer_list(); break;
    }
}

// The result is stored as the zone's label when the zone is made, so it is plain text from then
// on, such as "Partie 7" for id 7.
std::string part_label(std::uint32_t id) { return ui_text("Partie") + " " + std::to_string(id); }

bool split_zone(Zone& root, std::uint32_t zone_id, SplitAxis axis, unsigned count, std::uint32_t& next_id) {
    // All the refusals come before the first change: unknown id, fewer than two parts, too deep,
    // or not a compartment. A false result therefore leaves both the tree and next_id as they
    // were.
    const std::vector<const Zone*> path = zone_path(root, zone_id);
    if (path.empty() || count < 2) return false;
    // Every zone above a compartment is a split: splitting it nests one more.
    if (path.size() > max_zone_split_depth) return false;
    // The path above was not empty, so the id is in the tree and the pointer is used without a
    // test.
    Zone* zone = find_zone_by_id(root, zone_id);
    auto* leaf = std::get_if<Leaf>(&zone->content);
    if (!leaf) return false;
    // Built aside because `leaf` points into zone->content: assigning the split any earlier would
    // destroy the compartment before it has been moved out.
    Split split{.axis = axis, .parts = {}, .divider_thickness = 0, .sliding = {}};
    split.parts.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // With count 3 and next_id 8 the parts get 8, 9 and 10, and next_id ends at 11. The zone
        // that was split keeps its own id.
        const std::uint32_t id = next_id++;
        Part part;
        part.size.value = PartSize::Weight{1.0};
        part.zone.id = id;
        part.zone.label = part_label(id);
        // The first part inherits the former compartment with its front and fittings; the others
        // start empty.
        part.zone.content = i == 0 ? std::move(*leaf) : empty_leaf();
        split.parts.push_back(std::move(part));
    }
    zone->content = std::move(split);
    return true;
}

void add_part(Split& split, std::uint32_t& next_id) {
    const std::uint32_t id = next_id++;
    Part part;
    part.size.value = PartSize::Weight{1.0};
    part.zone.id = id;
    part.zone.label = part_label(id);
    part.zone.content = empty_leaf();
    // Adding to the vector may move the parts in memory, so pointers to zones under this split,
    // such as those from zone_path, must be fetched again. The new part sits beside the others and
    // makes the tree no deeper.
    split.parts.push_back(std::move(part));
}

// Drops everything under the zone, including what its parts contained, while the zone keeps its id
// and label. An id held for one of the dropped zones has to be checked again with zone_exists.
void merge_zone(Zone& zone) { zone.content = empty_leaf(); }

void set_sliding_in_front(Split& split, bool present) {
    // The reset comes first so that set_presence finds the field empty and really assigns the
    // default. Unlike the other setters, a call with true replaces a set that is already there.
    split.sliding.reset();  // ticked again: a fresh set
    set_presence(split.sliding, present, default_sliding());
}

void choose_part_size(PartSize& size, bool fixed) {
    // A value is kept only while the kind stays the same; a fixed size turned into a weight and
    // back returns as 300.
    if (std::holds_alternative<PartSize::Fixed>(size.value) == fixed) return;
    if (fixed) {
        size.value = PartSize::Fixed{300};
    } else {
        size.value = PartSize::Weight{1};
    }
}

std::vector<const Zone*> zone_path(const Zone& root, std::uint32_t id) {
    std::vector<const Zone*> path;
    // The root comes first and the zone itself last, so the path's size is also the zone's level,
    // 1 for the root. An unknown id gives an empty path.
    if (!inspector_edits_detail::path_to(root, id, path)) path.clear();
    return path;
}

bool zone_exists(const Cabinet& cabinet, std::uint32_t id) { return !zone_path(cabinet.root, id).empty(); }

std::string_view zone_kind_word(const Zone& zone) {
    if (const auto* split = std::get_if<Split>(&zone.content)) {
        return split->axis == SplitAxis::Stacked ? "niveaux" : "colonnes";
    }
    return "compartiment";
}

// ---- Compartment interior ---------------------------------------------------

void set_own_shelf_depth(Leaf& leaf, bool own) {
    set_presence(leaf.shelf_depth, own, 300.0);
}

void set_hanging_rail(Leaf& leaf, bool present) {
    set_presence(leaf.rail, present, HangingRail{});
}

void set_rail_height_fixed(HangingRail& rail, bool fixed) {
    // An absent height means automatic; 1700 is only the starting value when it becomes fixed.
    set_presence(rail.height, fixed, 1700.0);
}

// ---- Drawers ----------------------------------------------------------------

void switch_drawer_kind(Drawer& drawer) {
    if (std::holds_alternative<DrawerSystem::Built>(drawer.system.value)) {
        drawer.system.value = DrawerSystem::Prefab{.nominal_length = 450, .side_height = 79, .back_height = 60};
    } else {
        drawer.system.value =
            DrawerSystem::Built{.thickness = 16, .bottom_thickness = 8, .side_height = 120, .depth_clearance = 10};
    }
    // A system chosen by name wins over the box kind in effective_drawer_system, so the old name
    // would go on deciding after the switch. Clearing it lets the new kind choose.
    drawer.slide_system.reset();
}


void set_drawer_auto_height(Drawer& drawer, bool automatic) {
    // As with the slide length and box height below, absent means automatic, so the flag is
    // inverted. The number is only a first value for the user to change, and returning to
    // automatic forgets it.
    set_presence(drawer.front_height, !automatic, 180.0);
}

void set_drawer_auto_slide(Drawer& drawer, bool automatic) {
    set_presence(drawer.slide_length, !automatic, 450.0);
}

void set_drawer_auto_box(Drawer& drawer, bool automatic) {
    set_presence(drawer.box_height, !automatic, 120.0);
}

void spread_drawer_rest(std::vector<Drawer>& drawers) {
    if (drawers.empty()) return;
    // One drawer without a fixed height is enough and nothing changes. Otherwise the first gives
    // up its own, so that heights of 180, 180, 180 become automatic, 180, 180.
    if (std::ranges::any_of(drawers, [](const Drawer& d) { return !d.front_height; })) return;
    drawers.front().front_height.reset();
}

std::vector<std::string_view> drawer_layout_labels() {
    std::vector<std::string_view> labels;
    // The labels keep the order of the presets, since apply_drawer_layout takes a place in that
    // same list.
    for (const DrawerPreset& preset : drawer_presets()) labels.push_back(preset.label);
    return labels;
}

void apply_drawer_layout(std::vector<Drawer>& drawers, std::size_t layout) {
    const std::span<const DrawerPreset> presets = drawer_presets();
    // An index past the last preset is ignored and the drawers stay as they are.
    if (layout >= presets.size()) return;
    set_drawer_fronts(drawers, presets[layout].heights);
}

const DrawerSystemChoice* effective_drawer_system(const Drawer& drawer, std::span<const DrawerSystemChoice> systems) {
    // A name that matches no system is not an error: the search goes on with the box kind, as if
    // none had been chosen.
    if (drawer.slide_system) {
        for (const DrawerSystemChoice& system : systems) {
            if (system.name == *drawer.slide_system) return &system;
        }
    }
    // The first system in the list with the right kind of box wins, so the order of `systems`
    // matters. When none fits the result is null, and a caller has to test for it.
    const bool metal = std::holds_alternative<DrawerSystem::Prefab>(drawer.system.value);
    for (const DrawerSystemChoice& system : systems) {
        if (system.metal_box == metal) return &system;
    }
    return nullptr;
}

// ---- Hardware ---------------------------------------------------------------

bool is_drawer_box_hardware(std::string_view name) {
    // Names are compared exactly, so the list above has to match the library's spelling down to
    // the accents and the comma.
    return std::ranges::find(inspector_edits_detail::drawer_box_articles, name) !=
           inspector_edits_detail::drawer_box_articles.end();
}

FittingNames fitting_names(const HardwareLibrary& hardware) {
    FittingNames names;
    for (const FastenerDef& fastener : hardware.fasteners) {
        // Fasteners that the drawer construction adds by itself are left out of the choices;
        // hinges, pins and runners are taken whole.
        if (!is_drawer_box_hardware(fastener.name)) names.fasteners.push_back(fastener.name);
    }
    names.hinges = record_names<HingeDef>(hardware.hinges);
    names.shelf_pins = record_names<ShelfPinDef>(hardware.shelf_pins);
    names.runners = record_names<RunnerDef>(hardware.runners);
    return names;
}

// ---- Problem cards ----------------------------------------------------------

std::vector<const BilanFinding*> listed_findings(std::span<const BilanFinding> findings,
                                                 std::optional<std::uint32_t> selection) {
    std::vector<const BilanFinding*> listed;
    for (const BilanFinding& finding : findings) {
        // Without a selection every finding is listed. The pointers refer to the caller's
        // findings, which must outlive the list.
        if (!selection || finding.object_id == selection) listed.push_back(&finding);
    }
    return listed;
}

std::string problem_cards_title(std::span<const BilanFinding* const> listed) {
    std::array<std::size_t, 3> counts{};
    // Levels index the three counters directly, and a value above 2 is counted with 2 rather than
    // written past the end.
    for (const BilanFinding* finding : listed) ++counts[std::min<std::size_t>(static_cast<std::size_t>(finding->level), 2)];
    std::string title = ui_text("Problèmes détectés") + "   ";
    const std::array<std::pair<const char*, std::size_t>, 3> parts{
        {{"✖", counts[2]}, {"⚠", counts[1]}, {"ℹ", counts[0]}}};
    bool first = true;
    for (const auto& [symbol, count] : parts) {
        // Symbols with a zero count are skipped along with their separator. Counts of 2 at level 0
        // and 1 at level 2 give "✖ 1  ℹ 2", the most serious first.
        if (count == 0) continue;
        if (!first) title += "  ";
        title += std::string(symbol) + " " + std::to_string(count);
        first = false;
    }
    return title;
}

bool problem_cards_open_by_default(std::span<const BilanFinding* const> listed) {
    // Up to three cards open by themselves, and so does a longer list holding at least one error.
    // Six findings without an error stay folded.
    return listed.size() < 4 ||
           std::ranges::any_of(listed, [](const BilanFinding* f) { return f->level == BilanLevel::Error; });
}

}  // namespace vq
