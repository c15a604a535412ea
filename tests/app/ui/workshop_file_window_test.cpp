// The real program under a virtual display, driven by real X key and mouse
// events: the Documents tab opened with Ctrl+8, the "Créer le PDF…" button of
// its "Dossier d'atelier" row clicked, the file dialog answering with a path.
// The workshop file is written whole, its steps in order, with the cutting
// plans, the piece sheets and each cabinet's page that are drawn beside the
// first steps, and the notice names the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/display_run.h"
#include "app/ui/document_window.h"
#include "app/ui/drawn_frame.h"
#include "export/pdf/pdf_readers.h"
#include "platform/test_environment.h"

namespace workshop_file_window_test {

namespace fs = std::filesystem;
using vq::test::DrawnFrame;
using vq::test::FrameText;

bool drew(const DrawnFrame& frame, const std::string& text) {
    for (const FrameText& t : frame.texts) {
        if (t.text == text) return true;
    }
    return false;
}

TEST(WorkshopFileWindow, TheRowsButtonWritesTheWholeFile) {
    vq::test::ScratchFolder work{"workshop_file_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::use_test_folders(environment, work.path());
    vq::test::write_settled_user(work.path(), false);

    const fs::path project = vq::test::write_martin_kitchen(work.path());
    ASSERT_FALSE(project.empty());

    const fs::path pdf = work.path() / "Atelier Martin.pdf";
    vq::test::export_run_environment(environment, work.path(), project, pdf);

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::documents_tab_prelude, R"sh(
start_on_project
documents_tab || echo "missing=Prix de revient des matériaux"
drawn "Dossier d'atelier" || echo "missing=Dossier d'atelier"; settle
# The row's own button: the "Créer le PDF…" level with its title.
set -- $(centres "Dossier d'atelier" | head -1); row=$2
button=$(centres "Créer le PDF…" | awk -v y="$row" '{ d = $2 - y; if (d < 0) d = -d; if (best == "" || d < best) { best = d; at = $0 } } END { print at }')
echo "button=$button"
cp "$T" "$WORK/before.txt"
[ -n "$button" ] && xdotool mousemove $button click 1
aside
for i in $(seq 1 150); do [ -f "$PDF" ] && break; sleep 0.1; done
drawn "Export terminé" || echo "missing=Export terminé"; settle
cp "$T" "$WORK/after.txt"
kill -TERM "$pid"; wait "$pid"; echo "exit=$?"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_NE(vq::test::value_of(values, "button"), "");
    EXPECT_EQ(vq::test::value_of(values, "exit"), "0");
    EXPECT_TRUE(drew(vq::test::read_drawn_frame(work.path() / "before.txt"), "Dossier d'atelier"));

    // The file reads, and holds every step in order, the pages drawn beside
    // the first steps among them, in the program's language.
    ASSERT_TRUE(fs::exists(pdf));
    ASSERT_TRUE(vq::pdf_readers::reader_available("qpdf"));
    EXPECT_EQ(vq::pdf_readers::qpdf_check(pdf).status, 0);
    const vq::pdf_readers::ReaderRun text = vq::pdf_readers::pdftotext_layout(pdf);
    ASSERT_EQ(text.status, 0);
    std::size_t at = 0;
    for (const char* expected : {"Dossier d'atelier — Cuisine Martin", "Étape 1 — Préparer le matériel",
                                 "Étape 2 — Couper les panneaux", "— plan 1 —",
                                 "Étape 3 — Repérer les pièces et plaquer les chants", "Étape 4 — Percer et usiner",
                                 "Tableau d'usinage", "Étape 5 — Monter et poser", "Plan général — Vue de face",
                                 "Bas 600 — 600 × 820 × 560 mm", "Repères des pièces", "Bas 400 — 400 × 820 × 560 mm"}) {
        const std::size_t next = text.output.find(expected, at);
        ASSERT_NE(next, std::string::npos) << expected << " missing or out of order\n" << text.output;
        at = next;
    }

    // The notice of the export names the file.
    const DrawnFrame after = vq::test::read_drawn_frame(work.path() / "after.txt");
    EXPECT_TRUE(drew(after, "Export terminé"));
    EXPECT_TRUE(drew(after, pdf.string()));
}

}  // namespace workshop_file_window_test
