// The documents of piece sheets: one part's file, the sheets of one item in a
// document being built, and the workshop sheets of a whole project, read back
// by the poppler tools.

#include "export/documents/piece_sheet_documents.h"

#include <gtest/gtest.h>

#include "examples/builtin_examples.h"
#include "export/documents/built_project.h"
#include "export/documents/cut_list_and_plans.h"
#include "export/documents/document_text.h"
#include "export/documents/header_block.h"
#include "export/documents/part_sheet.h"
#include "export/pdf/content_runs.h"
#include "export/pdf/flow.h"
#include "export/pdf/pdf_readers.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "room/project_build.h"

namespace vq {
namespace piece_sheet_documents_test {

using Kitchen = built_project::BuiltProject;

const Kitchen& line_kitchen() {
    static const Kitchen kitchen = [] {
        Project project = build_example_project(ExampleProject::LineKitchen);
        project.info.reference = "  ";  // blank: the sheets show the name alone
        return built_project::built_project(std::move(project));
    }();
    return kitchen;
}

std::size_t pages_of(const pdf::PdfDocument& document) {
    return document.pages.size() + (document.page_open ? 1 : 0);
}

TEST(PieceSheetsPdf, OnePartsSheetOrNothing) {
    const LanguageOverride french(Language::French);
    const Kitchen& kitchen = line_kitchen();
    const CutListRow& row = *std::find_if(kitchen.rows.begin(), kitchen.rows.end(),
                                          [](const CutListRow& r) { return !r.excluded && !r.part_ids.empty(); });
    const std::optional<std::string> bytes = piece_sheets_pdf(kitchen.context(), row.part_ids.front());
    ASSERT_TRUE(bytes.has_value());
    const auto path = pdf_readers::write_scratch("piece_sheet.pdf", *bytes);
    EXPECT_EQ(pdf_readers::qpdf_check(path).status, 0);
    const std::string info = pdf_readers::pdfinfo(path).output;
    EXPECT_EQ(pdf_readers::info_field(info, "Title"), kitchen.project.name + " — " + row.name);
    EXPECT_EQ(pdf_readers::info_field(info, "Page size"), "595.28 x 841.89 pts (A4)");
    const std::string text = pdf_readers::pdftotext_layout(path).output;
    EXPECT_NE(text.find("17/12/2026"), std::string::npos);
    std::filesystem::remove(path);

    // An identifier no item holds, and a part of an excluded material.
    EXPECT_FALSE(piece_sheets_pdf(kitchen.context(), "no/such/part").has_value());
    std::vector<CutListRow> excluded = kitchen.rows;
    for (CutListRow& r : excluded) r.excluded = true;
    const DocumentContext without{kitchen.project, kitchen.items, excluded, "17/12/2026"};
    EXPECT_FALSE(piece_sheets_pdf(without, row.part_ids.front()).has_value());
}

TEST(ItemPieceSheets, EachSheetFromANewPortraitPageNothingWithoutParts) {
    const Kitchen& kitchen = line_kitchen();
    const DocumentContext context = kitchen.context();
    pdf::PdfDocument empty = pdf::pdf_new_document("", "t", pdf::a4_long_side, pdf::a4_short_side, "", "");
    item_piece_sheets(empty, context, CabinetBuild{});
    EXPECT_FALSE(empty.page_open);

    const CabinetBuild& item = kitchen.items.front();
    const std::size_t sheets =
        item_piece_sheets_of(kitchen.project, item, kitchen.rows, part_row_index(kitchen.rows)).size();
    ASSERT_GT(sheets, 1u);
    // The plans' landscape page before it stays landscape; the sheets are portrait.
    pdf::PdfDocument document = pdf::pdf_new_document("", "t", pdf::a4_long_side, pdf::a4_short_side, "", "");
    pdf::flow_new_page(document, pdf::a4_long_side, pdf::a4_short_side);
    item_piece_sheets(document, context, item);
    EXPECT_GE(pages_of(document), 1 + sheets);
    EXPECT_EQ(document.pages[0].width, pdf::a4_long_side);
    EXPECT_EQ(document.pages[1].width, pdf::a4_short_side);
    EXPECT_EQ(document.current.width, pdf::a4_short_side);
    // Every sheet is dated for the print.
    std::size_t dated = 0;
    for (const pdf::PdfPage& page : document.pages) dated += content_runs::runs_of(page.content, "17/12/2026").size();
    dated += content_runs::runs_of(document.current.content, "17/12/2026").size();
    EXPECT_GE(dated, sheets);
}

TEST(WorkshopSheetsPdf, EverySheetOfTheProjectOrOneHeaderPage) {
    ASSERT_TRUE(pdf_readers::reader_available("qpdf"));
    const LanguageOverride french(Language::French);
    const Kitchen& kitchen = line_kitchen();
    const std::size_t sheets = project_piece_sheets(kitchen.project, kitchen.items, kitchen.rows).size();
    const auto path = pdf_readers::write_scratch("workshop_sheets.pdf", workshop_sheets_pdf(kitchen.context()));
    EXPECT_EQ(pdf_readers::qpdf_check(path).status, 0);
    const std::string info = pdf_readers::pdfinfo(path).output;
    EXPECT_EQ(pdf_readers::info_field(info, "Title"), kitchen.project.name + " — Fiches d'atelier");
    EXPECT_GE(std::stoul(pdf_readers::info_field(info, "Pages")), sheets);
    std::filesystem::remove(path);

    Project nothing;
    nothing.name = "Vide";
    const DocumentContext empty{nothing, {}, {}, "17/12/2026"};
    const auto empty_path = pdf_readers::write_scratch("workshop_sheets_empty.pdf", workshop_sheets_pdf(empty));
    EXPECT_EQ(pdf_readers::qpdf_check(empty_path).status, 0);
    EXPECT_EQ(pdf_readers::info_field(pdf_readers::pdfinfo(empty_path).output, "Pages"), "1");
    std::filesystem::remove(empty_path);
}

// No two words of a sheet meet as the reader boxes them: on the kitchen's
// sheets, the value of a narrow groove in face 2, set beside its short
// dimension line under the section, stood where "F2" names the bottom face;
// on the bookcase's narrow sides, the mark of the groove along an edge stood
// on the grain's "FIL".
TEST(WorkshopSheetsPdf, NoTwoWordsOfASheetMeet) {
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const LanguageOverride french(Language::French);
    const Kitchen bookcase = built_project::built_project(build_example_project(ExampleProject::WallBookcase));
    for (const Kitchen* project : {&line_kitchen(), &bookcase}) {
        SCOPED_TRACE(project->project.name);
        const auto path = pdf_readers::write_scratch("sheet_words.pdf", workshop_sheets_pdf(project->context()));
        const pdf_readers::BboxRead read = pdf_readers::bbox_words(path);
        std::filesystem::remove(path);
        ASSERT_EQ(read.status, 0);
        std::size_t face_names = 0;
        std::size_t grains = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < read.words.size(); ++i) {
            const pdf_readers::BboxWord& a = read.words[i];
            if (a.page != read.words[first].page) first = i;
            face_names += a.text == "F2";
            grains += a.text == "FIL";
            for (std::size_t j = first; j < i; ++j) {
                const pdf_readers::BboxWord& b = read.words[j];
                const bool meet = a.x_min < b.x_max && b.x_min < a.x_max && a.y_min < b.y_max && b.y_min < a.y_max;
                EXPECT_FALSE(meet) << "page " << a.page + 1 << ": \"" << a.text << "\" at " << a.x_min << ", "
                                   << a.y_min << " and \"" << b.text << "\" at " << b.x_min << ", " << b.y_min;
            }
        }
        EXPECT_GT(face_names, 10u) << "the sheets have detail sections";
        EXPECT_GT(grains, 10u) << "the sheets show the grain";
    }
}

// The note of a mobile shelf, "(finished size = interior − 2 mm)" in each
// language, reads with a minus in the workshop's reader, never with "?".
TEST(WorkshopSheetsPdf, TheShelfNoteKeepsItsMinusInEveryLanguage) {
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const Kitchen& kitchen = line_kitchen();
    for (int language = 0; language < language_count; ++language) {
        const LanguageOverride shown(static_cast<Language>(language));
        SCOPED_TRACE(language);
        const auto path = pdf_readers::write_scratch("shelf_note.pdf", workshop_sheets_pdf(kitchen.context()));
        const std::string text = pdf_readers::pdftotext_layout(path).output;
        std::filesystem::remove(path);
        EXPECT_NE(text.find(" - 2 mm)."), std::string::npos);
        EXPECT_EQ(text.find(" ? 2 mm)."), std::string::npos);
    }
}

// Documents of one context sharing their sheets' pages keep every byte they
// have when each draws its own, also after a landscape plan page and for a
// document of other margins, whose sheets are drawn for it alone.
TEST(DrawnSheetPages, SharedSheetsLeaveTheDocumentsAsTheyWere) {
    const Kitchen& kitchen = line_kitchen();
    const DocumentContext alone = kitchen.context();
    DrawnSheetPages drawn;
    DocumentContext shared = kitchen.context();
    shared.drawn_sheets = &drawn;

    // Each item's sheets drawn in place, after the pages before them: the
    // sheets drawn side by side on threads, then joined, give these bytes,
    // in the calling thread's language.
    const auto drawn_in_place = [&] {
        const DocHeaderLines header = doc_header_lines(alone);
        pdf::PdfDocument document = pdf::pdf_new_document(
            kitchen.project.info.company, fill_placeholders(document_text("{} — Fiches d'atelier"), {kitchen.project.name}),
            pdf::a4_short_side, pdf::a4_long_side, header.header_info, header.header_title);
        for (const CabinetBuild& item : kitchen.items) item_piece_sheets(document, alone, item);
        return pdf::pdf_render_document(std::move(document));
    };
    for (const Language language : {Language::French, Language::German}) {
        const LanguageOverride in_language(language);
        EXPECT_EQ(workshop_sheets_pdf(alone), drawn_in_place()) << language_code(language);
    }
    EXPECT_EQ(workshop_sheets_pdf(shared), workshop_sheets_pdf(alone));
    EXPECT_EQ(drawn.by_item.size(), kitchen.items.size());
    EXPECT_EQ(cut_list_and_plans_pdf(shared), cut_list_and_plans_pdf(alone));

    const auto narrow_margins = [](const DocumentContext& context, const CabinetBuild& item) {
        pdf::PdfDocument document = pdf::pdf_new_document("", "t", pdf::a4_long_side, pdf::a4_short_side, "", "");
        document.margin_left = 20;
        document.margin_top = 30;
        pdf::flow_new_page(document, pdf::a4_long_side, pdf::a4_short_side);
        pdf::page_text(document.current, 40, 40, 9, pdf::PdfFont::Regular, "plan", {0, 0, 0}, pdf::TextAlign::Left);
        item_piece_sheets(document, context, item);
        return pdf::pdf_render_document(std::move(document));
    };
    for (const CabinetBuild& item : kitchen.items) {
        EXPECT_EQ(narrow_margins(shared, item), narrow_margins(alone, item)) << item.name;
    }
}

}  // namespace piece_sheet_documents_test
}  // namespace vq
