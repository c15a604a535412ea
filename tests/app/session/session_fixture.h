#pragma once
// A project session as the interface thread holds it, in a scratch
// application folder and documents root, on a clock the test moves by hand,
// with French texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/session/session.h"
#include "format/language.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace vq::test {

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        environment.unset("VQ_SHOT");
        environment.unset("VQ_DEMO");
        environment.unset("VQ_LANG");
        session.history.set_clock([this] { return now; });
        saved_language = interface_language();
        set_interface_language(Language::French);
    }
    void TearDown() override {
        set_interface_language(saved_language);
        set_file_dialog_hook({});
        set_documents_root(std::nullopt);
    }

    // Moves the clock on by `seconds`.
    void wait(double seconds) { now += seconds; }

    // "<name>.quorde" (or another file name) in the scratch folder.
    std::filesystem::path write_file(const Project& project, const std::string& file_name) {
        const std::filesystem::path path = scratch.path() / file_name;
        EXPECT_TRUE(write_project(project, path));
        return path;
    }

    // The dialogs answer with `path` (none: cancelled) and remember how they were asked.
    void answer_dialogs(std::optional<std::filesystem::path> path) {
        set_file_dialog_hook([this, path](FileDialogMode mode, const FileDialogOptions& options) {
            dialog_modes.push_back(mode);
            dialog_options.push_back(options);
            return path;
        });
    }

    LanguageOverride french{Language::French};
    Language saved_language = Language::French;
    ScratchFolder scratch{"session"};
    ScopedEnvironment environment;
    double now = 1000;
    Session session;
    std::vector<FileDialogMode> dialog_modes;
    std::vector<FileDialogOptions> dialog_options;
};

}  // namespace vq::test
