/*
 * Checks the run of pages that draws a list of cutting plans, first through the title of each page
 * and then through a digest of the page bytes. The documents are built in memory and their content
 * streams are read directly, with no outside PDF reader. A small helper makes plans with two
 * layouts each, and another picks the title out of each page. The page being drawn stays in the
 * document's current slot, so a test has to move it into the page list before it reads the pages.
 */
#include "export/documents/cutting_plan_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "export/documents/plan_fixtures.h"
#include "export/pdf/content_runs.h"
#include "../../core/bytes_digest.h"

namespace vq {

namespace cutting_plan_pages_test {

// Two layouts with the same single part, to be cut 3 times and once: the first title must carry "×
// 3", the second no count.
NestingResult plan_named(std::string material) {
    NestingResult plan = plan_fixtures::sheet_plan(std::move(material), 2800, 2070, 10);
    const PlacedPart p = plan_fixtures::placed_part("1", 10, 10, 500, 300);
    plan.sheets = {{SheetLayout{{p}, {}}, 3}, {SheetLayout{{p}, {}}, 1}};
    return plan;
}

// The heading of every page: its first bold 14 pt run.
std::vector<std::string> page_titles(const pdf::PdfDocument& doc) {
    std::vector<std::string> titles;
    // A page without a bold 14 pt run adds nothing, so the titles can be fewer than the pages.
    for (const auto& page : doc.pages) {
        for (const auto& run : content_runs::text_runs(page.content)) {
            if (run.font == "F2" && run.size == 14) {
                titles.push_back(run.text);
                break;
            }
        }
    }
    return titles;
}

}  // namespace cutting_plan_pages_test

TEST(CuttingPlanPages, LayoutsThenStockOffcutsPlanByPlan) {
    std::vector<NestingResult> plans{cutting_plan_pages_test::plan_named("Mélaminé blanc"),
                                     cutting_plan_pages_test::plan_named("Contreplaqué")};
    OffcutUse offcut;
    offcut.offcut_id = 12;
    offcut.length = 900;
    offcut.width = 600;
    offcut.layout = plans[0].sheets[0].layout;
    plans[0].offcut_uses = {offcut};
    // The same object is changed and added again. The list already holds its own copy of number
    // 12, which therefore keeps an empty location and shows no brackets in its title.
    offcut.offcut_id = 13;
    offcut.location = "Rack B";
    plans[0].offcut_uses.push_back(offcut);

    pdf::PdfDocument doc = pdf::pdf_new_document("", "", 841.89, 595.28, "", "");
    cutting_plan_pages(doc, plans, NestingSettings{});
    // The last page is still open at this point; without this move its title, trims and bytes
    // would be left out of the checks below.
    doc.pages.push_back(std::move(doc.current));
    EXPECT_EQ(cutting_plan_pages_test::page_titles(doc),
              (std::vector<std::string>{
                  "Mélaminé blanc — plan 1 (× 3 panneaux identiques) — 2\u00A0800 × 2\u00A0070 mm, ép. 19 mm",
                  "Mélaminé blanc — plan 2 — 2\u00A0800 × 2\u00A0070 mm, ép. 19 mm",
                  "Mélaminé blanc — chute du stock n° 12 — plan 1 — 900 × 600 mm, ép. 19 mm",
                  "Mélaminé blanc — chute du stock n° 13 (Rack B) — plan 1 — 900 × 600 mm, ép. 19 mm",
                  "Contreplaqué — plan 1 (× 3 panneaux identiques) — 2\u00A0800 × 2\u00A0070 mm, ép. 19 mm",
                  "Contreplaqué — plan 2 — 2\u00A0800 × 2\u00A0070 mm, ép. 19 mm",
              }));
    // An offcut is drawn whole: its page cuts no edge trim, while each of the
    // four new-sheet pages starts with the three trims of the vertical saw.
    std::size_t trims = 0;
    // Each comparison adds 0 or 1. Two plans of two layouts give the four sheet pages, hence 12
    // trims; the two offcut pages must add none.
    for (const auto& page : doc.pages) {
        for (const auto& run : content_runs::text_runs(page.content)) trims += run.text.starts_with("Rognage");
    }
    EXPECT_EQ(trims, 4u * 3u);
    // The pages are the bytes they have always been (FNV-1a of every page).
    std::uint64_t hash = test::fnv1a_start;
    // The hash of one page seeds the next, so the order of the pages counts as well as their
    // content and size.
    for (const auto& page : doc.pages) {
        hash = test::fnv1a(page.content + pdf::pdf_number(page.width) + pdf::pdf_number(page.height), hash);
    }
    EXPECT_EQ(hash, 12506623463374402484u);
}

TEST(CuttingPlanPages, NothingForNoPlanOrAnEmptyPlan) {
    // Neither an empty list nor a plan with no sheet and no offcut may open a page, which would
    // leave a blank one in the finished document.
    pdf::PdfDocument doc = pdf::pdf_new_document("", "", 841.89, 595.28, "", "");
    cutting_plan_pages(doc, {}, NestingSettings{});
    const std::vector<NestingResult> empty{NestingResult{}};
    cutting_plan_pages(doc, empty, NestingSettings{});
    EXPECT_FALSE(doc.page_open);
    EXPECT_TRUE(doc.pages.empty());
}

}  // namespace vq
