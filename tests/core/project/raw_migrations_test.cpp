/*
 * Runs the migrations of a parsed project tree for different format versions and checks two
 * results: the tree, which is edited in place, and the list of notices returned. The broad cases
 * start from one fixture and compare with its migrated twin, while the odd shapes come from short
 * JSON texts parsed on the spot. Since the notices are worded in the current language, tests that
 * compare exact French text set that language first. The last two tests call the helpers for
 * finishing parts and decor entries directly.
 */
#include "project/raw_migrations.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "format/language.h"
#include "tree_fixtures.h"

namespace vq {
namespace raw_migrations_test {

// The counts in these three notices (3, 2 and 2) are those of version2.json, so a change to the
// cabinets, light rails or plants of that fixture has to be carried over here.
const std::string shelves_notice =
    "Étagères mobiles de 3 meuble(s) : jeu de 1 mm par côté ajouté (elles étaient débitées à la largeur intérieure "
    "exacte et coinçaient).";
const std::string light_rail_notice =
    "Cache-lumière retiré sous les meubles hauts (2) : il se réactive dans les réglages des finitions.";
const std::string plants_notice = "Plantes retirées du décor (2) : importez un modèle 3D si vous en voulez une.";

using test::fixture_tree;
using test::tree_of;

// Migrates the tree in place and unwraps the notices. A refusal is recorded as a test failure with
// the version, then an empty list is returned, so a caller that expects no notices still fails
// when the migration was refused.
std::vector<std::string> notices_of(nlohmann::json& tree, std::uint32_t version) {
    auto notices = migrate_raw_document(tree, version);
    EXPECT_TRUE(notices.has_value()) << version;
    return notices ? std::move(*notices) : std::vector<std::string>{};
}

TEST(MigrateRawDocument, Version2GetsEveryMigrationWithItsNoticeInOrder) {
    // The expected notices are French, so the override has to be in place before the migration
    // words them.
    LanguageOverride french(Language::French);
    nlohmann::json tree = fixture_tree("version2.json");
    EXPECT_EQ(notices_of(tree, 2), (std::vector<std::string>{shelves_notice, light_rail_notice, plants_notice}));
    EXPECT_EQ(tree, fixture_tree("version2_migrated.json"));
}

// The shelf step applies to version 2 but not to 3, 4 or 5.
TEST(MigrateRawDocument, Versions3To5KeepTheShelfPlayAndLoseLightRailsAndPlants) {
    LanguageOverride french(Language::French);
    const nlohmann::json original = fixture_tree("version2.json");
    nlohmann::json expected = fixture_tree("version2_migrated.json");
    // The expected tree is the fully migrated one with the untouched cabinets put back, which
    // leaves the light rail and plant changes as the sole differences from the original.
    expected["cabinets"] = original["cabinets"];
    for (const std::uint32_t version : {3u, 4u, 5u}) {
        // Each version needs its own copy: after one pass the light rails and plants are gone, and
        // the next version would have nothing to report.
        nlohmann::json tree = original;
        EXPECT_EQ(notices_of(tree, version), (std::vector<std::string>{light_rail_notice, plants_notice})) << version;
        EXPECT_EQ(tree, expected) << version;
    }
}

// Versions 6 and 7 succeed with an empty list rather than an error, and the tree stays equal to
// the original.
TEST(MigrateRawDocument, CurrentVersionsAreLeftAlone) {
    const nlohmann::json original = fixture_tree("version2.json");
    for (const std::uint32_t version : {6u, 7u}) {
        nlohmann::json tree = original;
        EXPECT_TRUE(notices_of(tree, version).empty()) << version;
        EXPECT_EQ(tree, original) << version;
    }
}

// Versions 0 and 1 share one message, which says v1 for both.
TEST(MigrateRawDocument, RefusesThePrototypeFormatAndChangesNothing) {
    LanguageOverride french(Language::French);
    for (const std::uint32_t version : {0u, 1u}) {
        nlohmann::json tree = fixture_tree("version2.json");
        const nlohmann::json before = tree;
        const auto result = migrate_raw_document(tree, version);
        // An assertion that stops the test, because the error is read right after and exists only
        // on a failed result.
        ASSERT_FALSE(result.has_value()) << version;
        EXPECT_EQ(
            result.error(),
            CoreError{CoreError::Invalid{"Format de projet v1 (prototype) non pris en charge : recréez le projet."}});
        EXPECT_EQ(tree, before);
    }
}

// One small document and what the migration makes of it. Both texts are parsed before the
// comparison, so spacing and the order of keys do not matter.
struct ShapeCase {
    std::string text;
    std::uint32_t version;
    std::string expected;  // the tree afterwards
    std::vector<std::string> notices;
};

// A notice counts real changes. Plant model 4 is removed while the decor object refers to model 5,
// so no object goes and no notice appears. A plant model without an identifier is not taken as
// number 0, so the object with model 0 stays. A side play of -1 is cured by erasing the key, not
// by writing a new value, whereas 0.01 is kept.
TEST(MigrateRawDocument, CountsOnlyWhatItChangedAndPassesOverOtherShapes) {
    LanguageOverride french(Language::French);
    const std::string one_light_rail =
        "Cache-lumière retiré sous les meubles hauts (1) : il se réactive dans les réglages des finitions.";
    const std::vector<ShapeCase> cases = {
        // No finitions: the light rails still go, with the notice.
        {R"({"panels": [{"finition": {"sorte": "CacheLumiere"}}, {"id": 2}]})",
         5,
         R"({"panels": [{"id": 2}]})",
         {one_light_rail}},
        // Finitions and no light rail: the setting is added, silently.
        {R"({"finitions": {}, "panels": [{"finition": {"sorte": "Fileur"}}]})",
         5,
         R"({"finitions": {"cache_lumiere": false}, "panels": [{"finition": {"sorte": "Fileur"}}]})",
         {}},
        // Plant models go, but without decor object removed there is no notice.
        {R"({"decor_models": [{"source": "plante", "id": 4}, {"source": "tall_plant"}], "decor": [{"model": 5}]})",
         4,
         R"({"decor_models": [], "decor": [{"model": 5}]})",
         {}},
        // A decor object whose model had no identifier stays.
        {R"({"decor_models": [{"source": "plant"}], "decor": [{"model": 0}]})",
         3,
         R"({"decor_models": [], "decor": [{"model": 0}]})",
         {}},
        // Nothing to count in version 2 without separators objects.
        {R"({"cabinets": [{"separators": [0]}, {"separators": null}]})",
         2,
         R"({"cabinets": [{"separators": [0]}, {"separators": null}]})",
         {}},
        // A positive play, however small, is kept.
        {R"({"cabinets": [{"separators": {"mobile_side_play": 0.01}}]})",
         2,
         R"({"cabinets": [{"separators": {"mobile_side_play": 0.01}}]})",
         {}},
        {R"({"cabinets": [{"separators": {"mobile_side_play": -1}}]})",
         2,
         R"({"cabinets": [{"separators": {}}]})",
         {"Étagères mobiles de 1 meuble(s) : jeu de 1 mm par côté ajouté (elles étaient débitées à la largeur "
          "intérieure exacte et coinçaient)."}},
        // Members of another type than expected.
        {R"({"cabinets": {"separators": {}}, "finitions": [], "panels": {"finition": {"sorte": "CacheLumiere"}},
             "decor_models": {"source": "plante"}, "decor": "plante"})",
         2,
         R"({"cabinets": {"separators": {}}, "finitions": [], "panels": {"finition": {"sorte": "CacheLumiere"}},
             "decor_models": {"source": "plante"}, "decor": "plante"})",
         {}},
        {R"([{"panels": [{"finition": {"sorte": "CacheLumiere"}}]}])",
         2,
         R"([{"panels": [{"finition": {"sorte": "CacheLumiere"}}]}])",
         {}},
    };
    for (const ShapeCase& c : cases) {
        nlohmann::json tree = tree_of(c.text);
        EXPECT_EQ(notices_of(tree, c.version), c.notices) << c.text;
        EXPECT_EQ(tree, tree_of(c.expected)) << c.text;
    }
}

// The English wording is not fixed here: each notice has to differ from the French one and still
// carry its count, "(2)".
TEST(MigrateRawDocument, NoticesAreInTheCurrentLanguage) {
    LanguageOverride english(Language::English);
    nlohmann::json tree = fixture_tree("version2.json");
    const std::vector<std::string> notices = notices_of(tree, 3);
    // Version 3 skips the shelf step, so light rails come at index 0 and plants at 1. The size
    // must hold before either is indexed.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0], light_rail_notice);
    EXPECT_NE(notices[0].find("(2)"), std::string::npos) << notices[0];
    EXPECT_NE(notices[1], plants_notice);
    EXPECT_NE(notices[1].find("(2)"), std::string::npos) << notices[1];
}

// The result points to the value inside the tree. A null pointer means there is no such member,
// while a member holding JSON null gives a valid pointer to that null.
TEST(LookupFinitionSorte, GivesTheKindOfFinishingPartOrNothing) {
    const nlohmann::json with_kind = tree_of(R"({"finition": {"sorte": "Joue"}})");
    ASSERT_NE(lookup_finition_sorte(with_kind), nullptr);
    EXPECT_EQ(*lookup_finition_sorte(with_kind), "Joue");
    const nlohmann::json with_null = tree_of(R"({"finition": {"sorte": null}})");
    ASSERT_NE(lookup_finition_sorte(with_null), nullptr);
    EXPECT_TRUE(lookup_finition_sorte(with_null)->is_null());

    for (const char* text : {R"({})", R"({"finition": null})", R"({"finition": {}})", R"({"finition": ["Joue"]})",
                             R"({"sorte": "Joue"})", R"(["finition"])"}) {
        // The temporary tree lasts until the end of this statement, which is enough because the
        // pointer is compared and not followed.
        EXPECT_EQ(lookup_finition_sorte(tree_of(text)), nullptr) << text;
    }
}

// The return value says whether the entry stays, and the identifier of a dropped plant is appended
// to the list.
TEST(KeepDecorEntry, DropsPlantsAndCollectsTheirIdentifiers) {
    struct Case {
        std::string entry;
        bool kept;
        std::vector<std::uint64_t> ids;
    };
    // Dropping and collecting are separate: a plant with identifier -3, 2.0 or none is still
    // dropped but adds nothing, while 0 is a valid identifier and is collected. The source must
    // match exactly, so a capital letter or a leading space keeps the entry.
    const std::vector<Case> cases = {
        {R"({"source": "plante_haute", "id": 4})", false, {4}},
        {R"({"source": "plant", "id": 0})", false, {0}},
        {R"({"source": "tall_plant"})", false, {}},
        {R"({"source": "plante", "id": -3})", false, {}},
        {R"({"source": "plante", "id": 2.0})", false, {}},
        {R"({"source": "Plante", "id": 4})", true, {}},
        {R"({"source": " plante", "id": 4})", true, {}},
        {R"({"source": ["plante"], "id": 4})", true, {}},
        {R"({"id": 4})", true, {}},
        {R"("plante")", true, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint64_t> ids;
        EXPECT_EQ(keep_decor_entry(ids, tree_of(c.entry)), c.kept) << c.entry;
        EXPECT_EQ(ids, c.ids) << c.entry;
    }
    // An identifier built in memory as a signed number counts as well.
    std::vector<std::uint64_t> ids = {1};
    // The parser stores 12 as unsigned, but a C++ int gives a signed JSON number. The list already
    // holds 1, which shows that the call appends and does not replace.
    EXPECT_FALSE(keep_decor_entry(ids, nlohmann::json{{"source", "plante"}, {"id", 12}}));
    EXPECT_EQ(ids, (std::vector<std::uint64_t>{1, 12}));
}

}  // namespace
}  // namespace vq
