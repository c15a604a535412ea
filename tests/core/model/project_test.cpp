// Copies and equality of the whole project: the undo history records a step,
// and the project counts as unsaved, only when a copy and the project differ.

#include "model/project.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>

#include "examples/builtin_examples.h"

namespace vq {
namespace project_test {

// Exercises clone_project and eq_project against each other on whole projects. The built-in
// examples give the equal cases; for the unequal ones, a table of small mutations is applied to
// fresh clones of one well-filled project. A twin of that project, built separately, shows whether
// a mutation reached the source through data the clone shares with it. The last tests pin down
// what equality means for signed zero, map entries, shared images and meshes, and NaN.
TEST(ProjectCopy, EveryExampleEqualsItselfAndItsCopy) {
    for (int i = 0; i < example_project_count; ++i) {
        const Project example = build_example_project(static_cast<ExampleProject>(i));
        const Project copy = clone_project(example);
        EXPECT_TRUE(eq_project(example, example)) << i;
        EXPECT_TRUE(eq_project(example, copy)) << i;
        EXPECT_TRUE(eq_project(copy, example)) << i;
    }
}

// A project with something in every list that a change below reaches.
Project rich_project() {
    // The example supplies the cabinets, plinths, free panels and drawn room; the lines below add
    // the rest. The table reaches records with at(0), which throws on an empty list, and goes
    // through room and texture without testing them, so both must be set here. Two cabinets are
    // needed for the reordering change.
    Project project = build_example_project(ExampleProject::KitchenInDrawnRoom);
    project.library.panels.at(0).texture = MaterialTexture{"chene.png", texture_bytes("PNG bytes"), 450};
    DecorModel model;
    model.id = 1;
    model.name = "Vase";
    // One triangle: three positions, three normals and a single part with indices 0, 1, 2. A new
    // mesh is allocated at each call, so two results of rich_project hold different pointers and
    // can be equal only by mesh content.
    model.mesh = std::make_shared<const DecorMesh>(DecorMesh{
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {{"verre", {1, 1, 1}, {}, {0, 1, 2}}}});
    project.decor_models.push_back(model);
    project.decor.push_back(DecorObject{1, 1, "Vase", {100, 900, 200}, 0, 1, false});
    project.nesting.stock.push_back(Offcut{1, "Mélaminé blanc 19mm", 800, 400, "Rack A", "Chantier"});
    // The "tracking flag" change finds this key with at() and sets montee to true, so the entry
    // must exist with montee still false.
    project.suivi.pieces["A1-01"] = EtatPiece{true, false, false, false};
    project.open_notices.push_back("Fichier mis à jour");
    project.open_corrections.push_back(Correction{"Meuble « Bas »", "Largeur", "-1", "100"});
    return project;
}

// Changes of one member each, across the record families of the project.
struct Change {
    // Printed when an expectation fails, since the loop over the table gives no other hint of
    // which entry was running.
    const char* what;
    std::function<void(Project&)> change;
};

// An entry must leave a value that differs from the one rich_project holds, otherwise its
// inequality check fails. Entries run on separate clones, so their order is free and none can rely
// on an earlier one.
const Change one_member_changes[] = {
    {"name: one letter's case", [](Project& p) { p.name[0] = static_cast<char>(std::tolower(p.name[0])); }},
    {"name: a trailing space", [](Project& p) { p.name += ' '; }},
    {"cabinet width", [](Project& p) { p.cabinets.at(0).width += 1; }},
    {"cabinets in another order", [](Project& p) { std::swap(p.cabinets.at(0), p.cabinets.at(1)); }},
    {"cabinet placement", [](Project& p) { p.cabinets.at(0).placement.rotation_y_deg += 90; }},
    {"cabinet back style",
     [](Project& p) {
         p.cabinets.at(0).back.value = BackStyle::Rebated{10, 0.5};
     }},
    {"cabinet material: absent against empty",
     [](Project& p) {
         // Flips whichever state the example has: an absent material becomes an empty string, a
         // present one becomes absent. The value therefore differs whatever the example holds, and
         // an empty string must not pass for absent.
         p.cabinets.at(0).materials.drawer_box =
             p.cabinets.at(0).materials.drawer_box ? std::nullopt : std::optional<std::string>("");
     }},
    {"cabinet interior: root zone label", [](Project& p) { p.cabinets.at(0).root.label += "x"; }},
    {"cabinet fittings: placement rule",
     [](Project& p) {
         p.cabinets.at(0).fittings.fastener_rule.value = PlacementRule::Fixed{1, 2, 3};
     }},
    {"panel material note", [](Project& p) { p.library.panels.at(0).note = "changé"; }},
    {"panel texture bytes", [](Project& p) { p.library.panels.at(0).texture->data = texture_bytes("other bytes"); }},
    {"panel texture repeat", [](Project& p) { p.library.panels.at(0).texture->repeat_mm = 600; }},
    {"edge band colour", [](Project& p) { p.library.edges.at(0).color.g += 0.5f; }},
    {"hinge placement rule",
     [](Project& p) {
         p.library.hardware.hinges.at(0).rule.value = PlacementRule::Fixed{1, 2, 3};
     }},
    {"shelf span row", [](Project& p) { p.library.hardware.shelf_spans.particle.at(0).spans[2] += 1; }},
    {"labour post forced quantity", [](Project& p) { p.library.pricing.labor.posts.begin()->second.forced_qty = 0; }},
    {"market memo present", [](Project& p) { p.library.market_memo = MarketMemo{}; }},
    {"price entry price", [](Project& p) { p.library.price_entry = PriceEntry{}; }},
    {"quote labour VAT: absent against 0",
     [](Project& p) {
         // The same flip with a number: absent becomes 0, and a rate such as 20 becomes absent. A
         // rate of 0 is a real value, distinct from having none.
         p.info.quote.labor_vat_pct = p.info.quote.labor_vat_pct ? std::nullopt : std::optional<double>(0);
     }},
    {"plinth segment", [](Project& p) { p.plinths.at(0).segments.at(0).limites.push_back(600); }},
    {"free panel shape",
     [](Project& p) {
         p.panels.at(0).shape.value = PanelShape::Polygon{{{0, 0}, {1, 0}, {0, 1}}};
     }},
    {"room opening wall", [](Project& p) { p.room->openings.at(0).wall += 1; }},
    {"room outline points in another order",
     [](Project& p) { std::swap(p.room->outline.at(0), p.room->outline.at(1)); }},
    {"no room", [](Project& p) { p.room.reset(); }},
    {"appliance name", [](Project& p) { p.appliances.at(0).name += "x"; }},
    {"offcut in stock", [](Project& p) { p.nesting.stock.at(0).width -= 1; }},
    {"decor mesh content",
     [](Project& p) {
         // The mesh is const and shared with the source, so the change goes into a copy that is
         // then installed under a new pointer.
         DecorMesh mesh = *p.decor_models.at(0).mesh;
         // The indices go from 0, 1, 2 to 0, 1, 0 while positions and normals stay put, so the
         // comparison has to reach down to the index list of a part.
         mesh.parts.at(0).indices.at(2) = 0;
         p.decor_models.at(0).mesh = std::make_shared<const DecorMesh>(mesh);
     }},
    {"decor object scale", [](Project& p) { p.decor.at(0).scale = 2; }},
    {"worktop settings", [](Project& p) { p.plan_travail.chants_auto = !p.plan_travail.chants_auto; }},
    {"finishing splashback: absent against empty",
     [](Project& p) {
         p.finitions.materiau_credence = p.finitions.materiau_credence ? std::nullopt : std::optional<std::string>("");
     }},
    {"row installation", [](Project& p) { p.pose.rail_sous_le_dessus += 1; }},
    {"placement settings", [](Project& p) { p.placement.hauteur_pose_hauts += 1; }},
    {"tracking flag", [](Project& p) { p.suivi.pieces.at("A1-01").montee = true; }},
    {"tracking piece", [](Project& p) { p.suivi.pieces["A1-02"]; }},
    {"notices of the open", [](Project& p) { p.open_notices.clear(); }},
    {"corrections of the open", [](Project& p) { p.open_corrections.at(0).kept = "120"; }},
};

TEST(ProjectEquality, AChangeToAnyOneMemberMakesTheProjectsDiffer) {
    const Project source = rich_project();
    // Built anew rather than cloned from source: a clone would share the image bytes and mesh, and
    // a write leaking into them would alter both sides alike and go unseen.
    const Project before = rich_project();
    for (const Change& c : one_member_changes) {
        Project changed = clone_project(source);
        c.change(changed);
        EXPECT_FALSE(eq_project(source, changed)) << c.what;
        EXPECT_TRUE(eq_project(source, before)) << c.what << ": the source changed with its copy";
    }
}

TEST(ProjectEquality, ZeroAndMinusZeroAreEqualAndMapsCompareInKeyOrder) {
    Project a = rich_project();
    Project b = clone_project(a);
    // The two zeros have different bit patterns but compare equal as doubles, so a comparison of
    // raw bytes would fail here.
    a.cabinets.at(0).front_recess = 0.0;
    b.cabinets.at(0).front_recess = -0.0;
    EXPECT_TRUE(eq_project(a, b));
    a.suivi.pieces.clear();
    b.suivi.pieces.clear();
    // The same two entries are inserted in opposite orders, B2 then a1 here and a1 then B2 below,
    // so insertion order must not affect the result.
    a.suivi.pieces["B2"].usinee = true;
    a.suivi.pieces["a1"].chantee = true;
    b.suivi.pieces["a1"].chantee = true;
    b.suivi.pieces["B2"].usinee = true;
    EXPECT_TRUE(eq_project(a, b));
}

TEST(ProjectCopy, ImagesAndMeshesAreSharedAndEqualByIdentityFirst) {
    const Project source = rich_project();
    Project copy = clone_project(source);
    // The copy holds the very same bytes and mesh, not copies of them.
    EXPECT_EQ(copy.library.panels.at(0).texture->data, source.library.panels.at(0).texture->data);
    EXPECT_EQ(copy.decor_models.at(0).mesh, source.decor_models.at(0).mesh);
    // Bytes read apart but equal compare equal by content.
    copy.library.panels.at(0).texture->data = texture_bytes("PNG bytes");
    // Confirms that the second call really gave separate storage; without this, the equality below
    // could be satisfied by the pointer alone.
    EXPECT_NE(copy.library.panels.at(0).texture->data, source.library.panels.at(0).texture->data);
    EXPECT_TRUE(eq_project(source, copy));

    // A shared mesh is equal without its content being compared: a NaN in it
    // does not make a project differ from its copy.
    Project with_nan = rich_project();
    DecorMesh mesh = *with_nan.decor_models.at(0).mesh;
    // NaN is unequal even to itself, so comparing positions one by one would report a difference
    // between two identical meshes.
    mesh.positions.at(0)[0] = std::numeric_limits<float>::quiet_NaN();
    with_nan.decor_models.at(0).mesh = std::make_shared<const DecorMesh>(mesh);
    EXPECT_TRUE(eq_project(with_nan, clone_project(with_nan)));

    // A project is equal to itself whatever it holds.
    Project odd = rich_project();
    // Here the NaN sits in a plain member, with no shared pointer to settle the matter. Comparing
    // width with itself gives false, so equality must come from both arguments being the same
    // object.
    odd.cabinets.at(0).width = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(eq_project(odd, odd));
}

}  // namespace project_test
}  // namespace vq
