/*
 * Pins the exact bytes and file names that cut-list templates give, from single substituted lines
 * up to whole files, one file per material and the ERP export. Most cases start from row(), which
 * fixes all but the mark, name and material, so 720, 560 and 2 recur in the expected text.
 * Literals go in as UTF-8; the exported bytes are expected in Windows-1252, where é is the single
 * byte E9, while file names stay UTF-8.
 */
#include "export/csv/cut_list_templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/display_steps.h"
#include "model/project.h"

namespace vq {
namespace cut_list_templates_test {

// The cut sizes are 1 mm below the finished ones, so an export that took cut_length for length
// would print 719 where the tests expect 720.
CutListRow row(std::uint32_t mark, std::string name, std::string material) {
    CutListRow r;
    r.mark = mark;
    r.name = std::move(name);
    r.material = std::move(material);
    r.cabinet = "Bas 60";
    r.length = 720;
    r.width = 560;
    r.cut_length = 719;
    r.cut_width = 559;
    r.thickness = 19;
    r.quantity = 2;
    r.area = 720.0 * 560;
    return r;
}

TEST(CutListTemplates, AsciiLineInWindows1252WithCrLf) {
    Project project;
    project.name = "Cuisine";
    const std::vector<CutListRow> rows{row(3, "Joue", "Mélaminé blanc 19")};
    EXPECT_EQ(ascii_export_file(project, rows, default_ascii_template()), "3;Joue;720;560;2;M\xE9lamin\xE9 blanc 19;19\r\n");
}

TEST(CutListTemplates, NumbersAreNeverRoundedToTheDimensionStep) {
    // At this step a rounded 719.75 would print as 720.
    set_dimension_step(DimStep::OneMm);
    CutListRow r = row(1, "Joue", "MDF");
    r.length = 719.75;
    const std::vector<CutListRow> rows{r};
    // The area is still the 720 × 560 = 403200 mm² set by row(), that is 0.4032 m², expected as
    // 0.4. A marker that names no field stays in the line as typed.
    EXPECT_EQ(template_lines(rows, {"{length}x{width} {area} {unknown}", "", "", "", true}, "P"),
              std::vector<std::string>{"719.75x560 0.4 {unknown}"});
    // The step outlives the test, so it is set again here; EXPECT_EQ above does not return on
    // failure, so this line is still reached.
    set_dimension_step(DimStep::HalfMm);
}

TEST(CutListTemplates, FieldsSubstitutedInOrderAndLineBreaksFlattened) {
    CutListRow r = row(7, "Joue\r\ngauche", "MDF");
    r.edges.haut = "ABS";
    r.grain = 1;
    const auto fields = row_template_fields("Projet\nA", r);
    // The checks below index into the vector, so a wrong size must stop the test here.
    ASSERT_EQ(fields.size(), 17u);
    EXPECT_EQ(fields[1].value, "Projet A");
    // CR and LF each become a space of their own, hence two spaces.
    EXPECT_EQ(fields[3].value, "Joue  gauche");
    // A value holding a later field's marker is substituted in turn.
    const std::vector<TemplateField> chained{{"a", "{b}"}, {"b", "x"}};
    // A backslash followed by t in the template comes out as a real tab, and {c}, which has no
    // field, is kept.
    EXPECT_EQ(fill_line_template("{a}|{b}\\t{c}", chained), "x|x\t{c}");
    const std::vector<CutListRow> rows{r};
    // Only edges.haut was set, so {edge_left} is empty. The typed \n becomes a line feed inside
    // the one record, not a second vector element.
    EXPECT_EQ(template_lines(rows, {"{n};{ref};{grain};{edge_top};{edge_left}\\n{project}", "", "", "", true}, "P"),
              std::vector<std::string>{"7;Joue  gauche;1;ABS;\nP"});
    // A line feed inside a record becomes the file's line end.
    EXPECT_EQ(template_export_file(std::vector<std::string>{"a\nb"}, {"", "", "", "L;W\\tX", true}),
              "L;W\tX\r\na\r\nb\r\n");
    // The last template member chooses the line end: CR LF when true, as above, a bare LF when
    // false.
    EXPECT_EQ(template_export_file(std::vector<std::string>{"a"}, {"", "", "", "L;W", false}), "L;W\na\n");
}

TEST(CutListTemplates, OneFilePerMaterialInNameOrderExcludedRowsLeftOut) {
    CutListRow excluded = row(0, "Façade", "Verre");
    excluded.excluded = true;
    const std::vector<CutListRow> rows{row(1, "Joue", "Chêne_19"), row(2, "Dos", "Chêne/19"), excluded,
                                       row(3, "Fond", "Chêne/19")};
    const auto files = per_material_files("Cuisine: A/B", rows, default_per_material_template());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name(), "Cuisine_ A_B - Chêne_19.txt");
    EXPECT_EQ(files[1].name(), "Cuisine_ A_B - Chêne_19.txt");
    // Files are grouped by the raw material, not by the cleaned name: both materials clean to
    // Chêne_19, yet two files come back. "/" sorts before "_", so Chêne/19 is first, with its rows
    // in input order.
    EXPECT_EQ(files[0].bytes,
              "Length;Width;Qty;Label;Material;Grain\r\n720;560;2;Bas 60 Dos;Ch\xEAne/19;0\r\n"
              "720;560;2;Bas 60 Fond;Ch\xEAne/19;0\r\n");
    EXPECT_EQ(files[1].bytes, "Length;Width;Qty;Label;Material;Grain\r\n720;560;2;Bas 60 Joue;Ch\xEAne_19;0\r\n");
}

// The name of the one file that a single row of that material gives; empty
// when there is not exactly one file.
std::string single_file_name(std::string_view project, std::string material) {
    const std::vector<CutListRow> rows{row(1, "Joue", std::move(material))};
    const auto files = per_material_files(project, rows, default_per_material_template());
    // No caller expects an empty name, so a wrong number of files fails the comparison.
    return files.size() == 1 ? files[0].name() : std::string();
}

TEST(CutListTemplates, MaterialNamesKeepTheLettersAndDigitsOfEveryScript) {
    const struct {
        std::string material;
        std::string file;
    } cases[] = {
        {"Chêne 19 mm", "P - Chêne 19 mm.txt"},
        {"Contreplaqué ١٨ / 3", "P - Contreplaqué ١٨ _ 3.txt"},
        {"合板 ١٨ mm", "P - 合板 ١٨ mm.txt"},
        {"MDF १९ + ๒", "P - MDF १९ _ ๒.txt"},
        {"Panneau １９", "P - Panneau １９.txt"},
        // Superscripts and fractions are numbers but not digits.
        {"Verre ²½", "P - Verre __.txt"},
    };
    // Replacement goes by character, not by byte: ² and ½ take two UTF-8 bytes each but give one
    // underscore each.
    for (const auto& c : cases) EXPECT_EQ(single_file_name("P", c.material), c.file) << c.material;
}

TEST(CutListTemplates, EachFileNameStartsWithTheProjectsExportStem) {
    const struct {
        std::string project;
        std::string file;
    } cases[] = {
        {"Cuisine M. & Mme Durand.", "Cuisine M_ _ Mme Durand - MDF.txt"},
        {" .. ", "projet - MDF.txt"},
        {"Séjour (2)", "Séjour (2) - MDF.txt"},
        // Cut before " - MDF.txt" to leave room for the temporary ".tmp".
        {std::string(300, 'p'), std::string(241, 'p') + " - MDF.txt"},
    };
    // The longest case adds up to 241 + 10 for " - MDF.txt" + 4 for ".tmp" = 255, the usual limit
    // of a file name. A project name with nothing usable left falls back to "projet".
    for (const auto& c : cases) EXPECT_EQ(single_file_name(c.project, "MDF"), c.file) << c.project;
}

TEST(CutListTemplates, ErpEdgeAndHardwareLines) {
    Project project;
    project.name = "P";
    EdgeMaterial band;
    band.name = "ABS blanc";
    band.thickness = 1;
    band.price_per_m = 0.5;
    project.library.edges.push_back(band);
    CutListRow r = row(1, "Joue", "MDF");
    r.edges.haut = "ABS blanc";  // the 560 mm end
    r.edges.gauche = "Chêne";    // the 720 mm edge, a band the library lacks
    CabinetBuild a;
    a.hardware = {{"Charnière", 2}, {"Vis", 8}};
    CabinetBuild b;
    b.hardware = {{"Vis", 4}};
    const std::vector<CabinetBuild> items{a, b};
    const std::vector<CutListRow> rows{r};
    // Edge lengths are multiplied by the row's quantity: 560 mm × 2 = 1.12 m, at 0.5 per metre
    // 0.56. The band missing from the library still gets its line, 720 mm × 2 = 1.44 m, at price
    // 0. Hardware is summed over the cabinets: 8 + 4 = 12 Vis.
    EXPECT_EQ(erp_export_file(project, items, rows, default_erp_template()),
              "P;P;Bas 60;Joue;720;560;2;MDF;19;0;ABS blanc;;Ch\xEAne;\r\n"
              "E;ABS blanc;1.12;0.56\r\n"
              "E;Ch\xEAne;1.44;0\r\n"
              "H;Charni\xE8re;2\r\n"
              "H;Vis;12\r\n");
    ExportTemplate parts_only = default_erp_template();
    parts_only.edge_template.clear();
    parts_only.hardware_template.clear();
    // An empty edge or hardware template leaves out those lines altogether, without blank lines in
    // their place.
    EXPECT_EQ(erp_export_file(project, items, rows, parts_only), "P;P;Bas 60;Joue;720;560;2;MDF;19;0;ABS blanc;;Ch\xEAne;\r\n");
}

}  // namespace cut_list_templates_test
}  // namespace vq
