/*
 * Carries out what the materials window asks for: listing, adding, renaming, replacing and
 * deleting panels and edge bands, applying them to cabinets, and moving libraries in and out of
 * files. Panels and bands are referred to by name throughout the project, so a rename must change
 * the library entry and its references together, and a deletion must first count the uses. Imports
 * run in two stages, a preview that leaves the library alone and then a merge through the same
 * code. Many functions return the translated sentence to show the user, with an empty optional
 * when nothing was done.
 */
#include "app/state/materials_actions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "app/session/session.h"
#include "app/shell/document_exports.h"
#include "app/state/texture_import.h"
#include "color/lab.h"
#include "color/palettes.h"
#include "finishing/worktop_materials.h"
#include "materials/catalogue_values.h"
#include "costing/library_merge.h"
#include "format/language.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "format/windows_1252.h"
#include "i18n/compound.h"
#include "i18n/correction_texts.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "json/json_out.h"
#include "json/utf8.h"
#include "materials/bulk_edits.h"
#include "materials/catalogue_equivalents.h"
#include "materials/library_updates.h"
#include "materials/material_labels.h"
#include "materials/material_refs.h"
#include "materials/materials_csv.h"
#include "model/cabinet_build.h"
#include "model/project.h"
#include "project/library_exchange.h"
#include "project/project_writer.h"
#include "project/text_checks.h"

namespace vq {

namespace materials_actions_detail {


bool contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

// Hue class, hue angle and brightness of a colour, for the hue order.
struct HueKey {
    bool grey = false;
    double hue = 0;
    double brightness = 0;
};

// Hue in degrees from 0 up to 360, measured from the largest channel. (1, 0.5, 0) has span 1 and
// gives 60 × 0.5 = 30; (1, 0, 0.5) gives -30, which becomes 330.
HueKey hue_key(const Rgb& color) {
    const double r = color.r, g = color.g, b = color.b;
    const double largest = std::max({r, g, b});
    const double smallest = std::min({r, g, b});
    const double span = largest - smallest;
    HueKey key;
    key.brightness = largest;
    // A colour is grey when its channels spread over less than 12 % of the brightest: (0.5, 0.5,
    // 0.45) has 0.05 / 0.5 = 0.1 and is grey. The near-black test comes first so that the division
    // never meets zero.
    key.grey = largest <= 0.000001 || span / largest < 0.12;
    // With equal channels the hue has no meaning and would divide by zero, so it stays 0.
    if (span > 0.000001) {
        double h = 0;
        if (largest == r) {
            h = 60.0 * std::fmod((g - b) / span, 6.0);
        } else if (largest == g) {
            h = 60.0 * ((b - r) / span + 2.0);
        } else {
            h = 60.0 * ((r - g) / span + 4.0);
        }
        // `fmod` keeps the sign of its first argument, so reds leaning to blue come out negative.
        if (h < 0) h += 360.0;
        key.hue = h;
    }
    return key;
}

std::string read_error_message(const std::filesystem::path& path, std::error_code error) {
    (void)path;
    return translate_and_fill("Lecture impossible : {}", {error.message()});
}

LibraryMergeOptions merge_options(const MaterialLibrary& library, const ImportPreview& preview) {
    LibraryMergeOptions options;
    // The rate is handed over only when the currencies differ; otherwise whatever rate the preview
    // holds is ignored.
    if (preview.file.currency != library.pricing.currency) options.rate = preview.rate;
    options.replace = preview.replace;
    options.include_hardware = preview.hardware;
    options.include_machining = preview.machining;
    return options;
}

ImportCounts counts_of(const LibraryMergeReport& report) {
    // The values are placed by position, so this list must follow the field order of
    // `ImportCounts`.
    return {report.panels.added, report.panels.replaced, report.panels.skipped, report.edges.added,
            report.edges.replaced, report.edges.skipped, report.hardware_added, report.price_factor};
}

std::string write_message(const CoreError& error) {
    return translate_and_fill("Écriture impossible : {}", {error_message_text(error)});
}

void rename_optional(std::optional<std::string>& slot, std::string_view old_name, std::string_view new_name) {
    if (slot) rename_material_slot(*slot, old_name, new_name);
}

}  // namespace materials_actions_detail


// `lower_search` must already be lower case, since only the panel's side is lowered here. A hit in
// the name or in the reference is enough, while the kind and favourite tests must both pass as
// well.
bool panel_list_filter(const PanelMaterial& panel, std::string_view lower_search, std::uint8_t kind_filter,
                       bool favourites_only) {
    if (!lower_search.empty() && !materials_actions_detail::contains(to_lower_case(panel.name), lower_search) &&
        !materials_actions_detail::contains(to_lower_case(panel.reference), lower_search)) {
        return false;
    }
    if (kind_filter != every_panel_kind && kind_filter != static_cast<std::uint8_t>(panel.kind)) return false;
    return !favourites_only || panel.favorite;
}

bool panel_list_order(PanelSort sort, const PanelMaterial& a, const PanelMaterial& b) {
    // Favourites lead under every sort key, so the key only orders panels within the two halves.
    if (a.favorite != b.favorite) return a.favorite;
    switch (sort) {
        case PanelSort::Thickness:
            return a.thickness < b.thickness;
        case PanelSort::Price:
            return a.price_per_m2 < b.price_per_m2;
        case PanelSort::Hue: {
            const materials_actions_detail::HueKey ka = materials_actions_detail::hue_key(a.color), kb = materials_actions_detail::hue_key(b.color);
            // Greys go after all real colours, because their hue is close to arbitrary and would
            // scatter them through the list. Equal hues then run from dark to bright.
            if (ka.grey != kb.grey) return !ka.grey;
            if (ka.hue != kb.hue) return ka.hue < kb.hue;
            return ka.brightness < kb.brightness;
        }
        case PanelSort::Name:
        default:
            return to_lower_case(a.name) < to_lower_case(b.name);
    }
}

// The results are positions in `panels`, valid only until that list gains, loses or moves an
// entry. Panels that tie keep their library order, because the indices start ascending and the
// sort is stable.
std::vector<std::size_t> listed_panel_indices(std::span<const PanelMaterial> panels, std::string_view search,
                                              std::uint8_t kind_filter, bool favourites_only, PanelSort sort) {
    const std::string lower = to_lower_case(search);
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (panel_list_filter(panels[i], lower, kind_filter, favourites_only)) indices.push_back(i);
    }
    std::stable_sort(indices.begin(), indices.end(),
                     [&](std::size_t a, std::size_t b) { return panel_list_order(sort, panels[a], panels[b]); });
    return indices;
}

// An outline replaces the length × width rectangle entirely. It is measured by the shoelace
// formula: the triangle (0, 0), (600, 0), (0, 400) sums to 240 000, so 120 000 mm².
double part_area_mm2(double length, double width, const std::optional<std::vector<std::pair<double, double>>>& outline) {
    if (!outline) return length * width;
    const auto& points = *outline;
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& [x0, y0] = points[i];
        // The modulo joins the last point back to the first, so the outline need not repeat its
        // start. An empty outline skips the loop and has no area.
        const auto& [x1, y1] = points[(i + 1) % points.size()];
        twice += x0 * y1 - x1 * y0;
    }
    // The sum is negative for one direction of travel; the absolute value makes the winding
    // irrelevant.
    return std::abs(twice) / 2.0;
}

// Counts references in the project, not built parts. It has to cover the project places that
// `rename_material_references` rewrites: a place counted but not renamed would block deletion, and
// one renamed but not counted would let a used panel go.
std::size_t panel_name_uses(const Project& project, const std::string& material) {
    MaterialUseCount count{material, 0};
    visit_material_refs(project, [&](const std::string& text) { count_material_uses(count, text); });
    // The names the shared walk leaves out, which a deletion would leave
    // pointing at nothing: the saved project would open again corrected,
    // its shelves, backsplash or offcuts moved to another material.
    for (const Cabinet& cabinet : project.cabinets) {
        if (cabinet.materials.shelves) count_material_uses(count, *cabinet.materials.shelves);
    }
    if (project.finitions.materiau_credence) count_material_uses(count, *project.finitions.materiau_credence);
    for (const Offcut& offcut : project.nesting.stock) count_material_uses(count, offcut.material);
    return count.count;
}

// Combines two sources: the uses come from the project's references and the area from the built
// parts, so a named panel can have uses and still no area. Excluded parts add nothing. The sum is
// in mm² and is divided by a million to give m².
UsageCache compute_usage(const Project& project, std::span<const CabinetBuild> builds, const std::string& material) {
    const std::size_t uses = panel_name_uses(project, material);
    double area = 0;
    for (const CabinetBuild& build : builds) {
        for (const BuiltPart& part : build.parts) {
            if (part.material == material && !part.excluded) area += part_area_mm2(part.length, part.width, part.outline);
        }
    }
    return {material, uses, std::max(area, 0.0) / 1'000'000.0};
}

// The base is returned untouched when it is free; otherwise a number in brackets follows it. The
// result is only unique against the list as it stands, so add the panel before asking for another
// name.
std::string unique_panel_name(std::span<const PanelMaterial> panels, std::string_view base) {
    const auto taken = [&](std::string_view name) { return find_panel_material(panels, name) != nullptr; };
    if (!taken(base)) return std::string(base);
    const auto numbered = [&](std::uint64_t n) { return std::string(base) + " (" + std::to_string(n) + ")"; };
    // Among the names of the list, one of n = 2 … size + 2 is free.
    const std::uint64_t last = panels.size() + 2;
    return numbered(first_free_number(last, [&](std::uint64_t n) { return taken(numbered(n)); }).value_or(last));
}

// Returns the name because that is how the rest of the project refers to a panel.
std::string add_new_panel(MaterialLibrary& library) {
    PanelMaterial panel;
    panel.name = unique_panel_name(library.panels, translated("Nouveau panneau"));
    panel.thickness = 19.0;
    panel.price_per_m2 = 14.0;
    panel.sheet = {2800, 2070};
    panel.color = Rgb{0.8f, 0.8f, 0.8f};
    library.panels.push_back(panel);
    return panel.name;
}

std::optional<std::string> duplicate_panel(MaterialLibrary& library, std::string_view name) {
    const PanelMaterial* source = find_panel_material(library.panels, name);
    if (source == nullptr) return std::nullopt;
    // Copied by value before the list grows: `push_back` may move the storage, after which
    // `source` would point at freed memory. The new name is built from `source` before that point
    // too.
    PanelMaterial copy = *source;
    copy.name = unique_panel_name(library.panels, fill_placeholders("{} {}", {source->name, translated("(copie)")}));
    library.panels.push_back(copy);
    return copy.name;
}

std::string add_new_edge_band(MaterialLibrary& library) {
    // Starts just past the current count and climbs while the name is taken. With three bands it
    // tries "Chant 4" first, then 5 if an earlier deletion left a 4 behind.
    std::size_t n = library.edges.size() + 1;
    std::string name;
    do {
        name = fill_placeholders("{} {}", {translated("Chant"), std::to_string(n++)});
    } while (find_edge_material(library.edges, name) != nullptr);
    EdgeMaterial band;
    band.name = name;
    band.thickness = 1.0;
    band.price_per_m = 0.5;
    band.color = Rgb{0.9f, 0.9f, 0.9f};
    band.kind = EdgeKind::Abs;
    band.price_source = PriceSource::Unknown;
    library.edges.push_back(band);
    return name;
}

// Rewrites the references only; the library panel itself is renamed or removed by the caller,
// which also checks that the new name suits. Both names are read until the end, so neither may
// view a string that is rewritten on the way.
void rename_material_references(Project& project, std::string_view old_name, std::string_view new_name) {
    visit_material_refs(project, [&](std::string& slot) { rename_material_slot(slot, old_name, new_name); });
    // Places the shared walk leaves out because they hold no part of their
    // own, but which still name the material in the saved project.
    for (Cabinet& cabinet : project.cabinets) materials_actions_detail::rename_optional(cabinet.materials.shelves, old_name, new_name);
    materials_actions_detail::rename_optional(project.finitions.materiau_credence, old_name, new_name);
    for (Offcut& offcut : project.nesting.stock) rename_material_slot(offcut.material, old_name, new_name);
    MaterialLibrary& library = project.library;
    if (library.market_memo) {
        for (auto& [name, price] : library.market_memo->panels) rename_material_slot(name, old_name, new_name);
    }
    for (MarketOrigin& origin : library.market_origins) rename_material_slot(origin.replaced_by, old_name, new_name);
    if (library.price_entry) {
        auto& prices = library.price_entry->prices;
        // Panel prices are stored under "p:" followed by the name, so the entry has to move to a
        // new key; a map's key cannot be edited in place.
        const std::string old_key = "p:" + std::string(old_name);
        if (auto found = prices.find(old_key); found != prices.end()) {
            // Read before the erase, which invalidates `found`. A price already stored under the
            // new name is overwritten by the moved one.
            const double price = found->second;
            prices.erase(found);
            prices.insert_or_assign("p:" + std::string(new_name), price);
        }
    }
}

std::expected<void, std::string> rename_panel_material(Project& project, std::string_view old_name,
                                                       std::string_view new_name) {
    // An empty or unchanged name is a success that does nothing, as is an unknown old name below.
    // Only a clash returns a message, and it is found before anything is modified.
    if (new_name.empty() || new_name == old_name) return {};
    auto& panels = project.library.panels;
    if (find_panel_material(panels, new_name) != nullptr) {
        return std::unexpected(translate_and_fill("« {} » existe déjà.", {new_name}));
    }
    const auto found = std::find_if(panels.begin(), panels.end(), [&](const PanelMaterial& p) { return p.name == old_name; });
    if (found == panels.end()) return {};
    const std::string old_copy(old_name);  // `old_name` may view the panel's own name
    // The entry is renamed first, and from here on `old_name` may already read as the new name;
    // only the copy is reliable for the references.
    found->name = std::string(new_name);
    rename_material_references(project, old_copy, new_name);
    return {};
}

namespace materials_actions_detail {

// Every band name of the project that can name a library edge band.
template <typename ProjectRef, typename Visit>
void visit_edge_band_names(ProjectRef& project, Visit&& visit) {
    // Taking the project as a template parameter lets one list of slots serve both the rename,
    // which writes, and the count, which reads a const project. A band slot added to the model
    // must be added here, or a rename would miss it and a deletion would think the band unused.
    for (auto& cabinet : project.cabinets) {
        for (auto* slot : {&cabinet.edges.body_front, &cabinet.edges.faces, &cabinet.edges.inner, &cabinet.edges.hidden}) {
            visit(*slot);
        }
    }
    for (auto& panel : project.panels) {
        for (auto* slot : {&panel.edges.haut, &panel.edges.bas, &panel.edges.gauche, &panel.edges.droite}) visit(*slot);
    }
}

}  // namespace materials_actions_detail

std::expected<void, std::string> rename_edge_band(Project& project, std::string_view old_name,
                                                  std::string_view new_name) {
    auto& edges = project.library.edges;
    // Checked before any change, so a refused rename leaves the library and the slots as they
    // were.
    if (find_edge_material(edges, new_name) != nullptr) {
        return std::unexpected(translate_and_fill("« {} » existe déjà.", {new_name}));
    }
    const auto found = std::find_if(edges.begin(), edges.end(), [&](const EdgeMaterial& e) { return e.name == old_name; });
    if (found == edges.end()) return {};
    const std::string old_copy(old_name);  // `old_name` may view the band's own name
    found->name = std::string(new_name);
    materials_actions_detail::visit_edge_band_names(project, [&](std::optional<std::string>& slot) {
        // An empty slot means no band and stays empty; only exact matches are rewritten.
        if (slot && *slot == old_copy) *slot = std::string(new_name);
    });
    return {};
}

std::size_t edge_band_uses(const Project& project, std::string_view name) {
    std::size_t uses = 0;
    materials_actions_detail::visit_edge_band_names(project, [&](const std::optional<std::string>& slot) {
        if (slot && *slot == name) ++uses;
    });
    return uses;
}

// Gives the first six matches in library order, not the six nearest. A panel at a distance of
// exactly 8 is left out, and excluded panels are passed over.
std::vector<std::string> panels_matching_edge(std::span<const PanelMaterial> panels, const Rgb& band_colour) {
    std::vector<std::string> names;
    for (const PanelMaterial& panel : panels) {
        if (names.size() == 6) break;
        if (!panel.excluded && colour_distance(panel.color, band_colour) < 8.0f) names.push_back(panel.name);
    }
    return names;
}

// False covers both a band still in use and a name the library does not hold; the project is
// unchanged in either case.
bool delete_edge_band(Project& project, std::string_view name) {
    // Counted afresh, for the same reason as a panel's uses: a band still
    // named would leave its edges without a band.
    if (edge_band_uses(project, name) > 0) return false;
    auto& edges = project.library.edges;
    const auto found = std::find_if(edges.begin(), edges.end(), [&](const EdgeMaterial& e) { return e.name == name; });
    if (found == edges.end()) return false;
    edges.erase(found);
    return true;
}

std::optional<std::string> delete_panel_material(Project& project, std::size_t index) {
    auto& panels = project.library.panels;
    // The library never loses its last panel through this path, so at least one remains to be
    // chosen.
    if (index >= panels.size() || panels.size() < 2) return std::nullopt;
    // A copy, because the message below still needs the name after the erase has destroyed or
    // overwritten it.
    const std::string name = panels[index].name;
    // The uses are counted afresh: the figures the window shows may be older
    // than an undo, a redo or an edit made elsewhere, and a panel still named
    // by the project would leave its parts without a material.
    if (panel_name_uses(project, name) > 0) return std::nullopt;
    panels.erase(panels.begin() + static_cast<std::ptrdiff_t>(index));
    return translate_and_fill("« {} » supprimé.", {name});
}

std::optional<std::string> replace_panel_material(Project& project, std::size_t index, std::string_view replacement) {
    auto& panels = project.library.panels;
    // The replacement must be another panel already in the library. All checks come before the
    // first change, so an empty result means an untouched project.
    if (index >= panels.size() || replacement.empty() || panels[index].name == replacement ||
        find_panel_material(panels, replacement) == nullptr) {
        return std::nullopt;
    }
    const std::string old_name = panels[index].name;
    // `replacement` may view a name inside the library, and the erase shifts the entries after
    // `index`; the copy stays good for the message.
    const std::string new_name(replacement);
    // Backsplashes made without a material of their own take a thin companion
    // of the worktop's; with the old one gone they would take another one
    // than the replacement the user chose, once made again.
    const bool backsplash_of_old = std::ranges::any_of(project.panels, [&](const SimplePanel& panel) {
        return panel.finition && panel.finition->sorte == SorteFinition::Credence && panel.material == old_name;
    });
    // A backsplash material chosen explicitly is kept here; if it was the old panel, the rename
    // below changes it.
    if (backsplash_of_old && !project.finitions.materiau_credence) project.finitions.materiau_credence = new_name;
    rename_material_references(project, old_name, new_name);
    panels.erase(panels.begin() + static_cast<std::ptrdiff_t>(index));
    return translate_and_fill("« {} » remplacé par « {} » partout.", {old_name, new_name});
}

std::string chart_kind_word(PanelKind kind) {
    // The words stand in the order of `PanelKind` and are picked by its number, so a kind inserted
    // in the middle needs its word at the same place. Numbers past the end are clamped to the last
    // word instead of reading outside the array.
    static constexpr std::array<std::string_view, 11> words = {"Mélaminé", "Aggloméré", "MDF laqué", "OSB",
                                                                "Contreplaqué", "Bois",    "Verre",     "Métal",
                                                                "Pierre",   "Liège",     "Feutre"};
    return translated(words[std::min<std::size_t>(static_cast<std::size_t>(kind), words.size() - 1)]);
}

std::string default_panel_name(PanelKind kind, const Rgb& tint, double thickness) {
    const PaletteMatch match = nearest_palette_color(tint);
    // The palette names are indexed by the number of the current language, so their order must
    // match `Language`.
    const std::string colour =
        match.color ? std::string(match.color->name[static_cast<std::size_t>(current_language())]) : std::string();
    return chart_kind_word(kind) + " " + colour + " " + format_number(thickness) + "mm";
}

// Prices the nearest catalogue panel in the library's currency, for the region the library is set
// to. Empty when the catalogue offers no near panel. The figure is not rounded here, while
// `create_panel_from_colour` rounds the one it stores.
std::optional<double> estimated_panel_price(const MaterialLibrary& library, PanelKind kind, const Rgb& tint,
                                            double thickness) {
    const std::optional<CatalogueEntry> nearest = closest_catalogue_panel(library.pricing.region, kind, tint, thickness);
    if (!nearest) return std::nullopt;
    return catalogue_price_in(library.pricing.currency, library.pricing.region, nearest->material.price_per_m2);
}

// Builds a panel from plain defaults, then borrows from the nearest catalogue panel what a colour
// alone cannot tell: sheet, gloss, density, finish and price. The kind, tint and thickness asked
// for are kept even when the catalogue's differ. The name returned may carry a number when the one
// asked for was taken.
std::optional<std::string> create_panel_from_colour(MaterialLibrary& library, std::string_view name, PanelKind kind,
                                                    const Rgb& tint, double thickness) {
    const std::string_view trimmed = trim_white_space(name);
    if (trimmed.empty()) return std::nullopt;
    const MarketRegion market = library.pricing.region;
    PanelMaterial panel;
    panel.name = unique_panel_name(library.panels, trimmed);
    panel.thickness = thickness;
    panel.kind = kind;
    panel.color = tint;
    // These values survive only when the catalogue has no near panel; the price is marked as
    // estimated in both cases.
    panel.price_per_m2 = 14.0;
    panel.sheet = {2800, 2070};
    panel.price_source = PriceSource::Estimated;
    if (const std::optional<CatalogueEntry> nearest = closest_catalogue_panel(market, kind, tint, thickness)) {
        const PanelMaterial& source = nearest->material;
        panel.sheet = source.sheet;
        panel.specular = source.specular;
        panel.density = source.density;
        panel.finish = source.finish;
        const bool grained_kind = kind == PanelKind::Melamine || kind == PanelKind::Plywood || kind == PanelKind::Wood;
        // Grain needs both a kind that can show it and a catalogue source that has it, so a glass
        // or metal panel never inherits one.
        panel.grain = grained_kind && source.grain;
        panel.price_per_m2 = round_to_cents(catalogue_price_in(library.pricing.currency, market, source.price_per_m2));
    }
    library.panels.push_back(panel);
    if (std::optional<EdgeMaterial> band = closest_catalogue_edge(market, tint, 1.0);
        band && colour_distance(band->color, tint) < 12.0f) {
        const std::optional<EdgeMaterial> own = nearest_material_by_colour(library.edges, panel);
        if (!own || colour_distance(own->color, tint) > 8.0f) add_catalogue_edge_band(library, market, std::move(*band));
    }
    return panel.name;
}

// Adds the ambiance's materials to the library, and applies them to cabinets only when a scope is
// given. The installation comes first because it yields the names that the assignments below use.
std::optional<std::string> apply_ambiance(Project& project, const Ambiance& ambiance, const std::optional<ApplyScope>& scope) {
    MaterialLibrary& library = project.library;
    const std::optional<SchemeMaterials> picked = pick_scheme_panels(ambiance, library.pricing.region);
    // Left before the library is touched, so a failed pick adds nothing.
    if (!picked) return std::nullopt;
    const AmbianceNames names = install_ambiance(library, *picked, library.pricing.region);
    const std::string set_name(ambiance.name[static_cast<std::size_t>(current_language())]);
    if (!scope) return translate_and_fill("Matériaux de l'ambiance « {} » ajoutés à la bibliothèque.", {set_name});
    const bool all = scope->all;
    const std::uint32_t id = scope->cabinet_id;
    // The message reports the count of this assignment alone; adding up the later ones would count
    // the same cabinet several times.
    const std::size_t changed = assign_material(project, all, id, MaterialRole::Body, names.body);
    assign_material(project, all, id, MaterialRole::DrawerInner, names.body);
    assign_material(project, all, id, MaterialRole::Fronts, names.faces);
    assign_material(project, all, id, MaterialRole::Back, names.back);
    assign_material(project, all, id, MaterialRole::Plinth, names.plinth);
    set_cabinet_edge_band(project.cabinets, all, id, EdgeBandTarget::CarcassFront, names.body_front_edge);
    set_cabinet_edge_band(project.cabinets, all, id, EdgeBandTarget::Fronts, names.faces_edge);
    return translate_and_fill("Ambiance « {} » appliquée ({} meuble(s) modifié(s)).", {set_name, std::to_string(changed)});
}

// Turns the price of a whole sheet into a price per m², rounded to cents. A 2800 × 2070 sheet
// covers 5.796 m², so 60 per sheet gives 10.35.
bool apply_sheet_price(PanelMaterial& panel, double sheet_price) {
    const double area = panel.sheet[0] * panel.sheet[1] / 1'000'000.0;
    // Written as a negation so that a NaN area is refused along with zero and negative ones,
    // before the division.
    if (!(area > 0)) return false;
    panel.price_per_m2 = std::round(sheet_price / area * 100.0) / 100.0;
    // The earlier source no longer describes a price entered by sheet.
    panel.price_source = PriceSource::Unknown;
    return true;
}

NoticeText apply_texture_file(PanelMaterial& panel, const std::filesystem::path& path) {
    const std::string name = file_display_name(path);
    std::expected<std::string, std::error_code> bytes = read_file_bytes(path, texture_file_limit);
    // The size limit has its own text, so it is tested before the general read error.
    if (!bytes && bytes.error() == std::errc::file_too_large) return {texture_too_large_text(), NoticeKind::failure};
    if (!bytes) return {materials_actions_detail::read_error_message(path, bytes.error()), NoticeKind::failure};
    std::expected<ImportedTexture, std::string> imported = import_texture_image(*bytes, name);
    if (!imported) return {imported.error(), NoticeKind::failure};
    // The panel changes only once the image has been read and decoded; every failure above leaves
    // its texture and colour alone. The mean colour replaces the old one so that hue sorting and
    // edge matching follow the picture.
    panel.texture = std::move(imported->texture);
    panel.color = imported->mean_color;
    return translate_and_fill("Texture « {} » appliquée.", {name});
}

// Measured in Lab rather than RGB, so the limits of 8 and 12 used in this file are Lab distances
// and mean nothing for raw channel differences.
float colour_distance(const Rgb& a, const Rgb& b) { return lab_distance(srgb_to_lab(a), srgb_to_lab(b)); }

std::optional<std::string> add_matching_edge(MaterialLibrary& library, const PanelMaterial& panel) {
    const MarketRegion market = library.pricing.region;
    std::optional<EdgeMaterial> band = closest_catalogue_edge(market, panel.color, 1.0);
    if (!band) return std::nullopt;
    // Kept aside because `band` is moved from on the next line.
    const std::string name = band->name;
    add_catalogue_edge_band(library, market, std::move(*band));
    return translate_and_fill("Chant « {} » ajouté.", {name});
}

// Either request, both or neither may be present. Each is applied in turn, material first; when
// both are, the edge message replaces the material one, though the material's warnings have
// already been notified.
std::optional<std::string> execute_apply_requests(Session& session, const std::optional<MaterialApplyRequest>& material,
                                                  std::string_view material_name,
                                                  const std::optional<EdgeApplyRequest>& edge,
                                                  std::string_view edge_name) {
    std::optional<std::string> message;
    if (material) {
        const RoleResult result = apply_material_role(session.project, material->scope.all, material->scope.cabinet_id,
                                                      material->role, material_name);
        for (const std::string& warning : result.warnings) notify(session, warning, NoticeKind::warning);
        // The names as the interface shows them, not as the library stores them.
        message = translate_and_fill("« {} » appliqué à : {} — {} meuble(s) modifié(s).",
                                     {translate_compound(material_name, current_language()),
                                      material_role_label(material->role), std::to_string(result.changed)});
    }
    if (edge) {
        // An empty name is a request to remove the band, passed on as an empty optional rather
        // than as a band called "".
        const std::optional<std::string> band =
            edge_name.empty() ? std::nullopt : std::optional<std::string>(std::string(edge_name));
        const std::size_t changed =
            set_cabinet_edge_band(session.project.cabinets, edge->scope.all, edge->scope.cabinet_id, edge->target, band);
        const std::string shown = band ? translate_compound(*band, current_language()) : translated("« aucun »");
        message = translate_and_fill("Chant {} : {} meuble(s) modifié(s).", {shown, std::to_string(changed)});
    }
    return message;
}

// Converts from the file's currency to the project's by way of the euro. If a euro were worth 1 in
// the project's currency and 1.25 in the file's, the rate would be 1 / 1.25 = 0.8, and 100 in the
// file would become 80.
double default_import_rate(Currency project, Currency file) {
    return market_rate_per_euro(project) / market_rate_per_euro(file);
}

std::string file_display_name(const std::filesystem::path& path) {
    const std::filesystem::path name = path.filename();
    // A path that ends in a separator or in dots has no file name to show and gives an empty text.
    if (name.empty() || name == "." || name == "..") return {};
    // File names can hold bytes that are not UTF-8, while the messages built from this text need
    // valid text.
    return json::valid_utf8(name.string());
}

// Runs the real merge on a throwaway copy, so the figures announced are those the import will give
// with the same preview. The price is a full copy of the library at each call.
ImportCounts preview_import_counts(const MaterialLibrary& library, const ImportPreview& preview) {
    MaterialLibrary copy = library;
    return merge_import_preview(copy, preview);
}

ImportCounts merge_import_preview(MaterialLibrary& library, const ImportPreview& preview) {
    const LibraryMergeOptions options = materials_actions_detail::merge_options(library, preview);
    return materials_actions_detail::counts_of(merge_library_file(library, preview.file, options));
}

// Reads and checks the file without touching the library; the merge is a later step made with the
// returned preview. The rate is a starting value in that preview, used only if the two currencies
// differ.
std::expected<OpenedImport, std::string> open_library_for_import(Currency project_currency,
                                                                 const std::filesystem::path& path) {
    std::expected<std::string, std::error_code> bytes = read_file_bytes(path);
    if (!bytes) return std::unexpected(materials_actions_detail::read_error_message(path, bytes.error()));
    std::expected<LibraryImport, std::string> read = import_library_file(std::move(*bytes));
    if (!read) return std::unexpected(read.error());
    OpenedImport opened;
    opened.preview.file = std::move(read->file);
    opened.preview.file_name = file_display_name(path);
    opened.preview.rate = default_import_rate(project_currency, opened.preview.file.currency);
    opened.corrections = corrections_summary(read->corrections);
    return opened;
}

// The order of the tests matters. UTF-16 is refused first, then valid UTF-8 is kept as it is, and
// only what remains is read as Windows-1252, a single-byte encoding that would otherwise garble
// UTF-8 accents. A lone byte E9, "é" in Windows-1252, fails the UTF-8 test before plain letters
// and becomes the two bytes C3 A9.
std::expected<std::string, std::string> decode_csv_bytes(std::string_view bytes) {
    if (is_utf16_text(bytes)) return std::unexpected(translate_and_fill(utf16_file_message, {}));
    if (is_valid_utf8(bytes)) return std::string(bytes);
    std::string text;
    // Accented characters grow to two bytes or more, so a quarter extra avoids most regrowth; it
    // is not a limit.
    text.reserve(bytes.size() + bytes.size() / 4);
    // The cast keeps bytes from 128 up positive where `char` is signed; E9 would otherwise arrive
    // as -23.
    for (const char byte : bytes) append_utf8(text, windows_1252_character(static_cast<unsigned char>(byte)));
    return text;
}

std::expected<std::string, std::string> read_csv_text(const std::filesystem::path& path) {
    std::expected<std::string, std::error_code> bytes = read_file_bytes(path);
    if (!bytes) return std::unexpected(materials_actions_detail::read_error_message(path, bytes.error()));
    return decode_csv_bytes(*bytes);
}

std::string skipped_lines_message(std::span<const std::string> messages) {
    if (messages.empty()) return {};
    std::string joined;
    // Shows four messages at most but announces the full count: seven skipped lines read as 7,
    // followed by the first four texts.
    for (std::size_t i = 0; i < messages.size() && i < 4; ++i) {
        if (i > 0) joined += " · ";
        joined += messages[i];
    }
    return translate_and_fill("{} ligne(s) ignorée(s) :", {std::to_string(messages.size())}) + " " + joined;
}

ImportPreview csv_import_preview(const MaterialLibrary& library, std::string file_name,
                                 std::vector<PanelMaterial> panels, std::vector<EdgeMaterial> edges) {
    ImportPreview preview;
    // A CSV import is given the library's own currency and region, so `merge_options` sees no
    // difference and passes no rate: the prices are taken as already in that currency.
    preview.file.currency = library.pricing.currency;
    preview.file.region = library.pricing.region;
    preview.file.panels = std::move(panels);
    preview.file.edges = std::move(edges);
    preview.file_name = std::move(file_name);
    return preview;
}

// Success and failure both come back as a sentence to show, with no separate status. The one flag
// covers hardware and machining alike.
std::string export_library(const MaterialLibrary& library, std::string_view name, bool with_hardware,
                           const std::filesystem::path& path) {
    const LibraryFile file = make_library_file(library, name, with_hardware, with_hardware);
    CoreResult<std::string> text = write_library_file(file);
    if (!text) return materials_actions_detail::write_message(text.error());
    if (CoreResult<FileSaved> saved = replace_file(*text, path); !saved) return materials_actions_detail::write_message(saved.error());
    return translate_and_fill("Bibliothèque exportée : {} panneau(x), {} chant(s) → {}",
                              {std::to_string(file.panels.size()), std::to_string(file.edges.size()),
                               file_display_name(path)});
}

std::string export_panels_csv(const MaterialLibrary& library, const std::filesystem::path& path) {
    const std::string text = panels_to_csv(library.panels, current_language() != Language::English);
    // `replace_file` reports its failure as a value, which has to be tested here or the message
    // would claim an export that did not happen.
    if (CoreResult<FileSaved> saved = replace_file(text, path); !saved) return materials_actions_detail::write_message(saved.error());
    return translate_and_fill("Panneaux exportés → {}", {file_display_name(path)});
}

std::string export_edge_bands_csv(const MaterialLibrary& library, const std::filesystem::path& path) {
    // Passes the same language flag as the panels' export, so the two files of one user follow the
    // same conventions.
    const std::string text = edge_bands_to_csv(library.edges, current_language() != Language::English);
    if (CoreResult<FileSaved> saved = replace_file(text, path); !saved) return materials_actions_detail::write_message(saved.error());
    return translate_and_fill("Chants exportés → {}", {file_display_name(path)});
}

}  // namespace vq
