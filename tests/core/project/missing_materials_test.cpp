// Missing sheet materials of an opened project, and the defaults of a library
// read from a file that leaves members out.

#include "project/missing_materials.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/record_builders.h"
#include "format/language.h"
#include "json/json_error.h"
#include "model/default_catalogue.h"
#include "model/material_library_json.h"
#include "tree_fixtures.h"

namespace vq {
namespace missing_materials_test {

using test::panel;

// The flag and the correction list are shared by the three calls, so their order matters: found
// first, nothing to fall back on second, replaced last. The last step cannot check the flag, which
// the second has already raised.
TEST(CheckMaterialReference, KeepsReplacesOrFlags) {
    LanguageOverride french(Language::French);
    const std::vector<PanelMaterial> panels = {panel("Chêne 19", true)};
    std::vector<Correction> corrections;
    bool missing = false;

    // A panel that is not manufactured still resolves the reference.
    std::string found = "Chêne 19";
    // A fallback is offered here too, and the match must win over it.
    check_material_reference(panels, "Blanc 19", missing, "Meuble « A »", "caisson", found, corrections);
    EXPECT_EQ(found, "Chêne 19");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(corrections.empty());

    std::string without_fallback = "Noyer";
    // With no fallback the reference keeps its unknown name and only the flag speaks; a correction
    // would claim a change that did not take place.
    check_material_reference(panels, std::nullopt, missing, "Meuble « A »", "caisson", without_fallback, corrections);
    EXPECT_TRUE(missing);
    EXPECT_EQ(without_fallback, "Noyer");
    EXPECT_TRUE(corrections.empty());

    std::string replaced = "Noyer";
    // The label "fond" ends up in brackets in the correction's field, which tells apart several
    // references of one object.
    check_material_reference(panels, "Blanc 19", missing, "Meuble « A »", "fond", replaced, corrections);
    EXPECT_EQ(replaced, "Blanc 19");
    EXPECT_EQ(
        corrections,
        (std::vector<Correction>{{"Meuble « A »", "Matériau absent de la bibliothèque (fond)", "Noyer", "Blanc 19"}}));
}

// Lookup is by exact text: a different case or a dropped accent counts as absent. Two references
// replaced by the same panel give two entries, in call order.
TEST(CheckMaterialReference, NamesCompareExactlyAndEachReferenceIsListed) {
    LanguageOverride english(Language::English);
    const std::vector<PanelMaterial> panels = {panel("Chêne 19"), panel("Blanc 19")};
    std::vector<Correction> corrections;
    bool missing = false;

    std::string other_case = "chêne 19";
    std::string without_accent = "Chene 19";
    check_material_reference(panels, "Blanc 19", missing, "Cabinet “A”", "carcass", other_case, corrections);
    check_material_reference(panels, "Blanc 19", missing, "Plinth “B”", "plinth", without_accent, corrections);
    // A replaced reference is settled, so it leaves the flag down.
    EXPECT_FALSE(missing);
    EXPECT_EQ(other_case, "Blanc 19");
    EXPECT_EQ(without_accent, "Blanc 19");
    EXPECT_EQ(corrections, (std::vector<Correction>{
                               {"Cabinet “A”", "Material missing from the library (carcass)", "chêne 19", "Blanc 19"},
                               {"Plinth “B”", "Material missing from the library (plinth)", "Chene 19", "Blanc 19"}}));
}

TEST(MaterialLibraryReading, MembersLeftOutTakeTheDefaultsOfANewLibrary) {
    const auto library = material_library_from_value(test::tree_of(R"({"panels": [], "edges": []})"));
    ASSERT_TRUE(library.has_value()) << json_error_text(library.error());
    EXPECT_EQ(library->hardware, default_hardware_library());
    EXPECT_EQ(library->machining, MachiningPrices{});
    // The literal pins the number itself; in the comparison with a default-built record above,
    // both sides could move together if the default changed.
    EXPECT_EQ(library->machining.calibrage_per_m, 0.1);
    EXPECT_EQ(library->pricing, PricingSettings{});
    EXPECT_EQ(library->handle_settings.handle, "Poignée barre 128 mm");
    EXPECT_EQ(library->shelf_clearance, 1.0);
    EXPECT_TRUE(library->edge_matching.auto_match);
    EXPECT_FALSE(library->market_memo || library->price_entry);
    EXPECT_TRUE(library->market_origins.empty());
}

// An empty object lacks both lists and the error names `panels`, which shows which is looked for
// first. The last case has both: a member that may be left out must still have the right type when
// it is present.
TEST(MaterialLibraryReading, PanelsAndEdgesAreRequiredPanelsFirst) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c :
         {Case{R"({"edges": []})", "missing field `panels`"}, Case{R"({"panels": []})", "missing field `edges`"},
          Case{"{}", "missing field `panels`"},
          Case{R"({"panels": [], "edges": [], "edge_trim": "0"})", R"(invalid type: string "0", expected f64)"}}) {
        const auto library = material_library_from_value(test::tree_of(c.text));
        ASSERT_FALSE(library.has_value()) << c.text;
        EXPECT_EQ(json_error_text(library.error()), c.error) << c.text;
    }
}

}  // namespace
}  // namespace vq
