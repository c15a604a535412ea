// The real program under a virtual display at the smallest main window,
// driven by real X events: the part sheet's export button, which went past
// the central area's edge there, is drawn whole and writes its sheet when
// clicked.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/session/project_files.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"
#include "templates/cabinet_templates.h"

namespace part_sheet_window_test {

TEST(PartSheetWindow, AtTheSmallestWindowTheExportButtonIsWholeAndWritesTheSheet) {
    vq::test::ScratchFolder work{"part_sheet_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    vq::Project project = vq::new_project_document("Fiche", vq::MarketRegion::France);
    project.cabinets.push_back(
        vq::cabinet_from_template(vq::CabinetTemplate::base_doors, 1, "Bas 600", 600, 820, 560, 100));
    const std::filesystem::path file = work.path() / "Fiche.quorde";
    ASSERT_TRUE(vq::write_project(project, file));
    vq::test::use_project_file(environment, work.path(), file);
    const std::filesystem::path sheet = work.path() / "fiche.pdf";
    vq::test::answer_file_dialogs_with(environment, work.path(), sheet);
    environment.set("VQ_TAILLE", "960x600");
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
open_focused
xdotool key ctrl+5; rest
# Drawn whole: neither cut at its side nor covered.
echo "whole=$(awk -F'\t' '$1 == "texte" && $9 == "Exporter cette fiche (PDF)…" { print $6 $8; exit }' "$T")"
click_on "Exporter cette fiche (PDF)…"
for i in $(seq 1 100); do [ -s "$WORK/fiche.pdf" ] && break; sleep 0.1; done
end_run
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "whole"), "00") << "the button was cut or not drawn";
    EXPECT_TRUE(std::filesystem::is_regular_file(sheet)) << "the click wrote no sheet";
}

}  // namespace part_sheet_window_test
