// A text field over a name that holds a character above U+FFFF, typed into
// as the window's character callback hands the toolkit a typed character.

#include "app/ui/text_field.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "app/ui/headless_ui.h"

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

}  // namespace text_field_test
