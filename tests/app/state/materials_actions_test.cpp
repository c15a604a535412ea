/*
 * Exercises the edits of the material library from the call to the saved or restored project:
 * renaming, applying, replacing and deleting panels and edge bands, exchanging library and CSV
 * files, and computing lists, prices and usage. Fixture tests work on an example kitchen held in
 * app and write to a scratch directory; the others build the few structs they need. The undo tests
 * depend on an order: commit pending changes, break merging, copy the project, act, commit, undo,
 * then compare with the copy.
 */
#include "app/state/materials_actions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "app/session/project_files.h"
#include "app/tools/example_kitchen_fixture.h"
#include "color/palettes.h"
#include "core/project/utf16_text.h"
#include "examples/builtin_examples.h"
#include "finishing/finition_parts.h"
#include "format/language.h"
#include "i18n/compound.h"
#include "materials/catalogue_equivalents.h"
#include "materials/catalogue_values.h"
#include "materials/library_updates.h"
#include "materials/material_refs.h"
#include "materials/materials_csv.h"
#include "model/project.h"
#include "project/library_exchange.h"
#include "project/project_writer.h"

namespace vq::test {

namespace materials_actions_test {

// This must match the example library's entry byte for byte: tests look the panel up by this name
// and compute its index from the pointer they get.
constexpr std::string_view white = "Mélaminé blanc 19mm";

// The search resumes one byte after each match, so overlapping matches count too: "aa" is found
// twice in "aaa". The word must not be empty, as an empty one matches at every position.
std::size_t occurrences(const std::string& text, std::string_view word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
    return count;
}

// Binary mode and an explicit length keep the bytes as given, including the zero bytes of UTF-16
// text. A file already there is replaced.
void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, so a comparison with expected content
// fails without a separate check.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The defaults are a 19 mm mid-grey panel at 10 per square metre, so a test spells out just the
// properties it depends on.
PanelMaterial panel(std::string name, double thickness = 19, double price = 10, Rgb color = {0.5f, 0.5f, 0.5f},
                    bool favorite = false) {
    PanelMaterial p;
    p.name = std::move(name);
    p.thickness = thickness;
    p.price_per_m2 = price;
    p.color = color;
    p.favorite = favorite;
    return p;
}

// The order holds indices into panels, which are not range-checked here. Comparing names makes a
// failed ordering readable.
std::vector<std::string> names_in_order(const std::vector<PanelMaterial>& panels, const std::vector<std::size_t>& order) {
    std::vector<std::string> names;
    for (const std::size_t i : order) names.push_back(panels[i].name);
    return names;
}

// The output of a command run through the shell; the commands are fixed.
std::string command_output(const std::string& command) {
    // Standard output alone is captured and the exit status is dropped. If the shell cannot be
    // started the result stays empty, which shows up as a mismatch in the caller.
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

using MaterialsActions = ExampleKitchenTools;

TEST_F(MaterialsActions, RenameReachesEveryPlaceOfTheSavedProjectAndOneUndoRestoresThem) {
    // Whatever the fixture left pending is recorded first, so that it does not end up in the undo
    // step under test.
    commit_edit(app);
    Project& project = app.project;
    ASSERT_NE(find_panel_material(project.library.panels, white), nullptr);
    // Places the shared walk of material fields does not cover.
    project.cabinets.front().materials.shelves = std::string(white);
    project.finitions.materiau_credence = std::string(white);
    project.nesting.stock.push_back(Offcut{1, std::string(white), 800, 400, "", ""});
    commit_edit(app);
    // Without this break the rename could merge into the step that recorded the three fields
    // above, and one undo would then go back further than the copy taken next.
    app.history.break_merge();
    const Project before = project;
    // No builds are passed, so the count covers the places in the project that name the panel and
    // no part areas.
    const std::size_t old_uses = compute_usage(project, {}, std::string(white)).uses;
    ASSERT_GT(old_uses, 0u);

    ASSERT_TRUE(rename_panel_material(project, white, "Blanc 19"));
    ASSERT_TRUE(commit_edit(app));
    const std::filesystem::path saved = scratch.path() / "renamed.quorde";
    ASSERT_TRUE(write_project(project, saved));
    // The saved text is searched as well as the usage count, because it also reveals a field that
    // the count might not cover. The new name must occur more often than it has uses, since the
    // library entry carries it without being a use.
    const std::string text = read_bytes(saved);
    EXPECT_EQ(occurrences(text, white), 0u);
    EXPECT_GT(occurrences(text, "Blanc 19"), old_uses);
    EXPECT_EQ(compute_usage(project, {}, "Blanc 19").uses, old_uses);

    ASSERT_TRUE(undo_edit(app));
    EXPECT_TRUE(eq_project(app.project, before));
}

TEST_F(MaterialsActions, RenameToANameInUseIsRefusedAndChangesNothing) {
    Project& project = app.project;
    project.library.panels.push_back(panel("Blanc 19"));
    // The whole project is compared afterwards, so a rename that changed some fields before
    // noticing the conflict would be caught.
    const Project before = project;
    const auto refused = rename_panel_material(project, white, "Blanc 19");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "« Blanc 19 » existe déjà.");
    EXPECT_TRUE(eq_project(project, before));
}

TEST_F(MaterialsActions, ApplyingToEveryCabinetReportsTheCountAsOneUndoStep) {
    commit_edit(app);
    app.history.break_merge();
    Project& project = app.project;
    ASSERT_GE(project.cabinets.size(), 2u);
    // The panel is new, so no cabinet can have it yet and the number reported as modified must
    // equal the number of cabinets.
    project.library.panels.push_back(panel("Chêne essai"));
    commit_edit(app);
    // The added panel has its own step and merging is broken again; the undo below must take back
    // the application and leave the panel in the library.
    app.history.break_merge();
    const Project before = project;
    const std::size_t steps = app.history.undo_steps().size();

    // The target is a pair: true addresses every cabinet and the id 0 plays no part, while false
    // with an id, as in the next tests, addresses that one cabinet.
    const auto message = execute_apply_requests(app, MaterialApplyRequest{{true, 0}, MaterialRole::Fronts}, "Chêne essai",
                                                std::nullopt, "");
    ASSERT_TRUE(message);
    const std::string count = std::to_string(project.cabinets.size());
    EXPECT_EQ(*message, "« Chêne essai » appliqué à : Façades (portes, tiroirs) — " + count + " meuble(s) modifié(s).");
    for (const Cabinet& cabinet : project.cabinets) EXPECT_EQ(cabinet.materials.faces, "Chêne essai");
    ASSERT_TRUE(commit_edit(app));
    // However many cabinets were changed, the history grows by a single step.
    EXPECT_EQ(app.history.undo_steps().size(), steps + 1);
    ASSERT_TRUE(undo_edit(app));
    EXPECT_TRUE(eq_project(app.project, before));
}

TEST_F(MaterialsActions, AnEdgeApplicationWithoutBandRemovesItAndSaysNone) {
    Project& project = app.project;
    const std::uint32_t id = project.cabinets.front().id;
    // A band is set beforehand so that removing it is a real change, counted as one cabinet.
    project.cabinets.front().edges.faces = "Chant test";
    // An empty band name is the request for no band. The absent material request leaves the panel
    // materials out of this call.
    const auto message =
        execute_apply_requests(app, std::nullopt, "", EdgeApplyRequest{{false, id}, EdgeBandTarget::Fronts}, "");
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, "Chant « aucun » : 1 meuble(s) modifié(s).");
    // The field is an optional, and it must be left without a value rather than hold an empty
    // name.
    EXPECT_FALSE(project.cabinets.front().edges.faces);
}

// The messages name the material and the band as the interface shows them,
// not by the names the library stores.
TEST_F(MaterialsActions, ApplyingNamesTheMaterialAndTheBandInTheInterfacesLanguage) {
    // The override lasts until the end of the test, so both the requests and the expected
    // translations use German.
    const LanguageOverride german(Language::German);
    Project& project = app.project;
    const std::string panel_name = "Mélaminé blanc 19mm";
    const std::string band_name = "Chant ABS blanc 1mm";
    const std::string panel_shown = translate_compound(panel_name, Language::German);
    const std::string band_shown = translate_compound(band_name, Language::German);
    // If a translation equalled the stored name, finding it in the message would prove nothing
    // about the language used.
    ASSERT_NE(panel_shown, panel_name);
    ASSERT_NE(band_shown, band_name);
    const std::uint32_t id = project.cabinets.front().id;
    const auto material = execute_apply_requests(app, MaterialApplyRequest{{false, id}, MaterialRole::Body}, panel_name,
                                                 std::nullopt, "");
    ASSERT_TRUE(material);
    EXPECT_NE(material->find(panel_shown), std::string::npos) << *material;
    EXPECT_EQ(material->find(panel_name), std::string::npos) << *material;
    const auto band =
        execute_apply_requests(app, std::nullopt, "", EdgeApplyRequest{{false, id}, EdgeBandTarget::Fronts}, band_name);
    ASSERT_TRUE(band);
    EXPECT_NE(band->find(band_shown), std::string::npos) << *band;
}

TEST_F(MaterialsActions, UsdLibraryComesIntoAEuroProjectAtOneOverOnePointOne) {
    MaterialLibrary source;
    source.pricing.currency = Currency::Usd;
    // Divided by 1.1 and rounded to the cent, 20.00 becomes 18.18, 33.33 becomes 30.30, and the
    // band's 1.10 becomes 1.00.
    source.panels = {panel("Walnut veneer", 19, 20.0), panel("Maple", 19, 33.33)};
    EdgeMaterial band;
    band.name = "Walnut band";
    band.thickness = 1;
    band.price_per_m = 1.10;
    source.edges = {band};
    const std::filesystem::path file = scratch.path() / "usd.qdlib";
    ASSERT_EQ(export_library(source, "US", false, file), "Bibliothèque exportée : 2 panneau(x), 1 chant(s) → usd.qdlib");

    ASSERT_EQ(app.project.library.pricing.currency, Currency::Eur);
    // Opening reads the file and prepares a preview with its rate; the project's library is not
    // passed in and changes only at the merge further down.
    const auto opened = open_library_for_import(Currency::Eur, file);
    ASSERT_TRUE(opened) << opened.error();
    // The rate multiplies a price of the file to give one in the project's currency, hence euros
    // per dollar and not 1.1.
    EXPECT_DOUBLE_EQ(opened->preview.rate, 1.0 / 1.1);
    EXPECT_EQ(opened->preview.file_name, "usd.qdlib");
    EXPECT_FALSE(opened->preview.replace);
    EXPECT_TRUE(opened->preview.hardware);
    EXPECT_FALSE(opened->preview.machining);

    // Counting must leave the library as it was, yet announce the same two panels that the merge
    // then really adds.
    const MaterialLibrary before = app.project.library;
    const ImportCounts preview = preview_import_counts(app.project.library, opened->preview);
    EXPECT_EQ(app.project.library, before);
    EXPECT_EQ(preview.panels_added, 2u);
    const ImportCounts done = merge_import_preview(app.project.library, opened->preview);
    EXPECT_EQ(done.panels_added, 2u);
    EXPECT_EQ(done.edges_added, 1u);
    EXPECT_DOUBLE_EQ(find_panel_material(app.project.library.panels, "Walnut veneer")->price_per_m2, 18.18);
    EXPECT_DOUBLE_EQ(find_panel_material(app.project.library.panels, "Maple")->price_per_m2, 30.30);
    EXPECT_DOUBLE_EQ(find_edge_material(app.project.library.edges, "Walnut band")->price_per_m, 1.0);
}

TEST_F(MaterialsActions, LibraryFilesThatCannotBeReadGiveTheirMessage) {
    const auto missing = open_library_for_import(Currency::Eur, scratch.path() / "absent.qdlib");
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().starts_with("Lecture impossible : ")) << missing.error();
    const std::filesystem::path other = scratch.path() / "other.qdlib";
    // A valid export of an empty library is the starting point, so the changed format name is the
    // sole thing wrong with the file.
    ASSERT_TRUE(export_library(MaterialLibrary{}, "x", false, other).starts_with("Bibliothèque exportée"));
    std::string text = read_bytes(other);
    // If the name were not in the text, replace would throw on the position npos, so this step
    // cannot silently leave the file valid.
    text.replace(text.find("corvalinde-library"), std::string_view("corvalinde-library").size(), "autre");
    write_bytes(other, text);
    const auto wrong = open_library_for_import(Currency::Eur, other);
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.error().find("autre"), std::string::npos) << wrong.error();
}

TEST(MaterialsCsvText, EightBitFilesAreReadAsWindows1252) {
    // Bytes 0x80 and 0x9C tell Windows-1252 from Latin-1, where they are control characters. Text
    // that is already valid UTF-8 must not be converted again: the two bytes of ê would turn into
    // Ãª.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"Ch\xEAne", "Chêne"},                        // Latin-1 letter
        {"\x80 et \x9C" "uvre", "€ et œuvre"},        // the code page's own characters
        {"\xEF\xBB\xBFname", "\xEF\xBB\xBFname"},     // UTF-8 with its byte-order mark, kept
        {"Chêne", "Chêne"},                           // UTF-8 as it is
    };
    for (const auto& c : cases) EXPECT_EQ(decode_csv_bytes(c.bytes), c.text) << c.text;
}

// "Unicode text" from a spreadsheet is UTF-16: refused with a message that
// says so, where eight-bit reading found no "name" column in the header.
TEST_F(MaterialsActions, AUtf16CsvIsRefusedForWhatItIs) {
    LanguageOverride french{Language::French};
    const std::string text = "name;kind;thickness_mm;price_per_m2\r\nChêne;wood;19;45\r\n";
    const std::string refusal =
        "Fichier enregistré en UTF-16 : enregistrez le fichier en UTF-8 (Bloc-notes : Enregistrer sous → Codage UTF-8).";
    // Both byte orders must be recognised and give the same message. The second pass overwrites
    // the file of the first.
    for (const bool big_endian : {false, true}) {
        const std::filesystem::path file = scratch.path() / "panneaux.csv";
        write_bytes(file, test::utf16_bytes(text, big_endian));
        const auto read = read_csv_text(file);
        ASSERT_FALSE(read) << big_endian;
        EXPECT_EQ(read.error(), refusal) << big_endian;
    }
}

TEST_F(MaterialsActions, ALatin1CsvOfPanelsImportsChene) {
    const std::filesystem::path file = scratch.path() / "panneaux.csv";
    // Byte 0xEA is ê in Latin-1. The last row has no name and a thickness that is not a number: it
    // costs one message and does not stop the row before it from being imported.
    write_bytes(file, "name,kind,thickness_mm,price_per_m2\nCh\xEAne massif,wood,19,45.5\n,mdf,x,1\n");
    const auto text = read_csv_text(file);
    ASSERT_TRUE(text);
    const PanelCsvImport read = import_panels_csv(*text);
    ASSERT_EQ(read.panels.size(), 1u);
    EXPECT_EQ(read.panels[0].name, "Chêne massif");
    EXPECT_EQ(read.messages.size(), 1u);
    // The CSV columns name no currency, so prices are taken as they stand, at a rate of 1.
    ImportPreview preview = csv_import_preview(app.project.library, "panneaux.csv", read.panels, {});
    EXPECT_EQ(preview.rate, 1.0);
    merge_import_preview(app.project.library, preview);
    EXPECT_NE(find_panel_material(app.project.library.panels, "Chêne massif"), nullptr);
}

// With nothing skipped there is no message at all. Otherwise the count covers all seven lines
// while the list stops after the fourth, which keeps the message short.
TEST(MaterialsSkippedLines, TheHeadCountsAllAndListsFour) {
    EXPECT_EQ(skipped_lines_message({}), "");
    const std::vector<std::string> seven = {"a", "b", "c", "d", "e", "f", "g"};
    EXPECT_EQ(skipped_lines_message(seven), "7 ligne(s) ignorée(s) : a · b · c · d");
}

TEST_F(MaterialsActions, ExportsAreWrittenWholeOrNotAtAll) {
    const std::filesystem::path csv = scratch.path() / "panneaux.csv";
    // The check below reads the file with a semicolon as delimiter and drops a leading byte-order
    // mark, so the first column is still found as "name".
    EXPECT_EQ(export_panels_csv(app.project.library, csv), "Panneaux exportés → panneaux.csv");
    // Python's own CSV reader reads every panel back, with its name.
    const std::string rows = command_output("/usr/bin/python3 -c \"import csv,sys; r=list(csv.DictReader(open(sys.argv[1], "
                                            "encoding='utf-8-sig'), delimiter=';')); print(len(r)); print(r[0]['name'])\" '" +
                                            csv.string() + "'");
    // Excluded panels are left out of the export, so they are left out of the expected row count.
    // The first library panel must be a listed one, as its name is expected in the first row.
    std::size_t listed = 0;
    for (const PanelMaterial& p : app.project.library.panels) listed += p.excluded ? 0 : 1;
    EXPECT_EQ(rows, std::to_string(listed) + "\n" + app.project.library.panels.front().name + "\n");

    // A write that fails leaves the file there as it was.
    const std::filesystem::path library = scratch.path() / "bibliotheque.qdlib";
    write_bytes(library, "ancienne bibliothèque");
    // A directory takes the name of the temporary file that the export writes beside its target,
    // so the write fails before the target is touched. The file inside keeps the directory from
    // being removed as an empty one.
    std::filesystem::create_directory(scratch.path() / "bibliotheque.qdlib.tmp");
    write_bytes(scratch.path() / "bibliotheque.qdlib.tmp" / "occupé", "x");
    const std::string message = export_library(app.project.library, "Cuisine", true, library);
    EXPECT_TRUE(message.starts_with("Écriture impossible : ")) << message;
    EXPECT_EQ(read_bytes(library), "ancienne bibliothèque");
}

TEST(MaterialsPanelList, FilterAndOrders) {
    PanelMaterial oak = panel("Chêne naturel", 19, 40, {0.7f, 0.5f, 0.3f});
    PanelMaterial ref = panel("Décor H1145", 8, 30, {0.1f, 0.2f, 0.8f}, true);
    // The search word is in the reference alone, in capitals with an accent, so this panel is
    // found only if references are searched and case is ignored for accented letters too.
    ref.reference = "CHÊNE-H1145";
    PanelMaterial note = panel("Blanc", 3, 5, {1, 1, 1});
    // The word appears in the note and the category but not in the name or reference, and the
    // panel must not be found by it.
    note.note = "chêne";
    note.category = "chêne";
    PanelMaterial dark = panel("Gris", 16, 12, {0.2f, 0.19f, 0.18f}, true);
    dark.kind = PanelKind::Mdf;
    const std::vector<PanelMaterial> panels = {oak, ref, note, dark};

    // The value 255 stands for any kind of panel. Décor H1145 precedes Chêne naturel against the
    // alphabet because it is a favourite.
    EXPECT_EQ(names_in_order(panels, listed_panel_indices(panels, "chêne", 255, false, PanelSort::Name)),
              (std::vector<std::string>{"Décor H1145", "Chêne naturel"}));
    // The search text is not trimmed: with its trailing space it matches nothing, although a name
    // ends in "naturel".
    EXPECT_TRUE(listed_panel_indices(panels, "naturel ", 255, false, PanelSort::Name).empty());
    EXPECT_EQ(names_in_order(panels, listed_panel_indices(panels, "", static_cast<std::uint8_t>(PanelKind::Mdf), true,
                                                          PanelSort::Name)),
              (std::vector<std::string>{"Gris"}));
    // In each order the two favourites, Décor H1145 and Gris, come first and are sorted between
    // themselves. By thickness that gives 8 and 16, then 3 and 19 for the others, so Blanc is
    // third although it is the thinnest.
    const struct {
        PanelSort sort;
        std::vector<std::string> order;
    } orders[] = {
        {PanelSort::Thickness, {"Décor H1145", "Gris", "Blanc", "Chêne naturel"}},
        {PanelSort::Price, {"Gris", "Décor H1145", "Blanc", "Chêne naturel"}},
        // Coloured before grey (the dark grey's saturation is 0.1), then by hue.
        {PanelSort::Hue, {"Décor H1145", "Gris", "Chêne naturel", "Blanc"}},
        {PanelSort::Name, {"Décor H1145", "Gris", "Blanc", "Chêne naturel"}},
    };
    for (const auto& c : orders) {
        EXPECT_EQ(names_in_order(panels, listed_panel_indices(panels, "", 255, false, c.sort)), c.order)
            << static_cast<int>(c.sort);
    }
    // Equal names in other cases keep their library order.
    const std::vector<PanelMaterial> same = {panel("abc"), panel("ABC"), panel("Abc")};
    EXPECT_EQ(names_in_order(same, listed_panel_indices(same, "", 255, false, PanelSort::Name)),
              (std::vector<std::string>{"abc", "ABC", "Abc"}));
}

TEST(MaterialsUsage, UsesAndAreaOfTheBuiltParts) {
    Project project;
    // Three roles of one cabinet name the panel, which makes three uses. The parts built below add
    // area and no uses.
    Cabinet cabinet;
    cabinet.materials.body = "Mdf";
    cabinet.materials.back = "Mdf";
    cabinet.materials.faces = "Mdf";
    project.cabinets.push_back(cabinet);
    CabinetBuild build;
    BuiltPart a;
    a.material = "Mdf";
    a.length = 600;
    a.width = 400;
    BuiltPart b = a;
    b.length = 1000;
    b.width = 500;
    BuiltPart shaped = a;  // a right triangle inside a 600 × 400 box
    // The area comes from the outline when there is one: half of 0.24 m², so 0.12.
    shaped.outline = std::vector<std::pair<double, double>>{{0, 0}, {600, 0}, {0, 400}};
    BuiltPart excluded = b;
    excluded.excluded = true;
    build.parts = {a, b, shaped, excluded};
    const UsageCache usage = compute_usage(project, std::span(&build, 1), "Mdf");
    EXPECT_EQ(usage.uses, 3u);
    // The rectangles give 0.24 + 0.50 = 0.74 m² and the triangle 0.12. The excluded part, another
    // 0.50, is not counted.
    EXPECT_DOUBLE_EQ(usage.area_m2, 0.74 + 0.12);
}

TEST(MaterialsLibraryEdits, NewDuplicateAndEdgeBandNames) {
    MaterialLibrary library;
    EXPECT_EQ(add_new_panel(library), "Nouveau panneau");
    // A name already taken gets a number, starting from 2, because materials are referred to by
    // name and two panels must not share one.
    EXPECT_EQ(add_new_panel(library), "Nouveau panneau (2)");
    EXPECT_EQ(library.panels[0].sheet, (std::array<double, 2>{2800, 2070}));
    EXPECT_EQ(library.panels[0].price_per_m2, 14.0);
    library.panels.push_back(panel("Chêne", 19, 10, {0.5f, 0.4f, 0.3f}, true));
    EXPECT_EQ(duplicate_panel(library, "Chêne"), "Chêne (copie)");
    // The number is added to the name of the copy, not to that of the original, since "Chêne
    // (copie)" is what is taken.
    EXPECT_EQ(duplicate_panel(library, "Chêne"), "Chêne (copie) (2)");
    EXPECT_TRUE(library.panels.back().favorite);
    EXPECT_FALSE(duplicate_panel(library, "absent"));

    // With three bands, a number drawn from the count would be 4. Both 4 and 5 are taken, so the
    // new band must become 6.
    library.edges.resize(3);
    library.edges[0].name = "Chant 4";
    library.edges[1].name = "Chant 5";
    library.edges[2].name = "Chêne";
    EXPECT_EQ(add_new_edge_band(library), "Chant 6");
    EXPECT_EQ(library.edges.back().thickness, 1.0);
    EXPECT_EQ(library.edges.back().price_per_m, 0.5);
}

TEST_F(MaterialsActions, DeletionAndReplacement) {
    Project& project = app.project;
    project.library.panels.push_back(panel("Inutilisé"));
    // The panel just added is the last one, and its index is taken before the deletion shortens
    // the vector.
    const std::size_t unused = project.library.panels.size() - 1;
    EXPECT_EQ(delete_panel_material(project, unused), "« Inutilisé » supprimé.");
    EXPECT_EQ(find_panel_material(project.library.panels, "Inutilisé"), nullptr);

    // A panel put to use after the window counted it (an undo, a redo, an
    // edit elsewhere) is not deleted: its parts would lose their material.
    project.library.panels.push_back(panel("Repris"));
    // The fronts' material is kept so that it can be put back below, which leaves "Repris" without
    // a use and lets the same deletion succeed.
    const std::string faces = project.cabinets.front().materials.faces;
    project.cabinets.front().materials.faces = "Repris";
    // The deletion counts the uses itself at the moment of the call and does not rely on a count
    // made earlier by its caller.
    EXPECT_FALSE(delete_panel_material(project, project.library.panels.size() - 1));
    EXPECT_NE(find_panel_material(project.library.panels, "Repris"), nullptr);
    EXPECT_EQ(compute_usage(project, {}, "Repris").uses, 1u);
    project.cabinets.front().materials.faces = faces;
    EXPECT_EQ(delete_panel_material(project, project.library.panels.size() - 1), "« Repris » supprimé.");

    // Names no part carries by itself still count: deleted, the shelves, the
    // backsplash or the offcuts would name nothing, and the saved project
    // would open again corrected. Replaced, they follow the replacement.
    const std::function<void(Project&, const std::string&)> namers[] = {
        [](Project& p, const std::string& n) { p.cabinets.front().materials.shelves = n; },
        [](Project& p, const std::string& n) { p.finitions.materiau_credence = n; },
        [](Project& p, const std::string& n) { p.nesting.stock.push_back({1, n, 600, 400, "", ""}); },
    };
    for (std::size_t i = 0; i < std::size(namers); ++i) {
        SCOPED_TRACE(i);
        // Each case works on its own copy, so the use made by one namer does not add to the count
        // of the next.
        Project named = project;
        named.library.panels.push_back(panel("Pour étagères"));
        named.library.panels.push_back(panel("Autre"));
        namers[i](named, "Pour étagères");
        // "Autre" was added last, so the panel under test is the one before it.
        const std::size_t at = named.library.panels.size() - 2;
        EXPECT_EQ(compute_usage(named, {}, "Pour étagères").uses, 1u);
        EXPECT_FALSE(delete_panel_material(named, at));
        ASSERT_NE(find_panel_material(named.library.panels, "Pour étagères"), nullptr);
        EXPECT_TRUE(replace_panel_material(named, at, "Autre"));
        // The use has moved to the replacement, still counted once, and the replaced panel has
        // left the library.
        EXPECT_EQ(compute_usage(named, {}, "Autre").uses, 1u);
        EXPECT_EQ(find_panel_material(named.library.panels, "Pour étagères"), nullptr);
    }

    project.library.panels.push_back(panel("Remplaçant"));
    // The lookup returns a pointer into the vector, so subtracting its start gives the index. Both
    // must be taken after the last push_back, which may move the elements.
    const auto index = static_cast<std::size_t>(find_panel_material(project.library.panels, white) - project.library.panels.data());
    // Without a replacement name the call is refused and the panel stays, as the next line needs
    // it at the same index.
    EXPECT_FALSE(replace_panel_material(project, index, ""));
    EXPECT_EQ(replace_panel_material(project, index, "Remplaçant"), "« " + std::string(white) + " » remplacé par « Remplaçant » partout.");
    EXPECT_EQ(compute_usage(project, {}, std::string(white)).uses, 0u);
    EXPECT_GT(compute_usage(project, {}, "Remplaçant").uses, 0u);
    EXPECT_EQ(find_panel_material(project.library.panels, white), nullptr);

    // A library keeps at least one panel: the last one cannot be deleted, even in a project
    // without cabinets.
    MaterialLibrary alone;
    alone.panels = {panel("Seul")};
    Project single;
    single.library = alone;
    EXPECT_FALSE(delete_panel_material(single, 0));
}

// The example's backsplashes take a thin companion of the worktop's
// material, having none of their own: replaced, that material gives way to
// the replacement chosen once they are made again, not to another companion.
TEST(MaterialsPanels, ABacksplashMaterialReplacedStaysTheReplacementWhenTheBacksplashesAreMadeAgain) {
    Project project = vq::build_example_project(vq::ExampleProject::LineKitchen);
    // The case depends on the project naming no backsplash material, so that the material found on
    // the panels was chosen for them and not set by the user.
    ASSERT_FALSE(project.finitions.materiau_credence);
    // The thickness is collected with the material, because a companion differs from its worktop
    // by being thin and the replacement must bring its own thickness.
    const auto backsplashes = [](const Project& p) {
        std::vector<std::pair<std::string, double>> found;
        for (const SimplePanel& panel : p.panels) {
            if (panel.finition && panel.finition->sorte == SorteFinition::Credence) {
                found.emplace_back(panel.material, panel.thickness);
            }
        }
        return found;
    };
    const auto before = backsplashes(project);
    ASSERT_FALSE(before.empty());
    const std::string old_name = before.front().first;
    const auto index =
        static_cast<std::size_t>(find_panel_material(project.library.panels, old_name) - project.library.panels.data());
    ASSERT_TRUE(replace_panel_material(project, index, "Mélaminé blanc 19mm"));
    // The backsplash panels are made again from the project's settings. A replacement written just
    // on the existing panels would be lost here.
    vq::regenerate_finitions(project);
    // The parentheses select the constructor that takes a count and a value: as many backsplashes
    // as before, each in the new material at 19 mm.
    EXPECT_EQ(backsplashes(project),
              (std::vector<std::pair<std::string, double>>(before.size(), {"Mélaminé blanc 19mm", 19.0})));
}

TEST(MaterialsEdgeBands, RenameMovesEveryBandNameAndKeepsTheUseCount) {
    Project project;
    project.library.edges.resize(2);
    project.library.edges[0].name = "ABS chêne";
    project.library.edges[1].name = "ABS blanc";
    project.cabinets.resize(1);
    // The old name is placed in a cabinet and on a free panel, two different structures, so the
    // rename has to reach both. The library entry itself is not a use, which makes the count 2.
    project.cabinets[0].edges.inner = "ABS chêne";
    project.cabinets[0].edges.faces = "ABS blanc";
    project.panels.resize(1);
    project.panels[0].edges.gauche = "ABS chêne";
    ASSERT_EQ(edge_band_uses(project, "ABS chêne"), 2u);

    // Names are compared byte for byte: another case is another name.
    ASSERT_TRUE(rename_edge_band(project, "ABS chêne", "abs Chêne"));
    EXPECT_EQ(project.library.edges[0].name, "abs Chêne");
    EXPECT_EQ(project.cabinets[0].edges.inner, "abs Chêne");
    EXPECT_EQ(project.panels[0].edges.gauche, "abs Chêne");
    // The other band must be untouched by the rename.
    EXPECT_EQ(project.cabinets[0].edges.faces, "ABS blanc");
    EXPECT_EQ(edge_band_uses(project, "abs Chêne"), 2u);
    EXPECT_EQ(edge_band_uses(project, "ABS chêne"), 0u);

    const Project before = project;
    // The second name is the band's own: renaming to the name it already has is refused like any
    // name in use, with the project unchanged.
    for (const std::string_view taken : {"ABS blanc", "abs Chêne"}) {
        const auto refused = rename_edge_band(project, "abs Chêne", taken);
        ASSERT_FALSE(refused) << taken;
        EXPECT_EQ(refused.error(), "« " + std::string(taken) + " » existe déjà.");
        EXPECT_TRUE(eq_project(project, before));
    }

    // A band still named somewhere stays; one named nowhere goes.
    EXPECT_FALSE(delete_edge_band(project, "ABS blanc"));
    // The fronts were the last place to name this band. With the field emptied the same deletion
    // goes through, and just the renamed band remains.
    project.cabinets[0].edges.faces.reset();
    EXPECT_TRUE(delete_edge_band(project, "ABS blanc"));
    ASSERT_EQ(project.library.edges.size(), 1u);
    EXPECT_EQ(project.library.edges[0].name, "abs Chêne");
}

TEST(MaterialsEdgeBands, MatchingPanelsAreTheFirstSixUnder8DeltaEAndNotExcluded) {
    const Rgb band{0.6f, 0.45f, 0.3f};
    std::vector<PanelMaterial> panels;
    // The excluded panel has exactly the band's colour and comes first, so it would lead the
    // result if exclusion were ignored.
    PanelMaterial excluded = panel("Exclu", 19, 10, band);
    excluded.excluded = true;
    panels.push_back(excluded);
    panels.push_back(panel("Loin", 19, 10, {0.1f, 0.2f, 0.9f}));
    // Seven panels have the band's own colour, a difference of zero; the seventh is cut off by the
    // limit of six, and library order decides which ones stay.
    for (int i = 1; i <= 7; ++i) panels.push_back(panel("Proche " + std::to_string(i), 19, 10, band));
    EXPECT_EQ(panels_matching_edge(panels, band),
              (std::vector<std::string>{"Proche 1", "Proche 2", "Proche 3", "Proche 4", "Proche 5", "Proche 6"}));
    // With no panel close enough the result is empty; the nearest distant one is not offered
    // instead.
    EXPECT_TRUE(panels_matching_edge(std::vector<PanelMaterial>{panels[1]}, band).empty());
}

TEST(MaterialsSheetPrice, TypedSheetPriceGivesThePricePerSquareMetreToTheCent) {
    // A 2800 × 2070 sheet covers 5.796 m², so 150 gives 25.8799, rounded to 25.88, and 120 gives
    // 20.70. A sheet with a zero side has no area to divide by: the price is refused and the old
    // 20.0 stays.
    const struct {
        std::array<double, 2> sheet;
        double typed;
        bool taken;
        double per_m2;
    } cases[] = {
        {{2800, 2070}, 150, true, 25.88},
        {{2800, 2070}, 120, true, 20.70},
        {{0, 2070}, 150, false, 20.0},
    };
    for (const auto& c : cases) {
        PanelMaterial p = panel("P", 19, 20.0);
        p.sheet = c.sheet;
        p.price_source = PriceSource::Observed;
        EXPECT_EQ(apply_sheet_price(p, c.typed), c.taken);
        EXPECT_DOUBLE_EQ(p.price_per_m2, c.per_m2);
        // A typed price no longer has the recorded origin, so the source becomes Unknown; a
        // refused one leaves it alone.
        EXPECT_EQ(p.price_source, c.taken ? PriceSource::Unknown : PriceSource::Observed);
    }
}

TEST(MaterialsPanelFromColour, TakesTheNearestCatalogueDecor) {
    LanguageOverride french{Language::French};
    // The palette's own first colour is used, so the nearest named colour is an exact match and
    // its name appears in the default panel name between the kind and the thickness.
    const Rgb first = color_palettes()[0].colors[0].color();
    EXPECT_EQ(default_panel_name(PanelKind::Melamine, first, 19), "Mélaminé Chêne clair 19mm");
    const struct {
        MarketRegion market;
        Currency currency;
        PanelKind kind;
        Rgb tint;
        double thickness;
    } cases[] = {
        {MarketRegion::France, Currency::Eur, PanelKind::Melamine, first, 19},
        {MarketRegion::France, Currency::Gbp, PanelKind::Melamine, {1, 1, 1}, 19},
        {MarketRegion::France, Currency::Eur, PanelKind::Mdf, {0.1f, 0.3f, 0.6f}, 16},
        {MarketRegion::France, Currency::Eur, PanelKind::Metal, {0.6f, 0.4f, 0.2f}, 19},
        {MarketRegion::France, Currency::Eur, PanelKind::Wood, {0.55f, 0.4f, 0.25f}, 22},
        {MarketRegion::Usa, Currency::Usd, PanelKind::Plywood, {0.8f, 0.7f, 0.5f}, 18},
        {MarketRegion::Usa, Currency::Eur, PanelKind::Melamine, {0.2f, 0.2f, 0.2f}, 19},
    };
    for (const auto& c : cases) {
        MaterialLibrary library;
        library.pricing.region = c.market;
        library.pricing.currency = c.currency;
        // The same lookup is made here to learn which catalogue panel the new one should draw its
        // price, sheet, finish and density from.
        const auto nearest = closest_catalogue_panel(c.market, c.kind, c.tint, c.thickness);
        ASSERT_TRUE(nearest);
        // The spaces around the name are trimmed before it is stored or compared with names in
        // use.
        const auto name = create_panel_from_colour(library, " Essai ", c.kind, c.tint, c.thickness);
        ASSERT_EQ(name, "Essai");
        // This reference points into the vector and must not be used after the second creation at
        // the end of the loop, which may move the panels.
        const PanelMaterial& made = library.panels.back();
        const PanelMaterial& source = nearest->material;
        // The US catalogue is in dollars, so its prices are first divided by 1.1 to give euros and
        // then multiplied by the project's rate. A US panel in a euro project thus costs its price
        // / 1.1.
        const double factor = market_rate_per_euro(c.currency) / (c.market == MarketRegion::Usa ? 1.1 : 1.0);
        // In the market's own currency the price is copied as it is; rounding to the cent applies
        // just to converted prices.
        const double expected = c.currency == market_currency(c.market) ? source.price_per_m2
                                                                       : round_to_cents(source.price_per_m2 * factor);
        EXPECT_DOUBLE_EQ(made.price_per_m2, expected) << source.name;
        EXPECT_EQ(made.sheet, source.sheet);
        EXPECT_EQ(made.finish, source.finish);
        EXPECT_EQ(made.density, source.density);
        // The colour is the one asked for, not that of the catalogue panel found nearest to it.
        EXPECT_EQ(made.color, c.tint);
        EXPECT_EQ(made.kind, c.kind);
        EXPECT_EQ(made.price_source, PriceSource::Estimated);
        // Grain is taken over for melamine, plywood and wood, and then only if the catalogue panel
        // has it. MDF and metal get none.
        const bool grained = c.kind == PanelKind::Melamine || c.kind == PanelKind::Plywood || c.kind == PanelKind::Wood;
        EXPECT_EQ(made.grain, grained && source.grain);
        EXPECT_EQ(create_panel_from_colour(library, "Essai", c.kind, c.tint, c.thickness), "Essai (2)");
    }
    MaterialLibrary library;
    // A name of spaces is empty once trimmed, so the creation is refused and nothing is added.
    EXPECT_FALSE(create_panel_from_colour(library, "   ", PanelKind::Melamine, first, 19));
    EXPECT_TRUE(library.panels.empty());
}

TEST(MaterialsImportRate, DefaultRateIsTheRatioOfTheIndicativeRates) {
    // The first argument is the project's currency and the second the file's. From dollars to
    // euros the rate is 1 / 1.1; from euros to francs it is 0.95 francs per euro.
    EXPECT_DOUBLE_EQ(default_import_rate(Currency::Eur, Currency::Usd), 1.0 / 1.1);
    EXPECT_DOUBLE_EQ(default_import_rate(Currency::Chf, Currency::Eur), 0.95);
    EXPECT_DOUBLE_EQ(default_import_rate(Currency::Gbp, Currency::Gbp), 1.0);
    EXPECT_EQ(file_display_name("/a/b/bibli.qdlib"), "bibli.qdlib");
    // A path ending in ".." has no file name to show, so the result is empty rather than "..".
    EXPECT_EQ(file_display_name("/a/.."), "");
}

}  // namespace materials_actions_test
}  // namespace vq::test
