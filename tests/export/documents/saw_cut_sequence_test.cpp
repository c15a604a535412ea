/*
 * Checks the table of saw cuts: the headings and warning that depend on the saw, the content of a
 * row, and the way the setting cell puts its advice together. The table tests draw on an open
 * landscape page and read its text runs back, by wording or by height on the page. No test here
 * asks for French, so the expected texts rest on the language in force by default.
 */
#include "export/documents/saw_cut_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/documents/plan_fixtures.h"
#include "export/pdf/content_runs.h"
#include "export/pdf/flow.h"
#include "format/language.h"

namespace vq {

namespace saw_cut_sequence_test {

// Two parts side by side in a strip, and a deep cut whose piece still holds both.
SheetLayout two_parts() {
    // The parts span x from 0 to 500 and from 504 to 1004, which gives the 1004 mm length of the
    // cut below.
    return {{plan_fixtures::placed_part("1", 0, 0, 500, 300), plan_fixtures::placed_part("2", 504, 0, 500, 300)}, {}};
}

SawCut deep_cut() {
    SawCut cut;
    cut.line = {0, 300, 1004, 300};
    cut.level = 3;
    cut.number = 1;
    cut.piece = {0, 0, 1004, 600};
    cut.setting = 300;
    return cut;
}

// Every text drawn on the open page, in order, joined by new lines.
std::string page_texts(const pdf::PdfDocument& doc) {
    std::string out;
    for (const auto& run : content_runs::text_runs(doc.current.content)) out += run.text + "\n";
    return out;
}

pdf::PdfDocument landscape() {
    // A4 on its side, in points. The page is opened here because the tests draw on it straight
    // away and read back the open page alone.
    pdf::PdfDocument doc = pdf::pdf_new_document("", "", 841.89, 595.28, "", "");
    pdf::flow_new_page(doc, 841.89, 595.28);
    return doc;
}

const std::string warning = "1 coupe(s) au-delà du niveau 2 : à recouper hors scie.";

}  // namespace saw_cut_sequence_test

TEST(SawCutSequence, WarnsOfDeepCutsOnTheVerticalSawOnly) {
    struct Case {
        SawDirection saw;
        std::uint32_t niveaux_max;
        bool warned;
    };
    // The cut is at level 3: beyond a limit of 2, within a limit of 3. A limit of 0 gives no
    // warning, and neither does the horizontal saw.
    const Case cases[] = {{SawDirection::Verticale, 2, true},
                          {SawDirection::Verticale, 0, false},
                          {SawDirection::Verticale, 3, false},
                          {SawDirection::Horizontale, 2, false}};
    const std::vector<SawCut> cuts{saw_cut_sequence_test::deep_cut()};
    for (const Case& c : cases) {
        pdf::PdfDocument doc = saw_cut_sequence_test::landscape();
        NestingSettings settings;
        settings.scie = c.saw;
        settings.niveaux_max = c.niveaux_max;
        saw_cut_sequence(doc, NestingResult{}, saw_cut_sequence_test::two_parts(), cuts, settings);
        const std::string texts = saw_cut_sequence_test::page_texts(doc);
        EXPECT_EQ(texts.find(saw_cut_sequence_test::warning) != std::string::npos, c.warned) << texts;
        const bool vertical = c.saw == SawDirection::Verticale;
        EXPECT_NE(texts.find(vertical ? "Ordre de coupe à la scie verticale" : "Ordre de coupe à la scie à format"),
                  std::string::npos);
        EXPECT_NE(texts.find(vertical ? "Morceau sur la machine" : "Morceau sur la table"), std::string::npos);
    }
}

TEST(SawCutSequence, OneRowPerCutWithThePieceAndTheFinishedParts) {
    pdf::PdfDocument doc = saw_cut_sequence_test::landscape();
    SawCut cut = saw_cut_sequence_test::deep_cut();
    cut.level = 1;
    cut.number = 7;
    // 1014.5 - 10.5 is 1004: the row shows the size of the piece, not its far corner, with a
    // no-break space after the thousands.
    cut.piece = {10.5, 0, 1014.5, 600};
    cut.part_labels = {"12", "13"};
    saw_cut_sequence(doc, NestingResult{}, saw_cut_sequence_test::two_parts(), std::vector<SawCut>{cut},
                     NestingSettings{});
    const auto runs = content_runs::text_runs(doc.current.content);
    const auto row_at = [&](const std::string& text) {
        for (const auto& run : runs) {
            if (run.text == text) return run.y;
        }
        // Missing text gives -1. The check that y is above 0 keeps two missing texts from passing
        // as one row.
        return -1.0;
    };
    const double y = row_at("7");
    EXPECT_GT(y, 0);
    EXPECT_EQ(row_at("1\u00A0004 × 600"), y);
    EXPECT_EQ(row_at("12, 13"), y);
    // The setting cell wraps within its column.
    EXPECT_EQ(row_at("Coupe horizontale, à 300 mm au-dessus de l'appui."), y);
    // PDF heights grow upwards, so the cell's second line is 10 points lower.
    EXPECT_EQ(row_at("Calez le trait tous les 900 mm environ."), y - 10);
}

TEST(SawCutSequence, WithoutCutsTheTableHasItsHeaderAlone) {
    pdf::PdfDocument doc = saw_cut_sequence_test::landscape();
    // Default settings give the vertical saw's headings. The page has to end with the last
    // heading, which shows that no row follows.
    saw_cut_sequence(doc, NestingResult{}, SheetLayout{}, {}, NestingSettings{});
    const std::string texts = saw_cut_sequence_test::page_texts(doc);
    EXPECT_NE(texts.find("Coupe\nMorceau sur la machine\nRéglage de la scie\nPièces finies\n"), std::string::npos)
        << texts;
    EXPECT_TRUE(texts.ends_with("Pièces finies\n")) << texts;
}

TEST(SawCutSettingCell, JoinsTheAdviceAsSentences) {
    SawCut plain = saw_cut_sequence_test::deep_cut();
    // At 500 mm instead of 1004, the cut gets no advice about wedges, and a cell of one sentence
    // takes no closing full stop.
    plain.line = {0, 300, 500, 300};
    EXPECT_EQ(saw_cut_setting_cell(plain, 10), "Coupe horizontale, à 300 mm au-dessus de l'appui");

    SawCut handled = saw_cut_sequence_test::deep_cut();
    handled.put_back = true;
    EXPECT_EQ(saw_cut_setting_cell(handled, 10),
              "Coupe horizontale, à 300 mm au-dessus de l'appui. Reposez ce morceau sur l'appui, contre la butée. "
              "Calez le trait tous les 900 mm environ.");

    const LanguageOverride english(Language::English);
    EXPECT_EQ(saw_cut_setting_cell(plain, 10).find("appui"), std::string::npos);
}

}  // namespace vq
