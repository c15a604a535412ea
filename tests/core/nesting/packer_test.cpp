/*
 * Tests the packer on small layouts worked out by hand, then against plain_packing, a slow second
 * packer that follows the same rules without shortcuts. Pieces are named by index: an order lists
 * which to place next, and layouts refer back to the same indices. random_list supplies seeded
 * input both for that comparison and for the traced runs, where the PackingTrace filled by one
 * call lets a later call take over a shared beginning. The last tests cover how finished layouts
 * are ranked and how pieces are sorted before packing.
 */
#include "nesting/packer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "nesting/piece_order.h"

namespace vq {
namespace packer_test {

// Unturned only by default, so a test that wants turning has to ask for it.
NestPiece piece(double w, double h, bool unrotated = true, bool rotated = false) {
    return {w, h, 0, unrotated, rotated};
}

std::vector<std::uint64_t> identity(std::size_t n) {
    std::vector<std::uint64_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    return order;
}

TEST(PackPieces, ExactFitAndKerfBetweenNeighbours) {
    // A piece the size of the usable sheet fills it and leaves no free rectangle.
    const std::vector<NestPiece> whole = {piece(2000, 1000)};
    // With its kerf the piece takes 2004 × 1004, the whole kerf-enlarged sheet, so nothing remains
    // on either side and no cut is counted.
    const PackedLayout full = pack_pieces(whole, {0}, 2000, 1000, 4, {});
    ASSERT_EQ(full.sheets.size(), 1u);
    EXPECT_TRUE(full.free_rects[0].empty());
    EXPECT_EQ(full.cut_count, 0u);

    // 498 + 4 + 498 <= 1000: side by side; 499 + 4 + 499 > 1000: two sheets.
    const std::vector<NestPiece> narrow = {piece(498, 600), piece(498, 600)};
    const PackedLayout two = pack_pieces(narrow, {0, 1}, 1000, 600, 4, {});
    ASSERT_EQ(two.sheets.size(), 1u);
    // The second piece starts after the first and one kerf: 498 + 4.
    EXPECT_DOUBLE_EQ(two.sheets[0][1].x, 502);
    const std::vector<NestPiece> wide = {piece(499, 600), piece(499, 600)};
    EXPECT_EQ(pack_pieces(wide, {0, 1}, 1000, 600, 4, {}).sheets.size(), 2u);
}

TEST(PackPieces, UnplaceablePiecesOpenNoSheet) {
    // The first piece is too long both ways, 3000 against 2000 and against 1000 when turned; the
    // second would fit but has no allowed orientation.
    const std::vector<NestPiece> pieces = {piece(3000, 100, true, true), piece(100, 100, false, false),
                                           piece(500, 500)};
    const PackedLayout layout = pack_pieces(pieces, {0, 1, 2}, 2000, 1000, 4, {});
    EXPECT_EQ(layout.unplaced, (std::vector<std::uint64_t>{0, 1}));
    ASSERT_EQ(layout.sheets.size(), 1u);
    EXPECT_EQ(layout.sheets[0][0].piece, 2u);
    // The order is reported in full, with the pieces that found no place.
    EXPECT_EQ(layout.order, (std::vector<std::uint64_t>{0, 1, 2}));

    // Sizes that are not numbers, on either side, fit nowhere and open no sheet.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a fit test has to be phrased as "fits if smaller";
    // phrased as "too large if greater" it would accept these.
    const std::vector<NestPiece> odd = {piece(nan, 100, true, true), piece(100, nan), piece(100, 100)};
    const PackedLayout odd_layout = pack_pieces(odd, {0, 1, 2}, 2000, 1000, 4, {});
    EXPECT_EQ(odd_layout.unplaced, (std::vector<std::uint64_t>{0, 1}));
    EXPECT_EQ(odd_layout.sheets.size(), 1u);
    EXPECT_EQ(pack_pieces(odd, {2}, nan, 1000, 4, {}).unplaced, (std::vector<std::uint64_t>{2}));
}

TEST(PackPieces, SheetChoiceFirstOrBest) {
    // Sheet 1 keeps a 996-wide strip below a 1000 × 500 piece; sheet 2 keeps
    // a 96 × 1000 strip beside a 900 × 1000 piece. A 90 × 400 piece fits both:
    // first-sheet packing puts it on sheet 1, best-sheet packing on the
    // tighter sheet 2 (short-side leftover 100 − 94 = 6 against 500 − 404 = 96).
    const std::vector<NestPiece> pieces = {piece(1000, 500), piece(900, 1000), piece(90, 400)};
    for (const bool best : {false, true}) {
        const PackedLayout layout =
            pack_pieces(pieces, {0, 1, 2}, 1000, 1000, 4, {best, FitRule::ShortSide, SplitRule::Horizontal});
        ASSERT_EQ(layout.sheets.size(), 2u);
        // The 900 × 1000 piece needs 1004 in height where sheet 1 has 500 left, so two sheets are
        // open before the small piece arrives.
        EXPECT_EQ(layout.sheets[best ? 1 : 0].size(), 2u) << best;
    }
}

TEST(PackPieces, EqualScoresKeepUnrotated) {
    // A square fits both ways with equal scores: unrotated wins.
    const std::vector<NestPiece> square = {piece(300, 300, true, true)};
    EXPECT_FALSE(pack_pieces(square, {0}, 1000, 1000, 4, {}).sheets[0][0].rotated);
    // Only the rotated orientation allowed.
    const std::vector<NestPiece> turned = {piece(300, 200, false, true)};
    const PlacedPiece p = pack_pieces(turned, {0}, 1000, 1000, 4, {}).sheets[0][0];
    EXPECT_TRUE(p.rotated);
    // Placed sizes are those on the sheet: the 300 × 200 piece lies 200 wide and 300 high.
    EXPECT_DOUBLE_EQ(p.width, 200);
    EXPECT_DOUBLE_EQ(p.height, 300);
}

TEST(PackPieces, SplitRulesShapeTheFreeRectangles) {
    // Sheet 1000 × 1000 (1004 with kerf), piece 300 × 200: Wu = 304, Hu = 204.
    const std::vector<NestPiece> pieces = {piece(300, 200)};
    struct Case {
        SplitRule rule;
        // Listed in the order the packer appends them, right before top, since the vectors are
        // compared element by element.
        FreeRect right, top;
    };
    const Case cases[] = {
        {SplitRule::Horizontal, {304, 0, 700, 204}, {0, 204, 1004, 800}},
        {SplitRule::Vertical, {304, 0, 700, 1004}, {0, 204, 304, 800}},
        // (rw − Wu) × Hu = 142800 <= (rh − Hu) × Wu = 243200: vertical.
        {SplitRule::EvenAreas, {304, 0, 700, 1004}, {0, 204, 304, 800}},
        // 243200 < 142800 is false: horizontal.
        {SplitRule::UnevenAreas, {304, 0, 700, 204}, {0, 204, 1004, 800}},
    };
    for (const Case& c : cases) {
        const PackedLayout layout = pack_pieces(pieces, {0}, 1000, 1000, 4, {false, FitRule::ShortSide, c.rule});
        // The split only moves the corner beyond the piece from one rectangle to the other. Both
        // ways the free area is 946000: 700 × 204 + 1004 × 800, or 700 × 1004 + 304 × 800.
        EXPECT_EQ(layout.free_rects[0], (std::vector<FreeRect>{c.right, c.top}));
        EXPECT_EQ(layout.cut_count, 2u);
    }
    // A piece filling the width leaves only the top rectangle.
    const std::vector<NestPiece> strip = {piece(1000, 200)};
    // The strip with its kerf is 1004 wide, so the right rectangle would have no width and is
    // neither kept nor counted as a cut.
    EXPECT_EQ(pack_pieces(strip, {0}, 1000, 1000, 4, {}).cut_count, 1u);
}

TEST(PackPieces, FreeSpaceBookkeepingLosesNoArea) {
    // On every sheet, the pieces with their kerf and the free rectangles tile
    // the kerf-enlarged sheet exactly, whatever the rules.
    std::vector<NestPiece> pieces;
    // Multiplying and reducing gives scattered but repeatable sizes, at most 1339 × 729, so each
    // piece fits an empty sheet unturned and none may be unplaced.
    for (std::uint64_t i = 0; i < 60; ++i)
        pieces.push_back(piece(40 + static_cast<double>((i * 7919) % 1300),
                               30 + static_cast<double>((i * 104729) % 700), true, i % 3 != 0));
    const double kerf = 4;
    const double full = (2000 + kerf) * (1000 + kerf);
    // The loops cast plain numbers to the enums, so a rule added to either is covered only once
    // these bounds grow.
    for (int fit = 0; fit < 3; ++fit) {
        for (int split = 0; split < 4; ++split) {
            for (const bool best : {false, true}) {
                const PackedLayout layout =
                    pack_pieces(pieces, identity(pieces.size()), 2000, 1000, kerf,
                                {best, static_cast<FitRule>(fit), static_cast<SplitRule>(split)});
                EXPECT_TRUE(layout.unplaced.empty());
                for (std::size_t s = 0; s < layout.sheets.size(); ++s) {
                    double area = 0;
                    for (const PlacedPiece& p : layout.sheets[s]) area += (p.width + kerf) * (p.height + kerf);
                    for (const FreeRect& r : layout.free_rects[s]) area += r.width * r.height;
                    // Sizes and kerf are whole numbers here, so no sliver under the fit tolerance
                    // is dropped and the sums may differ only by rounding.
                    EXPECT_NEAR(area, full, 1e-3) << fit << split << best << " sheet " << s;
                }
            }
        }
    }
}

// The packing rules written plainly, every sheet and rectangle looked at in
// turn: the packer's shortcuts must choose exactly as they do.
PackedLayout plain_packing(const std::vector<NestPiece>& pieces, const std::vector<std::uint64_t>& order, double width,
                           double height, double kerf, PackParams params) {
    PackedLayout layout;
    layout.params = params;
    // Lower is better; w and h already include the kerf. The large factor makes one leftover
    // decide and leaves the other to break near ties. By short side, leftovers of 6 and 600 score
    // 6000600 and beat 96 and 910 with 96000910.
    const auto score_of = [&](const FreeRect& r, double w, double h) {
        const double dw = r.width - w, dh = r.height - h;
        const double s = std::min(dw, dh), l = std::max(dw, dh);
        if (params.fit_rule == FitRule::ShortSide) return s * 1000000 + l;
        if (params.fit_rule == FitRule::LongSide) return s + l * 1000000;
        return s + (r.width * r.height - w * h) * 1000;
    };
    struct Choice {
        std::size_t rect;
        bool rotated;
        double score;
    };
    // Best rectangle and orientation on one sheet. Only a strictly lower score replaces the
    // current one, so ties keep the earlier rectangle and, within it, the unturned piece. The
    // order of the free list therefore affects the result.
    const auto best_in = [&](const std::vector<FreeRect>& rects, const NestPiece& p) {
        std::optional<Choice> best;
        for (std::size_t r = 0; r < rects.size(); ++r) {
            for (const bool rotated : {false, true}) {
                if (!(rotated ? p.allow_rotated : p.allow_unrotated)) continue;
                // Each piece is charged a kerf on both axes, even at the far edge where no blade
                // passes; enlarging the sheet by one kerf makes up for that.
                const double w = kerf + (rotated ? p.height : p.width), h = kerf + (rotated ? p.width : p.height);
                // Written as a negated "fits" so that a NaN size is refused. The 0.000001 lets
                // through pieces that rounding has made a hair too large.
                if (!(w <= rects[r].width + 0.000001 && h <= rects[r].height + 0.000001)) continue;
                const double score = score_of(rects[r], w, h);
                if (!best || score < best->score) best = Choice{r, rotated, score};
            }
        }
        return best;
    };
    for (const std::uint64_t i : order) {
        const NestPiece& p = pieces[i];
        std::optional<Choice> chosen;
        std::size_t sheet = 0;
        double running_best = std::numeric_limits<double>::max();
        for (std::size_t s = 0; s < layout.sheets.size(); ++s) {
            const std::optional<Choice> c = best_in(layout.free_rects[s], p);
            if (!c) continue;
            // First-sheet packing stops at the earliest sheet with room, however poor the fit
            // there.
            if (!params.best_sheet) {
                chosen = c;
                sheet = s;
                break;
            }
            // Strictly lower again, so equally good sheets go to the one opened first.
            if (c->score < running_best) {
                running_best = c->score;
                chosen = c;
                sheet = s;
            }
        }
        if (!chosen) {
            // The piece is tried on an empty sheet before that sheet is added, so one that fits
            // nowhere leaves no empty sheet behind.
            chosen = best_in({{0, 0, width + kerf, height + kerf}}, p);
            if (!chosen) {
                layout.unplaced.push_back(i);
                continue;
            }
            sheet = layout.sheets.size();
            layout.sheets.emplace_back();
            layout.free_rects.push_back({{0, 0, width + kerf, height + kerf}});
        }
        std::vector<FreeRect>& free = layout.free_rects[sheet];
        // A copy, because the next two lines overwrite its slot and the split below still needs
        // it.
        const FreeRect r = free[chosen->rect];
        // The last rectangle moves into the gap instead of the rest shifting down. This reorders
        // the list and so decides later ties; an erase that kept the order could lead to other
        // layouts.
        free[chosen->rect] = free.back();
        free.pop_back();
        const double pw = chosen->rotated ? p.height : p.width, ph = chosen->rotated ? p.width : p.height;
        layout.sheets[sheet].push_back({i, r.x, r.y, pw, ph, chosen->rotated});
        const double wu = kerf + pw, hu = kerf + ph;
        // vertical gives the corner beyond the piece to the right rectangle; otherwise the top one
        // gets it. Horizontal leaves it false. On equal areas EvenAreas splits vertically and
        // UnevenAreas horizontally, so the two are opposites in ties as well.
        bool vertical = params.split_rule == SplitRule::Vertical;
        if (params.split_rule == SplitRule::EvenAreas) vertical = (r.width - wu) * hu <= (r.height - hu) * wu;
        if (params.split_rule == SplitRule::UnevenAreas) vertical = (r.height - hu) * wu < (r.width - wu) * hu;
        const double hr = vertical ? r.height : hu, wt = vertical ? wu : r.width;
        // A rest of 0.000001 or less is dropped, and a cut is counted only when a rectangle is
        // kept. A rounding sliver would otherwise add a cut and a useless rectangle.
        if (r.width - wu > 0.000001 && hr > 0.000001) {
            free.push_back({r.x + wu, r.y, r.width - wu, hr});
            ++layout.cut_count;
        }
        if (r.height - hu > 0.000001 && wt > 0.000001) {
            free.push_back({r.x, r.y + hu, wt, r.height - hu});
            ++layout.cut_count;
        }
    }
    layout.order = order;
    return layout;
}

struct RandomList {
    std::vector<NestPiece> pieces;
    std::vector<std::uint64_t> order;
    double width = 0, height = 0, kerf = 0;
};

// Pieces of every kind: narrow and wide, squares, some that fill the sheet
// exactly, turned or not by grain, some too large or not numbers at all,
// taken in a shuffled order.
RandomList random_list(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    RandomList list;
    // The fractions here and in the kerf make sums round, so the comparison also covers fits
    // decided by the tolerance.
    list.width = static_cast<double>(800 + random() % 2000) + 0.37;
    list.height = static_cast<double>(400 + random() % 1700) + 0.11;
    list.kerf = random() % 3 == 0 ? 0 : 4.1;
    const std::size_t count = 1 + random() % 150;
    for (std::size_t i = 0; i < count; ++i) {
        double w = static_cast<double>(20 + random() % static_cast<std::uint64_t>(list.width * 0.7));
        double h = static_cast<double>(20 + random() % static_cast<std::uint64_t>(list.height * 0.7));
        // A few that fill the sheet's width or height exactly, two to five abreast.
        if (random() % 4 == 0) w = (list.width + list.kerf) / static_cast<double>(2 + random() % 4) - list.kerf;
        // n pieces with n kerfs make up the enlarged height. For a height of 1000, a kerf of 4 and
        // n = 4: 1004 / 4 − 4 = 247, and 4 × 251 = 1004.
        if (random() % 4 == 0) h = (list.height + list.kerf) / static_cast<double>(2 + random() % 4) - list.kerf;
        // Too wide unturned, though it may still fit turned on a high enough sheet.
        if (random() % 25 == 0) w = list.width * 1.1;
        if (random() % 8 == 0) h = w;
        // Comes after the square step, which would otherwise overwrite the NaN with w.
        if (random() % 60 == 0) h = std::numeric_limits<double>::quiet_NaN();
        // Kind 0 may only lie turned, 1 to 3 either way, 4 and 5 only unturned.
        const int kind = static_cast<int>(random() % 6);
        list.pieces.push_back({w, h, i, kind != 0, kind < 4});
    }
    list.order = identity(count);
    // std::shuffle may order differently in different standard libraries, so a seed repeats the
    // same list only within one of them.
    std::shuffle(list.order.begin(), list.order.end(), random);
    return list;
}

TEST(PackPieces, ChoosesAsThePlainRulesDo) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const RandomList list = random_list(seed);
        for (int fit = 0; fit < 3; ++fit) {
            for (int split = 0; split < 4; ++split) {
                for (const bool best : {false, true}) {
                    const PackParams params{best, static_cast<FitRule>(fit), static_cast<SplitRule>(split)};
                    // NaN pieces reach the layouts only as indices in unplaced, so they cannot
                    // make two equal layouts compare unequal.
                    EXPECT_EQ(pack_pieces(list.pieces, list.order, list.width, list.height, list.kerf, params),
                              plain_packing(list.pieces, list.order, list.width, list.height, list.kerf, params))
                        << "seed " << seed << " rules " << fit << split << best;
                }
            }
        }
        if (HasFailure()) return;
    }
}

TEST(PackPieces, TakesOverASharedBeginningAndStopsAtASheetLimit) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const RandomList list = random_list(seed);
        const PackParams params{seed % 2 == 0, static_cast<FitRule>(seed % 3), static_cast<SplitRule>(seed % 4)};
        PackingTrace first;
        const std::optional<PackedLayout> traced =
            pack_pieces_traced(list.pieces, list.order, list.width, list.height, list.kerf, params, first);
        ASSERT_TRUE(traced);
        // One step per entry of the order, including pieces that found no place.
        ASSERT_EQ(first.steps.size(), list.order.size());

        // Another order that keeps the first entries up to a swap.
        std::vector<std::uint64_t> other = list.order;
        const std::size_t n = other.size();
        const std::size_t at = (seed * 7) % n;
        // Both positions can coincide, as they must when n is 1. The orders are then the same,
        // shared reaches n, and the whole packing is taken over.
        std::swap(other[at], other[(seed * 13) % n]);
        std::size_t shared = 0;
        while (shared < n && other[shared] == list.order[shared]) ++shared;
        // Packed from the start without a trace, as the reference for the resumed and the limited
        // runs.
        const PackedLayout full = pack_pieces(list.pieces, other, list.width, list.height, list.kerf, params);
        PackingTrace second;
        // Resumes from first after the shared entries and records into second, so the trace being
        // read is not the one being written.
        const std::optional<PackedLayout> resumed = pack_pieces_traced(list.pieces, other, list.width, list.height,
                                                                       list.kerf, params, second, {&first, shared});
        ASSERT_TRUE(resumed);
        EXPECT_EQ(*resumed, full) << "seed " << seed << ", " << shared << " entries shared";

        // No layout exactly when the packing needs more sheets than allowed.
        for (const std::size_t limit :
             {full.sheets.size(), full.sheets.size() - std::min<std::size_t>(full.sheets.size(), 1)}) {
            // The limits are the sheets needed and one less. When nothing could be placed, min
            // keeps the second at 0 instead of letting the unsigned subtraction wrap, and both
            // runs must then succeed.
            PackingTrace limited;
            const std::optional<PackedLayout> within = pack_pieces_traced(
                list.pieces, other, list.width, list.height, list.kerf, params, limited, {&first, shared}, limit);
            EXPECT_EQ(within.has_value(), full.sheets.size() <= limit) << "seed " << seed << ", limit " << limit;
            if (within) {
                EXPECT_EQ(*within, full);
            }
        }
    }
}

// Sheets filled to the last square millimetre, or passed by less than the
// fit tolerance: a packing is given up at a sheet limit exactly when it needs
// more sheets, with or without the demands worked out beforehand.
TEST(PackPieces, SheetLimitOfFullSheets) {
    // Pieces of 998 × height, unturned, on a sheet of 2000 × 1000 with a kerf
    // of 4: four of 998 × 498 fill a sheet.
    for (const double height : {498.0, 498 + 2e-7, 497.0, 498 + 1e-5}) {
        // Two rows of 498 + 2e-7 overrun the sheet by 4e-7 and still fit within the tolerance,
        // though eight such pieces have more area than two sheets: an area bound without slack
        // would give up wrongly. At 498 + 1e-5 the second row no longer fits. Eight pieces of 498
        // fill two sheets, and the ninth needs a third.
        for (const std::size_t count : {8u, 9u}) {
            const std::vector<NestPiece> pieces(count, piece(998, height));
            const std::vector<std::uint64_t> order = identity(pieces.size());
            // Worked out once for these pieces and this sheet size, then shared by all split
            // rules.
            const PieceDemands demands = piece_demands(pieces, order, 2000, 1000, 4);
            for (int split = 0; split < 4; ++split) {
                const PackParams params{false, FitRule::ShortSide, SplitRule(split)};
                const PackedLayout full = pack_pieces(pieces, order, 2000, 1000, 4, params);
                if (height == 498) {
                    EXPECT_EQ(full.sheets.size(), count == 8 ? 2u : 3u);
                }
                // With a null pointer the call gets no demands; the decision must be the same
                // either way.
                for (const PieceDemands* known : {static_cast<const PieceDemands*>(nullptr), &demands}) {
                    // Subtracting 1 cannot wrap, since eight pieces at up to four a sheet need at
                    // least two sheets.
                    for (const std::size_t limit : {full.sheets.size(), full.sheets.size() - 1}) {
                        PackingTrace trace;
                        const std::optional<PackedLayout> layout =
                            pack_pieces_traced(pieces, order, 2000, 1000, 4, params, trace, {nullptr, 0, known}, limit);
                        EXPECT_EQ(layout.has_value(), limit == full.sheets.size())
                            << height << " × " << count << ", split " << split << ", limit " << limit;
                        if (layout) {
                            EXPECT_EQ(*layout, full);
                        }
                    }
                }
            }
        }
    }
}

TEST(LayoutScores, RoundingAndOrder) {
    PackedLayout layout;
    layout.sheets = {{{0, 0, 0, 10, 10, false}}};  // 100 mm²: 1
    // Offcuts after a kerf of 1: 99, 50 and 49 mm².
    layout.free_rects = {{{0, 0, 12, 10}}};  // 11 × 9 = 99
    // Areas are scored in units of 100 mm², rounded to the nearest with a half going up: 99 and 50
    // give 1, 49 gives 0. The offcut is negated so that a larger one makes a lower, better score.
    EXPECT_EQ(score_layout(layout, 1).largest_offcut_neg, -1);
    layout.free_rects = {{{0, 0, 11, 6}}};  // 10 × 5 = 50
    EXPECT_EQ(score_layout(layout, 1).largest_offcut_neg, -1);
    layout.free_rects = {{{0, 0, 8, 8}}};  // 7 × 7 = 49
    EXPECT_EQ(score_layout(layout, 1).largest_offcut_neg, 0);
    EXPECT_EQ(score_layout(layout, 1).lightest_sheet_area, 1);

    // With no sheet there is no lightest one to take, and the score must hold 0 there; the two
    // unplaced pieces still count.
    const LayoutScore empty = score_layout(PackedLayout{{}, {}, {0, 1}, {}, 0, {}, false}, 4);
    EXPECT_EQ(empty, (LayoutScore{2, 0, 0, 0, 0}));

    // Fewer unplaced wins over everything; then fewer sheets; then the lighter least-filled sheet.
    EXPECT_LT((LayoutScore{0, 5, 9, 0, 9}), (LayoutScore{1, 1, 0, -9, 0}));
    EXPECT_LT((LayoutScore{0, 1, 9, 0, 9}), (LayoutScore{0, 2, 0, -9, 0}));
    EXPECT_LT((LayoutScore{0, 2, 5, 0, 9}), (LayoutScore{0, 2, 6, -9, 0}));
    // Offcuts of 10 against 9: the larger wins before the last field, 9 against 0, is looked at.
    EXPECT_LT((LayoutScore{0, 2, 5, -10, 9}), (LayoutScore{0, 2, 5, -9, 0}));
}

TEST(PieceOrders, SearchAndSheetOrders) {
    // Piece 2 is piece 1 turned, so the two tie in area, longer side and shorter side; their
    // sequence under keys 0 to 2 shows what happens to ties.
    const std::vector<NestPiece> pieces = {piece(3000, 600), piece(2000, 1000), piece(1000, 2000)};
    struct Case {
        std::uint8_t key;
        std::vector<std::uint64_t> search;
    };
    const Case cases[] = {
        {0, {1, 2, 0}}, {1, {0, 1, 2}}, {2, {1, 2, 0}}, {3, {0, 1, 2}}, {4, {2, 1, 0}}, {5, {0, 1, 2}}, {6, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint64_t> order = identity(3);
        sort_piece_order(order, pieces, c.key);
        EXPECT_EQ(order, c.search) << int(c.key);
    }
    // The sheet order ignores the input sequence on ties, and ranks keys of 5 and more by height.
    std::vector<std::uint64_t> positions = {2, 0, 1};
    sort_sheet_piece_order(positions, pieces, 0);
    EXPECT_EQ(positions, (std::vector<std::uint64_t>{1, 2, 0}));
    positions = {0, 1, 2};
    // Heights of 2000, 1000 and 600 give 2, 1, 0, while the search order under the same key 5 is
    // 0, 1, 2.
    sort_sheet_piece_order(positions, pieces, 5);
    EXPECT_EQ(positions, (std::vector<std::uint64_t>{2, 1, 0}));

    // One NaN side gives way to the other under keys 1 and 2; +0 ranks above −0 in the sheet order.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<NestPiece> odd = {piece(nan, 500), piece(700, 100), piece(-0.0, 1), piece(0.0, 1)};
    std::vector<std::uint64_t> longer = {0, 1};
    // Key 1 compares the longer sides: 500, the only number piece 0 has, against 700.
    sort_piece_order(longer, odd, 1);
    EXPECT_EQ(longer, (std::vector<std::uint64_t>{1, 0}));
    std::vector<std::uint64_t> shorter = {1, 0};
    // Key 2 compares the shorter sides: 500 again for piece 0, now ahead of 100.
    sort_sheet_piece_order(shorter, odd, 2);
    EXPECT_EQ(shorter, (std::vector<std::uint64_t>{0, 1}));
    std::vector<std::uint64_t> zeros = {2, 3};
    // The two zeros are equal under <, so a plain comparison would treat this as a tie and could
    // not put 3 first by its sign.
    sort_sheet_piece_order(zeros, odd, 3);
    EXPECT_EQ(zeros, (std::vector<std::uint64_t>{3, 2}));
    std::vector<std::uint64_t> none;
    sort_piece_order(none, odd, 0);
    EXPECT_TRUE(none.empty());
}

}  // namespace packer_test
}  // namespace vq
