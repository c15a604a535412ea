/*
 * Checks when the user guide is rebuilt and the reader sent back to the first chapter.
 * keep_user_guide_current returns true when it refreshed the guide and false when nothing had
 * changed. A language change is tested by calling it directly, a new project through a whole frame
 * update.
 */
#include <gtest/gtest.h>

#include "app/frame/frame_update.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace user_guide_refresh_test {

// The interface language is process-wide: each test puts it back.
class GuideRefresh : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", scratch.path().string());
        vq::set_interface_language(vq::Language::French);
    }
    void TearDown() override { vq::set_interface_language(before); }
    // Initialised while the fixture is constructed, so it holds the language from before SetUp
    // switches to French.
    vq::Language before = vq::interface_language();
    vq::test::ScratchFolder scratch{"guide"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
};

TEST_F(GuideRefresh, ANewLanguageOrProjectStartsTheGuideAgainAtItsFirstChapter) {
    EXPECT_TRUE(vq::keep_user_guide_current(app));
    ASSERT_EQ(app.guide.chapters.size(), 20u);
    EXPECT_EQ(app.guide.chapters[0].title, "1. Bienvenue");
    EXPECT_FALSE(vq::keep_user_guide_current(app));  // nothing changed: the reader's place is kept

    // Moves the reader away from the start, so that the zero and the empty search below can come
    // only from the refresh.
    app.guide.current = 11;
    app.guide.search = "plinthe";
    vq::set_interface_language(vq::Language::German);
    EXPECT_TRUE(vq::keep_user_guide_current(app));
    EXPECT_EQ(app.guide.current, 0u);
    EXPECT_TRUE(app.guide.search.empty());
    EXPECT_EQ(app.guide.chapters[0].title, "1. Willkommen");
    EXPECT_EQ(app.guide.chapters[1].title, "2. Installation and start-up");

    app.guide.current = 5;
    vq::new_project(app);
    vq::frame_update(app, 0);
    EXPECT_EQ(app.guide.current, 0u);
}

}  // namespace user_guide_refresh_test
