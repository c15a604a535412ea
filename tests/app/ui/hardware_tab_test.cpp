// The hardware library tab and its name fields on a headless toolkit context.

#include "app/ui/hardware_tab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/hardware_editors.h"
#include "app/ui/hardware_fittings.h"
#include "app/ui/headless_ui.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/item_finder.h"
#include "examples/demo_kitchens.h"
#include "format/language.h"
#include "model/hardware_defaults.h"

namespace vq::test {
namespace hardware_tab_test {

TEST(HardwareTab, DrawingThePageOrTheFittingsChangesNothing) {
    LanguageOverride french{Language::French};
    HeadlessUi ui;
    App app;
    app.project = demo_kitchen();
    app.project.library.hardware.seuils_implantation.hotte_min = 800;  // inconsistent: a warning, no change
    const Project before = app.project;
    ui.idle([&] { show_hardware_tab(app); }, 3);
    EXPECT_EQ(app.project, before);
    EXPECT_TRUE(app.status_line.empty());

    for (const bool pro : {false, true}) {
        Cabinet& cabinet = app.project.cabinets.front();
        const HardwareLibrary hardware = app.project.library.hardware;
        ui.idle([&] { fittings_section(cabinet, hardware, pro); }, 2);
    }
    EXPECT_EQ(app.project, before);
}

// A machining price refused on one fastener stands on that fastener's field:
// once a row above it is gone, the row that took its place, holding the same
// price, does not show the refusal.
TEST(HardwareTab, ARefusalDoesNotPassToTheRowThatTakesItsPlace) {
    LanguageOverride french{Language::French};
    HeadlessUi ui(Theme::Light, Fonts::Interface);
    App app;
    std::vector<FastenerDef>& fasteners = app.project.library.hardware.fasteners;
    fasteners.resize(3);
    fasteners[0].name = "Vis A";
    fasteners[1].name = "Vis B";
    fasteners[2].name = "Vis C";
    for (FastenerDef& fastener : fasteners) fastener.unit_price = fastener.machining_price = 0;
    const auto body = [&] {
        ImGui::BeginChild("tab", ImVec2(990, 690));
        show_hardware_tab(app);
        ImGui::EndChild();
    };
    const auto drawn = [&](std::string_view part) { return drawn_holding(ui, body, part); };
    // Vis B's machining price: the second price drawn on its row.
    const std::vector<DrawnText> names = drawn("Vis B");
    ASSERT_FALSE(names.empty());
    const float row = (names.front().min.y + names.front().max.y) / 2;
    std::vector<DrawnText> prices;
    for (const DrawnText& text : drawn("0,00")) {
        if (std::abs((text.min.y + text.max.y) / 2 - row) < 4) prices.push_back(text);
    }
    ASSERT_EQ(prices.size(), 2u);
    ui.click(ImVec2((prices[1].min.x + prices[1].max.x) / 2, row), body);
    ui.type("-5", body);
    ui.press(HeadlessUi::enter_key, body);
    ui.move_mouse(ImVec2(-100, -100));
    ASSERT_FALSE(drawn("refusé").empty());
    fasteners.erase(fasteners.begin());  // the row above it removed (its ✖, or an undo)
    EXPECT_TRUE(drawn("refusé").empty());
}

// The same in the tables whose rows are removed by their own "✖": the hinge
// tiers and the shelf spans. The value is refused on the second row, the
// first row removed; the row now second holds the same value.
TEST(HardwareTab, ARefusalInATableDoesNotPassToTheRowThatTakesItsPlace) {
    LanguageOverride french{Language::French};
    struct Case {
        const char* name;
        std::function<void(HardwareLibrary&)> set_up;
        std::string_view value;  // drawn in each row's field, the second one clicked
        std::function<void(HardwareLibrary&)> remove_first;
    };
    const std::vector<Case> cases{
        {"hinge tiers",
         [](HardwareLibrary& h) {
             h.hinge_chart.by_height = {{900, 3}, {1600, 3}, {2000, 3}};
         },
         "3", [](HardwareLibrary& h) { h.hinge_chart.by_height.erase(h.hinge_chart.by_height.begin()); }},
        {"shelf spans",
         [](HardwareLibrary& h) {
             h.shelf_spans.particle = {{16, {800, 700, 600}}, {19, {800, 700, 600}}, {22, {800, 700, 600}}};
         },
         "800", [](HardwareLibrary& h) { h.shelf_spans.particle.erase(h.shelf_spans.particle.begin()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessUi ui(Theme::Light, Fonts::Interface);
        HardwareLibrary hardware;
        c.set_up(hardware);
        const auto body = [&] {
            ImGui::BeginChild("tables", ImVec2(990, 690));
            section_body("chart", [&] { hinge_chart_editor(hardware.hinge_chart); });
            section_body("spans", [&] { shelf_span_editor(hardware.shelf_spans); });
            ImGui::EndChild();
        };
        std::vector<DrawnText> fields;
        for (const DrawnText& text : drawn_holding(ui, body, c.value)) {
            if (text.text.starts_with(c.value)) fields.push_back(text);
        }
        ASSERT_GE(fields.size(), 2u);
        ui.click(ImVec2((fields[1].min.x + fields[1].max.x) / 2, (fields[1].min.y + fields[1].max.y) / 2), body);
        ui.type("90000", body);
        ui.press(HeadlessUi::enter_key, body);
        ui.move_mouse(ImVec2(-100, -100));
        ASSERT_FALSE(drawn_holding(ui, body, "refusé").empty());
        c.remove_first(hardware);
        EXPECT_TRUE(drawn_holding(ui, body, "refusé").empty());
    }
}

TEST(HardwareTab, ANameChangesOnlyWhenItsTypingEnds) {
    HeadlessUi ui;
    const std::string name = "Coulisse";
    std::vector<std::string> renames;
    const auto body = [&] {
        if (auto renamed = entry_name_field("##name", name)) renames.push_back(*renamed);
    };
    ui.frame(body);
    ui.click(ImVec2(40, 14), body);
    ui.type("X", body);
    ui.type("Y", body);
    EXPECT_TRUE(renames.empty()) << "nothing while typing";
    ui.press(HeadlessUi::enter_key, body);
    ui.idle(body, 2);
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_NE(renames[0], name);
    EXPECT_NE(renames[0].find("XY"), std::string::npos) << renames[0];

    // A field left without a change gives nothing.
    ui.click(ImVec2(40, 14), body);
    ui.press(HeadlessUi::enter_key, body);
    ui.idle(body, 2);
    EXPECT_EQ(renames.size(), 1u);
}

// The names read as the documents print them, in the interface language;
// a field left as it was renames nothing.
// The tiers are sorted in every frame, under the drag: a height dragged past
// the next tier's moves its own tier on, and the tier it passed keeps its
// height instead of taking over the drag.
TEST(HardwareTab, AHeightDraggedPastTheNextTiersStaysWithItsOwnTier) {
    LanguageOverride french{Language::French};
    HeadlessUi ui;
    HingeChart chart = default_hinge_chart();
    ASSERT_EQ(chart.by_height.front(), (HingeTier{900, 2u}));
    ASSERT_EQ(chart.by_height.at(1), (HingeTier{1600, 3u}));
    const auto body = [&] { section_body("hw_hinge_chart", [&] { hinge_chart_editor(chart); }); };
    ui.idle(body);
    std::optional<ImVec2> field;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (!field && text.text.starts_with("900")) field = ImVec2(text.min.x + 4, (text.min.y + text.max.y) / 2);
    }
    ASSERT_TRUE(field) << "the first tier's height";
    ui.move_mouse(*field);
    ui.frame(body);
    ui.mouse_button(true);
    ui.frame(body);
    for (int step = 1; step <= 40; ++step) {
        ui.move_mouse(ImVec2(field->x + 20.0f * static_cast<float>(step), field->y));
        ui.frame(body);
    }
    ui.mouse_button(false);
    ui.idle(body);
    const auto with_hinges = [&](std::uint32_t hinges) {
        return std::find_if(chart.by_height.begin(), chart.by_height.end(),
                            [&](const HingeTier& tier) { return tier.second == hinges; });
    };
    ASSERT_NE(with_hinges(2), chart.by_height.end());
    ASSERT_NE(with_hinges(3), chart.by_height.end());
    EXPECT_GT(with_hinges(2)->first, 1600) << "the dragged tier went past the next";
    EXPECT_EQ(with_hinges(3)->first, 1600) << "the tier passed keeps its height";
}

TEST(HardwareTab, NamesAreShownInTheInterfaceLanguage) {
    const LanguageOverride english{Language::English};
    HeadlessUi ui;
    const std::string name = "Charnière à cuvette Ø35";
    std::vector<std::string> renames;
    ListRequests requests;
    std::string shown;
    const auto body = [&] {
        ImGui::LogToBuffer();
        if (auto renamed = entry_name_field("##name", name)) renames.push_back(*renamed);
        entry_header_label_row(name, 0, requests);
        shown = GImGui->LogBuffer.c_str();
        ImGui::LogFinish();
    };
    ui.idle(body);
    EXPECT_NE(shown.find("Concealed hinge Ø35"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Charnière"), std::string::npos) << shown;

    ui.click(ImVec2(40, 14), body);
    ui.press(HeadlessUi::enter_key, body);
    ui.idle(body, 2);
    EXPECT_TRUE(renames.empty()) << renames.front();
}

}  // namespace hardware_tab_test
}  // namespace vq::test
