// The real program under a virtual display on the demonstration kitchen,
// with an assistant beside it calling the running program's MCP server
// through the official MCP client: an offcut the assistant adds to the stock
// is in the offcut stock window opened after from the ribbon, read through
// the texts each frame draws (VQ_TEXTES).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ui/assistant_run.h"
#include "app/ui/display_run.h"
#include "app/ui/drawn_frame.h"
#include "model/materials.h"

namespace offcut_stock_assistant_window_test {

using nlohmann::json;
using vq::test::FrameText;

class OffcutStockFromAssistant : public vq::test::AssistantOnKitchen {
protected:
    OffcutStockFromAssistant() : AssistantOnKitchen("offcut_stock_assistant_window") {}
};

// The assistant adds an offcut of a material whose name is too long for its
// column, then the window is opened by the ribbon's « Chutes »: its row shows
// the name shortened, whole in its hover text, and the number, the size, the
// place and the origin whole beside it. The grid never draws the name as
// stored, so a row looked for by that name is never found.
TEST_F(OffcutStockFromAssistant, TheAddedOffcutShowsInTheWindowItsLongMaterialNameShortened) {
    const std::string name = "Panneau mélaminé chêne de Bourgogne brossé naturel, qualité ébénisterie, 19 mm";
    vq::PanelMaterial material = project.library.panels.at(0);
    material.name = name;
    project.library.panels.push_back(material);
    project.nesting.stock.clear();
    const auto values = run_on_kitchen(
        {{"add",
          vq::test::client_call(
              "offcut_stock",
              {{"action", "add"}, {"material", name}, {"length", 1240}, {"width", 610}, {"location", "Rack B"}})}},
        "", R"sh(
assistant add
click_on "Chutes"; aside
drawn "Panneau mélaminé" || missing="$missing|Panneau mélaminé"
rest
cp "$T" "$WORK/grid.txt"
point_at "Panneau mélaminé"
echo "hover=$(hover ' ')"
end_run
)sh");
    using vq::test::value_of;
    ASSERT_EQ(value_of(values, "done"), "yes");
    EXPECT_EQ(value_of(values, "missing"), "");
    std::ifstream replied(work.path() / "add.reply.json");
    const json replies = json::parse(replied, nullptr, false);
    ASSERT_TRUE(replies.is_array() && replies.size() == 2) << replies;
    EXPECT_EQ(replies[1]["isError"], false) << replies[1];

    const vq::test::DrawnFrame frame = vq::test::read_drawn_frame(work.path() / "grid.txt");
    const vq::test::FrameWindow* window = vq::test::window_named(frame, "Stock de chutes");
    ASSERT_NE(window, nullptr) << "the offcut stock window opened";
    const auto drawn_whole = [&](const std::string& text) {
        return std::ranges::any_of(frame.texts, [&](const FrameText& drawn) {
            return drawn.text == text && vq::test::inside(drawn, *window) && !drawn.cut_sideways && !drawn.covered;
        });
    };
    for (const char* whole : {"1 chute(s), 0,76 m²", "1", "1 240 × 610", "Rack B", "Cuisine"}) {
        EXPECT_TRUE(drawn_whole(whole)) << whole << " not drawn whole in the window";
    }
    EXPECT_FALSE(drawn_whole(name)) << "the name is drawn as stored, wider than its column";
    const auto shortened = std::ranges::find_if(frame.texts, [&](const FrameText& drawn) {
        return drawn.text.starts_with("Panneau mélaminé") && vq::test::inside(drawn, *window);
    });
    ASSERT_NE(shortened, frame.texts.end()) << "the material's name in the grid";
    EXPECT_TRUE(shortened->text.ends_with("…")) << shortened->text;
    EXPECT_FALSE(shortened->cut_sideways) << shortened->text;
    EXPECT_EQ(vq::test::single_spaced(value_of(values, "hover")), name);
}

}  // namespace offcut_stock_assistant_window_test
