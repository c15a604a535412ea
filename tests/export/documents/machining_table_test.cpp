/*
 * Checks the machining sheet of a part in two ways: by comparing content streams in memory, and by
 * printing a PDF and reading it back with qpdf, pdffonts and pdftotext. For the second way
 * print_sheets lays sheets end to end and notes each one's first page, words_of turns the file
 * into placed words, and table_marks and legend_marks pick out marks by their distance from the
 * left edge. The expected marks come from the same grouping functions the tests call on the part,
 * so table, legend and operations must agree. Positions are in points and depend on the layout's
 * margins.
 */
#include "export/documents/machining_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

#include "export/documents/kitchen_plans.h"
#include "export/documents/part_sheet.h"
#include "export/documents/part_sheet_page.h"
#include "export/documents/sheet_fixtures.h"
#include "export/pdf/content_runs.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_readers.h"
#include "export/pdf/pdf_writer.h"
#include "format/language.h"

namespace vq::machining_table_test {

using namespace sheet_fixtures;
using pdf::PdfDocument;

// The page is opened here because the tests read document.current straight after drawing. No page
// is closed yet, so document.pages stays empty until the table runs over the first page.
PdfDocument portrait_document() {
    PdfDocument document = pdf::pdf_new_document("", "Fiches", pdf::a4_short_side, pdf::a4_long_side, "", "");
    pdf::flow_new_page(document, pdf::a4_short_side, pdf::a4_long_side);
    return document;
}

// The page a fresh document gets when the layout is drawn at the content's top left.
std::string drawing_alone(const BuiltPart& part, double height) {
    pdf::PdfPage page;
    page.width = pdf::a4_short_side;
    page.height = pdf::a4_long_side;
    // The width leaves a margin of 36 on each side, and the origin 36, 62 on the next line must
    // match the one machining_table uses: the tests compare the two streams byte for byte.
    const PieceSheetLayout layout = piece_sheet_page(plain_info(), part, pdf::a4_short_side - 72, height);
    pdf::page_draw_items(layout.items, page, 36, 62);
    return page.content;
}

TEST(MachiningTable, TheDrawingTakesTheRoomLeftAboveTheTable) {
    // What is left of the page height after 62 above the content and 40 below it.
    const double room = pdf::a4_long_side - 40 - 62;
    BuiltPart part = panel("p", 720, 560);
    {
        PdfDocument document = portrait_document();
        machining_table(document, plain_info(), part);
        // A part without operations gets the drawing at full height and nothing else, so the whole
        // stream must be equal, not just its beginning.
        EXPECT_EQ(document.current.content, drawing_alone(part, room));
        const PieceSheetLayout layout = piece_sheet_page(plain_info(), part, pdf::a4_short_side - 72, room);
        EXPECT_DOUBLE_EQ(document.cursor_y, 62 + layout.height + 6);
        EXPECT_EQ(document.current.content.find("Tableau d'usinage"), std::string::npos);
    }
    // The height kept for the table is 30 plus 14 per row, for at most four rows: 30 + 14 = 44 for
    // one operation, 30 + 4 × 14 = 86 for four, and still 86 for nine. The drawing does not shrink
    // further for a long table.
    const struct {
        int operations;
        double reserve;
    } cases[] = {{1, 44}, {2, 58}, {4, 86}, {9, 86}};
    for (const auto& c : cases) {
        // A fresh copy on each pass, otherwise the holes of one case would add to those of the
        // next.
        BuiltPart drilled = part;
        for (int i = 0; i < c.operations; ++i) drill(drilled, 100 + 40 * i, 37, 5, 12);
        PdfDocument document = portrait_document();
        machining_table(document, plain_info(), drilled);
        // Once the table has moved to a second page the first one is in document.pages; before
        // that it is still the open page.
        const std::string& first = document.pages.empty() ? document.current.content : document.pages[0].content;
        // The drawing is written before the table in the same stream, so it must be the exact
        // beginning. A reserve off by one point changes the drawing's height limit and can break
        // the match.
        EXPECT_TRUE(first.starts_with(drawing_alone(drilled, room - c.reserve))) << c.operations;
        EXPECT_NE(first.find("Tableau d'usinage"), std::string::npos) << c.operations;
    }
}

TEST(MachiningTable, ColumnsFillTheContentWidth) {
    std::vector<MachiningLine> lines{{"A", "Taquet", "Face 1", "37", "100", "Ø5", "12", "", "centre"}};
    auto columns = machining_table_columns(lines, 523.28);
    double sum = 0;
    for (const auto& c : columns) sum += c.width;
    EXPECT_NEAR(sum, 523.28, 1e-9);
    EXPECT_GT(columns[1].width, 60);
    EXPECT_EQ(columns[0].title, "Repère");
    EXPECT_EQ(columns[2].title, "Face");
    EXPECT_EQ(columns[3].title, "X");
    EXPECT_EQ(columns[3].align, 1);
    EXPECT_EQ(columns[8].align, 0);

    // The column names the part's side, never the front view of the same French word.
    for (const auto& [language, title] : {std::pair{Language::English, "Face"}, std::pair{Language::Spanish, "Cara"},
                                          std::pair{Language::German, "Fläche"}, std::pair{Language::Italian, "Faccia"},
                                          std::pair{Language::Portuguese, "Face"}}) {
        // Declared inside the loop so that one language ends before the next begins.
        const LanguageOverride shown(language);
        EXPECT_EQ(machining_table_columns(lines, 523.28)[2].title, title);
    }

    // A text this long asks for more width than there is. The sum must still be the content width,
    // which forces even the second column below the 60 it otherwise keeps.
    lines[0].face = std::string(100, 'W');
    columns = machining_table_columns(lines, 523.28);
    sum = 0;
    for (const auto& c : columns) sum += c.width;
    EXPECT_NEAR(sum, 523.28, 1e-9);
    EXPECT_LT(columns[1].width, 60);  // 60 before all shrank alike
}

std::size_t count(const std::string& text, const std::string& needle) {
    return pdf_readers::count_occurrences(text, needle);
}

TEST(MachiningTable, ALongTableRepeatsItsHeaderAndShadesEverySecondLine) {
    BuiltPart part = panel("p", 2000, 560);
    // The last hole is at 10 + 16 × 119 = 1914, inside the 2000 long panel. All the holes share
    // one diameter and depth, so the length comes from the table's rows.
    for (int i = 0; i < 120; ++i) drill(part, 10 + 16 * i, 37 + (i % 2) * 400, 5, 12);
    PdfDocument document = portrait_document();
    machining_table(document, plain_info(), part);
    std::vector<std::string> pages;
    for (const auto& p : document.pages) pages.push_back(p.content);
    pages.push_back(document.current.content);
    ASSERT_GE(pages.size(), 3u);
    std::size_t shaded = 0;
    std::size_t headers = 0;
    for (const std::string& content : pages) {
        // A shaded line is recognised by its fill colour alone, so the count holds only while
        // nothing else on the sheet sets this same grey. Half of the 120 rows gives 60 over all
        // pages together.
        shaded += count(content, "0.965 0.965 0.965 rg");
        headers += content_runs::runs_of(content, "Repère").size();
    }
    EXPECT_EQ(shaded, 60u);
    // The sheet's mark box says "Repère" once; the table's header says it on every page it reaches.
    EXPECT_EQ(headers, 1 + pages.size());
}

// One A4 portrait page per sheet, as the documents that print them do.
struct PrintedSheets {
    std::string pdf;
    std::vector<std::size_t> first_page;  // from 1, one per sheet, then one past the last page
};

// Pages are numbered while the document is being built: document.pages holds the closed pages, and
// the open page comes next. Sheets of two pages and one page give first_page {1, 3, 4}, so sheet i
// covers [first_page[i], first_page[i + 1]).
PrintedSheets print_sheets(const std::vector<PieceSheet>& sheets) {
    PdfDocument document = pdf::pdf_new_document("Menuiserie", "Fiches", pdf::a4_short_side, pdf::a4_long_side,
                                                 "Menuiserie — Corvalinde 07/03/2025", "Cuisine");
    PrintedSheets printed;
    for (const PieceSheet& sheet : sheets) {
        pdf::flow_new_page(document, pdf::a4_short_side, pdf::a4_long_side);
        // Taken before the table is drawn, since a long table closes pages and would shift the
        // number.
        printed.first_page.push_back(document.pages.size() + 1);
        PieceSheetInfo info = sheet.info;
        info.date_text = "07/03/2025";
        machining_table(document, info, sheet.part);
    }
    // The last page is still open and has the number size + 1, so one past it is size + 2. This
    // must be read before the document is moved into the renderer.
    printed.first_page.push_back(document.pages.size() + 2);
    printed.pdf = pdf::pdf_render_document(std::move(document));
    return printed;
}

// Top is measured downwards from the top of the page, so a larger value is lower on the paper,
// unlike the y of a content stream.
struct Word {
    std::size_t page = 0;
    double left = 0;
    double top = 0;
    std::string text;
};

// The words pdftotext finds, with their page and box.
std::vector<Word> words_of(const std::filesystem::path& pdf) {
    const auto run = pdf_readers::run_reader("pdftotext", {"-tsv", "-enc", "UTF-8", pdf.string(), "-"});
    std::vector<Word> words;
    std::istringstream in(run.output);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::size_t at = 0;
        // A TSV line has eleven fields before the text. The rest of the line after the eleventh
        // tab is the word itself.
        for (int i = 0; i < 11; ++i) {
            const std::size_t tab = line.find('\t', at);
            if (tab == std::string::npos) break;
            fields.push_back(line.substr(at, tab - at));
            at = tab + 1;
        }
        // Level 5 marks a word; pages, blocks and lines have lower levels. The column title line
        // fails here too, before its names could reach stoul and make it throw.
        if (fields.size() != 11 || fields[0] != "5") continue;
        words.push_back({std::stoul(fields[1]), std::stod(fields[6]), std::stod(fields[7]), line.substr(at)});
    }
    return words;
}

bool is_mark(const std::string& text) { return std::regex_match(text, std::regex("[A-Z][0-9]*")); }

// The marks of the machining table's rows on pages [first, end): the words in
// its first column under its header.
std::vector<std::string> table_marks(const std::vector<Word>& words, std::size_t first, std::size_t end) {
    std::vector<std::string> marks;
    for (std::size_t page = first; page < end; ++page) {
        // On a page without the header this stays beyond any position, so no word lies below it
        // and the page adds no mark.
        double header = 1e300;
        for (const Word& w : words)
            if (w.page == page && w.text == "Repère" && std::fabs(w.left - 39) < 0.5) header = std::min(header, w.top);
        // A second pass, because the header's position must be known first. The 39 is the
        // content's left edge plus 3, far enough from the legend's marks at 58 for the half point
        // of tolerance to keep the two apart.
        for (const Word& w : words)
            if (w.page == page && w.top > header && std::fabs(w.left - 39) < 0.5 && is_mark(w.text))
                marks.push_back(w.text);
    }
    return marks;
}

// The marks the legend lines begin with, in reading order.
std::vector<std::string> legend_marks(const std::vector<Word>& words, std::size_t first, std::size_t end) {
    std::vector<std::string> marks;
    for (const Word& w : words)
        if (w.page >= first && w.page < end && std::fabs(w.left - 58) < 0.5 && is_mark(w.text)) marks.push_back(w.text);
    return marks;
}

TEST(PartSheetsPdf, EveryPartOfTheExampleKitchenReadsBackRowForOperation) {
    ASSERT_TRUE(pdf_readers::reader_available("qpdf"));
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const auto& kitchen = kitchen_plans::line_kitchen();
    const std::vector<PieceSheet> sheets = project_piece_sheets(kitchen.project, kitchen.items, kitchen.rows);
    // Keeps the loop below from passing on a nearly empty project; the count of machined parts at
    // the end does the same for parts without operations.
    ASSERT_GT(sheets.size(), 20u);
    const PrintedSheets printed = print_sheets(sheets);
    const auto path = pdf_readers::write_scratch("sheets.pdf", printed.pdf);
    const auto check = pdf_readers::qpdf_check(path);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
    // The sheets write in the regular and bold faces, both embedded.
    ASSERT_TRUE(pdf_readers::reader_available("pdffonts"));
    const std::string fonts = pdf_readers::pdffonts(path).output;
    // The space after the regular face's name keeps it from matching the bold one, whose name
    // begins the same way.
    for (const char* face : {"LiberationSans ", "LiberationSans-Bold "}) {
        const std::size_t at = fonts.find(face);
        ASSERT_NE(at, std::string::npos) << fonts;
        const std::string line = fonts.substr(at, fonts.find('\n', at) - at);
        // One string covers type, encoding and the embedded column, and so relies on the padding
        // pdffonts puts between its columns.
        EXPECT_NE(line.find("TrueType          WinAnsi          yes"), std::string::npos) << line;
    }

    const std::vector<Word> words = words_of(path);
    std::size_t machined = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const BuiltPart& part = sheets[i].part;
        const std::size_t first = printed.first_page[i];
        const std::size_t end = printed.first_page[i + 1];
        // The table has one row per operation, while the legend has one mark per group: two holes
        // of one group give two rows but a single legend line.
        EXPECT_EQ(table_marks(words, first, end).size(), part.machining.size()) << part.id;
        const auto groups = drilling_groups(part);
        // Areas take their marks after the drill groups, which is why their function is given the
        // number of groups. With three groups and one area the legend runs over marks 0 to 3.
        const std::size_t marked = groups.size() + machining_areas(part, groups.size()).size();
        std::vector<std::string> expected;
        for (std::size_t m = 0; m < marked; ++m) expected.push_back(machining_mark(m));
        EXPECT_EQ(legend_marks(words, first, end), expected) << part.id;
        if (!part.machining.empty()) ++machined;
    }
    EXPECT_GT(machined, 10u);
    std::filesystem::remove(path);
}

// Every path point and text run of a content stream within the page.
::testing::AssertionResult inside_page(const std::string& content, double width, double height) {
    // Operators follow their operands in a content stream, so numbers pile up here until an
    // operator uses them and empties the list.
    std::vector<double> operands;
    std::istringstream in(content);
    std::string token;
    const auto within = [&](double x, double y) { return x >= 0 && x <= width && y >= 0 && y <= height; };
    while (in >> token) {
        if (token.starts_with("(")) {  // a text string: skip to its end
            // The stream is split at blanks, so "(Rainure de fond)" arrives as three tokens. The
            // string ends at the first token closing with a parenthesis that is not escaped.
            while (!(token.ends_with(")") && !token.ends_with("\\)")) && in >> token) {
            }
            operands.clear();
            continue;
        }
        char* end = nullptr;
        const double v = std::strtod(token.c_str(), &end);
        // A number only if strtod consumed the whole token.
        if (end != token.c_str() && *end == '\0') {
            operands.push_back(v);
            continue;
        }
        std::size_t points = 0;
        if (token == "m" || token == "l") points = 1;
        if (token == "c") points = 3;
        for (std::size_t p = 0; p < points; ++p) {
            // Counted back from the operator: for a curve the three points start 6, 4 and 2 places
            // before the end. Control points are held to the page as well.
            const double x = operands[operands.size() - 2 * (points - p)];
            const double y = operands[operands.size() - 2 * (points - p) + 1];
            if (!within(x, y)) return ::testing::AssertionFailure() << "point " << x << " " << y << " (" << token << ")";
        }
        operands.clear();
    }
    for (const auto& run : content_runs::text_runs(content)) {
        const auto font = run.font == "F1" ? pdf::PdfFont::Regular : run.font == "F2" ? pdf::PdfFont::Bold
                                                                                      : pdf::PdfFont::Mono;
        const double w = pdf::text_width(font, run.size, run.text);
        // A vertical run climbs from its origin with its letters to the left of x. A horizontal
        // one reaches a quarter of its size below the baseline: size 8 at y = 1 goes down to -1
        // and fails.
        const bool ok = run.vertical ? within(run.x - run.size, run.y) && within(run.x, run.y + w)
                                     : within(run.x, run.y - 0.25 * run.size) && within(run.x + w, run.y + run.size);
        if (!ok) return ::testing::AssertionFailure() << "text \"" << run.text << "\" at " << run.x << " " << run.y;
    }
    return ::testing::AssertionSuccess();
}

TEST(PartSheetsPdf, SixtyDrillGroupsStayOnThePaper) {
    BuiltPart part = panel("1/joue", 2200, 600);
    // Each diameter differs by 0.1 from the one before, so no two holes share a group. With the
    // groove that makes 61 marks and 61 rows.
    for (int i = 0; i < 60; ++i) drill(part, 30 + 35 * i, 37 + (i % 3) * 200, 3 + 0.1 * i, 12);
    mill(part, 0, 100, 2200, 8, 10, 0, 0, "Rainure de fond");
    PieceSheet sheet{plain_info(), part};
    const PrintedSheets printed = print_sheets({sheet});

    // Drawn again in memory, because print_sheets returns only the finished file and inside_page
    // needs the stream of each page. The open page is then added to the closed ones so that the
    // loop reaches it.
    PdfDocument document = portrait_document();
    machining_table(document, plain_info(), part);
    document.pages.push_back(document.current);
    ASSERT_GE(document.pages.size(), 3u);
    for (std::size_t p = 0; p < document.pages.size(); ++p)
        EXPECT_TRUE(inside_page(document.pages[p].content, pdf::a4_short_side, pdf::a4_long_side)) << "page " << p + 1;

    const auto path = pdf_readers::write_scratch("sixty.pdf", printed.pdf);
    EXPECT_EQ(pdf_readers::qpdf_check(path).status, 0);
    const std::vector<Word> words = words_of(path);
    std::vector<std::string> expected;
    for (std::size_t m = 0; m < 61; ++m) expected.push_back(machining_mark(m));
    // With a single sheet the last entry of first_page is one past the file's last page, so the
    // whole file is searched. The legend must keep its order even where it continues on another
    // page.
    EXPECT_EQ(legend_marks(words, 1, printed.first_page.back()), expected);
    EXPECT_EQ(table_marks(words, 1, printed.first_page.back()).size(), 61u);
    std::filesystem::remove(path);
}

}  // namespace vq::machining_table_test
