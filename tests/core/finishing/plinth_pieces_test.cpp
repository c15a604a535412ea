/*
 * Checks how a plinth run is divided into pieces that fit a sheet, first on bare lengths, then as
 * parts named and placed in the room. plinth_run_pieces receives a length, an optional sheet limit
 * and the allowed joints; build_plinth_pieces gets the same limit from the project's board and
 * trim. The two helpers hold matching values, a 16 mm board and a 16 mm plinth, so that a test
 * brings about a finding only by changing one of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "finishing/plinth_pieces.h"

namespace vq {
namespace plinth_pieces_test {

using Pieces = std::vector<std::pair<double, double>>;

// An empty limit means no sheet to fit, and limites lists the allowed joint positions from the
// start of the run. Pieces are (start, end) pairs that follow on without a gap.
struct RunCase {
    const char* what;
    double length;
    std::optional<double> limit;
    std::vector<double> limites;
    Pieces pieces;
};

TEST(PlinthPieces, RunsAreCutAtTheCheapestAllowedJoints) {
    const double nan = std::nan("");
    // Half a millimetre over the limit is tolerated, a whole one is not. Fewer pieces win first:
    // 1200 and 3800 would also work, but give three. Evenness then decides, 2490 + 2510 differing
    // by 20 against 200 for the others. When the joints cannot bring every piece within the limit,
    // the run is divided equally. It stays whole when the sheet is missing or tiny, or when it
    // would take over a thousand pieces (2771000 / 2770 ≈ 1000.4).
    const std::vector<RunCase> cases = {
        {"within a sheet", 2700, 2770, {}, {{0, 2700}}},
        {"half a millimetre over", 2770.5, 2770, {}, {{0, 2770.5}}},
        {"one millimetre over: two equal pieces", 2771, 2770, {}, {{0, 1385.5}, {1385.5, 2771}}},
        // ceil(5000 / 2770) + 1 = 3 pieces at most; 2600 + 2400 is the only two-piece path.
        {"joints allowed", 5000, 2770, {3800, 1200, 2600}, {{0, 2600}, {2600, 5000}}},
        {"no joint allowed", 5000, 2770, {}, {{0, 2500}, {2500, 5000}}},
        {"joints too near the ends", 5000, 2770, {50, 4960}, {{0, 2500}, {2500, 5000}}},
        // Of the three two-piece paths the most even wins: 2490 + 2510.
        {"most even", 5000, 2770, {2400, 2490, 2600}, {{0, 2490}, {2490, 5000}}},
        {"no usable sheet", 9000, std::nullopt, {3000}, {{0, 9000}}},
        {"sheet of 100 mm", 9000, 100, {}, {{0, 9000}}},
        {"more than a thousand sheets", 2'771'000, 2770, {}, {{0, 2'771'000}}},
        {"joints that are no number", 5000, 2770, {nan, 2600}, {{0, 2600}, {2600, 5000}}},
    };
    for (const RunCase& c : cases) EXPECT_EQ(plinth_run_pieces(c.length, c.limit, c.limites), c.pieces) << c.what;
    // Two candidates 0.4 mm apart count as one, the first.
    const Pieces close = plinth_run_pieces(5000, 2770, {2600.2, 2600.6});
    EXPECT_EQ(close, (Pieces{{0, 2600.2}, {2600.2, 5000}}));
}

Project project_with_sheet() {
    Project project;
    PanelMaterial board;
    board.name = "Plinthe grise 16mm";
    board.thickness = 16;
    board.sheet = {2800, 2070};
    board.grain = true;
    project.library.panels = {board};
    project.nesting.trim = 15;  // usable length 2800 − 30 = 2770
    return project;
}

// Id 3 comes back as cabinet id 1000003, the prefix of the piece ids.
Plinth plinth(std::vector<PlinthSegment> segments) {
    Plinth p;
    p.id = 3;
    p.name = "Plinthe";
    p.material = "Plinthe grise 16mm";
    p.height = 100;
    p.thickness = 16;
    p.segments = std::move(segments);
    return p;
}

TEST(PlinthPieces, PiecesAreNamedAndPlacedAlongTheirRun) {
    const Project project = project_with_sheet();
    // A segment lists x0, z0, x1, z1, flip and its joints. This run goes from x = 2000 back to 0,
    // yet the piece starts at the lower end with its length along +X.
    const CabinetBuild one = build_plinth_pieces(plinth({{2000, 600, 0, 600, false, {}}}), project);
    EXPECT_EQ(one.cabinet_id, 1000003u);
    EXPECT_EQ(one.name, "Plinthe");
    ASSERT_EQ(one.parts.size(), 1u);
    const BuiltPart& piece = one.parts[0];
    EXPECT_EQ(piece.id, "1000003/segment1");
    EXPECT_EQ(piece.label, "Plinthe");
    EXPECT_EQ(piece.origin, (std::array<double, 3>{0, 0, 584}));  // 600 − 16, on the −Z side
    EXPECT_EQ(piece.length_axis, (std::array<double, 3>{1, 0, 0}));
    EXPECT_EQ(piece.width_axis, (std::array<double, 3>{0, 1, 0}));
    EXPECT_EQ(piece.length, 2000);
    EXPECT_EQ(piece.width, 100);
    EXPECT_EQ(piece.thickness, 16);
    EXPECT_EQ(piece.role, PartRole::PlinthPiece);
    EXPECT_EQ(piece.grain, 1);
    EXPECT_TRUE(one.warnings.empty());

    // Along X split in two, then a flipped run along Z.
    const CabinetBuild two = build_plinth_pieces(
        plinth({{0, 600, 5000, 600, false, {1200, 2600, 3800}}, {5000, 600, 5000, 0, true, {}}}), project);
    // The 5000 run splits at 2600, so its pieces get -1 and -2 after the segment number, while the
    // unsplit run has no suffix. Labels count through the whole plinth instead, which makes the
    // last one number 3.
    ASSERT_EQ(two.parts.size(), 3u);
    EXPECT_EQ(two.parts[0].id, "1000003/segment1-1");
    EXPECT_EQ(two.parts[1].id, "1000003/segment1-2");
    EXPECT_EQ(two.parts[2].id, "1000003/segment2");
    EXPECT_EQ(two.parts[0].label, "Plinthe 1");
    EXPECT_EQ(two.parts[2].label, "Plinthe 3");
    EXPECT_EQ(two.parts[1].origin, (std::array<double, 3>{2600, 0, 584}));
    EXPECT_EQ(two.parts[1].length, 2400);
    // The flipped run lies at x = 5000 and its origin is one thickness further, 5000 + 16; z is
    // again the lower end, although the run was given from 600 to 0.
    EXPECT_EQ(two.parts[2].origin, (std::array<double, 3>{5016, 0, 0}));
    EXPECT_EQ(two.parts[2].length_axis, (std::array<double, 3>{0, 0, 1}));
}

TEST(PlinthPieces, MissingMaterialOrHeight) {
    Project project = project_with_sheet();
    // With no board found there is no sheet length to respect, so 6000 stays whole where a 2770
    // limit would need three pieces. Grain falls to 0 for the same reason.
    Plinth unknown = plinth({{0, 600, 6000, 600, false, {}}, {0, 0, 0, 0, false, {}}});
    unknown.material = "Inconnu";
    const CabinetBuild whole = build_plinth_pieces(unknown, project);
    ASSERT_EQ(whole.parts.size(), 1u);  // never split, the empty run skipped
    EXPECT_EQ(whole.parts[0].length, 6000);
    EXPECT_EQ(whole.parts[0].grain, 0);

    Plinth flat = plinth({{0, 600, 2000, 600, false, {}}});
    flat.height = 0;
    EXPECT_TRUE(build_plinth_pieces(flat, project).parts.empty());

    Plinth thick = plinth({{0, 600, 2000, 600, false, {}}});
    // The plinth says 19 and its board 16, which gives one finding under the plinth's own id.
    thick.thickness = 19;
    const CabinetBuild checked = build_plinth_pieces(thick, project);
    ASSERT_EQ(checked.warnings.size(), 1u);
    EXPECT_EQ(checked.warnings[0].object_id, 1000003u);
}

}  // namespace plinth_pieces_test
}  // namespace vq
