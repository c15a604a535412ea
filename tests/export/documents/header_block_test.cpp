/*
 * Checks the two header texts, then how they sit on rendered pages. The first two tests call
 * doc_header_lines on small projects and compare strings. The third builds a reduced kitchen once,
 * makes nine kinds of document for each of two overlong project names, and reads the files back
 * with external tools. From the word boxes of each page it tests that the title is whole or
 * shortened with a mark, that no header word passes the right margin and that no two of them
 * overlap.
 */
#include "export/documents/header_block.h"

#include <gtest/gtest.h>

#include <functional>

#include "costing/compute_quote.h"
#include "costing/offer.h"
#include "export/documents/customer_quote.h"
#include "export/documents/cut_list_and_plans.h"
#include "export/documents/cutting_plans.h"
#include "export/documents/document_image.h"
#include "export/documents/kitchen_plans.h"
#include "export/documents/part_labels.h"
#include "export/documents/piece_sheet_documents.h"
#include "export/documents/quote_document.h"
#include "export/documents/shopping_list.h"
#include "export/documents/workshop_file.h"
#include "export/pdf/pdf_readers.h"
#include "examples/builtin_examples.h"
#include "nesting/nest_parts.h"
#include "room/project_build.h"
#include "format/language.h"
#include "model/project.h"

namespace vq {

TEST(DocHeaderLines, TrimsCompanyAndReferenceAndKeepsNamesAsStored) {
    struct Case {
        const char* company;
        const char* reference;
        const char* name;
        const char* client;
        const char* info;
        const char* title;
    };
    // A company or reference that is blank, even by a no-break space, vanishes with its dash. Name
    // and client count as stored: an empty name keeps its place, giving "N° 12 —  — Durand" with
    // two spaces in the middle, and a client of three blanks is still written. Only a truly empty
    // client drops its dash.
    const Case cases[] = {
        {"Atelier Martin", "2025-014", "Cuisine", "M. Durand", "Atelier Martin — Corvalinde 07/03/2025",
         "N° 2025-014 — Cuisine — M. Durand"},
        {" \t\u00A0", "", "Cuisine", "", "Corvalinde 07/03/2025", "Cuisine"},
        {"  Atelier ", "  12  ", "Cuisine", "", "Atelier — Corvalinde 07/03/2025", "N° 12 — Cuisine"},
        {"", "12", "", "Durand", "Corvalinde 07/03/2025", "N° 12 —  — Durand"},
        {"", "", "Cuisine", "   ", "Corvalinde 07/03/2025", "Cuisine —    "},
    };
    for (const Case& c : cases) {
        Project project;
        project.info.company = c.company;
        project.info.reference = c.reference;
        project.name = c.name;
        project.info.client_name = c.client;
        const DocumentContext context{project, {}, {}, "07/03/2025"};
        const DocHeaderLines lines = doc_header_lines(context);
        EXPECT_EQ(lines.header_info, c.info);
        EXPECT_EQ(lines.header_title, c.title);
    }
}

TEST(DocHeaderLines, OnlyTheReferencePrefixIsTranslated) {
    Project project;
    project.info.company = "Atelier";
    project.info.reference = "12";
    project.name = "Cuisine";
    project.info.client_name = "Durand";
    const DocumentContext context{project, {}, {}, "2025-03-07"};
    // Set after the context is made: the prefix is translated when the lines are built, while the
    // date text and the names pass through unchanged.
    const LanguageOverride english(Language::English);
    const DocHeaderLines lines = doc_header_lines(context);
    EXPECT_EQ(lines.header_info, "Atelier — Corvalinde 2025-03-07");
    EXPECT_NE(lines.header_title.find("12 — Cuisine — Durand"), std::string::npos);
    EXPECT_FALSE(lines.header_title.starts_with("N° ")) << lines.header_title;
}

// A long project name (and company) in every kind of document: the header
// lines end at the right margin, the first before the page numbering, the
// name shortened with "…" there and whole in the document's title.
TEST(DocumentHeaders, LongProjectNameEndsAtTheMarginInEveryDocument) {
    ASSERT_TRUE(pdf_readers::reader_available("qpdf"));
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const LanguageOverride french(Language::French);
    // Two cabinets of the example kitchen: every document, a few pages each.
    kitchen_plans::KitchenPlans kitchen;
    kitchen.project = build_example_project(ExampleProject::LineKitchen);
    // The kitchen is cut down before anything is built from it, because each step feeds the next:
    // the items' parts make the cut list, and the cut list is nested.
    kitchen.project.cabinets.resize(2);
    kitchen.project.plinths.clear();
    kitchen.project.panels.clear();
    kitchen.project.appliances.clear();
    kitchen.items = build_item_parts(kitchen.project);
    std::vector<CutListItem> views;
    for (const CabinetBuild& item : kitchen.items) views.push_back({item.name, item.parts});
    kitchen.rows = build_cut_list(views);
    kitchen.plans = nest_parts(kitchen.rows, kitchen.project.library.panels, kitchen.project.nesting);
    // The first name can be broken between words; the second is one run of 120 wide letters
    // without a space, so it has to be cut inside the word.
    const std::string names[] = {
        "Rénovation complète de la cuisine et de l'arrière-cuisine, maison Dubois-Lefèvre, 14 chemin des Tilleuls, "
        "Saint-Genis",
        std::string(120, 'W')};
    for (const std::string& name : names) {
        Project project = kitchen.project;
        project.name = name;
        project.info.company = "Menuiserie et agencement intérieur des Monts du Lyonnais — atelier de Saint-Symphorien";
        project.info.reference = "2026-118";
        const DocumentContext context{project, kitchen.items, kitchen.rows, "17/12/2026"};
        const std::string full_title = doc_header_lines(context).header_title;
        // The project has no client, so the title is just the number and the name. Each page's
        // title line is compared with this full text.
        ASSERT_EQ(full_title, "N° 2026-118 — " + name);
        const Offer offer = build_offer_lines(project, kitchen.items, compute_quote(project, kitchen.items));
        // The lambdas refer to this pass's context, offer and project, so they are valid only
        // inside the loop body. Each document is made when its turn comes, under its own trace.
        const std::pair<const char*, std::function<std::string()>> documents[] = {
            {"cut list and plans", [&] { return cut_list_and_plans_pdf(context); }},
            {"piece sheet", [&] { return piece_sheets_pdf(context, kitchen.rows.front().part_ids.front()).value(); }},
            {"3-D image", [&] { return image_3d_pdf(context); }},
            {"customer quote", [&] { return customer_quote_pdf(context, CompanyProfile{}, std::nullopt, offer); }},
            {"labels", [&] { return labels_pdf(context, LabelKind::Simple, std::nullopt); }},
            {"shopping list", [&] { return shopping_list_pdf(context, true); }},
            {"quote", [&] { return quote_pdf(context, QuoteDetailLevel::Detailed); }},
            {"cutting plans", [&] { return cutting_plans_pdf(context, kitchen.plans, project.nesting); }},
            {"workshop file", [&] { return workshop_file_pdf(context, kitchen.plans, project.nesting); }},
        };
        for (const auto& [kind, make] : documents) {
            SCOPED_TRACE(kind);
            const auto path = pdf_readers::write_scratch("header.pdf", make());
            const auto check = pdf_readers::qpdf_check(path);
            EXPECT_EQ(check.status, 0) << check.output;
            // The quote is titled by its number; every other document by the project.
            if (std::string_view(kind) != "customer quote") {
                EXPECT_NE(pdf_readers::info_field(pdf_readers::pdfinfo(path).output, "Title").find(name),
                          std::string::npos);
            }
            const pdf_readers::BboxRead read = pdf_readers::bbox_words(path);
            std::filesystem::remove(path);
            ASSERT_EQ(read.status, 0);
            ASSERT_FALSE(read.page_widths.empty());
            // The words above the header rule (46 pt from the top), page by page.
            for (std::size_t page = 0; page < read.page_widths.size(); ++page) {
                std::vector<pdf_readers::BboxWord> words;
                for (const pdf_readers::BboxWord& w : read.words) {
                    if (w.page == page && w.y_max <= 46) words.push_back(w);
                }
                // A page without header words would pass the checks below with nothing to test.
                ASSERT_FALSE(words.empty());
                // The bold line reads whole, or as its beginning and "…".
                std::string title_line;
                for (const auto& w : words) {
                    // A word belongs to the bold line when its lower edge lies at 40.12 pt, within
                    // a small tolerance. The words are joined with single spaces, as in the full
                    // title.
                    if (std::abs(w.y_max - (38 + 2.12)) < 0.01) title_line += (title_line.empty() ? "" : " ") + w.text;
                }
                const std::string shown =
                    title_line.ends_with("…") ? title_line.substr(0, title_line.size() - 3) : title_line;
                // The ellipsis takes three bytes in UTF-8, hence the 3 removed above. The variable
                // shown is shorter than title_line only if there was one, so a line that lost its
                // end without the mark fails even though it is a correct beginning.
                EXPECT_TRUE(title_line == full_title ||
                            (shown.size() < title_line.size() && full_title.starts_with(shown)))
                    << title_line;
                for (std::size_t a = 0; a < words.size(); ++a) {
                    // The margin is 36 pt: on a page 600 pt wide, no header word may end beyond
                    // 564, give or take 0.01.
                    EXPECT_LE(words[a].x_max, read.page_widths[page] - 36 + 0.01) << words[a].text;
                    for (std::size_t b = a + 1; b < words.size(); ++b) {
                        // Two boxes are apart when one ends before the other starts, across or
                        // down; touching edges pass. A title running into the page numbering would
                        // fail here.
                        const bool apart = words[a].x_max <= words[b].x_min || words[b].x_max <= words[a].x_min ||
                                           words[a].y_max <= words[b].y_min || words[b].y_max <= words[a].y_min;
                        EXPECT_TRUE(apart) << words[a].text << " / " << words[b].text;
                    }
                }
            }
        }
    }
}

}  // namespace vq
