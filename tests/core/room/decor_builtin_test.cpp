/*
 * Checks the built-in decor catalogue from word lookup to saved project. The lookup tests feed
 * words to find_builtin_decor and read either the entry found or the nearest keys offered instead.
 * The model tests build meshes by key, compare them with a table of expected parts, counts and
 * sizes, then put them all in one project that is written to a file and read back. Lookup and
 * model names depend on the current language, so tests that need a particular one hold a
 * LanguageOverride.
 */
#include "room/decor_builtin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../project/temp_folder.h"
#include "format/language.h"
#include "project/open_project.h"
#include "project/project_writer.h"
#include "room/decor_mesh.h"
#include "room/decor_objects.h"

namespace vq {
namespace decor_builtin_test {

// Gives an empty string when the lookup ends in anything but Found, so a case table can expect ""
// for a word that must not match.
std::string found_key(std::string_view word) {
    const DecorLookup lookup = find_builtin_decor(word);
    const auto* found = std::get_if<DecorLookup::Found>(&lookup.result);
    return found == nullptr ? std::string() : std::string(found->entry->key);
}

// The list is empty when the word does match, so a caller that takes front() needs a word that is
// not found.
std::vector<std::string_view> nearest(std::string_view word) {
    const DecorLookup lookup = find_builtin_decor(word);
    const auto* not_found = std::get_if<DecorLookup::NotFound>(&lookup.result);
    return not_found == nullptr ? std::vector<std::string_view>{} : not_found->nearest_keys;
}

TEST(BuiltinDecorLookup, WordsOfEveryLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"vase", "vase"},
        {"Vase", "vase"},
        {"  VASE ", "vase"},
        {"jarrón", "vase"},
        {"COUPE_FRUITS", "fruit_bowl"},
        {"coupe de fruits", "fruit_bowl"},
        {"bar-stool", "stool"},
        {"Hängelampe", "pendant_lamp"},
        {"haengelampe", "pendant_lamp"},
        {"lampe", "table_lamp"},
        {"Lampe à poser", "table_lamp"},
        {"Bücherstapel", ""},  // the German display name only counts in German
    };
    for (const auto& [word, key] : cases) EXPECT_EQ(found_key(word), key) << word;

    // Set only after the loop, because the last row of the table expects the same word to find
    // nothing outside German.
    LanguageOverride german(Language::German);
    EXPECT_EQ(found_key("Bücherstapel"), "books");
}

TEST(BuiltinDecorLookup, NearestKeysWhenNothingMatches) {
    EXPECT_EQ(nearest("coupe").front(), "fruit_bowl");  // lies inside "coupe de fruits"
    EXPECT_EQ(nearest("table").front(), "table_lamp");
    // An empty word: the shortest words, ties by table order ("rug" 3; "vase", "book" 4).
    EXPECT_EQ(nearest(""), (std::vector<std::string_view>{"rug", "vase", "books"}));
    // Being the nearest suggestion is not a match: "coupe" suggests fruit_bowl first, yet builds
    // no model.
    EXPECT_FALSE(decor_model_by_name("coupe").has_value());
}

TEST(BuiltinDecorLookup, WordDistanceCountsCharacters) {
    // A word contained in the other is at distance 0, whichever comes first.
    EXPECT_EQ(word_distance("chaise", "chaises"), 0u);
    EXPECT_EQ(word_distance("chaises", "chaise"), 0u);
    EXPECT_EQ(word_distance("bucher", "bücher"), 1u);  // one character, two bytes
    // Two letters replaced and one added make 3.
    EXPECT_EQ(word_distance("kitten", "sitting"), 3u);
    // An empty word is the exception to containment: its distance is the other word's length,
    // which is why the shortest words come first for it.
    EXPECT_EQ(word_distance("", "tapis"), 5u);
}

TEST(BuiltinDecorModels, NameFollowsTheLanguageKeyAndPartsDoNot) {
    LanguageOverride english(Language::English);
    const auto lamp = decor_model_by_name("table_lamp");
    ASSERT_TRUE(lamp.has_value());
    EXPECT_EQ(lamp->name, "Table lamp");
    EXPECT_EQ(lamp->key, "table_lamp");
    ASSERT_EQ(lamp->mesh.parts.size(), 2u);
    EXPECT_EQ(lamp->mesh.parts[0].name, "Pied");
    EXPECT_EQ(lamp->mesh.parts[1].name, "Abat-jour");
}

class BuiltinDecorModelsFile : public test::TempFolderTest {};

// Every model builds to the sizes below, starts at the origin, and comes back
// unchanged from the project file.
TEST_F(BuiltinDecorModelsFile, EveryModelBuildsAndRoundTrips) {
    struct Expected {
        const char* key;
        std::vector<std::string> parts;
        std::size_t positions;
        std::size_t triangles;
        std::array<double, 3> size;
    };
    const Expected expected[] = {
        {"vase", {"Vase"}, 574, 560, {170, 300, 170}},
        {"fruit_bowl", {"Coupe", "Fruit", "Fruit", "Fruit"}, 1580, 1504, {300, 158, 300}},
        {"books", {"Livre", "Livre", "Livre", "Livre"}, 96, 48, {240, 132, 170}},
        {"bottles", {"Bouteille", "Bouteille", "Bouteille"}, 870, 840, {266, 320, 96}},
        {"pendant_lamp", {"Abat-jour", "Ampoule", "Câble"}, 618, 592, {340, 900, 340}},
        {"table_lamp", {"Pied", "Abat-jour"}, 576, 560, {300, 480, 300}},
        {"stool", {"Assise", "Pied", "Repose-pieds"}, 744, 720, {370, 770, 370}},
        {"chair", {"Assise", "Pied", "Montant", "Dossier"}, 192, 96, {450, 880, 450}},
        {"rug", {"Tapis", "Bordure"}, 72, 36, {2000, 9, 1400}},
        {"frame", {"Cadre", "Image", "Image"}, 648, 600, {600, 800, 29}},
    };
    // Checked before the loop, which indexes the catalogue and this table with the same position.
    ASSERT_EQ(builtin_decor_table().size(), std::size(expected));
    Project project;
    for (std::size_t at = 0; at < std::size(expected); ++at) {
        const Expected& e = expected[at];
        EXPECT_EQ(builtin_decor_table()[at].key, e.key);
        auto model = decor_model_by_name(e.key);
        ASSERT_TRUE(model.has_value()) << e.key;
        const DecorMesh& mesh = model->mesh;
        std::vector<std::string> parts;
        for (const DecorPart& part : mesh.parts) parts.push_back(part.name);
        EXPECT_EQ(parts, e.parts) << e.key;
        EXPECT_EQ(mesh.positions.size(), e.positions) << e.key;
        // Each position needs its own normal.
        EXPECT_EQ(mesh.normals.size(), e.positions) << e.key;
        EXPECT_EQ(decor_triangle_count(mesh), e.triangles) << e.key;
        const DecorBounds bounds = decor_mesh_bounds(mesh);
        for (int axis = 0; axis < 3; ++axis) {
            // With the minimum at exactly 0, the maximum on each axis is also the size.
            EXPECT_EQ(bounds.min[axis], 0) << e.key << " axis " << axis;
            EXPECT_NEAR(bounds.max[axis], e.size[axis], 0.01) << e.key << " axis " << axis;
        }
        // The mesh is moved into the project here, so every check that reads it through the
        // reference above has to come first.
        const std::uint32_t id = add_decor_model(project, model->name, model->key, std::move(model->mesh));
        ASSERT_TRUE(place_decor_model(project, id, {100.0 * static_cast<double>(at), 0, 50}).has_value());
    }
    // The first and fourth fruits share a part (same colour and surface).
    const DecorMesh& bowl = *project.decor_models[1].mesh;
    EXPECT_EQ(bowl.parts[1].color, (Rgb{0.85f, 0.12f, 0.08f}));
    // Two fruits of 256 triangles, three indices each: 1536.
    EXPECT_EQ(bowl.parts[1].indices.size(), 2u * 256 * 3);

    const auto path = write_file("decor.quorde", project_to_text(project));
    const auto reopened = parse_project_file(path);
    ASSERT_TRUE(reopened) << error_message_text(reopened.error());
    EXPECT_EQ(reopened->decor_models, project.decor_models);
    EXPECT_EQ(reopened->decor, project.decor);
}

}  // namespace decor_builtin_test
}  // namespace vq
