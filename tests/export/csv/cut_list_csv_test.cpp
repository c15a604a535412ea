/*
 * Checks the cut list written as CSV, from the number formatters and the quoting of one record up
 * to whole files. The later tests call cut_list_csv with different options and compare its bytes.
 * The last one sends an example kitchen through the writer, then reads the text with Python's csv
 * module and with the program's own import, so the writer and both readers have to agree. Language
 * and dimension step are settings outside the arguments, so tests set them through scoped objects.
 */
#include "export/csv/cut_list_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "export/csv/cut_list_import.h"
#include "export/csv/python_csv.h"
#include "export/documents/kitchen_plans.h"
#include "format/display_steps.h"
#include "format/language.h"
#include "model/project.h"

namespace vq {
namespace cut_list_csv_test {

// Sets the dimension step for a test and puts the default back.
struct DimensionStep {
    explicit DimensionStep(DimStep step) { set_dimension_step(step); }
    // The destructor writes HalfMm, not the step found on entry, so an object nested in another
    // would cancel the outer one's step when it ends.
    ~DimensionStep() { set_dimension_step(DimStep::HalfMm); }
};

// The cut sizes are 1 mm below the finished ones, so a writer that swapped the two pairs of
// columns would be noticed.
CutListRow row(std::uint32_t mark, std::string name, double length, double width) {
    CutListRow r;
    r.mark = mark;
    r.name = std::move(name);
    r.material = "Mélaminé blanc 19";
    r.cabinet = "Bas 60";
    r.length = length;
    r.width = width;
    r.cut_length = length - 1;
    r.cut_width = width - 1;
    r.thickness = 19;
    r.quantity = 2;
    return r;
}

TEST(FormatTrimmedNumber, AtMostTwoDecimalsWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    // The value held in binary decides the ties: 2.675 is stored slightly below and gives 2.67,
    // 0.005 slightly above and gives 0.01. A small negative keeps its sign as "-0", and NaN prints
    // as "0".
    const Case cases[] = {{720.0, "720"},   {719.5, "719.5"}, {0.333, "0.33"}, {-0.001, "-0"},
                          {1e7, "10000000"}, {0.005, "0.01"}, {2.675, "2.67"}, {NAN, "0"}};
    for (const Case& c : cases) EXPECT_EQ(format_trimmed_number(c.value), c.text) << c.value;
}

TEST(FormatCsvLength, RoundsToTheDimensionStepOrToTheHundredth) {
    struct Case {
        DimStep step;
        bool exact;
        char mark;
        double length;
        const char* text;
    };
    // With a step of 0.5, 719.74 is 1439.48 steps and falls to 719,5, while 719.75 is 1439.5 steps
    // and rises to 720. Unlike the trimmed number above, -0.2 gives a plain "0". When exact is
    // true the step is ignored and the length is rounded to two decimals.
    const Case cases[] = {
        {DimStep::HalfMm, false, ',', 719.74, "719,5"}, {DimStep::HalfMm, false, ',', 719.75, "720"},
        {DimStep::HalfMm, false, ',', 18.0, "18"},      {DimStep::HalfMm, false, ',', -0.2, "0"},
        {DimStep::TenthMm, false, '.', 12.35, "12.4"},  {DimStep::OneMm, false, ',', 12.5, "13"},
        {DimStep::HalfMm, true, ',', 719.744, "719,74"}, {DimStep::HalfMm, true, '.', 0.005, "0.01"},
    };
    for (const Case& c : cases) {
        // Built inside the loop so that the step is put back before the next case sets its own.
        const DimensionStep step(c.step);
        EXPECT_EQ(format_csv_length(c.length, c.exact, c.mark), c.text) << c.length;
    }
}

TEST(CsvRecordLine, QuotesACellOnlyForTheSeparatorAQuoteOrALineBreak) {
    const std::vector<std::string> cells{"Joue; gauche", "dit \"bas\"", "a\r\nb", "plain, text"};
    // Only the separator in use forces quotes: with ";" the first cell is quoted and the last is
    // not, and the next check with "," shows the reverse. The line break stays as it is inside its
    // quotes.
    EXPECT_EQ(csv_record_line(';', cells), "\"Joue; gauche\";\"dit \"\"bas\"\"\";\"a\r\nb\";plain, text\r\n");
    EXPECT_EQ(csv_record_line(',', cells), "Joue; gauche,\"dit \"\"bas\"\"\",\"a\r\nb\",\"plain, text\"\r\n");
    // A record without cells still ends its line.
    EXPECT_EQ(csv_record_line(';', std::vector<std::string>{}), "\r\n");
}

TEST(CutListCsv, HeaderAloneForNoRowsAndExcludedRowsLeftOut) {
    LanguageOverride french(Language::French);
    const std::string header =
        "Repère;Désignation;Matériau;Qté;Finie L;Finie l;Débit L;Débit l;Épaisseur;Fil;Chant bas;Chant haut;"
        "Chant gauche;Chant droit;Meuble\r\n";
    EXPECT_EQ(cut_list_csv({}, CsvOptions{}), "\xEF\xBB\xBF" + header);
    // A file whose rows are all excluded must equal the file of no rows, with no gap or empty line
    // in place of the part.
    CutListRow excluded = row(0, "Façade", 700, 400);
    excluded.excluded = true;
    EXPECT_EQ(cut_list_csv(std::vector<CutListRow>{excluded}, CsvOptions{}), "\xEF\xBB\xBF" + header);
}

TEST(CutListCsv, CellsOfARowInEachOptionAndLanguage) {
    // 719.75 lies on a tie of the half-millimetre step, so the rounded file shows 720 and, for the
    // cut length of 718.75, 719. The exact file keeps both decimals.
    CutListRow r = row(3, "Joue", 719.75, 560);
    r.grain = 2;
    // Only the bottom and right bands are set, so the two cells between them come out empty and
    // show the column order bottom, top, left, right.
    r.edges.bas = "ABS blanc";
    r.edges.droite = "Chêne 2 mm";
    const std::vector<CutListRow> rows{r};
    {
        LanguageOverride french(Language::French);
        const std::string csv = cut_list_csv(rows, CsvOptions{});
        EXPECT_TRUE(csv.ends_with("3;Joue;Mélaminé blanc 19;2;720;560;719;559;19;Sur la largeur;ABS blanc;;;Chêne 2 mm;"
                                  "Bas 60\r\n"))
            << csv;
        // With "," between columns the decimal mark is ".", whatever the option says.
        const std::string comma = cut_list_csv(rows, CsvOptions{true, true, false, true});
        EXPECT_TRUE(comma.ends_with("3,Joue,Mélaminé blanc 19,2,719.75,560,718.75,559,19,Sur la largeur,ABS blanc,,,"
                                    "Chêne 2 mm,Bas 60\r\n"))
            << comma;
    }
    LanguageOverride english(Language::English);
    const std::string csv = cut_list_csv(rows, CsvOptions{});
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBFTag;Description;Material;Qty;Finished L;Finished W;Cut L;Cut W;Thickness;"
                                "Grain;Bottom edge;Top edge;Left edge;Right edge;Cabinet\r\n"))
        << csv;
    EXPECT_NE(csv.find(";Along the width;"), std::string::npos);
}

TEST(CutListCsv, Windows1252HasNoMarkAndQuestionMarksOutsideTheCodePage) {
    LanguageOverride french(Language::French);
    const std::string csv =
        cut_list_csv(std::vector<CutListRow>{row(1, "Tablette → gauche", 500, 300)}, CsvOptions{false, true, true, false});
    // Each accented letter is a single byte in Windows-1252, and no byte order mark comes before
    // the first title.
    EXPECT_TRUE(csv.starts_with("Rep\xE8re;D\xE9signation;Mat\xE9riau;")) << csv;
    EXPECT_NE(csv.find(";\xC9paisseur;"), std::string::npos);
    // The arrow has no code in Windows-1252 and becomes one question mark; the text around it is
    // kept.
    EXPECT_NE(csv.find("1;Tablette ? gauche;M\xE9lamin\xE9 blanc 19;"), std::string::npos);
}

// The example kitchen's cut list in the four option pairs that change the
// file's shape, read by Python's csv module and by our import.
TEST(CutListCsv, ExampleKitchenReadBackByPythonAndImportedIntoAnEmptyProject) {
    LanguageOverride french(Language::French);
    const auto& kitchen = kitchen_plans::line_kitchen();
    // These pointers lead into the kitchen's own rows and keep their order, so kept[i] can be
    // matched with record i + 1 and with imported row i.
    std::vector<const CutListRow*> kept;
    std::uint64_t panels = 0;
    for (const CutListRow& r : kitchen.rows) {
        if (r.excluded) continue;
        kept.push_back(&r);
        // The import makes one panel per piece, so the final count is compared with the sum of the
        // quantities and not with the number of rows.
        panels += r.quantity;
    }
    // Without enough rows the loops below would check little or nothing and still pass.
    ASSERT_GT(kept.size(), 10u);
    struct Case {
        CsvOptions options;
        const char* encoding;
        const char* delimiter;
        // The most a length may differ after the round trip. Rounding to the nearest half
        // millimetre moves it by 0.25 at most, so 0.5 leaves room.
        double step;
    };
    const Case cases[] = {
        {{false, true, false, false}, "utf-8-sig", ";", 0.5},
        {{true, true, false, true}, "utf-8-sig", ",", 0.01},
        {{false, false, true, true}, "cp1252", ";", 0.01},
        {{true, false, true, false}, "cp1252", ",", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding + std::string(" ") + c.delimiter);
        const std::string csv = cut_list_csv(kitchen.rows, c.options);
        if (c.options.windows_1252) {
            EXPECT_FALSE(csv.starts_with("\xEF\xBB\xBF"));
            EXPECT_NE(csv.find("\xC9paisseur"), std::string::npos);
        } else {
            EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
        }
        const python_csv::Records records = python_csv::read_with_python(csv, c.encoding, c.delimiter);
        // One record more than the rows, for the header.
        ASSERT_EQ(records.size(), kept.size() + 1);
        EXPECT_EQ(records[0][8], "Épaisseur");
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::vector<std::string>& cells = records[i + 1];
            // A fatal check, because the lines after it index up to cell 14.
            ASSERT_EQ(cells.size(), 15u);
            EXPECT_EQ(cells[0], std::to_string(kept[i]->mark));
            EXPECT_EQ(cells[1], kept[i]->name);
            EXPECT_EQ(cells[2], kept[i]->material);
            EXPECT_EQ(cells[3], std::to_string(kept[i]->quantity));
            EXPECT_EQ(cells[14], kept[i]->cabinet);
        }

        // The parser is given the bytes alone and has to find the encoding and the separator by
        // itself.
        const ParsedCutList parsed = parse_cut_list_csv(csv);
        // front() on an empty vector is undefined, but the streamed part is evaluated only when
        // the check fails, and then there is at least one message.
        EXPECT_TRUE(parsed.messages.empty()) << parsed.messages.front();
        ASSERT_EQ(parsed.rows.size(), kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_LE(std::fabs(parsed.rows[i].length - kept[i]->length), c.step) << kept[i]->name;
            EXPECT_LE(std::fabs(parsed.rows[i].width - kept[i]->width), c.step) << kept[i]->name;
            EXPECT_EQ(parsed.rows[i].label, kept[i]->name);
            EXPECT_EQ(parsed.rows[i].grain, kept[i]->grain);
            EXPECT_EQ(parsed.rows[i].edge_top, kept[i]->edges.haut.value_or(""));
            EXPECT_EQ(parsed.rows[i].edge_left, kept[i]->edges.gauche.value_or(""));
        }
        // A new project for each case, so that the panels of earlier cases do not add to the
        // count.
        Project empty;
        ASSERT_TRUE(import_cut_list_rows(empty, parsed, "Debit.csv"));
        // This holds while no kitchen row asks for more than 200 pieces, since the import caps a
        // row there.
        EXPECT_EQ(empty.panels.size(), panels);
    }
}

}  // namespace cut_list_csv_test
}  // namespace vq
