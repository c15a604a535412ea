#pragma once
// What the central area's manufacturing views show, computed without a
// window: the rows of the cost summary, the cut-list table (its display
// rows, sort and totals) and the part sheets the sheet view offers.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/enums_market.h"

namespace vq {

struct App;
struct CutListRow;
struct EdgeMaterial;
struct QuoteCosting;

// One row of the cost grid: a label and an amount in cents, strong rows in
// bold.
struct CostSummaryRow {
    std::string label;
    std::int64_t cents = 0;
    bool strong = false;

    bool operator==(const CostSummaryRow&) const = default;
};

// The cost summary: one row per sheet material, the edge bands, the
// hardware, the materials' cost price; at the professional level also the
// machining, the labour, the full cost, the selling price before tax, the tax
// ("Taxe de vente" in US dollars, else "TVA") and the price with tax.
std::vector<CostSummaryRow> cost_summary_rows(const QuoteCosting& costing, Currency currency, bool professional);

// The materials the cost grid lists while the cutting plans are computed:
// those of the rows that have a mark, each once, in byte order.
std::vector<std::string> cost_waiting_materials(std::span<const CutListRow> rows);

// The cut-list table.
inline constexpr std::array<float, 10> cut_list_default_widths = {60, 210, 190, 40, 125, 125, 42, 100, 120, 160};

struct CutListDisplayRow {
    std::string mark_text;
    std::string designation;
    std::string material;  // as stored; translated when drawn
    std::string quantity_text;
    std::string finished_text;
    std::string cut_text;
    std::string thickness_text;
    std::string grain_text;
    std::vector<std::uint32_t> edge_colours;  // 0xRRGGBB, one per distinct band, top, bottom, left, right
    std::string edge_code;
    std::string edge_details;  // the four edge lines
    std::string cabinet;
    std::optional<std::string> open_key;    // the first part, whose sheet the designation opens
    std::optional<std::string> recut_hint;  // "recoupe : +{} mm" when there is an oversize

    bool operator==(const CutListDisplayRow&) const = default;
};

struct CutListSort {
    std::size_t column = 0;  // 0 … 9 in display order
    bool ascending = true;

    bool operator==(const CutListSort&) const = default;
};

// Whether a comes before b in the table sorted by the column: marks,
// texts bytewise, sizes in the total order of floating-point values; equal
// keys (but for the mark column) ordered by mark; the whole order reversed
// when descending.
bool compare_cut_rows(const CutListRow& a, const CutListRow& b, CutListSort sort);

struct CutListView {
    std::vector<CutListDisplayRow> rows;
    std::vector<std::string> materials;  // of the rows not excluded, byte order, once each
    std::string total_text;              // "Total : {} pièces · {} m²"

    bool operator==(const CutListView&) const = default;
};

// The table's content for a material filter (none: every material) and a sort.
CutListView cut_list_view(std::span<const CutListRow> rows, std::span<const EdgeMaterial> edges,
                          const std::optional<std::string>& material_filter, CutListSort sort);

// One part sheet the sheet view offers: the first part of a machining group
// of a cut-list row, and its label "{cabinet} · {mark} {designation}", with
// the group's first part label in brackets when the row's parts form two
// groups or more.
struct SheetEntry {
    std::string key;
    std::string label;

    bool operator==(const SheetEntry&) const = default;
};
std::vector<SheetEntry> part_sheet_entries(App& app);

// The entries as `part_sheet_entries` gives them, made again only when the
// derived data was refreshed since (`derived_revision`): each frame of the
// sheet view asks for them, and making them writes a label for every group.
struct SheetEntriesCache {
    std::optional<std::uint64_t> made_for;  // the derived revision of `entries`
    std::vector<SheetEntry> entries;
    std::uint64_t times_made = 0;
};
const std::vector<SheetEntry>& part_sheet_entries(App& app, SheetEntriesCache& cache);

// The part whose sheet is shown: the first selected part when it is an
// entry or has a sheet of its own, else the first entry. None without entries.
struct ChosenSheet {
    std::string key;
    std::optional<std::size_t> index;  // its position among the entries, when it is one
};
std::optional<ChosenSheet> chosen_sheet(const App& app, std::span<const SheetEntry> entries);

}  // namespace vq
