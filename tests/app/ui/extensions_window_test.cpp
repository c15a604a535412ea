// The extensions window drawn by the toolkit without a display: in a narrow
// window, the examples' one-line rows make the lists wider than what is
// seen; an installed extension's description and a folder's error still
// wrap at the visible edge, read whole without scrolling sideways.

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/plugins/command_run.h"
#include "app/plugins/extension_form.h"
#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/extension_windows.h"
#include "app/ui/extensions_window.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/keyboard_shortcuts.h"
#include "app/ui/twin_extensions.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace vq {
namespace extensions_window_test {

using test::without_spaces;

// The program's folders, an extensions folder among them, in a fresh
// folder of their own.
struct Folders {
    explicit Folders(const std::string& name) : scratch(name) {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        environment.set("VQ_EXTENSIONS_DIR", (scratch.path() / "extensions").string());
    }
    test::ScratchFolder scratch;
    test::ScopedEnvironment environment;
};

// The extensions window with its parameter dialog, as each frame draws them,
// at the origin and 900 × 680, the window's own headless toolkit beside it.
struct WindowRun {
    WindowRun() : ui(Theme::Light, test::Fonts::Interface) {
        extension_state(app).extensions_window_open = true;
        ui.idle(body);
    }
    ExtensionsState& state() { return extension_state(app); }
    // A click on the middle of a drawn text.
    void click(const DrawnText& text) { ui.click((text.min + text.max) * 0.5f, body); }
    // The script started by the last click, run to its end.
    void finish_script() {
        ASSERT_TRUE(state().script_run);
        for (int frame = 0; state().script_run && frame < 3000; ++frame) run_extension_frame(app, frame * 0.016);
        ASSERT_FALSE(state().script_run);
    }

    const LanguageOverride french{Language::French};
    test::HeadlessUi ui;
    App app;
    std::function<void()> body = [this] {
        draw_extension_windows(app, 1.0);
        ImGui::SetWindowPos("Extensions###fenetre_extensions", ImVec2(0, 0));
        ImGui::SetWindowSize("Extensions###fenetre_extensions", ImVec2(900, 680));
    };
};

TEST(ExtensionsWindow, LongDescriptionsAndErrorsWrapAtTheListsVisibleEdge) {
    const Folders folders("extensions_window");
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui;
    App app;
    ExtensionsState& state = extension_state(app);
    state.extensions_window_open = true;
    std::string description = "Ajoute au projet une étagère";
    for (int i = 0; i < 6; ++i) description += " réglable en longueur, en profondeur et en épaisseur,";
    std::string error = "casse : Script introuvable :";
    for (int i = 0; i < 4; ++i) error += " script introuvable dans le dossier de cette extension";
    InstalledExtension shelf;
    shelf.manifest.id = "etagere-longue";
    shelf.manifest.name = "Étagère longue";
    shelf.manifest.version = "1.0";
    shelf.manifest.description = description;
    state.registry.entries.push_back(shelf);
    state.registry.errors.push_back(error);
    state.registry.loaded = true;

    const float width = 384;
    ImGui::GetIO().DisplaySize = ImVec2(1000, 2000);
    const auto body = [&] {
        draw_extensions_window(app);
        // The window made narrow, as a user drags it.
        ImGui::SetWindowPos("Extensions###fenetre_extensions", ImVec2(0, 0));
        ImGui::SetWindowSize("Extensions###fenetre_extensions", ImVec2(width, 1900));
    };
    ui.idle(body, 4);
    const std::vector<DrawnText> texts = drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    // Each text's lines, in the order drawn, hold all of its letters: none
    // lies past the list's edge, where the window clips it away. (The
    // error's warning sign goes before it.)
    for (const std::string& whole : {description, error}) {
        const std::string wanted = without_spaces(whole);
        const std::string start = wanted.substr(0, 12);
        const auto first = std::ranges::find_if(
            texts, [&](const DrawnText& text) { return without_spaces(text.text).find(start) != std::string::npos; });
        ASSERT_NE(first, texts.end()) << whole;
        std::string shown;
        for (auto line = first; line != texts.end() && shown.size() < wanted.size(); ++line) {
            EXPECT_LE(line->max.x, width) << line->text;
            shown += without_spaces(line->text);
            if (line == first) shown.erase(0, shown.find(start));
        }
        EXPECT_EQ(shown, wanted);
    }
}

// The height of the window's child area whose name holds `name`.
float child_height(std::string_view name) {
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (std::string_view(window->Name).find(name) != std::string_view::npos) return window->Size.y;
    }
    return 0;
}

TEST(ExtensionsWindow, InAShortWindowTheLogGivesWayToTheLists) {
    const Folders folders("extensions_window_short");
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    App app;
    ExtensionsState& state = extension_state(app);
    state.extensions_window_open = true;
    state.registry.loaded = true;
    // As large as the window can stand in a 960 x 600 screen, and as large
    // as it opens at first.
    for (const ImVec2 size : {ImVec2(525, 400), ImVec2(760, 560)}) {
        const auto body = [&] {
            draw_extensions_window(app);
            ImGui::SetWindowPos("Extensions###fenetre_extensions", ImVec2(0, 0));
            ImGui::SetWindowSize("Extensions###fenetre_extensions", size);
        };
        ui.idle(body, 4);
        const float lists = child_height("##listes_extensions");
        const float log = child_height("##journal_extensions");
        EXPECT_GT(lists, 2 * log) << size.y;
        EXPECT_GE(log, 3 * ImGui::GetTextLineHeightWithSpacing()) << size.y;
    }
}

// Two folders copied by hand hold the same id: "🗑 Désinstaller" on one row
// asks in that row alone, and confirming deletes that row's folder alone.
TEST(ExtensionsWindow, TheRemovalAsksAndDeletesInTheRowClickedWhenTwoFoldersHoldOneId) {
    const Folders folders("extensions_window_same_id");
    const std::filesystem::path extensions = folders.scratch.path() / "extensions";
    test::write_twin_extensions(extensions);
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    App app;
    ExtensionsState& state = extension_state(app);
    state.extensions_window_open = true;
    const auto body = [&] {
        draw_extensions_window(app);
        ImGui::SetWindowPos("Extensions###fenetre_extensions", ImVec2(0, 0));
        ImGui::SetWindowSize("Extensions###fenetre_extensions", ImVec2(900, 680));
    };
    ASSERT_EQ(test::drawn_holding(ui, body, "x4").size(), 2u);
    const auto centre = [](const DrawnText& text) { return (text.min + text.max) * 0.5f; };
    // The rows in the order of their names: the copy's comes second.
    const std::vector<DrawnText> removals = test::drawn_holding(ui, body, "Désinstaller");
    ASSERT_EQ(removals.size(), 2u);
    ui.click(centre(removals[1]), body);
    const std::vector<DrawnText> confirmations = test::drawn_holding(ui, body, "Confirmer la désinstallation");
    ASSERT_EQ(confirmations.size(), 1u);
    EXPECT_GT(confirmations[0].min.y, removals[0].max.y);
    EXPECT_EQ(test::drawn_holding(ui, body, "Désinstaller").size(), 1u);

    ui.click(centre(confirmations[0]), body);
    EXPECT_TRUE(std::filesystem::exists(extensions / "x4" / "extension.json"));
    EXPECT_FALSE(std::filesystem::exists(extensions / "x4copie"));
    ASSERT_EQ(state.registry.entries.size(), 1u);
    EXPECT_EQ(state.registry.entries[0].manifest.name, "Test x4");
    ASSERT_FALSE(app.notices.empty());
    EXPECT_EQ(app.notices.back().text, "Extension désinstallée.");
}

// Two folders copied by hand hold the same id: a command started on a row,
// at once or through its parameter dialog, runs that row's folder's script.
TEST(ExtensionsWindow, ACommandRunsFromTheFolderOfItsRowWhenTwoFoldersHoldOneId) {
    const Folders folders("extensions_window_same_id_run");
    const std::filesystem::path extensions = folders.scratch.path() / "extensions";
    test::write_twin_extensions(extensions, R"([
        {"id": "direct", "label": "Direct", "script": "main.lua"},
        {"id": "reglee", "label": "Réglée", "script": "main.lua",
         "params": [{"id": "n", "label": "N", "type": "integer", "default": 2}]}])");
    WindowRun run;
    ExtensionsState& state = run.state();
    ASSERT_EQ(state.registry.entries.size(), 2u);
    struct Case {
        std::string button;
        std::size_t row;  // in the order of the names: the copy's comes second
        std::string name;
        std::string folder;
    };
    for (const Case& c : {Case{"Direct", 1, "Test x4 copie", "x4copie"}, Case{"Réglée", 1, "Test x4 copie", "x4copie"},
                          Case{"Direct", 0, "Test x4", "x4"}, Case{"Réglée", 0, "Test x4", "x4"}}) {
        SCOPED_TRACE(c.button + " " + c.folder);
        state.extension_log.clear();
        const std::vector<DrawnText> buttons = test::drawn_holding(run.ui, run.body, c.button);
        ASSERT_EQ(buttons.size(), 2u);
        run.click(buttons[c.row]);
        ASSERT_EQ(state.pending_command.has_value(), c.button == "Réglée");
        if (state.pending_command) {
            const std::vector<DrawnText> go = test::drawn_holding(run.ui, run.body, "Exécuter");
            ASSERT_EQ(go.size(), 1u);
            run.click(go[0]);
        }
        ASSERT_NO_FATAL_FAILURE(run.finish_script());
        // The script's notice names the folder it was read from.
        EXPECT_EQ(state.extension_log,
                  (std::vector<std::string>{"▶ " + c.name + " — " + c.button, "   ✔ " + c.folder}));
        run.ui.idle(run.body);
    }
}

// Each command of a row has a button of its own: two commands of the same
// label each run their own script, and a label holding "##" is shown whole.
TEST(ExtensionsWindow, EveryCommandsButtonRunsItsOwnCommand) {
    const Folders folders("extensions_window_same_label");
    const std::filesystem::path extension = folders.scratch.path() / "extensions" / "memes";
    std::filesystem::create_directories(extension);
    std::ofstream(extension / "extension.json") << R"({"id": "memes", "name": "Mêmes", "version": "1.0", "commands": [
        {"id": "a", "label": "Même", "script": "a.lua"}, {"id": "b", "label": "Même", "script": "b.lua"},
        {"id": "c", "label": "Go##caché", "script": "c.lua"}]})";
    for (const char* script : {"a", "b", "c"})
        std::ofstream(extension / (std::string(script) + ".lua"))
            << "function run(p)\n  notify(\"" << script << "\")\nend\n";
    WindowRun run;
    ExtensionsState& state = run.state();
    ASSERT_EQ(state.registry.entries.size(), 1u);
    struct Case {
        std::string button;
        std::size_t index;  // among the buttons of that text
        std::string script;
    };
    for (const Case& c : {Case{"▶ Même", 1, "b"}, Case{"▶ Même", 0, "a"}, Case{"▶ Go##caché", 0, "c"}}) {
        SCOPED_TRACE(c.script);
        state.extension_log.clear();
        std::vector<DrawnText> buttons;
        for (const DrawnText& text : test::drawn_holding(run.ui, run.body, c.button))
            if (text.text == c.button) buttons.push_back(text);
        ASSERT_GT(buttons.size(), c.index);
        run.click(buttons[c.index]);
        ASSERT_NO_FATAL_FAILURE(run.finish_script());
        ASSERT_EQ(state.extension_log.size(), 2u);
        EXPECT_EQ(state.extension_log[1], "   ✔ " + c.script);
        run.ui.idle(run.body);
    }
}

// Escape closes the topmost window among those it closes, and never the
// creation form, whose typed work it would drop without a question: the
// extensions window below the form closes, the form stays as it was.
TEST(ExtensionsWindow, EscapeLeavesTheCreationFormOpenAndClosesTheWindowBelowIt) {
    const Folders folders("extensions_window_escape");
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui;
    App app;
    ExtensionsState& state = extension_state(app);
    state.extensions_window_open = true;
    state.registry.loaded = true;
    state.extension_form = new_extension_form();
    state.extension_form->name = "Étagère sur mesure";
    const auto body = [&] {
        draw_extensions_window(app);
        draw_extension_form(app);
    };
    ui.idle(body, 3);
    const auto escape = [&] {
        ui.frame([&] {
            run_keyboard_shortcuts(app, {KeyPress{GLFW_KEY_ESCAPE, '\0', 0}});
            body();
        });
        ui.frame(body);
    };
    escape();
    EXPECT_FALSE(state.extensions_window_open);
    ASSERT_TRUE(state.extension_form);
    EXPECT_EQ(state.extension_form->name, "Étagère sur mesure");
    escape();
    ASSERT_TRUE(state.extension_form);
    EXPECT_EQ(state.extension_form->name, "Étagère sur mesure");
}

}  // namespace extensions_window_test
}  // namespace vq
