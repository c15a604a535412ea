/*
 * Checks the CSV form of the material library, written for spreadsheets and read back. Export
 * writes a byte order mark, a header and one row per panel that isn't excluded, with a decimal
 * comma or point as asked. Import finds its columns by name, accepts several separators, and
 * either refuses a row with a numbered message or repairs its optional cells with limits and
 * defaults. The tests join the two ends: exported text must survive an import unchanged, and
 * imported rows must fit in a project that opens without corrections.
 */
#include "materials/materials_csv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "materials/csv_table.h"
#include "materials/default_library.h"
#include "model/project.h"
#include "project/numeric_ranges.h"

namespace vq {
namespace materials_csv_test {

// The UTF-8 byte order mark, which spreadsheets use to recognise the encoding. The exports begin
// with it, and the import has to skip it, or the first column would not be found as "name".
constexpr std::string_view bom = "\xEF\xBB\xBF";
// The sixteen panel columns in the order they are written. With no panels, this line after the
// mark is the whole file.
constexpr std::string_view panel_header =
    "name;kind;thickness_mm;grain;price_per_m2;sheet_length_mm;sheet_width_mm;color;accent_color;specular;"
    "opacity;density_kg_m3;finish;reference;supplier;note\r\n";

// Drops the excluded panels and keeps the order, as the export does. Without it, the indexes of
// the library and of the imported rows would not match.
std::vector<PanelMaterial> manufactured(const std::vector<PanelMaterial>& panels) {
    std::vector<PanelMaterial> kept;
    for (const PanelMaterial& p : panels) {
        if (!p.excluded) kept.push_back(p);
    }
    return kept;
}

TEST(MaterialsCsvExport, LinesAsSpreadsheetsReadThem) {
    // The fields not set here show their defaults in the expected text: melamine, no grain,
    // specular 0.15, opacity 1, density 650 and satin.
    PanelMaterial white;
    white.name = "Mélaminé blanc 19mm";
    white.thickness = 19;
    white.price_per_m2 = 14.9;
    white.sheet = {2800, 2070};
    white.color = {1, 1, 1};
    PanelMaterial hidden = white;
    hidden.name = "zz-Four";
    // An excluded panel must leave no row at all, not even an empty one.
    hidden.excluded = true;
    PanelMaterial quoted = white;
    // The name holds quotes and the separator. The cell must be put in quotes and its inner quotes
    // doubled, or the semicolon would split it in two.
    quoted.name = "Chêne \"A\"; B";
    quoted.color2 = Rgb{0, 0, 0};
    // True asks for decimal commas: 14.9 is written 14,9. The cells are still parted by
    // semicolons, so the number needs no quotes.
    EXPECT_EQ(panels_to_csv(std::vector{white, hidden, quoted}, true),
              std::string(bom) + std::string(panel_header) +
                  "Mélaminé blanc 19mm;melamine;19;0;14,9;2800;2070;#FFFFFF;;0,15;1;650;satin;;;\r\n"
                  "\"Chêne \"\"A\"\"; B\";melamine;19;0;14,9;2800;2070;#FFFFFF;#000000;0,15;1;650;satin;;;\r\n");
    EXPECT_EQ(panels_to_csv({}, false), std::string(bom) + std::string(panel_header));

    EdgeMaterial band;
    band.name = "Chant ABS blanc 1mm";
    band.thickness = 1;
    band.price_per_m = 0.48;
    // Channels are fractions of 255, and the export has to round them back to the same bytes,
    // #F1F0EC.
    band.color = {0xF1 / 255.0f, 0xF0 / 255.0f, 0xEC / 255.0f};
    EXPECT_EQ(edge_bands_to_csv(std::vector{band}, true),
              std::string(bom) + "name;kind;thickness_mm;price_per_m;color;reference;note\r\n" +
                  "Chant ABS blanc 1mm;abs;1;0,48;#F1F0EC;;\r\n");
    // 57 is the length of the edge-band header with its line end, so that the comparison starts at
    // the first row. It must change with the header. The price now has a decimal point.
    EXPECT_EQ(edge_bands_to_csv(std::vector{band}, false).substr(bom.size() + 57), "Chant ABS blanc 1mm;abs;1;0.48;#F1F0EC;;\r\n");
}

TEST(MaterialsCsvRoundTrip, DefaultLibraryKeepsEveryExportedColumn) {
    const MaterialLibrary library = default_material_library();
    const std::vector<PanelMaterial> panels = manufactured(library.panels);
    // Both decimal styles are read back without telling the import which one was used.
    for (bool comma : {true, false}) {
        const std::string text = panels_to_csv(library.panels, comma);
        const PanelCsvImport back = import_panels_csv(text);
        EXPECT_TRUE(back.messages.empty());
        // Stops the test here if the sizes differ, as the loop below indexes both lists together.
        ASSERT_EQ(back.panels.size(), panels.size());
        // Written again, the import gives the very same text: every column kept.
        EXPECT_EQ(panels_to_csv(back.panels, comma), text);
        for (std::size_t i = 0; i < panels.size(); ++i) {
            const PanelMaterial& p = back.panels[i];
            EXPECT_EQ(p.name, panels[i].name);
            // Compared exactly, without a tolerance: the written digits must be enough to give
            // back the same number.
            EXPECT_EQ(p.price_per_m2, panels[i].price_per_m2) << p.name;
            EXPECT_EQ(p.thickness, panels[i].thickness) << p.name;
            EXPECT_EQ(p.specular, panels[i].specular) << p.name;
            EXPECT_EQ(p.density, panels[i].density) << p.name;
            EXPECT_EQ(p.kind, panels[i].kind) << p.name;
            EXPECT_EQ(p.finish, panels[i].finish) << p.name;
            EXPECT_EQ(p.color2.has_value(), panels[i].color2.has_value()) << p.name;
            // Not carried: the import defaults.
            EXPECT_TRUE(p.category.empty());
            EXPECT_FALSE(p.favorite);
        }
        const std::string edges = edge_bands_to_csv(library.edges, comma);
        const EdgeCsvImport edges_back = import_edge_bands_csv(edges);
        EXPECT_TRUE(edges_back.messages.empty());
        EXPECT_EQ(edge_bands_to_csv(edges_back.edges, comma), edges);
        EXPECT_EQ(edges_back.edges.size(), library.edges.size());
    }
}

TEST(MaterialsCsvImport, WholeFileMessages) {
    struct Case {
        std::string text;
        bool panels;
        std::string message;
    };
    // These faults concern the whole file and give a single message without a line number. The
    // third case lacks all three needed columns, and just the first, "name", is reported. A file
    // of nothing but a mark and blank lines counts as empty.
    const Case cases[] = {
        {"", true, "Fichier vide."},
        {std::string(bom) + "\r\n\r\n", false, "Fichier vide."},
        {"nom;épaisseur;prix\nA;19;10\n", true, "Colonne « name » absente de l'en-tête."},
        {"name;price_per_m2\nA;10\n", true, "Colonne « thickness_mm » absente de l'en-tête."},
        // A panel file given to the edge-band import, and the other way round.
        {"name;thickness_mm;price_per_m2\nA;19;10\n", false, "Colonne « price_per_m » absente de l'en-tête."},
        {"name;thickness_mm;price_per_m\nA;1;0.5\n", true, "Colonne « price_per_m2 » absente de l'en-tête."},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> messages =
            c.panels ? import_panels_csv(c.text).messages : import_edge_bands_csv(c.text).messages;
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.text;
    }
    // A valid header and no line: nothing, silently.
    EXPECT_EQ(import_panels_csv("Name ; Thickness_MM ; Price_per_m2\n"), PanelCsvImport{});
}

TEST(MaterialsCsvImport, LineMessagesCountDataRows) {
    const PanelCsvImport result = import_panels_csv(
        "name,thickness_mm,price_per_m2\n"
        "\n"
        "\"Deux\nlignes\",18.5,0\n"  // line 2, although it spans two physical lines
        ",,\n"                        // blank: not counted
        "Court\n"                     // line 3: no thickness, no price
        "Zéro,0,10\n"                 // line 4
        "Négatif,19,-1\n"             // line 5
        ",19,10\n"                    // line 6: no name
        "Bon,\"18,5\",12,x,extra\n"); // line 7
    // Two different refusals: a thickness or price that can't be read as a number, as in the short
    // row, and one that is read but not allowed. An empty name gets the second message. A refused
    // row doesn't stop the rows after it.
    EXPECT_EQ(result.messages, (std::vector<std::string>{
                                   "Ligne 3 : épaisseur ou prix illisible.",
                                   "Ligne 4 : nom vide, épaisseur ou prix invalide.",
                                   "Ligne 5 : nom vide, épaisseur ou prix invalide.",
                                   "Ligne 6 : nom vide, épaisseur ou prix invalide.",
                               }));
    ASSERT_EQ(result.panels.size(), 2u);
    EXPECT_EQ(result.panels[0].name, "Deux\nlignes");
    EXPECT_EQ(result.panels[0].thickness, 18.5);
    // A price of 0 is accepted, whereas a thickness of 0 is refused above.
    EXPECT_EQ(result.panels[0].price_per_m2, 0);
    // The last row has more cells than the header has columns; the surplus is ignored.
    EXPECT_EQ(result.panels[1].thickness, 18.5);
}

// What a spreadsheet holds beyond what a saved project keeps (a 150 mm block,
// a 0.2 mm foil, a 8 m sheet, a 30 kg/m³ foam): a line whose thickness or
// price the project would not keep is refused, and the optional cells fall
// back to what it keeps, so that the project saved after the import opens
// again without a correction.
TEST(MaterialsCsvImport, ReadsOnlyWhatASavedProjectKeeps) {
    const PanelCsvImport panels = import_panels_csv(
        "name;thickness_mm;price_per_m2;sheet_length_mm;sheet_width_mm;density_kg_m3\n"
        "Bloc;150;30;2800;2070;650\n"
        "Feuille;0,2;10;2800;2070;650\n"
        "Or;19;250000;2800;2070;650\n"
        "Mousse;19;10;2800;2070;30\n"
        "Plomb;19;10;2800;2070;12000\n"
        "Grande;19;10;8000;2070;650\n"
        "Petite;19;10;200;150;650\n"
        "Bornes;120;100000;6000;300;9000\n"
        "Fine;0,5;0;2800;2070;50\n");
    // The refused rows are 150 mm, 0.2 mm and a price of 250000. Too thick, too thin or too dear
    // can't be repaired without inventing a value, so the row goes.
    EXPECT_EQ(panels.messages, (std::vector<std::string>{
                                   "Ligne 2 : nom vide, épaisseur ou prix invalide.",
                                   "Ligne 3 : nom vide, épaisseur ou prix invalide.",
                                   "Ligne 4 : nom vide, épaisseur ou prix invalide.",
                               }));
    ASSERT_EQ(panels.panels.size(), 6u);
    // Indexes count the accepted rows: 0 Mousse, 1 Plomb, 2 Grande, 3 Petite, 4 Bornes, 5 Fine.
    const auto& p = panels.panels;
    // A density outside the range moves to the nearest limit: 30 becomes 50, and 12000 becomes
    // 9000.
    EXPECT_EQ(p[0].density, 50.0f);
    EXPECT_EQ(p[1].density, 9000.0f);
    // A sheet size is not moved to a limit. If one side is out of range, both sides take the
    // default, so 8000 x 2070 becomes 2800 x 2070.
    EXPECT_EQ(p[2].sheet, (std::array<double, 2>{2800, 2070}));
    EXPECT_EQ(p[3].sheet, (std::array<double, 2>{2800, 2070}));
    // The limits themselves are allowed: a sheet of 6000 x 300 and a thickness of 120 here, 0.5 in
    // the next row.
    EXPECT_EQ(p[4].sheet, (std::array<double, 2>{6000, 300}));
    EXPECT_EQ(p[4].thickness, 120);
    EXPECT_EQ(p[5].thickness, 0.5);

    // Edge bands have a lower thickness limit than panels: 12 mm is refused and 10 mm kept. A
    // price of 100000 passes, and 100001 does not.
    const EdgeCsvImport edges = import_edge_bands_csv(
        "name;thickness_mm;price_per_m\nÉpais;12;1\nCher;1;100001\nBord;10;100000\n");
    EXPECT_EQ(edges.messages, (std::vector<std::string>{
                                  "Ligne 2 : nom vide, épaisseur ou prix invalide.",
                                  "Ligne 3 : nom vide, épaisseur ou prix invalide.",
                              }));
    ASSERT_EQ(edges.edges.size(), 1u);

    // The link between the import and the opening of a project: if their ranges drift apart, this
    // list is no longer empty.
    Project project;
    project.library.panels = panels.panels;
    project.library.edges = edges.edges;
    EXPECT_EQ(corrections_on_opening(project), std::vector<Correction>{});
}

TEST(MaterialsCsvImport, OptionalCellsAndDefaults) {
    // The rows are cut short at different places on purpose: a cell that is missing at the end
    // counts like an empty one.
    const PanelCsvImport result = import_panels_csv(
        "name;thickness_mm;price_per_m2;sheet_length_mm;sheet_width_mm;grain;specular;opacity;density_kg_m3;finish;"
        "kind;color;accent_color;note\n"
        "A;19;10;2070;2800; X ;1.5;0;5;;;zz;#12;  note  \n"
        "B;19;10;99;2800;Oui;-0.2;2;50000;;Plywood;#abc;#00FF00\n"
        "C;19;10;;2800;TRUE;0.1;;;\n"
        "D;19;10;2800;2070;1;0.12;;;brushed\n"
        "E;19;10;2800;2070;non;0.35\n"
        "F;19;10;2800;2070;0\n");
    ASSERT_EQ(result.panels.size(), 6u);
    const auto& p = result.panels;
    EXPECT_EQ(p[0].sheet, (std::array<double, 2>{2800, 2070}));  // the larger first
    EXPECT_EQ(p[1].sheet, (std::array<double, 2>{2800, 2070}));  // 99: the default for both
    EXPECT_EQ(p[2].sheet, (std::array<double, 2>{2800, 2070}));  // one missing: the default
    // Read as yes, trimmed and in any case: "X", "Oui", "TRUE" and "1". "non" and "0" are no.
    const bool grains[] = {true, true, true, true, false, false};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(p[i].grain, grains[i]) << p[i].name;
    // Numbers out of range are moved to the limit: specular 1.5 to 1 and -0.2 to 0, opacity 0 to
    // 0.05 and 2 to 1.
    EXPECT_EQ(p[0].specular, 1.0f);
    EXPECT_EQ(p[1].specular, 0.0f);
    EXPECT_EQ(p[0].opacity, 0.05f);
    EXPECT_EQ(p[1].opacity, 1.0f);
    EXPECT_EQ(p[0].density, 50.0f);
    EXPECT_EQ(p[1].density, 9000.0f);
    // Row F ends after the grain, so the specular value and the density are the defaults.
    EXPECT_EQ(p[5].specular, 0.15f);
    EXPECT_EQ(p[5].density, 650.0f);
    // Without a finish: from the specular value, below 0.12 matt, below 0.35 satin, else gloss.
    const Finish finishes[] = {Finish::Gloss, Finish::Matt, Finish::Matt, Finish::Brushed, Finish::Gloss, Finish::Satin};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(p[i].finish, finishes[i]) << p[i].name;
    // The lower limit by itself: exactly 0.12 is satin, not matt.
    EXPECT_EQ(import_panels_csv("name;thickness_mm;price_per_m2;specular\nG;1;1;0.12\n").panels[0].finish, Finish::Satin);
    // The unknown kind "zz" falls back to melamine without refusing the row.
    EXPECT_EQ(p[0].kind, PanelKind::Melamine);
    EXPECT_EQ(p[1].kind, PanelKind::Plywood);
    // "#12" has too few digits to be a colour and gives the default grey; the short form "#abc"
    // below is read with each digit doubled.
    EXPECT_EQ(p[0].color, (Rgb{0.8f, 0.8f, 0.8f}));
    EXPECT_FALSE(p[0].color2);
    EXPECT_EQ(p[1].color, (Rgb{0xAA / 255.0f, 0xBB / 255.0f, 0xCC / 255.0f}));
    EXPECT_EQ(p[1].color2, (Rgb{0, 1, 0}));
    EXPECT_EQ(p[0].note, "note");
    EXPECT_EQ(p[0].price_source, PriceSource::Unknown);

    // Tabs separate the cells here, so the tab can't be part of a value; the spaces around LASER
    // are trimmed.
    const EdgeCsvImport edges = import_edge_bands_csv("name\tthickness_mm\tprice_per_m\tkind\tcolor\nA\t1\t0,5\t LASER \t?\nB\t2\t1\tPlacage bois\n");
    ASSERT_EQ(edges.edges.size(), 2u);
    EXPECT_EQ(edges.edges[0].kind, EdgeKind::Laser);
    // "Placage bois" is not a keyword, so the kind falls back to ABS, again without a message.
    EXPECT_EQ(edges.edges[1].kind, EdgeKind::Abs);
    EXPECT_EQ(edges.edges[0].color, (Rgb{0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(edges.edges[0].price_per_m, 0.5);
}

TEST(MaterialsCsvExport, OpensInPythonCsvModule) {
    const std::filesystem::path python = "/usr/bin/python3";
    if (!std::filesystem::exists(python)) GTEST_SKIP() << "no /usr/bin/python3";
    const MaterialLibrary library = default_material_library();
    // The process id keeps the file names apart when several runs share the temporary directory.
    const std::string own = std::to_string(::getpid());
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("materials_csv_test_panels-" + own + ".csv");
    // Binary mode keeps the written line ends as they are. The temporary stream is closed at the
    // end of this statement, so the file is complete before Python opens it.
    std::ofstream(file, std::ios::binary) << panels_to_csv(library.panels, true);
    // What a spreadsheet user's script does: utf-8-sig and ";".
    const std::string script =
        "import csv,sys\n"
        "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),delimiter=';'))\n"
        "print(len(rows), len(rows[0]), rows[0][0], rows[1][0], rows[1][4], all(len(r)==16 for r in rows))\n";
    const std::filesystem::path script_file = std::filesystem::temp_directory_path() / ("materials_csv_test-" + own + ".py");
    std::ofstream(script_file) << script;
    const std::string command = python.string() + " " + script_file.string() + " " + file.string();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[512] = {};
    // Reads until the script closes its output or the buffer is full. This must come before
    // pclose, which ends the pipe.
    const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    // Zero means that the script ended normally; a decoding error or a missing cell would raise an
    // exception and give another status.
    EXPECT_EQ(pclose(pipe), 0);
    std::filesystem::remove(file);
    std::filesystem::remove(script_file);
    // The script prints the name and price of the first data row, which is the first panel not
    // excluded, so the expected values come from the filtered list.
    const std::vector<PanelMaterial> panels = manufactured(library.panels);
    // The header and one row per manufactured panel (60 of 63), sixteen cells each.
    EXPECT_EQ(std::string(buffer, read), std::to_string(panels.size() + 1) + " 16 name " + panels[0].name + " " +
                                             format_csv_number(panels[0].price_per_m2, true) + " True\n");
}

}  // namespace materials_csv_test
}  // namespace vq
