/*
 * Draws cut lists into PDF documents and checks the texts that come out. Rows from row_of go
 * through document_of, which lets full_cut_list draw on an empty A4 document; texts_of then
 * flattens the pages into one list of strings, so that content and order can be compared exactly.
 * Three tests render to a scratch file instead and read it back with external tools, which brings
 * in page breaks and shortened titles. Language and length rounding are held outside the document
 * and change its texts, so tests set them before drawing.
 */
#include "export/documents/full_cut_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "export/csv/cut_list_csv.h"
#include "export/pdf/content_runs.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_readers.h"
#include "export/pdf/pdf_writer.h"
#include "format/language.h"
#include "format/lengths.h"
#include "i18n/translate.h"
#include "nesting/cut_list.h"

namespace vq {
namespace full_cut_list_test {

// The length is not a whole number, so a printed 715 shows rounding at work. Headings end in 19
// unless a test changes the thickness; edges, grain and exclusion keep their defaults.
CutListRow row_of(std::string cabinet, std::string name, std::string material, std::uint32_t mark) {
    CutListRow row;
    row.cabinet = std::move(cabinet);
    row.name = std::move(name);
    row.material = std::move(material);
    row.mark = mark;
    row.length = 715.2;
    row.width = 560;
    row.thickness = 19;
    row.quantity = 2;
    return row;
}

// The texts of every page in drawing order.
std::vector<std::string> texts_of(const pdf::PdfDocument& document) {
    std::vector<std::string> texts;
    std::vector<const pdf::PdfPage*> pages;
    for (const pdf::PdfPage& page : document.pages) pages.push_back(&page);
    // The page still being drawn is held in current and not in pages, so it is added last; without
    // it the texts drawn since the last finished page would be missing.
    pages.push_back(&document.current);
    for (const pdf::PdfPage* page : pages) {
        for (const auto& run : content_runs::text_runs(page->content)) texts.push_back(run.text);
    }
    return texts;
}

pdf::PdfDocument document_of(std::span<const CutListRow> rows) {
    pdf::PdfDocument document = pdf::pdf_new_document("", "Liste", pdf::a4_short_side, pdf::a4_long_side, "", "");
    full_cut_list(document, rows);
    return document;
}

// A missing text gives texts.size() and no error, so callers must compare the result with the size
// before using it as an index.
std::size_t position_of(const std::vector<std::string>& texts, std::string_view text) {
    return static_cast<std::size_t>(std::find(texts.begin(), texts.end(), text) - texts.begin());
}

TEST(EdgeBandCodes, LettersThenNumberedRounds) {
    // The first row is left as built by default and names no band: 54 rows give 53 codes, so an
    // empty edge gets none.
    std::vector<CutListRow> rows(1);
    std::vector<std::string> names;
    for (int i = 0; i < 53; ++i) {
        // The zero keeps byte order equal to counting order: "Chant 09" sorts before "Chant 10",
        // whereas a bare "Chant 9" would come after it and shift the expected letters.
        std::string name = "Chant " + std::string(i < 10 ? "0" : "") + std::to_string(i);
        names.push_back(name);
        CutListRow row = row_of("Bas", "Joue", "Pin", 1);
        row.edges.droite = name;
        if (i % 2 == 0) row.excluded = true;  // excluded rows give their bands codes too
        rows.push_back(row);
    }
    const std::map<std::string, std::string> codes = edge_band_codes(rows);
    ASSERT_EQ(codes.size(), 53u);
    // A round has 26 letters, and its number is written from the second round on. Index 25 is Z,
    // 26 starts round two as A2, 51 = 26 + 25 is Z2, and 52 = 2 × 26 opens round three as A3.
    EXPECT_EQ(codes.at(names[0]), "A");
    EXPECT_EQ(codes.at(names[25]), "Z");
    EXPECT_EQ(codes.at(names[26]), "A2");
    EXPECT_EQ(codes.at(names[51]), "Z2");
    EXPECT_EQ(codes.at(names[52]), "A3");
    // Byte order of the names: capitals first, accented letters after z.
    rows.clear();
    // The rows come in another order than the codes, so the letters can only follow the sorted
    // names. The band sits on haut here and on droite above; either edge feeds the same codes.
    for (const char* name : {"érable", "Zèbre", "abs", "Abs"}) {
        rows.push_back(row_of("Bas", "Joue", "Pin", 1));
        rows.back().edges.haut = name;
    }
    EXPECT_EQ(edge_band_codes(rows),
              (std::map<std::string, std::string>{{"Abs", "A"}, {"Zèbre", "B"}, {"abs", "C"}, {"érable", "D"}}));
}

// A material name too long for the column is cut before the thickness: the
// heading says which thickness the table is for (the Portuguese heading of a
// long worktop name lost it).
TEST(FullCutList, ALongMaterialNameIsCutBeforeTheThickness) {
    const std::string name = "Mélaminé chêne Halifax naturel H1180 ST37 Egger Eurodekor imitation bois";
    const std::vector<CutListRow> rows{row_of("Bas 60", "Joue", name, 1)};
    const std::vector<std::string> texts = texts_of(document_of(rows));
    // Where the name is cut depends on the widths of its letters, so only the beginning is matched
    // here and the end is checked on its own.
    const auto heading = std::find_if(texts.begin(), texts.end(), [](const std::string& text) {
        return text.starts_with("Liste de débit (Dimensions finies) Mélaminé chêne");
    });
    ASSERT_NE(heading, texts.end());
    EXPECT_TRUE(heading->ends_with("…, 19")) << *heading;
}

TEST(FullCutList, NoRowsAddNothing) {
    // An empty list must not even open a page; otherwise a document without parts would gain a
    // blank sheet.
    const pdf::PdfDocument document = document_of({});
    EXPECT_FALSE(document.page_open);
    EXPECT_TRUE(document.current.content.empty());
}

TEST(FullCutList, TablesByMaterialTitleRowsPerCabinetRunAndEdgeCodes) {
    const LanguageOverride french(Language::French);
    // The setting outlives the test, so its old value is kept for the tests that follow. With 0,
    // the lengths below print to the nearest half: 715.2 becomes 715 and 715.3 becomes 715,5.
    const auto saved = length_rounding();
    set_length_rounding(0);
    // Bas 60 comes back after Haut 80, so its title is expected twice: rows keep their order and
    // are not regrouped by cabinet. The materials chêne and Chêne differ only in case and still
    // get separate tables.
    std::vector<CutListRow> rows{
        row_of("", "Tablette libre", "Pin", 7),
        row_of("Bas 60", "Joue", "Pin", 1),
        row_of("Haut 80", "Fond", "Pin", 2),
        row_of("Bas 60", "Étagère", "Pin", 3),
        row_of("Bas 60", "Porte", "chêne", 4),
        row_of("Bas 60", "Porte", "Chêne", 5),
    };
    rows[1].edges.gauche = "ABS blanc";
    // Grain 1 prints as Oui, 2 as Oui (larg.), and the default as Non.
    rows[1].grain = 1;
    rows[2].length = 715.3;
    rows[2].grain = 2;
    rows[2].thickness = 8;  // the table keeps the thickness of the material's first row
    // The order of this list is not the printed one: the four bands have the codes B, A, A, B,
    // while the cells read A, B, A, B under gauche, droit, bas and haut.
    rows[3].edges = {"Chêne 2 mm", "ABS blanc", "ABS blanc", "Chêne 2 mm"};
    rows[4].excluded = true;
    rows[4].mark = 0;
    const pdf::PdfDocument document = document_of(rows);
    const std::vector<std::string> texts = texts_of(document);
    // Restored before the first assertion, because a failing ASSERT leaves the function at once
    // and would leave the setting changed. The texts are already drawn by now.
    set_length_rounding(saved);

    // Legend in name order, then one table per material in byte order.
    const std::vector<std::string> headings{"Codes des chants", "A = ABS blanc", "B = Chêne 2 mm",
                                            "Liste de débit (Dimensions finies) Chêne, 19",
                                            "Liste de débit (Dimensions finies) Pin, 19",
                                            "Liste de débit (Dimensions finies) chêne, 19"};
    // The ASSERT in the loop stops at a missing heading, whose position would be texts.size() and
    // would otherwise pass the order check.
    std::size_t last = 0;
    for (const std::string& heading : headings) {
        const std::size_t at = position_of(texts, heading);
        ASSERT_LT(at, texts.size()) << heading;
        EXPECT_GE(at, last) << heading;
        last = at;
    }
    // The Pin table: no title before the row without cabinet, then one per run.
    const std::size_t pin = position_of(texts, "Liste de débit (Dimensions finies) Pin, 19");
    const std::size_t lower_oak = position_of(texts, "Liste de débit (Dimensions finies) chêne, 19");
    const std::vector<std::string> pin_table(texts.begin() + static_cast<std::ptrdiff_t>(pin),
                                             texts.begin() + static_cast<std::ptrdiff_t>(lower_oak));
    // Empty edge cells draw no text: the row marked 1 ends after its single A, and the row marked
    // 7 after Non.
    const std::vector<std::string> expected_pin{
        "Liste de débit (Dimensions finies) Pin, 19",
        // The narrow edge columns wrap their headers onto two lines.
        "Num", "Référence", "Hauteur", "Largeur", "Qté", "Fil", "Chant", "gauche", "Chant", "droit", "Chant", "bas",
        "Chant", "haut",
        "7", "Tablette libre", "715", "560", "2", "Non",
        "Bas 60",
        "1", "Joue", "715", "560", "2", "Oui", "A",
        "Haut 80",
        "2", "Fond", "715,5", "560", "2", "Oui\u00A0(larg.)",
        "Bas 60",
        "3", "Étagère", "715", "560", "2", "Non", "A", "B", "A", "B",
    };
    EXPECT_EQ(pin_table, expected_pin);
    // Excluded rows are listed with the mark 0.
    EXPECT_LT(position_of(texts, "0"), texts.size());
}

TEST(FullCutList, RealReadersOnAWholeDocument) {
    ASSERT_TRUE(pdf_readers::reader_available("qpdf"));
    std::vector<CutListRow> rows;
    // Integer division starts a new cabinet every seven rows: 7 to 13 are Meuble 1, and 119 and
    // 120 are Meuble 17. Finding that last title shows that the end of the list reached the file.
    for (std::uint32_t i = 1; i <= 120; ++i) rows.push_back(row_of("Meuble " + std::to_string(i / 7), "Joue", "Pin", i));
    pdf::PdfDocument document = document_of(rows);
    const auto path = pdf_readers::write_scratch("cut_list.pdf", pdf::pdf_render_document(std::move(document)));
    EXPECT_EQ(pdf_readers::qpdf_check(path).status, 0);
    const std::string text = pdf_readers::pdftotext_layout(path).output;
    EXPECT_NE(text.find("Meuble 17"), std::string::npos);
    // The header row is repeated on the pages after the first.
    EXPECT_GT(pdf_readers::count_occurrences(text, "Référence"), 1u);
    std::filesystem::remove(path);
}

// The tables of the default library's internal materials, whose parts are
// drawn but not made, read in the document's language, the marker kept.
TEST(FullCutList, InternalMaterialsTablesReadInTheDocumentsLanguage) {
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    struct Case {
        Language language;
        const char* oven;
        const char* drawer_side;
    };
    const Case cases[] = {
        {Language::French, "Liste de débit (Dimensions finies) zz-Four encastré, 20",
         "Liste de débit (Dimensions finies) zz-Côté de coffre métal, 16"},
        {Language::English, "Cut list (Finished dimensions) zz-Built-in oven, 20",
         "Cut list (Finished dimensions) zz-Metal box side, 16"},
        {Language::German, "Zuschnittliste (Fertigmaße) zz-Einbaubackofen, 20",
         "Zuschnittliste (Fertigmaße) zz-Seitenteil des Metallschubkastens, 16"},
        {Language::Italian, "Distinta di taglio (Dimensioni finite) zz-Forno da incasso, 20",
         "Distinta di taglio (Dimensioni finite) zz-Fianco del cassetto metallico, 16"},
        {Language::Spanish, "Lista de despiece (Medidas finales) zz-Horno empotrado, 20",
         "Lista de despiece (Medidas finales) zz-Lateral de caja metálica, 16"},
        {Language::Portuguese, "Lista de corte (Dimensões finais) zz-Forno encastrado, 20",
         "Lista de corte (Dimensões finais) zz-Lateral da caixa metálica, 16"},
    };
    for (const Case& c : cases) {
        // The rows keep their French material names, so the language has to be in force when the
        // document is drawn.
        const LanguageOverride language(c.language);
        std::vector<CutListRow> rows{row_of("Colonne", "Joue", "Pin", 1),
                                     row_of("Colonne", "Porte", "zz-Four encastré", 0),
                                     row_of("Tiroirs", "Côté", "zz-Côté de coffre métal", 0)};
        rows[1].thickness = 20;
        rows[2].thickness = 16;
        rows[1].excluded = rows[2].excluded = true;
        const auto path = pdf_readers::write_scratch("internal_materials.pdf",
                                                     pdf::pdf_render_document(document_of(rows)));
        const std::string text = pdf_readers::pdftotext_layout(path).output;
        EXPECT_NE(text.find(c.oven), std::string::npos) << text;
        EXPECT_NE(text.find(c.drawer_side), std::string::npos) << text;
        std::filesystem::remove(path);
    }
}

// No column title is cut in any language, though the narrow columns are 26 to
// 44 points wide: the workshop finds the part's number under the first one.
// The cut-list CSV, whose header holds the same French texts, keeps its full
// words.
TEST(FullCutList, ColumnTitlesReadWholeInEveryLanguage) {
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    for (const Language language : {Language::French, Language::English, Language::Spanish, Language::German,
                                    Language::Italian, Language::Portuguese}) {
        const LanguageOverride current(language);
        const std::vector<CutListRow> rows{row_of("Bas 60", "Joue", "Pin", 1)};
        const auto path = pdf_readers::write_scratch("column_titles.pdf", pdf::pdf_render_document(document_of(rows)));
        const std::string text = pdf_readers::pdftotext_layout(path).output;
        const std::size_t header = text.find(std::string(translate("Référence", language)));
        ASSERT_NE(header, std::string::npos) << text;
        // If no line break precedes the header, rfind gives npos, and adding 1 wraps it to 0, the
        // start of the text.
        const std::size_t line = text.rfind('\n', header) + 1;
        const std::string header_line = text.substr(line, text.find('\n', header) - line);
        // The text tool pads lines with spaces to keep the layout, so they are skipped. The space
        // required after the title below proves that the word ends there.
        const std::string first = header_line.substr(header_line.find_first_not_of(' '));
        EXPECT_TRUE(first.starts_with(std::string(translate("Num", language)) + " ")) << header_line;
        // The titles take two lines where a title wraps.
        const std::size_t second = text.find('\n', header) + 1;
        const std::string titles = text.substr(line, text.find('\n', second) - line);
        EXPECT_EQ(titles.find("…"), std::string::npos) << titles;
        std::filesystem::remove(path);
    }
    const LanguageOverride german(Language::German);
    // Empty input still gives the header line. The three leading bytes are the UTF-8 byte order
    // mark.
    const std::string german_csv = cut_list_csv({}, {});
    EXPECT_TRUE(german_csv.starts_with("\xEF\xBB\xBFPos.;Bezeichnung;Material;Menge;")) << german_csv;
    // The German override is still alive here; the newer one takes precedence, as the Italian
    // titles below show.
    const LanguageOverride italian(Language::Italian);
    const std::string italian_csv = cut_list_csv({}, {});
    EXPECT_NE(italian_csv.find(";Bordo inferiore;Bordo superiore;Bordo sinistro;Bordo destro;"), std::string::npos)
        << italian_csv;
}

}  // namespace full_cut_list_test
}  // namespace vq
