/*
 * Checks the walk that hands each material name of a project to a callback. Cabinets come first,
 * each with its own slots and then its tree of zones, followed by plinth runs and panels. The same
 * walk serves reading, renaming in place and counting, so its order and the fields it skips matter
 * to all three. A project labelled with the names of its own fields makes both visible.
 */
#include "materials/material_refs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/record_builders.h"
#include "model/project.h"

namespace vq {
namespace material_refs_test {

using test::door;
using test::leaf;
using test::sliding;
using test::split;

// Every field names itself, so the order of the walk can be read off the names.
Project labelled_project() {
    Project project;
    Cabinet first;
    first.materials = {"body", "back", "faces", "drawer_inner", "plinth", "drawer_bottom", "drawer_box", "shelves"};
    // The drawers in the second part carry no material name, so this leaf adds nothing to the
    // walk.
    Zone inner = split({sliding("sliding 2"), leaf({std::vector<Drawer>(2)})});
    Sliding inner_doors;
    inner_doors.material = "split sliding";
    // Sliding doors in front of a whole split belong to the split itself, not to one of its parts.
    // They are visited after the parts: "sliding 2" comes before "split sliding".
    std::get<Split>(inner.content).sliding = inner_doors;
    first.root = split({
        door("door 1"),
        split({door(std::nullopt), inner, door("door 3")}),
        leaf({LeafFront::Open{}}),
        sliding(std::nullopt),
    });
    Cabinet second;
    // Two optional slots are left empty here, to show that the walk passes over them instead of
    // giving an empty name.
    second.materials = {"body B", "back B", "faces B", "inner B", "plinth B", std::nullopt, std::nullopt, "shelves B"};
    project.cabinets = {first, second};

    Plinth plinth;
    plinth.material = "plinth run";
    project.plinths = {plinth};

    SimplePanel plain;
    plain.material = "panel";
    SimplePanel framed;
    framed.material = "frame";
    PanelStructure::Frame frame;
    frame.infill = Infill{};
    frame.infill->material = "infill";
    framed.structure.value = frame;
    // A frame without infill: the walk gives the panel's own material and nothing more.
    SimplePanel open_frame;
    open_frame.material = "open frame";
    open_frame.structure.value = PanelStructure::Frame{};
    project.panels = {plain, framed, open_frame};
    return project;
}

TEST(VisitMaterialRefs, WalksEveryMaterialFieldInItsFixedOrder) {
    // Const on purpose: the walk must also accept a project it can't change, with a callback that
    // takes const strings.
    const Project project = labelled_project();
    std::vector<std::string> seen;
    visit_material_refs(project, [&](const std::string& name) { seen.push_back(name); });
    // Absent are both shelves names, the empty slots of the second cabinet, and the door and
    // sliding doors built without a material.
    const std::vector<std::string> expected = {
        "body",    "back",      "faces",         "drawer_inner", "plinth", "drawer_bottom", "drawer_box",
        "door 1",  "sliding 2", "split sliding", "door 3",       "body B", "back B",        "faces B",
        "inner B", "plinth B",  "plinth run",    "panel",        "frame",  "infill",        "open frame",
    };
    EXPECT_EQ(seen, expected);
}

TEST(VisitMaterialRefs, RenamesInPlaceWithoutAddingFields) {
    Project project = labelled_project();
    visit_material_refs(project, [](std::string& name) { name = "<" + name + ">"; });
    EXPECT_EQ(project.cabinets[0].materials.body, "<body>");
    EXPECT_EQ(project.cabinets[0].materials.shelves, "shelves");  // not a visited field
    EXPECT_FALSE(project.cabinets[1].materials.drawer_bottom.has_value());
    const auto& outer = std::get<Split>(project.cabinets[0].root.content);
    EXPECT_EQ(std::get<Door>(std::get<Leaf>(outer.parts[0].zone.content).front.value).material, "<door 1>");
    // Doors without a material of their own must still have none: the callback isn't called for
    // them, so no "<>" appears.
    EXPECT_FALSE(std::get<Sliding>(std::get<Leaf>(outer.parts[3].zone.content).front.value).material);
    EXPECT_EQ(std::get<PanelStructure::Frame>(project.panels[1].structure.value).infill->material, "<infill>");

    std::vector<std::string> inside;
    // Started from a zone, the walk leaves out the cabinet's own slots and gives the names inside
    // the tree, here already renamed.
    visit_node_material_refs(project.cabinets[0].root, [&](std::string& name) { inside.push_back(name); });
    EXPECT_EQ(inside, (std::vector<std::string>{"<door 1>", "<sliding 2>", "<split sliding>", "<door 3>"}));
}

TEST(CountMaterialUses, CountsExactNamesOnly) {
    Project project;
    Cabinet same;
    same.materials = {"Chêne", "Chêne", "Chêne", "Chêne", "Chêne", std::nullopt, std::nullopt, std::nullopt};
    Cabinet shelves_only;
    // "Noyer" stands in the shelves slot alone, which the walk doesn't visit; its expected count
    // is therefore 0.
    shelves_only.materials = {"Blanc", "Blanc", "Blanc", "Blanc", "Blanc", std::nullopt, std::nullopt, "Noyer"};
    shelves_only.root = door("Chêne");
    Cabinet split_doors;  // sliding doors in front of a split, its only use of "Verre"
    split_doors.materials = same.materials;
    split_doors.root = split({leaf({LeafFront::Open{}}), leaf({LeafFront::Open{}})});
    Sliding glass_doors;
    glass_doors.material = "Verre";
    std::get<Split>(split_doors.root.content).sliding = glass_doors;
    project.cabinets = {same, shelves_only, split_doors};
    Plinth plinth;
    plinth.material = "chêne";  // letter case counts
    project.plinths = {plinth};

    struct Case {
        std::string name;
        std::size_t uses;
    };
    // "Chêne" is 5 slots of the first cabinet, 1 door of the second and 5 slots of the third: 11.
    // The lower-case plinth and the name with a trailing space are counted apart.
    for (const Case& c : {Case{"Chêne", 11}, Case{"Blanc", 5}, Case{"Noyer", 0}, Case{"Verre", 1}, Case{"chêne", 1},
                          Case{"Chêne ", 0}}) {
        // The counter holds the name it looks for and its running total, so each name needs a
        // fresh one and its own walk.
        MaterialUseCount uses{c.name};
        visit_material_refs(project, [&](const std::string& text) { count_material_uses(uses, text); });
        EXPECT_EQ(uses.count, c.uses) << c.name;
    }
}

}  // namespace
}  // namespace vq
