// The offcut stock grid on a headless toolkit context.

#include "app/ui/offcut_stock_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace offcut_stock_window_test
