/*
 * Checks that business rules survive the trip to JSON text and back, and that a bad file leaves
 * the hardware library as it was. The export is compared with a text written by hand, then fed
 * back through the import. Accepted and refused inputs sit in tables, and each case runs on a
 * fresh default library, so no case depends on another. The import is expected to read the text
 * first, then check the format word, the range of each value and last the order of paired minimums
 * and maximums. The first failure ends the import with one message.
 */
#include "bilan/rules_file.h"

#include <gtest/gtest.h>

#include <string>

#include "bilan/business_rules.h"
#include "format/language.h"
#include "model/default_catalogue.h"
#include "model/hardware.h"

namespace vq::rules_file_test {

// The export of the built-in rules, written out by hand from the rule table:
// keys in ascending byte order, each default with its ".0" when whole.
const std::string default_export = R"({
  "format": "corvalinde-regles",
  "version": 1,
  "regles": {
    "charniere.grille": 32.0,
    "charniere.pas_hauteur": 400.0,
    "charniere.porte_haute": 2000.0,
    "charniere.porte_large": 600.0,
    "electro.evier_eau": 1500.0,
    "electro.froid_four": 50.0,
    "electro.hotte_max": 750.0,
    "electro.hotte_min": 650.0,
    "electro.lave_vaisselle_evier": 1200.0,
    "electro.plan_cote_plaque": 300.0,
    "electro.plaque_fenetre": 700.0,
    "electro.triangle_max": 7000.0,
    "electro.triangle_min": 4000.0,
    "electro.ventilation_plaque": 20.0,
    "ergonomie.coef_plan": 0.55,
    "ergonomie.etagere_haute": 1900.0,
    "ergonomie.prise_max": 1500.0,
    "ergonomie.prise_min": 700.0,
    "ergonomie.taille": 1700.0,
    "ergonomie.tiroir_bas": 150.0,
    "ergonomie.tolerance_plan": 50.0,
    "fixation.anti_basculement": 1500.0,
    "fixation.ecart_vis_rail": 400.0,
    "fixation.elancement": 2.0,
    "poids.pas_charniere": 5.0,
    "poids.poignees": 0.2,
    "poids.porte_lourde": 25.0,
    "portee.contreplaque": 1.2,
    "portee.erreur": 1.3,
    "portee.fleche": 200.0,
    "portee.massif": 1.3,
    "portee.mdf": 1.05,
    "portee.raidisseur": 1.25
  }
})";

// The whole text is compared byte for byte, so indentation, key order, the ".0" of whole values
// and the lack of a final newline are all part of what is fixed here. A new rule or a changed
// default must also be entered in the expected text.
TEST(RulesFileExport, DefaultRulesAsWrittenByHand) {
    EXPECT_EQ(export_business_rules(default_hardware_library()), default_export);
}

// Two values are moved off their defaults first (0.55 to 0.6 and 1.05 to 1.1). With untouched
// defaults, an import that did nothing would still pass the second half of the test.
TEST(RulesFileImport, ExportedFileRoundTrips) {
    HardwareLibrary source = default_hardware_library();
    ASSERT_TRUE(set_business_rule(source, "portee.mdf", 1.1).has_value());
    ASSERT_TRUE(set_business_rule(source, "ergonomie.coef_plan", 0.6).has_value());
    const std::string text = export_business_rules(source);

    HardwareLibrary same = source;
    const auto into_same = import_business_rules(same, text);
    ASSERT_TRUE(into_same.has_value()) << into_same.error();
    // The count is of known keys read, not of values that changed: all 33 rules are counted
    // although the target already holds the same numbers. The empty list says that no key was
    // unknown.
    EXPECT_EQ(*into_same, (RulesImport{33, {}}));
    EXPECT_EQ(same, source);

    HardwareLibrary other = default_hardware_library();
    ASSERT_TRUE(import_business_rules(other, text).has_value());
    // Only the rule values are compared here, since the file carries nothing else of the library.
    EXPECT_EQ(rule_values(other), rule_values(source));
}

// One text the import must take, with the summary it must return.
struct Accepted {
    const char* what;
    std::string text;
    // Number of rules applied, then the unknown keys. These come in ascending byte order, not file
    // order: "zeta.x" is written first in its case but listed last, and the capital of
    // "Charniere.grille" puts it before "alpha".
    RulesImport result;
};

// Shows how tolerant the reading is. Two format words pass, and so do versions from 0 up to the
// largest 32-bit number. The three members may come in any order, beside an extra one, or as a
// plain array in the order format, version, rules. Unknown rule keys are reported and do not stop
// the known ones from being applied.
TEST(RulesFileImport, AcceptedForms) {
    // The UTF-8 byte-order mark. One case puts two in a row ahead of the text, so skipping a
    // single mark is not enough.
    const std::string bom = "\xEF\xBB\xBF";
    const Accepted cases[] = {
        {"empty rules", R"({"format": "corvalinde-regles", "version": 1, "regles": {}})", {0, {}}},
        {"earlier format word, version 0", R"({"format": "garrowind-regles", "version": 0, "regles": {}})", {0, {}}},
        {"version 7, integer value", R"({"format": "corvalinde-regles", "version": 7, "regles": {"charniere.grille": 40}})",
         {1, {}}},
        {"largest version", R"({"format":"corvalinde-regles","version":4294967295,"regles":{}})", {0, {}}},
        {"byte-order marks and blanks",
         bom + bom + " \n" + R"({"format": "corvalinde-regles", "version": 1, "regles": {}})" + "\n\t ", {0, {}}},
        {"other order, extra member",
         R"({"regles": {"charniere.grille": 40.0}, "commentaire": "atelier", "version": 1, "format": "corvalinde-regles"})",
         {1, {}}},
        {"array form", R"(["corvalinde-regles", 1, {"charniere.grille": 40.0}])", {1, {}}},
        {"unknown keys among valid ones",
         R"({"format": "corvalinde-regles", "version": 1, "regles": {"zeta.x": 1, "charniere.grille": 40,
            "Charniere.grille": 2, "alpha": 3, "ergonomie.taille": 1800}})",
         {2, {"Charniere.grille", "alpha", "zeta.x"}}},
        {"a key twice keeps the last value",
         R"({"format": "corvalinde-regles", "version": 1, "regles": {"charniere.grille": 99, "charniere.grille": 40}})",
         {1, {}}},
    };
    for (const Accepted& c : cases) {
        HardwareLibrary library = default_hardware_library();
        const auto result = import_business_rules(library, c.text);
        // The streamed error() is evaluated only when the assertion fails, which is when the
        // result does hold an error.
        ASSERT_TRUE(result.has_value()) << c.what << ": " << result.error();
        EXPECT_EQ(*result, c.result) << c.what;
        // Each case that applies a rule sets "charniere.grille" to 40, away from its default of
        // 32, so this one field shows that the value reached the library. A new case with a count
        // above zero must do the same.
        if (c.result.applied > 0) {
            EXPECT_EQ(library.hinge_chart.grid_pitch, 40) << c.what;
        }
    }
}

// One text the import must refuse, with the exact French message the user gets.
struct Refused {
    const char* what;
    std::string text;
    std::string message;
};

std::string unreadable(const std::string& description) {
    return "Fichier de règles illisible (" + description +
           "). Choisissez un fichier exporté depuis Règles métier.";
}

// Used when the text has the right structure but the format word is not an accepted one. Letter
// case counts, and no position is given.
const std::string not_rules =
    "Ce fichier n'est pas un fichier de règles métier. Choisissez un fichier exporté depuis Règles métier.";
// Comes after the range checks, when each value is acceptable alone but a pair is not. Setting
// "electro.hotte_min" to 800 while the library keeps its maximum of 750 gives this message.
const std::string inconsistent = "Règles incohérentes (un minimum dépasse son maximum). Rien n'a été importé.";

TEST(RulesFileImport, EveryMalformedFormRefusedAndNothingChanges) {
    // The expected messages are French, so the language is fixed for as long as this object lives,
    // here the whole test.
    const LanguageOverride french(Language::French);
    // Columns count characters from 1: the reader stands on the last character it
    // read (the colon after a repeated key, the first trailing character).
    const Refused cases[] = {
        {"not JSON", "regles", unreadable("expected value at line 1 column 1")},
        {"empty text", "", unreadable("EOF while parsing a value at line 1 column 0")},
        {"text after the object", R"({"format":"corvalinde-regles","version":1,"regles":{}} x)",
         unreadable("trailing characters at line 1 column 56")},
        {"missing member", R"({"format":"corvalinde-regles","version":1})",
         unreadable("missing field `regles` at line 1 column 42")},
        {"repeated member", R"({"format":"corvalinde-regles","format":"corvalinde-regles","version":1,"regles":{}})",
         unreadable("duplicate field `format` at line 1 column 38")},
        {"format not text", R"({"format":1,"version":1,"regles":{}})",
         unreadable("invalid type: integer `1`, expected a string at line 1 column 11")},
        {"negative version", R"({"format":"corvalinde-regles","version":-1,"regles":{}})",
         unreadable("invalid value: integer `-1`, expected u32 at line 1 column 42")},
        {"decimal version", R"({"format":"corvalinde-regles","version":1.5,"regles":{}})",
         unreadable("invalid type: floating point `1.5`, expected u32 at line 1 column 43")},
        {"whole-number decimal version", R"({"format":"corvalinde-regles","version":1.0,"regles":{}})",
         unreadable("invalid type: floating point `1.0`, expected u32 at line 1 column 43")},
        {"version past 32 bits", R"({"format":"corvalinde-regles","version":4294967296,"regles":{}})",
         unreadable("invalid value: integer `4294967296`, expected u32 at line 1 column 50")},
        {"version as text", R"({"format":"corvalinde-regles","version":"1","regles":{}})",
         unreadable("invalid type: string \"1\", expected u32 at line 1 column 43")},
        {"rules not an object", R"({"format":"corvalinde-regles","version":1,"regles":[]})",
         unreadable("invalid type: sequence, expected a map at line 1 column 52")},
        {"value as text", R"({"format":"corvalinde-regles","version":1,"regles":{"electro.evier_eau":"1500"}})",
         unreadable("invalid type: string \"1500\", expected f64 at line 1 column 78")},
        {"value null", R"({"format":"corvalinde-regles","version":1,"regles":{"electro.evier_eau":null}})",
         unreadable("invalid type: null, expected f64 at line 1 column 76")},
        {"value true", R"({"format":"corvalinde-regles","version":1,"regles":{"electro.evier_eau":true}})",
         unreadable("invalid type: boolean `true`, expected f64 at line 1 column 76")},
        {"value an array", R"({"format":"corvalinde-regles","version":1,"regles":{"charniere.grille":[1]}})",
         unreadable("invalid type: sequence, expected f64 at line 1 column 72")},
        {"value beyond any number", R"({"format":"corvalinde-regles","version":1,"regles":{"charniere.grille":1e400}})",
         unreadable("number out of range at line 1 column 76")},
        {"not an object", "42", unreadable("invalid type: integer `42`, expected struct Fichier at line 1 column 2")},
        {"array form short of a member", R"(["corvalinde-regles",1])",
         unreadable("invalid length 2, expected struct Fichier with 3 elements at line 1 column 23")},
        {"only byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF", unreadable("EOF while parsing a value at line 1 column 0")},
        {"other format word", R"({"format":"corvalinde-library","version":1,"regles":{}})", not_rules},
        {"format in other letter case", R"({"format":"Corvalinde-Regles","version":1,"regles":{}})", not_rules},
        {"two values out of range, first in key order named",
         R"({"format":"corvalinde-regles","version":1,"regles":{"portee.mdf":9,"charniere.grille":32,
            "ergonomie.taille":900}})",
         "« Taille de l'utilisateur » : 900 mm hors limites (1\u00a0000 à 2\u00a0300 mm). Rien n'a été importé."},
        {"value just under its bound",
         R"({"format":"corvalinde-regles","version":1,"regles":{"portee.erreur":0.999}})",
         "« Dépassement qui devient une erreur » : 0,999 × hors limites (1 à 3 ×). Rien n'a été importé."},
        {"hood minimum above the current maximum",
         R"({"format":"corvalinde-regles","version":1,"regles":{"electro.hotte_min":800}})", inconsistent},
    };
    for (const Refused& c : cases) {
        HardwareLibrary library = default_hardware_library();
        // A full copy, so the last comparison also catches a change to a field that the file never
        // mentions.
        const HardwareLibrary before = library;
        const auto result = import_business_rules(library, c.text);
        // Ends the test at the first text wrongly accepted, because error() must not be read from
        // a result that holds a value.
        ASSERT_FALSE(result.has_value()) << c.what;
        EXPECT_EQ(result.error(), c.message) << c.what;
        EXPECT_EQ(library, before) << c.what;
    }
}

// The pair is judged on its final values. Against the old maximum of 750 the new minimum of 800
// would be refused, but 800 and 900 together are in order.
TEST(RulesFileImport, BothBoundsOfAPairMoveTogether) {
    HardwareLibrary library = default_hardware_library();
    const auto result = import_business_rules(
        library, R"({"format":"corvalinde-regles","version":1,"regles":{"electro.hotte_min":800,"electro.hotte_max":900}})");
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(library.seuils_implantation.hotte_min, 800);
    EXPECT_EQ(library.seuils_implantation.hotte_max, 900);
}

TEST(RulesFileImport, InconsistentLibraryNeedsTheFileToPutThePairRight) {
    const LanguageOverride french(Language::French);
    HardwareLibrary library = default_hardware_library();
    // Written straight to the field, since the test needs a library that is already inconsistent
    // before the import starts.
    library.seuils_implantation.hotte_max = 600;  // below the minimum 650
    const auto unrelated = import_business_rules(
        library, R"({"format":"corvalinde-regles","version":1,"regles":{"ergonomie.taille":1800}})");
    // 1800 is a valid height, yet the file is refused: the pair check covers the library as it
    // would be after the import, including pairs the file leaves alone, and 600 is still under
    // 650.
    ASSERT_FALSE(unrelated.has_value());
    EXPECT_EQ(unrelated.error(), inconsistent);
    EXPECT_EQ(library.ergonomie.taille, 1700);
    // The refused import left the maximum at 600, so this file starts from the same bad state. Its
    // 700 is above the minimum of 650, which settles the pair and lets the import through.
    ASSERT_TRUE(import_business_rules(
                    library, R"({"format":"corvalinde-regles","version":1,"regles":{"electro.hotte_max":700}})")
                    .has_value());
    EXPECT_EQ(library.seuils_implantation.hotte_max, 700);
}

}  // namespace vq::rules_file_test
