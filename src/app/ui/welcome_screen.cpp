#include "app/ui/welcome_screen.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>

#include "app/session/pending_actions.h"
#include "app/session/recovery.h"
#include "app/shell/recent_checks.h"
#include "app/shell/version.h"
#include "app/state/app.h"
#include "app/ui/draw_data_render.h"
#include "app/ui/file_menu.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/keyboard_shortcuts.h"
#include "app/ui/menu_bar.h"
#include "app/ui/menu_text.h"
#include "app/ui/readable_colors.h"
#include "app/ui/room_shapes.h"
#include "app/ui/room_window.h"
#include "app/ui/section_headings.h"
#include "app/ui/start_page_card.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_memory.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "model/cabinet_template.h"
#include "model/domain_labels.h"
#include "platform/clock.h"

namespace vq {

namespace welcome_screen_detail {

ImU32 weak_text_color() {
    const VisualStyle& style = current_visual_style();
    return to_imgui_color(style.weak_text.value_or(style.text));
}

void weak_label(const std::string& text) {
    ImGui::PushStyleColor(ImGuiCol_Text, weak_text_color());
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopStyleColor();
}

void strong_label(const std::string& text) {
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(current_visual_style().strong_text));
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopStyleColor();
}

// Before an item of `width`: on the same line while it fits in the row
// started at `row_start`, else on the next line.
void flow_item(float width, float row_start, float row_width, bool first) {
    if (first) return;
    ImGui::SameLine();
    if (ImGui::GetCursorPosX() + width > row_start + row_width) ImGui::NewLine();
}

void header() {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 tile = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(40, 40));
    draw->AddRectFilled(tile, tile + ImVec2(40, 40), IM_COL32(214, 134, 58, 255), 10);
    ImFont* glyph_font = ui_font(FontFamily::Proportional, 24);
    const char* glyph = "⚒";
    const ImVec2 glyph_size = glyph_font->CalcTextSizeA(24, FLT_MAX, 0, glyph);
    draw->AddText(glyph_font, 24, tile + (ImVec2(40, 40) - glyph_size) * 0.5f, IM_COL32_WHITE, glyph);
    ImGui::SameLine();
    ImGui::BeginGroup();
    ImGui::PushFont(ui_font(title_font_family(), 24));
    strong_label(std::string(program_name));
    ImGui::PopFont();
    weak_label(menu_text("Conception de meubles et d'agencements, du plan à l'atelier"));
    ImGui::EndGroup();
    const std::string version = menu_text("Version {}", {program_version});
    const float version_width = ImGui::CalcTextSize(version.c_str()).x;
    ImGui::SameLine(std::max(ImGui::GetContentRegionMax().x - version_width, ImGui::GetCursorPosX()));
    weak_label(version);
}

// The backdrop's dimming, left out under the opaque panel that covers it
// anyway: a software rasteriser then shades half a screen less. The band
// under the panel's rounded corners stays dimmed.
void dim_around(ImDrawList* draw, const ImRect& screen, const ImRect& panel, float rounding) {
    constexpr ImU32 dim = IM_COL32(0, 0, 0, 100);
    ImRect hole(panel.Min + ImVec2(rounding, rounding), panel.Max - ImVec2(rounding, rounding));
    hole.ClipWithFull(screen);
    if (hole.GetWidth() <= 0 || hole.GetHeight() <= 0) {
        draw->AddRectFilled(screen.Min, screen.Max, dim);
        return;
    }
    draw->AddRectFilled(screen.Min, ImVec2(screen.Max.x, hole.Min.y), dim);
    draw->AddRectFilled(ImVec2(screen.Min.x, hole.Max.y), screen.Max, dim);
    draw->AddRectFilled(ImVec2(screen.Min.x, hole.Min.y), ImVec2(hole.Min.x, hole.Max.y), dim);
    draw->AddRectFilled(ImVec2(hole.Max.x, hole.Min.y), ImVec2(screen.Max.x, hole.Max.y), dim);
}

// The recovery offer's "Restaurer" and "Ouvrir la dernière version
// enregistrée" replace the open project: unsaved work is asked about first,
// the welcome screen giving way to the question as its other choices do.
void hand_on_recovery_choice(App& app, PendingAction::Kind kind) {
    request_action(app, PendingAction(kind));
    if (app.pending_action) app.show_welcome = false;
}

// The recovery notice and its answers, as the welcome screen's box and the
// window "Récupération" show them.
void recovery_notice_content(App& app, const RecoveryNotice& notice) {
    strong_label(menu_text("⚠ Une session interrompue peut être restaurée."));
    ImGui::TextWrapped("%s", interface_text(notice.headline).c_str());
    if (notice.crash_line) weak_label(interface_text(*notice.crash_line));
    if (notice.can_restore && ImGui::Button(menu_text("Restaurer").c_str())) {
        hand_on_recovery_choice(app, PendingAction::Kind::RestoreRecovery);
    }
    if (notice.can_open_saved) {
        if (notice.can_restore) ImGui::SameLine();
        if (ImGui::Button(menu_text("Ouvrir la dernière version enregistrée").c_str())) {
            hand_on_recovery_choice(app, PendingAction::Kind::OpenLastSaved);
        }
    }
    if (notice.can_restore || notice.can_open_saved) ImGui::SameLine();
    if (ImGui::Button(interface_text(notice.dismiss_label).c_str())) dismiss_recovery(app);
    item_tooltip(interface_text(notice.dismiss_hint));
}

// The orange box around the recovery notice, as high as its content: the
// content is drawn first, then the box under it.
void recovery_box(App& app, float width) {
    const auto notice = recovery_notice(app, now_milliseconds());
    if (!notice) return;
    constexpr float margin = 10;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->ChannelsSplit(2);
    draw->ChannelsSetCurrent(1);
    const ImVec2 start = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(start + ImVec2(margin, margin));
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width - 2 * margin);
    recovery_notice_content(app, *notice);
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    const ImVec2 end(start.x + width, ImGui::GetItemRectMax().y + margin);
    draw->ChannelsSetCurrent(0);
    draw->AddRectFilled(start, end, IM_COL32(235, 150, 30, 46), 10);
    draw->AddRect(start, end, IM_COL32(235, 150, 30, 255), 10, 0, 1);
    draw->ChannelsMerge();
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(end - start);
    ImGui::Dummy(ImVec2(0, 8));
}

void footer(App& app) {
    if (ImGui::Button(menu_text("Premiers pas (guide pas à pas)").c_str())) {
        if (app.guide.chapters.size() >= 4) {
            app.guide.current = 3;
            app.guide.scroll_to_top = true;
        }
        app.guide_open = true;
        app.show_welcome = false;
    }
    ImGui::SameLine();
    if (ImGui::Checkbox(menu_text("Afficher l'accueil au démarrage").c_str(), &app.settings.show_home)) {
        save_settings(app.settings);
    }
    const std::string label = menu_text("Continuer sans rien changer");
    const float width = ImGui::CalcTextSize(label.c_str()).x + ImGui::GetStyle().FramePadding.x * 2;
    ImGui::SameLine(std::max(ImGui::GetContentRegionMax().x - width, ImGui::GetCursorPosX()));
    if (ImGui::Button(label.c_str())) app.show_welcome = false;
}

void welcome_window(App& app, const WelcomeLayout& layout, WelcomeChoice& choice) {
    ImGui::PushItemWidth(layout.content_width);
    ImGui::Dummy(ImVec2(layout.content_width, 0));
    header();
    ImGui::Dummy(ImVec2(0, 10));
    recovery_box(app, layout.content_width);
    // Two columns 20 points apart, aligned to the top, as high as the taller.
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(10, 0));
    if (ImGui::BeginTable("##colonnes", 2, ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoPadOuterX)) {
        ImGui::TableSetupColumn("##nouveau", ImGuiTableColumnFlags_WidthFixed, layout.column_width);
        ImGui::TableSetupColumn("##ouvrir", ImGuiTableColumnFlags_WidthFixed, layout.column_width);
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        new_project_column(layout.column_width, choice);
        ImGui::TableNextColumn();
        open_column(app, layout.column_width, choice);
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
    ImGui::Dummy(ImVec2(0, 12));
    ImGui::Separator();
    footer(app);
    ImGui::PopItemWidth();
}

ImGuiID content_height_id() { return ImHashStr("vq_welcome_content_height"); }

constexpr const char* backdrop_name = "##vq_accueil_fond";
constexpr const char* panel_name = "##vq_accueil";

}  // namespace welcome_screen_detail

bool recent_project_button(const std::string& label) {
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(current_visual_style().strong_text));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
    // A name longer than the column ends with "…" within it, as the path
    // line under it does: cut off by the column, it would end mid-word.
    const float room = ImGui::GetContentRegionAvail().x - 2 * ImGui::GetStyle().FramePadding.x;
    // A file's name is the user's own: "##" in it is shown, not taken as
    // the start of the button's identifier, which the row's own id gives.
    const bool clicked = literal_button("##projet", fitted_to(label, room));
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
    return clicked;
}

WelcomeLayout welcome_layout(float usable_width, float usable_height) {
    WelcomeLayout layout;
    layout.content_width = std::min(1080.0f, std::max(480.0f, usable_width - 60.0f));
    layout.height_budget = std::max(200.0f, usable_height - 56.0f);
    layout.column_width = (layout.content_width - 24.0f) * 0.5f;
    return layout;
}

std::string welcome_display_name(std::string_view path) {
    const std::filesystem::path as_path{std::string(path)};
    const std::string name = as_path.filename().string();
    if (name.empty() || name == "..") return name.empty() ? std::string(path) : name;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot);
}

std::string welcome_recent_line(std::string_view path, bool exists) {
    return exists ? std::string(path) : menu_text("{} (introuvable)", {path});
}

void hand_on_welcome_choice(App& app, const WelcomeChoice& choice) {
    if (refused_while_command_runs(app)) return;
    const WelcomeAction action = choice.action.value_or(WelcomeAction{WelcomeAction::Kind::NewEmpty});
    app.show_welcome = false;
    if (has_unsaved_changes(app)) {
        hold_welcome_action(app, action);
        return;
    }
    run_welcome_action(app, action);
    finish_welcome_action(app, action);
}

void finish_welcome_action(App& app, const WelcomeAction& action) {
    constexpr auto last_shape = static_cast<std::uint32_t>(RoomShape::CurvedWall);
    if (action.kind == WelcomeAction::Kind::DrawRoom) {
        create_room_to_trace(app);
    } else if (action.kind == WelcomeAction::Kind::RoomShape && action.index <= last_shape) {
        create_room_with_shape(app, static_cast<RoomShape>(action.index));
    } else {
        return;
    }
    app.room_window_open = true;
}

void new_project_column(float width, WelcomeChoice& choice) {
    using namespace welcome_screen_detail;
    ImGui::Dummy(ImVec2(width, 0));
    section_title(menu_text("Nouveau"));
    ImGui::Dummy(ImVec2(0, 4));
    ImGui::PushID("nouveau");
    ImGui::PushID(0);
    if (start_page_card(IM_COL32(56, 132, 255, 255), "✚", menu_text("Projet vide"),
                        menu_text("Une page blanche : ajoutez vos meubles un par un."), width)
            .clicked) {
        choice = {WelcomeAction{WelcomeAction::Kind::NewEmpty}};
    }
    ImGui::PopID();
    ImGui::Dummy(ImVec2(0, 6));
    ImGui::PushID(1);
    if (start_page_card(IM_COL32(0, 168, 150, 255), "✏", menu_text("Dessiner ma pièce"),
                        menu_text("Tracez les murs clic par clic, cotes exactes au clavier, puis aménagez."), width)
            .clicked) {
        choice = {WelcomeAction{WelcomeAction::Kind::DrawRoom}};
    }
    ImGui::PopID();
    ImGui::Dummy(ImVec2(0, 8));
    weak_label(menu_text("Partir d'une pièce type :"));
    const float shapes_start = ImGui::GetCursorPosX();
    for (std::uint32_t shape = 0; shape <= static_cast<std::uint32_t>(RoomShape::CurvedWall); ++shape) {
        flow_item(54, shapes_start, width, shape == 0);
        if (room_shape_thumbnail(static_cast<RoomShape>(shape), false)) {
            choice = {WelcomeAction{WelcomeAction::Kind::RoomShape, shape}};
        }
    }
    ImGui::Dummy(ImVec2(0, 8));
    weak_label(menu_text("Ou d'un meuble :"));
    const float row_start = ImGui::GetCursorPosX();
    for (std::size_t i = 0; i < std::size(welcome_templates); ++i) {
        const WelcomeTemplate& entry = welcome_templates[i];
        const std::string label = menu_text(template_label(static_cast<CabinetTemplate>(entry.number)));
        const float button_width = ImGui::CalcTextSize(label.c_str()).x + ImGui::GetStyle().FramePadding.x * 2;
        flow_item(button_width, row_start, width, i == 0);
        // The row colour faded to 85 %, alpha included: a premultiplied
        // colour, which the toolkit takes straight.
        const Color32 fill = scale_color(rgb(entry.r, entry.g, entry.b), 0.85f);
        ImGui::PushStyleColor(ImGuiCol_Button, to_imgui_color(fill));
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32_WHITE);
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 14);
        ImGui::PushID(static_cast<int>(entry.number) + 10);
        if (ImGui::Button(label.c_str())) {
            choice = {WelcomeAction{WelcomeAction::Kind::CabinetTemplate, entry.number}};
        }
        ImGui::PopID();
        ImGui::PopStyleVar();
        ImGui::PopStyleColor(2);
    }
    ImGui::PopID();
}

void open_column(App& app, float width, WelcomeChoice& choice) {
    using namespace welcome_screen_detail;
    ImGui::Dummy(ImVec2(width, 0));
    section_title(menu_text("Ouvrir"));
    ImGui::Dummy(ImVec2(0, 4));
    ImGui::PushID("ouvrir");
    if (start_page_card(IM_COL32(150, 100, 240, 255), "📂", menu_text("Ouvrir un projet…"),
                        menu_text("Fichiers .quorde (et .vqproj des versions précédentes)."), width)
            .clicked) {
        choice = {WelcomeAction{WelcomeAction::Kind::OpenProject}};
    }
    ImGui::Dummy(ImVec2(0, 8));
    strong_label(menu_text("Récents"));
    // As many as the File menu shows: a longer list read from a file would be
    // drawn, and each of its files looked for on the disk, at every frame.
    const std::vector<std::string> recent(
        app.settings.recent.begin(),
        app.settings.recent.begin() +
            static_cast<std::ptrdiff_t>(std::min(app.settings.recent.size(), max_recent_projects)));
    if (recent.empty()) weak_label(menu_text("Aucun projet récent."));
    // Heights of one entry: the button and its path line.
    const float entry_height = ImGui::GetFrameHeightWithSpacing() + ImGui::GetTextLineHeightWithSpacing();
    const float list_height = std::min(150.0f, entry_height * static_cast<float>(recent.size()));
    ImGui::BeginChild("##recents", ImVec2(width, std::max(list_height, 1.0f)), false, ImGuiWindowFlags_NavFlattened);
    const double now = monotonic_seconds();
    for (std::size_t i = 0; i < recent.size(); ++i) {
        const bool exists = recent_file_checks().exists(recent[i], now).value_or(true);
        ImGui::PushID(static_cast<int>(i));
        ImGui::BeginDisabled(!exists);
        if (recent_project_button(interface_text("🗋  " + welcome_display_name(recent[i])))) {
            choice = {WelcomeAction{WelcomeAction::Kind::OpenRecent, static_cast<std::uint32_t>(i)}};
        }
        ImGui::EndDisabled();
        if (exists) item_tooltip(recent[i]);
        ImGui::PushStyleColor(ImGuiCol_Text, weak_text_color());
        ImGui::PushFont(ui_font(FontFamily::Proportional, 12));
        // A path longer than the column is cut before its end, which names
        // the file and tells whether it is missing: the entry has no hover
        // text then, and nothing else would show them.
        std::string line = welcome_recent_line(recent[i], exists);
        const float room = ImGui::GetContentRegionAvail().x;
        if (ImGui::CalcTextSize(line.c_str()).x > room) {
            const float rest = ImGui::CalcTextSize(welcome_recent_line("", exists).c_str()).x;
            line = welcome_recent_line(shorten_message(recent[i], room - rest), exists);
        }
        ImGui::TextUnformatted(line.c_str());
        ImGui::PopFont();
        ImGui::PopStyleColor();
        ImGui::PopID();
    }
    ImGui::EndChild();
    ImGui::Dummy(ImVec2(0, 8));
    strong_label(menu_text("Exemples"));
    const float row_start = ImGui::GetCursorPosX();
    for (std::size_t i = 0; i < std::size(welcome_examples); ++i) {
        const std::string label = menu_text(welcome_examples[i].label);
        const float button_width = ImGui::CalcTextSize(label.c_str()).x + ImGui::GetStyle().FramePadding.x * 2;
        flow_item(button_width, row_start, width, i == 0);
        ImGui::PushID(static_cast<int>(i) + 100);
        if (ImGui::Button(label.c_str())) {
            choice = {WelcomeAction{WelcomeAction::Kind::Example, welcome_examples[i].number}};
        }
        ImGui::PopID();
    }
    ImGui::PopID();
}

void show_recovery_window(App& app) {
    using namespace welcome_screen_detail;
    if (!app.recovery_in_window || app.show_welcome) return;
    const std::optional<RecoveryNotice> notice = recovery_notice(app, now_milliseconds());
    if (!notice) {
        app.recovery_in_window = false;
        return;
    }
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(std::min(520.0f, viewport->WorkSize.x - 40), 0));
    bool open = true;
    const std::string title = menu_text("Récupération") + "###recuperation";
    if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::PushTextWrapPos(0);
        recovery_notice_content(app, *notice);
        ImGui::PopTextWrapPos();
    }
    ImGui::End();
    // Closed, the window leaves the offer to the welcome screen ("Accueil…").
    if (!open) app.recovery_in_window = false;
}

void show_welcome_screen(App& app) {
    using namespace welcome_screen_detail;
    if (!app.show_welcome) return;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const WelcomeLayout layout = welcome_layout(viewport->WorkSize.x, viewport->WorkSize.y);
    // The screen stands above every panel and window, but not above an open
    // menu: one opened with Alt and its letter over the screen is read and
    // clicked where it opens.
    const bool menu_open = !GImGui->OpenPopupStack.empty();

    // The backdrop: it dims the window and takes every click outside the panel.
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin(backdrop_name, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    ImDrawList* backdrop = ImGui::GetWindowDrawList();
    const bool backdrop_clicked = ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
    if (!menu_open) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::End();

    // The panel, centred in the usable area.
    const VisualStyle& style = current_visual_style();
    ImGui::SetNextWindowPos(viewport->WorkPos + viewport->WorkSize * 0.5f, ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(22, 22));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 14);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imgui_color(style.window_fill));
    ImGui::PushStyleColor(ImGuiCol_Border, to_imgui_color(style.window_stroke));
    WelcomeChoice choice;
    // The panel's fill and border go on the backdrop, after its dimming, the
    // fill's middle a plain rectangle the renderer clears instead of shading.
    const ImU32 panel_fill = ImGui::GetColorU32(ImGuiCol_WindowBg);
    const ImU32 panel_border = ImGui::GetColorU32(ImGuiCol_Border);
    // The scroll area takes the content's height of the last frame, at most
    // the budget, and the panel fits the area one frame later: until both
    // have their sizes, a panel not shown yet stays hidden, so that it
    // appears where it stays and a click goes to what it shows.
    const auto remembered = ui_memory().rects.find(content_height_id());
    const bool area_settled = remembered != ui_memory().rects.end() && remembered->second.z == 0;
    if (ImGuiWindow* panel_before = ImGui::FindWindowByName(panel_name);
        panel_before != nullptr && panel_before->Hidden && !area_settled) {
        // Counted down as the panel begins, before it is looked at.
        panel_before->HiddenFramesCannotSkipItems = ImMax<ImS8>(panel_before->HiddenFramesCannotSkipItems, 2);
    }
    ImGui::Begin(panel_name, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground);
    if (!menu_open) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    // A panel not shown yet (its first, measuring frame) covers nothing.
    const ImGuiWindow* panel = ImGui::GetCurrentWindow();
    dim_around(backdrop, ImRect(viewport->Pos, viewport->Pos + viewport->Size),
               panel->Hidden ? ImRect() : panel->Rect(), 14);
    if (!panel->Hidden) {
        add_rounded_fill(*backdrop, panel->Pos, panel->Pos + panel->Size, panel_fill, 14);
        backdrop->AddRect(panel->Pos, panel->Pos + panel->Size, panel_border, 14, 0, 1);
    }
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar(3);
    const float content_height = remembered != ui_memory().rects.end() ? remembered->second.y : layout.height_budget;
    const float area_height = std::min(content_height, layout.height_budget);
    const float scrollbar = content_height > layout.height_budget ? ImGui::GetStyle().ScrollbarSize : 0.0f;
    // Its choices are the screen's own commands, reached with Tab as they are.
    ImGui::BeginChild("##vq_accueil_contenu", ImVec2(layout.content_width + scrollbar, area_height), false,
                      ImGuiWindowFlags_NavFlattened);
    welcome_window(app, layout, choice);
    const float drawn_height = ImGui::GetCursorPosY();
    // The panel fits its content one frame after the content area does (the
    // toolkit sizes it from the last frame's content): a change asks for two
    // more frames, even when no input follows.
    const bool changed = drawn_height != content_height;
    const bool settling = remembered != ui_memory().rects.end() && !area_settled;
    ui_memory().rects[content_height_id()] = ImVec4(0, drawn_height, changed ? 1.0f : 0.0f, 0);
    if (changed || settling) {
        if (const auto wake = app.work.wake_function()) wake();
    }
    ImGui::EndChild();
    ImGui::End();

    // An Escape that closed a menu in this frame closes nothing more.
    const bool escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false) &&
                        !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId) && !open_menu_position() &&
                        !escape_closed_menus();
    if (backdrop_clicked || escape) app.show_welcome = false;
    if (choice.action) hand_on_welcome_choice(app, choice);
    if (!app.show_welcome) {
        let_the_pointer_through(backdrop_name);
        let_the_pointer_through(panel_name);
    }
}

}  // namespace vq
