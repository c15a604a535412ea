// The offcut stock grid on a headless toolkit context.

#include "app/ui/offcut_stock_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "format/language.h"
#include "model/nesting_settings.h"

namespace offcut_stock_window_test {

using vq::test::HeadlessUi;

// Every header of the grid, its number column too, is in the interface language.
TEST(OffcutStockGrid, HeadersAreInTheInterfaceLanguage) {
    struct Case {
        vq::Language language;
        std::string header;
    };
    const Case cases[] = {
        {vq::Language::French, "N° | Matériau | Dimensions"},
        {vq::Language::German, "Nr. | Material | Abmessungen"},
        {vq::Language::English, "No. | Material | Dimensions"},
    };
    for (const Case& c : cases) {
        const vq::LanguageOverride language(c.language);
        HeadlessUi ui;
        std::vector<vq::Offcut> stock(1);
        stock[0].id = 7;
        stock[0].material = "Mélaminé blanc 19mm";
        std::string drawn;
        vq::ItemKeys<vq::Offcut> keys;
        ui.idle([&] {
            ImGui::LogToBuffer();
            vq::offcut_stock_grid(stock, keys);
            drawn = GImGui->LogBuffer.c_str();
            ImGui::LogFinish();
        });
        EXPECT_NE(drawn.find(c.header), std::string::npos) << drawn;
    }
}

// A workshop stock of thousands: only the rows in sight are laid out, every
// frame, rather than the whole list.
TEST(OffcutStockGrid, OnlyTheRowsInSightAreLaidOut) {
    HeadlessUi ui;
    // Drawn by a back end that takes lists of any length, as the program's does.
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    std::vector<vq::Offcut> stock(20'000);
    for (std::size_t i = 0; i < stock.size(); ++i) {
        stock[i].id = static_cast<std::uint32_t>(i + 1);
        stock[i].material = "Chêne";
        stock[i].origin = "plan " + std::to_string(i + 1) + ";";
    }
    vq::ItemKeys<vq::Offcut> keys;
    ui.idle([&] { vq::offcut_stock_grid(stock, keys); }, 3);
    // Laid out whole, 20,000 rows take some 25 ms of the thread's time a frame
    // here; those in sight, under 2.
    timespec start{}, end{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    ui.idle([&] { vq::offcut_stock_grid(stock, keys); }, 2);
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    const double frame_ms = ((end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6) / 2;
    EXPECT_LT(frame_ms, 8);
    int rows = 0;
    bool first = false;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.text.starts_with("plan ")) ++rows;
        first = first || text.text == "plan 1;";
    }
    EXPECT_TRUE(first);
    EXPECT_GT(rows, 5);
    EXPECT_LT(rows, 200);
}

// A long material name is shortened to its column, whole in its hover text:
// the numbers, the place and the origin beside it keep their width and read
// whole in the window as it opens, instead of being squeezed to slivers.
TEST(OffcutStockGrid, ALongMaterialNameLeavesTheOtherColumnsReadable) {
    const vq::LanguageOverride french(vq::Language::French);
    HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    const std::string name = "Panneau mélaminé chêne de Bourgogne brossé naturel, qualité ébénisterie, 19 mm";
    std::vector<vq::Offcut> stock(1);
    stock[0] = {12, name, 1240, 610, "Rack B", "plan 3;"};
    vq::ItemKeys<vq::Offcut> keys;
    const float width = 525;  // the window as it opens at the smallest main window
    const auto body = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(width, 300));
        ImGui::Begin("chutes", nullptr, ImGuiWindowFlags_NoDecoration);
        vq::offcut_stock_grid(stock, keys);
        ImGui::End();
    };
    ui.move_mouse(ImVec2(-100, -100));
    ui.idle(body, 3);
    const std::vector<vq::DrawnText> texts = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    for (const char* whole :
         {"N°", "Dimensions", "Emplacement", "Provenance", "12", "1 240 × 610", "Rack B", "plan 3;"}) {
        EXPECT_TRUE(std::ranges::any_of(texts,
                                        [&](const vq::DrawnText& text) {
                                            return text.text == whole && !text.cut_sideways && !text.covered &&
                                                   text.max.x <= width;
                                        }))
            << whole << " not drawn whole";
    }
    const auto material =
        std::ranges::find_if(texts, [](const vq::DrawnText& text) { return text.text.starts_with("Panneau"); });
    ASSERT_NE(material, texts.end());
    EXPECT_TRUE(material->text.ends_with("…")) << material->text;
    EXPECT_FALSE(material->cut_sideways) << material->text;
    ui.move_mouse(ImVec2((material->min.x + material->max.x) / 2, (material->min.y + material->max.y) / 2));
    ui.idle(body, 3);
    std::string hover;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        hover += text.text + " ";
    }
    EXPECT_NE(hover.find("qualité ébénisterie, 19 mm"), std::string::npos) << hover;
}

// The row that adds an offcut, in a window as narrow as the stock's is at
// the smallest main window: in every language its button is drawn whole,
// on the next line where the row has no room left for it.
TEST(OffcutStockWindow, TheAddButtonIsSeenInANarrowWindow) {
    const std::pair<vq::Language, std::string> cases[] = {{vq::Language::French, "Ajouter"},
                                                          {vq::Language::German, "Hinzufügen"},
                                                          {vq::Language::Portuguese, "Adicionar"}};
    for (const auto& [language, button] : cases) {
      for (const float width : {525.0f, 316.0f}) {  // as the window opens, and made narrower by hand
        const vq::LanguageOverride during(language);
        HeadlessUi ui;
        vq::App app;
        ui.idle([&] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(width, 300));
            ImGui::Begin("chutes", nullptr, ImGuiWindowFlags_NoDecoration);
            vq::offcut_add_row(app);
            ImGui::End();
        });
        bool drawn = false;
        int sizes = 0;  // the length's and the width's fields
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            for (std::size_t at = text.text.find(" mm"); at != std::string::npos && text.max.x <= width;
                 at = text.text.find(" mm", at + 1)) {
                ++sizes;
            }
            if (text.text != button) continue;
            drawn = true;
            EXPECT_FALSE(text.cut_sideways) << button;
            EXPECT_LE(text.max.x, width) << button;
        }
        EXPECT_TRUE(drawn) << button << " not drawn at " << width;
        EXPECT_EQ(sizes, 2) << "the length's and width's fields drawn at " << width;
      }
    }
}

}  // namespace offcut_stock_window_test
