/*
 * Turns costing results, cut-list rows and machining groups into rows and texts ready to draw.
 * cut_list_view drops excluded rows, filters by material, sorts with compare_cut_rows and formats
 * what is left through display_row, while cost_summary_rows adds up the cost lines in the order
 * they are shown. The sheet functions form a chain: part_sheet_entries lists the sheets, its
 * caching overload reuses that list while App::derived_revision stays the same, and chosen_sheet
 * picks one from it. Labels are translated while a row is built, so rows must be built again after
 * a change of language.
 */
#include "app/state/documents_views.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstring>
#include <limits>

#include "app/state/app.h"
#include "app/state/export_commands.h"
#include "costing/money.h"
#include "costing/quote_costing.h"
#include "costing/quote_totals.h"
#include "export/documents/part_sheet.h"
#include "format/language.h"
#include "format/lengths.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/materials.h"
#include "nesting/cut_list.h"

namespace vq {

namespace documents_views_detail {


// The total order of 64-bit floats: −0 before +0, NaN after every number.
std::weak_ordering float_order(double a, double b) {
    // Maps a float to an integer with the same order, so that sorting gets a consistent answer for
    // any pair of values, which a plain < does not give once a NaN is present.
    const auto key = [](double v) {
        std::int64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        // Positive floats already sort like their bits. Negative ones sort backwards, so their
        // bits are inverted and the sign bit is set again: −0 becomes -1, just below +0 at 0, and
        // larger magnitudes go further down.
        return bits < 0 ? ~bits ^ std::numeric_limits<std::int64_t>::min() : bits;
    };
    const std::int64_t ka = key(a), kb = key(b);
    return ka < kb ? std::weak_ordering::less : ka > kb ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}

// Compares bytes, not letters of a language: in UTF-8 "Étagère" comes after "Zinc", because the
// first byte of É is above every ASCII letter.
std::weak_ordering text_order(const std::string& a, const std::string& b) {
    const int c = a.compare(b);
    return c < 0 ? std::weak_ordering::less : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}

// The column numbers follow the display order of the table, so moving a column means changing its
// case here too. Column 0 and unknown numbers fall to the mark.
std::weak_ordering column_order(const CutListRow& a, const CutListRow& b, std::size_t column) {
    switch (column) {
        case 1: return text_order(a.name, b.name);
        case 2: return text_order(a.material, b.material);
        case 3: return a.quantity <=> b.quantity;
        case 4: {
            // The width only decides between equal lengths: 600 × 400 comes before 600 × 500.
            const auto first = float_order(a.length, b.length);
            return first != 0 ? first : float_order(a.width, b.width);
        }
        case 5: {
            const auto first = float_order(a.cut_length, b.cut_length);
            return first != 0 ? first : float_order(a.cut_width, b.cut_width);
        }
        case 6: return float_order(a.thickness, b.thickness);
        case 7: return a.grain <=> b.grain;
        // Sorts by the shown text, not by a number of edges: "1 L" < "1 L · 1 l" < "2 L" < "—", so
        // parts without any band come last in ascending order.
        case 8: return text_order(edge_count_label(a), edge_count_label(b));
        case 9: return text_order(a.cabinet, b.cabinet);
        default: return a.mark <=> b.mark;
    }
}

std::int64_t sum_cents(std::span<const CostLine> lines) { return cost_lines_total(lines); }

std::uint32_t band_colour(std::span<const EdgeMaterial> edges, const std::string& name) {
    const auto found = std::find_if(edges.begin(), edges.end(), [&](const EdgeMaterial& e) { return e.name == name; });
    // A band that is no longer in the library still gets a swatch, in neutral grey.
    if (found == edges.end()) return 0x7F7F7F;
    const auto channel = [](float v) {
        // The clamp comes before the cast because converting a double outside the target's range
        // to an unsigned integer is undefined. The cast then truncates: 0.5 gives 127.5, stored as
        // 127.
        const double scaled = std::clamp(static_cast<double>(v) * 255.0, 0.0, 255.0);
        return static_cast<std::uint32_t>(scaled);
    };
    // Packs the channels as 0xRRGGBB: red 1, green 0.5 and blue 0 give 0xFF7F00.
    return channel(found->color.r) << 16 | channel(found->color.g) << 8 | channel(found->color.b);
}

// "{side} ({length} mm) : {band}" of one edge, the band with its thickness
// when the library has it, "sans chant" without band.
std::string edge_line(std::string_view side, double length, const std::optional<std::string>& band,
                      std::span<const EdgeMaterial> edges) {
    std::string band_text = translated("sans chant");
    if (band) {
        // Only the displayed text is translated; the library lookup below needs the stored name.
        band_text = translate_compound(*band, current_language());
        const auto found = std::find_if(edges.begin(), edges.end(), [&](const EdgeMaterial& e) { return e.name == *band; });
        if (found != edges.end()) band_text += fill_placeholders(", {} mm", {format_number(found->thickness)});
    }
    return fill_placeholders("{} ({} mm) : {}", {translated(side), format_rounded_length(length), band_text});
}

CutListDisplayRow display_row(const CutListRow& row, std::span<const EdgeMaterial> edges) {
    CutListDisplayRow shown;
    shown.mark_text = std::to_string(row.mark);
    shown.designation = row.name;
    shown.material = row.material;
    shown.quantity_text = std::to_string(row.quantity);
    shown.finished_text = format_rounded_length(row.length) + " × " + format_rounded_length(row.width);
    shown.cut_text = format_rounded_length(row.cut_length) + " × " + format_rounded_length(row.cut_width);
    shown.thickness_text = format_number(row.thickness);
    // Any grain value other than 1 or 2 reads as no grain.
    shown.grain_text = row.grain == 1 ? translated("Oui (1re cote)") : row.grain == 2 ? translated("Oui (2e cote)") : translated("Non");
    std::vector<std::string> names;
    // The visiting order sets the order of the colours. A band used on several edges is kept at
    // its first place: haut A, bas B, gauche A gives A, B.
    for (const auto* band : {&row.edges.haut, &row.edges.bas, &row.edges.gauche, &row.edges.droite}) {
        if (*band && std::find(names.begin(), names.end(), **band) == names.end()) names.push_back(**band);
    }
    for (const std::string& name : names) shown.edge_colours.push_back(band_colour(edges, name));
    shown.edge_code = edge_count_label(row);
    // The top and bottom edges run along the width, the left and right ones along the length.
    shown.edge_details = edge_line("haut", row.width, row.edges.haut, edges) + "\n" +
                         edge_line("bas", row.width, row.edges.bas, edges) + "\n" +
                         edge_line("gauche", row.length, row.edges.gauche, edges) + "\n" +
                         edge_line("droit", row.length, row.edges.droite, edges);
    shown.cabinet = row.cabinet;
    // Without parts the key stays empty, and the designation has no sheet to open.
    if (!row.part_ids.empty()) shown.open_key = row.part_ids.front();
    // The hint shows twice the stored oversize: 5 gives "+10 mm".
    if (row.recut_oversize > 0) shown.recut_hint = translate_and_fill("recoupe : +{} mm", {format_number(2 * row.recut_oversize)});
    return shown;
}

}  // namespace documents_views_detail

using namespace documents_views_detail;

std::vector<CostSummaryRow> cost_summary_rows(const QuoteCosting& costing, Currency currency, bool professional) {
    std::vector<CostSummaryRow> rows;
    const Language language = current_language();
    for (const CostLine& line : costing.panel_lines) {
        std::string label = translate_compound(line.label, language);
        // The detail is appended as stored; only the label goes through translation.
        if (!line.detail.empty()) label += " — " + line.detail;
        rows.push_back({std::move(label), line.amount_cents, false});
    }
    if (!costing.edge_lines.empty()) {
        // The quantities of the edge lines are added as metres and rounded only for the label; the
        // amount comes from the cents of the lines, not from this length.
        double metres = 0;
        for (const CostLine& line : costing.edge_lines) metres += line.quantity;
        rows.push_back({translate_and_fill("Chants ({} m)", {format_fixed(metres, 1)}), sum_cents(costing.edge_lines), false});
    }
    if (!costing.hardware_lines.empty()) {
        rows.push_back({translated("Quincaillerie"), sum_cents(costing.hardware_lines), false});
    }
    // Present even when there are no materials, unlike the edge and hardware rows, which appear
    // only when they have lines.
    rows.push_back({translated("Prix de revient des matériaux"), quote_purchase_total(costing), true});
    if (!professional) return rows;
    // Machining and fitting share one row, shown even when both are zero.
    rows.push_back({translated("Usinages"), add_cents(sum_cents(costing.machining_lines), sum_cents(costing.fitting_lines)), false});
    if (!costing.labor_lines.empty()) {
        double hours = 0;
        for (const LaborLine& line : costing.labor_lines) hours += line.hours;
        rows.push_back({translate_and_fill("Main-d'œuvre ({} h)", {format_fixed(hours, 1)}),
                        labor_lines_total(costing.labor_lines), false});
    }
    rows.push_back({translated("Coût de revient complet"), quote_cost_total(costing), true});
    // Computed once, so that the price before tax, the tax and the price with tax all start from
    // the same amount and add up to the cent.
    const std::int64_t price = quote_price_total(costing);
    rows.push_back({translated("Prix de vente HT"), price, true});
    // The tax of the priced documents and of the assistant's quote, to the cent.
    const std::int64_t tax = sale_tax_cents(price, costing.vat_pct);
    // The currency changes only the wording here; the rate comes from the costing.
    rows.push_back({translated(currency == Currency::Usd ? "Taxe de vente" : "TVA"), tax, false});
    rows.push_back({translated("Prix de vente TTC"), add_cents(price, tax), true});
    return rows;
}

std::vector<std::string> cost_waiting_materials(std::span<const CutListRow> rows) {
    std::vector<std::string> names;
    for (const CutListRow& row : rows) {
        if (row.mark != 0) names.push_back(row.material);
    }
    // unique removes only neighbouring duplicates, so the names must be sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool compare_cut_rows(const CutListRow& a, const CutListRow& b, CutListSort sort) {
    // A column number out of range sorts by mark instead of failing.
    const std::size_t column = sort.column > 9 ? 0 : sort.column;
    std::weak_ordering order = column_order(a, b, column);
    if (order == 0 && column != 0) order = a.mark <=> b.mark;
    // Descending tests for "greater" rather than negating "less": equal rows must give false both
    // ways, or the sort would lose its strict ordering. The tie-break on the mark is reversed as
    // well.
    return sort.ascending ? order < 0 : order > 0;
}

CutListView cut_list_view(std::span<const CutListRow> rows, std::span<const EdgeMaterial> edges,
                          const std::optional<std::string>& material_filter, CutListSort sort) {
    CutListView view;
    std::vector<const CutListRow*> selected;
    for (const CutListRow& row : rows) {
        if (row.excluded) continue;
        // Collected before the filter is applied, so the list of materials stays complete while
        // one of them is chosen.
        view.materials.push_back(row.material);
        if (!material_filter || row.material == *material_filter) selected.push_back(&row);
    }
    std::sort(view.materials.begin(), view.materials.end());
    view.materials.erase(std::unique(view.materials.begin(), view.materials.end()), view.materials.end());
    // Sorts pointers to avoid copying rows. Rows that compare equal, those with the same mark,
    // keep their order from the cut list.
    std::stable_sort(selected.begin(), selected.end(),
                     [&](const CutListRow* a, const CutListRow* b) { return compare_cut_rows(*a, *b, sort); });
    std::uint64_t pieces = 0;
    double area = 0;
    for (const CutListRow* row : selected) {
        // Counts pieces, not rows, and covers only the rows left by the filter.
        pieces += row->quantity;
        // Dividing by 1,000,000 turns mm² into m²: two pieces of 500,000 mm² add 1 m².
        area += row->quantity * row->area / 1'000'000;
        view.rows.push_back(display_row(*row, edges));
    }
    view.total_text = translate_and_fill("Total : {} pièces · {} m²", {std::to_string(pieces), format_number(area)});
    return view;
}

std::vector<SheetEntry> part_sheet_entries(App& app) {
    // Runs parallel to app.cut_list_rows: the groups of row r are at index r, so both must come
    // from the same state of the cut list.
    const std::vector<std::vector<MachiningGroup>>& row_groups = row_machining_groups(app);
    std::vector<SheetEntry> entries;
    for (std::size_t r = 0; r < app.cut_list_rows.size(); ++r) {
        const CutListRow& row = app.cut_list_rows[r];
        const std::vector<MachiningGroup>& groups = row_groups[r];
        if (row.excluded || row.part_ids.empty() || groups.empty()) continue;
        const std::string base = row.cabinet + " · " + std::to_string(row.mark) + " " + row.name;
        for (const MachiningGroup& group : groups) {
            if (group.empty()) continue;
            // The first part stands for the whole group: its id is the key that chosen_sheet
            // compares with the selection, so other parts of the group do not match an entry.
            entries.push_back({group.front()->id,
                               groups.size() > 1 ? fill_placeholders("{} ({})", {base, group.front()->label}) : base});
        }
    }
    return entries;
}

const std::vector<SheetEntry>& part_sheet_entries(App& app, SheetEntriesCache& cache) {
    // made_for starts empty and so differs from any revision, which makes the first call build the
    // list. The returned reference points into the cache, and its contents change at the next
    // rebuild.
    if (cache.made_for != app.derived_revision) {
        cache.entries = part_sheet_entries(app);
        cache.made_for = app.derived_revision;
        ++cache.times_made;
    }
    return cache.entries;
}

std::optional<ChosenSheet> chosen_sheet(const App& app, std::span<const SheetEntry> entries) {
    if (entries.empty()) return std::nullopt;
    if (!app.selected_parts.empty()) {
        // Only the first selected part counts, in the container's own order; the others are not
        // tried.
        const std::string& first = *app.selected_parts.begin();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].key == first) return ChosenSheet{first, i};
        }
        // A part may have a sheet without being an entry, for instance when it is not the first of
        // its group. It is then shown without a position in the list.
        if (build_piece_sheets(app.project, app.builds, app.cut_list_rows, first)) return ChosenSheet{first, std::nullopt};
    }
    return ChosenSheet{entries.front().key, 0};
}

}  // namespace vq
