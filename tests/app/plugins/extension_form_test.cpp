/*
 * Runs the extension form from the text typed in its fields, through the manifest built from them,
 * to a package that is saved and installed, then exercises installing, disabling, removing and
 * packaging extensions on disk. Plain TEST cases check conversions that need no application state.
 * TEST_F cases share a fixture that points the program's folders into a scratch directory and owns
 * an App, so their actions work on real files. Results are read back from the registry, the log,
 * the notices and the files themselves. Notices pile up from one action to the next, so a case
 * clears them or looks at the last one. Expected texts are mostly French, which is why a language
 * override is in force.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/plugins/builtin_examples.h"
#include "app/plugins/command_run.h"
#include "app/plugins/extension_actions.h"
#include "app/plugins/extension_check.h"
#include "app/plugins/extension_form.h"
#include "app/plugins/package.h"
#include "app/state/app.h"
#include "format/language.h"
#include "model/extension_manifest_json.h"
#include "platform/dialogs.h"
#include "platform/test_environment.h"

namespace extension_form_test {

// Binary mode keeps line ends as they are on disk, which the "\r\n" check on the template's
// LISEZ-MOI.md needs. A file that can't be opened reads as an empty string, so a missing file
// shows up as a failed text comparison.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Members are destroyed in reverse order, so the App goes first, then the environment, and the
// scratch folder after both: the folder must stay declared before them. The App is also
// constructed before SetUp runs, so its constructor doesn't see the variables set there.
class ExtensionForms : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("VQ_EXTENSIONS_DIR", extensions().string());
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
    }
    // A test's dialog hook may capture its local variables by reference, and those are gone once
    // the test body ends. Clearing the hook here keeps a later call from reaching them.
    void TearDown() override { vq::set_file_dialog_hook({}); }
    // The same path goes into VQ_EXTENSIONS_DIR and is passed to the actions directly, so both
    // routes lead to one folder.
    std::filesystem::path extensions() const { return scratch.path() / "Extensions"; }

    vq::LanguageOverride french{vq::Language::French};
    vq::test::ScratchFolder scratch{"extension_form"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
};

TEST(ExtensionFormFields, DefaultAndBoundTextsRoundTripAsTheFormShowsThem) {
    // One row goes both ways: typed text to stored JSON, then stored JSON to the text shown. Rows
    // that name no type are read as a "number" parameter.
    struct Case {
        std::string typed;
        nlohmann::json stored;
        std::string shown;
        std::string type = "number";
    };
    // Typed text is read as JSON first and kept as plain text when it isn't JSON, as with douze.
    // Showing can lose the type: true and "true" are stored as a boolean and a string, yet both
    // show as true. Likewise null and the empty text both show as an empty field.
    const Case defaults[] = {
        {"600", 600, "600"},
        {"true", true, "true"},
        {"\"true\"", "true", "true"},
        {"", "", ""},
        {"null", nullptr, ""},
        {"[1,2]", nlohmann::json::array({1, 2}), "[1,2]"},
        {"douze", "douze", "douze"},
        // A decimal comma gives a number to a number, and stays a text's.
        {"1,5", 1.5, "1.5"},
        {"-2,5", -2.5, "-2.5", "integer"},
        {"1,5", "1,5", "1,5", "text"},
    };
    for (const Case& c : defaults) {
        const nlohmann::json value = vq::default_from_text(c.typed, c.type);
        // JSON equality compares an integer and a float by value, so 600.0 would pass here as well
        // as 600. The shown text on the next line is checked separately.
        EXPECT_EQ(value, c.stored) << c.typed;
        EXPECT_EQ(vq::default_field_text(value), c.shown) << c.typed;
    }
    // A zero with a minus sign reads as the floating-point -0.0, as in every
    // other JSON text the program reads, and shows as such.
    const nlohmann::json negative_zero = vq::default_from_text("-0", "number");
    // The type has to be checked by itself, since -0.0 compares equal to 0 and an integer can't
    // carry the sign.
    EXPECT_TRUE(negative_zero.is_number_float());
    EXPECT_EQ(vq::default_field_text(negative_zero), "-0.0");
    // A bound accepts a decimal comma, an exponent and a leading plus. The whole text must be a
    // number: 12mm gives no bound rather than 12, and an empty field means no bound.
    EXPECT_EQ(vq::bound_from_text("2,5"), 2.5);
    EXPECT_EQ(vq::bound_from_text("-1e3"), -1000.0);
    EXPECT_EQ(vq::bound_from_text("+4"), 4.0);
    EXPECT_FALSE(vq::bound_from_text("abc"));
    EXPECT_FALSE(vq::bound_from_text(""));
    EXPECT_FALSE(vq::bound_from_text("12mm"));
    // Infinity is accepted as a bound at this stage. It becomes null later, when the manifest is
    // written as JSON.
    EXPECT_TRUE(std::isinf(*vq::bound_from_text("inf")));
    // The field shows 150 without decimals, while the manifest text writes the same bound as
    // 150.0.
    EXPECT_EQ(vq::bound_field_text(150.0), "150");
    EXPECT_EQ(vq::bound_field_text(1.5), "1.5");
    EXPECT_EQ(vq::bound_field_text(std::nullopt), "");
}

TEST(ExtensionFormFields, AFreshFormAndAddedRowsHoldTheirDefaults) {
    const vq::LanguageOverride french(vq::Language::French);
    vq::ExtensionForm form = vq::new_extension_form();
    EXPECT_EQ(form.id, "mon-extension");
    EXPECT_EQ(form.name, "Mon extension");
    ASSERT_EQ(form.params.size(), 1u);
    EXPECT_EQ(form.params[0].id, "largeur");
    EXPECT_EQ(form.params[0].default_value, 600);
    EXPECT_EQ(form.params[0].unit, "mm");
    EXPECT_EQ(form.params[0].min, 150.0);

    form.params.clear();
    vq::add_form_param(form.params);
    vq::add_form_param(form.params);
    // Two rows are added and the first is erased, which leaves valeur2 alone. The next row is
    // numbered from the count of rows, 1 + 1 = 2, so it is valeur2 again. A running counter would
    // have given 3.
    form.params.erase(form.params.begin());
    vq::add_form_param(form.params);
    ASSERT_EQ(form.params.size(), 2u);
    EXPECT_EQ(form.params[0].id, "valeur2");
    EXPECT_EQ(form.params[1].id, "valeur2");  // not made unique
    EXPECT_EQ(form.params[1].label, "Valeur 2");
    EXPECT_FALSE(form.params[1].min);

    // This override is nested inside the French one and wins while it lives. The default texts are
    // chosen when the form is made, so a form made earlier keeps its language.
    const vq::LanguageOverride english(vq::Language::English);
    EXPECT_EQ(vq::new_extension_form().name, "My extension");
}

// The text is compared whole, so key order, two-space indentation, the unescaped star and the
// absence of a final newline are all fixed by this test. The default stays the integer 600, while
// the bounds are doubles and print as 150.0 and 2400.0.
TEST(ExtensionFormFields, TheManifestTextOfAFreshFormMatchesItsLayout) {
    const vq::LanguageOverride french(vq::Language::French);
    const std::string text = vq::created_manifest_text(vq::form_manifest(vq::new_extension_form()));
    EXPECT_EQ(text,
              "{\n"
              "  \"id\": \"mon-extension\",\n"
              "  \"name\": \"Mon extension\",\n"
              "  \"version\": \"1.0\",\n"
              "  \"author\": \"\",\n"
              "  \"description\": \"\",\n"
              "  \"commands\": [\n"
              "    {\n"
              "      \"id\": \"commande\",\n"
              "      \"label\": \"Meuble sur mesure\",\n"
              "      \"icon\": \"★\",\n"
              "      \"script\": \"script.lua\",\n"
              "      \"function\": \"run\",\n"
              "      \"params\": [\n"
              "        {\n"
              "          \"id\": \"largeur\",\n"
              "          \"label\": \"Largeur\",\n"
              "          \"type\": \"number\",\n"
              "          \"default\": 600,\n"
              "          \"min\": 150.0,\n"
              "          \"max\": 2400.0,\n"
              "          \"unit\": \"mm\"\n"
              "        }\n"
              "      ]\n"
              "    }\n"
              "  ],\n"
              "  \"permissions\": [\n"
              "    \"commandes\"\n"
              "  ]\n"
              "}");
}

// Id and name are trimmed, a blank version becomes 1.0, and a blank command label takes the
// trimmed name, here Essai. A blank icon is dropped. A parameter's id keeps its spaces.
TEST(ExtensionFormFields, BlankFieldsFallBackAndUntrimmedParameterFieldsStay) {
    vq::ExtensionForm form = vq::new_extension_form();
    form.id = "  essai ";
    form.version = "   ";
    form.command_label = " ";
    form.name = " Essai ";
    form.icon = "  ";
    form.params[0].id = " largeur ";
    form.params[0].min = std::numeric_limits<double>::infinity();
    form.params[0].max.reset();
    form.params[0].default_value = "";
    const vq::Manifest manifest = vq::form_manifest(form);
    EXPECT_EQ(manifest.id, "essai");
    EXPECT_EQ(manifest.version, "1.0");
    EXPECT_EQ(manifest.commands[0].label, "Essai");
    EXPECT_FALSE(manifest.commands[0].icon);
    EXPECT_EQ(manifest.commands[0].params[0].id, " largeur ");
    const std::string text = vq::created_manifest_text(manifest);
    // JSON has no infinity, so the library writes null for it. A bound that was never set leaves
    // out its key altogether, and an empty default is still written as an empty string.
    EXPECT_NE(text.find("\"min\": null"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"max\""), std::string::npos);
    EXPECT_NE(text.find("\"default\": \"\""), std::string::npos);
    EXPECT_EQ(text.find("\"icon\""), std::string::npos);

    // With no parameters left, the key stays in the manifest with an empty array.
    form.params.clear();
    EXPECT_NE(vq::created_manifest_text(vq::form_manifest(form)).find("\"params\": []"), std::string::npos);
}

TEST_F(ExtensionForms, AFreshFormBuildsACheckedTwoEntryPackage) {
    const auto built = vq::build_extension_package(vq::new_extension_form());
    // Stops the test here on failure, because the lines below dereference the result.
    ASSERT_TRUE(built) << built.error();
    EXPECT_EQ(built->manifest.id, "mon-extension");
    // The package unpacks to exactly the manifest and the script, in that order.
    const std::filesystem::path package = scratch.path() / "p.qdext";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the package is extracted from it.
    std::ofstream(package, std::ios::binary) << built->package;
    const auto folder = vq::extract_package(scratch.path(), package, "x");
    ASSERT_TRUE(folder) << folder.error();
    EXPECT_EQ(read_text(*folder / "script.lua"), vq::extension_script_template());
    EXPECT_TRUE(vq::check_extension_folder(*folder));
    // The first entry's name is 14 characters long and stands at byte 30, which shows that the
    // manifest comes ahead of the script.
    EXPECT_EQ(built->package.substr(30, 14), "extension.json");
}

TEST_F(ExtensionForms, RefusedFormsNameTheirFaultAndWriteNothing) {
    vq::ExtensionForm form = vq::new_extension_form();
    // A parameter with a blank id can't be named by it, so the error has to point to the row by
    // its label.
    form.params[0].id = "   ";
    auto built = vq::build_extension_package(form);
    ASSERT_FALSE(built);
    EXPECT_NE(built.error().find("« Largeur »"), std::string::npos) << built.error();

    form = vq::new_extension_form();
    // Type names are matched with their case: number is accepted, Number is not.
    form.params[0].type = "Number";
    EXPECT_FALSE(vq::build_extension_package(form));

    form = vq::new_extension_form();
    form.script = "function autre(p) end";  // no entry function
    built = vq::build_extension_package(form);
    EXPECT_FALSE(built);

    form = vq::new_extension_form();
    // A capital letter and a space make this id invalid, though the same kind of text is fine as a
    // name.
    form.id = "Mon Extension";
    EXPECT_FALSE(vq::build_extension_package(form));
    // The temporary folder is shared with other programs, so the name prefix is tested first and
    // only matching entries are looked into. The search is case-sensitive: it finds the refused id
    // "Mon Extension" but not the default name "Mon extension", so folders made from other forms
    // don't count.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("corvalinde-extension-") &&
                     std::filesystem::exists(entry.path() / "extension.json") &&
                     read_text(entry.path() / "extension.json").find("Mon Extension") != std::string::npos);
    }
}

TEST_F(ExtensionForms, SavingWritesLogsInstallsAndClosesAndACancelKeepsTheForm) {
    vq::ExtensionsState& state = vq::extension_state(app);
    state.extension_form = vq::new_extension_form();
    // An empty result stands for a cancelled dialog. The form must survive it so the user's input
    // isn't lost, and no notice is raised.
    vq::set_file_dialog_hook([](vq::FileDialogMode, const vq::FileDialogOptions&) { return std::nullopt; });
    vq::complete_extension_form(app);
    EXPECT_TRUE(state.extension_form);
    EXPECT_TRUE(app.notices.empty());

    const std::filesystem::path target = scratch.path() / "mon-extension.qdext";
    std::string proposed;
    // Captures by reference so that the proposed file name can be checked after the call. The name
    // is the form's id followed by .qdext.
    vq::set_file_dialog_hook([&](vq::FileDialogMode mode, const vq::FileDialogOptions& options) {
        EXPECT_EQ(mode, vq::FileDialogMode::SaveFile);
        proposed = options.file_name;
        return std::optional(target);
    });
    vq::complete_extension_form(app);
    EXPECT_EQ(proposed, "mon-extension.qdext");
    EXPECT_FALSE(state.extension_form);
    EXPECT_TRUE(std::filesystem::exists(target));
    ASSERT_FALSE(state.extension_log.empty());
    EXPECT_EQ(state.extension_log.front(), "Paquet créé : " + target.string());
    // Saving also installs: the package goes to the chosen target and the extension appears in the
    // registry.
    ASSERT_EQ(state.registry.entries.size(), 1u);
    EXPECT_EQ(state.registry.entries[0].manifest.id, "mon-extension");

    // A form with a bad row is a notice and stays open.
    state.extension_form = vq::new_extension_form();
    state.extension_form->params[0].type = "liste";
    // Drops what the successful save may have left, so that the count below covers this call
    // alone.
    app.notices.clear();
    vq::complete_extension_form(app);
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_TRUE(app.notices[0].text.starts_with("Extension invalide : Paramètre « Largeur » invalide"))
        << app.notices[0];
    EXPECT_EQ(app.notices[0].kind, vq::NoticeKind::failure);
    EXPECT_TRUE(state.extension_form);
}

TEST_F(ExtensionForms, ExamplesInstallToggleAndUninstallKeepTheRegistryRight) {
    vq::ExtensionsState& state = vq::extension_state(app);
    // Returns a copy, because uninstalling changes the registry's entries and a reference into
    // them could dangle. A fatal gtest assertion can't be used in a function that returns a value,
    // so a missing id records a failure and yields an empty entry.
    const auto installed = [&](std::string_view id) {
        for (const vq::InstalledExtension& entry : state.registry.entries) {
            if (entry.manifest.id == id) return entry;
        }
        ADD_FAILURE() << id << " not installed";
        return vq::InstalledExtension{};
    };
    for (const vq::BuiltinExample& example : vq::builtin_examples()) {
        vq::install_example_action(app, extensions(), example.id);
    }
    ASSERT_EQ(state.registry.entries.size(), 3u);
    EXPECT_TRUE(app.notices.back().text.starts_with("Extension installée : ")) << app.notices.back();

    vq::apply_extension_toggle(app, extensions(), "bilan-matieres", false);
    // The toggle must touch the named extension alone, so the other two are checked to be still
    // enabled.
    for (const auto& entry : state.registry.entries) EXPECT_EQ(entry.enabled, entry.manifest.id != "bilan-matieres");

    const vq::InstalledExtension removed = installed("bilan-matieres");
    state.uninstall_confirm = "bilan-matieres";
    app.notices.clear();
    vq::uninstall_extension_folder(app, extensions(), removed);
    EXPECT_EQ(app.notices, (std::vector<vq::NoticeText>{"Extension désinstallée."}));
    // Removing the extension also clears the pending confirmation that named it.
    EXPECT_FALSE(state.uninstall_confirm);
    EXPECT_EQ(state.registry.entries.size(), 2u);
    // The id was disabled just before, so an empty list shows that removal forgets it too.
    // Otherwise a later install under that id would start out disabled.
    EXPECT_TRUE(vq::read_disabled_list(extensions()).empty());

    // Gone meanwhile, or a folder that is none of the extensions folder's
    // own (the name of an installed one elsewhere included): not found.
    vq::InstalledExtension other = installed("etageres-murales");
    // Appending an empty path only adds a trailing separator, so extensions() / "" still names the
    // extensions folder itself. The forms with .. name its parent; accepting either would delete
    // far more than one extension.
    for (const std::filesystem::path& dir :
         {removed.dir, extensions() / "..", extensions() / "", extensions(), extensions() / "." / "..",
          scratch.path() / "ailleurs" / "etageres-murales", std::filesystem::path()}) {
        other.dir = dir;
        app.notices.clear();
        vq::uninstall_extension_folder(app, extensions(), other);
        EXPECT_EQ(app.notices, (std::vector<vq::NoticeText>{{"Extension introuvable.", vq::NoticeKind::failure}}))
            << dir;
    }
    EXPECT_TRUE(std::filesystem::exists(extensions() / "etageres-murales"));
    EXPECT_EQ(state.registry.entries.size(), 2u);

    vq::install_example_action(app, extensions(), "bilan-matieres");
    EXPECT_EQ(state.registry.entries.size(), 3u);
}

// A folder copied by hand beside another holds the same id: removing it
// deletes that folder alone, and the other, disabled under that id, stays
// disabled.
TEST_F(ExtensionForms, OfTwoFoldersHoldingOneIdTheRemovalDeletesOnlyItsOwn) {
    vq::ExtensionsState& state = vq::extension_state(app);
    vq::install_example_action(app, extensions(), "etageres-murales");
    std::filesystem::copy(extensions() / "etageres-murales", extensions() / "etageres-copie",
                          std::filesystem::copy_options::recursive);
    // The copy was made after the install, so the registry learns of it during this call: two
    // entries are expected right after. The toggle works on the id, which both folders share.
    vq::apply_extension_toggle(app, extensions(), "etageres-murales", false);
    ASSERT_EQ(state.registry.entries.size(), 2u);
    // The two entries have the same id, so the folder name is what tells them apart.
    const auto copy = std::ranges::find_if(state.registry.entries, [](const vq::InstalledExtension& entry) {
        return entry.dir.filename() == "etageres-copie";
    });
    ASSERT_NE(copy, state.registry.entries.end());
    // Copied out before the removal, since the iterator points into the list that the removal
    // changes.
    const vq::InstalledExtension removed = *copy;

    app.notices.clear();
    vq::uninstall_extension_folder(app, extensions(), removed);
    EXPECT_EQ(app.notices, (std::vector<vq::NoticeText>{"Extension désinstallée."}));
    EXPECT_FALSE(std::filesystem::exists(extensions() / "etageres-copie"));
    EXPECT_TRUE(std::filesystem::exists(extensions() / "etageres-murales" / "extension.json"));
    ASSERT_EQ(state.registry.entries.size(), 1u);
    EXPECT_EQ(state.registry.entries[0].dir.filename(), "etageres-murales");
    // The disabled mark must outlast the copy's removal, because another folder still holds that
    // id.
    EXPECT_FALSE(state.registry.entries[0].enabled);

    // The last folder of that id gone, a new install of it is enabled.
    const vq::InstalledExtension last = state.registry.entries[0];
    vq::uninstall_extension_folder(app, extensions(), last);
    EXPECT_TRUE(state.registry.entries.empty());
    EXPECT_TRUE(vq::read_disabled_list(extensions()).empty());
}

TEST_F(ExtensionForms, PackagingAnInstalledExampleReplacesTheTargetAndReadsBack) {
    vq::install_example_action(app, extensions(), "etageres-murales");
    const std::filesystem::path target = scratch.path() / "etageres.qdext";
    // Old content that isn't a package: the file can be extracted below only if packaging replaced
    // it rather than added to it.
    std::ofstream(target) << "ancien contenu";
    vq::create_extension_package(app, extensions() / "etageres-murales", target);
    EXPECT_EQ(app.notices.back(), "Paquet créé : " + target.string());
    const auto folder = vq::extract_package(scratch.path(), target, "relu");
    ASSERT_TRUE(folder) << folder.error();
    EXPECT_TRUE(vq::check_extension_folder(*folder));

    // A source folder that doesn't exist must not leave a package file behind.
    vq::create_extension_package(app, scratch.path() / "absent", scratch.path() / "x.qdext");
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "x.qdext"));
}

TEST_F(ExtensionForms, MaterialsAndDecorFileNamesMayNotLeaveTheExtension) {
    vq::InstalledExtension extension;
    extension.dir = scratch.path() / "ext";
    std::filesystem::create_directories(extension.dir);
    // The manifest names no materials yet, which has its own message, distinct from a refused
    // path.
    vq::import_extension_materials(app, extension);
    EXPECT_EQ(app.notices.back(), "Cette extension ne fournit pas de matériaux.");
    // A parent step, an absolute path, a drive prefix and a leading backslash are each refused on
    // every platform the test runs on. The expected notice is about the path, not about a missing
    // file.
    for (const std::string name : {"../biblio.json", "/etc/passwd", "c:biblio.json", "\\biblio.json"}) {
        extension.manifest.materials = name;
        vq::import_extension_materials(app, extension);
        EXPECT_EQ(app.notices.back(), "Chemin refusé.") << name;
        vq::DecorDef decor;
        decor.name = "Lampe";
        decor.file = name;
        vq::place_extension_decor(app, decor, extension);
        EXPECT_EQ(app.notices.back(), "Chemin refusé.") << name;
    }
    EXPECT_TRUE(app.project.decor.empty());
}

// A height beyond what the model's single precision holds adds nothing and
// says so; the same model at a height it can hold is placed.
TEST_F(ExtensionForms, ADecorHeightTheModelCannotHoldAddsNothing) {
    vq::InstalledExtension extension;
    extension.dir = scratch.path() / "ext";
    std::filesystem::create_directories(extension.dir);
    std::ofstream(extension.dir / "h.obj") << "v 0 0 0\nv 100 0 0\nv 0 1000 0\nf 1 2 3\n";
    vq::DecorDef decor;
    decor.name = "Immense";
    decor.file = "h.obj";
    decor.unit = "mm";
    // 1e308 is still finite as a double but lies far above the largest float, about 3.4e38.
    decor.height = 1e308;
    vq::place_extension_decor(app, decor, extension);
    EXPECT_EQ(app.notices.back(), "Ajout impossible.");
    EXPECT_TRUE(app.project.decor.empty());
    // The model list is checked as well as the placed objects, so a failed placement leaves no
    // unused model in the project.
    EXPECT_TRUE(app.project.decor_models.empty());
    decor.height = 2000;
    vq::place_extension_decor(app, decor, extension);
    ASSERT_EQ(app.project.decor.size(), 1u);
}

// A factor is the number of millimetres in one unit, so 2 inch come to 2 × 25.4 = 50.8 mm.
TEST(ExtensionDecorUnits, OnlyTheFourExactUnitNamesCount) {
    EXPECT_EQ(vq::decor_unit_factor("mm"), 1.0f);
    EXPECT_EQ(vq::decor_unit_factor("cm"), 10.0f);
    EXPECT_EQ(vq::decor_unit_factor("m"), 1000.0f);
    // The f suffix matters: 25.4 has no exact binary form, so the double 25.4 would not equal the
    // float returned.
    EXPECT_EQ(vq::decor_unit_factor("inch"), 25.4f);
    for (const char* other : {"MM", "Cm", "pouce", ""})
        EXPECT_FALSE(vq::decor_unit_factor(std::string(other))) << other;
    // A missing unit gives no factor, just as an unknown one does; millimetres are not assumed
    // here.
    EXPECT_FALSE(vq::decor_unit_factor(std::nullopt));
}

TEST_F(ExtensionForms, TheTemplateFolderIsWrittenAndLoggedAndItsFilesAreValid) {
    const std::filesystem::path folder = scratch.path() / "modeles";
    std::filesystem::create_directories(folder / "mon-extension");
    // A file already in the target folder, and not part of the template, must survive the writing.
    std::ofstream(folder / "mon-extension" / "autre.txt") << "reste";
    vq::write_extension_template(app, folder);
    const std::filesystem::path target = folder / "mon-extension";
    EXPECT_EQ(vq::extension_state(app).extension_log.back(), "Modèle d'extension écrit dans " + target.string());
    EXPECT_TRUE(std::filesystem::exists(target / "autre.txt"));
    EXPECT_EQ(read_text(target / "LISEZ-MOI.md").find("\r\n") != std::string::npos, true);
    const auto checked = vq::check_extension_folder(target);
    ASSERT_TRUE(checked) << checked.error();
    EXPECT_EQ(checked->commands.at(0).params.size(), 2u);
    // Translations are looked up by language, then by the French text itself, so changing a label
    // in the template means changing its key here. A missing key throws, which gtest reports as a
    // failure.
    EXPECT_EQ(checked->translations.at("de").at("Largeur"), "Breite");
    // With -p the Lua compiler only parses the script and writes no output file. The status is
    // also nonzero when luac5.4 isn't installed, so this test needs it on the machine.
    const int status = std::system(("luac5.4 -p " + (target / "script.lua").string()).c_str());
    EXPECT_EQ(status, 0) << "luac5.4 (package lua5.4) refused the template or is missing";
}

}  // namespace extension_form_test
