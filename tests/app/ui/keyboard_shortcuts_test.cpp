// The main window's keyboard shortcuts: which press is which shortcut, what
// each does to the session and the window, and the keys they leave to a
// field being typed into, to menus and to windows.

#include "app/ui/keyboard_shortcuts.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/session/clipboard.h"
#include "app/session/edit_commands.h"
#include "app/session/project_files.h"
#include "app/session/scene_item_commands.h"
#include "app/state/app.h"
#include "app/ui/headless_ui.h"
#include "app/ui/tool_window.h"
#include "app/ui/unsaved_changes_prompt.h"
#include "app/ui/welcome_screen.h"
#include "examples/demo_kitchens.h"
#include "finishing/layout_helpers.h"
#include "format/language.h"
#include "model/presse_papiers_json.h"
#include "platform/test_environment.h"

namespace keyboard_shortcuts_test {

using vq::KeyPress;
using vq::Shortcut;
using vq::ShortcutRequest;

constexpr int ctrl = GLFW_MOD_CONTROL, shift = GLFW_MOD_SHIFT;

KeyPress letter(char c, int mods = 0) { return {GLFW_KEY_A + (c - 'A'), c, mods}; }
KeyPress key(int glfw_key, int mods = 0) { return {glfw_key, '\0', mods}; }

TEST(ShortcutOf, KeysGiveTheShortcutsTheMenusShow) {
    struct Case {
        KeyPress press;
        std::optional<ShortcutRequest> request;
    };
    const Case cases[] = {
        {letter('N', ctrl), ShortcutRequest{Shortcut::New}},
        {letter('O', ctrl), ShortcutRequest{Shortcut::Open}},
        {letter('S', ctrl), ShortcutRequest{Shortcut::Save}},
        {letter('S', ctrl | shift), ShortcutRequest{Shortcut::SaveAs}},
        {letter('P', ctrl), ShortcutRequest{Shortcut::Print}},
        {letter('Z', ctrl), ShortcutRequest{Shortcut::Undo}},
        {letter('Y', ctrl), ShortcutRequest{Shortcut::Redo}},
        {letter('X', ctrl), ShortcutRequest{Shortcut::Cut}},
        {letter('C', ctrl), ShortcutRequest{Shortcut::Copy}},
        {letter('V', ctrl), ShortcutRequest{Shortcut::Paste}},
        {letter('A', ctrl), ShortcutRequest{Shortcut::SelectAll}},
        {letter('D', ctrl), ShortcutRequest{Shortcut::Duplicate}},
        {key(GLFW_KEY_DELETE), ShortcutRequest{Shortcut::Delete}},
        {letter('H'), ShortcutRequest{Shortcut::ToggleHide}},
        {letter('F'), ShortcutRequest{Shortcut::Frame}},
        {key(GLFW_KEY_ESCAPE), ShortcutRequest{Shortcut::Escape}},
        {key(GLFW_KEY_F1), ShortcutRequest{Shortcut::Guide}},
        // The tabs in their order: 3-D, front, top, side, part, cut list, cutting plans, documents.
        {key(GLFW_KEY_1, ctrl), ShortcutRequest{Shortcut::ShowTab, 0}},
        {key(GLFW_KEY_3, ctrl), ShortcutRequest{Shortcut::ShowTab, 2}},
        {key(GLFW_KEY_8, ctrl), ShortcutRequest{Shortcut::ShowTab, 7}},
        {key(GLFW_KEY_KP_5, ctrl), ShortcutRequest{Shortcut::ShowTab, 4}},
        {key(GLFW_KEY_9, ctrl), std::nullopt},
        {key(GLFW_KEY_3), std::nullopt},
        // The letter of the user's layout counts, not the key's place: Z on
        // a French keyboard stands where W stands on a US one.
        {{GLFW_KEY_W, 'Z', ctrl}, ShortcutRequest{Shortcut::Undo}},
        {{GLFW_KEY_Z, 'W', ctrl}, std::nullopt},
        // Other modifiers make other keys, which are not shortcuts.
        {letter('Z', ctrl | shift), std::nullopt},
        {letter('S', ctrl | GLFW_MOD_ALT), std::nullopt},
        {letter('D', ctrl | GLFW_MOD_SUPER), std::nullopt},
        {letter('F', GLFW_MOD_ALT), std::nullopt},  // the Fichier menu's access key
        {letter('H', shift), std::nullopt},
        {letter('H', ctrl), std::nullopt},
        {key(GLFW_KEY_DELETE, shift), std::nullopt},
        {key(GLFW_KEY_F1, ctrl), std::nullopt},
        {letter('S'), std::nullopt},
        {key(GLFW_KEY_RIGHT), std::nullopt},  // the views' own
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vq::shortcut_of(c.press), c.request)
            << "key " << c.press.key << " letter " << c.press.letter << " mods " << c.press.mods;
    }
}

class KeyboardShortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
        environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
        app.project = vq::demo_kitchen();
        app.saved_project = app.project;
        app.history = vq::History(app.project);
        vq::refresh_after_edit(app);
        app.system_clipboard.set = [this](const std::string& text) { system_text = text; };
        app.system_clipboard.get = [this] { return std::optional<std::string>(system_text); };
        select(first_id());
    }
    std::uint32_t first_id() const { return app.project.cabinets.front().id; }
    void select(std::uint32_t id) {
        app.selection = id;
        app.multi_selection.clear();
    }
    // One frame that runs the presses, then draws `body`.
    void keys(std::vector<KeyPress> presses, const std::function<void()>& body = [] {}) {
        ui.frame([&] {
            vq::run_keyboard_shortcuts(app, presses);
            body();
        });
    }
    std::size_t cabinets() const { return app.project.cabinets.size(); }

    vq::test::ScratchFolder scratch{"keyboard_shortcuts"};
    vq::test::ScopedEnvironment environment;
    vq::LanguageOverride french{vq::Language::French};
    vq::test::HeadlessUi ui;
    vq::App app;
    std::string system_text;
};

TEST_F(KeyboardShortcuts, EditingKeysActOnTheSelectionThroughTheUndoHistoryAndTheSystemClipboard) {
    const std::size_t count = cabinets();
    const vq::Project original = app.project;

    keys({letter('D', ctrl)});
    ASSERT_EQ(cabinets(), count + 1);
    const std::uint32_t copy = app.project.cabinets.back().id;
    EXPECT_EQ(app.selection, copy);
    keys({key(GLFW_KEY_DELETE)});
    EXPECT_EQ(cabinets(), count);
    EXPECT_FALSE(app.selection);
    EXPECT_TRUE(vq::eq_project(app.project, original));
    keys({letter('Z', ctrl)});
    EXPECT_EQ(app.project.cabinets.back().id, copy);
    keys({letter('Z', ctrl), letter('Y', ctrl)});  // two in one frame, in order
    EXPECT_EQ(cabinets(), count + 1);
    keys({letter('Z', ctrl), letter('Z', ctrl)});
    EXPECT_TRUE(vq::eq_project(app.project, original));

    select(first_id());
    keys({letter('C', ctrl)});
    EXPECT_EQ(system_text,
              vq::presse_papiers_text(vq::cabinets_payload(app.project, std::vector<std::uint32_t>{first_id()})));
    // What another window put there is pasted, not the program's own copy.
    const std::uint32_t last = app.project.cabinets.back().id;
    system_text = vq::presse_papiers_text(vq::cabinets_payload(app.project, std::vector<std::uint32_t>{last}));
    keys({letter('V', ctrl)});
    ASSERT_EQ(cabinets(), count + 1);
    EXPECT_EQ(app.project.cabinets.back().name, vq::copy_name(original.cabinets.back().name));
    keys({letter('X', ctrl)});
    EXPECT_EQ(cabinets(), count);

    keys({letter('A', ctrl)});
    EXPECT_EQ(vq::selected_cabinet_ids(app).size(), count);
    select(first_id());
    keys({letter('H')});
    EXPECT_TRUE(app.hidden_items.contains(first_id()));
    keys({letter('H')});
    EXPECT_FALSE(app.hidden_items.contains(first_id()));
    const vq::OrbitCamera before = app.camera;
    keys({letter('F')});
    EXPECT_NE(app.camera.target, before.target);
}

// An appliance or a decor object selected alone: Ctrl+D and Suppr do what
// the 3-D view's bar over it names them for, the copy selected and then
// deleted.
TEST_F(KeyboardShortcuts, DuplicateAndDeleteKeysActOnTheApplianceOrDecorObjectSelectedAlone) {
    vq::DecorObject vase;
    vase.id = 1;
    vase.name = "Vase";
    vase.position = {1000, 0, 1000};
    app.project.decor = {vase};
    app.project.appliances = {vq::default_appliance(1, vq::ApplianceKind::Fridge)};
    struct Case {
        vq::ItemKind kind;
        std::uint32_t id;
        std::function<std::size_t()> count;
        std::function<std::optional<std::uint32_t>()> selected;
    };
    const Case cases[] = {
        {vq::ItemKind::Appliance, 1, [&] { return app.project.appliances.size(); },
         [&] { return app.selected_appliance; }},
        {vq::ItemKind::Decor, vase.id, [&] { return app.project.decor.size(); }, [&] { return app.selected_decor; }},
    };
    for (const Case& c : cases) {
        const vq::Project before = app.project;
        const std::size_t count = c.count();
        vq::select_item(app, c.kind, c.id);
        ASSERT_FALSE(app.selection);
        keys({letter('D', ctrl)});
        EXPECT_EQ(c.count(), count + 1) << static_cast<int>(c.kind);
        ASSERT_TRUE(c.selected());
        EXPECT_NE(*c.selected(), c.id);
        keys({key(GLFW_KEY_DELETE)});
        EXPECT_EQ(c.count(), count);
        EXPECT_FALSE(c.selected());
        EXPECT_TRUE(vq::eq_project(app.project, before)) << static_cast<int>(c.kind);
        EXPECT_EQ(cabinets(), before.cabinets.size());
    }
}

TEST_F(KeyboardShortcuts, FileKeysTabsPrintAndGuide) {
    keys({key(GLFW_KEY_3, ctrl)});
    EXPECT_EQ(app.central_tab, vq::CentralTab::Top);
    keys({key(GLFW_KEY_8, ctrl)});
    EXPECT_EQ(app.central_tab, vq::CentralTab::Documents);
    keys({letter('P', ctrl), key(GLFW_KEY_F1)});
    EXPECT_TRUE(app.print_window_open);
    EXPECT_TRUE(app.guide_open);

    // Saved to its file, the unsaved mark gone.
    app.project_path = scratch.path() / "cuisine.quorde";
    app.project.cabinets.pop_back();
    ASSERT_TRUE(vq::has_unsaved_changes(app));
    keys({letter('S', ctrl)});
    EXPECT_TRUE(std::filesystem::exists(*app.project_path));
    EXPECT_FALSE(vq::has_unsaved_changes(app));

    // With unsaved changes, a new project or another file waits for the answer.
    app.project.cabinets.pop_back();
    const vq::Project changed = app.project;
    keys({letter('N', ctrl)});
    EXPECT_EQ(app.pending_action, vq::PendingAction(vq::PendingAction::Kind::NewProject));
    keys({letter('O', ctrl)});
    EXPECT_EQ(app.pending_action, vq::PendingAction(vq::PendingAction::Kind::OpenProject));
    EXPECT_TRUE(vq::eq_project(app.project, changed));
    // Without, the new project comes at once.
    app.pending_action.reset();
    app.saved_project = app.project;
    keys({letter('N', ctrl)});
    EXPECT_TRUE(app.project.cabinets.empty());
    EXPECT_FALSE(app.pending_action);
}

// The welcome screen stands over the dimmed window as a modal does: no key
// but F1 reaches the project, the views or the windows behind it. A menu
// open over it is closed by a first Escape, the screen by a second.
TEST_F(KeyboardShortcuts, NoKeyReachesWhatTheWelcomeScreenCovers) {
    app.show_welcome = true;
    bool menu = false;
    const auto welcome = [&] {
        if (menu) {
            ImGui::OpenPopup("menu");
            menu = false;
        }
        if (ImGui::BeginPopup("menu")) ImGui::EndPopup();
        vq::show_welcome_screen(app);
    };
    const auto escape = [&] {
        ImGui::GetIO().KeyMap[ImGuiKey_Escape] = vq::test::HeadlessUi::escape_key;
        ui.press(vq::test::HeadlessUi::escape_key, [&] {
            vq::run_keyboard_shortcuts(app, {key(GLFW_KEY_ESCAPE)});
            welcome();
        });
    };
    ui.idle(welcome);
    menu = true;  // opened once the screen is shown, as Alt+F opens one
    ui.frame(welcome);
    ASSERT_TRUE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel));
    escape();
    EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel));
    EXPECT_TRUE(app.show_welcome);
    ui.idle(welcome);
    escape();
    EXPECT_FALSE(app.show_welcome);

    app.show_welcome = true;
    const vq::Project before = app.project;
    keys({letter('D', ctrl), key(GLFW_KEY_DELETE), letter('Z', ctrl), letter('H'), letter('A', ctrl),
          letter('N', ctrl), letter('P', ctrl), key(GLFW_KEY_3, ctrl), key(GLFW_KEY_F1), key(GLFW_KEY_ESCAPE)});
    EXPECT_TRUE(vq::eq_project(app.project, before));
    EXPECT_EQ(app.selection, first_id());
    EXPECT_TRUE(app.hidden_items.empty());
    EXPECT_FALSE(app.pending_action);
    EXPECT_FALSE(app.print_window_open);
    EXPECT_EQ(app.central_tab, vq::CentralTab::View3D);
    EXPECT_TRUE(app.guide_open);
    app.show_welcome = false;
    keys({letter('D', ctrl)});
    EXPECT_EQ(cabinets(), before.cabinets.size() + 1);
}

TEST_F(KeyboardShortcuts, KeysTypedIntoAFieldStayInTheFieldButF1) {
    std::string text = "600";
    const auto field = [&] {
        ImGui::SetCursorPos(ImVec2(10, 10));
        ImGui::InputText("##champ", text.data(), text.size() + 1);
    };
    keys({letter('D', ctrl)});  // something to undo
    const std::size_t count = cabinets();
    ui.click(ImVec2(20, 15), field);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    keys({letter('Z', ctrl), key(GLFW_KEY_DELETE), letter('H'), key(GLFW_KEY_3, ctrl), key(GLFW_KEY_F1)}, field);
    EXPECT_EQ(cabinets(), count);
    EXPECT_TRUE(app.hidden_items.empty());
    EXPECT_EQ(app.central_tab, vq::CentralTab::View3D);
    EXPECT_TRUE(app.guide_open);

    ui.click(ImVec2(600, 400), field);  // the field left
    ui.frame(field);
    ASSERT_FALSE(ImGui::GetIO().WantTextInput);
    keys({letter('Z', ctrl)}, field);
    EXPECT_EQ(cabinets(), count - 1);
}

// A list or menu open takes the keys as a field does: nothing behind it is
// deleted, undone or hidden, and F1 still opens the guide.
TEST_F(KeyboardShortcuts, KeysPressedWhileAListIsOpenActOnNothingBehindItButF1) {
    int choice = 0;
    const auto list = [&] {
        ImGui::SetCursorPos(ImVec2(10, 10));
        ImGui::SetNextItemWidth(200);
        ImGui::Combo("##liste", &choice, "Vissé\0Collé\0");
    };
    keys({letter('D', ctrl)});  // something to undo
    const std::size_t count = cabinets();
    const std::optional<std::uint32_t> selected = app.selection;
    ui.click(ImVec2(20, 15), list);
    ui.frame(list);
    ASSERT_TRUE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel));
    keys({key(GLFW_KEY_DELETE), letter('Z', ctrl), letter('H'), key(GLFW_KEY_3, ctrl), key(GLFW_KEY_F1)}, list);
    EXPECT_EQ(cabinets(), count);
    EXPECT_TRUE(app.hidden_items.empty());
    EXPECT_EQ(app.central_tab, vq::CentralTab::View3D);
    EXPECT_TRUE(app.guide_open);
    EXPECT_EQ(app.selection, selected);

    keys({key(GLFW_KEY_ESCAPE)}, list);  // the list closes
    ui.frame(list);
    keys({key(GLFW_KEY_DELETE)}, list);
    EXPECT_EQ(cabinets(), count - 1);
}

// While the pointer holds a drag, Ctrl+Z and Ctrl+Y wait: the gesture writes
// its change from where it began at each frame, over what they took back.
TEST_F(KeyboardShortcuts, UndoAndRedoWaitForTheDragThePointerHolds) {
    const auto canvas = [] {
        ImGui::SetCursorPos(ImVec2(10, 10));
        ImGui::InvisibleButton("##vue", ImVec2(200, 100));
    };
    keys({letter('D', ctrl)});  // something to undo
    const std::size_t count = cabinets();
    ui.move_mouse(ImVec2(50, 50));
    ui.frame(canvas);
    ui.mouse_button(true);
    ui.frame(canvas);
    ui.move_mouse(ImVec2(60, 55));
    ui.frame(canvas);
    ASSERT_NE(ImGui::GetActiveID(), 0u);
    keys({letter('Z', ctrl)}, canvas);
    EXPECT_EQ(cabinets(), count);
    keys({letter('Y', ctrl)}, canvas);
    EXPECT_EQ(cabinets(), count);

    ui.mouse_button(false);
    ui.frame(canvas);
    ui.frame(canvas);
    keys({letter('Z', ctrl)}, canvas);
    EXPECT_EQ(cabinets(), count - 1);
}

TEST_F(KeyboardShortcuts, EscapeClosesAnOpenMenuThenTheTopmostWindowThenClearsTheSelection) {
    bool first = true, second = true, menu = false;
    const auto windows = [&] {
        ImGui::End();  // out of the test's window, to draw beside it
        if (menu) {
            ImGui::OpenPopup("menu");
            menu = false;
        }
        if (ImGui::BeginPopup("menu")) {
            ImGui::TextUnformatted("entrée");
            ImGui::EndPopup();
        }
        for (auto [title, open] : {std::pair{"Première", &first}, std::pair{"Seconde", &second}}) {
            if (!*open) continue;
            ImGui::SetNextWindowPos(ImVec2(100, 100));
            vq::begin_closable_window(title, open);
            ImGui::End();
        }
        ImGui::Begin("essai");
    };
    ui.idle(windows);
    menu = true;
    ui.frame(windows);
    ASSERT_TRUE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel));
    keys({key(GLFW_KEY_ESCAPE)}, windows);
    EXPECT_FALSE(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel));
    EXPECT_TRUE(first && second);

    // The later window stands above the earlier one.
    keys({key(GLFW_KEY_ESCAPE)}, windows);
    ui.frame(windows);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    keys({key(GLFW_KEY_ESCAPE)}, windows);
    ui.frame(windows);
    EXPECT_FALSE(first);
    EXPECT_EQ(app.selection, first_id());
    keys({key(GLFW_KEY_ESCAPE)}, windows);
    EXPECT_FALSE(app.selection);
}

// The unsaved-changes question stands above the windows open when it is
// asked: Escape drops it as "Annuler" does, and leaves the project, the
// window below and the selection as they were; the next Escape closes that
// window.
TEST_F(KeyboardShortcuts, EscapeDropsTheUnsavedChangesQuestionBeforeTheWindowBelowIt) {
    bool materials = true;
    const auto windows = [&] {
        ImGui::End();  // out of the test's window, to draw beside it
        if (materials) {
            ImGui::SetNextWindowPos(ImVec2(100, 100));
            vq::begin_closable_window("Gestion des matériaux", &materials);
            ImGui::End();
        }
        vq::show_unsaved_changes_prompt(app);
        ImGui::Begin("essai");
    };
    ui.idle(windows);
    app.project.cabinets.pop_back();
    const vq::Project changed = app.project;
    keys({letter('N', ctrl)}, windows);
    ASSERT_EQ(app.pending_action, vq::PendingAction(vq::PendingAction::Kind::NewProject));
    keys({key(GLFW_KEY_ESCAPE)}, windows);
    EXPECT_FALSE(app.pending_action);
    EXPECT_TRUE(vq::eq_project(app.project, changed));
    EXPECT_TRUE(vq::has_unsaved_changes(app));
    EXPECT_TRUE(materials);
    EXPECT_EQ(app.selection, first_id());
    keys({key(GLFW_KEY_ESCAPE)}, windows);
    ui.frame(windows);
    EXPECT_FALSE(materials);
    EXPECT_EQ(app.selection, first_id());
}

// A click right after Escape closed a window, as a quick hand's comes in
// the very next frame on a busy window, reaches what the window covered:
// the toolkit finds the window under the pointer among those of the frame
// before, where the closing window was still shown. A closable window and
// the unsaved-changes question.
TEST_F(KeyboardShortcuts, AClickRightAfterEscapeClosedAWindowReachesWhatItCovered) {
    bool materials = false;
    int clicks = 0;
    ImVec2 under;
    const auto windows = [&] {
        ImGui::End();  // out of the test's window, to draw beside it
        if (materials) {
            ImGui::SetNextWindowPos(ImVec2(100, 100));
            vq::begin_closable_window("Gestion des matériaux", &materials);
            ImGui::Dummy(ImVec2(200, 100));
            ImGui::End();
        }
        vq::show_unsaved_changes_prompt(app);
        ImGui::Begin("essai");
        ImGui::SetCursorScreenPos(ImVec2(under.x - 5, under.y - 5));
        if (ImGui::Button("Dessous", ImVec2(10, 10))) ++clicks;
    };
    app.project.cabinets.pop_back();
    for (const bool question : {false, true}) {
        SCOPED_TRACE(question ? "the unsaved-changes question" : "a closable window");
        clicks = 0;
        if (question) {
            keys({letter('N', ctrl)}, windows);
            ASSERT_TRUE(app.pending_action);
            under = ImGui::GetMainViewport()->GetCenter();
        } else {
            materials = true;
            under = ImVec2(200, 150);
        }
        ui.move_mouse(ImVec2(880, 590));
        ui.idle(windows);
        keys({key(GLFW_KEY_ESCAPE)}, windows);
        ASSERT_FALSE(materials || app.pending_action);
        ui.move_mouse(under);
        ui.mouse_button(true);
        ui.frame(windows);
        ui.mouse_button(false);
        ui.frame(windows);
        EXPECT_EQ(clicks, 1);
    }
}

}  // namespace keyboard_shortcuts_test
