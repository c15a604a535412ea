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
#include "app/ui/pointer_events.h"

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

// Escape ends the typing and keeps what was typed, which each keystroke has
// already handed on: the toolkit would put back the text the typing began
// with, and a field saved at each keystroke would save that too.
TEST(TextField, EscapeEndsTheTypingAndKeepsTheText) {
    for (const int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        vq::test::HeadlessUi ui;
        std::string iban;
        const auto body = [&] {
            if (kind == 0) vq::text_field("##iban", &iban);
            if (kind == 1) vq::text_field_with_hint("##iban", "IBAN", &iban);
            if (kind == 2) vq::text_field_multiline("##iban", &iban, ImVec2(300, 60));
        };
        ui.idle(body);
        ui.click(ImVec2(250, 10), body);
        ui.type("FR76 1111", body);
        ASSERT_EQ(iban, "FR76 1111");
        ui.press(vq::test::HeadlessUi::escape_key, body);
        ui.idle(body);
        EXPECT_EQ(iban, "FR76 1111");
        EXPECT_EQ(ImGui::GetActiveID(), 0u) << "the typing has ended";
    }
}

// The key queue's receiver as the window's: characters through
// `toolkit_character`, keys straight to the toolkit.
void hand_to_toolkit(const vq::KeyEvent& event) {
    ImGuiIO& io = ImGui::GetIO();
    if (event.kind == vq::KeyEvent::Kind::Character) {
        io.AddInputCharacter(static_cast<unsigned int>(vq::toolkit_character(event.codepoint)));
    } else if (event.kind == vq::KeyEvent::Kind::Key) {
        io.KeysDown[event.key] = event.action != GLFW_RELEASE;
    }
}

// A character above U+FFFF then Backspace, typed in one frame and handed on
// by the key queue as the window hands them. Backspace erases what was
// typed last.
TEST(TextField, ABackspaceTypedRightAfterAPictographErasesIt) {
    using vq::KeyEvent;
    vq::test::HeadlessUi ui;
    std::string name = "Tiroir 📦";
    const auto body = [&] { vq::text_field("##nom", &name); };
    ui.idle(body);
    ui.click(ImVec2(400, 10), body);
    vq::KeyEventQueue queue(hand_to_toolkit);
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

// A character an input method sends (no key's press comes with it), then a
// click on a field above before the next frame, handed on by the key and
// pointer queues as the window hands them: the field being edited has the
// character before the click takes the editing to the other. Given both in
// one frame, the field above, drawn first, would take the editing before the
// one below read the character, and type it itself where it was clicked.
TEST(TextField, ACharacterFromAnInputMethodThenAClickOnAFieldAboveStaysTyped) {
    vq::test::HeadlessUi ui;
    std::string above = "Caisson";
    std::string below = "Tiroir";
    ImVec2 above_at, below_at;
    ImGuiID above_id = 0;
    const auto body = [&] {
        vq::text_field("##dessus", &above);
        above_at = ImGui::GetItemRectMin() + ImVec2(50, 5);
        above_id = ImGui::GetItemID();
        vq::text_field("##dessous", &below);
        below_at = ImGui::GetItemRectMin() + ImVec2(50, 5);
    };
    ui.idle(body);
    ui.click(below_at, body);
    ASSERT_NE(ImGui::GetActiveID(), 0u) << "the field below is being edited";
    vq::KeyEventQueue keys(hand_to_toolkit);
    vq::PointerEventQueue pointer;
    keys.wait_behind([&] { return pointer.first_change_waiting(); });
    pointer.wait_behind([&] { return keys.first_waiting(); });
    keys.push({vq::KeyEvent::Kind::Character, 0, 0, 0, 0, U'é'}, 1);
    pointer.push({vq::PointerEvent::Kind::Move, above_at.x, above_at.y, 0, false}, 2);
    pointer.push({vq::PointerEvent::Kind::Button, 0, 0, 0, true}, 3);
    pointer.push({vq::PointerEvent::Kind::Button, 0, 0, 0, false}, 4);
    for (int frame = 0; frame < 4; ++frame) {
        const vq::PointerFrame seen = pointer.take_frame();
        ImGuiIO& io = ImGui::GetIO();
        if (seen.place) io.MousePos = ImVec2((*seen.place)[0], (*seen.place)[1]);
        io.MouseDown[0] = seen.down[0];
        ui.frame(body);
        keys.frame_read();
    }
    EXPECT_EQ(below, "Tiroiré");
    EXPECT_EQ(above, "Caisson");
    EXPECT_EQ(ImGui::GetActiveID(), above_id) << "the click took the editing to the field above";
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

