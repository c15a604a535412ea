/*
 * Checks how a loaded project is made consistent in place, and that each change is reported as a
 * correction giving the element, the problem, the old value and the new one. The builders below
 * make small elements that already agree with a one-panel library, so a test spoils just the
 * identifiers or material names it is about. validate_project then runs on the project, and the
 * tests compare both the list of corrections and the changed project. Since the corrections are
 * worded in the current language, the tests that compare their text hold a LanguageOverride while
 * they run. The last test covers the one refusal: elements that need a material when the library
 * has no panel to offer.
 */
#include "project/validation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "../model/record_builders.h"
#include "format/language.h"
#include "model/project.h"

namespace vq {
namespace validation_test {

using test::panel;

EdgeMaterial band(std::string name) {
    EdgeMaterial e;
    e.name = std::move(name);
    return e;
}

// A cabinet whose five required slots name `material`.
Cabinet cabinet(std::uint32_t id, std::string name, const std::string& material = "Blanc 19") {
    Cabinet c;
    c.id = id;
    c.name = std::move(name);
    // The first five slots must name a material. The last three stay unset, so they give no
    // correction unless a test fills them.
    c.materials = {material, material, material, material, material, std::nullopt, std::nullopt, std::nullopt};
    return c;
}

Plinth plinth(std::uint32_t id, std::string name, std::string material = "Blanc 19") {
    Plinth p;
    p.id = id;
    p.name = std::move(name);
    p.material = std::move(material);
    return p;
}

SimplePanel free_panel(std::uint32_t id, std::string name, std::string material = "Blanc 19") {
    SimplePanel p;
    p.id = id;
    p.name = std::move(name);
    p.material = std::move(material);
    return p;
}

// No name is set, so a correction refers to an appliance by its number, as in "Appareil « 5 »".
Appliance appliance(std::uint32_t id) {
    Appliance a;
    a.id = id;
    return a;
}

// Holds the material that the builders use by default, so elements made without a material
// argument bring no material corrections into a test about identifiers.
Project project_with_library() {
    Project project;
    project.library.panels = {panel("Blanc 19")};
    project.library.edges = {band("Chant blanc")};
    return project;
}

// Works for any element type with an `id` and keeps the order of the collection, so a test can
// tell which of two duplicates was renumbered.
template <class T>
std::vector<std::uint32_t> ids_of(const std::vector<T>& elements) {
    std::vector<std::uint32_t> ids;
    for (const T& element : elements) ids.push_back(element.id);
    return ids;
}

TEST(ValidateProject, RenumbersDuplicateIdentifiersPerCollection) {
    LanguageOverride french(Language::French);
    Project project = project_with_library();
    // The first holder keeps its identifier and the later one gets the largest of its collection
    // plus one: with 3, 3, 7 and the 4 added below, the second 3 becomes 8.
    project.cabinets = {cabinet(3, "Bas 60"), cabinet(3, "Haut 40"), cabinet(7, "Colonne")};
    project.panels = {free_panel(4, "Étagère"), free_panel(9, "Plan")};  // a cabinet 4 elsewhere is no duplicate
    // Zero is an identifier like the others: the first plinth keeps it and the next ones get 1, 2
    // and 3, the largest growing with each new number.
    project.plinths = {plinth(0, "P1"), plinth(0, "P2"), plinth(0, "P3"), plinth(0, "P4")};
    project.appliances = {appliance(5), appliance(5)};
    project.cabinets.push_back(cabinet(4, "Angle"));

    const auto corrections = validate_project(project);
    ASSERT_TRUE(corrections.has_value());
    // The order counts in this comparison: cabinets come before plinths and plinths before
    // appliances, and within a collection the corrections follow the order of the elements.
    const std::vector<Correction> expected = {
        {"Meuble « Haut 40 »", "Identifiant en double", "3", "8"},
        {"Plinthe « P2 »", "Identifiant en double", "0", "1"},
        {"Plinthe « P3 »", "Identifiant en double", "0", "2"},
        {"Plinthe « P4 »", "Identifiant en double", "0", "3"},
        {"Appareil « 5 »", "Identifiant en double", "5", "6"},
    };
    EXPECT_EQ(*corrections, expected);
    EXPECT_EQ(ids_of(project.cabinets), (std::vector<std::uint32_t>{3, 8, 7, 4}));
    EXPECT_EQ(ids_of(project.panels), (std::vector<std::uint32_t>{4, 9}));
    EXPECT_EQ(ids_of(project.plinths), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(ids_of(project.appliances), (std::vector<std::uint32_t>{5, 6}));
}

// Two compartments of one id were one for the window's selection and gave
// their parts one identifier; ids repeat freely between cabinets.
TEST(ValidateProject, RenumbersRepeatedZonesWithinEachCabinet) {
    LanguageOverride french(Language::French);
    const auto zone = [](std::uint32_t id, std::string label) {
        Zone z;
        z.id = id;
        z.label = std::move(label);
        return z;
    };
    // Takes the children by value so that they can be moved into the parts. The zone gets the
    // label "Z" and its number, which the corrections show.
    const auto split = [&zone](std::uint32_t id, std::vector<Zone> children) {
        Zone z = zone(id, "Z" + std::to_string(id));
        Split parts;
        for (Zone& child : children) parts.parts.push_back({PartSize{}, std::move(child)});
        z.content = std::move(parts);
        return z;
    };
    Project project = project_with_library();
    project.cabinets = {cabinet(1, "Bas 60"), cabinet(2, "Haut 40")};
    // The walk goes down into a split before its next sibling: 1, 2, 3, then the inner 2, 4 and
    // the last 3. The largest number is 4, so the inner "Bas" becomes 5 and the last zone 6.
    project.cabinets[0].root =
        split(1, {zone(2, "Haut"), split(3, {zone(2, "Bas"), zone(4, "Milieu")}), zone(3, "Z3")});
    // Uses 1, 2 and 3 again on purpose: a search across cabinets would report them as duplicates.
    project.cabinets[1].root = split(1, {zone(2, "Gauche"), zone(3, "Droite")});
    const Cabinet untouched = project.cabinets[1];

    const auto corrections = validate_project(project);
    ASSERT_TRUE(corrections.has_value());
    const std::vector<Correction> expected = {
        {"Meuble « Bas 60 », Compartiment « Bas »", "Identifiant en double", "2", "5"},
        {"Meuble « Bas 60 », Compartiment « Z3 »", "Identifiant en double", "3", "6"},
    };
    EXPECT_EQ(*corrections, expected);
    const Split& top = std::get<Split>(project.cabinets[0].root.content);
    EXPECT_EQ(std::get<Split>(top.parts[1].zone.content).parts[0].zone.id, 5u);
    // The split 3 and the last zone are both labelled "Z3", so the correction alone does not tell
    // which one changed; the position in the tree does.
    EXPECT_EQ(top.parts[2].zone.id, 6u);
    EXPECT_EQ(project.cabinets[1], untouched);
}

TEST(ValidateProject, KeepsIdentifiersUniquePastTheLargestIdentifier) {
    constexpr std::uint32_t max = std::numeric_limits<std::uint32_t>::max();
    Project project = project_with_library();
    // The largest value is already taken, so "largest plus one" would wrap round to 0, which is
    // taken too. The two repeated appliances have to receive numbers that are free.
    project.appliances = {appliance(max - 1), appliance(max - 1), appliance(max - 1), appliance(0), appliance(max)};
    ASSERT_TRUE(validate_project(project).has_value());
    const std::vector<std::uint32_t> ids = ids_of(project.appliances);
    // The new numbers themselves are left open: a set as large as the list proves that none
    // repeats. The checks below it pin the three appliances that must keep theirs, including those
    // that come after the duplicates.
    EXPECT_EQ(std::set<std::uint32_t>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(ids[0], max - 1);
    EXPECT_EQ(ids[3], 0u);
    EXPECT_EQ(ids[4], max);
}

TEST(ValidateProject, ReplacesMissingMaterialsAndClearsMissingEdgeBands) {
    LanguageOverride french(Language::French);
    Project project;
    // The first two are excluded: the third is the fallback, but lookups still find the excluded ones.
    project.library.panels = {panel("Verre décor", true), panel("Miroir", true), panel("Chêne 19"), panel("Blanc 19")};
    project.library.edges = {band("Chant chêne")};

    Cabinet bas = cabinet(1, "Bas 60");
    // An excluded material still exists in the library, so naming it is no error and the body
    // keeps it.
    bas.materials.body = "Verre décor";
    bas.materials.back = "blanc 19";  // letter case counts
    bas.materials.drawer_bottom = "Fond gris";
    bas.materials.shelves = "Étagère 22";
    bas.materials.drawer_box = "Inconnu";  // not looked at
    // Four situations in one record: a known band that stays, an unknown one that is cleared, an
    // unset one, and the explicit "no band".
    bas.edges = {"Chant chêne", "Chant noir", false, false, std::nullopt, ""};
    Cabinet haut = cabinet(2, "Haut 40", "Chêne 19");
    haut.edges.inner = "Chant gris";
    project.cabinets = {bas, haut};
    project.panels = {free_panel(1, "Plan", "Stratifié")};
    project.plinths = {plinth(1, "Plinthe cuisine", "Alu")};

    const auto corrections = validate_project(project);
    ASSERT_TRUE(corrections.has_value());
    // Drawer bottom and shelves share one wording, so their two corrections differ just by the old
    // name. A missing material is replaced by the fallback, while a missing edge band is removed
    // and reported as "sans chant".
    const std::vector<Correction> expected = {
        {"Meuble « Bas 60 »", "Matériau absent de la bibliothèque (fond)", "blanc 19", "Chêne 19"},
        {"Meuble « Bas 60 »", "Matériau absent de la bibliothèque (fond de tiroir, étagères)", "Fond gris", "Chêne 19"},
        {"Meuble « Bas 60 »", "Matériau absent de la bibliothèque (fond de tiroir, étagères)", "Étagère 22",
         "Chêne 19"},
        {"Meuble « Bas 60 »", "Chant absent de la bibliothèque", "Chant noir", "sans chant"},
        {"Meuble « Haut 40 »", "Chant absent de la bibliothèque", "Chant gris", "sans chant"},
        {"Panneau « Plan »", "Matériau absent de la bibliothèque (panneau)", "Stratifié", "Chêne 19"},
        {"Plinthe « Plinthe cuisine »", "Matériau absent de la bibliothèque (plinthe)", "Alu", "Chêne 19"},
    };
    EXPECT_EQ(*corrections, expected);

    const Cabinet& fixed = project.cabinets[0];
    EXPECT_EQ(fixed.materials.body, "Verre décor");
    EXPECT_EQ(fixed.materials.back, "Chêne 19");
    EXPECT_EQ(fixed.materials.drawer_bottom, "Chêne 19");
    EXPECT_EQ(fixed.materials.shelves, "Chêne 19");
    EXPECT_EQ(fixed.materials.drawer_box, "Inconnu");
    EXPECT_EQ(fixed.edges.body_front, "Chant chêne");
    EXPECT_FALSE(fixed.edges.faces.has_value());
    EXPECT_EQ(fixed.edges.hidden, "");  // the explicit "no band" stays as it is
    EXPECT_FALSE(project.cabinets[1].edges.inner.has_value());
    EXPECT_EQ(project.panels[0].material, "Chêne 19");
    EXPECT_EQ(project.plinths[0].material, "Chêne 19");

    // The result is consistent: a second pass finds nothing to correct.
    const Project once = project;
    // Corrections that caused new ones would show here, as would a pass that changes the project
    // without reporting it.
    const auto again = validate_project(project);
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(project, once);
}

TEST(ValidateProject, FallsBackOnAnExcludedMaterialWhenAllAreExcluded) {
    Project project;
    // With no panel left that is not excluded, the first of the library serves, so the element
    // still gets a material that exists.
    project.library.panels = {panel("Verre", true), panel("Miroir", true)};
    project.panels = {free_panel(1, "Tablette", "Absent")};
    ASSERT_TRUE(validate_project(project).has_value());
    EXPECT_EQ(project.panels[0].material, "Verre");
}

TEST(ValidateProject, WritesItsCorrectionsInTheCurrentLanguage) {
    LanguageOverride english(Language::English);
    Project project;
    project.library.panels = {panel("Blanc 19")};
    project.cabinets = {cabinet(1, "Bas", "Noir"), cabinet(1, "Haut")};
    const auto corrections = validate_project(project);
    ASSERT_TRUE(corrections.has_value());
    // One correction for the repeated identifier and five for the required slots of "Bas", which
    // all name "Noir". "Haut" names a material of the library and adds none.
    ASSERT_EQ(corrections->size(), 6u);
    EXPECT_EQ((*corrections)[0], (Correction{"Cabinet « Haut »", "Duplicate identifier", "1", "2"}));
    EXPECT_EQ((*corrections)[1],
              (Correction{"Cabinet “Bas”", "Material missing from the library (carcass)", "Noir", "Blanc 19"}));
}

TEST(ValidateProject, RefusesAProjectWhoseLibraryHasNoSheetMaterial) {
    LanguageOverride french(Language::French);
    const std::string refusal =
        "Bibliothèque de matériaux vide : aucun panneau pour fabriquer les pièces du projet. Importez une "
        "bibliothèque (.qdlib) dans un nouveau projet puis recopiez les meubles.";

    Project empty;  // nothing refers to a material: nothing to refuse
    // The repeated identifier shows that an empty library does not stop the validation: the single
    // correction is still made.
    empty.appliances = {appliance(1), appliance(1)};
    const auto fine = validate_project(empty);
    ASSERT_TRUE(fine.has_value());
    EXPECT_EQ(fine->size(), 1u);

    // One element per turn, so that cabinets, panels and plinths are each shown to cause the
    // refusal on their own. "Blanc 19" is not in the empty library, and there is no panel to fall
    // back on.
    for (int element = 0; element < 3; ++element) {
        Project project;
        if (element == 0) project.cabinets = {cabinet(1, "Bas 60")};
        if (element == 1) project.panels = {free_panel(1, "Plan")};
        if (element == 2) project.plinths = {plinth(1, "Plinthe")};
        const auto refused = validate_project(project);
        ASSERT_FALSE(refused.has_value()) << element;
        EXPECT_EQ(refused.error().kind, CoreError::Kind::Invalid);
        EXPECT_EQ(refused.error().text, refusal);
    }
}

}  // namespace
}  // namespace vq
