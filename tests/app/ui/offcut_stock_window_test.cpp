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

// Every header of the grid is in the interface language, but for the sign
// "N°" of the number column, shown as it stands.
TEST(OffcutStockGrid, HeadersAreInTheInterfaceLanguage) {
    struct Case {
        vq::Language language;
        std::string header;
    };
    const Case cases[] = {
        {vq::Language::French, "N° | Matériau | Dimensions"},
        {vq::Language::German, "N° | Material | Abmessungen"},
        {vq::Language::English, "N° | Material | Dimensions"},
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

// Offcuts added and a message shown under the form: the window grows with
// its rows, and the workshop stock's buttons at its foot stay in sight.
TEST(OffcutStockWindow, GrowsWithItsRowsKeepingTheButtonsAtItsFootInSight) {
    const vq::LanguageOverride french(vq::Language::French);
    HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    ImGui::GetIO().DisplaySize = ImVec2(1500, 900);
    vq::App app;
    app.show_offcut_stock = true;
    vq::Offcut offcut;
    offcut.id = 1;
    offcut.material = "Chêne";
    offcut.length = 800;
    offcut.width = 400;
    app.project.nesting.stock = {offcut};
    const auto buttons_in_sight = [&] {
        ui.idle([&] { vq::show_offcut_stock_window(app); }, 3);
        int whole = 0;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            const bool button =
                text.text == "Enregistrer comme stock de l'atelier" || text.text == "Reprendre le stock de l'atelier";
            whole += button && !text.cut_vertically && !text.cut_sideways ? 1 : 0;
        }
        return whole;
    };
    ASSERT_EQ(buttons_in_sight(), 2);
    for (std::uint32_t id = 2; id <= 6; ++id) {
        offcut.id = id;
        app.project.nesting.stock.push_back(offcut);
    }
    app.stock_message = "Chute n° 6 ajoutée";
    EXPECT_EQ(buttons_in_sight(), 2);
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

// A long material name or origin is shortened to its column, whole in its
// hover text: the numbers, the place, the other name and the remove button
// beside it keep their width and read whole in the window as it opens,
// instead of being squeezed to slivers or pushed past its edge.
TEST(OffcutStockGrid, ALongMaterialOrOriginLeavesTheOtherColumnsReadable) {
    const vq::LanguageOverride french(vq::Language::French);
    struct Case {
        std::string material;
        std::string origin;
        std::string whole;       // the short one of the two, drawn whole
        std::string start;       // the long one's, drawn shortened
        std::string hover_tail;  // its end, read in its hover text
    };
    const Case cases[] = {
        {"Panneau mélaminé chêne de Bourgogne brossé naturel, qualité ébénisterie, 19 mm", "plan 3;", "plan 3;",
         "Panneau", "qualité ébénisterie, 19 mm"},
        {"Chêne", "Cuisine et arrière-cuisine de la famille Delacroix, chantier de Besançon n° 2027-114;", "Chêne",
         "Cuisine", "chantier de Besançon n° 2027-114;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
        std::vector<vq::Offcut> stock(1);
        stock[0] = {12, c.material, 1240, 610, "Rack B", c.origin};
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
        for (const std::string& whole :
             {std::string("N°"), std::string("Dimensions"), std::string("Emplacement"), std::string("Provenance"),
              std::string("12"), std::string("1 240 × 610"), std::string("Rack B"), c.whole}) {
            EXPECT_TRUE(std::ranges::any_of(texts,
                                            [&](const vq::DrawnText& text) {
                                                return text.text == whole && !text.cut_sideways && !text.covered &&
                                                       text.max.x <= width;
                                            }))
                << whole << " not drawn whole";
        }
        for (const vq::DrawnText& text : texts) {  // the remove button too, after the origin
            EXPECT_TRUE(!text.cut_sideways && text.max.x <= width) << text.text << " runs past the window";
        }
        const auto shortened =
            std::ranges::find_if(texts, [&](const vq::DrawnText& text) { return text.text.starts_with(c.start); });
        ASSERT_NE(shortened, texts.end());
        EXPECT_TRUE(shortened->text.ends_with("…")) << shortened->text;
        EXPECT_FALSE(shortened->cut_sideways) << shortened->text;
        ui.move_mouse(ImVec2((shortened->min.x + shortened->max.x) / 2, (shortened->min.y + shortened->max.y) / 2));
        ui.idle(body, 3);
        std::string hover;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            hover += text.text + " ";
        }
        EXPECT_NE(hover.find(c.hover_tail), std::string::npos) << hover;
    }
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
