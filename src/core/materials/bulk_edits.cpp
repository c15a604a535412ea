/*
 * Changes a material over many cabinets, worktop pieces or plinths at once and keeps the edge
 * bands in step with it. A selection is first resolved to cabinet ids, and each id then goes
 * through `assign_material`. Where asked for, the bands are matched afterwards, and this order
 * matters because the matching reads the materials the cabinet has by then. Matching can also add
 * catalogue bands to the project's library, so it changes more than the cabinet.
 */
#include "materials/bulk_edits.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "materials/edge_band_match.h"
#include "materials/edge_band_warnings.h"
#include "materials/library_updates.h"
#include "model/project.h"

namespace vq {

namespace {

// The height test comes first, so a cabinet that is both tall and mounted high counts as a tall
// unit. Both limits are inclusive.
CabinetSelection cabinet_class(const Cabinet& cabinet) {
    if (cabinet.height >= tall_unit_height) return CabinetSelection::TallUnits;
    if (cabinet.placement.position.y >= wall_unit_elevation) return CabinetSelection::WallUnits;
    return CabinetSelection::BaseUnits;
}

// The pointer leads into the project's own list and holds only until that list changes; null when
// no cabinet has the id.
const Cabinet* find_cabinet(const Project& project, std::uint32_t id) {
    const auto found = std::ranges::find_if(project.cabinets, [&](const Cabinet& c) { return c.id == id; });
    return found == project.cabinets.end() ? nullptr : &*found;
}

double class_thickness(const EdgeMatching& matching, EdgeBandClass band_class) {
    switch (band_class) {
        case EdgeBandClass::Front:
            return matching.front;
        case EdgeBandClass::Inner:
            return matching.inner;
        case EdgeBandClass::Hidden:
            return matching.hidden;
    }
    // A class outside the enumeration gets thickness 0, which `matching_edge_band` takes as no
    // band.
    return 0;
}

// The edge matching of the cabinet at that place of the list (which the
// library additions leave where it is).
std::vector<std::string> match_edges_at(Project& project, std::size_t index) {
    const std::string fronts = project.cabinets[index].materials.faces;
    const std::string body = project.cabinets[index].materials.body;
    // A name not found in the library gives false: an unknown material is not taken for one
    // without bands, so its edges are left alone.
    auto takes_no_band = [&](const std::string& name) {
        const PanelMaterial* panel = find_panel_material(project.library.panels, name);
        return panel && !receives_edge_bands(panel->kind);
    };
    const bool fronts_unbanded = takes_no_band(fronts);
    const bool body_unbanded = takes_no_band(body);
    const std::optional<std::string> fronts_band = matching_edge_band(project, fronts, EdgeBandClass::Front);
    const std::optional<std::string> body_front = matching_edge_band(project, body, EdgeBandClass::Front);
    const std::optional<std::string> body_inner = matching_edge_band(project, body, EdgeBandClass::Inner);
    const std::optional<std::string> body_hidden = matching_edge_band(project, body, EdgeBandClass::Hidden);

    EdgeStyle& edges = project.cabinets[index].edges;
    // Three outcomes: a match replaces the band, a panel kind that takes no bands clears it, and
    // otherwise (unknown material, no thickness set, nothing near in the catalogue) the present
    // band stays.
    if (fronts_band)
        edges.faces = fronts_band;
    else if (fronts_unbanded)
        edges.faces.reset();

    // The front band decides for the whole carcass. With front 1 and inner 0, a front match also
    // clears the inner band; with front 0 there is no front match, and a carcass that takes bands
    // keeps all three as they were.
    if (body_front) {
        edges.body_front = body_front;
        edges.inner = body_inner;
        // The empty name, unlike no name, keeps the hidden edges bare instead
        // of giving them the carcass-front band.
        edges.hidden = project.library.edge_matching.hidden <= 0 ? std::optional<std::string>("") : body_hidden;
    } else if (body_unbanded) {
        edges.body_front.reset();
        edges.inner.reset();
        edges.hidden.reset();
    }
    return edge_band_warnings(project.cabinets[index], project.library);
}

// Keeps the order of first appearance and also drops repeats within `texts` itself.
void add_distinct(std::vector<std::string>& into, std::vector<std::string> texts) {
    for (std::string& text : texts) {
        if (std::ranges::find(into, text) == into.end()) into.push_back(std::move(text));
    }
}

}  // namespace

bool is_worktop_piece(const SimplePanel& panel) {
    const bool flat = panel.orientation == Orientation::HorizontalX || panel.orientation == Orientation::HorizontalZ;
    return flat && panel.thickness >= worktop_min_thickness;
}

// The ids come in list order. `id` counts only for Selected, and one that matches no cabinet gives
// an empty list.
std::vector<std::uint32_t> select_cabinets(std::span<const Cabinet> cabinets, CabinetSelection selection,
                                           std::uint32_t id) {
    std::vector<std::uint32_t> ids;
    for (const Cabinet& cabinet : cabinets) {
        const bool chosen =
            selection == CabinetSelection::All ||
            (selection == CabinetSelection::Selected ? cabinet.id == id : cabinet_class(cabinet) == selection);
        if (chosen) ids.push_back(cabinet.id);
    }
    return ids;
}

// Gives the number of changes, leaving out pieces and plinths that already had the material.
// Worktops are free panels, so for them the selection and the id are ignored and every worktop
// piece changes.
std::size_t apply_family_material(Project& project, CabinetSelection selection, std::uint32_t id, PartFamily family,
                                  std::string_view material, bool rematch_edges) {
    std::size_t count = 0;
    if (family == PartFamily::Worktops) {
        for (SimplePanel& panel : project.panels) {
            if (!is_worktop_piece(panel) || panel.material == material) continue;
            panel.material = material;
            ++count;
        }
        return count;
    }

    // The project's separate plinths belong to no single cabinet, so they change with the base,
    // tall or whole selection but not with wall units or one selected cabinet. The cabinets' own
    // plinth material follows in the loop below.
    if (family == PartFamily::Plinth &&
        (selection == CabinetSelection::BaseUnits || selection == CabinetSelection::TallUnits ||
         selection == CabinetSelection::All)) {
        for (Plinth& plinth : project.plinths) {
            if (plinth.material == material) continue;
            plinth.material = material;
            ++count;
        }
    }
    for (const std::uint32_t cabinet_id : select_cabinets(project.cabinets, selection, id)) {
        switch (family) {
            case PartFamily::Fronts:
                count += assign_material(project, false, cabinet_id, MaterialRole::Fronts, material);
                break;
            case PartFamily::Carcass:
                count += assign_material(project, false, cabinet_id, MaterialRole::Body, material);
                // The drawer interiors follow the carcass, but their result is left out of the
                // count so that the same cabinet is not counted for both.
                assign_material(project, false, cabinet_id, MaterialRole::DrawerInner, material);
                break;
            case PartFamily::Back:
                count += assign_material(project, false, cabinet_id, MaterialRole::Back, material);
                break;
            case PartFamily::Plinth:
                count += assign_material(project, false, cabinet_id, MaterialRole::Plinth, material);
                break;
            case PartFamily::Worktops:
                break;
        }
        // Runs even when the material was already in place, and the warnings of the match are
        // dropped here.
        if (rematch_edges && (family == PartFamily::Fronts || family == PartFamily::Carcass))
            match_cabinet_edges(project, cabinet_id);
    }
    return count;
}

// The first match in list order speaks for the whole selection, even if the others differ; nothing
// is given when there is no match.
std::optional<std::string> family_material(const Project& project, CabinetSelection selection, std::uint32_t id,
                                           PartFamily family) {
    if (family == PartFamily::Worktops) {
        const auto piece = std::ranges::find_if(project.panels, is_worktop_piece);
        if (piece == project.panels.end()) return std::nullopt;
        return piece->material;
    }
    const std::vector<std::uint32_t> ids = select_cabinets(project.cabinets, selection, id);
    if (ids.empty()) return std::nullopt;
    // The lookup cannot come back null, as the id was just taken from the same list.
    const MaterialStyle& materials = find_cabinet(project, ids.front())->materials;
    switch (family) {
        case PartFamily::Fronts:
            return materials.faces;
        case PartFamily::Carcass:
            return materials.body;
        case PartFamily::Back:
            return materials.back;
        case PartFamily::Plinth:
            return materials.plinth;
        case PartFamily::Worktops:
            break;
    }
    return std::nullopt;
}

// Unlike `apply_family_material`, this follows the library's `auto_match` setting and collects the
// warnings, each text once even if several cabinets raise it.
RoleResult apply_material_role(Project& project, bool all_cabinets, std::uint32_t id, MaterialRole role,
                               std::string_view material) {
    RoleResult result;
    result.changed = assign_material(project, all_cabinets, id, role, material);
    const bool rematch = role == MaterialRole::Fronts || role == MaterialRole::Body || role == MaterialRole::Everything;
    if (!rematch || !project.library.edge_matching.auto_match) return result;
    for (std::size_t i = 0; i < project.cabinets.size(); ++i) {
        if (all_cabinets || project.cabinets[i].id == id) add_distinct(result.warnings, match_edges_at(project, i));
    }
    return result;
}

// An unknown id gives an empty list, the same answer as a match without warnings.
std::vector<std::string> match_cabinet_edges(Project& project, std::uint32_t id) {
    const auto found = std::ranges::find_if(project.cabinets, [&](const Cabinet& c) { return c.id == id; });
    if (found == project.cabinets.end()) return {};
    return match_edges_at(project, static_cast<std::size_t>(found - project.cabinets.begin()));
}

std::optional<std::string> matching_edge_band(Project& project, std::string_view material, EdgeBandClass band_class) {
    MaterialLibrary& library = project.library;
    const PanelMaterial* panel = find_panel_material(library.panels, material);
    if (!panel || !receives_edge_bands(panel->kind)) return std::nullopt;
    const double thickness = class_thickness(library.edge_matching, band_class);
    // Written as a negation so that a thickness that is not a number is refused along with zero
    // and negative ones.
    if (!(thickness > 0)) return std::nullopt;
    const MarketRegion market = library.pricing.region;
    std::optional<EdgeMaterial> band = nearest_edge_band(market, panel->color, thickness);
    if (!band) return std::nullopt;
    std::string name = band->name;
    // Added only when the library has no band of that name, so matching again adds no second copy.
    // The name was copied beforehand because the band is moved away here.
    if (!find_edge_material(library.edges, name)) add_catalogue_edge_band(library, market, std::move(*band));
    return name;
}

}  // namespace vq
