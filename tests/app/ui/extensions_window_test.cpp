// The extensions window drawn by the toolkit without a display: in a narrow
// window, the examples' one-line rows make the lists wider than what is
// seen; an installed extension's description and a folder's error still
// wrap at the visible edge, read whole without scrolling sideways.

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/plugins/command_run.h"
#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/extensions_window.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "format/language.h"
#include "platform/test_environment.h"

namespace vq {
namespace extensions_window_test {

using test::without_spaces;

TEST(ExtensionsWindow, LongDescriptionsAndErrorsWrapAtTheListsVisibleEdge) {
    test::ScratchFolder scratch{"extensions_window"};
    test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
    environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
    environment.set("VQ_EXTENSIONS_DIR", (scratch.path() / "extensions").string());
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui;
    App app;
    ExtensionsState& state = extension_state(app);
    state.extensions_window_open = true;
    std::string description = "Ajoute au projet une étagère";
    for (int i = 0; i < 6; ++i) description += " réglable en longueur, en profondeur et en épaisseur,";
    std::string error = "casse : Script introuvable :";
    for (int i = 0; i < 4; ++i) error += " script introuvable dans le dossier de cette extension";
    InstalledExtension shelf;
    shelf.manifest.id = "etagere-longue";
    shelf.manifest.name = "Étagère longue";
    shelf.manifest.version = "1.0";
    shelf.manifest.description = description;
    state.registry.entries.push_back(shelf);
    state.registry.errors.push_back(error);
    state.registry.loaded = true;

    const float width = 384;
    ImGui::GetIO().DisplaySize = ImVec2(1000, 2000);
    const auto body = [&] {
        draw_extensions_window(app);
        // The window made narrow, as a user drags it.
        ImGui::SetWindowPos("Extensions###fenetre_extensions", ImVec2(0, 0));
        ImGui::SetWindowSize("Extensions###fenetre_extensions", ImVec2(width, 1900));
    };
    ui.idle(body, 4);
    const std::vector<DrawnText> texts = drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    // Each text's lines, in the order drawn, hold all of its letters: none
    // lies past the list's edge, where the window clips it away. (The
    // error's warning sign goes before it.)
    for (const std::string& whole : {description, error}) {
        const std::string wanted = without_spaces(whole);
        const std::string start = wanted.substr(0, 12);
        const auto first = std::ranges::find_if(
            texts, [&](const DrawnText& text) { return without_spaces(text.text).find(start) != std::string::npos; });
        ASSERT_NE(first, texts.end()) << whole;
        std::string shown;
        for (auto line = first; line != texts.end() && shown.size() < wanted.size(); ++line) {
            EXPECT_LE(line->max.x, width) << line->text;
            shown += without_spaces(line->text);
            if (line == first) shown.erase(0, shown.find(start));
        }
        EXPECT_EQ(shown, wanted);
    }
}

// The height of the window's child area whose name holds `name`.
float child_height(std::string_view name) {
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (std::string_view(window->Name).find(name) != std::string_view::npos) return window->Size.y;
    }
    return 0;
}

TEST(ExtensionsWindow, InAShortWindowTheLogGivesWayToTheLists) {
    test::ScratchFolder scratch{"extensions_window_short"};
    test::ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (scratch.path() / "appdata").string());
    environment.set("QD_DOCUMENTS_DIR", (scratch.path() / "documents").string());
    environment.set("VQ_EXTENSIONS_DIR", (scratch.path() / "extensions").string());
    const LanguageOverride french(Language::French);
    test::HeadlessUi ui(Theme::Light, test::Fonts::Interface);
    App app;
    ExtensionsState& state = extension_state(app);
    state.extensions_window_open = true;
    state.registry.loaded = true;
    // As large as the window can stand in a 960 x 600 screen, and as large
    // as it opens at first.
    for (const ImVec2 size : {ImVec2(525, 400), ImVec2(760, 560)}) {
        const auto body = [&] {
            draw_extensions_window(app);
            ImGui::SetWindowPos("Extensions###fenetre_extensions", ImVec2(0, 0));
            ImGui::SetWindowSize("Extensions###fenetre_extensions", size);
        };
        ui.idle(body, 4);
        const float lists = child_height("##listes_extensions");
        const float log = child_height("##journal_extensions");
        EXPECT_GT(lists, 2 * log) << size.y;
        EXPECT_GE(log, 3 * ImGui::GetTextLineHeightWithSpacing()) << size.y;
    }
}

}  // namespace extensions_window_test
}  // namespace vq
