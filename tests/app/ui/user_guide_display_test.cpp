#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>

#include "app/shell/user_guide.h"
#include "app/ui/display_run.h"
#include "format/language.h"
#include "platform/process.h"
#include "platform/test_environment.h"

namespace user_guide_display_test {

// The real program under a virtual display: F1 opens the guide window over
// the main window, and F1 again closes it. Screenshots are kept in the
// scratch folder (and compared here) for each language.
class GuideOnScreen : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        vq::test::use_test_folders(environment, work.path());
        std::filesystem::create_directories(work.path() / "app" / "Corvalinde");
        // Not a first start and the welcome switched off: the guide opens over the bare window.
        std::ofstream(work.path() / "app" / "Corvalinde" / "settings.json")
            << R"({"show_home":false,"lang":")" << GetParam() << R"("})";
        std::ofstream(work.path() / "app" / "Corvalinde" / "guide_vu") << "1";
    }
    vq::test::ScratchFolder work{"guide_screen"};
    vq::test::ScopedEnvironment environment;
};

TEST_P(GuideOnScreen, F1OpensAndClosesTheGuideWindow) {
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(),
                                                    {"Xvfb", "xdotool", "import", "compare"}, "",
                                                    R"sh(
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde( Beta| Bêta)?$' | head -1)
# The window at rest: two screenshots in a row alike.
import -window "$id" "$WORK/before.png"
for i in $(seq 1 40); do
  sleep 0.5; import -window "$id" "$WORK/again.png"
  [ "$(compare -metric AE "$WORK/before.png" "$WORK/again.png" null: 2>&1)" = 0 ] && break
  cp "$WORK/again.png" "$WORK/before.png"
done
press_f1() { xdotool keydown --window "$id" F1; sleep 0.3; xdotool keyup --window "$id" F1; }
# A loaded machine may take several frames: the screen is read again until it shows the change.
differs() { compare -metric AE "$WORK/before.png" "$1" null: 2>&1; }
xdotool windowfocus --sync "$id" 2>/dev/null; press_f1
for i in $(seq 1 40); do import -window "$id" "$WORK/guide.png" && [ "$(differs "$WORK/guide.png")" -gt 100000 ] 2>/dev/null && break; sleep 0.5; done
echo "shot=yes"
press_f1
for i in $(seq 1 40); do import -window "$id" "$WORK/after.png" && [ "$(differs "$WORK/after.png")" = 0 ] && break; sleep 0.5; done
echo "open_diff=$(differs "$WORK/guide.png")"
echo "closed_diff=$(differs "$WORK/after.png")"
kill -TERM "$pid"; wait "$pid"; echo "exit=$?"
)sh");
    ASSERT_EQ(values.count("shot"), 1u);
    ASSERT_EQ(values.count("open_diff"), 1u);
    // The guide window covers a large part of the 1500 × 900 window…
    EXPECT_GT(std::stod(values.at("open_diff")), 100000.0) << values.at("open_diff");
    // …and leaves nothing behind once closed.
    EXPECT_EQ(values.count("closed_diff") ? values.at("closed_diff") : "", "0");
    EXPECT_EQ(values.count("exit") ? values.at("exit") : "", "0");
    if (const char* keep = std::getenv("VQ_KEEP_SHOTS")) {
        std::filesystem::copy_file(work.path() / "guide.png",
                                   std::filesystem::path(keep) / (std::string("guide_") + GetParam() + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GuideOnScreen, ::testing::Values("fr", "en"));

// The real program in Spanish at its first size: in the guide opened with
// F1, the chapter title that runs over two lines of the side panel
// (« 4. Primeros pasos: su primer mueble en 10 minutos ») opens its chapter
// when the pointer clicks its second line.
TEST(GuideChapterList, AClickOnTheSecondLineOfAWrappedTitleOpensItsChapter) {
    vq::test::ScratchFolder work{"guide_wrapped_title"};
    vq::test::ScopedEnvironment environment;
    vq::test::write_settled_user(work.path(), false);
    vq::test::use_test_folders(environment, work.path());
    vq::test::record_drawn_texts(environment, work.path());
    environment.set("VQ_LANG", "es");
    std::string title;
    for (const vq::GuideChapter& chapter : vq::user_guide_text(vq::Language::Spanish).chapters) {
        if (chapter.title.starts_with("4. ")) title = chapter.title;
    }
    ASSERT_FALSE(title.empty());
    environment.set("TITLE", title);
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool"},
                                                    vq::test::drawn_texts_prelude, R"sh(
# The side panel's first line of the title ("x0 y0 x1 y1"), then the line
# under it, and whether a text starting with the title is drawn right of the
# panel (the chapter's heading).
first_line() { awk -F'\t' -v t="$TITLE" '$1 == "texte" { gsub(/ +/, " ", $9) } $1 == "texte" && index(t, $9) == 1 && $9 != t { print $2, $3, $4, $5; exit }' "$T"; }
heading() { awk -F'\t' -v t="$TITLE" -v x="$1" '$1 == "texte" && index(t, $9) == 1 && $2 > x + 200 { print "yes"; exit }' "$T"; }
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde' | head -1)
settle; xdotool windowfocus --sync "$id" 2>/dev/null
xdotool key F1; drawn "${TITLE:0:12}"; settle
set -- $(first_line)
echo "first=$1 $2"
if [ $# -eq 4 ]; then
  echo "before=$(heading "$1")"
  # The next line of the same entry, half a line under the first one's end.
  xdotool mousemove $(( ${1%.*} + 10 )) $(( ${4%.*} + 8 )) click 1
  for i in $(seq 1 50); do [ -n "$(heading "$1")" ] && break; sleep 0.1; done
  settle
  echo "after=$(heading "$1")"
fi
kill "$pid"; wait "$pid" 2>/dev/null
echo "done=yes"
)sh");
    ASSERT_EQ(vq::test::value_of(values, "done"), "yes");
    ASSERT_NE(vq::test::value_of(values, "first"), " ") << "the title is drawn over more than one line";
    EXPECT_EQ(vq::test::value_of(values, "before"), "") << "the guide opens on another chapter";
    EXPECT_EQ(vq::test::value_of(values, "after"), "yes") << "the click on the second line opened the chapter";
}

}  // namespace user_guide_display_test
