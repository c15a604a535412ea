/*
 * Checks the text side of materials: folding a name for search, reading and writing the keywords
 * of edge kinds and roles, labels per language, and replacing a name held in a slot. The
 * strictness differs on purpose between the readers: an edge kind is read trimmed and in any
 * letter case, a role just as it is spelled. Each keyword is also taken back through its reader,
 * so that the two directions stay in step.
 */
#include "materials/material_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "format/language.h"
#include "materials/material_refs.h"
#include "model/project.h"

namespace vq {
namespace material_labels_test {

// Folding lowers the letters, drops the accents, turns hyphens and underscores into spaces, keeps
// one space of a run and trims both ends. So "Chêne_Naturel--19 mm" and "chene naturel 19 mm" meet
// in one search key.
TEST(NormalizeForSearch, FoldsAsSearchesNeed) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"  Chêne_Naturel--19 mm ", "chene naturel 19 mm"},
        {"Straße", "strase"},
        {"ÉRABLE", "erable"},
        {"-_-__", ""},
        {"Œuvre", "œuvre"},  // œ is not decomposed
        {"a\tb", "a\tb"},
        {"a \t b", "a \t b"},  // the tab is not a separator, so the second space follows no space
        {"\u00A0Ñandú Ã Å Ç Ì Ò Ù\u3000", "nandu a a c i o u"},
        {"æ ø ý ÿ ð þ", "æ ø ý ÿ ð þ"},
        {"x-_", "x"},  // the space that a trailing hyphen leaves is removed
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(normalize_for_search(c.text), c.folded) << c.text;
}

TEST(EdgeKindKeywords, ReadTrimmedInAnyCase) {
    EXPECT_EQ(parse_edge_kind("  laser \t"), EdgeKind::Laser);
    EXPECT_EQ(parse_edge_kind("LASER"), EdgeKind::Laser);
    EXPECT_EQ(parse_edge_kind("Veneer"), EdgeKind::Veneer);
    // The whole text must be a keyword: "abs2" begins like one and still gives no kind.
    for (const char* text : {"Placage bois", "abs2", "", "Mélaminé thermocollant"})
        EXPECT_EQ(parse_edge_kind(text), std::nullopt) << text;
    for (EdgeKind kind : {EdgeKind::Abs, EdgeKind::Pvc, EdgeKind::Melamine, EdgeKind::Veneer, EdgeKind::Solid,
                          EdgeKind::Laser})
        EXPECT_EQ(parse_edge_kind(edge_kind_keyword(kind)), kind);
}

TEST(MaterialRoleKeywords, NameEachRoleExactly) {
    const std::pair<std::string_view, MaterialRole> roles[] = {
        {"fronts", MaterialRole::Fronts},           {"body", MaterialRole::Body},
        {"back", MaterialRole::Back},               {"drawer_inner", MaterialRole::DrawerInner},
        {"drawer_bottom", MaterialRole::DrawerBottom}, {"plinth", MaterialRole::Plinth},
        {"everything", MaterialRole::Everything},
    };
    // Both directions are checked from one table. The table is written by hand, so a new role must
    // be added to it to be covered.
    for (const auto& [keyword, role] : roles) {
        EXPECT_EQ(parse_material_role(keyword), role) << keyword;
        EXPECT_EQ(material_role_keyword(role), keyword);
    }
    // Unlike edge kinds, a capital letter or a leading space is enough to refuse a role.
    for (std::string_view text : {"", "Body", " body", "plinths", "Plinthes"})
        EXPECT_EQ(parse_material_role(text), std::nullopt) << text;
}

TEST(MaterialLabels, TranslatedIntoTheCurrentLanguage) {
    EXPECT_EQ(edge_kind_label(EdgeKind::Laser), "Laser (sans joint)");
    EXPECT_EQ(material_role_label(MaterialRole::DrawerBottom), "Fonds de tiroir");
    // A named object, so that it lives to the end of the test and the labels below are read in
    // English. The two above are read before it, in French.
    const LanguageOverride english(Language::English);
    EXPECT_EQ(material_role_label(MaterialRole::Everything), "Everything (fronts, carcass, backs, drawers, plinths)");
    EXPECT_EQ(material_role_label(MaterialRole::Body), "Cabinet body (carcass)");
    EXPECT_EQ(edge_kind_label(EdgeKind::Veneer), "Wood veneer");
    EXPECT_EQ(edge_kind_label(EdgeKind::Abs), "ABS");
}

TEST(RenameMaterialSlot, OnlyExactNames) {
    Project project;
    project.cabinets.resize(2);
    project.cabinets[0].materials.body = "Mélaminé blanc 19mm";
    // The trailing space makes this another name, so the rename must leave it alone.
    project.cabinets[0].materials.back = "Mélaminé blanc 19mm ";
    project.cabinets[1].materials.faces = "Mélaminé blanc 19mm";
    // The visitor receives the stored strings by reference; the rename therefore changes the
    // project itself, in both cabinets.
    visit_material_refs(project, [](std::string& slot) {
        rename_material_slot(slot, "Mélaminé blanc 19mm", "Blanc perle 19mm");
    });
    EXPECT_EQ(project.cabinets[0].materials.body, "Blanc perle 19mm");
    EXPECT_EQ(project.cabinets[0].materials.back, "Mélaminé blanc 19mm ");
    EXPECT_EQ(project.cabinets[1].materials.faces, "Blanc perle 19mm");
}

}  // namespace material_labels_test
}  // namespace vq
