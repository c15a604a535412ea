#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/session/clipboard.h"
#include "app/session/edit_commands.h"
#include "app/session/pending_actions.h"
#include "app/session/project_files.h"
#include "app/session/scene_item_commands.h"
#include "app/shell/recent_checks.h"
#include "app/state/app.h"
#include "app/state/export_commands.h"
#include "app/ui/edit_menu.h"
#include "app/ui/file_menu.h"
#include "app/ui/headless_ui.h"
#include "app/ui/help_menu.h"
#include "app/ui/item_finder.h"
#include "app/ui/menu_bar.h"
#include "app/ui/menu_keys.h"
#include "app/ui/menu_text.h"
#include "app/ui/options_menu.h"
#include "app/ui/tool_window.h"
#include "thread_starts_fail.h"
#include "export/dxf/part_dxf_export.h"
#include "finishing/layout_helpers.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "model/presse_papiers_json.h"
#include "platform/dialogs.h"
#include "platform/test_environment.h"

namespace menu_bar_test {

using vq::test::HeadlessUi;
using vq::test::ScopedEnvironment;
using vq::test::ScratchFolder;

class MenuBar : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        environment.set("HOME", scratch.path().string());
        saved_language = vq::interface_language();
        vq::set_interface_language(vq::Language::French);
        app.settings.lang = vq::Language::French;
        vq::take_access_key_request();  // nothing left from another test
    }
    void TearDown() override { vq::set_interface_language(saved_language); }

    // One frame of the bar, with the access keys pressed before it.
    void frame_with_keys(std::initializer_list<char> letters) {
        for (char letter : letters) vq::note_access_key_press(letter, GLFW_MOD_ALT);
        ui.frame([this] { vq::draw_menu_bar(app); });
    }

    // The texts a frame of the bar drew (the toolkit's log), with the menu of
    // `key` opened with Alt, or none. The toolkit ends its log with the first
    // window that ends, the open menu or else the bar, and hands it to the
    // clipboard: the bar's titles up to the open menu, then its entries.
    std::string drawn_menu(std::optional<char> key) {
        ui.frame([] { ImGui::ClosePopupsOverWindow(nullptr, false); });
        if (key) frame_with_keys({*key});
        ui.frame([&] {
            ImGui::SetClipboardText("");
            ImGui::LogToClipboard();
            vq::draw_menu_bar(app);
            ImGui::LogFinish();
        });
        return ImGui::GetClipboardText();
    }

    ScratchFolder scratch{"menus"};
    ScopedEnvironment environment;
    vq::Language saved_language = vq::Language::French;
    vq::App app;
    HeadlessUi ui;
};

TEST(AccessKeys, AltLetterIsTakenWithoutCtrlWhateverShift) {
    struct Case {
        char letter;
        int mods;
        bool taken;
    };
    const Case cases[] = {
        {'F', GLFW_MOD_ALT, true},
        {'F', GLFW_MOD_ALT | GLFW_MOD_SHIFT, true},
        {'F', GLFW_MOD_ALT | GLFW_MOD_CONTROL, false},
        {'F', 0, false},
        {'F', GLFW_MOD_SHIFT, false},
        {'Z', GLFW_MOD_ALT, false},  // no menu has it
        {'D', GLFW_MOD_ALT, true},
    };
    for (const Case& c : cases) {
        vq::take_access_key_request();
        EXPECT_EQ(vq::note_access_key_press(c.letter, c.mods), c.taken) << c.letter << " " << c.mods;
        EXPECT_EQ(vq::take_access_key_request().has_value(), c.taken);
    }
}

TEST(AccessKeys, TheLaterMenuOfTheBarWinsWithinAFrameAndEachFrameStartsEmpty) {
    vq::take_access_key_request();
    vq::note_access_key_press('O', GLFW_MOD_ALT);
    vq::note_access_key_press('F', GLFW_MOD_ALT);
    EXPECT_EQ(vq::take_access_key_request(), 'O');
    EXPECT_EQ(vq::take_access_key_request(), std::nullopt);
    vq::note_access_key_press('E', GLFW_MOD_ALT);
    vq::note_access_key_press('F', GLFW_MOD_ALT);
    EXPECT_EQ(vq::take_access_key_request(), 'E');
}

TEST_F(MenuBar, AltLetterOpensItsMenuInEveryLanguage) {
    struct Case {
        vq::Language language;
        std::initializer_list<char> keys;
        int position;
    };
    const Case cases[] = {
        {vq::Language::French, {'E'}, 1},
        {vq::Language::German, {'E'}, 1},
        {vq::Language::English, {'D'}, 8},
        {vq::Language::French, {'F', 'O'}, 7},
        {vq::Language::French, {'S'}, 6},
    };
    for (const Case& c : cases) {
        vq::set_interface_language(c.language);
        ui.frame([] { ImGui::ClosePopupsOverWindow(nullptr, false); });
        frame_with_keys(c.keys);
        ui.frame([this] { vq::draw_menu_bar(app); });
        EXPECT_EQ(vq::open_menu_position(), c.position) << static_cast<int>(c.language);
        EXPECT_EQ(vq::menu_open_request(), std::nullopt);
    }
    // Without a key nothing opens.
    ui.frame([] { ImGui::ClosePopupsOverWindow(nullptr, false); });
    ui.idle([this] { vq::draw_menu_bar(app); });
    EXPECT_EQ(vq::open_menu_position(), std::nullopt);
}

TEST_F(MenuBar, ProjectLabelMarksUnsavedChanges) {
    app.project.name = "Cuisine";
    app.saved_project = app.project;
    EXPECT_EQ(vq::project_label(app), "Cuisine");
    app.modified = true;
    EXPECT_EQ(vq::project_label(app), "Cuisine *");
    app.modified = false;
    app.project.name = "Cuisine 2";
    EXPECT_EQ(vq::project_label(app), "Cuisine 2 *");
    app.saved_project = app.project;
    EXPECT_EQ(vq::project_label(app), "Cuisine 2");
}

TEST_F(MenuBar, UndoEntryReadsTheEditingWordAndTheStepLabel) {
    const auto first = [this] { return vq::edit_menu_entries(app).front(); };
    EXPECT_EQ(first().label, "Annuler");
    EXPECT_FALSE(first().enabled);
    ASSERT_TRUE(vq::add_cabinet(app, 1));
    const std::string step = app.history.undo_label().value();
    // The colon as each language writes it: a space before it in French only.
    struct Case {
        vq::Language language;
        std::string word;
    };
    for (const Case& c : {Case{vq::Language::French, "Annuler :"}, Case{vq::Language::English, "Undo:"},
                          Case{vq::Language::German, "Rückgängig:"}, Case{vq::Language::Spanish, "Deshacer:"}}) {
        vq::set_interface_language(c.language);
        EXPECT_EQ(first().label, c.word + " " + step);
        EXPECT_TRUE(first().enabled);
    }
    vq::set_interface_language(vq::Language::French);
    vq::undo_edit(app);
    const auto entries = vq::edit_menu_entries(app);
    EXPECT_EQ(entries[0].label, "Annuler");
    EXPECT_FALSE(entries[0].enabled);
    EXPECT_EQ(entries[1].label, "Rétablir : " + step);
    EXPECT_TRUE(entries[1].enabled);
}

// Shortcuts name their keys as the language does; letters, digits and
// function keys stay.
TEST(MenuShortcuts, KeysAreNamedInTheInterfaceLanguage) {
    struct Case {
        vq::Language language;
        std::string_view keys, shown;
    };
    const Case cases[] = {
        {vq::Language::French, "Ctrl+Maj+S", "Ctrl+Maj+S"},   {vq::Language::English, "Ctrl+Maj+S", "Ctrl+Shift+S"},
        {vq::Language::German, "Ctrl+Maj+S", "Strg+Umschalt+S"}, {vq::Language::Spanish, "Ctrl+Maj+S", "Ctrl+Mayús+S"},
        {vq::Language::English, "Suppr", "Del"},              {vq::Language::Italian, "Suppr", "Canc"},
        {vq::Language::German, "Échap", "Esc"},               {vq::Language::German, "Ctrl+1 … Ctrl+8", "Strg+1 … Strg+8"},
        {vq::Language::English, "F1", "F1"},                  {vq::Language::German, "Alt+F", "Alt+F"},
        {vq::Language::English, "Maj+Tab", "Shift+Tab"},
    };
    for (const Case& c : cases) {
        const vq::LanguageOverride language(c.language);
        EXPECT_EQ(vq::shortcut_text(c.keys), c.shown) << c.keys;
    }
    const vq::LanguageOverride german(vq::Language::German);
    vq::App app;
    const auto entries = vq::edit_menu_entries(app);
    EXPECT_EQ(entries[0].shortcut, "Strg+Z");
    EXPECT_EQ(entries[6].shortcut, "Entf");
}

TEST_F(MenuBar, EditEntriesFollowSelectionAndClipboard) {
    ASSERT_TRUE(vq::add_cabinet(app, 0));
    const auto enabled = [this] {
        std::vector<bool> states;
        for (const auto& entry : vq::edit_menu_entries(app)) states.push_back(entry.enabled);
        return states;
    };
    // undo redo cut copy paste duplicate delete select-all deselect
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, true, true, false, true, true, true, true}));
    app.selection = 2'000'005;  // an item that is not a cabinet
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false, false, true, true, true, true}));
    app.selection.reset();
    app.cabinet_clipboard = "{}";
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false, true, false, false, true, false}));
}

// An appliance or a decor object selected alone is an item: "Dupliquer",
// "Supprimer" and "Désélectionner" are offered and act on it, as their keys do.
TEST_F(MenuBar, EditEntriesActOnTheApplianceOrDecorObjectSelectedAlone) {
    vq::DecorObject vase;
    vase.id = 1;
    vase.name = "Vase";
    app.project.decor = {vase};
    app.project.appliances = {vq::default_appliance(1, vq::ApplianceKind::Fridge)};
    const auto entry = [this](vq::EditCommand command) {
        for (const auto& e : vq::edit_menu_entries(app)) {
            if (e.command == command) return e.enabled;
        }
        return false;
    };
    struct Case {
        vq::ItemKind kind;
        std::function<std::size_t()> count;
        std::function<std::optional<std::uint32_t>()> selected;
    };
    const Case cases[] = {
        {vq::ItemKind::Appliance, [&] { return app.project.appliances.size(); }, [&] { return app.selected_appliance; }},
        {vq::ItemKind::Decor, [&] { return app.project.decor.size(); }, [&] { return app.selected_decor; }},
    };
    for (const Case& c : cases) {
        const int kind = static_cast<int>(c.kind);
        vq::select_item(app, c.kind, 1);
        for (vq::EditCommand command : {vq::EditCommand::Duplicate, vq::EditCommand::Delete, vq::EditCommand::Deselect}) {
            EXPECT_TRUE(entry(command)) << kind << " " << static_cast<int>(command);
        }
        EXPECT_FALSE(entry(vq::EditCommand::Copy)) << kind;
        vq::run_edit_menu_command(app, vq::EditCommand::Duplicate, nullptr);
        EXPECT_EQ(c.count(), 2u) << kind;
        ASSERT_TRUE(c.selected()) << kind;
        EXPECT_EQ(*c.selected(), 2u) << kind;  // the copy
        vq::run_edit_menu_command(app, vq::EditCommand::Delete, nullptr);
        EXPECT_EQ(c.count(), 1u) << kind;
        EXPECT_FALSE(c.selected()) << kind;
        EXPECT_FALSE(entry(vq::EditCommand::Delete)) << kind;
        vq::select_item(app, c.kind, 1);
        vq::run_edit_menu_command(app, vq::EditCommand::Deselect, nullptr);
        EXPECT_FALSE(c.selected()) << kind;
    }
}

TEST_F(MenuBar, PasteTakesAHandWrittenPayloadAndRefusesAMalformedOne) {
    // Two cabinets in their JSON form, in an envelope written by hand with
    // the three required keys only (no materials, no edge bands).
    vq::App source;
    ASSERT_TRUE(vq::add_cabinet(source, 1));
    ASSERT_TRUE(vq::add_cabinet(source, 3));
    source.project.cabinets[0].name = "Bas collé";
    const nlohmann::json copied = nlohmann::json::parse(
        vq::presse_papiers_text(vq::cabinets_payload(source.project, std::vector<std::uint32_t>{1, 2})));
    const std::string payload = R"({"format":"corvalinde-presse-papiers","version":1,"cabinets":)" +
                                copied.at("cabinets").dump() + "}";
    vq::run_edit_menu_command(app, vq::EditCommand::Paste, payload.c_str());
    ASSERT_EQ(app.project.cabinets.size(), 2u) << app.status_line;
    EXPECT_EQ(app.project.cabinets[0].name, "Bas collé");
    EXPECT_EQ(app.status_line, "2 meubles collés.");
    EXPECT_EQ(vq::selected_cabinet_ids(app).size(), 2u);

    const vq::Project before = app.project;
    vq::run_edit_menu_command(app, vq::EditCommand::Paste, R"({"format":"corvalinde-presse-papiers","version":1)");
    EXPECT_EQ(app.status_line, "Le presse-papiers ne contient pas de meuble copié depuis Corvalinde.");
    EXPECT_TRUE(vq::eq_project(app.project, before));
}

TEST_F(MenuBar, RecentEntriesShowTenAndAMissingOrFolderPathIsGreyed) {
    const auto file = scratch.path() / "Cuisine.quorde";
    std::ofstream(file) << "{}";
    const auto folder = scratch.path() / "dossier.quorde";
    std::filesystem::create_directories(folder);
    app.settings.recent = {file.string(), folder.string(), (scratch.path() / "Perdu.quorde").string(), "/"};
    for (int i = 0; i < 8; ++i) app.settings.recent.push_back("/ailleurs/" + std::to_string(i) + ".quorde");
    const auto checked = [](const std::string& path) { return std::optional<bool>(vq::recent_file_exists(path)); };
    const auto entries = vq::recent_entries(app.settings, checked);
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[0], (vq::RecentEntry{"Cuisine.quorde", file.string(), true}));
    EXPECT_FALSE(entries[1].exists);
    EXPECT_FALSE(entries[2].exists);
    EXPECT_EQ(entries[3].name, "/");

    // Not yet looked at: shown as present until the look ends.
    EXPECT_TRUE(vq::recent_entries(app.settings, [](const std::string&) { return std::nullopt; })[2].exists);

    // Paths compare exactly: another spelling stays.
    app.settings.recent = {"/a/Perdu.quorde", "/a/perdu.quorde", "/a/Perdu.quorde"};
    EXPECT_TRUE(vq::remove_recent_path(app.settings, "/a/Perdu.quorde"));
    EXPECT_EQ(app.settings.recent, std::vector<std::string>{"/a/perdu.quorde"});
}

// In a menu that fits its content, a missing project's whole name stands
// before its "✕", whatever the menu's width was.
TEST_F(MenuBar, AMissingRecentEntryShowsItsWholeNameBeforeItsCross) {
    vq::test::HeadlessUi ui;
    const vq::RecentEntry entry{"Cuisine de la maison de campagne.quorde", "/ailleurs/x.quorde", false};
    ImVec2 start, cross;
    const auto body = [&] {
        ImGui::Begin("##menu_essai", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoDecoration);
        start = ImGui::GetCursorScreenPos();
        vq::recent_file_entry(app, entry);
        cross = ImGui::GetItemRectMin();
        ImGui::End();
    };
    ui.idle(body, 3);
    EXPECT_GE(cross.x, start.x + ImGui::CalcTextSize(entry.name.c_str()).x + ImGui::GetStyle().ItemSpacing.x);
}

// The menu takes its width from its rows: a missing project's row, its name
// and its "✕", must fit the width the menu gave it, or the menu widens by the
// difference in every frame while the pointer moves over it.
TEST_F(MenuBar, TheRecentMenuKeepsItsWidthFromFrameToFrame) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    const vq::RecentEntry missing{"Perdu.quorde", "/ailleurs/Perdu.quorde", false};
    const vq::RecentEntry present{"Cuisine de la maison.quorde", "/ailleurs/Cuisine de la maison.quorde", true};
    float width = 0;
    const auto body = [&] {
        ImGui::Begin("##menu_essai", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoDecoration);
        vq::recent_file_entry(app, missing);
        vq::recent_file_entry(app, present);
        width = ImGui::GetWindowWidth();
        ImGui::End();
    };
    ui.idle(body, 4);
    const float settled = width;
    ui.idle(body, 20);
    EXPECT_EQ(width, settled);
}

// A file's name is the user's own: "##" in it is shown with all that follows
// in its row of the submenu, and two names alike up to it stay two rows,
// each opening its own project.
TEST_F(MenuBar, ARecentNameHoldingTwoHashesIsShownWholeAndOpensItsOwnFile) {
    const std::vector<vq::RecentEntry> entries = {{"Cuisine ##2.quorde", "/ailleurs/Cuisine ##2.quorde", true},
                                                  {"A##1.quorde", "/ailleurs/A##1.quorde", true},
                                                  {"A##2.quorde", "/ailleurs/A##2.quorde", true},
                                                  {"##", "/ailleurs/##", true}};
    // The opening then waits behind the unsaved question, its file named.
    app.modified = true;
    const auto body = [&] {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            vq::recent_file_entry(app, entries[i]);
            ImGui::PopID();
        }
    };
    ui.idle(body);
    const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    for (const vq::RecentEntry& entry : entries) {
        const auto row = std::ranges::find(texts, entry.name, &vq::DrawnText::text);
        ASSERT_TRUE(row != texts.end()) << entry.name;
        app.files_to_open.clear();
        app.pending_action.reset();
        ui.click(ImVec2((row->min.x + row->max.x) / 2, (row->min.y + row->max.y) / 2), body);
        ASSERT_EQ(app.files_to_open.size(), 1u) << entry.name;
        EXPECT_EQ(app.files_to_open[0].path, entry.path);
    }
}

TEST(RecentFileChecks, ALookRunsOffTheCallerAndFollowsTheFile) {
    ScratchFolder scratch{"recent_checks"};
    const auto file = scratch.path() / "projet.quorde";
    std::ofstream(file) << "{}";
    vq::RecentFileChecks checks;
    EXPECT_EQ(checks.exists(file.string(), 0), std::nullopt);  // the first look has only started
    checks.wait_idle();
    EXPECT_EQ(checks.exists(file.string(), 0.5), true);
    std::filesystem::remove(file);
    EXPECT_EQ(checks.exists(file.string(), 0.9), true);  // the last look is still fresh
    EXPECT_EQ(checks.exists(file.string(), 2.0), true);  // a new look starts
    checks.wait_idle();
    EXPECT_EQ(checks.exists(file.string(), 2.1), false);
}

// The system has no thread left for a look: the list goes on without an
// answer, nothing waits for a look that never began, and the look is asked
// for again a second later.
TEST(RecentFileChecks, ALookWithNoThreadIsAskedForAgainLater) {
    ScratchFolder scratch{"recent_checks"};
    const auto file = scratch.path() / "projet.quorde";
    std::ofstream(file) << "{}";
    vq::RecentFileChecks checks;
    {
        const vq::test::ThreadStartsFail no_threads(0);
        EXPECT_NO_THROW(EXPECT_EQ(checks.exists(file.string(), 0), std::nullopt));
    }
    auto idle = std::async(std::launch::async, [&] { checks.wait_idle(); });
    if (idle.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "waits for a look that never began";
        std::_Exit(1);
    }
    EXPECT_EQ(checks.exists(file.string(), 0.5), std::nullopt);  // not asked for again at once
    EXPECT_EQ(checks.exists(file.string(), 1.5), std::nullopt);  // asked for again
    checks.wait_idle();
    EXPECT_EQ(checks.exists(file.string(), 1.6), true);
}

// The export menu runs the documents tab's commands: "DXF de pièces dans un
// dossier…" asks for the folder, writes the files there and tells the
// outcome in the interface language, never the assistant's raw reply.
TEST_F(MenuBar, ThePartDxfEntryAsksForAFolderAndReportsInWords) {
    vq::load_example(app, 0);
    vq::set_interface_language(vq::Language::English);
    const std::filesystem::path folder = scratch.path() / "dxf";
    std::filesystem::create_directories(folder);
    std::vector<vq::FileDialogMode> asked;
    vq::set_file_dialog_hook([&](vq::FileDialogMode mode, const vq::FileDialogOptions&) {
        asked.push_back(mode);
        return std::optional<std::filesystem::path>(folder);
    });
    const std::string status = app.status_line;
    const auto body = [this] { vq::export_menu(app); };
    const bool clicked =
        vq::test::click_item(ui, body, vq::test::top_level_id(ui, vq::menu_text("DXF de pièces dans un dossier…")));
    if (app.pending_hand_operations) vq::answer_hand_operations(app, vq::HandOperationsAnswer::ExportAnyway);
    vq::set_file_dialog_hook({});
    ASSERT_TRUE(clicked);

    EXPECT_EQ(asked, std::vector<vq::FileDialogMode>{vq::FileDialogMode::PickFolder});
    const std::filesystem::path written = vq::part_dxf_folder(folder, app.project.name);
    EXPECT_TRUE(std::filesystem::exists(written / "Rapport.txt"));
    EXPECT_NE(app.export_message.find(" DXF files written to " + written.string()), std::string::npos)
        << app.export_message;
    EXPECT_EQ(app.status_line, status);
}

TEST_F(MenuBar, LanguageChangeTakesEffectAtOnceAndIsSaved) {
    const std::uint64_t counter = app.edit_counter;
    vq::change_interface_language(app, vq::Language::German);
    EXPECT_EQ(vq::interface_language(), vq::Language::German);
    EXPECT_EQ(vq::load_settings().lang, vq::Language::German);
    EXPECT_GT(app.edit_counter, counter);
    EXPECT_EQ(app.guide_language, vq::Language::German);
    ASSERT_FALSE(app.guide.chapters.empty());
}

TEST_F(MenuBar, WorkshopDefaultIsOfferedWhileAValueDiffers) {
    app.project.library.recut_oversize = app.settings.recut_oversize;
    app.project.library.edge_trim = app.settings.edge_trim;
    app.project.library.shelf_clearance = app.settings.shelf_clearance;
    EXPECT_FALSE(vq::workshop_values_differ(app));
    app.project.library.edge_trim = 0.5;
    EXPECT_TRUE(vq::workshop_values_differ(app));
    app.project.library.edge_trim = app.settings.edge_trim;
    app.settings.shelf_clearance = std::nan("");
    app.project.library.shelf_clearance = std::nan("");
    EXPECT_TRUE(vq::workshop_values_differ(app));
}

TEST_F(MenuBar, ProblemReportOpensTheMailLinkAndCopiesTheAddress) {
    const auto bin = scratch.path() / "bin";
    std::filesystem::create_directories(bin);
    const auto record = scratch.path() / "xdg-open.txt";
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record.string() << ".tmp' && mv '" << record.string()
               << ".tmp' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    environment.set("PATH", bin.string() + ":" + std::string(std::getenv("PATH")));
    ui.frame([this] { vq::report_problem(app); });
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record);
    std::string argument;
    std::getline(in, argument);
    EXPECT_TRUE(argument.starts_with("mailto:support@corvalinde.fr?subject=")) << argument;
    EXPECT_STREQ(ImGui::GetClipboardText(), "support@corvalinde.fr");
    ASSERT_EQ(app.notices.size(), 1u);
    EXPECT_NE(app.notices[0].text.find("support@corvalinde.fr"), std::string::npos);
}

// "À propos" appears centred in the main window, though the tool windows'
// area between the side panels is off its centre, and again so when opened
// after it was moved aside.
TEST_F(MenuBar, AboutAppearsCentredInTheMainWindow) {
    ImGui::GetIO().DisplaySize = ImVec2(1500, 900);
    vq::store_central_area({ImVec2(250, 135), ImVec2(1160, 860)});
    const auto body = [this] { vq::show_about_window(app); };
    const auto centre_when_opened = [&] {
        app.show_about_window = true;
        ui.idle(body, 4);
        const ImGuiWindow* about = ImGui::FindWindowByName("###a_propos");
        return about != nullptr ? about->Pos + about->Size * 0.5f : ImVec2(-1, -1);
    };
    const ImVec2 first = centre_when_opened();
    EXPECT_NEAR(first.x, 750, 1);
    EXPECT_NEAR(first.y, 450, 1);
    ui.frame([] { ImGui::SetWindowPos("###a_propos", ImVec2(20, 30)); });
    app.show_about_window = false;
    ui.idle(body);
    const ImVec2 again = centre_when_opened();
    EXPECT_NEAR(again.x, 750, 1);
    EXPECT_NEAR(again.y, 450, 1);
}

TEST(ShortcutTable, KeysOfTheirOwnStayAsWrittenAndModifiersAreTranslated) {
    const auto rows = vq::shortcut_rows();
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_EQ(rows[0].keys, "F1");
    for (const std::size_t i : {0, 7, 8}) EXPECT_EQ(rows[i].written, vq::ShortcutKeys::as_written) << i;
    EXPECT_EQ(rows[7].keys, "H");
    EXPECT_EQ(rows[8].keys, "F");
    EXPECT_EQ(vq::translate(rows[2].keys, vq::Language::English), "Ctrl+S / Ctrl+Shift+S");
    EXPECT_EQ(vq::translate(rows[2].keys, vq::Language::German), "Strg+S / Strg+Umschalt+S");
}

// The File and Edit menus and the shortcuts window, as drawn in German and
// English, name the keys alike: the window lists each menu shortcut as the
// menu shows it, no French key name is left, and the Alt row names the
// layout menu as the menu bar does.
TEST_F(MenuBar, MenusAndTheShortcutsWindowNameTheKeysAlike) {
    struct Case {
        vq::Language language;
        std::vector<std::string> in_both, in_menus, menu_title;
    };
    const Case cases[] = {
        {vq::Language::German,
         {"Strg+N", "Strg+O", "Strg+S", "Strg+Umschalt+S", "Strg+P", "Strg+Z", "Strg+Y", "Strg+D", "Entf", "Esc"},
         {"Strg+X", "Strg+C", "Strg+V", "Strg+A"},
         {"Raumplanung"}},
        {vq::Language::English,
         {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+P", "Ctrl+Z", "Ctrl+Y", "Ctrl+D", "Del", "Esc"},
         {"Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+A"},
         {"Layout"}},
    };
    ASSERT_TRUE(vq::add_cabinet(app, 0));  // a selection: every Edit entry is drawn enabled
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        vq::set_interface_language(c.language);
        const std::string menus = drawn_menu('F') + drawn_menu('E') + drawn_menu(std::nullopt);
        std::string window;
        ui.frame([&] {
            ImGui::LogToBuffer();
            vq::shortcuts_window_body();
            window = GImGui->LogBuffer.c_str();
            ImGui::LogFinish();
        });
        for (const std::string& keys : c.in_both) {
            EXPECT_NE(menus.find(keys), std::string::npos) << keys << " in the menus:\n" << menus;
            EXPECT_NE(window.find(keys), std::string::npos) << keys << " in the window:\n" << window;
        }
        for (const std::string& keys : c.in_menus) EXPECT_NE(menus.find(keys), std::string::npos) << keys;
        for (const std::string_view french : {"Maj", "Suppr", "Échap"}) {
            EXPECT_EQ(menus.find(french), std::string::npos) << french << " in the menus:\n" << menus;
            EXPECT_EQ(window.find(french), std::string::npos) << french << " in the window:\n" << window;
        }
        for (const std::string& title : c.menu_title) {
            EXPECT_NE(menus.find(title), std::string::npos) << title;
            EXPECT_NE(window.find(title), std::string::npos) << title;
        }
    }
}

}  // namespace menu_bar_test
