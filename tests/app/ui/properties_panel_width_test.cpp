// The properties panel with the findings of a project that has many: at its
// narrowest nothing runs out of it, and the rows under the findings stay
// under the pointer as findings come and go.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/session/project_files.h"
#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/project_tree.h"
#include "app/ui/properties_panel.h"
#include "examples/demo_kitchens.h"
#include "export/documents/sheet_marks.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "model/bilan_finding.h"
#include "model/cabinet_build.h"
#include "platform/test_environment.h"

namespace properties_panel_width_test {

class PropertiesPanelWidth : public ::testing::Test {
protected:
    void SetUp() override {
        environment.set("LOCALAPPDATA", (scratch.path() / "app").string());
        environment.set("HOME", scratch.path().string());
        ASSERT_TRUE(
            vq::open_project_path(app, std::filesystem::path(VQ_FIXTURES_DIR) / "project/open/corrections.quorde"));
    }
    vq::test::ScratchFolder scratch{"properties_width"};
    vq::test::ScopedEnvironment environment;
    vq::App app;
};

TEST_F(PropertiesPanelWidth, FindingsAndTheirHeaderStayWithinANarrowPanel) {
    ASSERT_GE(app.findings.size(), 4u);
    vq::test::HeadlessUi ui;
    // The right panel's floor at the smallest window.
    constexpr float panel = 220;
    float content = 0;
    ui.idle([&] {
        ImGui::BeginChild("##proprietes", ImVec2(panel, 400), false, ImGuiWindowFlags_HorizontalScrollbar);
        ImGui::SetNextItemOpen(true);  // the findings open, so that they are laid out
        vq::properties_panel(app);
        content = ImGui::GetCurrentWindow()->ContentSize.x;
        ImGui::EndChild();
    }, 4);
    EXPECT_GT(content, 0);
    EXPECT_LE(content, panel);
}

// The panel made narrower (the main window or the panel's edge dragged):
// the project's summary, which wraps, wraps again at the new edge instead
// of keeping the width it had and running out of sight; the project tree's
// hint of an empty project likewise.
TEST_F(PropertiesPanelWidth, WrappedTextsWrapAgainWhenThePanelNarrows) {
    vq::test::HeadlessUi ui;
    float width = 340;
    const auto body = [&](const std::function<void()>& panel) {
        return [&width, panel] {
            ImGui::BeginChild("##panel", ImVec2(width, 400), false, ImGuiWindowFlags_HorizontalScrollbar);
            panel();
            ImGui::EndChild();
        };
    };
    const auto summary = body([this] { vq::properties_panel(app); });
    app.project.cabinets.clear();
    app.project.plinths.clear();
    app.project.panels.clear();
    app.findings.clear();
    vq::MainRequests requests;
    const auto tree = body([&] { vq::project_tree(app, requests); });
    for (const auto& [name, panel] : {std::pair{"summary", summary}, std::pair{"tree", tree}}) {
        SCOPED_TRACE(name);
        width = 340;
        ui.idle(panel, 3);
        width = 260;
        ui.idle(panel, 4);
        std::size_t wrapped = 0;
        for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            EXPECT_FALSE(text.cut_sideways) << text.text;
            ++wrapped;
        }
        EXPECT_GE(wrapped, 3u);
    }
}

// Selected parts: their machining lines wrap at the panel's visible edge
// even when the part's details are wider than the panel.
TEST_F(PropertiesPanelWidth, MachiningLinesOfSelectedPartsWrapAtTheVisibleEdge) {
    const vq::LanguageOverride german{vq::Language::German};
    const vq::BuiltPart* machined = nullptr;
    for (const vq::CabinetBuild& build : app.builds) {
        for (const vq::BuiltPart& part : build.parts) {
            if (part.machining.empty() || machined != nullptr) continue;
            app.selection = build.cabinet_id;
            app.selected_parts = {part.id};
            machined = &part;
        }
    }
    ASSERT_NE(machined, nullptr) << "a part with machining";
    vq::test::HeadlessUi ui;
    float width = 520;
    const auto body = [&] {
        ImGui::BeginChild("##proprietes", ImVec2(width, 580), false, ImGuiWindowFlags_HorizontalScrollbar);
        vq::properties_panel(app);
        ImGui::EndChild();
    };
    ui.idle(body, 3);
    width = 300;
    ui.idle(body, 4);
    // Every drilling group's line reads whole: its depth ("× 12 tief") and
    // its count of holes both show.
    const std::string heading(vq::translate("Usinages", vq::Language::German));
    bool below = false;
    std::string read;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.text == heading) below = true;
        if (below && !text.cut_vertically) read += text.text + " ";
    }
    const auto count = [&read](const std::string& word) {
        std::size_t found = 0;
        for (std::size_t at = read.find(word); at != std::string::npos; at = read.find(word, at + 1)) ++found;
        return found;
    };
    const std::size_t groups = vq::drilling_groups(*machined).size();
    ASSERT_GT(groups, 0u);
    EXPECT_EQ(count(" tief"), groups) << read;
    EXPECT_EQ(count("Bohrung(en)"), groups) << read;
}

// A finding of the selected item comes or goes (a value just typed raised or
// cleared it) while the pointer is over the panel: the rows under the
// findings stay where they were on the screen, where the user aims.
TEST_F(PropertiesPanelWidth, RowsStayUnderThePointerWhenAFindingComesOrGoes) {
    const auto item = std::ranges::find_if(app.findings, [](const vq::BilanFinding& f) { return f.object_id.has_value(); });
    ASSERT_NE(item, app.findings.end());
    app.selection = item->object_id;
    const std::vector<vq::BilanFinding> findings = app.findings;

    // Whether the findings show at first, and the panel's scroll then: the
    // findings go and come back twice, in the middle of the panel and at its
    // top, where the panel cannot scroll back by their height.
    struct Case {
        bool findings_at_first;
        float scroll;
    };
    for (const Case& start : {Case{false, 200}, Case{true, 200}, Case{false, 0}, Case{true, 0}}) {
        SCOPED_TRACE(testing::Message() << start.findings_at_first << " " << start.scroll);
        app.findings = start.findings_at_first ? findings : std::vector<vq::BilanFinding>{};
        vq::test::HeadlessUi ui;
        bool set_scroll = true;
        float rows_end = 0, scroll_max = 0;
        const auto body = [&] {
            ImGui::BeginChild("##proprietes", ImVec2(320, 250));
            if (set_scroll) ImGui::SetScrollY(start.scroll);
            vq::properties_panel(app);
            rows_end = ImGui::GetItemRectMin().y;  // the editor's last row
            scroll_max = ImGui::GetScrollMaxY();
            ImGui::EndChild();
        };
        ui.move_mouse(ImVec2(150, 120));
        ui.idle(body, 3);
        set_scroll = false;
        ui.idle(body);
        ASSERT_GT(scroll_max, 400) << "the item's editor is taller than the panel";
        const float at_first = rows_end;
        for (int change = 0; change < 4; ++change) {
            app.findings = app.findings.empty() ? findings : std::vector<vq::BilanFinding>{};
            ui.frame(body);
            EXPECT_NEAR(rows_end, at_first, 0.5) << "in the frame of change " << change;
            ui.idle(body, 2);
            EXPECT_NEAR(rows_end, at_first, 0.5) << "after change " << change;
        }
    }
}

// The panel as wide as at the main window's first size (1500 points) and at
// its smallest (960), every section open, in the languages whose texts run
// longest: a cabinet's settings and those of its compartment with a door
// (its mounting, hinges, the split buttons) read whole within the panel's
// visible width, rows of buttons and choices going on to a further line
// where one line cannot hold them.
TEST(PropertiesPanelReading, ACabinetAndItsDoorReadWholeInTheLongerLanguages) {
    vq::test::ScratchFolder scratch{"properties_reading"};
    vq::test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "app").string());
    environment.set("HOME", scratch.path().string());
    environment.set("VQ_SECTIONS", "1");
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    struct Case {
        std::uint32_t cabinet;
        std::optional<std::uint32_t> zone;
    };
    for (const Case c : {Case{3, std::nullopt}, Case{3, 2}, Case{1, std::nullopt}}) {
        for (const vq::Language language :
             {vq::Language::German, vq::Language::Italian, vq::Language::Spanish, vq::Language::Portuguese}) {
            for (const float width : {324.0f, 223.0f}) {
                SCOPED_TRACE(std::to_string(c.cabinet) + " " + std::to_string(c.zone.value_or(0)) + " " +
                             std::to_string(static_cast<int>(language)) + " " + std::to_string(width));
                const vq::LanguageOverride shown{language};
                vq::App app;
                app.project = vq::demo_kitchen_in_room();
                app.selection = c.cabinet;
                app.selected_zone = c.zone;
                float scroll_max = 0;
                ui.idle([&] { scroll_max = vq::test::panel_scrolled_sideways(width, 6000, [&] { vq::properties_panel(app); }); },
                        4);
                EXPECT_EQ(scroll_max, 0) << "the panel scrolls sideways";
                for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
                    if (text.min.x >= width) continue;
                    EXPECT_FALSE(text.cut_sideways) << text.text;
                    EXPECT_LE(text.max.x, width) << text.text;
                }
            }
        }
    }
}

}  // namespace properties_panel_width_test
