// The cut list and plans bundle: the list of cabinets, the design errors,
// the full cut list, the price summary, then the plans with each cabinet's
// piece sheets, read back by qpdf, pdfinfo and pdftotext.

#include "export/documents/cut_list_and_plans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/documents/page_lines.h"
#include "export/documents/quote_fixtures.h"
#include "export/pdf/pdf_readers.h"
#include "format/language.h"

namespace vq {
namespace cut_list_and_plans_test {

// Any other field of the finding keeps its default; the tests here depend on the message and the
// level alone.
BilanFinding finding(std::string message, BilanLevel level) {
    BilanFinding f;
    f.message = std::move(message);
    f.level = level;
    return f;
}

// Covers the three ways a line gets its text. "Porte trop haute" on "Bas 60" is headed with the
// name, "Bas 60 : fond trop mince" already starts with it and is not headed twice, and an item
// with no name gives its message bare, without a stray " : ". Lines follow the order of the items,
// then of their findings.
TEST(DesignErrorLines, ErrorsOnlyEachHeadedWithItsItemUnlessNamed) {
    const LanguageOverride french(Language::French);
    std::vector<CabinetBuild> items(3);
    items[0].name = "Bas 60";
    items[0].warnings = {finding("Porte trop haute", BilanLevel::Error),
                         finding("Charnière proche du bord", BilanLevel::Warning),
                         finding("Bas 60 : fond trop mince", BilanLevel::Error)};
    // An item whose findings are warnings only gives no line at all, not even its name.
    items[1].name = "Colonne";
    items[1].warnings = {finding("Tablette trop longue", BilanLevel::Warning)};
    items[2].warnings = {finding("Panneau sans matériau", BilanLevel::Error)};  // no name: as it is
    EXPECT_EQ(design_error_lines(items), (std::vector<std::string>{"Bas 60 : Porte trop haute",
                                                                   "Bas 60 : fond trop mince",
                                                                   "Panneau sans matériau"}));
}

TEST(CutListAndPlansPdf, SectionsInOrderWithSheetsAfterEachCabinetPage) {
    const LanguageOverride french(Language::French);
    // A local copy, since the loop below rewrites the first item's warnings before each export.
    quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    // Without the readers nothing below can be checked, so a machine that lacks them fails here
    // instead of passing on an empty text.
    ASSERT_TRUE(pdf_readers::reader_available("qpdf"));
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));

    struct Case {
        std::vector<BilanFinding> warnings;
        bool error_block;
    };
    // No finding, a warning alone, then an error beside a warning: the error block is due in the
    // last case only, so a warning by itself must not open it.
    const std::vector<Case> cases{
        {{}, false},
        {{finding("Charnière proche du bord", BilanLevel::Warning)}, false},
        {{finding("Porte trop haute", BilanLevel::Error), finding("Charnière proche du bord", BilanLevel::Warning)},
         true},
    };
    for (const Case& c : cases) {
        // Replaces the whole list, so no finding of the previous case carries over. The second
        // cabinet is left as the fixture made it.
        p.items[0].warnings = c.warnings;
        const std::string pdf = cut_list_and_plans_pdf(DocumentContext{p.project, p.items, p.rows, "17/12/2026"});
        const auto path = pdf_readers::write_scratch("bundle.pdf", pdf);
        const auto check = pdf_readers::qpdf_check(path);
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_EQ(pdf_readers::info_field(pdf_readers::pdfinfo(path).output, "Title"),
                  "Cuisine Martin — Liste de débit et plans");

        const std::string text = pdf_readers::pdftotext_layout(path).output;
        // The headings expected in reading order; the two of the error block slip in between the
        // cabinet list and the cut list when the case has an error.
        std::vector<std::string> order{"Liste des meubles"};
        if (c.error_block) {
            order.push_back("Attention : erreurs de conception");
            order.push_back("Bas 60 : Porte trop haute");
        }
        for (const char* heading : {"Liste de débit (Dimensions finies)", "Récapitulatif des prix",
                                    "Plan général — Vue de face", "Bas 60 — 600 × 720 × 560 mm"}) {
            order.emplace_back(heading);
        }
        // Each search starts where the previous heading was found, so a heading that stands only
        // earlier in the text counts as missing. After the loop, at points to the first cabinet's
        // plan page, which the checks below rely on.
        std::size_t at = 0;
        for (const std::string& heading : order) {
            const std::size_t next = text.find(heading, at);
            ASSERT_NE(next, std::string::npos) << heading << " missing or out of order\n" << text;
            at = next;
        }
        // Holds in all three cases: a warning's text is left out of the bundle even when an error
        // is printed beside it.
        EXPECT_EQ(text.find("Charnière proche du bord"), std::string::npos);
        if (!c.error_block) {
            EXPECT_EQ(text.find("Attention : erreurs de conception"), std::string::npos);
        }
        // The first cabinet's piece sheets come right after its plan page,
        // before the second cabinet's page.
        const std::size_t second = text.find("Bas 60 — 600 × 720,5 × 560 mm", at);
        // The two cabinets share the name "Bas 60"; the height, 720 against 720,5, is what tells
        // their pages apart.
        ASSERT_NE(second, std::string::npos) << text;
        // The stretch between the two cabinet headings must hold the project's name and at least
        // one "Repère", which show that piece sheets were inserted there and not gathered at the
        // end.
        EXPECT_NE(text.substr(at, second - at).find("Cuisine Martin"), std::string::npos);
        EXPECT_GT(pdf_readers::count_occurrences(text.substr(at, second - at), "Repère"), 0u)
            << text.substr(at, second - at);
    }
}

// The plans and the piece sheets are drawn on helper threads while the lists
// are laid out: every page speaks the language of the thread that asked.
TEST(CutListAndPlansPdf, PagesDrawnBesideTheListsInTheCallersLanguage) {
    const LanguageOverride english(Language::English);
    const quote_fixtures::PricedProject p = quote_fixtures::small_kitchen();
    ASSERT_TRUE(pdf_readers::reader_available("pdftotext"));
    const std::string pdf = cut_list_and_plans_pdf(DocumentContext{p.project, p.items, p.rows, "17/12/2026"});
    const std::string text =
        pdf_readers::pdftotext_layout(pdf_readers::write_scratch("bundle-en.pdf", pdf)).output;
    // One text for each kind of page drawn away from the calling thread; a helper thread that kept
    // its own default language would show up as a missing English text here or a French one below.
    for (const char* english : {"General drawing — Front view", "Part marks", "Machining table"}) {
        EXPECT_GT(pdf_readers::count_occurrences(text, english), 0u) << english << "\n" << text;
    }
    for (const char* french : {"Plan général", "Repères des pièces", "Tableau d'usinage"}) {
        EXPECT_EQ(pdf_readers::count_occurrences(text, french), 0u) << french;
    }
    // Each of the two cabinets has its marks on its page.
    EXPECT_EQ(pdf_readers::count_occurrences(text, "Part marks"), p.project.cabinets.size());
}

}  // namespace cut_list_and_plans_test
}  // namespace vq
