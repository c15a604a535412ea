/*
 * Checks that a list of operations done by hand becomes a titled checklist with one tick-box line
 * per entry, in French and in English. Both tests feed the same sample entry and set the language
 * through a scoped override, since title, heading and piece name depend on it.
 */
#include "export/machining/manual_checklist.h"

#include <gtest/gtest.h>

#include "format/language.h"

namespace vq {
namespace manual_checklist_test {

const ManualOperation entry{"Bas 60", "Joue gauche", "Joue gauche_12_f1 : à la lamelleuse", 2, 12};

TEST(ManualMachiningChecklist, OneCheckBoxLinePerOperation) {
    const LanguageOverride french(Language::French);
    // The same entry twice still gives two lines: equal operations are not merged.
    const ManualMachiningChecklist checklist = manual_machining_checklist("Cuisine", std::vector{entry, entry});
    EXPECT_EQ(checklist.title, "Cuisine — Usinages à faire à la main");
    EXPECT_EQ(checklist.heading, "Usinages à faire à la main");
    EXPECT_NE(checklist.note.find("calque ONGLET"), std::string::npos);
    ASSERT_EQ(checklist.lines.size(), 2u);
    EXPECT_EQ(checklist.lines[0], "[  ] N° 12 — Bas 60 — Joue gauche (×2) : Joue gauche_12_f1 : à la lamelleuse");
    EXPECT_EQ(manual_operation_line(entry), "N° 12 — Bas 60 — Joue gauche (×2) : Joue gauche_12_f1 : à la lamelleuse");
    EXPECT_TRUE(manual_machining_checklist("Cuisine", {}).lines.empty());
}

TEST(ManualMachiningChecklist, PieceAndFixedTextsTranslatedCabinetAndOperationKept) {
    const LanguageOverride english(Language::English);
    const ManualMachiningChecklist checklist = manual_machining_checklist("Cuisine", std::vector{entry});
    EXPECT_EQ(checklist.heading.find("Usinages"), std::string::npos) << checklist.heading;
    const std::string& line = checklist.lines[0];
    EXPECT_TRUE(line.starts_with("[  ]")) << line;
    // The search includes " (×" because the untranslated operation text also begins with "Joue
    // gauche" and would match the bare name.
    EXPECT_EQ(line.find("Joue gauche (×"), std::string::npos) << line;
    EXPECT_NE(line.find("Bas 60"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(": Joue gauche_12_f1 : à la lamelleuse")) << line;
}

}  // namespace manual_checklist_test
}  // namespace vq
