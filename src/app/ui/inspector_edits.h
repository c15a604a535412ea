#pragma once
// What the rows of the cabinet inspector and of the zone editor change in a
// cabinet, apart from drawing: the defaults a kind switch starts from, the
// values an "automatic" box proposes when it is unticked, the changes of the
// interior tree (split, add, merge, part sizes) and the drawer lists. The
// rows call these in the frame of the click; the frame's undo recording
// makes each user action one step.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/bilan_finding.h"
#include "model/cabinet.h"
#include "model/hardware.h"
#include "model/materials.h"
#include "model/record_lists.h"

namespace vq {

// ---- Construction -----------------------------------------------------------

// The back kinds in the order of the "Fond" chooser.
enum class BackKind : std::uint8_t { None, Applied, Grooved, Rebated };

BackKind back_kind(const BackStyle& back);

// None and Applied replace the back; Grooved and Rebated start from their
// defaults (from the material, setback 10, play 0.5, overlap 10; rebate 10,
// play 0.5) unless the back already is of that kind, which keeps its data.
void choose_back_kind(BackStyle& back, BackKind kind);

// The "selon le matériau" box of a grooved back: unticking it starts the
// explicit depth from the depth the caption showed.
void set_groove_from_material(BackStyle::Grooved& groove, bool from_material, double material_depth);

// The explicit groove depth (overlap + play) as the depth field shows it,
// and its write-back.
double groove_depth(const BackStyle::Grooved& groove);
void set_groove_depth(BackStyle::Grooved& groove, double depth);

// ---- Dimensions -------------------------------------------------------------

struct CarcassSize {
    double width = 0;
    double height = 0;
    double depth = 0;
};

// Width, height above the plinth, and depth without the fronts' recess when
// the cabinet has fronts or reserves their place.
CarcassSize carcass_size(const Cabinet& cabinet);

// "Caisson : {} × {} × {} mm", translated and filled.
std::string carcass_summary(const Cabinet& cabinet);

// ---- Roof and corner --------------------------------------------------------

// Ticking: a slope low on the left at min(height − 1, max(0.6 × height,
// plinth + 60)); unticking: flat. A roof of the asked kind is left as it is.
void set_sloped_roof(Cabinet& cabinet, bool sloped);

// Ticking: both arms as deep as the cabinet, one corner shelf, a door per
// arm, no cut corner, and a grooved or rebated back becomes applied;
// unticking drops the corner. A corner of the asked presence is left as it is.
void set_corner(Cabinet& cabinet, bool present);

// ---- Materials --------------------------------------------------------------

// "comme le corps": ticked drops the shelves' own material, unticked copies the body's.
void set_shelves_like_body(MaterialStyle& materials, bool like_body);

// "automatique" of the drawer bottoms: unticked proposes the wooden-box
// bottom of the library (else the back material).
void set_drawer_bottom_automatic(MaterialStyle& materials, bool automatic, std::span<const PanelMaterial> panels);

// "automatique" of the wooden drawer boxes: unticked proposes the drawer
// interior's decor in 16 mm.
void set_drawer_box_automatic(MaterialStyle& materials, bool automatic, std::span<const PanelMaterial> panels);

// ---- Dividers and gaps ------------------------------------------------------

// "propre à ce meuble": ticked starts from the project's side play.
void set_own_side_play(SeparatorStyle& separators, bool own, double project_side_play);

// The load per metre shown beside each shelf usage (kg/m): 15, 30, 45.
double shelf_load_per_metre(ShelfLoad load);
// "linge, objets légers", "vaisselle", "livres" (source texts).
std::string_view shelf_load_label(ShelfLoad load);

// ---- Interior tree ----------------------------------------------------------

enum class FrontKind : std::uint8_t { Open, Door, Sliding, Drawers };

FrontKind front_kind(const LeafFront& front);
// "Ouverte", "Porte", "Portes coulissantes", "Tiroirs" (source texts).
std::string_view front_kind_label(FrontKind kind);

// The records a kind switch starts from.
Door default_door();
Sliding default_sliding();
std::vector<Drawer> default_drawer_list();
Leaf empty_leaf();

// A different kind replaces the front by that kind's defaults; the current
// kind again changes nothing.
void choose_front_kind(LeafFront& front, FrontKind kind);

// "Partie {id}" with the word in the current language.
std::string part_label(std::uint32_t id);

// Splits a compartment into `count` equal parts along `axis`: the first part
// takes the compartment's content, the others are empty; new zones are
// numbered from `next_id`, which is advanced. The zone keeps its id and
// label. Refused (false, nothing changed) for a zone that is not a leaf or
// whose new parts would lie deeper than the tree allows.
bool split_zone(Zone& root, std::uint32_t zone_id, SplitAxis axis, unsigned count, std::uint32_t& next_id);

// Appends an empty part of share 1 numbered `next_id` (then advanced).
void add_part(Split& split, std::uint32_t& next_id);

// The zone becomes an empty compartment; its parts are discarded.
void merge_zone(Zone& zone);

// The switch "Portes coulissantes devant l'ensemble": a fresh default set, or none.
void set_sliding_in_front(Split& split, bool present);

// "Taille fixe" gives 300 mm, "Part du reste" a share of 1; the current kind
// again changes nothing.
void choose_part_size(PartSize& size, bool fixed);

// The zones from the root down to the zone of that id, both included; empty
// when the tree holds no such zone.
std::vector<const Zone*> zone_path(const Zone& root, std::uint32_t id);
bool zone_exists(const Cabinet& cabinet, std::uint32_t id);

// The kind word of a zone: "niveaux", "colonnes" or "compartiment" (source texts).
std::string_view zone_kind_word(const Zone& zone);

// ---- Compartment interior ---------------------------------------------------

void set_own_shelf_depth(Leaf& leaf, bool own);        // 300 mm when ticked
void set_hanging_rail(Leaf& leaf, bool present);       // single, automatic height
void set_rail_height_fixed(HangingRail& rail, bool fixed);  // 1 700 mm when ticked

// ---- Drawers ----------------------------------------------------------------

// The switch between a bought metal box (450, 79, 60) and a box made to
// measure (16, 8, 120, 10); the drawer system is cleared.
void switch_drawer_kind(Drawer& drawer);
void set_drawer_auto_height(Drawer& drawer, bool automatic);  // 180 when unticked
void set_drawer_auto_slide(Drawer& drawer, bool automatic);   // 450 when unticked
void set_drawer_auto_box(Drawer& drawer, bool automatic);     // 120 when unticked

// "Répartir le reste": when every front has a fixed height, the bottom one
// becomes automatic.
void spread_drawer_rest(std::vector<Drawer>& drawers);

// The ready-made layouts' labels (source texts) in their order, and the
// application of one by its index.
std::vector<std::string_view> drawer_layout_labels();
void apply_drawer_layout(std::vector<Drawer>& drawers, std::size_t layout);

// The system whose maximum load a drawer shows: the named one when the list
// holds it, else the first of the drawer's box kind; none when neither.
const DrawerSystemChoice* effective_drawer_system(const Drawer& drawer, std::span<const DrawerSystemChoice> systems);

// ---- Hardware ---------------------------------------------------------------

// The articles the drawer boxes add themselves, never offered as a fastener.
bool is_drawer_box_hardware(std::string_view name);

struct FittingNames {
    std::vector<std::string> fasteners;
    std::vector<std::string> hinges;
    std::vector<std::string> shelf_pins;
    std::vector<std::string> runners;
};
FittingNames fitting_names(const HardwareLibrary& hardware);

// ---- Problem cards ----------------------------------------------------------

// The findings of the selected item, or all of them when nothing is selected.
std::vector<const BilanFinding*> listed_findings(std::span<const BilanFinding> findings,
                                                 std::optional<std::uint32_t> selection);
// "Problèmes détectés" and the counts by severity ("✖ 1  ⚠ 3").
std::string problem_cards_title(std::span<const BilanFinding* const> listed);
// Open, while the user has not toggled it, with fewer than 4 findings or with
// an error among them.
bool problem_cards_open_by_default(std::span<const BilanFinding* const> listed);

}  // namespace vq
