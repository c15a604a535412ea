// The start-up questions: at most one a frame, the migration before the
// association, none over another question that is already on screen.

#include "app/ui/startup_prompts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/state/app.h"
#include "app/ui/headless_ui.h"
#include "platform/test_environment.h"

namespace startup_prompts_test {

using namespace vq;

// Whether a window whose fixed identifier is `id` was drawn in the frame.
bool drawn(const char* id) {
    const ImGuiWindow* window = ImGui::FindWindowByName((std::string("###") + id).c_str());
    return window != nullptr && window->LastFrameActive == ImGui::GetFrameCount();
}

class StartupPrompts : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "app").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        environment.set("HOME", scratch.path().string());
    }
    // Which prompt the frame drew: "dossiers", "association" or "".
    std::string shown_prompt() {
        std::string shown;
        ui.frame([&] {
            show_startup_prompts(app);
            if (drawn("dossiers")) shown += "dossiers";
            if (drawn("association")) shown += "association";
        });
        return shown;
    }
    test::ScratchFolder scratch{"startup_prompts"};
    test::ScopedEnvironment environment;
    test::HeadlessUi ui;
    App app;
};

// The width a window of fixed identifier `id` was given.
float width_of(const char* id) {
    const ImGuiWindow* window = ImGui::FindWindowByName((std::string("###") + id).c_str());
    return window != nullptr ? window->Size.x : 0;
}

TEST_F(StartupPrompts, OneAtATimeAndNoneOverAnotherQuestion) {
    app.propose_file_association = true;
    app.folder_migration = FolderMigrationPlan{{{scratch.path() / "a", scratch.path() / "b"}}, {}, 1};
    EXPECT_EQ(shown_prompt(), "dossiers");
    EXPECT_EQ(width_of("dossiers"), 520);
    app.folder_migration.reset();
    EXPECT_EQ(shown_prompt(), "association");
    EXPECT_EQ(width_of("association"), 480);

    // The welcome screen, the values corrected while opening and the unsaved
    // changes are answered first.
    app.show_welcome = true;
    EXPECT_EQ(shown_prompt(), "");
    app.show_welcome = false;
    app.opening_corrections.push_back({"Meuble « A »", "largeur", "-5", "100"});
    EXPECT_EQ(shown_prompt(), "");
    app.opening_corrections.clear();
    app.pending_action = PendingAction{};
    EXPECT_EQ(shown_prompt(), "");
    app.pending_action.reset();
    EXPECT_EQ(shown_prompt(), "association");
}

TEST_F(StartupPrompts, AnsweredQuestionsDoNotComeBack) {
    app.propose_file_association = true;
    finish_association_prompt(app, AssociationAnswer::No);
    EXPECT_FALSE(app.propose_file_association);
    EXPECT_TRUE(app.settings.assoc_asked);
    EXPECT_EQ(shown_prompt(), "");

    // "Laisser": nothing moves, both flags are kept, no notice.
    const std::filesystem::path old_file = scratch.path() / "ancien" / "cuisine.quorde";
    std::filesystem::create_directories(old_file.parent_path());
    std::ofstream(old_file) << "{}";
    app.folder_migration = FolderMigrationPlan{{{old_file, scratch.path() / "documents" / "Projets" / "cuisine.quorde"}}, {}, 1};
    const std::size_t notices = app.notices.size();
    finish_migration_prompt(app, MigrationAnswer::Leave);
    EXPECT_FALSE(app.folder_migration);
    EXPECT_TRUE(app.settings.folders_migrated);
    EXPECT_TRUE(app.settings.ancien_nom_migre);
    EXPECT_TRUE(std::filesystem::exists(old_file));
    EXPECT_EQ(app.notices.size(), notices);
    EXPECT_EQ(shown_prompt(), "");
}

}  // namespace startup_prompts_test
