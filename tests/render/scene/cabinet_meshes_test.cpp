// The scene of built cabinets: one item per visible part with its look,
// edge bands, shape, cut-outs, slant and exploded offset, then fittings, room,
// appliances and decor, and the scene's box.

#include <gtest/gtest.h>

#include <numbers>

#include "render/scene/cabinet_meshes.h"
#include "render/render_fixtures.h"

namespace vq {
namespace cabinet_meshes_test {

using render_fixtures::upright_part;

// Feeds small hand-made cabinets and a three-panel library to build_cabinet_meshes and reads the
// scene back. Parts refer to panels and edge bands by name, so a name in a build has to match one
// in library_project() unless the case is about an unknown one. Items are then picked by index,
// which relies on the scene keeping the build's order, or by name through find(). Each test owns
// its project and build and changes a field or two before the call. The last tests cover the
// scene's box and the decor objects, which are listed apart from the items.
PanelMaterial panel(std::string name, PanelKind kind, bool grain, Rgb color) {
    PanelMaterial p;
    p.name = std::move(name);
    p.kind = kind;
    p.grain = grain;
    p.color = color;
    // These three values can be followed into an item: 0.4 arrives in material[1], the opacity in
    // color[3] and 1.5 as the size of accent[3].
    p.specular = 0.4f;
    p.opacity = 1;
    p.pattern_scale = 1.5f;
    return p;
}

Project library_project() {
    Project project;
    project.library.panels = {panel("Blanc", PanelKind::Melamine, false, {0.9f, 0.9f, 0.9f}),
                              panel("Chêne", PanelKind::Melamine, true, {0.6f, 0.4f, 0.2f}),
                              panel("CP", PanelKind::Plywood, false, {0.7f, 0.6f, 0.5f})};
    // A second colour of its own replaces the accent otherwise derived from the main colour. The
    // first panel has none and so shows the derived case.
    project.library.panels[1].color2 = Rgb{0.3f, 0.2f, 0.1f};
    // An empty texture is enough to count as textured: it is its presence that earns the panel a
    // texture slot.
    project.library.panels[2].texture = MaterialTexture{};
    EdgeMaterial band;
    band.name = "ABS blanc";
    band.color = {1, 0.5f, 0.25f};
    project.library.edges = {band};
    return project;
}

// Cabinet 7: a left side, a back and a door, in that order.
CabinetBuild small_cabinet() {
    CabinetBuild build;
    build.name = "Bas";
    build.cabinet_id = 7;
    // With its length along Y and its width along Z, the thickness runs along Y × Z = +X. The side
    // therefore fills x 0 to 18, y 0 to 720 and z 0 to 560.
    BuiltPart side = upright_part("7/joue-gauche", PartRole::LeftSide, 720, 560, 18);
    side.material = "Blanc";
    side.length_axis = {0, 1, 0};
    side.width_axis = {0, 0, 1};
    BuiltPart back = upright_part("7/fond", PartRole::Back, 564, 720, 8);
    back.material = "Blanc";
    // The back starts where the side's 18 end. It keeps the default axes, so its 8 of thickness
    // run along Z from 0.
    back.origin = {18, 0, 0};
    BuiltPart door = upright_part("7/porte", PartRole::Door, 600, 720, 19);
    door.material = "Chêne";
    // The door begins at the side's front edge, z 560, and ends at 579, which is the front of the
    // whole cabinet.
    door.origin = {0, 0, 560};
    build.parts = {side, back, door};
    return build;
}

// Gives the first item of that name, or null when there is none. The pointer leads into
// scene.items, so it holds only while the scene lives and its list is unchanged. Callers
// dereference it at once, so they must ask for a name that the options left in.
const SceneItem* find(const SceneMeshes& scene, std::string_view name) {
    for (const SceneItem& item : scene.items) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

TEST(CabinetMeshes, OnePlacedItemPerPartInBuildOrder) {
    const Project project = library_project();
    CabinetBuild build = small_cabinet();
    build.position = {1000, 0, 200};
    build.rotation_y_deg = 90;
    // The build is handed over as a pointer and a count of one, so it has to outlive the call.
    const SceneMeshes scene = build_cabinet_meshes(project, {&build, 1}, {});
    ASSERT_EQ(scene.items.size(), 3u);
    EXPECT_EQ(scene.items[0].name, "7/joue-gauche");
    EXPECT_EQ(scene.items[2].name, "7/porte");
    const SceneItem& side = scene.items[0];
    EXPECT_EQ(side.item_id, 7u);
    EXPECT_EQ(side.part_kind, 2);
    // A cabinet's part has no role in the room and carries 0xFFFF, where an appliance's piece
    // carries 3.
    EXPECT_EQ(side.room_role, 0xFFFF);
    EXPECT_FALSE(side.fitting);
    EXPECT_EQ(side.size, (Vec3f{720, 560, 18}));
    // The thickness runs along length × width; the placement turns a quarter turn.
    EXPECT_EQ(side.local.column3(2), (Vec3f{1, 0, 0}));
    // The cabinet's turn and position sit in the placement, while local keeps the part's axes in
    // the cabinet's own frame. That is why the thickness axis above is still +X after a quarter
    // turn.
    EXPECT_NEAR(side.placement.at(0, 0), 0, 1e-6);
    EXPECT_NEAR(side.placement.at(2, 0), -1, 1e-6);
    EXPECT_EQ(side.placement.column3(3), (Vec3f{1000, 0, 200}));
}

TEST(CabinetMeshes, PanelLooks) {
    Project project = library_project();
    CabinetBuild build = small_cabinet();
    // No panel has this name, so the part gets the neutral grey look instead of being dropped. The
    // seed still comes from the part's own name.
    build.parts[1].material = "Inconnu";
    build.parts[1].grain = 2;
    build.parts.push_back(upright_part("7/etagere", PartRole::FixedShelf, 564, 500, 18));
    build.parts.back().material = "CP";
    SceneOptions options;
    // Applies to fronts: the door's alpha becomes 0.3, while the side and the shelf keep 1.
    options.front_opacity = 0.3f;
    const SceneMeshes scene = build_cabinet_meshes(project, {&build, 1}, options);

    const SceneItem& plain = *find(scene, "7/joue-gauche");
    EXPECT_EQ(plain.color, (std::array<float, 4>{0.9f, 0.9f, 0.9f, 1}));
    EXPECT_EQ(plain.material[0], 0);
    EXPECT_FLOAT_EQ(plain.material[1], 0.4f);
    // Without a second colour the accent is the main colour darkened per channel: 0.9 × 0.72 =
    // 0.648 for red and 0.9 × 0.68 = 0.612 for blue.
    EXPECT_FLOAT_EQ(plain.accent[0], 0.9f * 0.72f);
    EXPECT_FLOAT_EQ(plain.accent[2], 0.9f * 0.68f);
    EXPECT_FLOAT_EQ(plain.accent[3], -1.5f);  // plain melamine
    EXPECT_EQ(plain.texture_slot, 0);

    const SceneItem& missing = *find(scene, "7/fond");
    EXPECT_EQ(missing.color, (std::array<float, 4>{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_EQ(missing.material, (std::array<float, 4>{0, 0.15f, name_seed("7/fond"), 1}));
    EXPECT_EQ(missing.accent, (std::array<float, 4>{0.6f, 0.6f, 0.6f, -1}));

    const SceneItem& door = *find(scene, "7/porte");
    EXPECT_FLOAT_EQ(door.color[3], 0.3f);
    // The sign of accent[3] tells the looks apart while its size stays the pattern scale: +1.5
    // with grain, -1.5 for the plain panel above.
    EXPECT_EQ(door.accent, (std::array<float, 4>{0.3f, 0.2f, 0.1f, 1.5f}));  // wood-look melamine

    const SceneItem& plywood = *find(scene, "7/etagere");
    EXPECT_EQ(plywood.material[0], 4);
    EXPECT_FLOAT_EQ(plywood.accent[3], 1.5f);
    // Slots count textures, not panels: this is the third panel but the first with a texture, so
    // it gets 1. Slot 0 means no texture.
    EXPECT_EQ(plywood.texture_slot, 1);
    EXPECT_FLOAT_EQ(plywood.color[3], 1);
}

TEST(CabinetMeshes, EdgeBandsInSideOrder) {
    const Project project = library_project();
    CabinetBuild build = small_cabinet();
    build.parts[0].edges.haut = "ABS blanc";
    build.parts[0].edges.droite = "ABS blanc";
    // An unknown band name must leave the side bare, just like a side with no name, and must not
    // disturb its neighbours.
    build.parts[0].edges.gauche = "Inconnu";
    const SceneMeshes scene = build_cabinet_meshes(project, {&build, 1}, {});
    const auto& e = scene.items[0].edges;
    EXPECT_EQ(e[0], (std::array<float, 4>{1, 0.5f, 0.25f, 1}));  // +x end: haut
    // A bare side is four zeros. The fourth number, 1 on a banded side, keeps a black band
    // distinct from none.
    EXPECT_EQ(e[1], (std::array<float, 4>{}));
    EXPECT_EQ(e[2], (std::array<float, 4>{}));  // unknown band
    EXPECT_EQ(e[3], (std::array<float, 4>{1, 0.5f, 0.25f, 1}));
}

TEST(CabinetMeshes, OptionsLeavePartsOut) {
    const Project project = library_project();
    const CabinetBuild build = small_cabinet();
    struct Case {
        const char* what;
        SceneOptions options;
        std::vector<std::string> names;
    };
    SceneOptions hidden;
    // Parts are hidden by their full id, the same string that becomes the item's name.
    hidden.hidden = {"7/fond"};
    SceneOptions no_fronts;
    no_fronts.show_fronts = false;
    SceneOptions no_backs;
    no_backs.show_backs = false;
    const Case cases[] = {
        {"all", {}, {"7/joue-gauche", "7/fond", "7/porte"}},
        {"hidden", hidden, {"7/joue-gauche", "7/porte"}},
        {"fronts", no_fronts, {"7/joue-gauche", "7/fond"}},
        {"backs", no_backs, {"7/joue-gauche", "7/porte"}},
    };
    for (const Case& c : cases) {
        const SceneMeshes scene = build_cabinet_meshes(project, {&build, 1}, c.options);
        std::vector<std::string> names;
        for (const SceneItem& item : scene.items) names.push_back(item.name);
        // The whole list is compared, so the case also fails if leaving a part out changes the
        // order of the others.
        EXPECT_EQ(names, c.names) << c.what;
    }
}

TEST(CabinetMeshes, ExplodedViewPushesPartsFromTheCentreOfAllParts) {
    const Project project = library_project();
    CabinetBuild build;
    build.parts = {upright_part("1/a", PartRole::LeftSide, 100, 100, 10),
                   upright_part("1/b", PartRole::Back, 100, 100, 10)};
    build.parts[1].origin = {200, 0, 0};
    SceneOptions options;
    options.explode = 1;
    options.show_backs = false;  // hidden backs still count for the centre
    // The side alone is drawn. Had the centre been taken from drawn parts, it would fall on the
    // side's own centre and the offset would be 0 instead of -80.
    const SceneMeshes exploded = build_cabinet_meshes(project, {&build, 1}, options);
    ASSERT_EQ(exploded.items.size(), 1u);
    // Centre of all parts x = 150; the side's box centre x = 50: 0.8 × (50 − 150).
    EXPECT_FLOAT_EQ(exploded.items[0].local.column3(3).x, -80);
    options.explode = 0;
    const SceneMeshes assembled = build_cabinet_meshes(project, {&build, 1}, options);
    EXPECT_FLOAT_EQ(assembled.items[0].local.column3(3).x, 0);
}

TEST(CabinetMeshes, CutOutsBecomeHoles) {
    const Project project = library_project();
    // Takes a corner and two extents, not two corners: (10, 10, 80, 30) covers u 10 to 90 and v 10
    // to 40. The depth is 10 throughout on an 18 thick part, so it is the kind, not the depth,
    // that decides whether a hole appears.
    const auto area = [](double u, double v, double eu, double ev, std::uint8_t kind) {
        return AreaMachining{"", u, v, eu, ev, 10, kind, 0};
    };
    struct Case {
        const char* what;
        std::vector<Machining> machining;
        std::vector<std::vector<Vec2f>> holes;
    };
    // Corners start at the low one and go along u first. The comparison is exact, so start and
    // direction count too.
    const std::vector<Vec2f> inner = {{10, 10}, {90, 10}, {90, 40}, {10, 40}};
    // Rectangles merge when they overlap and share their extent in the other direction, since the
    // union is then a rectangle again. In the row along v, 10 to 20 and 22 to 32 do not meet until
    // 15 to 25 bridges them into 10 to 32, so one pass over neighbours in input order is not
    // enough. Sharing just an edge does not merge, and unequal extents stay two holes in their
    // given order.
    const Case cases[] = {
        {"inside", {area(10, 10, 80, 30, 3)}, {inner}},
        {"touching an edge", {area(0, 10, 80, 30, 3)}, {}},
        {"twice", {area(10, 10, 80, 30, 3), area(10, 10, 80, 30, 3)}, {inner}},
        {"in a pocket", {area(20, 20, 10, 10, 3), area(10, 10, 80, 30, 2)}, {inner}},
        {"a row overlapping along v, one across",
         {area(10, 10, 30, 10, 3), area(10, 22, 30, 10, 3), area(10, 15, 30, 10, 3)},
         {{{10, 10}, {40, 10}, {40, 32}, {10, 32}}}},
        {"a row overlapping along u", {area(25, 10, 20, 30, 3), area(10, 10, 20, 30, 3)},
         {{{10, 10}, {45, 10}, {45, 40}, {10, 40}}}},
        {"side by side, touching",
         {area(30, 10, 20, 30, 3), area(10, 10, 20, 30, 3)},
         {{{30, 10}, {50, 10}, {50, 40}, {30, 40}}, {{10, 10}, {30, 10}, {30, 40}, {10, 40}}}},
        {"overlapping, not of one extent",
         {area(10, 10, 20, 30, 3), area(20, 15, 20, 10, 3)},
         {{{10, 10}, {30, 10}, {30, 40}, {10, 40}}, {{20, 15}, {40, 15}, {40, 25}, {20, 25}}}},
        {"groove", {area(10, 10, 80, 30, 0)}, {}},
        {"pocket alone", {area(10, 10, 80, 30, 2)}, {}},
    };
    for (const Case& c : cases) {
        CabinetBuild build;
        // The part is 100 by 50, so a cut-out starting at u 0 reaches its edge and gives no hole.
        // A cut-out lying within a pocket yields a hole of the pocket's size: 20 to 30 grows to 10
        // to 90 along u.
        build.parts = {upright_part("1/p", PartRole::FixedShelf, 100, 50, 18)};
        build.parts[0].machining = c.machining;
        const SceneMeshes scene = build_cabinet_meshes(project, {&build, 1}, {});
        EXPECT_EQ(scene.items[0].holes, c.holes) << c.what;
    }
}

TEST(CabinetMeshes, AngledEdgesSlantTheFarFace) {
    const Project project = library_project();
    // A sloped top: its length rises at 30°, its width runs along Z.
    const double a = 30 * std::numbers::pi / 180;
    BuiltPart top = upright_part("1/toit", PartRole::Top, 600, 560, 19);
    top.length_axis = {std::cos(a), std::sin(a), 0};
    top.width_axis = {0, 0, 1};
    // Edges 0 and 1 are the two ends of the length. Their 60° is what is left of a right angle
    // after the 30° slope.
    top.bevels = {{0, 60}, {1, 60}};
    BuiltPart side = upright_part("1/joue", PartRole::LeftSide, 700, 560, 19);
    side.length_axis = {0, 1, 0};
    side.width_axis = {0, 0, 1};
    // This side has angled edges as well, so its zero slant below comes from its upright position
    // and not from a lack of angles.
    side.mitred_edges = {0, 1, 2};
    // Copied from the sloped top, so the bevels are the one difference that matters: the slope
    // alone must not slant the part.
    BuiltPart flat = top;
    flat.id = "1/plat";
    flat.bevels.clear();
    CabinetBuild build;
    build.parts = {top, side, flat};
    const SceneMeshes scene = build_cabinet_meshes(project, {&build, 1}, {});
    // n = u × v = (sin a, −cos a, 0): kx = u.y / n.y = −tan a.
    EXPECT_NEAR(scene.items[0].slant.x, -std::tan(a), 1e-6);
    EXPECT_EQ(scene.items[0].slant.y, 0);
    // With the length along Y and the width along Z, n is (1, 0, 0). The slant divides by n.y, so
    // this case has to be caught before the division.
    EXPECT_EQ(scene.items[1].slant, (Vec2f{0, 0}));  // upright: n.y = 0
    EXPECT_EQ(scene.items[2].slant, (Vec2f{0, 0}));  // no angled edge
    // The slanted ends stand upright: the far corner lies straight under the near one.
    const std::array<Vec3f, 8> c = item_box_corners(scene.items[0]);
    // Corners 0 and 4 are one corner on the near and the far face. Over 19 of thickness n moves x
    // by 19 × sin 30° = 9.5, and the slant moves it back by 19 × tan 30° × cos 30° = 9.5.
    EXPECT_NEAR(c[4].x, c[0].x, 1e-3);
}

TEST(CabinetMeshes, ShapedPartsKeepTheirOutline) {
    const Project project = library_project();
    CabinetBuild build;
    build.parts = {upright_part("1/forme", PartRole::FreePanelPart, 100, 50, 18)};
    build.parts[0].outline = std::vector<std::pair<double, double>>{{0, 0}, {100, 0}, {50, 50}};
    const SceneMeshes scene = build_cabinet_meshes(project, {&build, 1}, {});
    // Stops the test here if there is no outline, because the next line dereferences it.
    ASSERT_TRUE(scene.items[0].outline);
    // The double pairs arrive as float points in the same order, with no closing point added.
    EXPECT_EQ(*scene.items[0].outline, (std::vector<Vec2f>{{0, 0}, {100, 0}, {50, 50}}));
    EXPECT_TRUE(scene.items[0].selected == false);
}

TEST(CabinetMeshes, SelectedNamesAreMarked) {
    const Project project = library_project();
    const CabinetBuild build = small_cabinet();
    SceneOptions options;
    options.selected = {"7/porte"};
    const SceneMeshes scene = build_cabinet_meshes(project, {&build, 1}, options);
    EXPECT_FALSE(scene.items[0].selected);
    EXPECT_TRUE(scene.items[2].selected);
}

TEST(CabinetMeshes, EmptySceneHasTheDefaultBox) {
    const Project project;
    SceneOptions options;
    // With these off and no cabinets passed, nothing is left to measure.
    options.show_room = options.show_appliances = options.show_decor = false;
    const SceneMeshes scene = build_cabinet_meshes(project, {}, options);
    EXPECT_TRUE(scene.items.empty());
    EXPECT_TRUE(scene.decor.empty());
    EXPECT_EQ(scene.bounds_min, (Vec3f{0, 0, 0}));
    // With no corner to start from, the box falls back to a 1000 cube, so that whoever reads it
    // gets a finite, non-empty range.
    EXPECT_EQ(scene.bounds_max, (Vec3f{1000, 1000, 1000}));
}

TEST(CabinetMeshes, BoundsHoldEveryItem) {
    const Project project = library_project();
    CabinetBuild build = small_cabinet();
    build.position = {500, 100, 0};
    const SceneMeshes scene = build_cabinet_meshes(project, {&build, 1}, {});
    EXPECT_EQ(scene.bounds_min, (Vec3f{500, 100, 0}));
    // The door sets the far corner: 500 + 600 across, 100 + 720 up and 560 + 19 in depth.
    EXPECT_EQ(scene.bounds_max, (Vec3f{1100, 820, 579}));
}

TEST(CabinetMeshes, DecorObjectsShareTheirModelsMesh) {
    Project project;
    auto mesh = std::make_shared<DecorMesh>();
    mesh->positions = {{0, 0, 0}, {100, 50, 20}};
    project.decor_models = {DecorModel{.id = 3, .name = "Vase", .source = "", .mesh = mesh}};
    DecorObject shown;
    shown.id = 11;
    shown.model = 3;
    shown.position = {1000, 900, 300};
    shown.rotation_y_deg = 90;
    shown.scale = 2;
    // Both copies start from the object that is shown, so each is left out for a single reason:
    // this one by its flag, the next by a model id that the project does not have.
    DecorObject hidden = shown;
    hidden.id = 12;
    hidden.hidden = true;
    DecorObject orphan = shown;
    orphan.id = 13;
    orphan.model = 4;
    project.decor = {shown, hidden, orphan};
    const SceneMeshes scene = build_cabinet_meshes(project, {}, {});
    ASSERT_EQ(scene.decor.size(), 1u);
    EXPECT_EQ(scene.decor[0].decor_id, 11u);
    EXPECT_EQ(scene.decor[0].mesh.get(), mesh.get());
    // The exact count shows that the scene shares ownership of the mesh and that the build left no
    // further reference behind.
    EXPECT_EQ(mesh.use_count(), 3);  // the project, the local and the scene
    const Mat4& t = scene.decor[0].transform;
    EXPECT_NEAR(t.at(2, 0), -2, 1e-6);  // s · (cos a, 0, −sin a)
    EXPECT_NEAR(t.at(1, 1), 2, 1e-6);
    // The scene's box is the decor's alone: x 1000 + 2 · (0..20), z 300 − 2 · (0..100).
    EXPECT_NEAR(scene.bounds_min.x, 1000, 1e-3);
    EXPECT_NEAR(scene.bounds_max.x, 1040, 1e-3);
    EXPECT_NEAR(scene.bounds_min.z, 100, 1e-3);
    // The scale acts before the position is added: 900 + 2 × 50 = 1000.
    EXPECT_NEAR(scene.bounds_max.y, 1000, 1e-3);
}

}  // namespace cabinet_meshes_test
}  // namespace vq
