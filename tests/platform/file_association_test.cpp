/*
 * Registers and removes the project file association in a scratch home, then asks the desktop's
 * own tools whether the result holds. The ScratchHome fixture redirects the environment before
 * each of its tests, so the functions under test and the programs they start work on the same
 * scratch files. The other tests check the launcher text, the refused program paths and the
 * editing of mimeapps.list text. Registration has to come before validation, queries and removal,
 * since those read what it wrote.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/file_association.h"
#include "platform/process.h"
#include "platform/test_environment.h"
#include "platform/text_file.h"

namespace file_association_test {

using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

// The desktop's own tools, run in a scratch home folder.
class ScratchHome : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing tool is reported
        // once, by name.
        for (const char* tool : {"desktop-file-validate", "xdg-mime", "update-mime-database"}) {
            ASSERT_TRUE(vq::find_program(tool)) << tool << " is missing: run scripts/install-deps";
        }
        environment.set("HOME", home.path().string());
        // These variables take precedence over HOME; left set, they could lead the test to the
        // user's real folders.
        environment.unset("XDG_DATA_HOME");
        environment.unset("XDG_CONFIG_HOME");
        // A desktop named here can have its own list of defaults, which could change xdg-mime's
        // answer.
        environment.unset("XDG_CURRENT_DESKTOP");
        // The program named need not exist for the files, only for xdg-mime's answer.
        program = home.path() / "opt" / "Corvalinde 2" / "corvalinde";
        std::filesystem::create_directories(program.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its mode changes.
        std::ofstream(program) << "#!/bin/sh\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    std::string default_application() {
        auto run = vq::run_program({"xdg-mime", "query", "default", std::string(vq::project_mime_type)});
        // This text matches no launcher name, so a test that expects one fails with a readable
        // reason.
        if (!run) return "<xdg-mime did not run>";
        std::string answer = run->output;
        while (!answer.empty() && answer.back() == '\n') answer.pop_back();
        return answer;
    }

    // Members are destroyed in reverse order, so the environment goes before the folder that its
    // HOME points to.
    ScratchFolder home{"home"};
    ScopedEnvironment environment;
    std::filesystem::path program;
};

TEST_F(ScratchHome, RegisteredFilesAreValidAndMakeTheProgramTheDefault) {
    ASSERT_TRUE(vq::register_file_association(program)) << "register";
    EXPECT_EQ(vq::association_desktop_file(), home.path() / ".local/share/applications/corvalinde.desktop");
    auto validation = vq::run_program({"desktop-file-validate", vq::association_desktop_file().string()});
    ASSERT_TRUE(validation.has_value());
    EXPECT_EQ(validation->exit_code, 0);
    // The validator can print hints and still exit with 0, so its output must be empty as well.
    EXPECT_EQ(validation->output, "");
    EXPECT_EQ(default_application(), "corvalinde.desktop");
    EXPECT_TRUE(vq::file_association_is_current(program));
    // The user's file-type database knows the type.
    EXPECT_TRUE(std::filesystem::exists(home.path() / ".local/share/mime/application/x-corvalinde-project.xml"));

    // Another program path is not the association in place.
    EXPECT_FALSE(vq::file_association_is_current(home.path() / "other" / "corvalinde"));

    ASSERT_TRUE(vq::remove_file_association());
    EXPECT_FALSE(std::filesystem::exists(vq::association_desktop_file()));
    EXPECT_FALSE(std::filesystem::exists(vq::association_mime_file()));
    EXPECT_FALSE(vq::file_association_is_current(program));
    // Deleting the files is not enough: the default recorded for the type must no longer name this
    // launcher either.
    EXPECT_NE(default_application(), "corvalinde.desktop");
}

TEST_F(ScratchHome, RemovalKeepsTheUsersOtherDefaults) {
    const std::filesystem::path list = home.path() / ".config" / "mimeapps.list";
    std::filesystem::create_directories(list.parent_path());
    // A default that registration did not write; it must survive both the registering and the
    // removal.
    std::ofstream(list) << "[Default Applications]\ntext/plain=gedit.desktop\n";
    ASSERT_TRUE(vq::register_file_association(program));
    ASSERT_TRUE(vq::remove_file_association());
    const auto text = vq::read_text_file(list);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(vq::default_application_in(*text, "text/plain"), "gedit.desktop");
    EXPECT_EQ(vq::default_application_in(*text, vq::project_mime_type), std::nullopt);

    // A list kept elsewhere behind a link is changed where it is kept.
    const std::filesystem::path kept = home.path() / "dotfiles" / "mimeapps.list";
    std::filesystem::create_directories(kept.parent_path());
    // Registers again because the removal above took the entry out; the list is then moved with
    // that entry in it.
    ASSERT_TRUE(vq::register_file_association(program));
    // The move comes first, since a link cannot be created under a name still in use.
    std::filesystem::rename(list, kept);
    std::filesystem::create_symlink(kept, list);
    ASSERT_TRUE(vq::remove_file_association());
    // is_symlink looks at the link itself, so a removal that put a plain file in its place would
    // fail here.
    EXPECT_TRUE(std::filesystem::is_symlink(list));
    const auto kept_text = vq::read_text_file(kept);
    ASSERT_TRUE(kept_text.has_value());
    EXPECT_EQ(vq::default_application_in(*kept_text, vq::project_mime_type), std::nullopt);
    EXPECT_EQ(vq::default_application_in(*kept_text, "text/plain"), "gedit.desktop");
}

TEST(DesktopEntry, TheExecLineQuotesThePathByTheLauncherRules) {
    struct Case {
        const char* path;
        const char* exec;
    };
    // Two layers of escaping apply. Inside the quotes, a quote, dollar, backtick or backslash gets
    // a backslash before it; then the file format doubles every backslash. So a dollar ends up
    // behind two backslashes, and one backslash becomes four. A percent sign is doubled because a
    // single one starts a field code such as %F.
    for (const Case& c : {Case{"/usr/bin/corvalinde", R"(Exec="/usr/bin/corvalinde" %F)"},
                          Case{"/opt/Corvalinde 2/corvalinde", R"(Exec="/opt/Corvalinde 2/corvalinde" %F)"},
                          Case{"/opt/a\"b$c`d/x", R"(Exec="/opt/a\\"b\\$c\\`d/x" %F)"},
                          Case{"/opt/back\\slash/x", R"(Exec="/opt/back\\\\slash/x" %F)"},
                          Case{"/opt/100%/x", R"(Exec="/opt/100%%/x" %F)"}}) {
        const std::string entry = vq::association_desktop_entry(c.path);
        // The line ends on both sides make the whole line match, so nothing may stand before or
        // after it.
        EXPECT_NE(entry.find(std::string("\n") + c.exec + "\n"), std::string::npos) << entry;
    }
}

// A program installed where it is.
std::filesystem::path installed(const std::filesystem::path& program) {
    std::filesystem::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

TEST_F(ScratchHome, AwkwardProgramPathsStillGiveValidLaunchers) {
    for (const char* folder : {"quote\"dollar$", "back\\slash", "100%", "tick`"}) {
        const std::filesystem::path awkward = installed(home.path() / folder / "corvalinde");
        // Each round registers over the launcher of the round before, so the validator reads the
        // one just written.
        ASSERT_TRUE(vq::register_file_association(awkward)) << folder;
        auto validation = vq::run_program({"desktop-file-validate", vq::association_desktop_file().string()});
        ASSERT_TRUE(validation.has_value());
        EXPECT_EQ(validation->exit_code, 0) << folder << ": " << validation->output;
    }
}

// A launcher that could not start the program is never written: a path
// that is no UTF-8 (desktops drop its line), a program replaced while it
// ran (read as "… (deleted)"), one that is not there or cannot be run.
TEST(DesktopEntry, APathThatCannotBeWrittenIsRefused) {
    ScratchFolder scratch{"association_paths"};
    const std::filesystem::path program = installed(scratch.path() / "bin" / "corvalinde");
    const std::filesystem::path plain = scratch.path() / "bin" / "notes";
    // Created without execute permission, this file exists but cannot be run.
    std::ofstream(plain) << "texte";
    // The byte e9 opens a three-byte UTF-8 sequence that "dir" does not continue. The literal is
    // cut after it because the d would otherwise be read as another hex digit. The line break
    // would split the Exec line, and the last entry is a folder, which can have execute permission
    // without being a program.
    const std::filesystem::path refused[] = {
        "",
        "relative/corvalinde",
        "/opt/line\nbreak/corvalinde",
        installed(scratch.path() / (std::string("bad\xe9") + "dir") / "corvalinde"),
        program.string() + " (deleted)",
        scratch.path() / "bin" / "absent",
        plain,
        scratch.path() / "bin",
    };
    for (const std::filesystem::path& path : refused) {
        const auto done = vq::register_file_association(path);
        ASSERT_FALSE(done.has_value()) << path;
        EXPECT_EQ(done.error(), "chemin de l'exécutable inconnu") << path;
    }
}

TEST(MimeappsList, DefaultsAreReadAndRemovedInTheirSectionOnly) {
    // The same type stands in both sections, and its default line has spaces around the equals
    // sign and two launchers, so reading and removal must cope with all of these.
    const std::string list =
        "[Added Associations]\n"
        "application/x-corvalinde-project=corvalinde.desktop;\n"
        "\n"
        "[Default Applications]\n"
        "text/plain=gedit.desktop\n"
        "application/x-corvalinde-project = corvalinde.desktop;other.desktop;\n";
    EXPECT_EQ(vq::default_application_in(list, "application/x-corvalinde-project"), "corvalinde.desktop");
    EXPECT_EQ(vq::default_application_in(list, "image/png"), std::nullopt);
    // Only the named launcher leaves the default line; other.desktop stays and the line is written
    // back without the spaces. The entry under Added Associations is untouched.
    EXPECT_EQ(vq::without_default_application(list, "application/x-corvalinde-project", "corvalinde.desktop"),
              "[Added Associations]\n"
              "application/x-corvalinde-project=corvalinde.desktop;\n"
              "\n"
              "[Default Applications]\n"
              "text/plain=gedit.desktop\n"
              "application/x-corvalinde-project=other.desktop;\n");
    // With its only launcher gone the whole line goes, along with the line end before it, since
    // the text had none at its close.
    EXPECT_EQ(vq::without_default_application("[Default Applications]\napplication/x=corvalinde.desktop",
                                              "application/x", "corvalinde.desktop"),
              "[Default Applications]");
}

}  // namespace file_association_test
