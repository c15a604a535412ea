// An independent check of whole cutting plans: seeded random cut lists are
// nested at every effort level and each plan is checked against the rules a
// workshop relies on, without reusing any of the packer's own code.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "nesting/nest_parts.h"
#include "nesting/saw_cut.h"

namespace vq {
namespace nesting_checker_test {

// Tolerance in millimetres for edges and gaps, which are sums and differences of doubles; part
// sizes go through EXPECT_DOUBLE_EQ instead.
constexpr double eps = 1e-6;

struct Box {
    double x0, y0, x1, y1;
};

Box box_of(const PlacedPart& p) { return {p.x, p.y, p.x + p.length, p.y + p.width}; }

// Whether the boxes can be separated by straight through-cuts down to single
// boxes: some line x = c or y = c leaves every box wholly on one side and
// both sides non-empty, recursively.
bool guillotine(std::vector<Box> boxes) {
    // Ends the recursion and also covers an empty layout, for which boxes[0] below would be out of
    // range.
    if (boxes.size() <= 1) return true;
    for (const bool along_x : {true, false}) {
        auto lo = [&](const Box& b) { return along_x ? b.x0 : b.y0; };
        auto hi = [&](const Box& b) { return along_x ? b.x1 : b.y1; };
        // After sorting by low edge, any line that separates the boxes splits the list into a
        // beginning and an end, so trying each k is enough.
        std::sort(boxes.begin(), boxes.end(), [&](const Box& a, const Box& b) { return lo(a) < lo(b); });
        // The farthest high edge of all boxes before k, not just of the last one: a long early box
        // may reach past several later ones.
        double reach = hi(boxes[0]);
        for (std::size_t k = 1; k < boxes.size(); ++k) {
            if (lo(boxes[k]) >= reach - eps) {
                // The first line found decides, with no need to try others: any part of a
                // separable set is itself separable, so a valid cut can't spoil the rest. Both
                // halves are non-empty and smaller, which ends the recursion.
                return guillotine({boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(k)}) &&
                       guillotine({boxes.begin() + static_cast<std::ptrdiff_t>(k), boxes.end()});
            }
            reach = std::max(reach, hi(boxes[k]));
        }
    }
    return false;
}

// Checks one layout on a board whose parts must lie in [lo, hi_x] × [lo, hi_y].
void check_layout(const SheetLayout& layout, const std::vector<CutListRow>& rows, const NestingSettings& settings,
                  double lo, double hi_x, double hi_y, const std::string& where) {
    std::vector<Box> boxes;
    for (const PlacedPart& p : layout.parts) {
        const Box b = box_of(p);
        EXPECT_GE(b.x0, lo - eps) << where;
        EXPECT_GE(b.y0, lo - eps) << where;
        EXPECT_LE(b.x1, hi_x + eps) << where;
        EXPECT_LE(b.y1, hi_y + eps) << where;
        // at() throws on a row number out of range, before check_plans uses the same number with
        // an unchecked index.
        const CutListRow& row = rows.at(p.row);
        EXPECT_EQ(p.label, std::to_string(row.mark)) << where;
        // Size as cut, along x unless turned; grain along the sheet length.
        EXPECT_DOUBLE_EQ(p.length, p.rotated ? row.cut_width : row.cut_length) << where;
        EXPECT_DOUBLE_EQ(p.width, p.rotated ? row.cut_length : row.cut_width) << where;
        // Grain 2 turns the part even when allow_rotation is off, grain 0 leaves the choice to the
        // setting, and any other value forbids turning.
        const bool may_turn = row.grain == 2 || (row.grain == 0 && settings.allow_rotation);
        const bool must_turn = row.grain == 2;
        EXPECT_TRUE(may_turn || !p.rotated) << where << ": turned against its grain";
        EXPECT_TRUE(!must_turn || p.rotated) << where << ": grain across the sheet length";
        boxes.push_back(b);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            // Shortened by eps so that a gap of exactly one kerf passes despite rounding. With a
            // kerf of 0 it is slightly negative, and parts may touch.
            const double k = settings.kerf - eps;
            // A full kerf along one axis is enough. With a kerf of 4, two parts set diagonally 3
            // apart in x and 3 in y fail, since neither axis has room for the blade.
            const bool apart = a.x1 + k <= b.x0 || b.x1 + k <= a.x0 || a.y1 + k <= b.y0 || b.y1 + k <= a.y0;
            EXPECT_TRUE(apart) << where << ": parts " << i << " and " << j << " closer than the kerf";
        }
    }
    EXPECT_TRUE(guillotine(boxes)) << where << ": not cut by straight through-cuts";
    for (const OffcutRect& o : layout.offcuts) {
        EXPECT_GE(o.length, 50 - eps) << where;
        EXPECT_GE(o.width, 50 - eps) << where;
    }
}

// Every placed part appears exactly once in the sequence of each saw, under its label.
void check_saw_sequences(const SheetLayout& layout, double length, double width, double trim,
                         const NestingSettings& settings, const std::string& where) {
    // Both directions are planned for each layout, whichever one settings.scie holds.
    for (const SawDirection saw : {SawDirection::Verticale, SawDirection::Horizontale}) {
        const std::vector<SawCut> cuts = plan_sheet_cuts(layout, length, width, trim, settings.kerf, saw);
        if (cuts.empty()) {
            // Only an untrimmed board filled by a single part needs no cut at all.
            ASSERT_EQ(layout.parts.size(), 1u) << where;
            EXPECT_LE(trim, 0) << where;
            continue;
        }
        // Counts rather than flags, so a part listed under two cuts shows up as 2 and a forgotten
        // one as 0.
        std::vector<int> seen(layout.parts.size(), 0);
        for (std::size_t c = 0; c < cuts.size(); ++c) {
            EXPECT_EQ(cuts[c].number, c + 1) << where;
            ASSERT_EQ(cuts[c].part_labels.size(), cuts[c].part_indices.size()) << where;
            for (std::size_t k = 0; k < cuts[c].part_indices.size(); ++k) {
                const std::size_t i = cuts[c].part_indices[k];
                ASSERT_LT(i, layout.parts.size()) << where;
                EXPECT_EQ(cuts[c].part_labels[k], layout.parts[i].label) << where;
                ++seen[i];
            }
        }
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], 1) << where << (saw == SawDirection::Verticale ? " vertical" : " table") << " part "
                                  << i;
    }
}

// Without a precision argument std::to_chars gives the fewest digits that read back as the same
// value, so 2790 becomes "2790", where std::to_string would give "2790.000000".
std::string shortest(double v) {
    // The longest such text has 24 characters, so the call can't run out of room and its error
    // code needs no test.
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

// Checks each plan by itself while counting parts over all plans, then compares the totals with
// the rows: a row is only accounted for once all plans have been read.
void check_plans(const std::vector<NestingResult>& plans, const std::vector<CutListRow>& rows,
                 const std::vector<PanelMaterial>& materials, const NestingSettings& settings,
                 const std::string& where) {
    std::map<std::size_t, std::uint64_t> placed;                              // per row
    // An unplaced part is matched to its row by name and mark. random_case numbers the names by
    // row, so two rows cannot share a key.
    std::map<std::pair<std::string, std::uint32_t>, std::uint64_t> unplaced;  // per cabinet name and mark
    for (const NestingResult& plan : plans) {
        const double t = settings.trim;
        const auto m =
            std::find_if(materials.begin(), materials.end(), [&](const auto& x) { return x.name == plan.material; });
        // A material that isn't in the list is expected on a 2800 × 2070 sheet; random_case
        // reaches this with "Inconnu".
        const double L = m != materials.end() ? m->sheet[0] : 2800;
        const double W = m != materials.end() ? m->sheet[1] : 2070;
        EXPECT_DOUBLE_EQ(plan.sheet_length, L);
        for (const SheetPlan& sheet : plan.sheets) {
            EXPECT_GE(sheet.count, 1u);
            // Trim comes off all four sides: 10 on a 2800 × 2070 sheet leaves x in [10, 2790] and
            // y in [10, 2060].
            check_layout(sheet.layout, rows, settings, t, L - t, W - t, where + " sheet");
            check_saw_sequences(sheet.layout, L, W, t, settings, where + " sheet");
            for (const PlacedPart& p : sheet.layout.parts) {
                EXPECT_EQ(rows[p.row].material, plan.material);
                // Equal sheets are stored once with a count, so a row that appears twice on a
                // sheet cut 3 times adds 6.
                placed[p.row] += sheet.count;
            }
        }
        for (const OffcutUse& use : plan.offcut_uses) {
            check_layout(use.layout, rows, settings, 0, use.length, use.width, where + " offcut");
            check_saw_sequences(use.layout, use.length, use.width, 0, settings, where + " offcut");
            for (const PlacedPart& p : use.layout.parts) ++placed[p.row];
            const bool in_stock = std::any_of(settings.stock.begin(), settings.stock.end(), [&](const Offcut& o) {
                return o.id == use.offcut_id && o.material == plan.material && o.length == use.length &&
                       o.width == use.width;
            });
            EXPECT_TRUE(in_stock) << where;
            EXPECT_TRUE(settings.use_stock) << where;
            const auto same_id =
                std::count_if(plan.offcut_uses.begin(), plan.offcut_uses.end(),
                              [&](const OffcutUse& other) { return other.offcut_id == use.offcut_id; });
            EXPECT_EQ(same_id, 1) << where << ": a stock offcut used twice";
        }
        const std::string size = shortest(plan.usable_length) + " × " + shortest(plan.usable_width) + " mm";
        const std::vector<std::string> reasons = {
            "le rognage dépasse la taille du panneau",
            "plus grande que le panneau utile (" + size + ")",
            "ne tient pas dans le panneau utile (" + size + ") avec son sens de fil",
        };
        for (const UnplacedPart& u : plan.unplaced) {
            EXPECT_NE(std::find(reasons.begin(), reasons.end(), u.reason), reasons.end()) << where << ": " << u.reason;
            ++unplaced[{u.cabinet + "/" + u.name, u.mark}];
        }
    }
    // Quantities: each nested row is placed or listed unplaced exactly its quantity of times.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const CutListRow& row = rows[r];
        const std::uint64_t expected = row.excluded ? 0 : row.quantity;
        const std::uint64_t off = unplaced[{row.cabinet + "/" + row.name, row.mark}];
        // A row of 4 with 3 placed needs exactly one unplaced entry. An excluded row must have
        // nothing placed.
        EXPECT_EQ(placed[r] + (row.excluded ? 0 : off), expected) << where << " row " << r;
    }
}

struct Generated {
    std::vector<CutListRow> rows;
    std::vector<PanelMaterial> materials;
    NestingSettings settings;
};

// A seed replays its case because mt19937_64 has a standard-defined sequence and the draws come in
// a fixed order. Adding or moving a draw changes everything generated after it.
Generated random_case(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    auto uniform = [&](double a, double b) { return a + (b - a) * static_cast<double>(random() % 1000000) / 1000000; };
    auto pick = [&](std::uint64_t n) { return random() % n; };
    Generated g;
    const char* names[] = {"Blanc 19", "Chêne 19", "Inconnu"};
    g.materials = {PanelMaterial{}, PanelMaterial{}};
    g.materials[0].name = "Blanc 19";
    g.materials[0].sheet = {2800, 2070};
    g.materials[1].name = "Chêne 19";
    g.materials[1].sheet = {2500, 1250};
    g.settings.kerf = std::array{0.0, 3.2, 4.0}[pick(3)];
    g.settings.trim = std::array{0.0, 5.0, 10.0}[pick(3)];
    g.settings.allow_rotation = pick(4) != 0;
    g.settings.effort = static_cast<std::uint32_t>(seed % 6);  // 0 counts as 1
    g.settings.scie = pick(2) ? SawDirection::Verticale : SawDirection::Horizontale;
    g.settings.niveaux_max = static_cast<std::uint32_t>(pick(4));
    g.settings.use_stock = pick(2) != 0;
    // The bound is drawn again at each test: a first offcut comes two times in three, a second
    // follows it one time in three, and a third cannot occur.
    for (std::uint32_t k = 0; k < pick(3); ++k)
        g.settings.stock.push_back({k + 1, names[pick(3)], uniform(0, 1500), uniform(0, 900), "Rack", ""});
    const std::uint64_t row_count = 1 + pick(10);
    std::uint32_t mark = 1;
    for (std::uint64_t r = 0; r < row_count; ++r) {
        CutListRow row;
        row.cabinet = "Meuble " + std::to_string(pick(3));
        row.name = "Pièce " + std::to_string(r);
        row.material = names[pick(3)];
        // About one row in twelve may outgrow the sheet, for instance 3200 long against 2800,
        // which feeds the unplaced checks.
        const bool big = pick(12) == 0;
        row.cut_length = std::round(uniform(40, big ? 3200 : 1400) * 10) / 10;
        row.cut_width = std::round(uniform(40, big ? 2200 : 700) * 10) / 10;
        row.quantity = static_cast<std::uint32_t>(pick(5));
        row.grain = static_cast<std::uint8_t>(pick(3));
        row.excluded = pick(10) == 0;
        row.mark = row.excluded ? 0 : mark++;
        g.rows.push_back(row);
    }
    return g;
}

TEST(NestingChecker, RandomCutListsAtEveryEffortLevel) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        const Generated g = random_case(seed);
        LayoutCache cache;
        // A coarse step keeps every level's budget to a few dozen packings.
        StepClock clock(std::chrono::milliseconds(100));
        const std::vector<NestingResult> plans = nest_parts(g.rows, g.materials, g.settings, {clock, cache});
        check_plans(plans, g.rows, g.materials, g.settings, "seed " + std::to_string(seed));
        if (HasFailure()) return;
    }
}

// In the pinwheel each inner line of the 3 × 3 square crosses a box: x = 1 the bottom one, x = 2
// the top one, y = 1 the right one, y = 2 the left one.
TEST(NestingChecker, CatchesBrokenLayouts) {
    // The checks themselves must fail on what they guard against.
    EXPECT_FALSE(guillotine({{0, 0, 2, 1}, {2, 0, 3, 2}, {1, 2, 3, 3}, {0, 1, 1, 3}, {1, 1, 2, 2}}));  // pinwheel
    // No vertical line works first, as the top box spans both columns; y = 1 does, and then x = 1
    // parts the lower two.
    EXPECT_TRUE(guillotine({{0, 0, 1, 1}, {1, 0, 2, 1}, {0, 1, 2, 2}}));
}

}  // namespace nesting_checker_test
}  // namespace vq
