/*
 * Puts sample extensions on disk, passes them to the check, the installer and the registry loader,
 * and compares the French messages that come back. A fixture gives each of its tests a scratch
 * folder, where folder() writes a candidate extension under "x" and the install calls copy it
 * under "Extensions". The registry is a snapshot of that root: after a change on disk,
 * load_extensions must run again before entries or errors are looked at. Version parsing is tested
 * apart, without the fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "app/plugins/builtin_examples.h"
#include "app/plugins/extension_check.h"
#include "app/plugins/extension_registry.h"
#include "app/plugins/package.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace extension_registry_test {

// Parent folders come first because an ofstream does not create them. Binary mode keeps a byte
// order mark and line ends as given, and the temporary stream closes at the end of its statement,
// so the file can be read on the very next line.
void write_file(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The expected messages are in French, so the language override is a member and is in place before
// a test body makes its first call.
class Extensions : public ::testing::Test {
protected:
    // Gives a path and creates nothing: the first load of the registry test runs on a root that
    // does not exist yet.
    std::filesystem::path root() const { return scratch.path() / "Extensions"; }

    // A folder "x" under the scratch folder with this manifest and files.
    std::filesystem::path folder(const std::string& manifest,
                                 const std::vector<std::pair<std::string, std::string>>& files = {}) {
        const std::filesystem::path dir = scratch.path() / "x";
        // Every call reuses the same folder, so it is emptied first. Otherwise the s.lua of one
        // table row would still be there for the row that expects "Script introuvable". A path
        // returned earlier therefore shows the content of the latest call.
        std::filesystem::remove_all(dir);
        write_file(dir / "extension.json", manifest);
        for (const auto& [name, text] : files) write_file(dir / name, text);
        return dir;
    }

    // Folds success and failure into one string, so that a table row can expect "(passes)" in the
    // same column as an error message.
    std::string check_message(const std::string& manifest,
                              const std::vector<std::pair<std::string, std::string>>& files = {}) {
        const auto checked = vq::check_extension_folder(folder(manifest, files));
        return checked ? "(passes)" : checked.error();
    }

    vq::LanguageOverride french{vq::Language::French};
    vq::test::ScratchFolder scratch{"extensions"};
};

TEST_F(Extensions, TheExamplesCompileWithLuacAndPassTheCheck) {
    for (const vq::BuiltinExample& example : vq::builtin_examples()) {
        // An ASSERT, because files[1], the script, is indexed just below.
        ASSERT_EQ(example.files.size(), 2u);
        const std::filesystem::path script = scratch.path() / example.files[1].first;
        write_file(script, example.files[1].second);
        // With -p luac parses without writing a compiled file. A syntax error and a missing luac
        // both give a status other than 0, hence the two causes in the failure text.
        const int status = std::system(("luac5.4 -p " + script.string()).c_str());
        EXPECT_EQ(status, 0) << example.id << ": luac5.4 (package lua5.4) refused it or is missing";
        const auto installed = vq::install_example(root(), example.id);
        ASSERT_TRUE(installed) << installed.error();
        EXPECT_EQ(installed->id, example.id);
        EXPECT_EQ(installed->version, "1.1");
        EXPECT_EQ(installed->translations.size(), 5u);
        // No such folder may stay behind: it would sit in the root, where load_extensions looks
        // for extensions.
        EXPECT_FALSE(std::filesystem::exists(root() / (".modele-" + example.id)));
    }
    EXPECT_EQ(vq::install_example(root(), "autre").error(), "Extension introuvable.");
}

// Each row of the table is one folder and the one message expected for it. A row with two faults
// shows which is told first: with the folder "sous" given as materials and a missing decor file,
// the message names "sous".
TEST_F(Extensions, TheFolderCheckStopsAtTheFirstFault) {
    const std::string script = "function run(p) end";
    // The fields are spliced in right after the name, so they must be empty or begin with a comma.
    // manifest("") gives {"id": "essai", "name": "Essai"}.
    const auto manifest = [](const std::string& fields) {
        return "{\"id\": \"essai\", \"name\": \"Essai\"" + fields + "}";
    };
    // Names s.lua as its script, so a row using it must supply that file, or else expect "Script
    // introuvable : s.lua".
    const std::string command = ", \"commands\": [{\"id\": \"c\", \"label\": \"C\", \"script\": \"s.lua\"}]";
    const struct {
        // The id rows mark the bounds: 64 letters pass, 65 do not, and neither do an empty id, a
        // capital or a dot. A name of three spaces counts as no name. A manifest that uses
        // commands without any "permissions" field passes, but once the field is there "commandes"
        // must be in it; naming "decor" twice is not what gets reported.
        std::string manifest;
        // The script rows want "run" to be a global defined at the top level. A comment, a string,
        // a local function or one nested in another function does not count, while "run =
        // function(p) end" after a closed if block does. A backslash in a script path is read as a
        // slash, so sous\s.lua finds sous/s.lua.
        std::vector<std::pair<std::string, std::string>> files;
        // Empty for the two rows whose error text comes from the JSON reader or the Lua compiler;
        // the loop then looks at the prefix alone.
        std::string message;
    } cases[] = {
        {manifest(command), {{"s.lua", script}}, "(passes)"},
        {"\xEF\xBB\xBF" + manifest(""), {}, "(passes)"},
        {manifest(command), {{"s.lua", "\xEF\xBB\xBF" + script}}, "(passes)"},  // a script saved by Notepad
        {"", {}, "extension.json invalide : Fichier vide : il ne contient aucune donnée."},
        {"{\"id\": \"a\"", {}, ""},
        {"{\"id\": \"A\", \"name\": \"n\"}", {}, "Identifiant d'extension invalide : lettres minuscules sans accent, chiffres, - et _ seulement."},
        {"{\"id\": \"\", \"name\": \"n\"}", {}, "Identifiant d'extension invalide : lettres minuscules sans accent, chiffres, - et _ seulement."},
        {"{\"id\": \"" + std::string(65, 'a') + "\", \"name\": \"n\"}", {}, "Identifiant d'extension invalide : lettres minuscules sans accent, chiffres, - et _ seulement."},
        {"{\"id\": \"" + std::string(64, 'a') + "\", \"name\": \"n\"}", {}, "(passes)"},
        {"{\"id\": \"e.t\", \"name\": \"n\"}", {}, "Identifiant d'extension invalide : lettres minuscules sans accent, chiffres, - et _ seulement."},
        {"{\"id\": \"a\", \"name\": \"   \"}", {}, "L'extension doit avoir un nom."},
        {manifest(", \"permissions\": [\"Decor\"]"), {}, "Permission « Decor » inconnue. Permissions possibles : commandes, materiaux, decor."},
        {manifest(command + ", \"permissions\": [\"decor\", \"decor\"]"), {{"s.lua", script}},
         "L'extension utilise « commandes » sans le déclarer : ajoutez-la à « permissions » dans extension.json."},
        {manifest(", \"commands\": [{\"id\": \"c\", \"label\": \"C\", \"script\": \"../s.lua\"}]"), {}, "Chemin de script refusé : ../s.lua"},
        {manifest(", \"commands\": [{\"id\": \"c\", \"label\": \"C\", \"script\": \"sous\\\\s.lua\"}]"), {{"sous/s.lua", script}}, "(passes)"},
        {manifest(command), {}, "Script introuvable : s.lua"},
        {manifest(command), {{"s.lua", "function run( end"}}, ""},
        {manifest(command), {{"s.lua", "-- function run() end\nlocal x = 'function run()'"}}, "La fonction « run » est absente de s.lua."},
        {manifest(command), {{"s.lua", "local function run() end"}}, "La fonction « run » est absente de s.lua."},
        {manifest(command), {{"s.lua", "--[==[\nfunction run() end\n]==]"}}, "La fonction « run » est absente de s.lua."},
        {manifest(command), {{"s.lua", "function outer()\n  function run() end\nend"}}, "La fonction « run » est absente de s.lua."},
        {manifest(command), {{"s.lua", "if x then y() end\nrun = function(p) end"}}, "(passes)"},
        {manifest(", \"materials\": \"sous\", \"decor\": [{\"name\": \"d\", \"file\": \"absent.obj\"}]"), {{"sous/f", ""}}, "Fichier fourni introuvable : sous"},
        {manifest(", \"decor\": [{\"name\": \"d\", \"file\": \"absent.obj\"}]"), {}, "Fichier fourni introuvable : absent.obj"},
    };
    // The column counts bytes: four letters of the name take two each.
    EXPECT_EQ(check_message("{\"name\": \"Étagères à épices\", \"id\": 5}"),
              "extension.json invalide : invalid type: integer `5`, expected a string at line 1 column 41");
    for (const auto& c : cases) {
        const std::string message = check_message(c.manifest, c.files);
        if (c.message.empty()) {
            // Either prefix will do, and the manifest streamed after it tells which row failed.
            // The "s.lua:1:" part still ties a script error to the first line of the script.
            EXPECT_TRUE(message.starts_with("extension.json invalide : ") || message.starts_with("Erreur dans s.lua : s.lua:1:"))
                << c.manifest << ": " << message;
        } else {
            EXPECT_EQ(message, c.message) << c.manifest;
        }
    }
}

// A manifest larger than any package may hold (damaged, or a sparse file)
// is refused before it is read: the start read it whole into memory.
TEST_F(Extensions, AManifestLargerThanAPackageIsNotRead) {
    const std::filesystem::path dir = folder("{}");
    // Stretches the two-byte manifest to one byte past the limit; the added part reads as zeros.
    std::filesystem::resize_file(dir / "extension.json", vq::package_size_limit + 1);
    const auto checked = vq::check_extension_folder(dir);
    ASSERT_FALSE(checked);
    // The same answer as for a missing manifest. Had the content been parsed, the message would
    // begin with "extension.json invalide".
    EXPECT_EQ(checked.error(), "Fichier extension.json introuvable dans le dossier.");
}

// The translations are filled in when both the id and the author are those of the example.
TEST_F(Extensions, ACopyOfAnExampleWithoutTranslationsGetsTheCarriedOnes) {
    const std::string bare = "{\"id\": \"bilan-matieres\", \"name\": \"Bilan\", \"author\": \"Corvalinde\"}";
    const auto checked = vq::check_extension_folder(folder(bare));
    ASSERT_TRUE(checked);
    // Translations are keyed by language code, then by the French text. at() throws when either
    // key is missing, which fails the test.
    EXPECT_EQ(checked->translations.at("en").at("Bilan des matières"), "Material summary");
    // Same id, another author: the id alone is not enough, and the translations stay empty.
    const auto other = vq::check_extension_folder(
        folder("{\"id\": \"bilan-matieres\", \"name\": \"Bilan\", \"author\": \"Quelqu'un\"}"));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->translations.empty());
}

TEST_F(Extensions, InstallReplacesTheWholeFolderAndRefusesWhatFailsTheCheck) {
    const std::string manifest = "{\"id\": \"essai\", \"name\": \"Essai\"}";
    ASSERT_TRUE(vq::install_extension_folder(root(), folder(manifest, {{"ancien.txt", "1"}, {"a/b/c.txt", "2"}})));
    EXPECT_TRUE(std::filesystem::exists(root() / "essai/a/b/c.txt"));
    // Stands for what an interrupted install leaves behind. The next install must succeed in spite
    // of it and clear it away.
    write_file(root() / ".installation-essai/reste", "");
    ASSERT_TRUE(vq::install_extension_folder(root(), folder(manifest, {{"nouveau.txt", "3"}})));
    // The old folder is replaced, not merged: a file absent from the new source must not survive.
    EXPECT_FALSE(std::filesystem::exists(root() / "essai/ancien.txt"));
    EXPECT_TRUE(std::filesystem::exists(root() / "essai/nouveau.txt"));
    EXPECT_FALSE(std::filesystem::exists(root() / ".installation-essai"));
    // The installed folder onto itself.
    ASSERT_TRUE(vq::install_extension_folder(root(), root() / "essai"));
    // Source and destination are one folder here, so removing the destination before its content
    // was copied would lose the extension.
    EXPECT_TRUE(std::filesystem::exists(root() / "essai/nouveau.txt"));
    EXPECT_EQ(vq::install_extension_folder(root(), folder("{\"id\": \"Essai\", \"name\": \"E\"}")).error(),
              "Identifiant d'extension invalide : lettres minuscules sans accent, chiffres, - et _ seulement.");
    // The id is refused before a folder is made for it.
    EXPECT_FALSE(std::filesystem::exists(root() / "Essai"));
}

// A folder that holds the extensions folder, or is it, is refused before
// anything is copied: copied into itself, it went on until the names grew
// too long.
TEST_F(Extensions, AFolderHoldingTheExtensionsFolderIsRefusedUncopied) {
    const std::filesystem::path source = folder("{\"id\": \"boucle\", \"name\": \"Boucle\"}");
    // Three depths: a direct subfolder, one two levels down, and the source itself. The folders
    // made in the first two passes are still in the source during the third.
    for (const std::filesystem::path& extensions : {source / "ext", source / "a" / "b", source}) {
        SCOPED_TRACE(extensions.string());
        std::filesystem::create_directories(extensions);
        const auto installed = vq::install_extension_folder(extensions, source);
        ASSERT_FALSE(installed);
        EXPECT_EQ(installed.error(),
                  "Le dossier des extensions se trouve dans ce dossier : choisissez le dossier de l'extension seul.");
        // The working folder is named after the id, "boucle" here. Its absence shows that the
        // refusal came before the copy began.
        EXPECT_FALSE(std::filesystem::exists(extensions / ".installation-boucle"));
        EXPECT_FALSE(std::filesystem::exists(extensions / "boucle"));
    }
}

// A copy that fails half-way takes its part copy with it: left in the
// extensions folder, it would load as one more extension.
TEST_F(Extensions, AFailedCopyLeavesNothingToLoad) {
    const std::string manifest = "{\"id\": \"essai\", \"name\": \"Essai\"}";
    const std::filesystem::path source = folder(manifest, {{"a.txt", "1"}});
    // The link points to a file that does not exist, so the copy fails on it. It is added after
    // folder(), which can write plain files but no links.
    std::filesystem::create_symlink(scratch.path() / "absent", source / "lien");
    const auto installed = vq::install_extension_folder(root(), source);
    ASSERT_FALSE(installed);
    // The rest of the message gives the cause of the failure, so the prefix alone is compared.
    EXPECT_TRUE(installed.error().starts_with("Copie impossible : ")) << installed.error();
    EXPECT_FALSE(std::filesystem::exists(root() / ".installation-essai"));
    vq::ExtensionRegistry registry;
    vq::load_extensions(registry, root());
    // Loading the root catches a part copy under any name: it would show up either as an entry or
    // as an error.
    EXPECT_TRUE(registry.entries.empty());
    // front() is evaluated only when the expectation fails, that is when the list has an element.
    EXPECT_TRUE(registry.errors.empty()) << registry.errors.front();
}

// Install, disable, remove and reinstall the three examples: the registry
// follows each step.
TEST_F(Extensions, TheRegistryFollowsInstallDisableRemoveAndReinstall) {
    vq::ExtensionRegistry registry;
    vq::load_extensions(registry, root());
    // A root that does not exist loads as an empty list without errors, and still counts as
    // loaded.
    EXPECT_TRUE(registry.loaded);
    EXPECT_TRUE(registry.entries.empty());
    EXPECT_TRUE(registry.errors.empty());

    for (const vq::BuiltinExample& example : vq::builtin_examples()) ASSERT_TRUE(vq::install_example(root(), example.id));
    // The capital in the id makes this folder fail the check. It must become an error carrying the
    // folder's name, without stopping the other three from loading.
    write_file(root() / "casse/extension.json", "{\"id\": \"Casse\", \"name\": \"c\"}");
    // A manifest lying directly in the root belongs to no extension folder: it gives neither an
    // entry nor an error.
    write_file(root() / "extension.json", "{}");
    vq::load_extensions(registry, root());
    // Captures the registry by reference, so each call describes the latest load. A disabled
    // extension is marked " (off)".
    const auto ids = [&] {
        std::vector<std::string> list;
        for (const auto& entry : registry.entries) list.push_back(entry.manifest.id + (entry.enabled ? "" : " (off)"));
        return list;
    };
    // Sorted by the bytes of the lower-cased names: "é" comes after "r".
    EXPECT_EQ(ids(), (std::vector<std::string>{"bilan-matieres", "rangee-meubles-bas", "etageres-murales"}));
    // One error, for "casse"; load_extensions replaces the previous content of the registry
    // instead of adding to it.
    ASSERT_EQ(registry.errors.size(), 1u);
    EXPECT_TRUE(registry.errors[0].starts_with("casse : Identifiant d'extension invalide")) << registry.errors[0];

    // The result is an optional error message, so false means that it worked. The second,
    // identical call must not put the id in the list twice.
    EXPECT_FALSE(vq::set_extension_enabled(root(), "etageres-murales", false));
    EXPECT_FALSE(vq::set_extension_enabled(root(), "etageres-murales", false));
    EXPECT_EQ(vq::read_disabled_list(root()), std::vector<std::string>{"etageres-murales"});
    vq::load_extensions(registry, root());
    EXPECT_EQ(ids(), (std::vector<std::string>{"bilan-matieres", "rangee-meubles-bas", "etageres-murales (off)"}));
    const auto menu = vq::extension_commands_menu(registry, root());
    // The disabled extension stays among the entries but gives no command to the menu.
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].extension_id, "bilan-matieres");

    // The folder is deleted without telling the registry, which notices at the next load.
    std::filesystem::remove_all(root() / "rangee-meubles-bas");
    vq::load_extensions(registry, root());
    EXPECT_EQ(ids(), (std::vector<std::string>{"bilan-matieres", "etageres-murales (off)"}));
    ASSERT_TRUE(vq::install_example(root(), "rangee-meubles-bas"));
    // Reinstalling does not enable again: the disabled list is a file in the root, outside the
    // extension's own folder, and outlives its replacement.
    ASSERT_TRUE(vq::install_example(root(), "etageres-murales"));
    vq::load_extensions(registry, root());
    EXPECT_EQ(ids(), (std::vector<std::string>{"bilan-matieres", "rangee-meubles-bas", "etageres-murales (off)"}));
    EXPECT_FALSE(vq::set_extension_enabled(root(), "etageres-murales", true));
    vq::load_extensions(registry, root());
    EXPECT_EQ(ids(), (std::vector<std::string>{"bilan-matieres", "rangee-meubles-bas", "etageres-murales"}));
}

TEST_F(Extensions, AnOlderInstalledExampleIsBroughtUpToDate) {
    ASSERT_TRUE(vq::install_example(root(), "bilan-matieres"));
    const std::filesystem::path manifest = root() / "bilan-matieres/extension.json";
    // Same id and author as the example but version 1.0, below the 1.1 that the program carries.
    // Loading is then enough to bring it up to date, with no install call.
    write_file(manifest, "{\"id\": \"bilan-matieres\", \"name\": \"Vieux\", \"version\": \"1.0\", \"author\": \"Corvalinde\","
                         " \"commands\": [{\"id\": \"bilan\", \"label\": \"B\", \"script\": \"bilan.lua\"}]}");
    vq::ExtensionRegistry registry;
    vq::load_extensions(registry, root());
    ASSERT_EQ(registry.entries.size(), 1u);
    EXPECT_EQ(registry.entries[0].manifest.version, "1.1");
    // The name is the example's again, so the manifest was replaced and not just its version
    // number.
    EXPECT_EQ(registry.entries[0].manifest.name, "Bilan des matières");
}

TEST(ExtensionVersions, PiecesReadAsNumbers) {
    using V = std::vector<std::uint32_t>;
    EXPECT_EQ(vq::parse_version("1.1"), (V{1, 1}));
    EXPECT_EQ(vq::parse_version("1.10"), (V{1, 10}));
    // Split at the dots this gives " +2 ", "x3" and "": spaces and a plus sign are accepted, and a
    // piece that is no number, or is empty, counts as 0.
    EXPECT_EQ(vq::parse_version(" +2 .x3."), (V{2, 0, 0}));
    // 2^32 is one more than 32 bits can hold; the piece becomes 0 and is neither wrapped nor cut
    // to the maximum.
    EXPECT_EQ(vq::parse_version("4294967296"), (V{0}));
    // Vectors compare piece by piece, and 10 is above 9; as text, "1.10" would come before "1.9".
    EXPECT_GT(vq::parse_version("1.10"), vq::parse_version("1.9"));
    // When one version begins with the whole of the other, the longer is the greater, so 1.0
    // counts as newer than 1.
    EXPECT_GT(vq::parse_version("1.0"), vq::parse_version("1"));
}

TEST_F(Extensions, ADamagedDisabledListCountsAsEmpty) {
    // A number, an object, a list with a piece that is no string, text after the list, and a byte
    // that is not UTF-8. One bad piece drops the whole list: ["a", 2] does not give "a".
    for (const char* text : {"12", "{\"a\": 1}", "[\"a\", 2]", "[\"a\"] x", "\xFF"}) {
        write_file(root() / "desactivees.json", text);
        EXPECT_TRUE(vq::read_disabled_list(root()).empty()) << text;
    }
    // A folder or a FIFO in its place neither throws nor waits for a writer;
    // disabling then tells why the list cannot be written.
    std::filesystem::remove(root() / "desactivees.json");
    // The folder is given content so that it cannot be replaced as an empty one could.
    std::filesystem::create_directories(root() / "desactivees.json" / "x");
    EXPECT_TRUE(vq::read_disabled_list(root()).empty());
    // Here has_value() means failure: the optional holds the reason.
    EXPECT_TRUE(vq::set_extension_enabled(root(), "etageres-murales", false).has_value());
    std::filesystem::remove_all(root() / "desactivees.json");
    // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
    // the test here.
    ASSERT_EQ(mkfifo((root() / "desactivees.json").c_str(), 0600), 0);
    EXPECT_TRUE(vq::read_disabled_list(root()).empty());
}

}  // namespace extension_registry_test
