#include "nesting/nest_parts.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "nesting/sheet_layout.h"
#include "nesting/search.h"
#include "nesting/sheet_refinement.h"

namespace vq {
namespace nest_parts_test {

using std::chrono::milliseconds;

CutListRow row(std::string material, double length, double width, std::uint32_t quantity, std::uint8_t grain = 0) {
    CutListRow r;
    r.cabinet = "Bas 60";
    r.name = "Étagère";
    r.material = std::move(material);
    r.cut_length = length;
    r.cut_width = width;
    r.quantity = quantity;
    r.grain = grain;
    return r;
}

void mark_rows(std::vector<CutListRow>& rows) {
    std::uint32_t mark = 1;
    for (CutListRow& r : rows) r.mark = r.excluded ? 0 : mark++;
}

PanelMaterial material(std::string name, double length, double width) {
    PanelMaterial m;
    m.name = std::move(name);
    m.sheet = {length, width};
    m.thickness = 19;
    m.price_per_m2 = 12;
    m.density = 600;
    return m;
}

// Each nesting on its own cache and a step clock, so that results never
// depend on another test or on the machine.
std::vector<NestingResult> nest(const std::vector<CutListRow>& rows, const std::vector<PanelMaterial>& materials,
                                const NestingSettings& settings) {
    LayoutCache cache;
    StepClock clock(milliseconds(10));
    return nest_parts(rows, materials, settings, {clock, cache});
}

TEST(NestParts, GroupsByMaterialInByteOrder) {
    std::vector<CutListRow> rows = {row("B", 500, 400, 1), row("A", 500, 400, 1), row("", 300, 300, 1),
                                    row("A", 600, 400, 0), row("C", 500, 400, 2)};
    rows[4].excluded = true;
    mark_rows(rows);
    const std::vector<PanelMaterial> materials = {material("A", 2000, 1000)};
    const std::vector<NestingResult> plans = nest(rows, materials, {});
    ASSERT_EQ(plans.size(), 3u);
    EXPECT_EQ(plans[0].material, "");
    EXPECT_EQ(plans[1].material, "A");
    EXPECT_EQ(plans[2].material, "B");
    // A library material gives its sheet, price and mass; an unknown one the default sheet.
    EXPECT_DOUBLE_EQ(plans[1].sheet_length, 2000);
    EXPECT_DOUBLE_EQ(plans[1].usable_width, 980);
    EXPECT_DOUBLE_EQ(plans[1].mass_per_m2, 600 * 19 / 1000.0);
    EXPECT_DOUBLE_EQ(plans[2].sheet_length, 2800);
    EXPECT_DOUBLE_EQ(plans[2].sheet_width, 2070);
    EXPECT_DOUBLE_EQ(plans[2].thickness, 19);
    EXPECT_DOUBLE_EQ(plans[2].price_per_m2, 0);
    EXPECT_DOUBLE_EQ(plans[2].mass_per_m2, 0);

    EXPECT_TRUE(nest({}, materials, {}).empty());
    EXPECT_TRUE(nest({rows[3], rows[4]}, materials, {}).empty());
}

TEST(NestParts, UnplacedReasons) {
    NestingSettings settings;
    std::vector<CutListRow> rows = {row("A", 3000, 500, 1), row("A", 2060, 500, 1, 2), row("A", 400, 300, 1)};
    mark_rows(rows);
    const std::vector<NestingResult> plans = nest(rows, {}, settings);
    ASSERT_EQ(plans.size(), 1u);
    ASSERT_EQ(plans[0].unplaced.size(), 2u);
    EXPECT_EQ(plans[0].unplaced[0].reason, "plus grande que le panneau utile (2780 × 2050 mm)");
    EXPECT_EQ(plans[0].unplaced[1].reason, "ne tient pas dans le panneau utile (2780 × 2050 mm) avec son sens de fil");
    EXPECT_DOUBLE_EQ(plans[0].unplaced[1].length, 2060);  // the cut sizes, never exchanged
    EXPECT_EQ(plans[0].unplaced[1].mark, 2u);

    // Round sizes of 100 000 mm and more in plain digits.
    const std::vector<CutListRow> wide = {row("Long", 100500, 500, 1)};
    EXPECT_EQ(nest(wide, {material("Long", 100020, 2070)}, settings)[0].unplaced[0].reason,
              "plus grande que le panneau utile (100000 × 2050 mm)");

    // Half-millimetre usable sizes keep their decimal.
    settings.trim = 10.25;
    EXPECT_EQ(nest(rows, {}, settings)[0].unplaced[0].reason, "plus grande que le panneau utile (2779.5 × 2049.5 mm)");

    // A trim that eats the sheet: everything unplaced, stock untouched.
    settings.trim = 1035;
    settings.stock = {{1, "A", 1000, 1000, "Rack", ""}};
    const NestingResult trimmed = nest(rows, {}, settings)[0];
    EXPECT_EQ(trimmed.unplaced.size(), 3u);
    for (const UnplacedPart& u : trimmed.unplaced) EXPECT_EQ(u.reason, "le rognage dépasse la taille du panneau");
    EXPECT_DOUBLE_EQ(trimmed.usable_width, 0);
    EXPECT_TRUE(trimmed.sheets.empty());
    EXPECT_TRUE(trimmed.offcut_uses.empty());
    EXPECT_FALSE(trimmed.time_limited);
}

TEST(NestParts, StockOffcutsFirst) {
    NestingSettings settings;
    // Two offcuts of equal area (id 7 before id 9) and a larger one tried first.
    settings.stock = {{9, "A", 600, 500, "B2", ""},
                      {7, "A", 500, 600, "B1", ""},
                      {3, "A", 1200, 700, "Big", ""},
                      {4, "Other", 3000, 3000, "X", ""},
                      {5, "A", 0, 900, "Flat", ""}};
    std::vector<CutListRow> rows = {row("A", 1100, 600, 1), row("A", 450, 450, 2)};
    mark_rows(rows);
    const NestingResult plan = nest(rows, {}, settings)[0];
    ASSERT_EQ(plan.offcut_uses.size(), 3u);
    EXPECT_EQ(plan.offcut_uses[0].offcut_id, 3u);
    EXPECT_EQ(plan.offcut_uses[1].offcut_id, 7u);
    EXPECT_EQ(plan.offcut_uses[2].offcut_id, 9u);
    EXPECT_EQ(plan.offcut_uses[1].location, "B1");
    EXPECT_TRUE(plan.sheets.empty());
    EXPECT_TRUE(plan.unplaced.empty());
    EXPECT_FALSE(plan.time_limited);
    EXPECT_DOUBLE_EQ(plan.offcut_uses[0].layout.parts[0].x, 0);  // no trim on an offcut

    settings.use_stock = false;
    const NestingResult fresh = nest(rows, {}, settings)[0];
    EXPECT_TRUE(fresh.offcut_uses.empty());
    ASSERT_EQ(fresh.sheets.size(), 1u);
}

TEST(NestParts, IdenticalSheetsMergeWithTheirCount) {
    // Ten parts that each need a sheet of their own, laid out identically.
    NestingSettings settings;
    for (const SawDirection saw : {SawDirection::Verticale, SawDirection::Horizontale}) {
        settings.scie = saw;
        std::vector<CutListRow> rows = {row("A", 1500, 1200, 10, 1)};
        mark_rows(rows);
        const NestingResult plan = nest(rows, {}, settings)[0];
        ASSERT_EQ(plan.sheets.size(), 1u);
        EXPECT_EQ(plan.sheets[0].count, 10u);
        const PlacedPart& p = plan.sheets[0].layout.parts[0];
        EXPECT_EQ(p.label, "1");
        EXPECT_EQ(p.cabinet, "Bas 60");
        EXPECT_FALSE(p.rotated);
    }
}

TEST(NestParts, HostileSizesAndKerfsEnd) {
    // A kerf below zero packs the pieces overlapping, and a piece of endless
    // negative length fits anywhere; the vertical saw's refinement still ends,
    // and every piece is placed once or listed as unplaced.
    NestingSettings settings;
    settings.kerf = -4;
    settings.trim = -10;
    settings.effort = 1;
    const double endless = -std::numeric_limits<double>::infinity();
    std::vector<CutListRow> rows = {row("A", endless, 500, 3), row("A", 500, endless, 3), row("A", 300, 300, 3)};
    mark_rows(rows);
    const NestingResult plan = nest(rows, {}, settings)[0];
    std::size_t pieces = plan.unplaced.size();
    for (const SheetPlan& sheet : plan.sheets) pieces += sheet.count * sheet.layout.parts.size();
    EXPECT_EQ(pieces, 9u);

    // Sizes that are not numbers fit nowhere: unplaced, opening no sheet.
    settings.kerf = 4;
    rows = {row("A", std::nan(""), 300, 2), row("A", 300, std::nan(""), 1, 1)};
    mark_rows(rows);
    const NestingResult odd = nest(rows, {}, settings)[0];
    EXPECT_TRUE(odd.sheets.empty());
    EXPECT_EQ(odd.unplaced.size(), 3u);
}

TEST(NestParts, TwoNestingsGiveTheSameLayouts) {
    std::vector<CutListRow> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back(row(i % 3 ? "A" : "B", 300 + 97 * i, 200 + 53 * i, 1 + i % 3, i % 4 == 0));
    mark_rows(rows);
    NestingSettings settings;
    settings.effort = 5;
    EXPECT_EQ(nest(rows, {}, settings), nest(rows, {}, settings));
}

TEST(NestParts, SlidingTableSawKeepsTheSearchLayout) {
    // Without stock, the plan's one sheet is the search's sheet moved by the
    // trim (on the vertical saw this layout is rearranged).
    std::vector<CutListRow> rows = {row("A", 700, 400, 3), row("A", 500, 300, 2, 1)};
    mark_rows(rows);
    NestingSettings settings;
    settings.scie = SawDirection::Horizontale;
    const NestingResult plan = nest(rows, {}, settings)[0];

    std::vector<NestPiece> pieces;
    for (int k = 0; k < 3; ++k) pieces.push_back({700, 400, 0, true, true});
    for (int k = 0; k < 2; ++k) pieces.push_back({500, 300, 1, true, false});
    LayoutCache cache;
    StepClock clock(milliseconds(10));
    const std::optional<PackedLayout> layout = search_layout(pieces, 2780, 2050, 4, 3, {clock, cache});
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->sheets.size(), 1u);
    ASSERT_EQ(plan.sheets.size(), 1u);
    EXPECT_EQ(plan.sheets[0].layout,
              build_sheet_layout(layout->sheets[0], layout->free_rects[0], pieces, rows, 10, 2780, 2050, 4));
}

TEST(NestParts, BackgroundThreadsShareOnlyTheCache) {
    std::vector<CutListRow> rows;
    for (int i = 0; i < 20; ++i) rows.push_back(row(i % 2 ? "A" : "B", 250 + 61 * i, 180 + 37 * i, 1 + i % 4));
    mark_rows(rows);
    NestingSettings settings;
    settings.effort = 4;
    const std::vector<NestingResult> serial = nest(rows, {}, settings);

    LayoutCache shared;
    std::vector<std::vector<NestingResult>> results(3);
    std::vector<std::thread> threads;
    for (auto& result : results) {
        threads.emplace_back([&] {
            StepClock clock(milliseconds(10));
            result = nest_parts(rows, {}, settings, {clock, shared});
        });
    }
    for (std::thread& t : threads) t.join();
    for (const auto& result : results) EXPECT_EQ(result, serial);
    EXPECT_LE(shared.size(), LayoutCache::capacity);
}

// Materials of many parts are nested side by side on the machine's clock:
// the plans, their order and the search's work are those of the materials
// nested in turn, and a deadline of the calling thread ends every
// material's search, on whichever thread it runs.
TEST(NestParts, MaterialsNestedSideBySideGiveThePlansNestedInTurn) {
    std::vector<CutListRow> rows;
    NestRandom random{77};
    const char* materials[] = {"Blanc 19", "Chêne 19", "Gris 16", "Blanc 8"};
    for (int r = 0; r < 80; ++r) {
        // The fourth material has too few parts for a helper of its own.
        const char* name = materials[r % 20 == 3 ? 3 : random.draw() % 3];
        CutListRow x = row(name, 300 + random.draw() % 1700, 80 + random.draw() % 600, 1 + random.draw() % 3,
                           static_cast<std::uint8_t>(random.draw() % 5 < 2 ? 1 : 0));
        x.name = "Pièce " + std::to_string(r);
        rows.push_back(x);
    }
    mark_rows(rows);
    NestingSettings settings;
    settings.effort = 3;

    refined_sheet_cache().clear();
    LayoutCache in_turn_cache;
    StepClock clock(std::chrono::nanoseconds(1));
    SearchCounts in_turn_counts;
    const std::vector<NestingResult> in_turn = nest_parts(rows, {}, settings, {clock, in_turn_cache, &in_turn_counts});
    ASSERT_EQ(in_turn.size(), 4u);

    refined_sheet_cache().clear();
    LayoutCache side_cache;
    SearchCounts side_counts;
    const std::vector<NestingResult> side = nest_parts(rows, {}, settings, {wall_clock(), side_cache, &side_counts});
    EXPECT_EQ(side, in_turn);
    EXPECT_EQ(side_counts.packings, in_turn_counts.packings);
    EXPECT_EQ(side_counts.local_steps, in_turn_counts.local_steps);

    const NestingDeadline spent(std::chrono::nanoseconds(0));
    LayoutCache late_cache;
    const std::vector<NestingResult> late = nest_parts(rows, {}, settings, {wall_clock(), late_cache});
    ASSERT_EQ(late.size(), 4u);
    for (const NestingResult& plan : late) EXPECT_TRUE(plan.time_limited) << plan.material;
}

// Everything a plan holds that a cutting plan shows, folded into one number.
std::uint64_t fingerprint(const std::vector<NestingResult>& plans) {
    std::uint64_t hash = 14695981039346656037u;
    const auto mix = [&](std::uint64_t v) {
        for (int b = 0; b < 8; ++b) {
            hash ^= (v >> (8 * b)) & 0xFF;
            hash *= 1099511628211u;
        }
    };
    const auto mix_layout = [&](const SheetLayout& layout) {
        for (const PlacedPart& p : layout.parts) {
            for (const double v : {p.x, p.y, p.length, p.width}) mix(std::bit_cast<std::uint64_t>(v));
            mix(p.row);
            mix(p.rotated);
        }
        for (const OffcutRect& o : layout.offcuts) {
            for (const double v : {o.x, o.y, o.length, o.width}) mix(std::bit_cast<std::uint64_t>(v));
        }
    };
    for (const NestingResult& plan : plans) {
        mix(plan.sheets.size());
        for (const SheetPlan& sheet : plan.sheets) {
            mix(sheet.count);
            mix_layout(sheet.layout);
        }
        for (const OffcutUse& use : plan.offcut_uses) {
            mix(use.offcut_id);
            mix_layout(use.layout);
        }
        mix(plan.unplaced.size());
        mix(plan.time_limited);
    }
    return hash;
}

// Cutting plans of cabinet-like lists at every effort, for both saws, with
// and without stock: a faster nesting must still draw exactly these.
TEST(NestParts, PlansStayAsTheyWere) {
    struct Case {
        std::uint32_t effort;
        SawDirection saw;
        bool stock;
        std::size_t sheets;
        std::uint64_t fingerprint;
    };
    const Case cases[] = {
        {1, SawDirection::Verticale, false, 13, 0x603e001c7ae5e21fu},
        {2, SawDirection::Verticale, true, 11, 0xfc853cbc4067f3ceu},
        {3, SawDirection::Verticale, false, 11, 0x5a396069166cc162u},
        {3, SawDirection::Horizontale, false, 11, 0x527f8748b2d409a7u},
        {4, SawDirection::Verticale, true, 11, 0xe8055a92eaecbc31u},
        {5, SawDirection::Verticale, false, 11, 0x79261ba8e3b33f5eu},
    };
    std::vector<CutListRow> rows;
    NestRandom random{2024};
    const char* materials[] = {"Blanc 19", "Chêne 19"};
    for (int r = 0; r < 40; ++r) {
        CutListRow x = row(materials[random.draw() % 2], 300 + random.draw() % 1900, 80 + random.draw() % 600,
                           1 + random.draw() % 3, static_cast<std::uint8_t>(random.draw() % 5 < 2 ? 1 : 0));
        x.name = "Pièce " + std::to_string(r);
        rows.push_back(x);
    }
    mark_rows(rows);
    const std::vector<PanelMaterial> library = {material("Blanc 19", 2800, 2070), material("Chêne 19", 2500, 1250)};
    for (const Case& c : cases) {
        NestingSettings settings;
        settings.effort = c.effort;
        settings.scie = c.saw;
        settings.use_stock = c.stock;
        settings.stock = {{1, "Blanc 19", 1200, 800, "Rack", ""}, {2, "Chêne 19", 900, 600, "Rack", ""}};
        refined_sheet_cache().clear();
        LayoutCache cache;
        StepClock clock(milliseconds(1));
        const std::vector<NestingResult> plans = nest_parts(rows, library, settings, {clock, cache});
        std::size_t sheets = 0;
        for (const NestingResult& plan : plans) {
            for (const SheetPlan& sheet : plan.sheets) sheets += sheet.count;
        }
        EXPECT_EQ(sheets, c.sheets) << "effort " << c.effort;
        EXPECT_EQ(fingerprint(plans), c.fingerprint) << "effort " << c.effort;
    }
}

TEST(SheetLayouts, LabelsAndRemnants) {
    std::vector<CutListRow> rows = {row("A", 500, 400, 1)};
    rows[0].mark = 7;
    const std::vector<NestPiece> pieces = {{500, 400, 0, true, true}};
    const std::vector<PlacedPiece> placed = {{0, 0, 0, 500, 400, false}};
    // 53.9 − 4 = 49.9: too narrow; 54 − 4 = 50: kept. The last is clipped to the usable width.
    const std::vector<FreeRect> free = {{504, 0, 500, 53.9}, {504, 100, 54, 54}, {0, 404, 1004, 200}};
    const SheetLayout layout = build_sheet_layout(placed, free, pieces, rows, 10, 1000, 500, 4);
    ASSERT_EQ(layout.parts.size(), 1u);
    EXPECT_EQ(layout.parts[0].label, "7");
    EXPECT_DOUBLE_EQ(layout.parts[0].x, 10);
    EXPECT_EQ(layout.offcuts, (std::vector<OffcutRect>{{514, 110, 50, 50}, {10, 414, 1000, 96}}));
}

TEST(SheetRefinement, StripsAndTheMirror) {
    // A single piece: one strip, one stack, at the usable corner.
    const std::vector<NestPiece> pieces = {{600, 300, 0, true, true}, {600, 200, 1, true, false}};
    const std::vector<std::uint64_t> one = {0};
    const std::optional<StripLayout> single = pack_sheet_in_strips(pieces, one, 2000, 1000, 4, true);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->strips.size(), 1u);
    EXPECT_EQ(single->strips[0].stacks.size(), 1u);
    EXPECT_TRUE(single->placements[0].rotated);  // turned first when allowed
    EXPECT_DOUBLE_EQ(single->placements[0].x, 0);
    // The grained piece keeps its only orientation and opens a stack under the first.
    const std::vector<std::uint64_t> both = {1, 0};
    const std::optional<StripLayout> two = pack_sheet_in_strips(pieces, both, 2000, 1000, 4, false);
    ASSERT_TRUE(two);
    ASSERT_EQ(two->strips.size(), 1u);
    EXPECT_EQ(two->strips[0].stacks.size(), 2u);
    EXPECT_DOUBLE_EQ(two->placements[1].y, 204);
    // Free room: beyond nothing in the stacks, below the strip (1004 − 508), and the rest of the sheet.
    EXPECT_EQ(strip_free_rects(*two, 1004, 2004, 4), (std::vector<FreeRect>{{0, 508, 604, 496}, {604, 0, 1400, 1004}}));

    // A part lying on the support is lifted off whole; its mirror image at the top is kept.
    NestingSettings settings;
    settings.trim = 0;
    std::vector<CutListRow> rows = {row("A", 1000, 100, 1)};
    const std::vector<NestPiece> strip = {{1000, 100, 0, true, false}};
    SheetLayout bottom;
    bottom.parts = {{"1", "", "", 0, 900, 1000, 100, 0, 1, false}};
    bottom.offcuts = {{0, 0, 1000, 896}};
    const std::vector<PlacedPiece> placed = {{0, 0, 900, 1000, 100, false}};
    const SheetLayout kept =
        refine_sheet_for_vertical_saw(bottom, placed, strip, rows, 1000, 1000, 0, 1000, 1000, 4, settings);
    ASSERT_EQ(kept.parts.size(), 1u);
    EXPECT_DOUBLE_EQ(kept.parts[0].y, 0);
}

// A sheet refined alone tries its arrangements side by side, and a
// material's sheets all theirs in one pass: each layout kept is the one that
// trying its arrangements one after the other keeps, and is kept in the
// cache under its own inputs.
TEST(SheetRefinement, ArrangementsTriedSideBySideKeepTheSameLayout) {
    std::vector<CutListRow> rows;
    std::vector<NestPiece> pieces;
    NestRandom random{4242};
    for (std::uint64_t r = 0; r < 36; ++r) {
        rows.push_back(row("A", 200 + random.draw() % 1500, 80 + random.draw() % 700, 1 + random.draw() % 3,
                           static_cast<std::uint8_t>(random.draw() % 4 == 0 ? 1 : 0)));
        for (std::uint32_t q = 0; q < rows.back().quantity; ++q)
            pieces.push_back({rows.back().cut_length, rows.back().cut_width, r, true, rows.back().grain == 0});
    }
    mark_rows(rows);
    LayoutCache cache;
    StepClock clock(milliseconds(10));
    const std::optional<PackedLayout> layout = search_layout(pieces, 2780, 2050, 4, 1, {clock, cache});
    ASSERT_TRUE(layout);
    ASSERT_GE(layout->sheets.size(), 3u);
    const NestingSettings settings;
    std::size_t rearranged = 0;
    std::vector<SheetLayout> packed_sheets;
    std::vector<SheetLayout> kept_in_turn;
    for (std::size_t s = 0; s < layout->sheets.size(); ++s) {
        const SheetLayout packed =
            build_sheet_layout(layout->sheets[s], layout->free_rects[s], pieces, rows, 10, 2780, 2050, 4);
        const auto refined = [&](bool side_by_side) {
            refined_sheet_cache().clear();
            return refine_sheet_for_vertical_saw(packed, layout->sheets[s], pieces, rows, 2800, 2070, 10, 2780, 2050,
                                                 4, settings, side_by_side);
        };
        const SheetLayout in_turn = refined(false);
        EXPECT_EQ(refined(true), in_turn) << "sheet " << s;
        rearranged += in_turn != packed;
        packed_sheets.push_back(packed);
        kept_in_turn.push_back(in_turn);
    }
    EXPECT_GT(rearranged, 0u);  // the refinement changed something to compare

    refined_sheet_cache().clear();
    const auto look_up = [&](std::size_t s) {
        return look_up_refinement(packed_sheets[s], layout->sheets[s], pieces, rows, 2800, 2070, 10, 2780, 2050, 4,
                                  settings);
    };
    std::vector<SheetToRefine> sheets;
    for (std::size_t s = 0; s < packed_sheets.size(); ++s) {
        sheets.push_back({look_up(s), &packed_sheets[s], layout->sheets[s]});
    }
    const std::vector<SheetLayout> in_one_pass =
        refine_sheets_anew(sheets, pieces, rows, 2800, 2070, 10, 2780, 2050, 4, settings, true);
    ASSERT_EQ(in_one_pass.size(), kept_in_turn.size());
    for (std::size_t s = 0; s < kept_in_turn.size(); ++s) {
        EXPECT_EQ(in_one_pass[s], kept_in_turn[s]) << "sheet " << s;
        const RefinementLookup known = look_up(s);
        ASSERT_TRUE(known.known) << "sheet " << s;
        EXPECT_EQ(*known.known, kept_in_turn[s]) << "sheet " << s;
    }
}

// A sheet refined before is not refined again: the kept layout must still be
// the one a new refinement gives, whatever input changed since.
TEST(SheetRefinement, KnownSheetsGiveWhatANewRefinementGives) {
    std::vector<CutListRow> base = {row("A", 700, 500, 3), row("A", 420, 300, 4), row("A", 1200, 180, 2)};
    mark_rows(base);
    const std::vector<PanelMaterial> materials = {material("A", 2000, 1000)};
    struct Case {
        const char* change;
        void (*apply)(std::vector<CutListRow>&, NestingSettings&);
    };
    const Case cases[] = {
        {"nothing", [](std::vector<CutListRow>&, NestingSettings&) {}},
        {"a cabinet name", [](std::vector<CutListRow>& rows, NestingSettings&) { rows[1].cabinet = "Haut 80"; }},
        {"a part name", [](std::vector<CutListRow>& rows, NestingSettings&) { rows[0].name = "Joue"; }},
        {"a mark", [](std::vector<CutListRow>& rows, NestingSettings&) { rows[2].mark = 9; }},
        {"the level limit", [](std::vector<CutListRow>&, NestingSettings& s) { s.niveaux_max = 1; }},
        {"the kerf", [](std::vector<CutListRow>&, NestingSettings& s) { s.kerf = 3.2; }},
        {"the trim", [](std::vector<CutListRow>&, NestingSettings& s) { s.trim = 15; }},
    };
    refined_sheet_cache().clear();
    const std::vector<NestingResult> first = nest(base, materials, {});
    for (const Case& c : cases) {
        std::vector<CutListRow> rows = base;
        NestingSettings settings;
        c.apply(rows, settings);
        const std::vector<NestingResult> known = nest(rows, materials, settings);
        refined_sheet_cache().clear();
        EXPECT_EQ(known, nest(rows, materials, settings)) << c.change;
        nest(base, materials, {});  // the first inputs known again for the next case
    }
    EXPECT_EQ(first, nest(base, materials, {}));
    EXPECT_EQ(first[0].sheets[0].layout.parts[0].cabinet, "Bas 60");
}

}  // namespace nest_parts_test
}  // namespace vq
