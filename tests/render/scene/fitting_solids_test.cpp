// Handles and hanging rails as scene solids.

#include <gtest/gtest.h>

#include "render/scene/cabinet_meshes.h"
#include "render/render_fixtures.h"

namespace vq {
namespace fitting_solids_test {

// Builds one cabinet with a single door, turns it into scene meshes and checks the solids that
// stand for its handles and hanging rail. The helpers form a chain: a handle mark goes into a
// cabinet build, the build goes through build_cabinet_meshes, and the items flagged as fittings
// are compared with expected world boxes. The tests address those items by position, so they rely
// on a handle's pieces coming before the rail.
HandleMark mark(HandleKind kind, std::array<double, 3> a, std::array<double, 3> b, double projection,
                double length) {
    HandleMark m;
    m.part_id = "1/porte";
    m.min = a;
    m.max = b;
    m.projection = projection;
    m.length = length;
    m.kind = kind;
    m.finish = HandleFinish::Brass;
    return m;
}

// A rail is added whatever the handles are, so the counts in the tests include one item for it
// unless a test clears build.rails itself.
CabinetBuild door_with(std::vector<HandleMark> handles) {
    CabinetBuild build;
    build.cabinet_id = 1;
    build.parts = {render_fixtures::upright_part("1/porte", PartRole::Door, 600, 720, 19)};
    build.handles = std::move(handles);
    build.rails = {RailInstance{"1/z1/tringle1", {20, 1700, 280}, {580, 1700, 280}, 1}};
    return build;
}

// Keeps scene order and returns copies, because the scene they come from is local and ends with
// the call.
std::vector<SceneItem> fittings(const CabinetBuild& build, const SceneOptions& options = {}) {
    const SceneMeshes scene = build_cabinet_meshes(Project{}, {&build, 1}, options);
    std::vector<SceneItem> out;
    for (const SceneItem& item : scene.items) {
        if (item.fitting) out.push_back(item);
    }
    return out;
}

void expect_box(const SceneItem& item, Vec3f lo, Vec3f hi) {
    const auto [a, b] = render_fixtures::world_box(item);
    EXPECT_NEAR(a.x, lo.x, 1e-3);
    EXPECT_NEAR(a.y, lo.y, 1e-3);
    EXPECT_NEAR(a.z, lo.z, 1e-3);
    EXPECT_NEAR(b.x, hi.x, 1e-3);
    EXPECT_NEAR(b.y, hi.y, 1e-3);
    EXPECT_NEAR(b.z, hi.z, 1e-3);
}

TEST(FittingSolids, BarHandleOnTwoPosts) {
    const CabinetBuild build = door_with({mark(HandleKind::Bar, {100, 700, 19}, {228, 700, 19}, 30, 128)});
    const std::vector<SceneItem> items = fittings(build);
    ASSERT_EQ(items.size(), 4u);  // bar, two posts, rail
    // The bar runs along X through (y 700, z 49), 12 mm across.
    expect_box(items[0], {100, 694, 43}, {228, 706, 55});
    // Each post is 8 mm square and centred 16 mm in from its end of the bar: 100 + 16 = 116 gives
    // x 112 to 120, and 228 − 16 = 212 gives 208 to 216. In z it runs from the mark at 19 to the
    // bar's axis at 19 + 30 = 49.
    expect_box(items[1], {112, 696, 19}, {120, 704, 49});
    expect_box(items[2], {208, 696, 19}, {216, 704, 49});
    // Stops before items[3], which is the rail. The three pieces share the door's name and the
    // cabinet's id, and only material[2] tells them apart: 0, 1/97, 2/97.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].name, "1/porte");
        EXPECT_EQ(items[i].item_id, 1u);
        EXPECT_FLOAT_EQ(items[i].material[2], i / 97.0f);
        EXPECT_EQ(items[i].material[0], 7);
        EXPECT_FLOAT_EQ(items[i].color[0], 0.72f);
        EXPECT_FLOAT_EQ(items[i].accent[2], 0.25f * 0.82f);
        EXPECT_EQ(items[i].accent[3], -1);
    }
}

TEST(FittingSolids, BarDirectionAndLength) {
    // Upright bar along Y; a bar given right to left collapses to 1 mm.
    const CabinetBuild up = door_with({mark(HandleKind::Bar, {550, 100, 19}, {550, 300, 19}, 30, 200)});
    // With the run along Y, the 12 mm thickness falls on x instead: 550 ± 6 gives 544 to 556.
    expect_box(fittings(up)[0], {544, 100, 43}, {556, 300, 55});
    const CabinetBuild back = door_with({mark(HandleKind::Bar, {228, 700, 19}, {100, 700, 19}, 30, 128)});
    // The run is signed: 100 − 228 = −128 is raised to 1 and laid off from the first point, hence
    // x 228 to 229. The length of 128 in the mark does not change that.
    expect_box(fittings(back)[0], {228, 694, 43}, {229, 706, 55});
}

TEST(FittingSolids, RecessedGripAndKnob) {
    // A 96 mm grip 36 mm wide: its mark runs half the width beyond each end.
    const CabinetBuild grip = door_with({mark(HandleKind::Recessed, {100, 500, 19}, {232, 500, 19}, 0, 36)});
    const std::vector<SceneItem> g = fittings(grip);
    // The grip is a single solid; the second item is the rail.
    ASSERT_EQ(g.size(), 2u);
    // Half of 36 is 18, so the run of 100 to 232 shrinks to 118 to 214, and the height is 500 ±
    // 18. The solid stands 0.6 mm proud of the mark's plane even though the projection is 0.
    expect_box(g[0], {118, 482, 19}, {214, 518, 19.6f});
    // A knob of 6 mm gets a radius of 5 and a depth of 5.
    const CabinetBuild knob = door_with({mark(HandleKind::Knob, {300, 400, 19}, {300, 400, 19}, 2, 6)});
    // Both minimums apply here: 6 / 2 = 3 is raised to a radius of 5, and the projection of 2 is
    // raised to 5, so z ends at 19 + 5 = 24.
    expect_box(fittings(knob)[0], {295, 395, 19}, {305, 405, 24});
}

TEST(FittingSolids, ProfilesAndPushOpenAddNothing) {
    const CabinetBuild build = door_with({mark(HandleKind::Profile, {0, 700, 19}, {600, 700, 19}, 0, 600),
                                         mark(HandleKind::PushOpen, {0, 700, 19}, {0, 700, 19}, 0, 0)});
    EXPECT_EQ(fittings(build).size(), 1u);  // the rail
}

TEST(FittingSolids, FrontsOptionsApplyToHandlesNotRails) {
    const CabinetBuild build = door_with({mark(HandleKind::Bar, {100, 700, 19}, {228, 700, 19}, 30, 128)});
    SceneOptions no_fronts;
    no_fronts.show_fronts = false;
    const std::vector<SceneItem> without = fittings(build, no_fronts);
    // The bar and its posts go with the fronts, while the rail stays.
    ASSERT_EQ(without.size(), 1u);
    EXPECT_EQ(without[0].name, "1/z1/tringle1");

    SceneOptions hidden;
    hidden.hidden = {"1/porte"};
    // Hiding names the door, not the handle: the pieces follow the part that their mark's part_id
    // points to.
    EXPECT_EQ(fittings(build, hidden).size(), 1u);

    SceneOptions see_through;
    see_through.front_opacity = 0.3f;
    see_through.selected = {"1/porte"};
    const std::vector<SceneItem> faded = fittings(build, see_through);
    // Index 0 is the bar and index 3 the rail, so these four checks show opacity and selection
    // reaching the handle and stopping there.
    EXPECT_FLOAT_EQ(faded[0].color[3], 0.3f);
    EXPECT_TRUE(faded[0].selected);
    EXPECT_FLOAT_EQ(faded[3].color[3], 1);
    EXPECT_FALSE(faded[3].selected);

    // A mark whose part_id matches no part of the build yields no solid, which again leaves the
    // rail alone.
    CabinetBuild orphan = build;
    orphan.handles[0].part_id = "1/autre";
    EXPECT_EQ(fittings(orphan).size(), 1u);
}

TEST(FittingSolids, RailIsAnOvalTubeAlongX) {
    const CabinetBuild build = door_with({});
    const std::vector<SceneItem> items = fittings(build);
    ASSERT_EQ(items.size(), 1u);
    // 30 mm high, 15 mm deep, centred on the rail's axis.
    expect_box(items[0], {20, 1685, 272.5f}, {580, 1715, 287.5f});
    // A fixed value, unlike the per-piece i / 97 of the handles.
    EXPECT_FLOAT_EQ(items[0].material[2], 0.5f);
    EXPECT_EQ(items[0].material[0], 7);
    EXPECT_FLOAT_EQ(items[0].material[1], 0.9f);
}

TEST(FittingSolids, ExplodedViewMovesFittingsWithTheirFront) {
    CabinetBuild build = door_with({mark(HandleKind::Bar, {100, 700, 19}, {228, 700, 19}, 30, 128)});
    build.parts.push_back(render_fixtures::upright_part("1/fond", PartRole::Back, 600, 720, 19));
    // Sets the back 200 mm behind the door, so the parts' centre differs from the door's own and
    // the door has a distance to travel.
    build.parts.back().origin = {0, 0, -200};
    build.rails.clear();
    SceneOptions options;
    options.explode = 1;
    // Parts' centre z = (−200 + 19) / 2; the door's box centre z = 9.5.
    const float shift = 0.8f * (9.5f - (-181.0f / 2));
    // The shift is 0.8 × (9.5 + 90.5) = 80, so the bar moves from z 43..55 to 123..135 with x and
    // y unchanged.
    expect_box(fittings(build, options)[0], {100, 694, 43 + shift}, {228, 706, 55 + shift});
}

}  // namespace fitting_solids_test
}  // namespace vq
