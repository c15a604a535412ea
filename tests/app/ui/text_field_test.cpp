// A text field over a name that holds a character above U+FFFF, typed into
// as the window's character callback hands the toolkit a typed character.

#include "app/ui/text_field.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "app/ui/headless_ui.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/key_events.h"

namespace text_field_test {

TEST(TextField, TheCharactersTypedInOneFrameComeBackAsTypedInTheirOrder) {
    struct Case {
        std::u32string typed;  // in one frame
        const char* name;      // the name after it
    };
    const Case cases[] = {
        {U"x", "Tiroir 📦x"},
        {U"🗑", "Tiroir 📦🗑"},
        {U"𪚥", "Tiroir 📦𪚥"},
        {U"\uE00F", "Tiroir 📦\uE00F"},  // a Private Use character, not the package's stand-in
        {U"🗑x", "Tiroir 📦🗑x"},
        {U"a🗑b𪚥c", "Tiroir 📦a🗑b𪚥c"},
    };
    for (const Case& c : cases) {
        vq::test::HeadlessUi ui;
        std::string name = "Tiroir 📦";
        const auto body = [&] { vq::text_field("##nom", &name); };
        ui.idle(body);
        // A click past the text's end puts the cursor there.
        ui.click(ImVec2(400, 10), body);
        EXPECT_EQ(name, "Tiroir 📦");
        for (const char32_t typed : c.typed) {
            ImGui::GetIO().AddInputCharacter(static_cast<unsigned int>(vq::toolkit_character(typed)));
        }
        ui.idle(body);
        EXPECT_EQ(name, c.name);
    }
}

// A character above U+FFFF then Backspace, typed in one frame and handed on
// by the key queue as the window hands them: the characters through
// `toolkit_character`, the receiver holding the rest for a frame when the
// field inserts one itself. Backspace erases what was typed last.
TEST(TextField, ABackspaceTypedRightAfterAPictographErasesIt) {
    using vq::KeyEvent;
    vq::test::HeadlessUi ui;
    std::string name = "Tiroir 📦";
    const auto body = [&] { vq::text_field("##nom", &name); };
    ui.idle(body);
    ui.click(ImVec2(400, 10), body);
    vq::KeyEventQueue* queue_itself = nullptr;
    vq::KeyEventQueue queue([&](const KeyEvent& event) {
        ImGuiIO& io = ImGui::GetIO();
        if (event.kind == KeyEvent::Kind::Character) {
            const char32_t queued = vq::toolkit_character(event.codepoint);
            if (queued == vq::stand_in_typed) queue_itself->hold_rest_for_a_frame();
            io.AddInputCharacter(static_cast<unsigned int>(queued));
        } else if (event.kind == KeyEvent::Kind::Key) {
            io.KeysDown[event.key] = event.action != GLFW_RELEASE;
        }
    });
    queue_itself = &queue;
    const int backspace = vq::test::HeadlessUi::backspace_key;
    queue.push({KeyEvent::Kind::Character, 0, 0, 0, 0, U'🗑'}, 1);
    queue.push({KeyEvent::Kind::Key, backspace, 0, GLFW_PRESS, 0, 0}, 2);
    queue.push({KeyEvent::Kind::Key, backspace, 0, GLFW_RELEASE, 0, 0}, 3);
    for (int frame = 0; frame < 4; ++frame) {
        ui.idle(body, 1);
        queue.frame_read();
    }
    EXPECT_EQ(name, "Tiroir 📦");
}

// The field's own undo and redo take a pictograph back as any typed
// character, and the text before it with it.
TEST(TextField, UndoAndRedoTakeAPictographAsAnyTypedCharacter) {
    constexpr int z_key = 5, y_key = 6, a_key = 7, home_key = 8;
    struct Edit {
        int key = -1;
        bool ctrl = false;
        char32_t typed = 0;
    };
    const auto key = [](int k) { return Edit{k, false, 0}; };
    const auto ctrl = [](int k) { return Edit{k, true, 0}; };
    const auto type = [](char32_t c) { return Edit{-1, false, c}; };
    struct Case {
        const char* name;
        std::vector<Edit> edits;  // in "abc", the cursor at its end
        const char* after;
    };
    const Case cases[] = {
        {"typed, then undone", {type(U'🗑'), ctrl(z_key)}, "abc"},
        {"typed, undone, then redone", {type(U'🗑'), ctrl(z_key), ctrl(y_key)}, "abc🗑"},
        // As for a letter, the selection's erasing is a step of its own.
        {"typed over the whole text selected, then undone", {ctrl(a_key), type(U'🗑'), ctrl(z_key)}, ""},
        {"typed over the whole text selected, then undone twice",
         {ctrl(a_key), type(U'🗑'), ctrl(z_key), ctrl(z_key)}, "abc"},
        {"a Backspace, then typed at the start, then undone",
         {key(vq::test::HeadlessUi::backspace_key), key(home_key), type(U'🗑'), ctrl(z_key)}, "ab"},
        {"a Backspace, then typed at the start, then both undone",
         {key(vq::test::HeadlessUi::backspace_key), key(home_key), type(U'🗑'), ctrl(z_key), ctrl(z_key)}, "abc"},
    };
    for (const Case& c : cases) {
        vq::test::HeadlessUi ui;
        ImGuiIO& io = ImGui::GetIO();
        io.KeyMap[ImGuiKey_Z] = z_key;
        io.KeyMap[ImGuiKey_Y] = y_key;
        io.KeyMap[ImGuiKey_A] = a_key;
        io.KeyMap[ImGuiKey_Home] = home_key;
        std::string name = "abc";
        const auto body = [&] { vq::text_field("##nom", &name); };
        ui.idle(body);
        ui.click(ImVec2(400, 10), body);
        for (const Edit& edit : c.edits) {
            if (edit.typed != 0) {
                io.AddInputCharacter(static_cast<unsigned int>(vq::toolkit_character(edit.typed)));
                ui.idle(body, 1);
            } else {
                io.KeyCtrl = edit.ctrl;
                ui.press(edit.key, body);
                io.KeyCtrl = false;
            }
            ui.idle(body, 1);
        }
        EXPECT_EQ(name, c.after) << c.name;
    }
}

// A pictograph typed while no field is active is dropped, as the toolkit
// drops a letter then: the next one typed into a field is that one.
TEST(TextField, APictographTypedWithNoFieldActiveIsNotTypedLater) {
    vq::test::HeadlessUi ui;
    std::string name = "Tiroir ";
    bool field_shown = false;
    const auto body = [&] {
        if (field_shown) vq::text_field("##nom", &name);
    };
    ui.idle(body);
    ImGui::GetIO().AddInputCharacter(static_cast<unsigned int>(vq::toolkit_character(U'🗑')));
    ui.idle(body);
    field_shown = true;
    ui.idle(body);
    ui.click(ImVec2(400, 10), body);
    ImGui::GetIO().AddInputCharacter(static_cast<unsigned int>(vq::toolkit_character(U'𪚥')));
    ui.idle(body);
    EXPECT_EQ(name, "Tiroir 𪚥");
}

// The toolkit's fields over a character buffer hold no stand-in: a
// pictograph typed into one is dropped, what is typed around it kept.
TEST(TextField, AFieldOverABufferDropsAPictographTyped) {
    vq::test::HeadlessUi ui;
    char buffer[16] = "ab";
    const auto body = [&] {
        ImGui::InputText("##code", buffer, sizeof buffer, ImGuiInputTextFlags_CallbackCharFilter,
                         vq::drop_stand_ins_typed);
    };
    ui.idle(body);
    ui.click(ImVec2(400, 10), body);
    for (const char32_t typed : std::u32string(U"c🗑d")) {
        ImGui::GetIO().AddInputCharacter(static_cast<unsigned int>(vq::toolkit_character(typed)));
    }
    ui.idle(body);
    EXPECT_STREQ(buffer, "abcd");
}

}  // namespace text_field_test

