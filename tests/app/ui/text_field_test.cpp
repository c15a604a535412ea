// A text field over a name that holds a character above U+FFFF, typed into
// as the window's character callback hands the toolkit a typed character.

#include "app/ui/text_field.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "app/ui/headless_ui.h"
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
            if (const auto queued = vq::toolkit_character(typed)) {
                ImGui::GetIO().AddInputCharacter(static_cast<unsigned int>(*queued));
            }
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
            if (const auto queued = vq::toolkit_character(event.codepoint)) {
                io.AddInputCharacter(static_cast<unsigned int>(*queued));
            } else {
                queue_itself->hold_rest_for_a_frame();
            }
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

}  // namespace text_field_test
