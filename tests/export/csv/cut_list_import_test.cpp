/*
 * Checks the import of a cut list in its two steps: parse_cut_list_csv turns bytes into rows and
 * messages about refused lines, then import_cut_list_rows adds those rows to a project as panels.
 * The parser accepts files with a header of titles and part lines without a header, and judges
 * each line by itself. A file refused whole comes out of the parser without rows, and its reason
 * is given only by the import step. The import matches materials and bands with the project's
 * library and returns either a summary or an error that leaves the project's panels as they were.
 */
#include "export/csv/cut_list_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/project/utf16_text.h"
#include "format/language.h"
#include "model/project.h"

namespace vq {
namespace cut_list_import_test {

// Two boards of very different thickness, 19 and 3, make it clear which one replaces an unknown
// material, and the single band makes other band names unknown.
Project library_project() {
    Project project;
    PanelMaterial white;
    white.name = "Mélaminé blanc 19";
    white.thickness = 19;
    PanelMaterial back;
    back.name = "HDF 3";
    back.thickness = 3;
    project.library.panels = {white, back};
    EdgeMaterial band;
    band.name = "ABS blanc";
    band.thickness = 1;
    band.price_per_m = 0.5;
    project.library.edges.push_back(band);
    return project;
}

// Joins the messages for failure output, and lets a test compare them with an empty text so that
// unexpected ones are shown.
std::string messages(const ParsedCutList& parsed) {
    std::string out;
    for (const std::string& m : parsed.messages) out += m + "\n";
    return out;
}

TEST(ParseCutListNumber, DecimalCommaOrPointAndNothingElse) {
    struct Case {
        const char* cell;
        std::optional<double> value;
    };
    // Spaces around a number are accepted but not inside it, and a cell with both a point and a
    // comma is refused rather than read as thousands. 1e400 is too large for a double and gives
    // nothing, as do the words inf and nan.
    const Case cases[] = {
        {"719,5", 719.5}, {" 719.5 ", 719.5}, {"+12", 12}, {"-3e2", -300}, {"1 200", std::nullopt},
        {"1.200,5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"1e400", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"+-1", std::nullopt}, {"12mm", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_cut_list_number(c.cell), c.value) << c.cell;
}

TEST(ParseCutListCsv, ColumnsFoundByTheirTitleInAnyLanguage) {
    // "Finie L" and "Finie l" differ only in the case of one letter, so the titles cannot be
    // matched without regard to case. With no tag column, the first row gets mark 1.
    const ParsedCutList french = parse_cut_list_csv("Qté;Finie L;Finie l;Épaisseur\r\n2;720;560;19\r\n");
    ASSERT_EQ(french.rows.size(), 1u);
    EXPECT_EQ(french.rows[0].quantity, 2u);
    EXPECT_EQ(french.rows[0].length, 720);
    EXPECT_EQ(french.rows[0].width, 560);
    EXPECT_EQ(french.rows[0].mark, 1u);

    // The columns stand in another order and the separator is a comma. The first part is refused
    // for the space inside "1 000,5", which leaves only "Side".
    const ParsedCutList english =
        parse_cut_list_csv("Thickness,Qty,Finished W,Finished L,Grain,Description\n18,1,400,\"1 000,5\",Along the width,"
                           "\"Shelf, \"\"top\"\"\nleft\"\n   \n18,3,300.5,500,1,Side\n");
    // The message is in French although the titles are English: it does not follow the language of
    // the file.
    EXPECT_EQ(english.messages, std::vector<std::string>{"ligne 2 : dimensions illisibles"});
    ASSERT_EQ(english.rows.size(), 1u);
    EXPECT_EQ(english.rows[0].label, "Side");
    EXPECT_EQ(english.rows[0].width, 300.5);
    // The grain may be given as a number, as here, or in words, as in the next file, where "Sur la
    // largeur" gives 2.
    EXPECT_EQ(english.rows[0].grain, 1);
    // Lines are numbered as records, the header being 1: the label's line
    // break and the blank line do not count.
    EXPECT_EQ(english.rows[0].line, 3u);

    const ParsedCutList quoted =
        parse_cut_list_csv("Désignation;Qté;Finie L;Finie l;Épaisseur;Fil\n\"Joue; \"\"haute\"\"\ngauche\";1;720;560;19;"
                           "Sur la largeur\n");
    ASSERT_EQ(quoted.rows.size(), 1u) << messages(quoted);
    EXPECT_EQ(quoted.rows[0].label, "Joue; \"haute\"\ngauche");
    EXPECT_EQ(quoted.rows[0].grain, 2);
}

TEST(ParseCutListCsv, RefusedLinesSayWhyWithTheirLineNumber) {
    const ParsedCutList parsed = parse_cut_list_csv(
        "Repère;Qté;Finie L;Finie l;Épaisseur\n"
        "1;0;720;560;19\n"
        "2;-1;720;560;19\n"
        "3;1,5;720;560;19\n"
        "4;1;0;560;19\n"
        "5;1;1e300;560;19\n"
        "6;1;720;560;150\n"
        "7;1;6001;560;19\n"
        "8;500;720;560;19\n");
    EXPECT_EQ(parsed.messages,
              (std::vector<std::string>{
                  "ligne 2 : quantité invalide", "ligne 3 : quantité invalide", "ligne 4 : quantité invalide",
                  "ligne 5 : dimensions nulles ou négatives",
                  "ligne 6 : dimensions hors limites (longueur et largeur de 1 à 6000 mm, épaisseur de 0,5 à 120 mm)",
                  "ligne 7 : dimensions hors limites (longueur et largeur de 1 à 6000 mm, épaisseur de 0,5 à 120 mm)",
                  "ligne 8 : dimensions hors limites (longueur et largeur de 1 à 6000 mm, épaisseur de 0,5 à 120 mm)"}))
        << messages(parsed);
    ASSERT_EQ(parsed.rows.size(), 1u);
    // The parser lets a quantity of 500 through; the cap on pieces is applied later, by the
    // import.
    EXPECT_EQ(parsed.rows[0].quantity, 500u);
    EXPECT_EQ(parsed.rows[0].mark, 8u);
}

// In the layout without a header the edge bands are fields 11, 13, 15 and
// 17: a part line of the default template, of 14 fields, gives its first band
// as the top one and its third as the bottom one.
TEST(ParseCutListCsv, ErpPartLinesReadTheEdgeBandsOfEveryOtherFieldFromTheEleventh) {
    const ParsedCutList parsed = parse_cut_list_csv(
        "P;Cuisine;Bas 60;Joue;720;560;2;Mélaminé blanc 19;19;1;ABS haut;ABS bas;ABS gauche;ABS droit\r\n"
        "P;Cuisine;Bas 60;Dos;700;500;1;HDF 3;3;0;ABS haut\r\n"
        "E;ABS blanc;1.12;0.56\r\n"
        "H;Charnière;2\r\n"
        "P;Cuisine;Bas 60;Tablette;500;400;1;HDF 3;3;0;haut;1;bas;1;gauche;1;droit\r\n");
    // Lines with fewer than ten fields are reported with their own field count, and the part line
    // after them is still read.
    EXPECT_EQ(parsed.messages, (std::vector<std::string>{"ligne 3 : 4 colonnes au lieu de 10 au moins",
                                                         "ligne 4 : 3 colonnes au lieu de 10 au moins"}));
    ASSERT_EQ(parsed.rows.size(), 3u);
    const ImportedRow& joue = parsed.rows[0];
    EXPECT_EQ(joue.project, "Cuisine");
    EXPECT_EQ(joue.cabinet, "Bas 60");
    EXPECT_EQ(joue.label, "Joue");
    EXPECT_EQ(joue.grain, 1);
    EXPECT_EQ(joue.edge_top, "ABS haut");
    // The 14 fields put "ABS haut" in field 11 and "ABS gauche" in field 13, so the third band
    // becomes the bottom one, and fields 12 and 14 are not taken as bands.
    EXPECT_EQ(joue.edge_bottom, "ABS gauche");
    EXPECT_EQ(joue.edge_left, "");
    EXPECT_EQ(joue.edge_right, "");
    EXPECT_EQ(parsed.rows[1].edge_top, "ABS haut");
    EXPECT_EQ(parsed.rows[1].edge_bottom, "");
    // This line has numbers in fields 12, 14 and 16, so its four names fall on the fields that are
    // read and each reaches its own side.
    const ImportedRow& shelf = parsed.rows[2];
    EXPECT_EQ((std::vector<std::string>{shelf.edge_top, shelf.edge_bottom, shelf.edge_left, shelf.edge_right}),
              (std::vector<std::string>{"haut", "bas", "gauche", "droit"}));
}

TEST(ParseCutListCsv, AFileOfTooManyRecordsIsRefusedWhole) {
    std::string text = "Qté;Finie L;Finie l;Épaisseur\n";
    // The header does not count towards the limit: exactly max_import_records parts are accepted,
    // and one more drops them all instead of cutting the list short.
    for (std::size_t i = 0; i < max_import_records; ++i) text += "1;720;560;19\n";
    EXPECT_EQ(parse_cut_list_csv(text).rows.size(), max_import_records);
    text += "1;720;560;19\n";
    const ParsedCutList refused = parse_cut_list_csv(text);
    EXPECT_TRUE(refused.rows.empty());
    Project project = library_project();
    LanguageOverride french(Language::French);
    // The refused result carries the reason along, so the import can tell a file that is too long
    // from one that merely has no rows.
    EXPECT_EQ(import_cut_list_rows(project, refused, "gros.csv").error(),
              "Fichier refusé : plus de 5000 lignes ; rien n'a été importé.");
    EXPECT_TRUE(project.panels.empty());
}

// Spreadsheets save their formatted empty rows as separators alone: such a
// row is blank like an empty line, before the header or among the rows.
TEST(ParseCutListCsv, RowsOfSeparatorsOnlyAreBlankLines) {
    const ParsedCutList header = parse_cut_list_csv(";;;;\r\nQté;Finie L;Finie l;Épaisseur\r\n2;720;560;19\r\n"
                                                    ";;;\r\n ; ;\t;\r\n1;400;300;19\r\n;;;;");
    EXPECT_EQ(messages(header), "");
    ASSERT_EQ(header.rows.size(), 2u);
    EXPECT_EQ(header.rows[1].line, 3u);
    EXPECT_EQ(header.rows[1].length, 400);

    const ParsedCutList erp = parse_cut_list_csv(
        "P;Cuisine;Bas 60;Joue;720;560;2;Mélaminé blanc 19;19;1\n;;;;;;;;;;;;;\nE;ABS blanc;1.12;0.56\n");
    EXPECT_EQ(erp.messages, std::vector<std::string>{"ligne 2 : 4 colonnes au lieu de 10 au moins"});
    EXPECT_EQ(erp.rows.size(), 1u);
}

// "Unicode text" from a spreadsheet is UTF-16: refused whole with a message
// that says so, rather than read as eight-bit text line after line.
TEST(ParseCutListCsv, Utf16FilesAreRefusedWhole) {
    const std::string text = "Qté;Finie L;Finie l;Épaisseur\r\n2;720;560;19\r\n";
    LanguageOverride french(Language::French);
    // The second argument of utf16_bytes chooses big-endian order, and a third of false leaves out
    // the byte order mark, so the last file can be recognised only by its content.
    for (const auto& [bytes, what] : {std::pair{test::utf16_bytes(text, false), "little-endian"},
                                      std::pair{test::utf16_bytes(text, true), "big-endian"},
                                      std::pair{test::utf16_bytes(text, false, false), "without a mark"}}) {
        const ParsedCutList parsed = parse_cut_list_csv(bytes);
        EXPECT_TRUE(parsed.rows.empty()) << what;
        // The parser adds no message here, so a caller that looked only at the messages would take
        // the file for an empty one; the error comes from the import.
        EXPECT_TRUE(parsed.messages.empty()) << what;
        Project project = library_project();
        EXPECT_EQ(import_cut_list_rows(project, parsed, "débit.csv").error(),
                  "Fichier enregistré en UTF-16 : enregistrez le fichier en UTF-8 (Bloc-notes : Enregistrer sous → "
                  "Codage UTF-8).")
            << what;
        EXPECT_TRUE(project.panels.empty()) << what;
    }
}

TEST(ImportCutListRows, PanelsStandInARowRightOfEverythingPlaced) {
    LanguageOverride french(Language::French);
    Project project = library_project();
    Cabinet cabinet;
    cabinet.width = 600;
    // The cabinet ends at 1000 + 600 = 1600, short of the shelf's end at 2300, so the shelf
    // decides where the new panels start.
    cabinet.placement.position = {1000, 0, 0};
    project.cabinets.push_back(cabinet);
    SimplePanel shelf;
    // An id of 4 with no lower ones shows that new ids follow the highest in use: the four
    // imported panels get 5 to 8.
    shelf.id = 4;
    shelf.length = 800;
    shelf.width = 300;
    shelf.orientation = Orientation::HorizontalX;
    shelf.position = {1500, 900, 0};
    project.panels.push_back(shelf);

    // The first part has no name and a thickness of 18 that disagrees with its known material. The
    // other two have unknown materials of 4 and 5 mm, both nearer to the 3 mm board than to the 19
    // mm one. The unknown band "Chêne" appears twice but is reported once.
    const ParsedCutList parsed = parse_cut_list_csv(
        "Désignation;Matériau;Qté;Finie L;Finie l;Épaisseur;Chant haut;Chant gauche\n"
        ";Mélaminé blanc 19;2;720;560;18;ABS blanc;Chêne\n"
        "Dos;Contreplaqué;1;700;500;4;;\n"
        "Fond;Inconnu;1;700;500;5;;Chêne\n");
    // value() throws when the import was refused, which fails the test here before the panels are
    // looked at.
    const std::string message = import_cut_list_rows(project, parsed, "/tmp/debit.csv").value();
    EXPECT_EQ(message,
              "4 pièces importées de /tmp/debit.csv — chant « Chêne » inconnu : ignoré ; matériau « Contreplaqué » "
              "inconnu : remplacé par « HDF 3 » ; matériau « Inconnu » inconnu : remplacé par « HDF 3 »");
    // The shelf already there plus 2 + 1 + 1 pieces, each as a panel of its own.
    ASSERT_EQ(project.panels.size(), 5u);
    const SimplePanel& first = project.panels[1];
    EXPECT_EQ(first.id, 5u);
    EXPECT_EQ(first.name, "Pièce importée");
    EXPECT_EQ(first.material, "Mélaminé blanc 19");
    EXPECT_EQ(first.thickness, 19);  // the library's
    EXPECT_EQ(first.orientation, Orientation::FrontY);
    EXPECT_EQ(first.edges.haut, "ABS blanc");
    EXPECT_EQ(first.edges.gauche, std::nullopt);
    // 100 mm past the shelf's end at 1500 + 800, then 50 mm apart.
    EXPECT_EQ(first.position.x, 2400);
    // Along x a panel takes up its width, not its length: 560 and a gap of 50 put the second at
    // 3010 and the third at 3620.
    EXPECT_EQ(project.panels[2].position.x, 2400 + 560 + 50);
    EXPECT_EQ(project.panels[3].position.x, 2400 + 2 * (560 + 50));
    EXPECT_EQ(project.panels[3].name, "Dos");
    EXPECT_EQ(project.panels[4].id, 8u);
}

TEST(ImportCutListRows, IntoAnEmptyProjectWithAnEmptyLibrary) {
    LanguageOverride french(Language::French);
    Project project;
    const ParsedCutList parsed =
        parse_cut_list_csv("Matériau;Qté;Finie L;Finie l;Épaisseur\nChêne;1;720;560;19\nChêne;1;720;560;22\n");
    // Both rows name the same unknown material, so it is mentioned once.
    EXPECT_EQ(import_cut_list_rows(project, parsed, "a.csv").value(),
              "2 pièces importées de a.csv — matériau « Chêne » inconnu : remplacé par «  »");
    ASSERT_EQ(project.panels.size(), 2u);
    // With nothing placed, the row starts 100 mm from the origin.
    EXPECT_EQ(project.panels[0].position.x, 100);
    EXPECT_EQ(project.panels[0].id, 1u);
    EXPECT_EQ(project.panels[0].material, "");
    // The library has no board to take a thickness from, so the file's own 22 is kept.
    EXPECT_EQ(project.panels[1].thickness, 22);
}

TEST(ImportCutListRows, LargeQuantitiesAreCappedWithoutAWordOrRefusedWhole) {
    LanguageOverride french(Language::French);
    Project project = library_project();
    const ParsedCutList capped =
        parse_cut_list_csv("Qté;Finie L;Finie l;Épaisseur;Matériau\n500;720;560;19;Mélaminé blanc 19\n");
    // One row gives at most 200 pieces. The summary counts the panels really added and does not
    // mention the 300 left out.
    EXPECT_EQ(import_cut_list_rows(project, capped, "a.csv").value(), "200 pièces importées de a.csv");
    EXPECT_EQ(project.panels.size(), 200u);

    std::string text = "Qté;Finie L;Finie l;Épaisseur;Matériau\n";
    // 26 rows of 200 stay within the cap for one row and within the limit on records, but add up
    // to 5200 pieces, over the limit of 5000.
    for (int i = 0; i < 26; ++i) text += "200;720;560;19;Mélaminé blanc 19\n";
    const std::string refused = import_cut_list_rows(project, parse_cut_list_csv(text), "b.csv").error();
    EXPECT_EQ(refused, "Import refusé : 5200 pièces dépasseraient la limite de 5000 ; rien n'a été importé.");
    // The 200 panels are those of the first import: the refusal comes before a single panel is
    // added, and the 5200 in its message counts the file's pieces without them.
    EXPECT_EQ(project.panels.size(), 200u);
}

}  // namespace cut_list_import_test
}  // namespace vq
