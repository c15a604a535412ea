#include <gtest/gtest.h>

#include "app/shell/folders.h"
#include "app/state/app.h"
#include "format/display_steps.h"
#include "platform/folders.h"
#include "platform/single_instance.h"
#include "platform/test_environment.h"

namespace app_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

class AppShell : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", scratch.path().string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        environment.unset("VQ_SHOT");
    }
    void TearDown() override {
        vq::set_documents_root(std::nullopt);
        vq::set_interface_language(vq::Language::French);
        vq::set_dimension_step(vq::DimStep::HalfMm);
        vq::set_cnc_step(vq::CncStep::TenthMm);
    }
    ScratchFolder scratch{"app"};
    ScopedEnvironment environment;
};

TEST_F(AppShell, TheSettingsAreLoadedAndMadeTheProcesssOwn) {
    vq::Settings settings;
    settings.lang = vq::Language::Italian;
    settings.dim_step = vq::DimStep::TenthMm;
    settings.cnc_step = vq::CncStep::HundredthMm;
    settings.user_root = scratch.path() / "atelier";
    vq::save_settings(settings);

    vq::App app;
    vq::init_app_shell(app, {}, 10.0);
    EXPECT_EQ(app.settings, settings);
    EXPECT_EQ(vq::interface_language(), vq::Language::Italian);
    EXPECT_EQ(vq::dimension_step(), vq::DimStep::TenthMm);
    EXPECT_EQ(vq::cnc_step(), vq::CncStep::HundredthMm);
    EXPECT_EQ(vq::documents_root(), scratch.path() / "atelier");
    EXPECT_EQ(vq::backup_and_journal_dirs().journal, scratch.path() / "atelier" / "journal");
}

TEST_F(AppShell, StartupFilesTakeTheRoadOfHandedOverFiles) {
    vq::App app;
    vq::init_app_shell(app, {false, {"/p/Cuisine.quorde"}, {"absent.quorde"}}, 10.0);
    const vq::InboxContents inbox = vq::take_inbox(*app.inbox);
    EXPECT_EQ(inbox.paths, std::vector<std::filesystem::path>{"/p/Cuisine.quorde"});
    EXPECT_FALSE(inbox.bring_to_front);
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_NE(app.notices.front().text.find("absent.quorde"), std::string::npos);
    EXPECT_EQ(app.notices.front().kind, vq::NoticeKind::failure);
    EXPECT_EQ(app.backup_folder, scratch.path() / "Corvalinde" / "secours");
    EXPECT_EQ(app.auto_backup.time, 10.0);
}

TEST_F(AppShell, OnlyTheFirstWindowOutsideScreenshotModeServesAndBacksUp) {
    struct Case {
        bool secondary;
        bool screenshot;
        bool serves;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        ScopedEnvironment shot;
        if (c.screenshot) shot.set("VQ_SHOT", "");
        vq::App app;
        const vq::StartupValues start{c.secondary, {}, {"absent.quorde"}};
        vq::init_app_shell(app, start, 0);
        EXPECT_EQ(vq::serves_instances(start), c.serves);
        EXPECT_EQ(app.backup_folder.has_value(), c.serves);
        EXPECT_EQ(app.mcp.secondary_window, c.secondary);
        // Screenshot mode posts no notice.
        EXPECT_EQ(app.notices.size(), c.screenshot ? 0u : 1u);
    }
}

TEST_F(AppShell, TheInstanceServerOfTheAppFolderFillsTheInbox) {
    vq::App app;
    vq::init_app_shell(app, {}, 0);
    std::atomic<int> wakes = 0;
    ASSERT_TRUE(vq::start_app_instance_server(app, [&] { ++wakes; }));
    EXPECT_TRUE(vq::hand_over_files(vq::app_data_dir(), {}));
    for (int i = 0; i < 300 && wakes == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(vq::take_inbox(*app.inbox).bring_to_front);
    app.instance_server.reset();
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "Corvalinde" / "instance.sock"));
}

TEST_F(AppShell, TheOutcomeOfTheFileAssociationIsANotice) {
    environment.set("HOME", (scratch.path() / "home").string());
    environment.unset("XDG_DATA_HOME");
    environment.unset("XDG_CONFIG_HOME");
    const vq::LanguageOverride french(vq::Language::French);
    vq::App app;
    vq::set_file_association(app, true);
    vq::set_file_association(app, false);
    EXPECT_EQ(app.notices,
              (std::vector<vq::NoticeText>{"Les fichiers .quorde s'ouvrent maintenant avec Corvalinde (double-clic).",
                                           "Les fichiers .quorde ne sont plus associés à Corvalinde."}));
}

}  // namespace app_test
