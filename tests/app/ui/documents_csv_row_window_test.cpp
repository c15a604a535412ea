// The real program under a virtual display, in German at the smallest main
// window, driven by real X events: in the Documents view's section « Andere
// Software », the row of CSV options and the row of buttons under it wrap at
// the view's edge, every text of theirs drawn whole within it, and the
// separator chosen there is the one the cut list's CSV is then written with.
// The rows used to run past the view's right edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ui/display_run.h"
#include "app/ui/document_window.h"
#include "app/ui/drawn_frame.h"
#include "export/csv/cut_list_csv.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace documents_csv_row_window_test {

namespace fs = std::filesystem;
using vq::test::FrameText;

TEST(DocumentsCsvRowWindow, TheOtherSoftwareRowsWrapWithinTheViewAndTheirSeparatorIsTheOneWritten) {
    vq::test::ScratchFolder work{"documents_csv_row_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    vq::test::write_quiet_start_settings(work.path());
    const fs::path project = vq::test::write_martin_kitchen(work.path());
    ASSERT_FALSE(project.empty());
    const fs::path csv = work.path() / "Zuschnitt.csv";
    vq::test::export_run_environment(environment, work.path(), project, csv);
    environment.set("VQ_LANG", "de");
    environment.set("VQ_TAILLE", "960x600");

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
# The topmost of the texts that read $1: the tab bar's « » » lies above the
# 3-D view's own.
topmost() { centres "$1" | sort -k2 -n; }
# The wheel turned down over the middle of the central view, to its end.
roll() {
  set -- $(window "##zone_centrale"); xdotool mousemove $(( $1 + $3 / 2 )) $(( $2 + $4 / 2 ))
  xdotool click --repeat 15 --delay 30 5
  aside; rest
}
open_focused
click_found topmost "»"
# The cost summary's table, once the cutting plans are made, moves
# everything below it; the professional level adds its selling prices.
click_on "Dokumente"; drawn "Materialselbstkosten"; rest
click_on "Profi"; drawn "Verkaufspreis brutto" || missing="$missing|Verkaufspreis brutto"; roll
click_on "▸ Andere Software"; drawn "Listen für andere Software"; roll
drawn "Einfaches ASCII…" || missing="$missing|Einfaches ASCII…"
cp "$T" "$WORK/section.txt"
# The separator's « , » is drawn before the decimal mark's.
click_on ","; rest
click_on "▸ Einzelne Dokumente"
# The save dialog answers with $PDF, here the CSV file.
click_on "Zuschnittliste (CSV)…"
for i in $(seq 1 100); do [ -s "$PDF" ] && break; sleep 0.1; done
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");

    // The texts drawn between the section's title and the heading that
    // follows its rows, from the central view's left edge to its right one,
    // in drawing order: each whole and within the view.
    const vq::test::DrawnFrame frame = vq::test::read_drawn_frame(work.path() / "section.txt");
    const vq::test::FrameWindow* view = vq::test::window_named(frame, "##zone_centrale");
    ASSERT_NE(view, nullptr);
    const FrameText* title = vq::test::text_reading(frame, "Listen für andere Software");
    const FrameText* next_heading = vq::test::text_reading(frame, "▸ Vorlagen der Textformate");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(next_heading, nullptr);
    const vq::test::TextsWithin rows = vq::test::texts_within(frame, *view, title->y1, next_heading->y0);
    EXPECT_EQ(rows.past_the_edge, std::vector<std::string>{});
    // Every text of the rows, the rounding at the documents' default step of
    // half a millimetre: one that ran past the view's edge was cut there, or
    // not drawn at all.
    EXPECT_EQ(rows.joined,
              "CSV: Trennzeichen ; , Dezimalzeichen , . UTF-8 (empfohlen) Maße im Raster der Dokumente (0,5 mm) "
              "Einfaches ASCII… Liste je Material (je eine Datei)… ERP… CSV-Zuschnittliste importieren…");

    // The file the save dialog answered with, written with "," between its
    // columns rather than the default ";".
    std::ifstream file(csv, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), {}};
    vq::CsvOptions comma;
    comma.comma_separator = true;
    const vq::LanguageOverride german(vq::Language::German);
    EXPECT_TRUE(written.starts_with(vq::cut_list_csv({}, comma))) << written.substr(0, 200);
}

}  // namespace documents_csv_row_window_test
