#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ui/display_run.h"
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
    const auto values = vq::test::run_under_display(work.path(), vq::test::design_program(), {"Xvfb", "xdotool", "import", "compare"}, "",
                                                    R"sh(
"$PROGRAM" & pid=$!
id=$(timeout 30 xdotool search --sync --name 'Corvalinde$' | head -1)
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

}  // namespace user_guide_display_test
