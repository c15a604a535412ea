/*
 * Checks how a material is given to a role, in one cabinet chosen by id or in all of them. The
 * call writes the slots of the role, and for fronts it also clears the materials that doors hold
 * themselves, which would otherwise hide the new one. Its result counts the cabinets changed, not
 * the slots or the plinth runs.
 */
#include "materials/material_roles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/record_builders.h"
#include "model/project.h"

namespace vq {
namespace material_roles_test {

using test::door;
using test::leaf;

Cabinet cabinet(std::uint32_t id, const std::string& material) {
    Cabinet c;
    c.id = id;
    c.materials = {material, material, material, material, material, std::nullopt, std::nullopt, std::nullopt};
    return c;
}

// The zone must be a split, and the part a leaf with a hinged door; with anything else std::get
// throws and the test fails.
const Door& door_at(const Zone& zone, std::size_t part) {
    return std::get<Door>(std::get<Leaf>(std::get<Split>(zone.content).parts[part].zone.content).front.value);
}

TEST(AssignMaterial, FrontsClearTheDoorsOwnMaterialsAtAnyDepth) {
    Project project;
    Cabinet c = cabinet(1, "Chêne");
    // Two levels of splits, with a hinged door in each and sliding doors in the lower one, so that
    // clearing has to go down the tree.
    Split inner;
    inner.parts.push_back({PartSize{}, door("Verre")});
    Sliding sliding;
    sliding.material = "Miroir";
    inner.parts.push_back({PartSize{}, leaf({sliding})});
    Split outer;
    outer.parts.push_back({PartSize{}, door("Noyer")});
    Zone nested;
    nested.content = inner;
    outer.parts.push_back({PartSize{}, nested});
    c.root.content = outer;
    project.cabinets = {c};

    // `faces` already holds the material: the doors' own materials alone make it a change.
    EXPECT_EQ(assign_material(project, false, 1, MaterialRole::Fronts, "Chêne"), 1u);
    const Zone& root = project.cabinets[0].root;
    EXPECT_FALSE(door_at(root, 0).material);
    const Zone& below = std::get<Split>(root.content).parts[1].zone;
    EXPECT_FALSE(door_at(below, 0).material);
    EXPECT_FALSE(
        std::get<Sliding>(std::get<Leaf>(std::get<Split>(below.content).parts[1].zone.content).front.value).material);
    // The same call again finds nothing left to change and counts 0.
    EXPECT_EQ(assign_material(project, false, 1, MaterialRole::Fronts, "Chêne"), 0u);
}

TEST(AssignMaterial, SetsTheSlotsOfEachRole) {
    struct Case {
        MaterialRole role;
        MaterialStyle expected;
    };
    const std::string o = "Old", n = "New";
    // Expected slots by position: body, back, faces, drawer inner, plinth, drawer bottom, drawer
    // box, shelves. The drawer bottom role fills a slot that was empty, while Everything leaves
    // the three optional slots empty.
    const Case cases[] = {
        {MaterialRole::Fronts, {o, o, n, o, o, std::nullopt, std::nullopt, std::nullopt}},
        {MaterialRole::Body, {n, o, o, o, o, std::nullopt, std::nullopt, std::nullopt}},
        {MaterialRole::Back, {o, n, o, o, o, std::nullopt, std::nullopt, std::nullopt}},
        {MaterialRole::DrawerInner, {o, o, o, n, o, std::nullopt, std::nullopt, std::nullopt}},
        {MaterialRole::DrawerBottom, {o, o, o, o, o, n, std::nullopt, std::nullopt}},
        {MaterialRole::Plinth, {o, o, o, o, n, std::nullopt, std::nullopt, std::nullopt}},
        {MaterialRole::Everything, {n, n, n, n, n, std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        Project project;
        project.cabinets = {cabinet(1, o), cabinet(2, o)};
        EXPECT_EQ(assign_material(project, false, 2, c.role, n), 1u) << static_cast<int>(c.role);
        EXPECT_EQ(project.cabinets[1].materials, c.expected) << static_cast<int>(c.role);
        // The cabinet with the other id must keep all its slots.
        EXPECT_EQ(project.cabinets[0].materials, cabinet(1, o).materials);
    }
}

TEST(AssignMaterial, PlinthRunsFollowOnlyWithAllCabinets) {
    Project project;
    project.cabinets = {cabinet(1, "Blanc"), cabinet(2, "Blanc")};
    Plinth run;
    run.material = "Alu";
    project.plinths = {run, run};

    // This leaves cabinet 1 with a "Noir" plinth. It is the one cabinet that the first Everything
    // call below changes and counts; cabinet 2 is already "Blanc" throughout.
    EXPECT_EQ(assign_material(project, false, 1, MaterialRole::Plinth, "Noir"), 1u);
    EXPECT_EQ(project.plinths[0].material, "Alu");
    // No cabinet has the id 9: nothing is changed or counted.
    EXPECT_EQ(assign_material(project, false, 9, MaterialRole::Plinth, "Noir"), 0u);

    // Already everywhere on the cabinets: nothing counted, but the runs change.
    EXPECT_EQ(assign_material(project, true, 0, MaterialRole::Everything, "Blanc"), 1u);
    EXPECT_EQ(assign_material(project, true, 0, MaterialRole::Everything, "Blanc"), 0u);
    // One run is put back to another material while the cabinets stay as they are. The next call
    // then has just this run to change, and returns 0 although it does so.
    project.plinths[1].material = "Alu";
    EXPECT_EQ(assign_material(project, true, 0, MaterialRole::Everything, "Blanc"), 0u);
    EXPECT_EQ(project.plinths[1].material, "Blanc");

    // Without a cabinet the count can't rise above 0, yet the runs still follow.
    Project no_cabinets;
    no_cabinets.plinths = {run};
    EXPECT_EQ(assign_material(no_cabinets, true, 0, MaterialRole::Plinth, "Noir"), 0u);
    EXPECT_EQ(no_cabinets.plinths[0].material, "Noir");
}

}  // namespace
}  // namespace vq
