/*
 * Applies the correction attached to a finding to the project and supplies the text of its button.
 * apply_bilan_fix resolves the item number to a cabinet, appliance or free panel through number
 * ranges, then changes it in place; larger changes are tried on a copy that replaces the project
 * only if the result holds. The returned flag tells whether something was changed, and a target
 * that no longer exists gives false. Pointers returned by the lookups point into the project's own
 * vectors, so they must not be used after those grow, shrink or are replaced.
 */
#include "bilan/corrections.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "construction/build_cabinet.h"
#include "construction/panel.h"
#include "finishing/compartment_ids.h"
#include "finishing/finition_parts.h"
#include "finishing/layout_helpers.h"
#include "finishing/worktop_materials.h"
#include "finishing/worktops.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/market_catalogue.h"
#include "materials/substitutes.h"
#include "model/item_ids.h"

namespace vq {

namespace corrections_impl {

// Translated before filling, because the French template with its "{}" is the key; a filled
// sentence would not be found.
std::string tr_text(std::string_view french, std::initializer_list<std::string_view> values = {}) {
    return fill_placeholders(translate(french, current_language()), values);
}

// Item numbers share one space split into ranges. Those below the plinth base are cabinets, with
// their id unchanged; anything above is refused before the search.
Cabinet* cabinet_of(Project& project, std::optional<std::uint32_t> item) {
    if (!item || *item >= kPlinthIdBase) return nullptr;
    for (Cabinet& c : project.cabinets) {
        if (c.id == *item) return &c;
    }
    return nullptr;
}

// Appliances take the top of the range, and their id is what remains once the base is subtracted.
Appliance* appliance_of(Project& project, std::optional<std::uint32_t> item) {
    if (!item || *item < kApplianceIdBase) return nullptr;
    for (Appliance& a : project.appliances) {
        if (a.id == *item - kApplianceIdBase) return &a;
    }
    return nullptr;
}

// Free panels lie between their base and that of the appliances; the upper test keeps an appliance
// number from being read as a panel.
SimplePanel* panel_of(Project& project, std::optional<std::uint32_t> item) {
    if (!item || *item < kFreeItemIdBase || *item >= kApplianceIdBase) return nullptr;
    for (SimplePanel& p : project.panels) {
        if (p.id == *item - kFreeItemIdBase) return &p;
    }
    return nullptr;
}

Zone* compartment_of(Project& project, std::optional<std::uint32_t> item, std::optional<std::uint32_t> zone) {
    Cabinet* cabinet = cabinet_of(project, item);
    return cabinet && zone ? find_zone_by_id(cabinet->root, *zone) : nullptr;
}

// Accepts null, so it can be chained straight onto compartment_of. A compartment that is divided,
// or whose front is not a door, also gives null.
Door* single_door_of(Zone* zone) {
    if (!zone) return nullptr;
    Leaf* leaf = std::get_if<Leaf>(&zone->content);
    return leaf ? std::get_if<Door>(&leaf->front.value) : nullptr;
}

// True only when the value changed, which lets a correction that is already in place be reported
// as no change.
bool set_flag(bool& flag, bool value) {
    if (flag == value) return false;
    flag = value;
    return true;
}

const PanelMaterial* panel_named(const MaterialLibrary& library, std::string_view name) {
    for (const PanelMaterial& m : library.panels) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

// Cabinets refer to a material by its name, so it must be in the library before that name is
// stored. An entry of the same name is kept and not duplicated.
void add_if_missing(MaterialLibrary& library, const PanelMaterial& material) {
    if (!panel_named(library, material.name)) library.panels.push_back(material);
}

// Divides a compartment into two side by side, each receiving its content through
// split_in_two_parts. A compartment already divided side by side is refused, as is one whose front
// is neither open nor a door.
bool centre_upright(Project& project, std::optional<std::uint32_t> item, std::optional<std::uint32_t> zone_id) {
    Cabinet* cabinet = cabinet_of(project, item);
    Zone* zone = compartment_of(project, item, zone_id);
    if (!zone) return false;
    // The content is copied first, since it is replaced at the end and would otherwise be lost
    // while still needed.
    ZoneContent copied;
    if (const Split* split = std::get_if<Split>(&zone->content)) {
        if (split->axis != SplitAxis::Stacked) return false;
        copied = *split;
    } else {
        Leaf leaf = std::get<Leaf>(zone->content);
        if (Door* door = std::get_if<Door>(&leaf.front.value)) {
            // Each half gets a single door: a double door kept as it was would put two leaves in
            // front of a half compartment.
            door->double_door = false;
        } else if (!std::holds_alternative<LeafFront::Open>(leaf.front.value)) {
            return false;
        }
        copied = std::move(leaf);
    }
    // The first free number is taken over the whole cabinet, not just this compartment, because
    // zones are looked up by number from the cabinet's root.
    std::uint32_t next = next_interior_node_id(*cabinet);
    Split side_by_side;
    side_by_side.axis = SplitAxis::SideBySide;
    side_by_side.divider_thickness = 0;
    side_by_side.parts = split_in_two_parts(zone->label, std::move(copied), next);
    zone->content = std::move(side_by_side);
    return true;
}

bool shelf_thickness(Project& project, std::optional<std::uint32_t> item, double thickness) {
    Cabinet* cabinet = cabinet_of(project, item);
    if (!cabinet) return false;
    // Shelves without a material of their own follow the body, so the body's material is the
    // reference in that case.
    const std::string reference = cabinet->materials.shelves.value_or(cabinet->materials.body);
    const std::optional<PanelMaterial> found = material_in_thickness(project.library, reference, thickness);
    // Refused when no material exists in that thickness, or when the shelves already use the one
    // found.
    if (!found || cabinet->materials.shelves == found->name) return false;
    add_if_missing(project.library, *found);
    cabinet->materials.shelves = found->name;
    return true;
}

// Looks for the first back panel that does not fit its sheet and gives the backs a material of the
// same decor on a larger one. Returns false if all backs fit or if no such material is found.
bool other_board_size(Project& project, std::optional<std::uint32_t> item) {
    Cabinet* cabinet = cabinet_of(project, item);
    if (!cabinet) return false;
    // Built afresh, so that the sizes compared are those of the cabinet as it stands now, not
    // those of an earlier report.
    const CabinetBuild build = build_cabinet(*cabinet, project.library);
    for (const BuiltPart& part : build.parts) {
        if (part.role != PartRole::Back) continue;
        const PanelMaterial* material = panel_named(project.library, part.material);
        if (!material) continue;
        const auto [length, width] = panel_bounding_size(part);
        // The size as cut, larger than the finished part: a length of 2000 with 5 of recut per
        // side and 10 of cutting oversize needs 2020 of sheet.
        const double cl = length + 2 * part.recut_oversize + part.cut_oversize;
        const double cw = width + 2 * part.recut_oversize + part.cut_oversize;
        // The tiny margin keeps a part exactly as large as its sheet from failing through
        // rounding.
        const double sl = material->sheet[0] + 1e-6;
        const double sw = material->sheet[1] + 1e-6;
        const bool straight = cl <= sl && cw <= sw;
        const bool turned = cl <= sw && cw <= sl;
        // Grain 0 may be laid either way, 1 only along the sheet, and other values only turned. A
        // part that fits in an allowed direction needs nothing, and the search goes on to the next
        // back.
        if (part.grain == 0 ? straight || turned : part.grain == 1 ? straight : turned) continue;
        std::vector<PanelMaterial> catalogue;
        for (const CatalogueEntry& e : market_panel_catalogue(project.library.pricing.region))
            catalogue.push_back(e.material);
        const bool across = part.grain == 2;
        // For grain across, length and width are swapped, so that the search sees the size in the
        // direction of the sheet.
        const std::optional<PanelMaterial> found = same_decor_in_thickness(
            project.library.panels, catalogue, part.material, across ? cw : cl, across ? cl : cw, part.grain != 0);
        if (!found) return false;
        add_if_missing(project.library, *found);
        cabinet->materials.back = found->name;
        return true;
    }
    return false;
}

bool sloped_top(Project& project, std::optional<std::uint32_t> item, const BilanFix& fix) {
    Cabinet* cabinet = cabinet_of(project, item);
    // value1 is the low side and value2 the high one, as the room check stores them.
    const double low = fix.value1;
    const double high = fix.value2;
    // A low side that names no side of the cabinet is refused rather than stored.
    if (!cabinet || high < 300 || fix.byte > static_cast<std::uint8_t>(RoofLowSide::Front)) return false;
    // Kept for the comparison at the end: a cabinet that already has this height and roof is
    // reported as unchanged.
    const Cabinet before = *cabinet;
    cabinet->height = high;
    // Sides within half a millimetre make a flat top: 1500 and 2000 give a slope, 2000 and 2000 do
    // not.
    if (low < high - 0.5)
        cabinet->roof.value = Roof::Slope{static_cast<RoofLowSide>(fix.byte), low};
    else
        cabinet->roof.value = Roof::Flat{};
    return !(*cabinet == before);
}

bool add_hood(Project& project, std::optional<std::uint32_t> item) {
    const Appliance* hob = appliance_of(project, item);
    // Only a hob or a range can receive a hood above it.
    if (!hob || (hob->kind != ApplianceKind::Hob && hob->kind != ApplianceKind::Range)) return false;
    std::uint32_t largest = 0;
    for (const Appliance& a : project.appliances) largest = std::max(largest, a.id);
    if (largest >= UINT32_MAX - kApplianceIdBase) return false;  // its element number must stay in range
    const SeuilsImplantation limits = effective_layout_thresholds(project);
    Appliance hood = default_appliance(largest + 1, ApplianceKind::Hood);
    // The distance is the hob's own clearance, held within the layout limits: with limits of 650
    // and 750, a clearance of 600 places the hood at 650.
    const PointAbove at =
        point_above_appliance(*hob, hood.width, std::clamp(hob->clearance.top, limits.hotte_min, limits.hotte_max));
    hood.position = {at.x, at.y, at.z};
    hood.rotation_y_deg = hob->rotation_y_deg;
    // Comes last because growing the vector may move its elements, after which the pointer to the
    // hob would no longer be valid.
    project.appliances.push_back(std::move(hood));
    return true;
}

bool hood_height(Project& project, std::optional<std::uint32_t> item, double distance) {
    Appliance* hood = appliance_of(project, item);
    if (!hood) return false;
    const std::size_t hob = next_hob_under(project.appliances, 0, *hood);
    // An index past the end means there is no hob under this hood, so there is no height to
    // measure from.
    if (hob >= project.appliances.size()) return false;
    const Appliance& under = project.appliances[hob];
    // Measured from the top of the hob: one standing at 0 and 900 high, with a distance of 650,
    // puts the hood at 1550.
    const double y = under.position.y + under.height + distance;
    if (hood->position.y == y) return false;
    hood->position.y = y;
    return true;
}

bool generate_finishes(Project& project) {
    // The project changes only when finishing parts can be placed: a switch
    // turned on that places nothing would be a change no one recorded.
    Project trial = project;
    trial.finitions.actif = true;
    regenerate_finitions(trial);
    std::size_t total = 0;
    // Added up over the kinds of part, so a single part of one kind is enough to keep the trial.
    for (const auto& [kind, count] : compute_finition_parts(trial).counts) total += count;
    if (total == 0) return false;
    project = std::move(trial);
    return true;
}

constexpr double max_split_pieces = 1000;

bool is_horizontal(Orientation o) { return o == Orientation::HorizontalX || o == Orientation::HorizontalZ; }

// A base cabinet here starts below 300 and ends at 1200 or lower, diagonal corners excepted: 720
// high at 100 counts, a cabinet hung at 1400 does not.
bool has_base_cabinet(const Project& project) {
    return std::any_of(project.cabinets.begin(), project.cabinets.end(), [](const Cabinet& c) {
        return !(c.corner && c.corner->diagonal) && c.placement.position.y < 300 &&
               c.placement.position.y + c.height <= 1200;
    });
}

// Three routes, in this order: a panel that follows the cabinets is generated again, a thick flat
// one is first tried as a regenerated worktop, and a rectangle is cut into equal pieces. The first
// two work on a copy, so a failed attempt leaves the project as it was.
bool split_panel(Project& project, std::optional<std::uint32_t> item) {
    const SimplePanel* found = panel_of(project, item);
    if (!found) return false;
    // A copy, because the panel is erased from the project further down while its values are still
    // needed for the pieces.
    const SimplePanel panel = *found;
    const PanelMaterial* material = panel_named(project.library, panel.material);
    if (!material || !(material->sheet[0] > 0) || !(material->sheet[1] > 0)) return false;
    // What the sheet loses over both edges: a trim of 10 and a recut oversize of 3 take 26, so a
    // sheet of 2800 offers 2774.
    const double allowance = 2 * std::max(project.nesting.trim, 0.0) +
                             (material->recut ? 2 * std::clamp(project.library.recut_oversize, 0.0, 10.0) : 0.0);
    const double sheet_long = std::max(material->sheet[0], material->sheet[1]);
    const double sheet_short = std::min(material->sheet[0], material->sheet[1]);

    // This case ends here either way: such a panel is regenerated or refused, and is not cut by
    // hand.
    if (follows_the_cabinets(project, panel)) {
        Project copy = project;
        regenerate_finitions(copy);
        for (const OversizeEntry& e : oversize_free_items(copy)) {
            // If any generated panel is still too large, the regeneration has not solved the
            // problem and the copy is dropped.
            if (copy.panels[e.index].finition) return false;
        }
        project = std::move(copy);
        return true;
    }
    if (is_horizontal(panel.orientation) && panel.thickness >= 25 && has_base_cabinet(project)) {
        Project copy = project;
        const WorktopOutcome outcome =
            generate_worktops(copy, panel.material, copy.plan_travail.debord_avant, copy.plan_travail.debord_cotes);
        const std::vector<OversizeEntry> oversize = oversize_free_items(copy);
        // Only flat pieces at least 25 thick are judged; another oversize item elsewhere in the
        // project does not block this correction.
        const bool all_fit = std::none_of(oversize.begin(), oversize.end(), [&](const OversizeEntry& e) {
            const SimplePanel& p = copy.panels[e.index];
            return is_horizontal(p.orientation) && p.thickness >= 25;
        });
        // When the worktops come out empty or still too large, control falls through to the plain
        // cut below.
        if (outcome.pieces >= 1 && all_fit) {
            project = std::move(copy);
            return true;
        }
    }

    if (!std::holds_alternative<PanelShape::Rect>(panel.shape.value)) return false;
    const double usable_long = std::max(sheet_long - allowance, 0.0);
    const double usable_short = std::max(sheet_short - allowance, 0.0);
    // Only the long side can be cut: the short one must already fit the sheet, and the long one
    // must exceed it by more than half a millimetre, otherwise there is nothing to do.
    const double longest = std::max(panel.length, panel.width);
    if (std::min(panel.length, panel.width) > usable_short + 0.5 || longest <= usable_long + 0.5 || !(usable_long > 0))
        return false;
    // A length of 5000 on 2774 usable gives 1.8, hence 2 pieces of 2500. Rounding up keeps each
    // piece within the sheet.
    const double count = std::max(2.0, std::ceil(longest / usable_long));
    // A size read from a damaged file must not turn into millions of pieces.
    if (!std::isfinite(longest) || count > max_split_pieces) return false;
    const double piece = longest / count;
    const bool along_length = panel.length >= panel.width;
    // All refusals lie above this point; from here on the project is modified directly.
    std::erase_if(project.panels, [&](const SimplePanel& p) { return p.id == panel.id; });
    const auto pieces = static_cast<std::size_t>(count);
    for (std::size_t i = 1; i <= pieces; ++i) {
        SimplePanel part = panel;
        // The number is drawn from the project as it stands, so each piece must be added before
        // the next one asks for its own.
        part.id = next_item_id(project);
        part.name = fill_placeholders("{} ({}/{})", {panel.name, std::to_string(i), std::to_string(pieces)});
        part.auto_signature = 0;
        (along_length ? part.length : part.width) = piece;
        // Pieces are laid end to end from the original position: with pieces of 2500, the first
        // stays in place and the second moves by 2500.
        const double shift = static_cast<double>(i - 1) * piece;
        double* axis = nullptr;
        // Picks the room axis along which the cut side runs. Length follows x or z on flat panels
        // and y on upright ones; width follows the other axis of the panel's plane.
        switch (panel.orientation) {
            case Orientation::HorizontalX:
                axis = along_length ? &part.position.x : &part.position.z;
                break;
            case Orientation::HorizontalZ:
                axis = along_length ? &part.position.z : &part.position.x;
                break;
            case Orientation::FrontY:
                axis = along_length ? &part.position.y : &part.position.x;
                break;
            case Orientation::SideY:
                axis = along_length ? &part.position.y : &part.position.z;
                break;
        }
        *axis += shift;
        project.panels.push_back(std::move(part));
    }
    return true;
}

}  // namespace corrections_impl

// Searches depth first, the zone itself before its parts, and returns null if the number is not
// found. The pointer is into the tree and lasts only as long as that part of it is not replaced.
Zone* find_zone_by_id(Zone& root, std::uint32_t id) {
    if (root.id == id) return &root;
    if (Split* split = std::get_if<Split>(&root.content)) {
        for (Part& part : split->parts) {
            if (Zone* found = find_zone_by_id(part.zone, id)) return found;
        }
    }
    return nullptr;
}

// Casting const away is sound here because the search writes nothing and the result is const
// again.
const Zone* find_zone_by_id(const Zone& root, std::uint32_t id) { return find_zone_by_id(const_cast<Zone&>(root), id); }

// Each branch returns true only after a change, so a caller can rely on the flag to decide whether
// there is something to record.
bool apply_bilan_fix(Project& project, std::optional<std::uint32_t> item, std::optional<std::uint32_t> zone,
                     const BilanFix& fix) {
    using namespace corrections_impl;
    switch (fix.kind) {
        case FixAction::SplitDoor: {
            Door* door = single_door_of(compartment_of(project, item, zone));
            return door && set_flag(door->double_door, true);
        }
        case FixAction::ReverseOpening: {
            Door* door = single_door_of(compartment_of(project, item, zone));
            // A double door has no single hinge side to reverse, so it is refused.
            if (!door || door->double_door) return false;
            door->hinge_side = door->hinge_side == HingeSide::Left ? HingeSide::Right : HingeSide::Left;
            return true;
        }
        case FixAction::CentreUpright:
            return centre_upright(project, item, zone);
        case FixAction::ShelfThickness:
            return shelf_thickness(project, item, fix.value1);
        case FixAction::ShelfStiffener: {
            Cabinet* c = cabinet_of(project, item);
            return c && set_flag(c->separators.shelf_stiffener, true);
        }
        // The flag is cleared rather than set: a unit fixed to another one no longer asks for its
        // own anti-tip mounting.
        case FixAction::FixedToOtherUnit: {
            Cabinet* c = cabinet_of(project, item);
            return c && set_flag(c->fittings.mounting.anti_tip, false);
        }
        case FixAction::TwoPartBack: {
            Cabinet* c = cabinet_of(project, item);
            return c && set_flag(c->back_split, true);
        }
        case FixAction::HorizontalGrain: {
            Cabinet* c = cabinet_of(project, item);
            return c && set_flag(c->back_grain_across, true);
        }
        case FixAction::OtherBoardSize:
            return other_board_size(project, item);
        case FixAction::SlopedTop:
            return sloped_top(project, item, fix);
        case FixAction::AddHood:
            return add_hood(project, item);
        case FixAction::HoodHeight:
            return hood_height(project, item, fix.value1);
        case FixAction::MoveAppliance: {
            Appliance* a = appliance_of(project, item);
            // A zero move would report a change where nothing moved.
            if (!a || (fix.value1 == 0 && fix.value2 == 0)) return false;
            a->position.x += fix.value1;
            a->position.z += fix.value2;
            return true;
        }
        // Concerns the whole project, so item and zone are not looked at.
        case FixAction::GenerateFinishes:
            return generate_finishes(project);
        case FixAction::SplitPanel:
            return split_panel(project, item);
        case FixAction::None:
            return false;
    }
    return false;
}

// The text for a correction, in the current language, with its values filled in. FixAction::None
// gives an empty text.
std::string fix_action_label(const BilanFix& fix) {
    using namespace corrections_impl;
    switch (fix.kind) {
        case FixAction::SplitDoor:
            return tr_text("Diviser en deux portes");
        case FixAction::CentreUpright:
            return tr_text("Ajouter un montant central");
        case FixAction::ShelfThickness:
            return tr_text("Étagères en {} mm", {format_number(fix.value1)});
        case FixAction::ShelfStiffener:
            return tr_text("Ajouter un raidisseur");
        case FixAction::FixedToOtherUnit:
            return tr_text("Fixé à un autre meuble");
        case FixAction::TwoPartBack:
            return tr_text("Fond en deux parties");
        case FixAction::OtherBoardSize:
            return tr_text("Autre format de panneau");
        case FixAction::HorizontalGrain:
            return tr_text("Fil horizontal");
        case FixAction::ReverseOpening:
            return tr_text("Inverser le sens d'ouverture");
        case FixAction::AddHood:
            return tr_text("Ajouter une hotte");
        case FixAction::HoodHeight:
            return tr_text("Hotte à {} mm", {format_number(fix.value1)});
        case FixAction::MoveAppliance:
            return tr_text("Déplacer l'appareil");
        case FixAction::SlopedTop:
            // High side first, the reverse of the storage order: value1 = 1500 and value2 = 2000
            // read "2000 / 1500".
            return tr_text("Meuble sous pente {} / {} mm", {format_number(fix.value2), format_number(fix.value1)});
        case FixAction::GenerateFinishes:
            return tr_text("Générer les finitions");
        case FixAction::SplitPanel:
            return tr_text("Couper en plusieurs panneaux");
        case FixAction::None:
            return {};
    }
    return {};
}

std::string roof_low_side_label(RoofLowSide side) {
    using namespace corrections_impl;
    switch (side) {
        case RoofLowSide::Left:
            return tr_text("Côté bas à gauche");
        case RoofLowSide::Right:
            return tr_text("Côté bas à droite");
        case RoofLowSide::Back:
            return tr_text("Côté bas à l'arrière");
        case RoofLowSide::Front:
            return tr_text("Côté bas à l'avant");
    }
    return {};
}

}  // namespace vq
