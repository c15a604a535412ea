/*
 * Proposes, for each project material, a close match in a market's catalogue, and carries out the
 * accepted proposals. Proposing changes nothing; applying first undoes recorded replacements, then
 * makes new ones. Making one renames the slots that name the old material, swaps the library
 * entry, and stores the removed material with its list index and the ordinals of the renamed
 * slots. Undoing reads that record back. Both directions depend on walking the slots in the same
 * order, since an ordinal is only a position in that walk.
 */
#include "materials/market_equivalents.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "color/lab.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/bulk_edits.h"
#include "materials/catalogue_equivalents.h"
#include "materials/edge_band_catalogue.h"
#include "materials/library_prices.h"
#include "materials/library_updates.h"
#include "materials/market_catalogue.h"
#include "materials/material_refs.h"
#include "model/project.h"

namespace vq {

namespace {
// Colour distances and thickness gaps within which a catalogue material counts as an equivalent.
constexpr float panel_colour_limit = 22;
// Inclusive, and stricter than for panels: a distance of 21 is accepted for a panel and rejected
// for a band.
constexpr float edge_colour_limit = 20;
// A fixed gap whatever the band's thickness: 1 mm may become 1.5 mm but not 2 mm. Panels use a gap
// that grows with their thickness instead.
constexpr double edge_thickness_limit = 0.6;

enum class Kind { Panel, Edge };

// The edge-band slots, in order: per cabinet its carcass front edges and its
// fronts band, then per free panel its four side bands; only the set ones.
template <class ProjectRef, class Visitor>
void visit_edge_slots(ProjectRef& project, Visitor&& visitor) {
    // An unset slot is not visited and so takes no ordinal. Setting or clearing a band therefore
    // shifts the ordinals after it and changes the slot count that undoing compares.
    for (auto& cabinet : project.cabinets) {
        for (auto* slot : {&cabinet.edges.body_front, &cabinet.edges.faces}) {
            if (*slot) visitor(**slot);
        }
    }
    for (auto& panel : project.panels) {
        for (auto* slot : {&panel.edges.haut, &panel.edges.bas, &panel.edges.gauche, &panel.edges.droite}) {
            if (*slot) visitor(**slot);
        }
    }
}

template <class Visitor>
void visit_slots(Project& project, Kind kind, Visitor&& visitor) {
    // Recorded ordinals are positions in this walk. Changing the visiting order would make stored
    // records point at other slots without any error.
    if (kind == Kind::Edge)
        visit_edge_slots(project, visitor);
    else
        visit_material_refs(project, [&](std::string& slot) { visitor(slot); });
}

// Counts slots, not cabinets or panels: a cabinet with the same band on its carcass and its fronts
// counts twice. Places outside the replacement slots are not included.
std::size_t count_uses(const Project& project, Kind kind, const std::string& name) {
    std::size_t uses = 0;
    const auto count = [&](const std::string& slot) { uses += slot == name ? 1 : 0; };
    if (kind == Kind::Edge)
        visit_edge_slots(project, count);
    else
        visit_material_refs(project, count);
    return uses;
}

// Whether a place that is no replacement slot names the material: a cabinet's
// shelves material, or its inner or hidden edge band. Such a place keeps its
// name through a replacement, so the library keeps the material too.
bool named_outside_slots(const Project& project, Kind kind, const std::string& name) {
    return std::ranges::any_of(project.cabinets, [&](const Cabinet& cabinet) {
        if (kind == Kind::Panel) return cabinet.materials.shelves == name;
        return cabinet.edges.inner == name || cabinet.edges.hidden == name;
    });
}

float colour_distance(const Rgb& p, const Rgb& q) { return lab_distance(srgb_to_lab(p), srgb_to_lab(q)); }

MarketEquivalent panel_proposal(const Project& project, const PanelMaterial& from, const PanelMaterial& to,
                                double to_price, bool restore) {
    // The values are matched to the fields of `MarketEquivalent` by position. Swapping two of the
    // same type, such as the thicknesses or the prices, would still compile. The notes at the end
    // become the proposal's warnings, which cause a refusal unless applying is forced.
    return {false,
            from.name,
            to.name,
            from.thickness,
            to.thickness,
            from.color,
            to.color,
            from.price_per_m2,
            to_price,
            count_uses(project, Kind::Panel, from.name),
            restore,
            cabinet_change_notes(project.cabinets, from.name, from.thickness, to.thickness)};
}

MarketEquivalent edge_proposal(const Project& project, const EdgeMaterial& from, const EdgeMaterial& to,
                               double to_price, bool restore) {
    // The warnings stay empty, so a band proposal built here is accepted without forcing, even
    // when the thickness differs.
    return {true,       from.name,  to.name,          from.thickness, to.thickness,
            from.color, to.color,   from.price_per_m, to_price,       count_uses(project, Kind::Edge, from.name),
            restore,    {}};
}

// What a catalogue material would cost in the library: the library's own
// price when it already has a material of that name, else the catalogue price
// in the library's currency.
double price_in_library(const MaterialLibrary& library, MarketRegion market, const double* own, double catalogue,
                        double scale) {
    // The library's own price wins because replacing reuses an entry that already bears the target
    // name instead of adding the catalogue's.
    if (own) return *own;
    if (library.pricing.currency == market_currency(market)) return catalogue;
    return round_to_scale(catalogue_price_in(library.pricing.currency, market, catalogue), scale);
}
}  // namespace

std::vector<std::string> cabinet_change_notes(std::span<const Cabinet> cabinets, std::string_view material,
                                              double old_thickness, double new_thickness) {
    std::vector<std::string> notes;
    // Differences below a millionth count as none, so floating-point noise does not produce
    // warnings.
    if (std::fabs(old_thickness - new_thickness) < 1e-6) return notes;
    const Language language = current_language();
    // The French text is the key for the translation, so it is translated before its placeholders
    // are filled. Filling it first would leave a text that differs with every cabinet.
    const auto note = [&](std::string_view french, std::initializer_list<std::string_view> values) {
        notes.push_back(fill_placeholders(translate(french, language), values));
    };
    for (const Cabinet& cabinet : cabinets) {
        if (cabinet.materials.body == material) {
            // Both sides change, so the inner width changes by twice the difference: going from 18
            // to 16 mm gives 4, and from 18 to 19 mm gives -2. A cabinet whose back is of the same
            // material gets a second note below.
            note("« {} » : les côtés passent de {} à {} mm, la largeur intérieure change de {} mm.",
                 {cabinet.name, format_number(old_thickness), format_number(new_thickness),
                  format_number(2 * (old_thickness - new_thickness))});
        }
        if (cabinet.materials.back != material) continue;
        // The groove is the back's thickness plus its play: with a play of 0.5, a back going from
        // 3 to 6 mm takes the groove from 3.5 to 6.5 mm.
        if (const auto* grooved = std::get_if<BackStyle::Grooved>(&cabinet.back.value)) {
            note("« {} » : la rainure du fond passe de {} à {} mm.",
                 {cabinet.name, format_number(old_thickness + grooved->groove_play),
                  format_number(new_thickness + grooved->groove_play)});
        } else {
            note("« {} » : le fond passe de {} à {} mm.",
                 {cabinet.name, format_number(old_thickness), format_number(new_thickness)});
        }
    }
    return notes;
}

// Runs in three passes that share `handled`, the kind and name pairs already settled. The undo
// pass must come first, so that a material with an undo proposal is not also offered a new
// equivalent. The kind is part of the pair because a panel and a band may bear the same name.
std::vector<MarketEquivalent> propose_market_equivalents(const Project& project, MarketRegion market) {
    const MaterialLibrary& library = project.library;
    std::vector<MarketEquivalent> proposals;
    std::set<std::pair<Kind, std::string>> handled;

    // Walks from the newest record, so when several replacements led to the same material, the
    // proposal shows what the latest one removed. Records made for the requested market are passed
    // over, as there is nothing to go back to.
    for (auto origin = library.market_origins.rbegin(); origin != library.market_origins.rend(); ++origin) {
        if (origin->to == market) continue;
        if (origin->panel) {
            if (handled.contains({Kind::Panel, origin->replaced_by})) continue;
            const PanelMaterial* current = find_panel_material(library.panels, origin->replaced_by);
            if (!current) continue;
            // The stored price is used without conversion, because the library's price visitor
            // covers the former materials in the records too and they follow each change of
            // currency.
            proposals.push_back(panel_proposal(project, *current, *origin->panel, origin->panel->price_per_m2, true));
            handled.insert({Kind::Panel, origin->replaced_by});
        } else if (origin->edge) {
            if (handled.contains({Kind::Edge, origin->replaced_by})) continue;
            const EdgeMaterial* current = find_edge_material(library.edges, origin->replaced_by);
            if (!current) continue;
            proposals.push_back(edge_proposal(project, *current, *origin->edge, origin->edge->price_per_m, true));
            handled.insert({Kind::Edge, origin->replaced_by});
        } else {
            // The record holds no former material, so its kind is unknown. The name is blocked for
            // both kinds, and no new equivalent is proposed for it.
            handled.insert({Kind::Panel, origin->replaced_by});
            handled.insert({Kind::Edge, origin->replaced_by});
        }
    }

    // A material kept in the library after its replacement for this market is not offered again.
    for (const MarketOrigin& origin : library.market_origins) {
        if (origin.to != market) continue;
        if (origin.panel) handled.insert({Kind::Panel, origin.panel->name});
        if (origin.edge) handled.insert({Kind::Edge, origin.edge->name});
    }

    for (const PanelMaterial& panel : library.panels) {
        if (panel.excluded || handled.contains({Kind::Panel, panel.name})) continue;
        const std::optional<CatalogueEntry> candidate =
            closest_catalogue_panel(market, panel.kind, panel.color, panel.thickness);
        if (!candidate) continue;
        const PanelMaterial& to = candidate->material;
        if (to.name == panel.name || to.kind != panel.kind) continue;
        // Written as a negated comparison so that a distance that is not a number is rejected as
        // well.
        if (!(colour_distance(panel.color, to.color) <= panel_colour_limit)) continue;
        // A quarter of the thickness, but at least 1.6 mm: a 19 mm panel accepts a gap of 4.75 mm,
        // while a 3 mm panel accepts 1.6 mm rather than 0.75. The floor applies below 6.4 mm.
        if (!(std::fabs(to.thickness - panel.thickness) <= std::max(0.25 * panel.thickness, 1.6))) continue;
        const PanelMaterial* own = find_panel_material(library.panels, to.name);
        const double price = price_in_library(library, market, own ? &own->price_per_m2 : nullptr, to.price_per_m2, 100);
        proposals.push_back(panel_proposal(project, panel, to, price, false));
    }

    for (const EdgeMaterial& band : library.edges) {
        if (handled.contains({Kind::Edge, band.name})) continue;
        const std::optional<EdgeMaterial> candidate = closest_catalogue_edge(market, band.color, band.thickness);
        if (!candidate || candidate->name == band.name) continue;
        if (!(colour_distance(band.color, candidate->color) <= edge_colour_limit)) continue;
        if (!(std::fabs(candidate->thickness - band.thickness) <= edge_thickness_limit)) continue;
        const EdgeMaterial* own = find_edge_material(library.edges, candidate->name);
        const double price =
            price_in_library(library, market, own ? &own->price_per_m : nullptr, candidate->price_per_m, 1000);
        proposals.push_back(edge_proposal(project, band, *candidate, price, false));
    }
    return proposals;
}

namespace {
// Renames every slot named `from` and lists the ordinals of the slots
// renamed; gives the number of slots seen.
std::size_t rename_and_record(Project& project, Kind kind, const std::string& from, const std::string& to,
                              std::vector<std::uint64_t>& renamed) {
    // The ordinal advances on every slot, matching or not. With slots A, B, A, renaming A to C
    // records 0 and 2 and returns 3.
    std::size_t ordinal = 0;
    visit_slots(project, kind, [&](std::string& slot) {
        if (slot == from) {
            slot = to;
            renamed.push_back(ordinal);
        }
        ++ordinal;
    });
    return ordinal;
}

// Renames the slots named `from` whose ordinal is listed.
void restore_recorded_slots(Project& project, Kind kind, const std::string& from, const std::string& to,
                            const std::vector<std::uint64_t>& ordinals) {
    std::size_t ordinal = 0;
    visit_slots(project, kind, [&](std::string& slot) {
        // Both tests are needed. If slots A, B became B, B, only ordinal 0 was recorded, so
        // undoing leaves the second slot, which named B from the start. A recorded slot that has
        // since been given another material is also left alone.
        if (slot == from && std::ranges::find(ordinals, ordinal) != ordinals.end()) slot = to;
        ++ordinal;
    });
}

std::size_t count_slots(Project& project, Kind kind) {
    std::size_t slots = 0;
    visit_slots(project, kind, [&](std::string&) { ++slots; });
    return slots;
}

template <class Material>
void insert_at(std::vector<Material>& list, std::uint64_t index, Material material) {
    // The list may have become shorter since the index was recorded; an index past the end
    // appends.
    const std::size_t at = std::min<std::size_t>(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(material));
}

template <class Material>
void remove_named(std::vector<Material>& list, const std::string& name) {
    std::erase_if(list, [&](const Material& m) { return m.name == name; });
}

// Expects a record holding a panel or a band, since one of them is dereferenced at once, and
// expects that record to be gone from the library already.
void undo_origin(Project& project, MarketOrigin origin) {
    MaterialLibrary& library = project.library;
    const Kind kind = origin.edge ? Kind::Edge : Kind::Panel;
    const std::string& former = origin.edge ? origin.edge->name : origin.panel->name;
    // An equal count is taken to mean that the ordinals still fit. Otherwise they cannot be relied
    // on, and every slot naming the replacement is renamed, including those that named it before.
    if (count_slots(project, kind) == origin.slot_count) {
        restore_recorded_slots(project, kind, origin.replaced_by, former, origin.slots);
    } else {
        std::vector<std::uint64_t> ignored;
        rename_and_record(project, kind, origin.replaced_by, former, ignored);
    }
    const bool still_named = count_uses(project, kind, origin.replaced_by) > 0;
    const bool still_recorded = std::ranges::any_of(library.market_origins, [&](const MarketOrigin& other) {
        return other.replaced_by == origin.replaced_by && (kind == Kind::Edge ? other.edge.has_value() : other.panel.has_value());
    });
    // The replacement leaves the library only if it was added for this record, no slot names it
    // and no other record of the same kind leads to it.
    if (!still_named && !still_recorded && origin.added) {
        if (kind == Kind::Edge)
            remove_named(library.edges, origin.replaced_by);
        else
            remove_named(library.panels, origin.replaced_by);
    }
    // A material kept beside its replacement gives way to the one put back in its place.
    if (kind == Kind::Edge) {
        // Removal has to precede insertion: `former` refers to the name inside the record's
        // material, which the next line moves away, and removing afterwards would delete the
        // restored entry too.
        remove_named(library.edges, former);
        insert_at(library.edges, origin.index, std::move(*origin.edge));
    } else {
        remove_named(library.panels, former);
        insert_at(library.panels, origin.index, std::move(*origin.panel));
    }
}

// Replaces the library material `from` of the list by `to`, taken from the
// list itself or from the catalogue; records the replacement. False when it
// no longer fits the project.
template <class Material, class Add>
bool replace_material(Project& project, std::vector<Material>& list, Kind kind, MarketRegion market,
                      const MarketEquivalent& proposal, const std::vector<Material>& catalogue, Add add) {
    // Everything that can fail is checked before the first change, so a false result leaves the
    // project as it was.
    const auto from = std::ranges::find_if(list, [&](const Material& m) { return m.name == proposal.from; });
    if (from == list.end()) return false;
    const std::size_t index = static_cast<std::size_t>(from - list.begin());
    const bool had_to = std::ranges::any_of(list, [&](const Material& m) { return m.name == proposal.to; });
    const auto offered = std::ranges::find_if(catalogue, [&](const Material& m) { return m.name == proposal.to; });
    if (offered == catalogue.end() && !had_to) return false;
    // Taken out before `add` runs, because appending may reallocate the list and invalidate
    // `from`.
    Material removed = std::move(*from);
    list.erase(from);
    if (offered != catalogue.end() && !had_to) {
        add(*offered);  // appended, since the list has no material of that name
        // The added material takes the place of the one it replaces.
        const std::size_t target = std::min(index, list.size() - 1);
        // Moves the appended entry to the freed position and shifts the rest by one. Replacing B
        // by X in A, B, C gives A, C, then A, C, X, then A, X, C.
        std::rotate(list.begin() + static_cast<std::ptrdiff_t>(target), list.end() - 1, list.end());
    }
    MarketOrigin origin;
    origin.to = market;
    origin.replaced_by = proposal.to;
    origin.index = index;
    origin.added = !had_to;
    origin.slot_count = rename_and_record(project, kind, proposal.from, proposal.to, origin.slots);
    if (named_outside_slots(project, kind, proposal.from)) {
        // Still named where a replacement does not reach: kept, right after what took its place.
        const auto at = std::ranges::find_if(list, [&](const Material& m) { return m.name == proposal.to; });
        const std::size_t after = at == list.end() ? index : static_cast<std::size_t>(at - list.begin()) + 1;
        // Inserts a copy, because the record below needs the material as well. In the example
        // above the list becomes A, X, B, C.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(after, list.size())), removed);
    }
    // Decided at compile time, since `removed` has the type of only one of the two fields.
    if constexpr (std::is_same_v<Material, EdgeMaterial>)
        origin.edge = std::move(removed);
    else
        origin.panel = std::move(removed);
    project.library.market_origins.push_back(std::move(origin));
    return true;
}
}  // namespace

MarketApplyResult apply_market_equivalents(Project& project, MarketRegion market,
                                           std::span<const MarketEquivalent> proposals, bool force) {
    MarketApplyResult result;
    std::vector<const MarketEquivalent*> accepted;
    const Language language = current_language();
    for (const MarketEquivalent& proposal : proposals) {
        if (force || proposal.warnings.empty()) {
            accepted.push_back(&proposal);
            continue;
        }
        std::string joined;
        for (const std::string& warning : proposal.warnings) joined += (joined.empty() ? "" : " ") + warning;
        result.refused.push_back(
            fill_placeholders(translate("{} → {} refusé : {}", language), {proposal.from, proposal.to, joined}));
    }

    MaterialLibrary& library = project.library;
    // Going backwards keeps the remaining indexes valid after an erase. It also reverses the
    // replacements newest first, so that each stored index and ordinal is used only after later
    // undone changes have been taken back.
    for (std::size_t i = library.market_origins.size(); i-- > 0;) {
        const MarketOrigin& origin = library.market_origins[i];
        if (!origin.panel && !origin.edge) continue;  // nothing to put back
        // Matches by kind and replacement name, so one accepted proposal can undo several records,
        // each of which counts in `applied`.
        const bool undone = std::ranges::any_of(accepted, [&](const MarketEquivalent* p) {
            return p->restore && p->edge == origin.edge.has_value() && p->from == origin.replaced_by;
        });
        if (!undone) continue;
        // The record leaves the list before the undo, which searches the remaining records for the
        // same replacement and would otherwise find this one and keep the material.
        MarketOrigin taken = std::move(library.market_origins[i]);
        library.market_origins.erase(library.market_origins.begin() + static_cast<std::ptrdiff_t>(i));
        undo_origin(project, std::move(taken));
        ++result.applied;
    }

    // Each catalogue is built when a proposal first needs it, then reused for the rest of the
    // call.
    std::optional<std::vector<PanelMaterial>> panel_catalogue;
    std::optional<std::vector<EdgeMaterial>> edge_catalogue;
    for (const MarketEquivalent* proposal : accepted) {
        // Undo proposals were dealt with in the loop above, before any new record was added that
        // could match them.
        if (proposal->restore) continue;
        bool done;
        if (proposal->edge) {
            if (!edge_catalogue) edge_catalogue = default_edge_bands(market);
            done = replace_material(project, library.edges, Kind::Edge, market, *proposal, *edge_catalogue,
                                    [&](const EdgeMaterial& band) { add_catalogue_edge_band(library, market, band); });
        } else {
            if (!panel_catalogue) {
                panel_catalogue.emplace();
                for (CatalogueEntry& entry : market_panel_catalogue(market))
                    panel_catalogue->push_back(std::move(entry.material));
            }
            done = replace_material(project, library.panels, Kind::Panel, market, *proposal, *panel_catalogue,
                                    [&](const PanelMaterial& panel) { upsert_panel_material(library, market, panel); });
        }
        if (done) ++result.applied;
    }
    return result;
}

}  // namespace vq
