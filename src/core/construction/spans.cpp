// The last checks of a built cabinet: shelves longer than their material
// carries, and parts larger than their sheet.

#include <algorithm>
#include <cmath>

#include "construction/construction_steps.h"
#include "construction/interior_tree.h"
#include "construction/panel.h"
#include "construction/part_making.h"
#include "format/number.h"
#include "hardware/shelf_span.h"
#include "materials/substitutes.h"

namespace vq {

namespace {

// Gives the French key, not a text ready to show: the caller passes it through tr.
std::string_view use_word(ShelfLoad load) {
    switch (load) {
        case ShelfLoad::Dishes:
            return "vaisselle";
        case ShelfLoad::Books:
            return "livres";
        case ShelfLoad::Light:
            break;
    }
    return "linge, objets légers";
}

// Null when there is no id or no node carries it; the caller then leaves out the fix that depends
// on the zone.
const Zone* find_zone(const std::vector<const Zone*>& nodes, std::optional<std::uint32_t> id) {
    if (!id) return nullptr;
    const auto it = std::find_if(nodes.begin(), nodes.end(), [&](const Zone* z) { return z->id == *id; });
    return it == nodes.end() ? nullptr : *it;
}

}  // namespace

// Compares each shelf's span along x with the limit for its material kind, thickness, load and
// stiffener, and adds a finding with possible fixes when it is exceeded. Shelves with an unknown
// or excluded material, or with no limit in the table, are passed over.
void check_shelf_spans(BuildState& state) {
    const Cabinet& c = state.cabinet;
    const MaterialLibrary& library = state.library;
    const ShelfSpanTable& table = library.hardware.shelf_spans;
    const ShelfLoad load = c.separators.shelf_load.value_or(ShelfLoad::Light);
    // The load's enum value serves as the column in the span table, so the order of ShelfLoad and
    // that of the columns must agree.
    const auto column = static_cast<std::size_t>(load);
    const bool stiffener = c.separators.shelf_stiffener;
    double play = c.separators.mobile_side_play.value_or(library.shelf_clearance);
    // The play counts on both sides and is held to 0 to 5 per side: 1.5 gives 3, 8 gives 10. A
    // play that is not finite counts as 1 per side.
    const double play_total = std::isfinite(play) ? 2 * std::clamp(play, 0.0, 5.0) : 2;
    std::vector<const Zone*> nodes;
    collect_interior_nodes(c.root, nodes);
    for (std::size_t i = 0; i < state.parts.size(); ++i) {
        const BuiltPart& part = state.parts[i];
        const bool mobile = part.role == PartRole::MobileShelf;
        if (!mobile && part.role != PartRole::FixedShelf) continue;
        const PanelMaterial* material = find_panel_material(library.panels, part.material);
        if (!material || material->excluded) continue;
        const std::optional<double> limit = max_shelf_span(table, material->kind, part.thickness, column, stiffener);
        if (!limit) continue;
        const auto [lo, hi] = part_bounds(part);
        // A mobile shelf's play is added to its own extent: a 797 mm shelf with 1.5 per side is
        // checked as 800.
        const double span = hi[0] - lo[0] + (mobile ? play_total : 0);
        // Allows 0.05 mm over the limit, so rounding noise raises no finding; a NaN span is passed
        // over too.
        if (!(span > *limit + 0.05)) continue;
        std::string text = message(state,
                                   "Étagère de {} mm en {}, usage {} : portée maximale {} mm (flèche L/{}). Ajoutez un "
                                   "montant central, un raidisseur, ou passez à un panneau plus épais.",
                                   {format_number(span), part.material, tr(state, use_word(load)),
                                    format_number(*limit), format_number(table.deflection)});
        // Equal shelves in one zone produce the same text, so they share a single finding. The
        // text holds the span, material and limit, so a shelf that differs in one of these as
        // written is still reported.
        const bool known = std::any_of(state.warnings.begin(), state.warnings.end(), [&](const BilanFinding& f) {
            return f.object_id == c.id && f.zone == part.zone && f.message == text;
        });
        if (known) continue;
        std::vector<BilanFix> fixes;
        if (const Zone* zone = find_zone(nodes, part.zone)) {
            const auto* split = std::get_if<Split>(&zone->content);
            const auto* leaf = std::get_if<Leaf>(&zone->content);
            // A centre upright is proposed for a mobile shelf when its leaf is open or has a door,
            // and for a fixed shelf when its zone is a stacked split.
            const bool centre = mobile ? leaf && (std::holds_alternative<LeafFront::Open>(leaf->front.value) ||
                                                  std::holds_alternative<Door>(leaf->front.value))
                                       : split && split->axis == SplitAxis::Stacked;
            if (centre) fixes.push_back({.kind = FixAction::CentreUpright});
        }
        if (mobile) {
            const std::vector<SpanRow>& rows = material->kind == PanelKind::Glass ? table.glass : table.particle;
            std::vector<double> candidates;
            for (const SpanRow& row : rows) {
                if (row.thickness > part.thickness + 1e-6 && row.thickness <= 65535)
                    candidates.push_back(row.thickness);
            }
            // Ascending order makes the first match below the thinnest one that is enough, and
            // lets the fallback start from the thickest.
            std::sort(candidates.begin(), candidates.end());
            // The first thickness that carries the span, else the thickest; only thicknesses in which
            // the decor exists count. The lookup is the costly part: asked only where it decides.
            const auto exists = [&](double t) { return material_in_thickness(library, part.material, t).has_value(); };
            std::optional<double> chosen;
            for (double t : candidates) {
                const auto reach = max_shelf_span(table, material->kind, t, column, stiffener);
                // The same 0.05 tolerance as in the span test above, so a thickness accepted here
                // would also pass that test.
                if (reach && *reach >= span - 0.05 && exists(t)) {
                    chosen = t;
                    break;
                }
            }
            // Runs only when no candidate carries the span, and stops at the thickest one that
            // exists; that fix reduces the excess without removing it.
            for (auto it = candidates.rbegin(); !chosen && it != candidates.rend(); ++it) {
                if (exists(*it)) chosen = *it;
            }
            if (chosen) {
                // The fix carries a whole number of millimetres, so 18.6 is passed on as 19.
                fixes.push_back(
                    {.kind = FixAction::ShelfThickness, .value1 = static_cast<std::int32_t>(std::round(*chosen))});
            }
        }
        if (!stiffener && material->kind != PanelKind::Glass) fixes.push_back({.kind = FixAction::ShelfStiffener});
        BilanFinding& f =
            add_finding(state, std::move(text),
                        span > *limit * table.error_ratio ? BilanLevel::Error : BilanLevel::Warning, part.zone);
        f.handled = true;
        if (!fixes.empty()) {
            // The order of the pushes above decides which fix leads; the rest keep their order in
            // `more_fixes`.
            f.fix = fixes.front();
            f.more_fixes.assign(fixes.begin() + 1, fixes.end());
        }
    }
}

// Runs on a finished build and adds an error for each part whose cut size fits its sheet in no
// direction its grain allows.
void check_sheet_fit(CabinetBuild& build, const Cabinet& cabinet, const MaterialLibrary& library,
                     const BuildSettings& settings) {
    // Serves only to give message and tr their language; the findings go to `build.warnings`, not
    // to this state.
    const BuildState words(cabinet, library, settings);
    for (const BuiltPart& part : build.parts) {
        const PanelMaterial* material = find_panel_material(library.panels, part.material);
        // A material without a known sheet size cannot be checked.
        if (!material || material->excluded || !(material->sheet[0] > 0) || !(material->sheet[1] > 0)) continue;
        const auto [length, width] = panel_bounding_size(part);
        // The recut allowance counts at both ends and the cut allowance once: 600 with 10 and 5
        // gives 600 + 10 + 10 = 620.
        const double cl = length + part.cut_oversize + 2 * part.recut_oversize;
        const double cw = width + part.cut_oversize + 2 * part.recut_oversize;
        const double sl = material->sheet[0] + 1e-6, sw = material->sheet[1] + 1e-6;
        const bool straight = cl <= sl && cw <= sw;
        const bool turned = cl <= sw && cw <= sl;
        // Without grain either position will do; grain 1 needs the length along the sheet's first
        // side, any other value needs the width there. A 700 × 2500 part on a 2800 × 2070 sheet
        // fits turned, so it passes with grain 0 but not with grain 1.
        const bool fits = part.grain == 0 ? straight || turned : part.grain == 1 ? straight : turned;
        if (fits) continue;
        std::string_view grain = "sans fil";
        if (part.grain != 0) {
            const Vec3& direction = part.grain == 1 ? part.length_axis : part.width_axis;
            // The grain runs along the part's length or width axis; a y component above 0.7,
            // within about 45° of upright, is called vertical.
            grain = std::abs(direction[1]) > 0.7 ? "fil vertical" : "fil horizontal";
        }
        // Rounds to half a millimetre for the message alone; the fit was decided on the exact
        // sizes.
        const auto half = [](double v) { return std::round(v * 2) / 2; };
        BilanFinding finding;
        finding.message =
            message(words,
                    "{} {} × {} en {} {} : ne tient pas sur un panneau {} × {}. Partagez la pièce en "
                    "deux, choisissez un autre format de panneau ou changez le sens du fil.",
                    {part.label, format_number(half(cl)), format_number(half(cw)), part.material, tr(words, grain),
                     format_number(material->sheet[0]), format_number(material->sheet[1])});
        finding.object_id = cabinet.id;
        finding.zone = part.zone;
        finding.level = BilanLevel::Error;
        if (part.role == PartRole::Back) {
            std::vector<BilanFix> fixes;
            // Splitting is proposed only for a back that is not already split and has no outline
            // of its own.
            if (!cabinet.back_split && !part.outline) fixes.push_back({.kind = FixAction::TwoPartBack});
            const int orientation = part.grain == 0 ? 0 : part.grain == 1 ? 1 : 2;
            // The substitute is sought for the cut size, allowances included, as in the fit test.
            if (larger_sheet_substitute(library, part.material, {cl, cw}, orientation)) {
                fixes.push_back({.kind = FixAction::OtherBoardSize});
            }
            // Changing the grain direction is offered only when the turned position fits, so the
            // fix would solve the problem on the same sheet.
            if (part.grain == 1 && !cabinet.back_grain_across && turned) {
                fixes.push_back({.kind = FixAction::HorizontalGrain});
            }
            if (!fixes.empty()) {
                finding.fix = fixes.front();
                finding.more_fixes.assign(fixes.begin() + 1, fixes.end());
            }
        }
        build.warnings.push_back(std::move(finding));
    }
}

}  // namespace vq
