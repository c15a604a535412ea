/*
 * Checks the helpers that cut a long run into pieces no longer than a sheet, turn a box into a
 * finishing panel, and decide which existing panels give way to a new worktop. Splitting depends
 * on the project's library and trim, which with_sheet sets up. The panel tests share one list of
 * results across several calls, so their expected counts add up in call order.
 */
#include "finishing/run_pieces.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq {
namespace run_pieces_test {

using Pieces = std::vector<std::pair<double, double>>;

// The trim comes off both ends, so a 2800 sheet leaves 2800 − 2 × 10 = 2780 usable.
Project with_sheet(double length, double width) {
    Project project;
    PanelMaterial board;
    board.name = "Chêne 19mm";
    board.thickness = 19;
    board.sheet = {length, width};
    project.library.panels = {board};
    project.nesting.trim = 10;
    return project;
}

TEST(RunPieces, SplitIntoSheetLengths) {
    const Project project = with_sheet(2800, 2070);  // usable 2780
    struct Case {
        double end;
        std::vector<double> preferred;
        std::vector<double> others;
        Pieces forbidden;
        Pieces expected;
    };
    // 6000 needs three pieces, since two would be 3000 each, over 2780; even shares give 2000. A
    // preferred joint is taken before an even one, and the others list also beats the even joint:
    // 1900 leaves 2100, which fits. Moving back to 1800 leaves 2200, still within a sheet.
    const std::vector<Case> cases = {
        {2700, {}, {}, {}, {{0, 2700}}},
        {6000, {}, {}, {}, {{0, 2000}, {2000, 4000}, {4000, 6000}}},
        {4000, {2000}, {}, {}, {{0, 2000}, {2000, 4000}}},
        // Neither 1000 (3000 would remain) nor 3100 (beyond a sheet) is balanced: the farthest fitting, 1000.
        {4000, {1000, 3100}, {}, {}, {{0, 1000}, {1000, 3100}, {3100, 4000}}},
        {4000, {}, {1900}, {}, {{0, 1900}, {1900, 4000}}},
        // The even joint at 2000 falls in a forbidden zone and moves back to its start.
        {4000, {}, {}, {{1800, 2100}}, {{0, 1800}, {1800, 4000}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(split_run_into_pieces(project, "Chêne 19mm", 0, c.end, c.preferred, c.others, c.forbidden),
                  c.expected)
            << c.end;
    // With no sheet length or an unknown material there is no limit to split by, so the run stays
    // whole.
    EXPECT_EQ(split_run_into_pieces(with_sheet(0, 2070), "Chêne 19mm", 0, 9000, {}, {}, {}), (Pieces{{0, 9000}}));
    EXPECT_EQ(split_run_into_pieces(project, "Inconnu", 0, 9000, {}, {}, {}), (Pieces{{0, 9000}}));
    EXPECT_EQ(usable_sheet_length(project, "Chêne 19mm"), 2780);
}

TEST(RunPieces, FinishingPartBox) {
    std::vector<SimplePanel> parts;
    // The template's kind is Fileur, yet the part takes the kind passed to the call; the final
    // true is carried over.
    const Finition lit{SorteFinition::Fileur, 0, {}, true};
    push_finishing_part(parts, SorteFinition::CacheLumiere, "Cache-lumière", "Chêne 19mm", Orientation::FrontY,
                        {100, 1410, 20}, {700, 1450, 39}, 19, {}, lit);
    ASSERT_EQ(parts.size(), 1u);
    // For FrontY the length is the height, 1450 − 1410 = 40, and the width runs along x, 700 − 100
    // = 600.
    EXPECT_EQ(parts[0].length, 40);
    EXPECT_EQ(parts[0].width, 600);
    EXPECT_EQ(parts[0].position, (V3{100, 1410, 20}));
    EXPECT_EQ(parts[0].finition, (Finition{SorteFinition::CacheLumiere, 0, {}, true}));
    push_finishing_part(parts, SorteFinition::Joue, "Joue", "Chêne 19mm", Orientation::SideY, {0, 0, 0},
                        {19, 900, 0.5}, 19, {}, lit);  // 0.5 mm wide
    // An empty material adds no part either, so the list still holds the first one.
    push_finishing_part(parts, SorteFinition::Joue, "Joue", "", Orientation::SideY, {0, 0, 0}, {19, 900, 560}, 19, {},
                        lit);
    EXPECT_EQ(parts.size(), 1u);
}

SimplePanel flat(double y, double thickness, double length, double width) {
    SimplePanel p;
    p.name = "Tablette";
    p.orientation = Orientation::HorizontalX;
    p.position = {0, y, 0};
    p.thickness = thickness;
    p.length = length;
    p.width = width;
    return p;
}

TEST(RunPieces, PanelsUnderANewWorktop) {
    const std::vector<PlacedOutline> piece = {{870, {{0, 0}, {2000, 0}, {2000, 600}, {0, 600}}}};
    std::vector<std::string> removed;
    // 0.5 m² shared, 10 mm below the piece: removed; 30 mm below a 19 mm panel: kept.
    EXPECT_FALSE(keep_uncovered_panel(flat(860, 19, 1000, 500), piece, removed));
    EXPECT_EQ(removed, (std::vector<std::string>{"Tablette"}));
    EXPECT_TRUE(keep_uncovered_panel(flat(840, 19, 1000, 500), piece, removed));
    // 10 000 mm² exactly stays; 10 001 goes.
    EXPECT_TRUE(keep_uncovered_panel(flat(870, 38, 100, 100), piece, removed));
    EXPECT_FALSE(keep_uncovered_panel(flat(870, 38, 100.01, 100), piece, removed));
    SimplePanel generated = flat(870, 38, 1000, 500);
    generated.auto_signature = 5;
    SimplePanel finishing = flat(870, 38, 1000, 500);
    finishing.finition = Finition{};
    SimplePanel upright = flat(870, 38, 1000, 500);
    upright.orientation = Orientation::FrontY;
    // Each shares 0.5 m² with the piece, but generated, finishing and upright panels stay whatever
    // they share.
    for (const SimplePanel& p : {generated, finishing, upright}) EXPECT_TRUE(keep_uncovered_panel(p, piece, removed));
    EXPECT_EQ(removed.size(), 2u);
    // The same 10 000 mm² as a 1000 × 10 strip along the panel's back edge,
    // where clipping rounds the shared corners, stays as well.
    const std::vector<PlacedOutline> behind = {{870, {{0, 590}, {1000, 590}, {1000, 1190}, {0, 1190}}}};
    EXPECT_TRUE(keep_uncovered_panel(flat(870, 38, 1000, 600), behind, removed));
    EXPECT_FALSE(keep_uncovered_panel(flat(870, 38, 1000, 600.01), behind, removed));

    SimplePanel turned = flat(0, 19, 1000, 500);
    // For HorizontalZ the length runs along z (20 to 1020) and the width along x (10 to 510).
    // Corners start at the position and follow the length first; the comparison depends on that
    // order.
    turned.orientation = Orientation::HorizontalZ;
    turned.position = {10, 0, 20};
    EXPECT_EQ(panel_plan_outline(turned),
              (std::vector<PlanPoint>{{10, 20}, {10, 1020}, {510, 1020}, {510, 20}}));
}

}  // namespace run_pieces_test
}  // namespace vq
