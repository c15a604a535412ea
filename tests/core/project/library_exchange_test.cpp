// The materials library exchange file: what goes into it, its text, and what
// reading one back accepts, corrects and refuses.

#include "project/library_exchange.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "format/language.h"
#include "materials/default_library.h"
#include "model/default_catalogue.h"

namespace vq::library_exchange_test {

// Fills in thickness, price, sheet and colour with values that the import leaves uncorrected, so a
// round trip of these panels is expected to report nothing. Only the name and the excluded flag
// vary.
PanelMaterial panel(std::string name, bool excluded = false) {
    PanelMaterial material;
    material.name = std::move(name);
    material.thickness = 19;
    material.price_per_m2 = 12.5;
    material.sheet = {2800, 2070};
    material.color = {0.9f, 0.9f, 0.85f};
    material.excluded = excluded;
    return material;
}

MaterialLibrary sample_library() {
    // The default library supplies the edges and hardware. The panels are replaced by three, with
    // the excluded one in the middle, so the export has to close the gap and keep the order.
    MaterialLibrary library = default_material_library();
    library.panels = {panel("Blanc"), panel("Carrelage décor", true), panel("Chêne \"massif\"")};
    // The length 6 is passed because the bytes contain a zero, at which a plain C string would
    // stop after four characters.
    library.panels[2].texture = MaterialTexture{"chene.png", texture_bytes(std::string("\x89PNG\0\xff", 6)), 450};
    library.panels[2].opacity = 0.3f;
    // Both differ from what a new LibraryFile holds (Eur and France, as the text layout test
    // shows), so a value that was not copied would show up.
    library.pricing.currency = Currency::Chf;
    library.pricing.region = MarketRegion::Usa;
    return library;
}

TEST(LibraryExport, KeepsPanelsNotExcludedAllEdgesAndWhatIsAsked) {
    const MaterialLibrary library = sample_library();
    const LibraryFile file = make_library_file(library, "Atelier", true, false);
    EXPECT_EQ(file.format, "corvalinde-library");
    EXPECT_EQ(file.version, 1u);
    EXPECT_EQ(file.name, "Atelier");
    EXPECT_EQ(file.currency, Currency::Chf);
    EXPECT_EQ(file.region, MarketRegion::Usa);
    ASSERT_EQ(file.panels.size(), 2u);
    EXPECT_EQ(file.panels[0].name, "Blanc");
    EXPECT_EQ(file.panels[1].name, "Chêne \"massif\"");
    EXPECT_EQ(file.edges, library.edges);
    EXPECT_EQ(file.hardware, library.hardware);
    EXPECT_FALSE(file.machining);

    // The byte FF cannot occur in UTF-8, so the name is repaired with the replacement character
    // when the file is made, before any text is written.
    EXPECT_EQ(make_library_file(library, "Atelier \xff", false, false).name, "Atelier \uFFFD");

    MaterialLibrary all_excluded;
    all_excluded.panels = {panel("Décor", true)};
    EXPECT_TRUE(make_library_file(all_excluded, "", false, true).panels.empty());
}

TEST(LibraryExport, ExportedThenImportedGivesTheSameFile) {
    for (const bool with_extras : {true, false}) {
        const LibraryFile file = make_library_file(sample_library(), "Atelier été", with_extras, with_extras);
        const auto text = write_library_file(file);
        ASSERT_TRUE(text);
        const auto imported = import_library_file(*text);
        ASSERT_TRUE(imported) << imported.error();
        EXPECT_TRUE(imported->file == file);
        EXPECT_TRUE(imported->corrections.empty());
        // Writing the imported file again must give the same text byte for byte, so neither number
        // formatting nor member order may drift between a write and a read.
        EXPECT_EQ(write_library_file(imported->file), *text);
    }
}

TEST(LibraryExport, TextLayout) {
    LibraryFile file;
    file.name = "Vide";
    const auto text = write_library_file(file);
    ASSERT_TRUE(text);
    // The expected text fixes the member order, the two-space indentation and the absence of a
    // final newline; empty optional members are written as null, not left out.
    EXPECT_EQ(*text,
              "{\n"
              "  \"format\": \"corvalinde-library\",\n"
              "  \"version\": 1,\n"
              "  \"name\": \"Vide\",\n"
              "  \"currency\": \"Eur\",\n"
              "  \"region\": \"France\",\n"
              "  \"panels\": [],\n"
              "  \"edges\": [],\n"
              "  \"hardware\": null,\n"
              "  \"machining\": null\n"
              "}");

    file.panels = {panel("Blanc")};
    // JSON has no way to write infinity, so the writer returns an error instead of text, and the
    // error gives the path of the member, here the first panel's density.
    file.panels[0].density = std::numeric_limits<float>::infinity();
    const auto refused = write_library_file(file);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().text.find("panels[0].density"), std::string::npos) << refused.error().text;
}

// A small file, every member given; `edit` changes its text before the import.
std::string small_file(std::string_view format = "corvalinde-library", std::string_view version = "1",
                       std::string_view thickness = "19") {
    // The version and thickness are pasted in unquoted, so a caller can pass more than a number:
    // `1, "version": 1` yields a repeated member. roughness and later_member are names the reader
    // does not know, and hardware and machining are absent, so an import of this text also
    // exercises those two rules.
    return R"({"format": ")" + std::string(format) + R"(", "version": )" + std::string(version) +
           R"(, "name": "Atelier", "currency": "Eur", "region": "France",
              "panels": [{"name": "Blanc", "thickness": )" +
           std::string(thickness) + R"(, "grain": false, "price_per_m2": 10,
                          "sheet": [2800, 2070], "color": [1, 1, 1], "excluded": false, "roughness": 3}],
              "edges": [], "later_member": {"x": 1}})";
}

TEST(LibraryImport, AcceptsOlderTagsVersionsAndFormsAndIgnoresUnknownMembers) {
    struct Case {
        const char* what;
        std::string bytes;
    } const cases[] = {
        {"current", small_file()},
        {"former product's tag", small_file("garrowind-library")},
        {"version 0", small_file("corvalinde-library", "0")},
        {"byte-order mark", "\xEF\xBB\xBF" + small_file()},
        {"array form without the last two",
         R"(["corvalinde-library", 1, "Atelier", "Eur", "France",
             [["Blanc", "", 19, false, 10, [2800, 2070], [1, 1, 1], false]], []])"},
    };
    for (const Case& c : cases) {
        const auto imported = import_library_file(c.bytes);
        ASSERT_TRUE(imported) << c.what << ": " << imported.error();
        ASSERT_EQ(imported->file.panels.size(), 1u) << c.what;
        EXPECT_EQ(imported->file.panels[0].name, "Blanc");
        EXPECT_EQ(imported->file.panels[0].thickness, 19);
        // Neither the object form nor the array form gives these two members, and their absence
        // reads as empty, not as an error; a missing edges list, by contrast, is refused.
        EXPECT_FALSE(imported->file.hardware);
        EXPECT_FALSE(imported->file.machining);
    }
}

TEST(LibraryImport, OutOfRangeNumbersAreCorrectedAndListed) {
    const LanguageOverride french(Language::French);
    const auto imported = import_library_file(small_file("corvalinde-library", "1", "150"));
    ASSERT_TRUE(imported) << imported.error();
    // 150 is above the upper limit of 120, so the value is brought to the limit and the import
    // goes on. The correction keeps both numbers, with their unit, under the panel's name.
    EXPECT_EQ(imported->file.panels[0].thickness, 120);
    ASSERT_EQ(imported->corrections.size(), 1u);
    EXPECT_EQ(imported->corrections[0].object, "Blanc");
    EXPECT_EQ(imported->corrections[0].read, "150 mm");
    EXPECT_EQ(imported->corrections[0].kept, "120 mm");
}

// A panel given as the list of its values, which no member names, is held to
// the same ranges.
TEST(LibraryImport, APanelGivenAsAListOfValuesIsCorrectedToo) {
    const LanguageOverride french(Language::French);
    const auto imported_whole = import_library_file(small_file());
    ASSERT_TRUE(imported_whole) << imported_whole.error();
    // The panel as the program writes it, its members in their order.
    LibraryFile written = imported_whole->file;
    // The writer does not apply the ranges: 150 goes out as it is, and is brought to 120 only when
    // read back.
    written.panels.at(0).thickness = 150;
    const CoreResult<std::string> text = write_library_file(written);
    ASSERT_TRUE(text);
    // ordered_json keeps the members as written. In the list form a value is known by its position
    // alone, so the alphabetical order of plain json would put values under the wrong members.
    nlohmann::ordered_json tree = nlohmann::ordered_json::parse(*text);
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (auto& [key, value] : tree["panels"][0].items()) values.push_back(value);
    tree["panels"][0] = std::move(values);
    const auto imported = import_library_file(tree.dump());
    ASSERT_TRUE(imported) << imported.error();
    EXPECT_EQ(imported->file.panels.at(0).thickness, 120);
    ASSERT_EQ(imported->corrections.size(), 1u);
    EXPECT_EQ(imported->corrections[0].object, "Blanc");
    EXPECT_EQ(imported->corrections[0].kept, "120 mm");
}

TEST(LibraryImport, EachRecordFamilyIsCorrectedWithinItsLimits) {
    const LanguageOverride french(Language::French);
    // The arguments are JSON fragments that complete one panel and one edge, so each case can put
    // a single number out of range and leave the others within it.
    const auto file = [](std::string_view panel, std::string_view edge) {
        return R"({"format": "corvalinde-library", "version": 1, "name": "Atelier", "currency": "Eur",
                   "region": "France", "panels": [{"name": "Blanc", "thickness": 19, "grain": false, "excluded": false,
                   "color": [1, 1, 1], )" +
               std::string(panel) + R"(}], "edges": [{"name": "Chant", "color": [1, 1, 1], )" + std::string(edge) +
               "}]}";
    };
    struct Case {
        std::string bytes;
        Correction correction;
    } const cases[] = {
        {file(R"("price_per_m2": 10, "sheet": [200, 2070])", R"("thickness": 1, "price_per_m": 1)"),
         {"Blanc", "Format du panneau brut (sheet)", "200 mm", "300 mm"}},
        {file(R"("price_per_m2": 10, "sheet": [2800, 2070])", R"("thickness": 12, "price_per_m": 1)"),
         {"Chant", "Épaisseur de chant (thickness)", "12 mm", "10 mm"}},
        // A price has no unit.
        {file(R"("price_per_m2": -5, "sheet": [2800, 2070])", R"("thickness": 1, "price_per_m": 1)"),
         {"Blanc", "Prix (price_per_m2)", "-5", "0"}},
    };
    for (const Case& c : cases) {
        const auto imported = import_library_file(c.bytes);
        ASSERT_TRUE(imported) << imported.error();
        EXPECT_EQ(imported->corrections, std::vector<Correction>{c.correction}) << c.correction.field;
    }
    // The files are read again to look at the stored values: 200 rises to 300 while 2070 stays, 12
    // falls to 10, and -5 rises to 0.
    const auto sheet = import_library_file(cases[0].bytes);
    EXPECT_EQ(sheet->file.panels[0].sheet, (std::array<double, 2>{300, 2070}));
    EXPECT_EQ(import_library_file(cases[1].bytes)->file.edges[0].thickness, 10);
    EXPECT_EQ(import_library_file(cases[2].bytes)->file.panels[0].price_per_m2, 0);
}

// A library is read by the rules of the project open: a float beyond range
// is corrected and listed, and a signed zero is no whole number.
TEST(LibraryImport, ReadByTheRulesOfTheProjectOpen) {
    const LanguageOverride french(Language::French);
    std::string beyond = small_file();
    // 18 is the length of the text replaced, from the opening quote of color to the closing
    // bracket. 1e39 fits a double but not a float, whose largest value is about 3.4e38, and that
    // maximum is what is kept.
    beyond.replace(beyond.find(R"("color": [1, 1, 1])"), 18, R"("color": [1e39, 1, 1])");
    const auto imported = import_library_file(beyond);
    ASSERT_TRUE(imported) << imported.error();
    EXPECT_EQ(imported->file.panels[0].color, (Rgb{std::numeric_limits<float>::max(), 1, 1}));
    EXPECT_EQ(imported->corrections, (std::vector<Correction>{{"Blanc", "color", "1e+39", "3.4028235e+38"}}));

    // Minus zero is read as the floating-point -0.0, so it fails as a u32, while a plain 0 is
    // accepted as an older version.
    const auto signed_zero = import_library_file(small_file("corvalinde-library", "-0"));
    ASSERT_FALSE(signed_zero);
    EXPECT_EQ(signed_zero.error(),
              "Fichier de bibliothèque illisible : Structure incohérente : invalid type: floating point `-0.0`, "
              "expected u32.");
}

TEST(LibraryImport, EachMalformedFileGivesItsOwnMessage) {
    const LanguageOverride french(Language::French);
    std::string without_edges = small_file();
    // 12 covers the member and its comma, so what remains is valid JSON and the failure is about
    // the missing member, not the syntax.
    without_edges.replace(without_edges.find(R"("edges": [],)"), 12, "");
    // The cases also fix the order of the checks: a foreign tag with version 9 is refused for its
    // tag. 4294967296 is 2^32, one above the largest u32, so it fails as a malformed number and
    // not as a newer version. The UTF-16 text gives its length, 6, because it contains zeros, and
    // 40 characters cut the file inside the version key.
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    } const cases[] = {
        {"tag in capitals", small_file("CORVALINDE-LIBRARY"),
         "Ce fichier n'est pas une bibliothèque Corvalinde (format « CORVALINDE-LIBRARY »)."},
        {"foreign tag before a high version", small_file("autre", "9"),
         "Ce fichier n'est pas une bibliothèque Corvalinde (format « autre »)."},
        {"newer version", small_file("corvalinde-library", "2"),
         "Bibliothèque d'une version plus récente (2) : mettez le logiciel à jour."},
        {"empty file", "", "Fichier vide : il ne contient aucune donnée."},
        {"UTF-16", std::string("\xFF\xFE{\0}\0", 6),
         "Fichier enregistré en UTF-16 : enregistrez le fichier en UTF-8 (Bloc-notes : Enregistrer sous → Codage "
         "UTF-8)."},
        {"missing edges", without_edges,
         "Fichier de bibliothèque illisible : Structure incohérente : missing field `edges`."},
        {"version beyond 32 bits", small_file("corvalinde-library", "4294967296"),
         "Fichier de bibliothèque illisible : Structure incohérente : invalid value: integer `4294967296`, expected "
         "u32."},
        {"a member given twice", small_file("corvalinde-library", "1", R"(8, "thickness": 19)"),
         "Fichier de bibliothèque illisible : Structure incohérente : duplicate field `thickness`."},
        {"the version given twice", small_file("corvalinde-library", R"(1, "version": 1)"),
         "Fichier de bibliothèque illisible : Structure incohérente : duplicate field `version`."},
        {"cut short", small_file().substr(0, 40),
         "Fichier de bibliothèque illisible : Fichier tronqué (incomplet) à la ligne 1 : l'enregistrement a été "
         "interrompu. Rouvrez la sauvegarde automatique ou une copie précédente."},
    };
    for (const Case& c : cases) {
        const auto imported = import_library_file(c.bytes);
        ASSERT_FALSE(imported) << c.what;
        EXPECT_EQ(imported.error(), c.message) << c.what;
    }
}

}  // namespace vq::library_exchange_test
