/*
 * Turns a cut list into priced lines for panels and edge bands, then has the hardware and
 * machining lines added from the built items. Panels are charged either by net area plus waste or
 * by whole sheets from the nesting plans, with credits written as lines of negative price. Areas
 * arrive in mm² and lengths in mm, and are divided down to m² and m before pricing. The waste
 * percentage becomes a single factor shared by the panel and edge steps.
 */
#include "costing/cost_lines.h"

#include <cmath>
#include <map>

#include "costing/edge_band_lengths.h"
#include "costing/money.h"
#include "costing/sheet_prices.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/library_updates.h"
#include "nesting/cut_list.h"
#include "nesting/nest_parts.h"

namespace vq {

namespace {

std::string cost_text(std::string_view french) { return std::string(translate(french, current_language())); }

// A material named within a line's own words: the whole label is no name the
// translation knows, so the name is given in the quote's language first, as
// the material's own line gives it.
std::string material_in_text(std::string_view material) { return translate_display_name(material); }

// A material missing from the library is priced at 0, so its line still shows the quantity.
double sheet_price_of(const MaterialLibrary& library, std::string_view material) {
    const PanelMaterial* panel = find_panel_material(library.panels, material);
    return panel ? panel->price_per_m2 : 0;
}

double layout_parts_area(const SheetLayout& layout) {
    double area = 0;
    for (const PlacedPart& p : layout.parts) area += p.length * p.width;
    return area;
}

void add_area_sheet_lines(QuoteCosting& costing, std::span<const CutListRow> rows, const MaterialLibrary& library,
                          const NestingSettings& nesting, double waste, LayoutCache& cache) {
    std::map<std::string, double> square_metres;
    for (const CutListRow& row : rows) square_metres[row.material] += row.quantity * row.area / 1'000'000;
    for (const auto& [material, m2] : square_metres) {
        costing.panel_lines.push_back(make_cost_line(material, m2 * waste, "m²", sheet_price_of(library, material)));
    }
    // Nesting is needed here just to learn which parts come out of stock offcuts; without stock
    // the search is spared.
    if (!nesting.use_stock || nesting.stock.empty()) return;
    for (const NestingResult& plan : nest_parts(rows, library.panels, nesting, {wall_clock(), cache})) {
        double area = 0;
        for (const OffcutUse& use : plan.offcut_uses) area += layout_parts_area(use.layout);
        if (!(area / 1'000'000 > 0)) continue;
        // Gives back what the gross line above charged for these parts, so the same waste factor
        // applies and the price is negative: 0.5 m² cut from offcuts takes off 0.55 m² at 10 %
        // waste.
        costing.panel_lines.push_back(
            make_cost_line(fill_placeholders(cost_text("{} — pièces débitées dans les chutes du stock"),
                                             {material_in_text(plan.material)}),
                           area / 1'000'000 * waste, "m²", -plan.price_per_m2));
    }
}

// Each plan can yield up to three lines: the sheets bought, a credit for reusable remnants and a
// charge for parts that found no place.
void add_whole_sheet_lines(QuoteCosting& costing, std::span<const CutListRow> rows, const MaterialLibrary& library,
                           const NestingSettings& nesting, double waste, LayoutCache& cache) {
    const PricingSettings& pricing = library.pricing;
    const bool resale = pricing.panel_mode == PanelMode::WholeSheetsResale && pricing.offcut_reuse_pct > 0;
    for (const NestingResult& plan : nest_parts(rows, library.panels, nesting, {wall_clock(), cache})) {
        const std::uint64_t sheets = plan_sheets(plan);
        // A plan served wholly from stock offcuts buys no sheet and gets no purchase line.
        if (sheets != 0) {
            const std::string sizes[] = {format_number(plan.sheet_length), format_number(plan.sheet_width)};
            std::string detail = plural_text(current_language(), "{} panneau {} × {} acheté",
                                             "{} panneaux {} × {} achetés", sheets, sizes);
            if (!plan.offcut_uses.empty()) {
                std::size_t parts = 0;
                for (const OffcutUse& use : plan.offcut_uses) parts += use.layout.parts.size();
                detail += fill_placeholders(cost_text(" ; {} pièces dans {} chutes du stock"),
                                            {std::to_string(parts), std::to_string(plan.offcut_uses.size())});
            }
            CostLine line =
                make_cost_line(plan.material, static_cast<double>(sheets), cost_text("panneau"), sheet_price(plan));
            line.detail = std::move(detail);
            costing.panel_lines.push_back(std::move(line));
        }
        if (resale) {
            double area = 0;
            for (const SheetPlan& sheet : plan.sheets) {
                double remnants = 0;
                for (const OffcutRect& r : sheet.layout.offcuts) remnants += r.length * r.width;
                // One sheet plan stands for sheet.count identical sheets, so its remnants count as
                // many times: 0.4 m² on 3 sheets is 1.2 m².
                area += sheet.count * remnants;
            }
            if (area / 1'000'000 > 0) {
                // Credited at a share of the purchase price: at 20 per m² and 30 %, each m² counts
                // for -6. No waste factor here, as the remnants are measured on the plan.
                costing.panel_lines.push_back(make_cost_line(
                    fill_placeholders(cost_text("Reprise des chutes réutilisables {} ({} %)"),
                                      {material_in_text(plan.material), format_number(pricing.offcut_reuse_pct)}),
                    area / 1'000'000, "m²", -plan.price_per_m2 * pricing.offcut_reuse_pct / 100));
            }
        }
        // Parts the nesting could not place are in no sheet count; charging their area with waste
        // keeps them in the price.
        double unplaced = 0;
        for (const UnplacedPart& part : plan.unplaced) unplaced += part.length * part.width;
        if (unplaced / 1'000'000 > 0) {
            costing.panel_lines.push_back(make_cost_line(
                fill_placeholders(cost_text("{} — pièces hors format (au m²)"), {material_in_text(plan.material)}),
                unplaced / 1'000'000 * waste, "m²", plan.price_per_m2));
        }
    }
}

// Adds up length and piece count per band over the rows not excluded, then adds the overlength
// once per piece. Four pieces of 600 mm with 50 mm overlength make 2.4 + 0.2 = 2.6 m, or 2.86 m at
// 10 % waste.
void add_edge_lines(QuoteCosting& costing, std::span<const CutListRow> rows, const MaterialLibrary& library,
                    double waste) {
    struct BandTotal {
        double metres = 0;
        std::uint64_t pieces = 0;
    };
    std::map<std::string, BandTotal> bands;
    for (const CutListRow& row : rows) {
        if (row.excluded) continue;
        for (const EdgeBandLength& band : edge_band_lengths(row.edges, row.length, row.width, row.outline)) {
            BandTotal& total = bands[band.band];
            total.metres += band.length * row.quantity / 1000;
            total.pieces += row.quantity;
        }
    }
    const PricingSettings& pricing = library.pricing;
    for (const auto& [name, total] : bands) {
        const double metres =
            (total.metres + static_cast<double>(total.pieces) * pricing.edge_overlength_mm / 1000) * waste;
        double quantity = metres;
        std::string detail;
        if (pricing.edge_roll_m > 0) {
            // Whole rolls are charged: 2.86 m from rolls of 50 m is billed as 50 m. The 1e-9 keeps
            // rounding noise from adding a roll when the length fills one exactly, and at least
            // one roll is bought.
            const double rolls = std::max(std::ceil(metres / pricing.edge_roll_m - 1e-9), 1.0);
            quantity = rolls * pricing.edge_roll_m;
            detail = fill_placeholders(cost_text("{} rouleau(x) de {} m"),
                                       {format_number(rolls), format_number(pricing.edge_roll_m)});
        }
        const EdgeMaterial* edge = find_edge_material(library.edges, name);
        CostLine line = make_cost_line(name, quantity, "m", edge ? edge->price_per_m : 0);
        line.detail = std::move(detail);
        costing.edge_lines.push_back(std::move(line));
    }
}

}  // namespace

QuoteCosting build_cost_lines(std::span<const CabinetBuild> items, const MaterialLibrary& library,
                              const NestingSettings& nesting, std::span<const ExtraHardwareItem> extra,
                              LayoutCache& cache) {
    return build_cost_lines(items, cut_list_of_builds(items), library, nesting, extra, cache);
}

QuoteCosting build_cost_lines(std::span<const CabinetBuild> items, std::span<const CutListRow> rows,
                              const MaterialLibrary& library, const NestingSettings& nesting,
                              std::span<const ExtraHardwareItem> extra, LayoutCache& cache) {
    const PricingSettings& pricing = library.pricing;
    // 10 % becomes the factor 1.1.
    const double waste = 1 + pricing.waste_pct / 100;

    QuoteCosting costing;
    // Exactly one of the two panel functions runs; every mode other than area with waste goes
    // through whole sheets, and the resale credit is decided in there.
    if (pricing.panel_mode == PanelMode::AreaWithWaste)
        add_area_sheet_lines(costing, rows, library, nesting, waste, cache);
    else
        add_whole_sheet_lines(costing, rows, library, nesting, waste, cache);
    add_edge_lines(costing, rows, library, waste);
    add_hardware_and_machining_lines(costing, items, library, extra);
    // The rates are carried along with the lines and not applied to them here.
    costing.margin_pct = pricing.margin_pct;
    costing.labor_margin_pct = pricing.labor.margin_pct;
    costing.vat_pct = pricing.vat_pct;
    costing.panel_mode = pricing.panel_mode;
    return costing;
}

}  // namespace vq
