// Appliances as stylised models: the common frame and finish, then the
// pieces of each kind, and the small shapes they are made of.

#include <gtest/gtest.h>

#include <chrono>
#include <numbers>

#include "render/scene/appliance_meshes.h"
#include "render/render_fixtures.h"
#include "render/scene/appliance_shapes.h"

namespace vq {
namespace appliance_meshes_test {

// Builds one appliance per case, turns it into scene items through appliance_meshes and checks
// chosen pieces by their place in the list, so the order of the pieces is part of what is pinned.
// The path runs from appliance() to pieces() to world boxes, which expect_box and centre_of read.
// Outside the placement test the appliances keep their default position and turn, so box numbers
// read as the appliance's own millimetres: x across, y up, z from back to front. The last two
// tests call the shape helpers directly.
Appliance appliance(ApplianceKind kind, double w, double d, double h, Rgb colour = {0.9f, 0.9f, 0.9f}) {
    Appliance a;
    a.id = 7;
    a.kind = kind;
    a.width = w;
    a.depth = d;
    a.height = h;
    a.color = colour;
    return a;
}

// appliance_meshes appends to the list it is given, so starting from an empty one makes index 0
// the appliance's own first piece.
std::vector<SceneItem> pieces(const Appliance& a) {
    std::vector<SceneItem> items;
    appliance_meshes(items, a);
    return items;
}

using Box = render_fixtures::WorldBox;

// The item's box in the appliance's frame (the appliance stands at the origin, unturned).
Box box_of(const SceneItem& item) { return render_fixtures::world_box(item); }

// Compares the six faces with EXPECT, not ASSERT, so one run reports each face that is off, with
// the item's name. The tolerance absorbs float rounding.
void expect_box(const SceneItem& item, Vec3f lo, Vec3f hi, float tolerance = 1e-3f) {
    const Box b = box_of(item);
    EXPECT_NEAR(b.lo.x, lo.x, tolerance) << item.name;
    EXPECT_NEAR(b.lo.y, lo.y, tolerance) << item.name;
    EXPECT_NEAR(b.lo.z, lo.z, tolerance) << item.name;
    EXPECT_NEAR(b.hi.x, hi.x, tolerance) << item.name;
    EXPECT_NEAR(b.hi.y, hi.y, tolerance) << item.name;
    EXPECT_NEAR(b.hi.z, hi.z, tolerance) << item.name;
}

// The middle of the box, which places a round knob or ring without pinning its size.
Vec3f centre_of(const SceneItem& item) {
    const Box b = box_of(item);
    return {(b.lo.x + b.hi.x) / 2, (b.lo.y + b.hi.y) / 2, (b.lo.z + b.hi.z) / 2};
}

TEST(ApplianceMeshes, NamesNumbersSeedAndPlacement) {
    Appliance a = appliance(ApplianceKind::Other, 600, 600, 850);
    a.position = {1000, 50, 200};
    a.rotation_y_deg = 90;
    const std::vector<SceneItem> items = pieces(a);
    ASSERT_EQ(items.size(), 2u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].name, "appareil:7:" + std::to_string(i));
        // The id 7 set by appliance() comes back as 3000000 + 7. A cabinet's parts carry the bare
        // cabinet id, so the offset keeps appliance 7 apart from cabinet 7.
        EXPECT_EQ(items[i].item_id, 3000007u);
        EXPECT_FLOAT_EQ(items[i].material[2], 7.0f / 97);
        EXPECT_EQ(items[i].room_role, 3);
        EXPECT_EQ(items[i].part_kind, 16);
        EXPECT_FALSE(items[i].fitting);
        EXPECT_EQ(items[i].color[3], 1);
    }
    // A quarter turn: the front (+z of the appliance) faces world +x.
    const Mat4& p = items[0].placement;
    // at() takes row, then column: column 0 is the appliance's x axis, which the turn sends to
    // world -z. The cosine of 90° is not exactly 0 in floating point, hence the tolerance.
    EXPECT_NEAR(p.at(0, 0), 0, 1e-6);
    EXPECT_NEAR(p.at(2, 0), -1, 1e-6);
    EXPECT_NEAR(p.at(0, 2), 1, 1e-6);
    EXPECT_EQ(p.column3(3), (Vec3f{1000, 50, 200}));
}

TEST(ApplianceMeshes, AutomaticFinishOnEachPiecesOwnColour) {
    // Light grey: carcass 0.81 is metal, with the metal accent.
    const std::vector<SceneItem> grey = pieces(appliance(ApplianceKind::Other, 600, 600, 850));
    // The carcass is the body colour times 0.9: 0.9 × 0.9 = 0.81. The accent then starts from that
    // 0.81, not from 0.9, so its first channel is 0.648.
    EXPECT_FLOAT_EQ(grey[0].color[0], 0.81f);
    EXPECT_EQ(grey[0].material[0], 7);
    EXPECT_FLOAT_EQ(grey[0].accent[0], 0.8f * 0.81f);
    EXPECT_FLOAT_EQ(grey[0].accent[2], 0.82f * 0.81f);
    EXPECT_EQ(grey[0].accent[3], -1);
    // Two colours that miss the metal finish for different reasons: the first is neutral but dark,
    // the second is bright but its channels lie far apart. The handle has its own colour and stays
    // metal on both.
    for (const Rgb c : {Rgb{0.2f, 0.2f, 0.2f}, Rgb{0.9f, 0.2f, 0.1f}}) {
        const std::vector<SceneItem> items = pieces(appliance(ApplianceKind::Fridge, 600, 600, 1800, c));
        EXPECT_EQ(items[0].material[0], 0);                          // carcass
        EXPECT_EQ(items[1].material[0], 0);                          // door
        EXPECT_EQ(items[2].material[0], 7);                          // metal-grey handle
        EXPECT_EQ(items[1].accent[0], items[1].color[0]);            // plain accent
    }
}

// The items of many appliances join a scene's list in time that grows with
// their number, not with its square: each used to move the whole list.
TEST(ApplianceMeshes, ManyAppliancesJoinTheListInBoundedTime) {
    // The list starts long so that a call which moved the existing items would show: 3000 calls
    // over at least 20000 items is 60 million moves.
    std::vector<SceneItem> items(20000);
    const Appliance oven = appliance(ApplianceKind::Oven, 600, 550, 600);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3000; ++i) appliance_meshes(items, oven);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The count per oven comes from pieces(), so a change to the oven model does not break this
    // test.
    EXPECT_EQ(items.size(), 20000 + 3000 * pieces(oven).size());
}

TEST(ApplianceMeshes, FridgeFreezerAndBuiltIn) {
    const std::vector<SceneItem> fridge = pieces(appliance(ApplianceKind::Fridge, 600, 600, 1800));
    // Nine pieces: the carcass, then two doors, each followed by its bar and two posts. The
    // freezer below has one door and so 1 + 4 = 5.
    ASSERT_EQ(fridge.size(), 9u);
    expect_box(fridge[0], {0, 0, 0}, {600, 1800, 580});
    expect_box(fridge[1], {2, 3, 580}, {598, 645, 600});
    expect_box(fridge[5], {2, 651, 580}, {598, 1797, 600});
    // Bars on the line x 545, z 638: lower 268 to 588, upper 708 to 1348.
    expect_box(fridge[2], {534, 268, 627}, {556, 588, 649});
    // Both bars are 22 thick around their line: 545 ± 11 across and 638 ± 11 in depth. That leaves
    // 27 between the door's face at 600 and the back of the bar.
    expect_box(fridge[6], {534, 708, 627}, {556, 1348, 649});
    expect_box(fridge[3], {539, 277, 600}, {551, 289, 638});  // lower post of the lower bar

    const std::vector<SceneItem> built_in = pieces(appliance(ApplianceKind::FridgeBuiltIn, 600, 600, 1800));
    ASSERT_EQ(built_in.size(), 10u);
    // The built-in model has one piece more than the free-standing one, a strip 1 thick on the
    // front face, 40 in from either side.
    expect_box(built_in[9], {40, 10, 600}, {560, 40, 601});
    EXPECT_EQ(pieces(appliance(ApplianceKind::Freezer, 600, 600, 1800)).size(), 5u);
}

TEST(ApplianceMeshes, DishwasherHandleFollowsItsIntegration) {
    Appliance a = appliance(ApplianceKind::Dishwasher, 600, 580, 820);
    std::vector<SceneItem> items = pieces(a);
    ASSERT_EQ(items.size(), 8u);
    // The base stops 120 short of the 580 depth. The body ends at 560, where the 22 thick door
    // starts, so the door's face lies at 582.
    expect_box(items[0], {0, 0, 0}, {600, 110, 460});
    expect_box(items[1], {0, 110, 0}, {600, 820, 560});
    expect_box(items[2], {0, 110, 560}, {600, 720, 582});
    EXPECT_EQ(centre_of(items[5]).y, 675);
    expect_box(items[5], {150, 664, 609}, {450, 686, 631});
    a.integration = Integration::ToutIntegrable;
    items = pieces(a);
    // The bar moves from 45 below the door's top, 720 - 45 = 675, to 60 below the appliance's top,
    // 820 - 60 = 760. It also comes 19 further forward, from z 620 to 639.
    EXPECT_EQ(centre_of(items[5]).y, 760);
    EXPECT_NEAR(centre_of(items[5]).z, 639, 1e-3);
    a.integration = Integration::SemiIntegrable;
    EXPECT_NEAR(centre_of(pieces(a)[5]).z, 639, 1e-3);
}

TEST(ApplianceMeshes, WashingMachinePorthole) {
    struct Case {
        double height;
        float radius;
    };
    // The width is 600 in both cases, so the lower height is what shrinks the ring: 174 is 0.29 ×
    // 600, while 130 is 0.26 × 500.
    for (const Case c : {Case{850, 174}, Case{500, 130}}) {
        const std::vector<SceneItem> items = pieces(appliance(ApplianceKind::WashingMachine, 600, 600, c.height));
        ASSERT_EQ(items.size(), 8u);
        const Box ring = box_of(items[4]);
        EXPECT_NEAR(ring.hi.x - ring.lo.x, 2 * c.radius, 1e-2) << c.height;
        EXPECT_NEAR(centre_of(items[4]).x, 300, 1e-2);
        EXPECT_NEAR(centre_of(items[4]).y, 0.42f * c.height, 1e-2);
        // The hole makes the disc a ring. The glass has 0.78 of the ring's radius, 135.72 for a
        // radius of 174.
        EXPECT_EQ(items[4].holes.size(), 1u);
        const Box glass = box_of(items[5]);
        EXPECT_NEAR(glass.hi.x - glass.lo.x, 2 * 0.78f * c.radius, 1e-2);
        EXPECT_EQ(items[5].material[0], 6);
    }
    EXPECT_EQ(pieces(appliance(ApplianceKind::Dryer, 600, 600, 850)).size(), 8u);
}

TEST(ApplianceMeshes, OvenMicrowaveAndRange) {
    const std::vector<SceneItem> oven = pieces(appliance(ApplianceKind::Oven, 600, 600, 900));
    ASSERT_EQ(oven.size(), 10u);
    expect_box(oven[1], {0, 0, 580}, {600, 790, 602});
    // The window starts inside the door's thickness and ends 0.6 in front of its face at 602, so
    // the two faces do not share a plane.
    expect_box(oven[2], {55, 70, 600}, {545, 715, 602.6f});
    expect_box(oven[4], {60, 739, 631}, {540, 761, 653});
    EXPECT_NEAR(centre_of(oven[7]).x, 90, 1e-2);
    // The knobs sit halfway up the band above the door: (790 + 900) / 2 = 845. Across, they stand
    // at 0.15 and 0.85 of the width.
    EXPECT_NEAR(centre_of(oven[7]).y, 845, 1e-2);
    EXPECT_NEAR(centre_of(oven[8]).x, 510, 1e-2);
    expect_box(oven[9], {240, 830, 600}, {360, 860, 603});

    const std::vector<SceneItem> microwave = pieces(appliance(ApplianceKind::Microwave, 600, 400, 380));
    ASSERT_EQ(microwave.size(), 6u);
    // The door takes 0.72 of the width, 432. The knob is centred in the remaining column, (432 +
    // 600) / 2 = 516.
    EXPECT_NEAR(box_of(microwave[1]).hi.x, 432, 1e-3);
    expect_box(microwave[4], {432, 0, 380}, {600, 270, 402});
    EXPECT_NEAR(centre_of(microwave[5]).x, 516, 1e-2);
    EXPECT_NEAR(centre_of(microwave[5]).y, 162, 1e-2);

    const std::vector<SceneItem> range = pieces(appliance(ApplianceKind::Range, 600, 600, 900));
    ASSERT_EQ(range.size(), 15u);
    EXPECT_NEAR(box_of(range[3]).lo.y, 760, 1e-3);
    EXPECT_NEAR(centre_of(range[4]).y, 720, 1e-3);
    // The top plate is added above the nominal height, from 900 to 906, and the four zones that
    // follow it in the list rest on 906.
    expect_box(range[10], {0, 900, 0}, {600, 906, 600});
    const float radii[] = {96, 72, 72, 90};
    // The second number of a centre is a depth, compared with z below. Centres are shares of the
    // size: 0.27 and 0.73 across, 0.3 and 0.68 deep.
    const Vec2f centres[] = {{162, 180}, {438, 180}, {162, 408}, {438, 408}};
    for (int i = 0; i < 4; ++i) {
        const Box b = box_of(range[11 + i]);
        EXPECT_NEAR(b.hi.x - b.lo.x, 2 * radii[i], 1e-2);
        EXPECT_NEAR(centre_of(range[11 + i]).x, centres[i].x, 1e-2);
        EXPECT_NEAR(centre_of(range[11 + i]).z, centres[i].y, 1e-2);
        EXPECT_NEAR(b.lo.y, 906, 1e-3);
    }
}

TEST(ApplianceMeshes, HobZonesAndBody) {
    Appliance hob = appliance(ApplianceKind::Hob, 600, 520, 50);
    std::vector<SceneItem> items = pieces(hob);
    ASSERT_EQ(items.size(), 16u);
    expect_box(items[0], {0, 44, 0}, {600, 50, 520});
    expect_box(items[1], {23, 0, 23}, {577, 44, 497});
    EXPECT_NEAR(centre_of(items[2]).x, 162, 1e-2);
    EXPECT_NEAR(centre_of(items[2]).z, 134.16f, 1e-2);
    // The radius follows the depth here: 0.17 × 520 = 88.4. The next piece has 0.62 of that,
    // 54.808.
    EXPECT_NEAR(box_of(items[2]).hi.x - box_of(items[2]).lo.x, 2 * 88.4f, 1e-2);
    EXPECT_NEAR(box_of(items[3]).hi.x - box_of(items[3]).lo.x, 2 * 54.808f, 1e-2);
    // Five controls 42 apart, from 216 to 384, with the middle one on the hob's centre line at
    // 300.
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(centre_of(items[11 + k]).x, 216 + 42 * k, 1e-2);
        EXPECT_NEAR(centre_of(items[11 + k]).z, 466, 1e-2);
    }
    // A given cut-out sets the body below the glass, less 8 on each side: 560 - 16 = 544 wide,
    // centred from 28 to 572, and 490 - 16 = 474 deep.
    hob.cutout = std::pair<double, double>{560, 490};
    expect_box(pieces(hob)[1], {28, 0, 23}, {572, 44, 497});
    // The step lies exactly at 750, where one more zone adds two pieces.
    EXPECT_EQ(pieces(appliance(ApplianceKind::Hob, 749, 520, 50)).size(), 16u);
    EXPECT_EQ(pieces(appliance(ApplianceKind::Hob, 750, 520, 50)).size(), 18u);
}

TEST(ApplianceMeshes, Hood) {
    std::vector<SceneItem> items = pieces(appliance(ApplianceKind::Hood, 600, 500, 700));
    ASSERT_EQ(items.size(), 6u);
    expect_box(items[0], {0, 0, 0}, {600, 70, 500});
    // The canopy's outline: 31.5 high at the front edge, sloping from z 275.
    const std::vector<Vec2f>& canopy = *items[0].outline;
    // The outline runs in the side view, so its x is a height and its y a depth: 0.45 × 70 = 31.5
    // and 0.55 × 500 = 275.
    EXPECT_NEAR(canopy[2].x, 31.5f, 1e-3);
    EXPECT_NEAR(canopy[3].y, 275, 1e-3);
    expect_box(items[1], {192, 70, 0}, {408, 700, 210});
    items = pieces(appliance(ApplianceKind::Hood, 600, 500, 50));
    // The canopy is 70 high at most and is cut to the hood's own 50 here.
    expect_box(items[0], {0, 0, 0}, {600, 50, 500});
    EXPECT_FLOAT_EQ(items[1].size.y, 0.3f);
}

TEST(ApplianceMeshes, SinkLayouts) {
    std::vector<SceneItem> items = pieces(appliance(ApplianceKind::Sink, 600, 520, 50));
    ASSERT_EQ(items.size(), 10u);
    expect_box(items[1], {36, -14, 83.2f}, {564, 46, 468});  // bowl walls, 60 deep
    EXPECT_EQ(items[0].holes.size(), 1u);
    EXPECT_NEAR(centre_of(items[3]).x, 300, 1e-2);
    EXPECT_NEAR(centre_of(items[3]).z, 321.776f, 1e-2);
    // The tap starts behind the bowl's back wall at 83.2, at 0.08 × 520 = 41.6, and reaches
    // forward over the bowl.
    const Box spout = box_of(items[7]);
    EXPECT_NEAR(spout.lo.z, 41.6f, 1e-3);
    EXPECT_NEAR(spout.hi.z, 276.12f, 1e-2);

    EXPECT_EQ(pieces(appliance(ApplianceKind::Sink, 699, 520, 50)).size(), 10u);
    // From 700 wide the sink gets its second layout: the bowl ends at 0.56 of the width, and ribs
    // 0.6 high lie on the plate beside it.
    items = pieces(appliance(ApplianceKind::Sink, 700, 520, 50));
    ASSERT_EQ(items.size(), 17u);
    expect_box(items[1], {35, -14, 83.2f}, {392, 46, 468});
    expect_box(items[5], {434, 50, 0.22f * 520 - 3}, {665, 50.6f, 0.22f * 520 + 3});

    struct Depth {
        double height;
        float floor;
    };
    // The walls top out 4 below the height, and the bowl is the height less 12 deep, held between
    // 60 and 190. So 120 gives 116 - 108 = 8, and 300 gives 296 - 190 = 106.
    for (const Depth c : {Depth{120, 8}, Depth{200, 8}, Depth{300, 106}}) {
        EXPECT_NEAR(box_of(pieces(appliance(ApplianceKind::Sink, 600, 520, c.height))[1]).lo.y, c.floor, 1e-3)
            << c.height;
    }
    // A shallow sink keeps its tap 22 mm from the back.
    const std::vector<SceneItem> shallow = pieces(appliance(ApplianceKind::Sink, 600, 200, 50));
    EXPECT_NEAR(box_of(shallow[7]).lo.z, 22, 1e-3);
    EXPECT_NEAR(box_of(shallow[7]).hi.z - 22, 86.9f, 1e-2);
}

TEST(ApplianceMeshes, SinkColoursDarkenPerPlate) {
    const std::vector<SceneItem> items = pieces(appliance(ApplianceKind::Sink, 600, 520, 50, {0.6f, 0.6f, 0.6f}));
    EXPECT_EQ(items[0].material[0], 7);
    // The finish is chosen after darkening: 0.6 × 0.85 = 0.51 still counts as metal, 0.6 × 0.72 =
    // 0.432 is too dark for it.
    EXPECT_FLOAT_EQ(items[1].color[0], 0.51f);
    EXPECT_EQ(items[1].material[0], 7);
    EXPECT_FLOAT_EQ(items[2].color[0], 0.432f);
    EXPECT_EQ(items[2].material[0], 0);
}

TEST(ApplianceShapes, RoundedRectangles) {
    const std::vector<Vec2f> r = rounded_rect_outline(0, 0, 100, 50, 10);
    // Seven points for each of the four corners. The first is where the straight lower edge ends,
    // at 100 - 10 = 90.
    ASSERT_EQ(r.size(), 28u);
    EXPECT_NEAR(r[0].x, 90, 1e-4);
    EXPECT_NEAR(r[0].y, 0, 1e-4);
    const std::vector<Vec2f> corners = {{100, 0}, {100, 50}, {0, 50}, {0, 0}};
    EXPECT_EQ(rounded_rect_outline(0, 0, 100, 50, 0), corners);
    EXPECT_EQ(rounded_rect_outline(0, 0, 100, 50, -5), corners);
    // Radius 40 becomes 25: the short sides' arcs meet and their joint shows once.
    const std::vector<Vec2f> round = rounded_rect_outline(0, 0, 100, 50, 40);
    // Two joints, one on each short side, lose their repeated point: 28 - 2 = 26.
    EXPECT_EQ(round.size(), 26u);
    for (std::size_t i = 1; i < round.size(); ++i) {
        EXPECT_FALSE(std::abs(round[i].x - round[i - 1].x) < 0.001f && std::abs(round[i].y - round[i - 1].y) < 0.001f);
    }
}

TEST(ApplianceShapes, DoorFinishAndHandlePosts) {
    struct Case {
        std::array<float, 3> rgb;
        float pattern;
    };
    // A spread of 0.02 between channels still passes as metal and 0.1 does not. The last case is
    // neutral but too dark.
    for (const Case c : {Case{{0.8f, 0.8f, 0.82f}, 7}, Case{{0.8f, 0.8f, 0.9f}, 0}, Case{{0.4f, 0.4f, 0.4f}, 0}}) {
        EXPECT_EQ(door_panel(0, 100, 600, 600, c.rgb).pattern, c.pattern);
    }
    std::vector<Solid> solids;
    vertical_bar_handle({1, 1, 1}, 600, solids, 545, 60, 600, 638);
    ASSERT_EQ(solids.size(), 3u);
    // Posts are 12 square, centred on the bar's line (545 - 6 = 539), and start 9 in from its
    // ends: 60 + 9 = 69 below and 600 - 9 - 12 = 579 above.
    EXPECT_EQ(solids[1].transform.column3(3), (Vec3f{539, 69, 600}));
    EXPECT_EQ(solids[1].extent.y, 12);
    EXPECT_EQ(solids[2].transform.column3(3).y, 579);
    EXPECT_EQ(solids[2].depth, 38);
}

}  // namespace appliance_meshes_test
}  // namespace vq
