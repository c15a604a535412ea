// The notices at the lower right corner, as drawn over whatever lies under
// them (the 3-D view).

#include "app/ui/extension_windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/plugins/command_run.h"
#include "app/plugins/notice_board.h"
#include "app/state/app.h"
#include "app/ui/drawn_texts.h"
#include "app/ui/export_windows.h"
#include "app/ui/headless_ui.h"
#include "app/ui/item_finder.h"
#include "app/ui/readable_colors.h"
#include "app/ui/visual_style.h"
#include "model/extension_manifest.h"

namespace extension_windows_test {

// An integer parameter's value, drawn in the dialog and left alone, reaches
// the script as it was, however large: the field's double holds whole numbers
// exactly only up to 2^53, and the largest 64-bit ones not at all.
TEST(ParameterDialog, AnIntegerLeftAloneKeepsItsExactValue) {
    vq::test::HeadlessUi ui;
    vq::Manifest manifest;
    std::vector<vq::ParamDef> params;
    const std::int64_t defaults[] = {9007199254740993, std::numeric_limits<std::int64_t>::max(),
                                     std::numeric_limits<std::int64_t>::min(), -3};
    for (std::size_t i = 0; i < std::size(defaults); ++i) {
        vq::ParamDef param;
        param.id = "p" + std::to_string(i);
        param.label = param.id;
        param.type = "integer";
        param.default_value = defaults[i];
        params.push_back(param);
    }
    nlohmann::json values = nlohmann::json::object();
    ui.idle(
        [&] {
            if (ImGui::BeginTable("ext_params_grid", 2)) {
                vq::extension_windows_detail::parameter_fields(params, manifest, values);
                ImGui::EndTable();
            }
        },
        3);
    for (std::size_t i = 0; i < std::size(defaults); ++i) {
        SCOPED_TRACE(defaults[i]);
        ASSERT_TRUE(values[params[i].id].is_number_integer()) << values.dump();
        EXPECT_EQ(values[params[i].id].get<std::int64_t>(), defaults[i]);
    }
}

// A width refused in one command's dialog, cancelled, is not shown in the
// dialog of another command whose parameter has the same name and value, nor
// when the same command's dialog is opened again.
TEST(ParameterDialog, ARefusalStaysInTheDialogWhereItWasMade) {
    const vq::LanguageOverride french(vq::Language::French);
    vq::test::HeadlessUi ui;
    vq::App app;
    vq::Manifest manifest;
    manifest.id = "largeurs";
    manifest.name = "Largeurs";
    for (const char* id : {"a", "b"}) {
        vq::CommandDef command;
        command.id = id;
        command.label = std::string("Caisson ") + id;
        vq::ParamDef width;
        width.id = "largeur";
        width.label = "Largeur";
        width.default_value = 600;
        width.min = 150;
        width.max = 2400;
        command.params.push_back(width);
        manifest.commands.push_back(command);
    }
    vq::extension_state(app).registry.entries.push_back({manifest, {}, true});
    const auto body = [&] { vq::draw_extension_windows(app, 1.0); };
    const auto refusal_drawn = [&] { return !vq::test::drawn_holding(ui, body, "refusé").empty(); };
    vq::run_extension_command(app, "largeurs", manifest.commands[0]);
    ui.idle(body, 3);
    const std::optional<ImVec2> field = vq::test::item_right_of(ui, body, "Largeur");
    ASSERT_TRUE(field);
    ui.click(*field, body);
    ui.type("5000", body);
    ui.press(vq::test::HeadlessUi::enter_key, body);
    ui.move_mouse(ImVec2(-100, -100));
    ASSERT_TRUE(refusal_drawn());
    for (const std::size_t next : {1u, 0u}) {
        SCOPED_TRACE(manifest.commands[next].label);
        vq::extension_state(app).pending_command.reset();  // "Annuler"
        ui.idle(body);
        vq::run_extension_command(app, "largeurs", manifest.commands[next]);
        EXPECT_FALSE(refusal_drawn());
    }
}

// Each notice's box is filled with the windows' fill of the theme, from above
// its text to below it: nothing under the box shows through the text.
TEST(Notices, EachBoxIsFilledBehindItsText) {
    for (const vq::Theme theme : {vq::Theme::Light, vq::Theme::Dark}) {
        vq::test::HeadlessUi ui(theme);
        vq::App app;
        vq::NoticeBoard& board = vq::extension_state(app).notice_board;
        vq::post_notice(board, {"Meuble ajouté : Bas 600", vq::NoticeKind::success}, 10.0);
        vq::post_notice(board, {"Sauvegarde impossible", vq::NoticeKind::failure}, 10.0);
        ui.idle([&] { vq::draw_extension_windows(app, 10.5); });
        const vq::VisualStyle& look = vq::current_visual_style();
        const auto fill = vq::test::vertical_extent(vq::to_imgui_color(look.window_fill));
        const auto text = vq::test::vertical_extent(vq::to_imgui_color(look.override_text.value_or(look.text)));
        const auto red_text = vq::test::vertical_extent(vq::to_imgui_color(vq::rgb(230, 90, 90)));
        ASSERT_LT(text.first, text.second) << "no notice text drawn";
        ASSERT_LT(red_text.first, red_text.second) << "no failure text drawn";
        EXPECT_LT(fill.first, text.first) << "the theme's fill does not reach above the first notice";
        EXPECT_GT(fill.second, red_text.second) << "the theme's fill does not reach below the last notice";
    }
}

// The area of the notices draws their boxes and no frame of its own, which
// would stay at full strength while the boxes fade.
TEST(Notices, TheirAreaDrawsNoFrameOfItsOwn) {
    vq::test::HeadlessUi ui(vq::Theme::Light);
    ImGui::GetStyle().WindowBorderSize = 1;
    vq::App app;
    vq::post_notice(vq::extension_state(app).notice_board, {"Meuble ajouté : Bas 600", vq::NoticeKind::success}, 10.0);
    ui.idle([&] { vq::draw_extension_windows(app, 13.7); });  // fading
    const ImGuiWindow* area = ImGui::FindWindowByName("##notices");
    ASSERT_NE(area, nullptr);
    const ImU32 border = ImGui::GetColorU32(ImGuiCol_Border);
    int framed = 0;
    for (const ImDrawVert& vertex : area->DrawList->VtxBuffer) framed += vertex.col == border ? 1 : 0;
    EXPECT_EQ(framed, 0);
}

// A notice posted while the export-finished panel shows (a print that failed
// after its PDF was written) stands clear of the panel, which would
// otherwise hide it for as long as both show.
TEST(Notices, ANoticeStandsClearOfTheExportFinishedPanel) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    ImGui::GetIO().DisplaySize = ImVec2(1500, 900);
    vq::App app;
    app.last_export = vq::LastExport{"/nulle/part/Exports/Cuisine - Dossier d'atelier - 2027-01-02.pdf", 10.0};
    const std::string failure =
        "Impression directe impossible (code -1) : le PDF est ouvert, imprimez-le depuis la "
        "visionneuse (Ctrl+P).";
    vq::NoticeBoard& board = vq::extension_state(app).notice_board;
    vq::post_notice(board, {"Projet ouvert : Cuisine", vq::NoticeKind::success}, 9.0);
    vq::post_notice(board, {"Plans de coupe à jour.", vq::NoticeKind::success}, 9.5);
    vq::post_notice(board, {failure, vq::NoticeKind::failure}, 10.0);
    ui.idle(
        [&] {
            vq::draw_extension_windows(app, 10.5);
            vq::show_export_windows(app, 10.5);
        },
        3);
    ASSERT_NE(ImGui::FindWindowByName("##export_notice"), nullptr);
    int found = 0;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (!text.text.starts_with("✖ Impression") && !text.text.starts_with("✔ Projet") &&
            !text.text.starts_with("✔ Plans")) {
            continue;
        }
        ++found;
        EXPECT_FALSE(text.covered) << text.text;
    }
    EXPECT_EQ(found, 3);
}

// A tool window brought forward after a notice appeared (the room window
// over the corner of the notices) does not hide it; a menu opened over the
// notices still stands over them.
TEST(Notices, StandInFrontOfAToolWindowBroughtForwardButUnderAMenu) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    ImGui::GetIO().DisplaySize = ImVec2(1500, 900);
    vq::App app;
    vq::post_notice(vq::extension_state(app).notice_board,
                    {"Pièce fermée : 4 murs. Ajustez les longueurs dans la liste « Murs » ou glissez les angles.",
                     vq::NoticeKind::success},
                    10.0);
    bool focus_tool = true;
    bool open_menu = false;
    const auto frame = [&] {
        vq::draw_extension_windows(app, 10.5);
        ImGui::SetNextWindowPos(ImVec2(300, 300));
        ImGui::SetNextWindowSize(ImVec2(1150, 580));
        if (focus_tool) ImGui::SetNextWindowFocus();
        focus_tool = false;
        ImGui::Begin("Pièce");
        if (open_menu) ImGui::OpenPopup("##menu");
        open_menu = false;
        ImGui::SetNextWindowPos(ImVec2(900, 700));
        if (ImGui::BeginPopup("##menu")) {
            ImGui::Dummy(ImVec2(580, 180));
            ImGui::EndPopup();
        }
        ImGui::End();
    };
    ui.idle(frame, 3);
    int found = 0;
    for (const vq::DrawnText& text : vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts)) {
        if (text.text.find("Pièce fermée") == std::string::npos && text.text.find("angles.") == std::string::npos) {
            continue;
        }
        ++found;
        EXPECT_FALSE(text.covered) << text.text;
    }
    EXPECT_EQ(found, 2);

    open_menu = true;
    ui.idle(frame, 3);
    const ImGuiContext& context = *ImGui::GetCurrentContext();
    ASSERT_EQ(context.OpenPopupStack.Size, 1);
    ImGuiWindow* menu = context.OpenPopupStack.back().Window;
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(ImGui::FindWindowDisplayIndex(menu), ImGui::FindWindowDisplayIndex(ImGui::FindWindowByName("##notices")));
}

// A notice of several kilobytes, drawn line by line, shows all of its text in
// its box, word for word down to its last.
TEST(Notices, ALongNoticeShowsItsWholeText) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    ImGui::GetIO().DisplaySize = ImVec2(1000, 2000);
    vq::App app;
    std::string text;
    while (text.size() < 4000) text += "longue phrase ";
    text += "dernier";
    vq::post_notice(vq::extension_state(app).notice_board, {text, vq::NoticeKind::success}, 10.0);
    ui.idle([&] { vq::draw_extension_windows(app, 10.5); }, 3);
    const std::vector<vq::DrawnText> drawn = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    std::string shown;
    for (const vq::DrawnText& line : drawn) shown += (shown.empty() ? "" : " ") + line.text;
    EXPECT_EQ(shown, "✔ " + text);
}

// A notice longer than the window has room for, as a refused opening names a
// value of thousands of characters: its box stands within the window, from
// the top of the room down, so that its first words (what happened) are read.
TEST(Notices, ANoticeTallerThanTheWindowBeginsWithinIt) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    ImGui::GetIO().DisplaySize = ImVec2(1000, 600);
    vq::App app;
    std::string text = "Ouverture impossible :";
    while (text.size() < 6000) text += " valeur";
    vq::post_notice(vq::extension_state(app).notice_board, {text, vq::NoticeKind::failure}, 10.0);
    ui.idle([&] { vq::draw_extension_windows(app, 10.5); }, 3);
    const ImGuiWindow* area = ImGui::FindWindowByName("##notices");
    ASSERT_NE(area, nullptr);
    EXPECT_GE(area->Pos.y, ImGui::GetMainViewport()->WorkPos.y);
    EXPECT_LE(area->Pos.y + area->Size.y, 600.0f);
    const std::vector<vq::DrawnText> drawn = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().text.rfind("✖ Ouverture impossible : valeur", 0), 0u) << drawn.front().text;
    EXPECT_GE(drawn.front().min.y, 0.0f) << "the first line lies above the window";
    EXPECT_FALSE(drawn.front().cut_vertically);
}

// Two hundred notices of a megabyte each, as a script may post them: once
// shown, a frame takes milliseconds, not seconds, and the stack starts with
// the oldest one.
TEST(Notices, NoticesOfAMegabyteLeaveTheFramesQuick) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    vq::App app;
    vq::NoticeBoard& board = vq::extension_state(app).notice_board;
    const std::string words = [] {
        std::string out;
        while (out.size() < (1u << 20) - 16) out += "mot ";
        return out;
    }();
    for (int i = 0; i < 200; ++i)
        vq::post_notice(board, {"n" + std::to_string(i) + " " + words, vq::NoticeKind::success}, 10.0);
    const auto body = [&] { vq::draw_extension_windows(app, 10.5); };
    ui.idle(body);
    const auto start = std::chrono::steady_clock::now();
    ui.idle(body, 3);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds / 3, 0.1) << "seconds per frame";
    const std::vector<vq::DrawnText> drawn = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().text.rfind("✔ n0 mot mot", 0), 0u) << drawn.front().text.substr(0, 40);
}

// Notices that went between two frames and are posted again, the long
// one's text now elsewhere in memory: what the window kept of them from the
// frame before is never read again. A text this long is given back to the
// system the moment it goes, so that reading it would end the program. The
// long notice stands below a taller box than the window, out of its reach,
// where only the width it wraps at is measured.
TEST(Notices, NoticesGoneAndPostedAgainBetweenTwoFramesAreDrawnAnew) {
    vq::test::HeadlessUi ui(vq::Theme::Light, vq::test::Fonts::Interface);
    vq::App app;
    vq::NoticeBoard& board = vq::extension_state(app).notice_board;
    std::string tall = "Haut";
    while (tall.size() < 8000) tall += " ligne";
    const std::string text(std::size_t{40} << 20, 'x');
    vq::post_notice(board, {tall, vq::NoticeKind::success}, 10.0);
    vq::post_notice(board, {text, vq::NoticeKind::success}, 10.0);
    ui.idle([&] { vq::draw_extension_windows(app, 10.5); });
    std::string again = text;  // made while the first copy still holds its place
    vq::expire_notices(board, 20.0);
    ASSERT_TRUE(board.empty());
    vq::post_notice(board, {tall, vq::NoticeKind::success}, 20.0);
    vq::post_notice(board, {std::move(again), vq::NoticeKind::success}, 20.0);
    ui.idle([&] { vq::draw_extension_windows(app, 20.5); });
    const std::vector<vq::DrawnText> drawn = vq::drawn_texts(*ImGui::GetDrawData(), *ImGui::GetIO().Fonts);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().text.rfind("✔ Haut ligne", 0), 0u) << drawn.front().text;
}

// A choice parameter whose manifest lists an empty choice: the dialog of the
// command lists it like the others and it can be chosen; the toolkit does
// not abort on an entry without a name of its own at the root of the list.
// The list's face is wide enough for the choice it shows.
TEST(ParameterDialog, AnEmptyChoiceIsListedAndChosen) {
    vq::test::HeadlessUi ui;
    vq::App app;
    vq::ExtensionsState& state = vq::extension_state(app);
    vq::InstalledExtension extension;
    extension.manifest.id = "essai";
    extension.manifest.name = "Essai";
    vq::CommandDef command;
    command.id = "cmd";
    command.label = "Commande";
    command.script = "main.lua";
    vq::ParamDef param;
    param.id = "sens";
    param.label = "Sens";
    param.type = "choice";
    param.choices = {"gauche", ""};
    param.default_value = "gauche";
    command.params.push_back(param);
    extension.manifest.commands.push_back(command);
    state.registry.entries.push_back(extension);
    state.registry.loaded = true;
    state.pending_command = vq::PendingCommand{"essai", "cmd", nlohmann::json::object()};
    const auto body = [&] { vq::draw_extension_windows(app, 1.0); };
    ui.idle(body);
    const ImGuiWindow* dialog = ImGui::FindWindowByName("###ext_params");
    ASSERT_NE(dialog, nullptr);
    // The dialog's fields are keyed by its opening (0 here).
    const int opening = 0;
    const ImGuiID fields = ImHashData(&opening, sizeof opening, dialog->ID);
    const ImGuiID combo = ImHashStr("##ext_choice", 0, ImHashStr("sens", 0, ImHashStr("ext_params_grid", 0, fields)));
    // The list's face is narrow in the dialog's grid: the pointer walks the dialog closely.
    std::optional<ImVec2> face;
    for (float y = dialog->Pos.y; y < dialog->Pos.y + dialog->Size.y && !face; y += 3) {
        for (float x = dialog->Pos.x; x < dialog->Pos.x + dialog->Size.x && !face; x += 3) {
            ui.move_mouse(ImVec2(x, y));
            ui.frame(body);
            if (GImGui->HoveredId == combo) face = ImVec2(x, y);
        }
    }
    ASSERT_TRUE(face);
    // The face shows its choice whole: it is as wide as the choice and its arrow.
    float right = face->x;
    for (float x = face->x; x < dialog->Pos.x + dialog->Size.x; x += 1) {
        ui.move_mouse(ImVec2(x, face->y));
        ui.frame(body);
        if (GImGui->HoveredId == combo) right = x;
    }
    EXPECT_GE(right - face->x + 3, ImGui::CalcTextSize("gauche").x + ImGui::GetFrameHeight());
    ui.click(*face, body);
    ui.idle(body);
    ASSERT_TRUE(vq::test::click_open_list_entry(ui, body, 1));
    ASSERT_TRUE(state.pending_command);
    EXPECT_EQ(state.pending_command->values["sens"], "");
}

}  // namespace extension_windows_test
