// The real program under a virtual display, at 960 × 600 in Spanish and in
// French, driven by real X pointer events: in the Documents view, the section
// "Devis client signable" opened by its title, the note of the legal
// mentions, its totals line and the warning of an empty company sheet wrap
// at the view's visible edge, every piece of theirs drawn whole within it.
// Where a wider row let the view scroll sideways, they used to run past that
// edge, out of reach.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/ui/display_run.h"
#include "app/ui/document_window.h"
#include "app/ui/drawn_frame.h"
#include "platform/test_environment.h"

namespace customer_quote_totals_window_test {

namespace fs = std::filesystem;
using vq::test::FrameText;

// The texts of one language the script looks for and the test reads.
struct Language {
    const char* code;
    const char* documents;     // the Documents tab's title
    const char* selling;       // a row of the whole costing at the professional level
    const char* section;       // the section's title, closed
    const char* opened;        // the same, open
    const char* button;        // the first button under the totals
    const char* legal;         // the note of the legal mentions, above the totals
    const char* totals_start;  // the totals line's first words
    const char* totals_end;    // and its last ones
    const char* warning;
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.code; }

class CustomerQuoteTotalsWindow : public ::testing::TestWithParam<Language> {};

TEST_P(CustomerQuoteTotalsWindow, TheTotalsAndTheEmptyCompanyWarningWrapWithinTheView) {
    const Language& language = GetParam();
    vq::test::ScratchFolder work{std::string("customer_quote_totals_window_") + language.code};
    vq::test::ScopedEnvironment environment;
    vq::test::write_quiet_start_settings(work.path(), R"(, "niveau": "pro", "company": {"name": ""})");
    const fs::path project = vq::test::write_martin_kitchen(work.path(), "M. Martin");
    ASSERT_FALSE(project.empty());
    vq::test::use_project_file(environment, work.path(), project);
    environment.set("VQ_LANG", language.code);
    environment.set("VQ_TAILLE", "960x600");
    environment.set("DOCUMENTS", language.documents);
    environment.set("SELLING", language.selling);
    environment.set("SECTION", language.section);
    environment.set("OPENED", language.opened);
    environment.set("BUTTON", language.button);

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
# The wheel turned down over the first text that reads $1, to the view's end.
roll_over() { set -- $(centres "$1" | head -1); xdotool mousemove $1 $2 click --repeat 15 --delay 30 5; aside; rest; }
open_focused
# The Documents tab is among those the tab bar's « » » lists at this width.
click_on "»"
# The cost summary's table, once the cutting plans are made, moves
# everything below it.
click_on "$DOCUMENTS"; drawn "$SELLING" || missing="$missing|$SELLING"; rest
roll_over "$SELLING"
click_on "$SECTION"; drawn "$OPENED" || missing="$missing|$OPENED"
roll_over "$OPENED"
drawn "$BUTTON" || missing="$missing|$BUTTON"
cp "$T" "$WORK/section.txt"
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");

    // The texts drawn from the legal mentions' first line to the buttons
    // under the warning, from the central view's left edge to its right one,
    // in drawing order: each whole and within the view.
    const vq::test::DrawnFrame frame = vq::test::read_drawn_frame(work.path() / "section.txt");
    const vq::test::FrameWindow* view = vq::test::window_named(frame, "##zone_centrale");
    ASSERT_NE(view, nullptr);
    const std::string legal_start = std::string(language.legal).substr(0, 12);
    const auto legal = std::find_if(frame.texts.begin(), frame.texts.end(),
                                    [&](const FrameText& t) { return t.text.starts_with(legal_start); });
    const FrameText* button = vq::test::text_reading(frame, language.button);
    ASSERT_NE(legal, frame.texts.end());
    ASSERT_NE(button, nullptr);
    const vq::test::TextsWithin within = vq::test::texts_within(frame, *view, legal->y0, button->y0);
    EXPECT_EQ(within.past_the_edge, std::vector<std::string>{});
    const std::string& lines = within.joined;
    // The whole of each: a line that ran past the view's edge was cut there.
    const std::string tail = std::string(language.totals_end) + " " + language.warning;
    EXPECT_TRUE(lines.starts_with(std::string(language.legal) + " " + language.totals_start)) << lines;
    EXPECT_TRUE(lines.ends_with(tail)) << lines;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CustomerQuoteTotalsWindow,
    ::testing::Values(Language{"es", "Documentos", "Precio de venta con IVA", "▸ Presupuesto del cliente para firmar",
                               "▾ Presupuesto del cliente para firmar", "Presupuesto del cliente (PDF)…",
                               "Las menciones legales (penalizaciones por demora, indemnización de cobro de 40 €) se "
                               "añaden automáticamente.",
                               "Total sin IVA ", "% del coste)",
                               "Ficha de empresa vacía: rellénela en Opciones → Empresa para un presupuesto listo "
                               "para firmar."},
                      Language{"fr", "Documents", "Prix de vente TTC", "▸ Devis client signable",
                               "▾ Devis client signable", "Devis client (PDF)…",
                               "Les mentions légales (pénalités de retard, indemnité de recouvrement de 40 €) sont "
                               "ajoutées automatiquement.",
                               "Total HT ", "% du coût de revient)",
                               "Fiche entreprise vide : renseignez-la dans Options → Entreprise pour un devis "
                               "signable."}),
    [](const auto& info) { return std::string(info.param.code); });

}  // namespace customer_quote_totals_window_test
