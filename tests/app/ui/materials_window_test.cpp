#include "app/ui/materials_window.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/example_kitchen_fixture.h"
#include "app/ui/command_tabbing.h"
#include "app/ui/display_run.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/headless_ui.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/item_finder.h"
#include "app/ui/materials_catalogue_tab.h"
#include "app/ui/materials_import.h"
#include "app/ui/materials_panels_tab.h"
#include "app/ui/materials_side_tabs.h"
#include "app/ui/materials_widgets.h"
#include "app/ui/tool_window.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "materials/colour_schemes.h"
#include "materials/default_library.h"
#include "materials/library_updates.h"
#include "materials/material_labels.h"
#include "model/cabinet_build.h"
#include "platform/test_environment.h"
#include "project/project_writer.h"

namespace vq::test {
namespace materials_window_test {

TEST(MaterialsWindowTab, FirstTabFromTheEnvironment) {
    const struct {
        const char* text;
        std::uint8_t tab;
    } cases[] = {{nullptr, 0}, {"3", 3}, {"+2", 2}, {"-1", 0}, {"abc", 0}, {"300", 0}, {"9", 9}, {"255", 255}, {"", 0}, {"2x", 0},
                 {"0003", 3}, {"+0009", 9}, {"00256", 0}, {"+", 0}, {"99999999999999999999", 0}};
    for (const auto& c : cases) EXPECT_EQ(parse_materials_tab(c.text), c.tab) << (c.text ? c.text : "unset");
}

struct MaterialsWindowFrames : ExampleKitchenTools {
    HeadlessUi ui;
    MaterialsWindowState state;
    void frames(int count = 2) {
        ui.idle([&] { materials_window(app, state); }, count);
    }
};

// The ambiance chosen among the cards of « Couleurs et ambiances » is
// described below them in italics.
TEST_F(MaterialsWindowFrames, TheChosenAmbiancesDescriptionReadsInItalics) {
    HeadlessUi fonts_ui(Theme::Light, Fonts::Interface);
    state.tab = static_cast<std::uint8_t>(MaterialsTab::Colours);
    for (const std::uint32_t chosen : {0u, 4u}) {
        state.selected_ambiance = chosen;
        fonts_ui.idle([&] { materials_window(app, state); });
        const std::string_view description = ambiances()[chosen].description[0];
        ASSERT_FALSE(description.empty());
        const ImFont& italic = *ui_font(FontFamily::Italic, 12.5f);
        ASSERT_NE(&italic, ui_font(FontFamily::Proportional, 12.5f)) << "no italic face baked";
        EXPECT_TRUE(drew_glyph_of(italic, static_cast<ImWchar>(description.front()))) << description;
    }
}

TEST_F(MaterialsWindowFrames, EveryTabDrawsAndBringsItsSelectionInStep) {
    for (std::uint8_t tab = 0; tab <= 9; ++tab) {
        state.tab = tab;
        frames();
    }
    state.tab = 0;
    state.selected_panel = "absent";
    frames(1);
    const MaterialLibrary& library = app.project.library;
    EXPECT_EQ(state.selected_panel, library.panels.front().name);
    ASSERT_TRUE(state.usage_cache);
    EXPECT_EQ(state.usage_cache->material, state.selected_panel);
    EXPECT_GT(state.usage_cache->uses, 0u);

    state.tab = static_cast<std::uint8_t>(MaterialsTab::Edges);
    frames(1);
    EXPECT_EQ(state.selected_edge, library.edges.front().name);

    state.tab = static_cast<std::uint8_t>(MaterialsTab::Apply);
    state.apply_material = "absent";
    state.apply_edge = "absent";
    frames(1);
    EXPECT_EQ(state.apply_material, state.selected_panel);
    EXPECT_EQ(state.apply_edge, "");
}

// A panel of a library file may come without a name: its row shows its kind
// and thickness, which a click selects as any other row, and the editor
// then shows that panel, not the first one.
TEST_F(MaterialsWindowFrames, ANamelessPanelIsListedAndCanBeSelected) {
    HeadlessUi fonts_ui(Theme::Light, Fonts::Interface);
    std::vector<PanelMaterial>& panels = app.project.library.panels;
    panels.resize(2);
    panels[1] = panels[0];
    panels[1].name.clear();
    panels[1].kind = panels[0].kind == PanelKind::Mdf ? PanelKind::Osb : PanelKind::Mdf;
    panels[1].thickness = panels[0].thickness + 3;
    state.tab = static_cast<std::uint8_t>(MaterialsTab::Panels);
    state.selected_panel = panels[0].name;
    const auto body = [&] { materials_window(app, state); };
    fonts_ui.idle(body, 3);
    ASSERT_EQ(state.selected_panel, panels[0].name);

    const std::string label = kind_thickness_label(panels[1].thickness, panels[1].kind);
    std::optional<ImVec2> row;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.text.find(label) != std::string::npos && text.max.x < 300) {
            row = ImVec2((text.min.x + text.max.x) / 2, (text.min.y + text.max.y) / 2);
        }
    }
    ASSERT_TRUE(row) << "nothing of the nameless panel's row to click";
    fonts_ui.click(*row, body);
    fonts_ui.idle(body, 3);
    EXPECT_EQ(state.selected_panel, "");
    ASSERT_TRUE(state.usage_cache);
    EXPECT_EQ(state.usage_cache->material, "");
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        EXPECT_EQ(text.text.find("Aucun matériau."), std::string::npos);
    }
}

TEST_F(MaterialsWindowFrames, TheMenusRequestedTabWinsOnce) {
    state.tab = 0;
    requested_materials_tab().store(static_cast<int>(MaterialsTab::Prices));
    frames(1);
    EXPECT_EQ(state.tab, static_cast<std::uint8_t>(MaterialsTab::Prices));
    EXPECT_EQ(requested_materials_tab().load(), -1);
    state.tab = 1;
    frames(1);
    EXPECT_EQ(state.tab, 1);
}

// A library of one panel, priced in dollars.
MaterialLibrary walnut_in_dollars() {
    MaterialLibrary library;
    library.pricing.currency = Currency::Usd;
    PanelMaterial walnut;
    walnut.name = "Walnut";
    walnut.thickness = 19;
    walnut.price_per_m2 = 20;
    walnut.sheet = {2800, 2070};
    library.panels = {walnut};
    return library;
}

TEST_F(MaterialsWindowFrames, APendingLibraryOpensThePreviewWhichHidesTheStatusRow) {
    const std::uint32_t green = IM_COL32(70, 150, 90, 255);
    state.message = "Bibliothèque exportée";
    frames(1);
    EXPECT_GT(vertices_of_colour(green), 0u);

    const MaterialLibrary source = walnut_in_dollars();
    const std::filesystem::path file = scratch.path() / "walnut.qdlib";
    export_library(source, "", false, file);
    app.pending_library_import = file;
    frames(1);
    EXPECT_FALSE(app.pending_library_import);
    ASSERT_TRUE(state.import_preview);
    EXPECT_EQ(state.import_preview->file_name, "walnut.qdlib");
    EXPECT_DOUBLE_EQ(state.import_preview->rate, 1.0 / 1.1);
    EXPECT_EQ(state.message, "");
    state.message = "Bibliothèque exportée";
    frames(1);
    EXPECT_EQ(vertices_of_colour(green), 0u) << "the status row is hidden while the preview is open";
    EXPECT_TRUE(state.import_preview) << "the preview stays open from frame to frame";
}

// A rate refused in one library's preview is not shown on the preview of
// the next library read, which replaces it with its own rate.
TEST_F(MaterialsWindowFrames, ARefusedRateGoesWithThePreviewItWasTypedIn) {
    const MaterialLibrary source = walnut_in_dollars();
    const std::filesystem::path first = scratch.path() / "walnut.qdlib";
    const std::filesystem::path second = scratch.path() / "noyer.qdlib";
    export_library(source, "", false, first);
    export_library(source, "", false, second);
    const auto body = [&] { materials_window(app, state); };
    const auto refusal_shown = [] {
        return std::ranges::any_of(GImGui->Windows, [](const ImGuiWindow* window) {
            return std::string_view(window->Name).starts_with("##refus") && window->WasActive;
        });
    };
    app.pending_library_import = first;
    frames(2);
    ASSERT_TRUE(state.import_preview);
    std::optional<ImVec2> rate;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.text == "0,909091") rate = (text.min + text.max) * 0.5f;
    }
    ASSERT_TRUE(rate) << "the rate field drawn";
    ui.click(*rate, body);
    ui.type("-5", body);
    ui.press(HeadlessUi::enter_key, body);
    ui.idle(body);
    ASSERT_TRUE(refusal_shown()) << "-5 refused";
    app.pending_library_import = second;
    frames(2);
    ASSERT_TRUE(state.import_preview);
    EXPECT_EQ(state.import_preview->file_name, "noyer.qdlib");
    EXPECT_FALSE(refusal_shown()) << "the former preview's refusal shown on the new one";
}

// Tab goes through the preview of a library that holds hardware and
// machining prices to its « Importer » button, which Enter then presses. Its
// « Quincaillerie » box once had the id of the tab of that name, and Tab
// went from it back to the tab bar, round and round.
TEST_F(MaterialsWindowFrames, TabReachesTheImportButtonOfALibraryPreview) {
    const std::filesystem::path file = scratch.path() / "atelier.qdlib";
    MaterialLibrary source = app.project.library;
    source.panels.front().name = "Noyer importé";
    export_library(source, "Atelier", true, file);
    app.pending_library_import = file;
    frames(1);
    ASSERT_TRUE(state.import_preview);
    ASSERT_TRUE(state.import_preview->file.hardware && state.import_preview->file.machining);
    ImGuiID import_button = 0;
    const auto body = [&] {
        command_tabbing_frame_start();
        materials_window(app, state);
        import_button = ImGui::GetID(ui_text("Importer").c_str());
        command_tabbing_frame_end();
    };
    ui.idle(body);
    bool reached = false;
    for (int tab = 0; tab < 40 && !reached; ++tab) {
        ui.press(HeadlessUi::tab_key, body);
        ui.idle(body);
        reached = GImGui->NavId == import_button;
    }
    ASSERT_TRUE(reached) << "Tab never reached « Importer »";
    ui.press(HeadlessUi::enter_key, body);
    ui.idle(body);
    EXPECT_FALSE(state.import_preview);
    EXPECT_TRUE(find_panel_material(app.project.library.panels, "Noyer importé"));
}

// At the main window's smallest size the central area is narrower than the
// window's list and editor side by side: the window reaches over the side
// panels to the width they need, and its tab bar leaves its last tab clear
// of the import and export button, in the languages whose tabs run longest.
TEST_F(MaterialsWindowFrames, AtTheSmallestMainWindowItKeepsItsWidthAndItsTabsClear) {
    app.materials_window_open = true;
    ImGui::GetIO().DisplaySize = ImVec2(960, 600);
    store_central_area({ImVec2(180, 142), ImVec2(721, 560)});
    for (const Language language : {Language::English, Language::German, Language::Portuguese}) {
        const LanguageOverride shown{language};
        SCOPED_TRACE(static_cast<int>(language));
        ImVec2 size, position;
        ui.idle([&] {
            show_materials_window(app);
            if (const ImGuiWindow* window = ImGui::FindWindowByName("###materials_window")) {
                size = window->Size;
                position = window->Pos;
            }
        }, 3);
        EXPECT_GE(size.x, 760) << "the list and the editor side by side";
        EXPECT_LE(size.x, 960 - 16);
        std::size_t tab_bar = 0;
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (text.min.y < position.y || text.max.y > position.y + 50) continue;  // the title and tab bar only
            EXPECT_FALSE(text.covered || text.cut_sideways) << text.text;
            ++tab_bar;
        }
        EXPECT_GE(tab_bar, 2u);  // the title, the tabs (one run) and the button
    }
}

// The window drawn with the interface's own fonts, so that texts take the
// room they take in the program.
struct MaterialsWindowAsDrawn : ExampleKitchenTools {
    HeadlessUi ui{Theme::Light, Fonts::Interface};
    std::vector<DrawnText> texts;
    ImRect shown;
    void draw() {
        ui.idle([&] {
            show_materials_window(app);
            if (const ImGuiWindow* window = ImGui::FindWindowByName("###materials_window")) shown = window->Rect();
        }, 3);
        texts = drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    }
    // The window on `tab`, at the main window's smallest size, where the window is narrowest.
    void open_at_the_smallest_main_window(MaterialsTab tab) {
        app.materials_window_open = true;
        ImGui::GetIO().DisplaySize = ImVec2(960, 600);
        store_central_area({ImVec2(180, 142), ImVec2(721, 560)});
        requested_materials_tab().store(static_cast<int>(tab));
    }
    // With `chosen`, the first cabinet is the one selected; else none is.
    void choose_first_cabinet(bool chosen) {
        if (chosen) {
            app.selection = app.project.cabinets.front().id;
        } else {
            app.selection.reset();
        }
    }
    static constexpr Language every_language[] = {Language::French, Language::English, Language::Spanish,
                                                  Language::German, Language::Italian, Language::Portuguese};
    // Whether `text` was drawn within the window; with `whole`, not cut at its side.
    bool in_sight(std::string_view text, bool whole = false) const {
        return std::ranges::any_of(texts, [&](const DrawnText& drawn) {
            return drawn.text == text && !(whole && drawn.cut_sideways) && shown.Contains(ImRect(drawn.min, drawn.max));
        });
    }
};

// At the main window's smallest size the window is at its narrowest (760
// points): the panel editor's long checkbox labels, in German and Italian,
// wrap within the editor and read whole instead of being cut at its edge.
TEST_F(MaterialsWindowAsDrawn, ThePanelEditorsCheckboxLabelsWrapAtTheNarrowestWindow) {
    open_at_the_smallest_main_window(MaterialsTab::Panels);
    for (const Language language : {Language::German, Language::Italian}) {
        SCOPED_TRACE(static_cast<int>(language));
        const LanguageOverride in_language{language};
        draw();
        ASSERT_LE(shown.GetWidth(), 800) << "the window at its narrowest";
        std::string read;
        for (const DrawnText& text : texts) {
            if (!shown.Contains(ImRect(text.min, text.max))) continue;
            read += text.text + " ";
        }
        for (const char* french : {"Décor à fil (la pièce porte un sens à respecter au débit)",
                                   "Pièces à recouper après placage (stratifié, placage)"}) {
            const std::string label(translate(french, language));
            EXPECT_NE(read.find(label), std::string::npos) << label << " in " << read;
            for (const DrawnText& text : texts) {
                if (label.starts_with(text.text)) {
                    EXPECT_FALSE(text.cut_sideways) << text.text;
                }
            }
        }
    }
}

// The panel and edge-band lists are as wide as they are in every language:
// a name longer than that, such as « ★ Arbeitsplatte Schichtstoff Holzdekor
// 38 mm » or « Bordo termoadesivo melaminico bianco 0,3 mm », goes on over a
// second line instead of being cut at the list's edge.
TEST_F(MaterialsWindowAsDrawn, LongNamesInThePanelAndEdgeListsReadWhole) {
    app.materials_window_open = true;
    ImGui::GetIO().DisplaySize = ImVec2(1500, 900);
    store_central_area({ImVec2(260, 142), ImVec2(1160, 860)});
    struct Case {
        Language language;
        MaterialsTab tab;
    };
    for (const Case c : {Case{Language::German, MaterialsTab::Panels}, Case{Language::Portuguese, MaterialsTab::Panels},
                         Case{Language::Italian, MaterialsTab::Edges}, Case{Language::Spanish, MaterialsTab::Edges}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        const LanguageOverride in_language{c.language};
        requested_materials_tab().store(static_cast<int>(c.tab));
        draw();
        std::size_t read = 0;
        for (const DrawnText& text : texts) {
            if (!shown.Contains(ImRect(text.min, text.max))) continue;
            EXPECT_FALSE(text.cut_sideways) << text.text;
            ++read;
        }
        EXPECT_GT(read, 20u);
    }
}

// The Apply tab's note under the role grid is drawn in the small type of
// the window's other notes, not at the size of the hint above the grid.
TEST_F(MaterialsWindowAsDrawn, TheApplyTabsNoteIsSmall) {
    app.materials_window_open = true;
    app.selection.reset();
    ImGui::GetIO().DisplaySize = ImVec2(1500, 900);
    store_central_area({ImVec2(260, 142), ImVec2(1160, 860)});
    requested_materials_tab().store(static_cast<int>(MaterialsTab::Apply));
    draw();
    const auto height_of = [&](std::string_view french) {
        const std::string wanted(translate(french, Language::French));
        for (const DrawnText& text : texts) {
            if (wanted.starts_with(text.text) && text.text.size() > 10) return text.max.y - text.min.y;
        }
        ADD_FAILURE() << wanted << " is not drawn";
        return 0.0f;
    };
    const float note = height_of("« Façades » remplace aussi le matériau propre d'une porte ou d'un coulissant.");
    const float hint = height_of("Sélectionnez un meuble (vue 3D ou arbre) pour activer « Ce meuble ».");
    EXPECT_GT(note, 0);
    EXPECT_LT(note, 0.85f * hint);
}

// At the narrowest window, a long message of the Apply tab wraps within its
// column: the cabinets' previews beside it stay in sight.
TEST_F(MaterialsWindowAsDrawn, ALongApplyMessageLeavesThePreviewsInSight) {
    open_at_the_smallest_main_window(MaterialsTab::Apply);
    const LanguageOverride in_language{Language::Portuguese};
    std::string message = "«Melaminharzbeschichtete Spanplatte Eiche Sonoma trüffelbraun 19mm» aplicado a:";
    for (int i = 0; i < 6; ++i) message += " Frentes (portas, gavetas) — 6 móvel(is) modificado(s);";
    materials_window_state().apply_message = message;
    draw();
    materials_window_state().apply_message.clear();
    const std::string previews(translate("Aperçu des meubles", Language::Portuguese));
    for (const DrawnText& text : texts) {
        if (!shown.Contains(ImRect(text.min, text.max))) continue;
        if (text.text.find("aplicado") != std::string::npos || text.text.find("modificado") != std::string::npos) {
            EXPECT_FALSE(text.cut_sideways) << text.text;
        }
    }
    EXPECT_TRUE(in_sight(previews)) << previews << " not in sight";
}

// At the narrowest window, the Apply tab's column of the selected cabinet,
// named at its head, keeps to a width that leaves the column of every
// cabinet and the previews in sight, whatever the cabinet's name.
TEST_F(MaterialsWindowAsDrawn, ALongCabinetNameLeavesTheLastColumnAndThePreviewsInSight) {
    open_at_the_smallest_main_window(MaterialsTab::Apply);
    const LanguageOverride in_language{Language::German};
    Cabinet& cabinet = app.project.cabinets.front();
    cabinet.name = "Unterschrank Spüle mit sehr langem Namen für die Werkstatt und den Kunden Nummer drei";
    app.selection = cabinet.id;
    draw();
    const std::string every =
        translate_and_fill("Tous les meubles ({})", {std::to_string(app.project.cabinets.size())});
    const std::string previews(translate("Aperçu des meubles", Language::German));
    EXPECT_TRUE(in_sight(every, true)) << every << " not in sight";
    EXPECT_TRUE(in_sight(previews)) << previews << " not in sight";
    // With no cabinet chosen the column's heading is its own label, which
    // fits its column whole.
    app.selection.reset();
    draw();
    const std::string this_cabinet(translate("Ce meuble", Language::German));
    EXPECT_NE(std::ranges::find(texts, this_cabinet, &DrawnText::text), texts.end())
        << this_cabinet << " not drawn whole";
}

// At the narrowest window, in every language, the caption under each
// cabinet's preview, its name, reads within the previews' column, whole or
// shortened with "…" and then whole in its hover text; so does the selected
// cabinet's under its large preview, in the narrow column the grid leaves
// the previews.
TEST_F(MaterialsWindowAsDrawn, ThePreviewsCaptionsReadInEveryLanguage) {
    open_at_the_smallest_main_window(MaterialsTab::Apply);
    Cabinet& named = app.project.cabinets.front();
    named.name = "Unterschrank Spüle mit sehr langem Namen für die Werkstatt";
    refresh_after_edit(app);
    for (const Language language : every_language) {
        const LanguageOverride in_language{language};
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(language)) + (selected ? " selected" : ""));
            choose_first_cabinet(selected);
            ui.move_mouse(ImVec2(-100, -100));
            draw();
            const std::string heading(translate("Aperçu des meubles", language));
            const auto head = std::ranges::find(texts, heading, &DrawnText::text);
            ASSERT_NE(head, texts.end()) << heading;
            std::size_t captions = 0;
            std::optional<DrawnText> shortened;
            for (const DrawnText& text : texts) {
                if (text.min.x < head->min.x - 1 || text.min.y <= head->max.y) continue;  // the previews only
                const std::string start = text.text.ends_with("…") ? text.text.substr(0, text.text.size() - 3) : "";
                const auto names = [&](const Cabinet& cabinet) {
                    return cabinet.name.starts_with(text.text) || (!start.empty() && cabinet.name.starts_with(start));
                };
                if (!std::ranges::any_of(app.project.cabinets, names)) continue;
                ++captions;
                EXPECT_FALSE(text.cut_sideways) << text.text;
                EXPECT_LE(text.max.x, shown.Max.x) << text.text;
                if (!start.empty() && named.name.starts_with(start)) shortened = text;
            }
            EXPECT_GE(captions, selected ? 1u : 2u);  // the large preview pushes the others down
            EXPECT_TRUE(shortened) << "the long name shortened";
            if (!shortened) continue;
            ui.move_mouse(ImVec2((shortened->min.x + shortened->max.x) / 2, (shortened->min.y + shortened->max.y) / 2));
            draw();
            std::string hover;
            for (const DrawnText& text : texts) hover += text.text + " ";
            EXPECT_NE(hover.find("langem Namen für die Werkstatt"), std::string::npos) << hover;
        }
    }
}

// At the narrowest window, in every language, with a cabinet chosen or not,
// the Apply tab's left column keeps to its 470 points: a role's label longer
// than the grid leaves it, such as « Alles (Fronten, Korpus, Rückwände,
// Schubkästen, Sockelblenden) », wraps within it and reads whole, and the
// previews beside the column start where they start in every language.
TEST_F(MaterialsWindowAsDrawn, TheApplyTabsLeftColumnKeepsItsWidthInEveryLanguage) {
    open_at_the_smallest_main_window(MaterialsTab::Apply);
    std::optional<float> previews_start;
    for (const Language language : every_language) {
        const LanguageOverride in_language{language};
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(language)) + (selected ? " selected" : ""));
            choose_first_cabinet(selected);
            draw();
            const std::string column_heading(translate("1. Matériau à appliquer", language));
            const std::string previews_heading(translate("Aperçu des meubles", language));
            const auto first = std::ranges::find(texts, column_heading, &DrawnText::text);
            const auto previews = std::ranges::find(texts, previews_heading, &DrawnText::text);
            ASSERT_NE(first, texts.end());
            ASSERT_NE(previews, texts.end());
            const float column_end = first->min.x + 470;
            std::string read;
            for (const DrawnText& text : texts) {
                if (text.min.y < first->min.y || text.min.x >= previews->min.x) continue;  // the left column only
                EXPECT_LE(text.max.x, column_end) << text.text;
                EXPECT_FALSE(text.cut_sideways) << text.text;
                read += text.text + " ";
            }
            // With a cabinet chosen, the hint above the grid gives way and
            // every row is in sight.
            for (int role = 0; selected && role < material_role_count; ++role) {
                const std::string label(material_role_label(static_cast<MaterialRole>(role)));
                EXPECT_NE(read.find(label), std::string::npos) << label << " in " << read;
            }
            if (!previews_start) previews_start = previews->min.x;
            EXPECT_EQ(previews->min.x, *previews_start);
        }
    }
}

// Both prices of a panel read to the cent, the sheet's as the square
// metre's: 60,00 a square metre on a 2 m² sheet is 120,00 a sheet, not 120.
TEST(MaterialsApplyTab, TheCurrentMaterialsOfARoleAreThoseItsFieldsHold) {
    Project project;
    Cabinet first;
    first.id = 1;
    first.materials.faces = "Chêne 19";
    first.materials.body = "Blanc 19";
    first.materials.back = "Blanc 8";
    first.materials.drawer_inner = "Blanc 19";
    first.materials.plinth = "Gris 16";
    Cabinet second = first;
    second.id = 2;
    second.materials.back = "Noyer 8";
    project.cabinets = {first, second};
    using materials_side_tabs_detail::role_materials;
    EXPECT_EQ(role_materials(project, 1, MaterialRole::Everything),
              (std::vector<std::string>{"Chêne 19", "Blanc 19", "Blanc 8", "Gris 16"}));
    // Of every cabinet, the first four distinct ones.
    EXPECT_EQ(role_materials(project, std::nullopt, MaterialRole::Everything),
              (std::vector<std::string>{"Chêne 19", "Blanc 19", "Blanc 8", "Gris 16"}));
    EXPECT_EQ(role_materials(project, std::nullopt, MaterialRole::Back),
              (std::vector<std::string>{"Blanc 8", "Noyer 8"}));
    EXPECT_EQ(role_materials(project, 2, MaterialRole::Plinth), (std::vector<std::string>{"Gris 16"}));
}

TEST(MaterialsPanelEditor, TheSheetPriceIsShownToTheCent) {
    LanguageOverride french{Language::French};
    HeadlessUi ui;
    PanelMaterial panel;
    panel.sheet = {2000, 1000};
    panel.price_per_m2 = 60;
    ui.idle([&] { materials_panels_tab_detail::fabrication_grid(panel, Currency::Usd, Units::Metric); });
    std::string read;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) read += text.text + "|";
    EXPECT_NE(read.find("|60,00|"), std::string::npos) << read;
    EXPECT_NE(read.find("|120,00 $/panneau|"), std::string::npos) << read;
}

// The real program: the materials window opened from the ribbon, the panel
// editor scrolled down to its prices. A panel at 60 a square metre on a
// 2000 × 1000 mm sheet reads 120,00 €/panneau, to the cent as its price per m².
TEST(MaterialsPanelEditorWindow, TheSheetPriceReadsToTheCentInTheRealWindow) {
    ScratchFolder work{"materials_sheet_price"};
    ScopedEnvironment environment;
    write_settled_user(work.path(), false);
    Project project;
    project.name = "Prix";
    project.library = default_material_library();
    for (PanelMaterial& panel : project.library.panels) {
        panel.sheet = {2000, 1000};
        panel.price_per_m2 = 60;
    }
    const std::filesystem::path file = work.path() / "Prix.quorde";
    ASSERT_TRUE(write_project(project, file));
    use_test_folders(environment, work.path());
    environment.set("PROJECT", file.string());
    record_drawn_texts(environment, work.path());
    const std::map<std::string, std::string> values =
        run_under_display(work.path(), design_program(), {"Xvfb", "xdotool"}, drawn_texts_prelude, R"sh(
open_focused
click_on "Matériaux"; settle
drawn "Identité"
set -- $(starting "Identité" | head -1)
for i in $(seq 1 12); do xdotool mousemove $1 $(($2 + 200)) click 5; sleep 0.1; done
settle
drawn "Masse volumique" && echo "grid=yes"
awk -F'\t' '$1 == "texte" && $9 ~ /panneau$/ { print "sheet=" $9 }' "$T"
kill "$pid"; wait "$pid" 2>/dev/null
if [ -n "$missing" ]; then echo "missing=$missing"; fi
echo "done=yes"
)sh");
    ASSERT_EQ(values.count("done"), 1u);
    EXPECT_EQ(values.count("missing"), 0u) << value_of(values, "missing");
    EXPECT_EQ(value_of(values, "grid"), "yes");
    EXPECT_EQ(value_of(values, "sheet"), "120,00 €/panneau");
}

TEST(MaterialsPanelEditor, GrooveDepthLimitAndFinishGloss) {
    const struct {
        double thickness, limit;
    } grooves[] = {{40, 30}, {19, 18}, {2, 1}, {0.5, 1}};
    for (const auto& g : grooves) EXPECT_EQ(groove_depth_limit(g.thickness), g.limit) << g.thickness;
    const struct {
        Finish finish;
        float gloss;
    } finishes[] = {{Finish::Matt, 0.05f}, {Finish::Satin, 0.20f}, {Finish::Gloss, 0.60f}, {Finish::Textured, 0.22f},
                    {Finish::Brushed, 0.80f}};
    for (const auto& f : finishes) EXPECT_EQ(finish_specular(f.finish), f.gloss);
}

TEST(MaterialsCatalogueEdge, AClickAddsTheBandOnceWithItsPriceConverted) {
    LanguageOverride french{Language::French};
    HeadlessUi ui;
    MaterialLibrary library;
    library.pricing.currency = Currency::Chf;
    EdgeMaterial band;
    band.name = "Chant essai";
    band.price_per_m = 0.60;
    band.color = Rgb{2.0f, -1.0f, 0.5f};
    std::string status;
    ImVec2 centre;
    const auto body = [&] {
        catalogue_edge_entry(band, find_edge_material(library.edges, band.name) != nullptr, library, status,
                             MarketRegion::France);
        centre = (ImGui::GetItemRectMin() + ImGui::GetItemRectMax()) * 0.5f;
    };
    ui.idle(body);
    ui.click(centre, body);
    ASSERT_EQ(library.edges.size(), 1u);
    EXPECT_DOUBLE_EQ(library.edges[0].price_per_m, 0.57);
    EXPECT_EQ(status, "Chant « Chant essai » ajouté.");
    // Now present: a click changes nothing and says nothing.
    status.clear();
    ui.idle(body);
    ui.click(centre, body);
    EXPECT_EQ(library.edges.size(), 1u);
    EXPECT_EQ(status, "");
    // The chip's channels are clamped: red 255, green 0.
    EXPECT_GT(vertices_of_colour(IM_COL32(255, 0, 128, 255)), 0u);
}

TEST(MaterialsEdgeEditor, AnImperialPriceIsShownAndTypedPerFootButKeptPerMetre) {
    LanguageOverride french{Language::French};
    HeadlessUi ui;
    EdgeMaterial band;
    band.name = "Chant essai";
    band.price_per_m = 10;
    band.price_source = PriceSource::Estimated;
    const auto body = [&] { materials_side_tabs_detail::edge_fields(band, Currency::Usd, Units::Imperial); };
    ui.idle(body);
    // The field's identifier, taken in a frame that opens the same grid.
    ImGuiID price_id = 0;
    ui.frame([&] {
        if (ImGui::BeginTable("edge_editor", 2, ImGuiTableFlags_SizingFixedFit, ImVec2(0, 0))) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(1);
            price_id = ImGui::GetID("##edge_price");
            ImGui::EndTable();
        }
    });
    ASSERT_TRUE(click_item(ui, body, price_id));
    // Shown 3,048 (per foot); 6,096 a foot is 20 a metre.
    ui.type("6,096", body);
    ui.press(HeadlessUi::enter_key, body);
    EXPECT_NEAR(band.price_per_m, 20, 1e-9);
    EXPECT_EQ(band.price_source, PriceSource::Unknown);
}

// A refusal stands for the band whose field refused the value: another band
// shown in the editor, even of the same thickness, does not carry it.
TEST(MaterialsEdgeEditor, ARefusalStaysWithTheBandWhoseFieldRefusedIt) {
    LanguageOverride french{Language::French};
    HeadlessUi ui;
    App app;
    for (const char* name : {"Chant A", "Chant B"}) {
        EdgeMaterial band;
        band.name = name;
        band.thickness = 1;
        app.project.library.edges.push_back(band);
    }
    MaterialsWindowState state;
    state.selected_edge = "Chant A";
    const auto body = [&] { materials_side_tabs_detail::edge_editor(app, state); };
    // The thickness field: the item to the right of its row's label.
    const auto thickness_field = [&] { return item_right_of(ui, body, "Épaisseur (mm)"); };
    const auto refusal_shown = [&] {
        ui.idle(body);
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            if (text.text.find("refusé") != std::string::npos) return true;
        }
        return false;
    };
    const std::optional<ImVec2> field = thickness_field();
    ASSERT_TRUE(field);
    ui.click(*field, body);
    ui.type("0,05", body);
    ui.press(HeadlessUi::enter_key, body);
    ASSERT_TRUE(refusal_shown());
    EXPECT_EQ(app.project.library.edges[0].thickness, 1);
    state.selected_edge = "Chant B";
    EXPECT_FALSE(refusal_shown());
}

// The appearance sliders take no typed text, which the value box beside
// them checks: a Ctrl+click typing 5 on the opacity slider stays within 0.05
// to 1 (the toolkit's own box would set an opacity of 5).
TEST(MaterialsPanelEditor, TheOpacitySliderTakesNoTypedValue) {
    LanguageOverride french{Language::French};
    HeadlessUi ui;
    float opacity = 0.5f;
    ImVec2 slider_centre;
    const auto body = [&] {
        if (ImGui::BeginTable("appearance", 2)) {
            ImGui::TableNextRow();
            materials_panels_tab_detail::slider_row("Opacité", "##opacity", opacity, 0.05f, 1.0f, false);
            // The value box is drawn last; the 140-point slider lies left of it.
            const ImVec2 box = ImGui::GetItemRectMin();
            slider_centre = ImVec2(box.x - ImGui::GetStyle().ItemSpacing.x - 70, box.y + ImGui::GetFrameHeight() / 2);
            ImGui::EndTable();
        }
    };
    ui.idle(body);
    ImGui::GetIO().KeyCtrl = true;
    ui.click(slider_centre, body);
    ImGui::GetIO().KeyCtrl = false;
    ui.type("5", body);
    ui.press(HeadlessUi::enter_key, body);
    ui.idle(body);
    EXPECT_GE(opacity, 0.05f);
    EXPECT_LE(opacity, 1.0f);
}

// The import preview of a price list in dollars into a library in euros,
// with the identity of its rate field (the field of the preview numbered 0).
struct MaterialsImportPreview : testing::Test {
    MaterialsImportPreview() {
        preview.file.currency = Currency::Usd;
        preview.file_name = "tarifs.json";
        preview.rate = default_import_rate(library.pricing.currency, Currency::Usd);
        ui.frame([&] {
            ImGui::PushID(0);
            rate = ImGui::GetID("##import_rate");
            ImGui::PopID();
        });
    }
    void type_rate(const char* typed) {
        ASSERT_TRUE(click_item(ui, body, rate));
        ui.type(typed, body);
        ui.press(HeadlessUi::enter_key, body);
    }
    LanguageOverride french{Language::French};
    HeadlessUi ui;
    MaterialLibrary library;
    ImportPreview preview;
    std::string message;
    std::optional<UsageCache> usage;
    bool imported = false, cancelled = false;
    std::function<void()> body = [this] {
        import_preview_panel(preview, library, message, usage, imported, cancelled);
    };
    ImGuiID rate = 0;
};

// The rate of an import in another currency is typed as every number is:
// with the language's decimal mark, 0,9 giving 0.9 (a box that drops the
// comma reads 9 and multiplies every imported price by ten).
TEST_F(MaterialsImportPreview, TheRateReadsADecimalComma) {
    type_rate("0,9");
    EXPECT_DOUBLE_EQ(preview.rate, 0.9);
    EXPECT_FALSE(imported || cancelled);
}

// A refused rate's note under the field takes its own room: the choices
// below it are pushed down, read whole and uncovered, until a rate is
// accepted and they come back up.
TEST_F(MaterialsImportPreview, TheRefusalUnderTheRateCoversNothing) {
    const std::string keep = "Garder mes matériaux de même nom";
    // The top of the choices' row, after every text of the frame is checked uncovered.
    const auto choices_top = [&] {
        ui.move_mouse(ImVec2(-100, -100));  // no hover text over the panel
        ui.idle(body);
        std::optional<float> top;
        for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
            EXPECT_FALSE(text.covered || text.cut_vertically) << text.text;
            if (text.text.starts_with(keep)) top = text.min.y;
        }
        EXPECT_TRUE(top) << keep << " not drawn";
        return top.value_or(0);
    };
    const float before = choices_top();
    type_rate("-5");
    ASSERT_FALSE(drawn_holding(ui, body, "refusé").empty()) << "the refusal shown";
    EXPECT_GT(choices_top(), before);
    type_rate("0,9");
    EXPECT_DOUBLE_EQ(preview.rate, 0.9);
    EXPECT_TRUE(drawn_holding(ui, body, "refusé").empty());
    EXPECT_EQ(choices_top(), before);
}

// The lines a table import skipped are read whole: their message wraps
// inside the window instead of running out of it.
TEST_F(MaterialsImportPreview, TheSkippedLinesWrapInsideTheWindow) {
    preview = ImportPreview{};
    preview.file_name = "panneaux.csv";
    std::vector<std::string> skipped;
    for (int line = 3; line <= 6; ++line) {
        skipped.push_back("Ligne " + std::to_string(line) + " : épaisseur ou prix illisible, la ligne est ignorée.");
    }
    message = skipped_lines_message(skipped);
    ui.idle(body);
    std::string shown;
    for (const DrawnText& text : drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.text.find("Ligne") == std::string::npos) continue;
        EXPECT_FALSE(text.cut_sideways) << text.text;
        shown += text.text + " ";
    }
    EXPECT_NE(shown.find("Ligne 6"), std::string::npos) << shown;
}

TEST(MaterialsThumbnail, ExcludedPartsLeftOutFrontsKeptInDepthOrder) {
    CabinetBuild build;
    const auto part = [](PartRole role, double z, bool excluded) {
        BuiltPart p;
        p.role = role;
        p.length = 500;
        p.width = 300;
        p.thickness = 18;
        p.origin = {0, 0, z};
        p.length_axis = {1, 0, 0};
        p.width_axis = {0, 1, 0};
        p.excluded = excluded;
        return p;
    };
    build.parts = {part(PartRole::Door, 600, true), part(PartRole::Top, 300, false), part(PartRole::Top, 100, true),
                   part(PartRole::Top, 300, false), part(PartRole::Top, 0, false)};
    EXPECT_EQ(thumbnail_part_order(build), (std::vector<std::size_t>{4, 1, 3, 0}));
}

// The colours of the vertices a swatch of `size` paints for `panel`.
std::vector<ImU32> swatch_colours(const PanelMaterial& panel, ImVec2 size) {
    HeadlessUi ui;
    std::vector<ImU32> colours;
    ui.frame([&] {
        ImDrawList* draw = ImGui::GetWindowDrawList();
        const int before = draw->VtxBuffer.Size;
        paint_material_swatch(draw, ImVec2(10, 10), ImVec2(10 + size.x, 10 + size.y), panel);
        for (int i = before; i < draw->VtxBuffer.Size; ++i) colours.push_back(draw->VtxBuffer[i].col);
    });
    return colours;
}

TEST(MaterialsSwatch, ThePatternSheenAndFrameFollowTheMaterial) {
    // A mid grey: its pattern tint is darkened to (92, 89, 87).
    constexpr ImU32 speckle = IM_COL32(92, 89, 87, 179), strand = IM_COL32(92, 89, 87, 204);
    constexpr ImU32 grey_frame = IM_COL32(90, 90, 90, 255), light_frame = IM_COL32(255, 255, 255, 120);
    constexpr ImU32 sheen = IM_COL32(255, 255, 255, 30);
    struct Case {
        const char* what;
        PanelKind kind;
        bool grain;
        float specular, opacity, width;
        std::vector<ImU32> painted, not_painted;
    };
    const std::vector<Case> cases = {
        {"particle board shows speckles", PanelKind::Particle, false, 0.15f, 1.0f, 60, {speckle, grey_frame}, {strand}},
        {"plain melamine is flat", PanelKind::Melamine, false, 0.15f, 1.0f, 60, {grey_frame}, {speckle, strand}},
        {"melamine with a grain shows strands", PanelKind::Melamine, true, 0.15f, 1.0f, 60, {strand}, {speckle}},
        {"ten points wide: no pattern", PanelKind::Particle, false, 0.15f, 1.0f, 10, {grey_frame}, {speckle}},
        {"a translucent one has the light frame", PanelKind::Glass, false, 0.15f, 0.5f, 60, {light_frame}, {grey_frame}},
        {"opacity 0.99 is framed grey", PanelKind::Glass, false, 0.15f, 0.99f, 60, {grey_frame}, {light_frame}},
        {"a shiny one has its sheen", PanelKind::Melamine, false, 0.6f, 1.0f, 60, {sheen}, {}},
        {"specular 0.5 has none", PanelKind::Melamine, false, 0.5f, 1.0f, 60, {}, {IM_COL32(255, 255, 255, 25)}},
    };
    for (const Case& c : cases) {
        PanelMaterial panel;
        panel.color = {0.5f, 0.5f, 0.5f};
        panel.kind = c.kind;
        panel.grain = c.grain;
        panel.specular = c.specular;
        panel.opacity = c.opacity;
        const std::vector<ImU32> colours = swatch_colours(panel, ImVec2(c.width, 20));
        for (const ImU32 colour : c.painted) EXPECT_TRUE(std::ranges::count(colours, colour) > 0) << c.what;
        for (const ImU32 colour : c.not_painted) EXPECT_EQ(std::ranges::count(colours, colour), 0) << c.what;
    }
}

TEST(MaterialsSwatch, ASpeckledSwatchHasOneDotPerFortySquarePoints) {
    PanelMaterial panel;
    panel.color = {0.5f, 0.5f, 0.5f};
    panel.kind = PanelKind::Cork;
    const auto dots = [&](ImVec2 size) {
        const std::vector<ImU32> colours = swatch_colours(panel, size);
        return std::ranges::count(colours, IM_COL32(92, 89, 87, 179));
    };
    // 60 × 20 / 40 = 30 dots and 120 × 20 / 40 = 60: the second has twice the vertices.
    const auto small = dots(ImVec2(60, 20));
    EXPECT_GT(small, 0);
    EXPECT_EQ(dots(ImVec2(120, 20)), 2 * small);
}

}  // namespace materials_window_test
}  // namespace vq::test
