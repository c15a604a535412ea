// The frames the window draws after the last input: the fingerprint of what
// a frame draws, and the rule that asks for one more frame.

#include "app/ui/frame_settling.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ui/headless_ui.h"

namespace frame_settling_test {

using vq::test::HeadlessUi;

// The fingerprint of a frame showing `text` at `at`.
std::uint64_t fingerprint_of(HeadlessUi& ui, const std::string& text, ImVec2 at = ImVec2(10, 10)) {
    ui.frame([&] {
        ImGui::SetCursorPos(at);
        ImGui::TextUnformatted(text.c_str());
    });
    return vq::draw_data_fingerprint(*ImGui::GetDrawData());
}

// The frames the window draws from now on until the rule asks for no other
// (at most 100).
int frames_until_asleep(HeadlessUi& ui, const std::function<void()>& body) {
    vq::FrameSettling settling;
    int frames = 0;
    do {
        ui.frame(body);
        ++frames;
    } while (settling.another_frame(vq::draw_data_fingerprint(*ImGui::GetDrawData()), vq::window_shows_next_frame()) &&
             frames < 100);
    return frames;
}

TEST(FrameSettling, TheFingerprintFollowsWhatIsDrawn) {
    HeadlessUi ui;
    const std::uint64_t count = fingerprint_of(ui, "13 meubles");
    EXPECT_EQ(fingerprint_of(ui, "13 meubles"), count);
    // The same number of glyphs, other glyphs: a count one behind.
    EXPECT_NE(fingerprint_of(ui, "14 meubles"), count);
    // The same glyphs elsewhere: a bar placed once measured.
    EXPECT_NE(fingerprint_of(ui, "13 meubles", ImVec2(40, 10)), count);
}

TEST(FrameSettling, AnotherFrameFollowsInputAndChangeUpToTheLimit) {
    vq::FrameSettling settling;
    EXPECT_FALSE(settling.another_frame(1, false));  // the first frame: nothing to compare
    EXPECT_FALSE(settling.another_frame(1, false));  // unchanged
    // Input asks for the frame that shows its release or its effect.
    EXPECT_TRUE(settling.another_frame(1, true));
    // A changed picture asks for one more, until two frames agree.
    EXPECT_TRUE(settling.another_frame(2, false));
    EXPECT_FALSE(settling.another_frame(2, false));
    // A picture that never settles stops asking after the limit.
    // The limit, a pause, the limit again, a pause.
    constexpr int runs = 2 * (vq::FrameSettling::limit + 1);
    int asked = 0;
    for (int frame = 0; frame < runs; ++frame) asked += settling.another_frame(100 + frame, false) ? 1 : 0;
    EXPECT_EQ(asked, 2 * vq::FrameSettling::limit);
}

TEST(FrameSettling, AWindowHiddenWhileItMeasuresItselfAsksForTheFrameThatShowsIt) {
    struct Case {
        std::string name;
        std::function<void()> open;  // called in the frame where the window appears
    };
    const std::vector<Case> cases = {
        {"a window sized to its contents",
         [] {
             ImGui::Begin("question", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
             ImGui::TextUnformatted("Le projet contient des modifications non enregistrées.");
             ImGui::End();
         }},
        {"a modal popup",
         [] {
             if (!ImGui::IsPopupOpen("choix")) ImGui::OpenPopup("choix");
             if (ImGui::BeginPopupModal("choix", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
                 ImGui::TextUnformatted("Annuler");
                 ImGui::EndPopup();
             }
         }},
    };
    for (const Case& c : cases) {
        HeadlessUi ui;
        bool shown = false;
        const auto body = [&] {
            ImGui::TextUnformatted("Nouveau projet");
            if (shown) c.open();
        };
        ui.idle(body);
        const std::uint64_t before = vq::draw_data_fingerprint(*ImGui::GetDrawData());
        EXPECT_FALSE(vq::window_shows_next_frame()) << c.name;
        shown = true;
        ui.frame(body);
        // The frame where it appears draws what the one before drew: only
        // this tells that another frame is wanted.
        EXPECT_EQ(vq::draw_data_fingerprint(*ImGui::GetDrawData()), before) << c.name;
        EXPECT_TRUE(vq::window_shows_next_frame()) << c.name;
        ui.frame(body);
        EXPECT_NE(vq::draw_data_fingerprint(*ImGui::GetDrawData()), before) << c.name;
        EXPECT_FALSE(vq::window_shows_next_frame()) << c.name;
        ui.frame(body);
        EXPECT_FALSE(vq::window_shows_next_frame()) << c.name;
    }
}

// A scroll area holding child windows below its visible part (the cutting
// plans' side column): those are hidden at every frame for being out of
// sight, and no frame waits for them, so the window sleeps.
TEST(FrameSettling, ChildWindowsScrolledOutOfSightWaitForNoFrame) {
    HeadlessUi ui;
    const auto body = [] {
        ImGui::BeginChild("colonne", ImVec2(300, 200));
        for (int i = 0; i < 40; ++i) ImGui::TextUnformatted("Plan de coupe");
        for (const char* id : {"ordre", "pieces"}) {
            ImGui::BeginChild(id, ImVec2(0, 120));
            ImGui::TextUnformatted("Coupe 1");
            ImGui::EndChild();
        }
        ImGui::EndChild();
    };
    ui.idle(body, 4);
    EXPECT_FALSE(vq::window_shows_next_frame());
    EXPECT_LE(frames_until_asleep(ui, body), 2);
}

// Two items under the resting pointer, one within the other, each with its
// tooltip (a part of the cabinet plan within the column around it): the inner
// one's tooltip replaces the outer one's at every frame. The replaced tooltip
// never shows and waits for no frame, so the window sleeps once the one that
// shows has appeared.
TEST(FrameSettling, ATooltipReplacedInItsFrameWaitsForNoFrame) {
    HeadlessUi ui;
    const auto body = [] {
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImGui::InvisibleButton("colonne", ImVec2(200, 200));
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("Colonne (…)");
        ImGui::SetItemAllowOverlap();
        ImGui::SetCursorScreenPos(ImVec2(at.x + 50, at.y + 50));
        ImGui::InvisibleButton("niche", ImVec2(100, 100));
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("Niche");
    };
    ui.move_mouse(ImVec2(300, 300));
    ui.idle(body);
    ui.move_mouse(ImVec2(100, 100));
    ui.frame(body);
    // The tooltip that shows appears: it is measured in this frame.
    EXPECT_TRUE(vq::window_shows_next_frame());
    EXPECT_LE(frames_until_asleep(ui, body), 2);
}

TEST(FrameSettling, InputIsSeenInTheFrameItArrives) {
    HeadlessUi ui;
    ImGuiIO& io = ImGui::GetIO();
    const auto took_input = [&] {
        bool took = false;
        ImGui::NewFrame();
        took = vq::frame_took_input(io);
        ImGui::Render();
        return took;
    };
    io.MousePos = ImVec2(100, 100);
    took_input();
    EXPECT_FALSE(took_input());
    io.MouseDown[0] = true;
    EXPECT_TRUE(took_input());  // pressed
    EXPECT_FALSE(took_input());  // held
    io.MouseDown[0] = false;
    EXPECT_TRUE(took_input());  // released
    io.KeysDown[HeadlessUi::enter_key] = true;
    EXPECT_TRUE(took_input());
    io.KeysDown[HeadlessUi::enter_key] = false;
    EXPECT_TRUE(took_input());
    io.AddInputCharacter('7');
    EXPECT_TRUE(took_input());
    io.MousePos = ImVec2(120, 100);
    EXPECT_TRUE(took_input());
    EXPECT_FALSE(took_input());
}

}  // namespace frame_settling_test
