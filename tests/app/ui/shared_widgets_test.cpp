// The small shared widgets: tool button layout and colours, chips, section
// headings, tool windows, the status toast, window stacking and texts.

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/state/render_window_state.h"
#include "app/ui/chips.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/frame_utilities.h"
#include "app/ui/headless_ui.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/section_headings.h"
#include "app/ui/shared_helpers.h"
#include "app/ui/tool_button.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_text.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "platform/test_environment.h"

namespace shared_widgets_test {

using vq::Color32;
using vq::rgb;

// Six points a character: widths that show the wrapping rules plainly.
float six_per_char(std::string_view text) { return 6.0f * static_cast<float>(text.size()); }

TEST(ToolButtonLabel, WrapWidthGrowsByEightUntilTheLabelFitsTwoLines) {
    struct Case {
        const char* label;
        float wrap;
        std::size_t lines;
        bool cut;
    };
    const Case cases[] = {
        {"Débit", 44, 1, false},                     // one short word: at least 44
        {"aa bb cc dd", 44, 2, false},
        {"aa bb cc dd ee ff", 52, 2, false},         // three lines at 44, two at 52
        {"aaaaaaaaaaaa", 73, 1, false},              // one 72-point word sets the width itself
        {"aaa bbb ccc ddd eee fff", 68, 2, false},
        {"aaa bbb ccc ddd eee fff ggg", 68, 2, true},  // still too long at 68: cut
        {"a b", 44, 1, false},
    };
    for (const Case& c : cases) {
        const vq::ToolButtonLabel label = vq::lay_out_tool_label(c.label, six_per_char);
        EXPECT_EQ(label.wrap_width, c.wrap) << c.label;
        EXPECT_EQ(label.lines.size(), c.lines) << c.label;
        EXPECT_EQ(label.cut, c.cut) << c.label;
        float widest = 0;
        for (const std::string& line : label.lines) widest = std::max(widest, six_per_char(line));
        EXPECT_EQ(label.width, std::max(widest + 6, 38.0f)) << c.label;
    }
}

TEST(ToolButton, IconFillAndGlyphFollowTheTheme) {
    const Color32 accent = rgb(0, 168, 150);
    for (const bool dark : {false, true}) {
        const vq::VisualStyle& style = vq::program_visual_style(dark);
        const vq::ToolButtonColors colors =
            vq::tool_button_colors(accent, dark, style.panel_fill, style.hovered_weak_fill);
        EXPECT_EQ(colors.icon_fill, vq::mix_colors(style.panel_fill, accent, dark ? 0.24f : 0.18f));
        EXPECT_GE(vq::contrast_ratio(vq::relative_luminance(colors.glyph), vq::relative_luminance(colors.icon_fill)),
                  3.0);
        EXPECT_EQ(colors.selected_fill, (Color32{0, 34, 30, 51}));
        EXPECT_EQ(colors.selected_outline, (Color32{0, 118, 105, 179}));
    }
}

TEST(ToolButton, CompactButtonsAreNarrowAndNormalOnesFitTheirLabel) {
    vq::test::HeadlessUi ui;
    vq::ItemResponse response;
    const auto body = [&] { response = vq::tool_button(rgb(232, 150, 50), "✏", "Meuble bas", false); };
    ui.idle(body);
    EXPECT_EQ(response.max.y - response.min.y, 66.0f);
    EXPECT_GE(response.max.x - response.min.x, 38.0f);
    vq::set_ribbon_compact(true);
    ui.idle(body);
    EXPECT_TRUE(vq::ribbon_compact());
    EXPECT_EQ(response.max.x - response.min.x, 38.0f);
}

// A tool that cannot act now (Undo with nothing to undo) is drawn greyed:
// its fills, glyph and label at the toolkit's disabled alpha, where an
// enabled one keeps its colours as they are.
TEST(ToolButton, ADisabledButtonIsDrawnGreyed) {
    vq::test::HeadlessUi ui;
    const auto alphas = [&](bool enabled) {
        std::vector<unsigned> alpha;
        ui.idle([&] {
            ImDrawList* draw = ImGui::GetWindowDrawList();
            const int first = draw->VtxBuffer.Size;
            ImGui::BeginDisabled(!enabled);
            vq::tool_button(rgb(120, 120, 120), "⟲", "Annuler", false);
            ImGui::EndDisabled();
            alpha.clear();
            for (int i = first; i < draw->VtxBuffer.Size; ++i) {
                alpha.push_back((draw->VtxBuffer[i].col & IM_COL32_A_MASK) >> IM_COL32_A_SHIFT);
            }
        });
        return alpha;
    };
    const std::vector<unsigned> enabled = alphas(true);
    const std::vector<unsigned> disabled = alphas(false);
    ASSERT_FALSE(enabled.empty());
    ASSERT_EQ(disabled.size(), enabled.size()) << "the same shapes, hover aside";
    const float factor = ImGui::GetStyle().DisabledAlpha;
    ASSERT_LT(factor, 1.0f);
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        EXPECT_EQ(disabled[i], static_cast<unsigned>(static_cast<float>(enabled[i]) * factor)) << "vertex " << i;
    }
}

TEST(StatusChip, FillTakesTheAccentAsOpaqueAndTheTextReads) {
    const Color32 accent{222, 80, 80, 64};
    for (const bool dark : {false, true}) {
        const Color32 panel = vq::program_visual_style(dark).panel_fill;
        const vq::ChipColors colors = vq::status_chip_colors(accent, panel);
        EXPECT_EQ(colors.fill.a, 255);
        EXPECT_GE(vq::contrast_ratio(vq::relative_luminance(colors.text), vq::relative_luminance(colors.fill)), 4.5);
        EXPECT_EQ(colors.outline, vq::scale_color(colors.text, 0.5f));
    }
    EXPECT_LT(vq::relative_luminance(vq::status_chip_colors(accent, vq::program_visual_style(true).panel_fill).fill),
              vq::relative_luminance(vq::status_chip_colors(accent, vq::program_visual_style(false).panel_fill).fill));
}

TEST(ColoredToggle, SelectedIsFilledAndUnselectedOutlinedAtFortyFivePercent) {
    const Color32 green = rgb(52, 180, 100);
    const vq::ChipColors off = vq::colored_toggle_colors(false, green, rgb(52, 52, 50));
    EXPECT_EQ(off.outline, (Color32{23, 81, 45, 115}));
    EXPECT_EQ(off.fill.a, 0);
    EXPECT_EQ(off.text, rgb(52, 52, 50));
    const vq::ChipColors on = vq::colored_toggle_colors(true, green, rgb(52, 52, 50));
    EXPECT_EQ(on.fill, green);
    EXPECT_EQ(on.text, rgb(255, 255, 255));
}

TEST(CollapsibleHeader, OpenAtFirstAndOneClickClosesItInTheSameFrame) {
    vq::test::HeadlessUi ui;
    bool open = false;
    ImVec2 row;
    const auto body = [&] {
        row = ImGui::GetCursorScreenPos();
        open = vq::collapsible_header("Dimensions");
    };
    ui.idle(body);
    EXPECT_TRUE(open);
    // The label starts after the bar and the spacing, 4 points lower.
    ui.click(row + ImVec2(20, 4 + ImGui::GetFrameHeight() / 2), body);
    EXPECT_FALSE(open);
    ui.idle(body);
    EXPECT_FALSE(open);
}

// The clipped header's text lies whole within its row, cut only at the
// right where an ellipsis ends it.
TEST(ClippedTreeHeader, TextStaysWithinItsRowAndEndsInAnEllipsisWhenNarrow) {
    vq::test::HeadlessUi ui;
    const std::string text = "Problèmes détectés   ⚠ 7  ℹ 3";
    for (const float width : {400.0f, 90.0f}) {
        ImRect row;
        float text_top = FLT_MAX, text_bottom = -FLT_MAX, text_right = -FLT_MAX;
        ui.frame([&] {
            ImGui::BeginChild("panneau", ImVec2(width, 100));
            ImDrawList* draw = ImGui::GetWindowDrawList();
            const int first = draw->VtxBuffer.Size;
            vq::clipped_tree_header("##en_tete", text);
            row = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            // The arrow is drawn first, near the left; the text's glyphs after the label spacing.
            for (int i = first; i < draw->VtxBuffer.Size; ++i) {
                const ImVec2 at = draw->VtxBuffer[i].pos;
                if (at.x < row.Min.x + ImGui::GetTreeNodeToLabelSpacing()) continue;
                text_top = std::min(text_top, at.y);
                text_bottom = std::max(text_bottom, at.y);
                text_right = std::max(text_right, at.x);
            }
            ImGui::EndChild();
        });
        EXPECT_GE(text_top, row.Min.y - 0.5f) << width;
        EXPECT_LE(text_bottom, row.Max.y + 0.5f) << width;  // not pushed below the row, where the clip cuts it
        EXPECT_LE(text_right, row.Max.x + 0.5f) << width;
    }
}

TEST(ToolWindow, BoundsKeepAMarginUnlessTheAreaIsTooSmall) {
    const vq::ScreenRect screen{ImVec2(0, 0), ImVec2(1500, 900)};
    const vq::ScreenRect before = vq::tool_window_bounds(std::nullopt, screen);
    EXPECT_EQ(before.min.x, 8);
    EXPECT_EQ(before.max.y, 892);
    const vq::ScreenRect small = vq::tool_window_bounds(vq::ScreenRect{ImVec2(300, 100), ImVec2(400, 140)}, screen);
    EXPECT_EQ(small.min.x, 300);
    EXPECT_EQ(small.max.y, 140);
    const vq::ScreenRect free_area{ImVec2(260, 120), ImVec2(1200, 880)};
    const vq::ScreenRect bounds = vq::tool_window_bounds(free_area, screen);
    // A window dragged past the right edge comes back inside.
    const ImVec2 placed = vq::keep_inside(ImVec2(1100, 50), ImVec2(300, 200), bounds);
    EXPECT_EQ(placed.x, bounds.max.x - 300);
    EXPECT_EQ(placed.y, bounds.min.y);
}

TEST(ToolWindow, BoundsReachOverThePanelsWhenTheCentralAreaIsTooNarrowForTheContent) {
    const vq::ScreenRect screen{ImVec2(0, 0), ImVec2(960, 600)};
    const vq::ScreenRect central{ImVec2(180, 142), ImVec2(721, 560)};
    struct Case {
        float needed, min_x, max_x;
    };
    const Case cases[] = {
        {400, 188, 713},  // fits: the central area less its margin
        {625, 138, 763},  // grown on both sides alike
        {2000, 8, 952},   // no wider than the screen less its margin
    };
    for (const Case& c : cases) {
        const vq::ScreenRect bounds = vq::tool_window_bounds(central, screen, c.needed);
        EXPECT_FLOAT_EQ(bounds.min.x, c.min_x) << c.needed;
        EXPECT_FLOAT_EQ(bounds.max.x, c.max_x) << c.needed;
        EXPECT_FLOAT_EQ(bounds.min.y, 150) << c.needed;  // the height stays the central area's
        EXPECT_FLOAT_EQ(bounds.max.y, 552) << c.needed;
    }
    // Near the screen's edge the growth goes to the side that has room.
    const vq::ScreenRect at_edge =
        vq::tool_window_bounds(vq::ScreenRect{ImVec2(0, 142), ImVec2(500, 560)}, screen, 700);
    EXPECT_FLOAT_EQ(at_edge.min.x, 8);
    EXPECT_FLOAT_EQ(at_edge.max.x, 708);
}

TEST(ToolWindow, TheRecordedCentralAreaConstrainsTheWindow) {
    vq::test::HeadlessUi ui;
    EXPECT_FALSE(vq::central_area());
    vq::store_central_area({ImVec2(250, 100), ImVec2(700, 500)});
    bool open = true;
    ImVec2 size;
    ImVec2 position;
    const auto body = [&] {
        const vq::ToolWindow window = vq::tool_window("Bibliothèque de matériaux");
        ImGui::SetNextWindowSize(ImVec2(900, 900), ImGuiCond_Always);
        if (vq::begin_tool_window(window, &open)) {
            size = ImGui::GetWindowSize();
            position = ImGui::GetWindowPos();
        }
        ImGui::End();
    };
    ui.idle(body, 3);
    EXPECT_LE(size.x, 450 - 16);
    EXPECT_LE(size.y, 400 - 16);
    EXPECT_GE(position.x, 258);
    EXPECT_GE(position.y, 108);
}

// A tool window opened for the first time is drawn within its bounds from
// its very first frame, with or without a first size asked for: a frame at
// the toolkit's place for new windows (over the ribbon), moved only in the
// next, stays on show on a busy machine and takes the clicks aimed at it.
TEST(ToolWindow, ItsFirstFrameIsDrawnWhereTheNextOnesAre) {
    const struct {
        const char* title;
        std::optional<ImVec2> first_size;
    } cases[] = {{"Gestion des matériaux", ImVec2(1000, 720)}, {"Bibliothèque de matériaux", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        vq::test::HeadlessUi ui;
        ImGui::GetIO().DisplaySize = ImVec2(1500, 900);
        vq::store_central_area({ImVec2(260, 142), ImVec2(1160, 860)});
        bool open = true;
        std::vector<ImVec2> places;
        const auto body = [&] {
            const vq::ToolWindow window = vq::tool_window(c.title);
            if (c.first_size) ImGui::SetNextWindowSize(*c.first_size, ImGuiCond_FirstUseEver);
            if (vq::begin_tool_window(window, &open)) places.push_back(ImGui::GetWindowPos());
            ImGui::End();
        };
        ui.idle(body, 3);
        ASSERT_EQ(places.size(), 3u);
        EXPECT_GE(places.front().x, 260);
        EXPECT_GE(places.front().y, 142);
        EXPECT_EQ(places.front().x, places.back().x);
        EXPECT_EQ(places.front().y, places.back().y);
    }
}

// A main window made small, then large again: a tool window and the guide
// shrink with it and take their sizes again, not what the small window left.
TEST(ToolWindow, TakesItsSizeAgainWhenTheMainWindowGrowsBack) {
    vq::test::HeadlessUi ui;
    ImGuiIO& io = ImGui::GetIO();
    bool open = true;
    ImVec2 tool, guide;
    const auto body = [&] {
        const vq::ToolWindow window = vq::tool_window("Gestion des matériaux");
        ImGui::SetNextWindowSize(ImVec2(1000, 720), ImGuiCond_FirstUseEver);
        if (vq::begin_tool_window(window, &open)) tool = ImGui::GetWindowSize();
        ImGui::End();
        vq::keep_in_main_window("Guide d'utilisation###guide", ImVec2(980, 640));
        if (ImGui::Begin("Guide d'utilisation###guide")) guide = ImGui::GetWindowSize();
        ImGui::End();
    };
    const auto at = [&](ImVec2 size) {
        io.DisplaySize = size;
        vq::store_central_area({ImVec2(0, 0), size});
        ui.idle(body, 3);
    };
    const auto expect_size = [](ImVec2 size, float width, float height) {
        EXPECT_EQ(size.x, width);
        EXPECT_EQ(size.y, height);
    };
    for (const ImVec2 small : {ImVec2(960, 600), ImVec2(400, 300), ImVec2(1, 1)}) {
        SCOPED_TRACE(small.x);
        at(ImVec2(1920, 1080));
        expect_size(tool, 1000, 720);
        expect_size(guide, 980, 640);
        at(small);
        // Never below the toolkit's least size for a window with a title.
        EXPECT_LE(tool.x, std::max(small.x - 16, 40.0f));
        EXPECT_LE(guide.y, std::max(small.y - 16, 40.0f));
    }
    at(ImVec2(1920, 1080));
    expect_size(tool, 1000, 720);
    expect_size(guide, 980, 640);
}

TEST(ToolWindow, NoSmallerThanItsContentNeedsUnlessTheFreeAreaIsSmallerOrItSizesItself) {
    vq::test::HeadlessUi ui;
    vq::store_central_area({ImVec2(0, 0), ImVec2(1000, 700)});
    struct Case {
        const char* title;
        ImVec2 content;
        ImGuiWindowFlags flags;
        ImVec2 at_least, at_most;
    };
    const std::string long_title(60, 'W');
    // The default font's W is 7 points wide.
    const float title_width = 60 * 7;
    for (const Case c : {Case{"Extensions", ImVec2(0, 480), 0, ImVec2(200, 480), ImVec2(984, 684)},
                         Case{long_title.c_str(), ImVec2(0, 0), 0, ImVec2(std::min(title_width, 984.0f), 100),
                              ImVec2(984, 684)},
                         Case{"Pièce", ImVec2(2000, 2000), 0, ImVec2(984, 684), ImVec2(984, 684)},
                         Case{"À propos", ImVec2(0, 0), ImGuiWindowFlags_AlwaysAutoResize, ImVec2(0, 0), ImVec2(120, 80)}}) {
        ImVec2 size;
        const auto body = [&] {
            const vq::ToolWindow window = vq::tool_window(c.title, c.content);
            // The user's drag to a stub.
            ImGui::SetNextWindowSize(ImVec2(40, 40), ImGuiCond_Always);
            bool open = true;
            if (vq::begin_tool_window(window, &open, c.flags)) {
                if (c.flags != 0) ImGui::TextUnformatted("Version");
                size = ImGui::GetWindowSize();
            }
            ImGui::End();
        };
        ui.idle(body, 3);
        EXPECT_GE(size.x, c.at_least.x) << c.title;
        EXPECT_GE(size.y, c.at_least.y) << c.title;
        EXPECT_LE(size.x, c.at_most.x) << c.title;
        EXPECT_LE(size.y, c.at_most.y) << c.title;
    }
}

TEST(StatusToast, MarkedByTheirKindWithFadedChannels) {
    using vq::NoticeKind;
    const Color32 text = rgb(52, 52, 50);
    const vq::ToastLabel failure = vq::status_toast_text("Échec", NoticeKind::failure, 0.5f, text);
    EXPECT_EQ(failure.text, "✖ Échec");
    EXPECT_EQ(failure.color, (Color32{115, 45, 45, 128}));
    const vq::ToastLabel warning = vq::status_toast_text("Attention", NoticeKind::warning, 1.0f, text);
    EXPECT_EQ(warning.text, "⚠ Attention");
    EXPECT_EQ(warning.color, text);
    const vq::ToastLabel success = vq::status_toast_text("Projet enregistré.", NoticeKind::success, 1.0f, text);
    EXPECT_EQ(success.text, "✔ Projet enregistré.");
    EXPECT_EQ(vq::status_toast_text("x", NoticeKind::success, 0.0f, text).color, (Color32{0, 0, 0, 0}));
}

TEST(WindowStack, RankIsThePaintingPositionAndTheTopmostOpenWindowWins) {
    const ImGuiID a = ImHashStr("Finitions"), b = ImHashStr("Rendu photoréaliste"), c = ImHashStr("Guide");
    const std::array<ImGuiID, 4> layers{ImHashStr("##galerie"), b, a, c};
    EXPECT_EQ(vq::window_stack_rank(layers, "Finitions"), 2u);
    EXPECT_EQ(vq::window_stack_rank(layers, "Absente"), 0u);
    const std::array<vq::ToolWindowEntry, 3> entries{
        {{"Finitions", true}, {"Rendu photoréaliste", true}, {"Guide", false}}};
    EXPECT_EQ(vq::topmost_open_window(layers, entries), 0u);
    const std::array<vq::ToolWindowEntry, 2> absent{{{"Absente", true}, {"Autre", true}}};
    EXPECT_EQ(vq::topmost_open_window(layers, absent), 1u);  // a tie: the later one
    const std::array<vq::ToolWindowEntry, 1> closed{{{"Finitions", false}}};
    EXPECT_FALSE(vq::topmost_open_window(layers, closed));
}

TEST(SharedTexts, ExtensionTextsThenProgramTranslations) {
    vq::ExtensionTranslations table;
    table["en"]["Bonjour"] = "Hello";
    table["fr"]["Bonjour"] = "Salut";
    {
        vq::LanguageOverride english(vq::Language::English);
        EXPECT_EQ(vq::extension_text(table, "Bonjour"), "Hello");
        EXPECT_EQ(vq::image_size_preset_label(7), "Same as the 3D view");
        EXPECT_EQ(vq::title_badge(), " Beta");
    }
    vq::LanguageOverride french(vq::Language::French);
    EXPECT_EQ(vq::extension_text(table, "Bonjour"), "Salut");
    EXPECT_EQ(vq::extension_text({}, "Annuler"), "Annuler");
    vq::LanguageOverride german(vq::Language::German);
    EXPECT_EQ(vq::extension_text(table, "Annuler"), "Abbrechen");
    EXPECT_EQ(vq::image_size_preset_label(3), "3840 × 2160 (4K)");
    EXPECT_EQ(vq::image_size_preset_label(1), "1280 × 720");
}

TEST(InterfaceFonts, FamiliesAreBakedAndPictographsHaveStandIns) {
    ImFontAtlas atlas;
    const vq::InterfaceFonts fonts = vq::build_interface_fonts(atlas, vq::system_font_files());
    EXPECT_TRUE(fonts.has_titres);
    ASSERT_NE(fonts.body, nullptr);
    EXPECT_EQ(fonts.body->FontSize, 12.5f);
    for (const vq::BakedFont& baked : fonts.baked) {
        EXPECT_NE(baked.font->FindGlyphNoFallback(U'é'), nullptr);
        EXPECT_NE(baked.font->FindGlyphNoFallback(0x2716), nullptr);  // ✖ from the symbol faces
        if (baked.family == vq::FontFamily::Monospace) continue;
        const ImFontGlyph* bin = baked.font->FindGlyphNoFallback(0xE00D);
        ASSERT_NE(bin, nullptr);
        EXPECT_TRUE(bin->Visible);
        EXPECT_GT(bin->X1 - bin->X0, 0);
    }
    EXPECT_EQ(vq::interface_text("🗑 Supprimer"), "\xEE\x80\x8D Supprimer");
    EXPECT_EQ(vq::interface_text("\U0001F600"), "\xEF\xBF\xBD");  // no stand-in
    EXPECT_EQ(vq::interface_text("Mélaminé ✔"), "Mélaminé ✔");
}

TEST(InterfaceFonts, MissingFacesFallBack) {
    vq::test::HeadlessUi ui;
    EXPECT_EQ(vq::title_font_family(), vq::FontFamily::Proportional);  // nothing installed: no "titres"
    ImFontAtlas atlas;
    vq::FontFiles files = vq::system_font_files();
    files.titres = {"/nonexistent.otf"};
    const vq::InterfaceFonts fonts = vq::build_interface_fonts(atlas, files);
    EXPECT_FALSE(fonts.has_titres);
    vq::use_interface_fonts(fonts);
    EXPECT_EQ(vq::title_font_family(), vq::FontFamily::Proportional);
    EXPECT_EQ(vq::ui_font(vq::FontFamily::Titres, 13.5f)->FontSize, 13.5f);
}

// A candidate that is a folder, an empty file or not a font is passed over
// for the next one.
TEST(InterfaceFonts, UnusableFilesGiveWayToTheNextCandidate) {
    vq::test::HeadlessUi ui;
    const vq::test::ScratchFolder folder("fonts");
    std::ofstream(folder.path() / "empty.otf");
    std::ofstream(folder.path() / "text.otf") << "not a font at all, though long enough to be read as one";
    ImFontAtlas atlas;
    vq::FontFiles files = vq::system_font_files();
    const std::filesystem::path semibold = files.titres.front();
    files.titres = {folder.path(), folder.path() / "empty.otf", folder.path() / "text.otf", semibold};
    EXPECT_TRUE(vq::build_interface_fonts(atlas, files).has_titres);
    files.titres.pop_back();
    ImFontAtlas without;
    EXPECT_FALSE(vq::build_interface_fonts(without, files).has_titres);
}

// A hover text longer than the screen is wide, such as the Spanish hint of
// « Réserver la place d'une façade » on the smallest main window, wraps at a
// reading width and reads whole on the screen instead of running off it.
TEST(HoverText, ALongHintWrapsAndReadsWholeOnTheScreen) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    ImGui::GetIO().DisplaySize = ImVec2(960, 600);
    const vq::LanguageOverride spanish(vq::Language::Spanish);
    const char* hint = "Retire le recul des façades de la profondeur des joues même sans porte ni tiroir (pour poser "
                       "une porte plus tard). Sans façade en applique, les joues gardent toute la profondeur.";
    const auto body = [&] {
        ImGui::SetCursorScreenPos(ImVec2(700, 300));
        ImGui::Button("Reservar");
        vq::hover_hint(hint);
    };
    ui.move_mouse(ImVec2(720, 305));
    ui.idle(body, 4);
    std::string read;
    std::size_t lines = 0;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.text == "Reservar") continue;
        EXPECT_FALSE(text.cut_sideways) << text.text;
        EXPECT_GE(text.min.x, 0) << text.text;
        EXPECT_LE(text.max.x, 960) << text.text;
        read += (read.empty() ? "" : " ") + text.text;
        ++lines;
    }
    EXPECT_EQ(read, std::string(vq::translate(hint, vq::Language::Spanish)));
    EXPECT_GT(lines, 1u);
}

// A name of millions of characters read from a file made the window
// system refuse the title, and the program ended at once.
TEST(TitleName, ANameOfAnyLengthGivesATitleOfWholeCharactersTheWindowSystemTakes) {
    EXPECT_EQ(vq::title_name("Cuisine Dupont"), "Cuisine Dupont");
    const std::string exact(240, 'x');
    EXPECT_EQ(vq::title_name(exact), exact);
    EXPECT_EQ(vq::title_name(std::string(20'000'000, 'x')), exact + "…");
    // 239 bytes, then characters of two bytes: cut before the first.
    EXPECT_EQ(vq::title_name(std::string(239, 'x') + "éé"), std::string(239, 'x') + "…");
}

}  // namespace shared_widgets_test
