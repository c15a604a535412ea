/*
 * Follows an extension from a package or folder path, through the preview, to its place in the
 * reloaded registry. extension_preview fills pending_install and installs nothing;
 * install_extension_package takes the path again, writes under the extensions folder, reloads the
 * registry and reports in the notices and the log. The fixture points the extensions folder into a
 * scratch folder through the environment before the test body runs. The last test covers the texts
 * for versions and permissions.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/plugins/command_run.h"
#include "app/plugins/package.h"
#include "app/plugins/package_install.h"
#include "app/session/project_files.h"
#include "app/state/app.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace package_install_test {

// app is built before SetUp sets the variables, so the extensions folder has to be looked up when
// it is used, not when App is constructed.
class PackageInstall : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("VQ_EXTENSIONS_DIR", extensions().string());
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
    }
    std::filesystem::path extensions() const { return scratch.path() / "Extensions"; }

    // The script is the same for every package, so the manifest passed in must name s.lua if it
    // has a command.
    std::filesystem::path package(const std::string& name, const std::string& manifest) {
        const std::filesystem::path path = scratch.path() / name;
        std::ofstream(path, std::ios::binary) << vq::write_package({{"extension.json", manifest}, {"s.lua", "function run() end"}});
        return path;
    }

    vq::LanguageOverride french{vq::Language::French};
    vq::test::ScratchFolder scratch{"package_install"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
};

// The version starts with two letters v on purpose: the messages below must show "v2.0".
const std::string first = "{\"id\": \"essai\", \"name\": \"Essai\", \"version\": \"vV2.0\", \"commands\": "
                          "[{\"id\": \"c\", \"label\": \"C\", \"script\": \"s.lua\"}]}";

TEST_F(PackageInstall, APreviewWaitsForTheInstallWhichReloadsTheRegistry) {
    // A reference, so the checks below see what each later call does to the state.
    vq::ExtensionsState& state = vq::extension_state(app);
    const std::filesystem::path good = package("essai.qdext", first);
    vq::extension_preview(app, good);
    ASSERT_TRUE(state.pending_install);
    EXPECT_EQ(state.pending_install->manifest.id, "essai");
    EXPECT_FALSE(std::filesystem::exists(extensions() / ".apercu"));

    // A second, broken package leaves the first one pending.
    std::ofstream(scratch.path() / "casse.qdext") << "pas un zip";
    vq::extension_preview(app, scratch.path() / "casse.qdext");
    // A failed preview reports its error but does not clear the package already waiting.
    EXPECT_EQ(state.pending_install->path, good);
    EXPECT_EQ(app.notices,
              (std::vector<vq::NoticeText>{
                  {"Installation impossible : Paquet illisible (archive zip attendue).", vq::NoticeKind::failure}}));

    // Cleared because the next check compares the whole list.
    app.notices.clear();
    vq::install_extension_package(app, good);
    EXPECT_EQ(app.notices, (std::vector<vq::NoticeText>{"Extension installée : Essai v2.0"}));
    // The failed preview above left a notice but no line in this log.
    EXPECT_EQ(state.extension_log, (std::vector<std::string>{"Extension installée : Essai v2.0"}));
    // The test never loads the registry itself; the entry is there because the install did.
    ASSERT_EQ(state.registry.entries.size(), 1u);
    EXPECT_EQ(state.registry.entries[0].dir, extensions() / "essai");
    EXPECT_FALSE(std::filesystem::exists(extensions() / ".decompression"));

    // Opening a package file goes to the preview.
    state.pending_install.reset();
    app.files_to_open = {{good, 0}};
    vq::open_files_to_open(app);
    EXPECT_TRUE(state.pending_install);
}

TEST_F(PackageInstall, AFolderOrItsManifestIsInstalledByCopy) {
    const std::filesystem::path source = scratch.path() / "source";
    std::filesystem::create_directories(source);
    std::ofstream(source / "extension.json") << first;
    std::ofstream(source / "s.lua") << "function run() end";
    // The path is that of the manifest, yet s.lua must arrive too: the folder around it is what
    // gets installed.
    vq::extension_preview(app, source / "extension.json");
    ASSERT_TRUE(vq::extension_state(app).pending_install);
    vq::install_extension_package(app, source / "extension.json");
    EXPECT_TRUE(std::filesystem::exists(extensions() / "essai/s.lua"));
    // The source stays where it was, copied and not moved.
    EXPECT_TRUE(std::filesystem::exists(source / "s.lua"));
}

TEST_F(PackageInstall, VersionsAndPermissionLines) {
    EXPECT_EQ(vq::version_text("2.0"), "v2.0");
    EXPECT_EQ(vq::version_text("v2.0"), "v2.0");
    // Leading letters v are dropped, however many, and one is put back.
    EXPECT_EQ(vq::version_text("vv3"), "v3");
    vq::Manifest manifest;
    const std::vector<std::string> nothing = vq::install_permission_lines(manifest);
    // An empty manifest still gives two lines, the second stating the limits on a command.
    ASSERT_EQ(nothing.size(), 2u);
    EXPECT_EQ(nothing[1], "✖ Chaque commande est arrêtée au-delà de 10 s ou de 50\u00a0000\u00a0000 opérations de calcul");
    // One command and one materials file add a line each, 2 + 1 + 1 = 4, and these come before the
    // fixed ones.
    manifest.commands.emplace_back();
    manifest.materials = "m.qdlib";
    const std::vector<std::string> lines = vq::install_permission_lines(manifest);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "✔ Modifier le projet ouvert avec les commandes de l'assistant (annulable d'un Ctrl+Z)");
    EXPECT_EQ(lines[1], "✔ Ajouter des matériaux à la bibliothèque du projet");
}

}  // namespace package_install_test
