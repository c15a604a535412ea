// The real program under a virtual display, driven by real X events: in
// Options → Entreprise the user chooses a logo with "Choisir…" (the file
// dialog answering with a path), and the submenu says at once when the
// customer quote cannot print that file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/shell/settings.h"
#include "app/ui/display_run.h"
#include "platform/test_environment.h"
#include "raytrace/image/render_png.h"

namespace company_logo_window_test {

namespace fs = std::filesystem;

// A 32 × 16 image of one grey, the kind of small logo a workshop chooses.
vq::RenderImage grey_logo() {
    vq::RenderImage image;
    image.width = 32;
    image.height = 16;
    image.rgba.assign(std::size_t{32} * 16 * 4, 200);
    return image;
}

// Shell lines that start the program and choose the logo in Options →
// Entreprise with "Choisir…", the file dialog answering.
constexpr const char* choose_logo = R"sh(
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
click_on "Options"; settle
drawn "Entreprise" || missing="$missing|Entreprise"
set -- $(centres "Entreprise" | head -1); xdotool mousemove $1 $2; settle
click_on "Choisir…"; settle
)sh";

// A JPEG photo saved under a .png name is read as the PNG its name says, so
// the quote would print no logo: the submenu shows the same refusal as the
// quote's warning, under the company fields.
TEST(CompanyLogoWindow, AJpegNamedPngIsShownUnreadable) {
    vq::test::ScratchFolder work{"company_logo_window"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    vq::test::use_test_folders(environment, work.path());
    vq::test::record_drawn_texts(environment, work.path());
    const fs::path photo = work.path() / "documents" / "logo.jpg";
    fs::create_directories(photo.parent_path());
    const vq::RenderImage image = grey_logo();
    ASSERT_TRUE(vq::write_render_png(image, photo));
    const fs::path logo = work.path() / "documents" / "logo.png";
    fs::rename(photo, logo);
    vq::test::answer_file_dialogs_with(environment, work.path(), logo);

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, std::string(choose_logo) + R"sh(
drawn "$WORK/documents/logo.png" || missing="$missing|logo.png"
echo "refusal=$(awk -F'\t' '$1 == "texte" && index($9, "Logo ") == 1 { print $9; exit }' "$T")"
kill -TERM "$pid"; wait "$pid"
echo "missing=$missing"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "refusal"),
              "Logo " + logo.string() + " illisible : choisissez une image PNG ou JPG.");
    // The chosen path is kept all the same: the user may still replace the file.
    EXPECT_EQ(vq::load_settings_from(work.path() / "app" / "Corvalinde" / "settings.json").company.logo_path,
              logo.string());
}

// A logo chosen deep in its folders, at the smallest main window: its path
// is cut in the row, and "Retirer" after it is drawn whole and removes it.
TEST(CompanyLogoWindow, ALongLogoPathLeavesRetirerWithinReach) {
    vq::test::ScratchFolder work{"company_logo_window_long"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    vq::test::use_test_folders(environment, work.path());
    vq::test::record_drawn_texts(environment, work.path());
    environment.set("VQ_TAILLE", "1024x640");
    fs::path folder = work.path() / "documents" / "Logos";
    for (int i = 0; i < 6; ++i) folder /= "Version définitive validée " + std::to_string(i);
    fs::create_directories(folder);
    const vq::RenderImage image = grey_logo();
    const fs::path logo = folder / "logo-couleur-horizontal.png";
    ASSERT_TRUE(vq::write_render_png(image, logo));
    vq::test::answer_file_dialogs_with(environment, work.path(), logo);

    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, std::string(choose_logo) + R"sh(
# The first place of a text drawn whole: neither cut nor covered.
whole() { awk -F'\t' -v t="$1" '$1 == "texte" && $6 == 0 && $7 == 0 && $8 == 0 { s = $9; gsub(/ +/, " ", s); if (s == t) { printf "%d %d\n", ($2 + $4) / 2, ($3 + $5) / 2; exit } }' "$T"; }
drawn "Retirer" || missing="$missing|Retirer"
at=$(whole "Retirer"); echo "whole=$([ -n "$at" ] && echo yes)"
[ -n "$at" ] && { set -- $at; xdotool mousemove $1 $2 click 1; settle; }
kill -TERM "$pid"; wait "$pid"
echo "missing=$missing"
)sh");
    EXPECT_EQ(vq::test::value_of(values, "missing"), "");
    EXPECT_EQ(vq::test::value_of(values, "whole"), "yes");
    EXPECT_EQ(vq::load_settings_from(work.path() / "app" / "Corvalinde" / "settings.json").company.logo_path, "");
}

}  // namespace company_logo_window_test
