/*
 * Draws the row of view tabs and, under it, the view the current tab names; the cutting plans view
 * is laid out here too. A click on a tab writes `App::central_tab`, which the switch reads
 * afterwards, so the new view appears in the same frame. The cutting plans view asks for a
 * calculation while there is no result, shows its progress and flags a result that no longer
 * matches the project, then sets the sheet beside a summary column. The width chosen for that
 * column is kept in `documents_ui_state()`, outside the frame's own variables.
 */
#include "app/ui/central_area.h"

#include <imgui.h>

#include <algorithm>
#include <span>
#include <optional>
#include <string>
#include <vector>

#include "app/state/app.h"
#include "app/state/cutting_plan_views.h"
#include "app/state/export_commands.h"
#include "app/state/nesting_job.h"
#include "app/ui/cutlist_view.h"
#include "app/ui/cutting_plan_panels.h"
#include "app/ui/documents_sheet_view.h"
#include "app/ui/documents_view.h"
#include "app/ui/documents_widgets.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/overflow_row.h"
#include "app/ui/pointer_drag.h"
#include "app/ui/view2d.h"
#include "app/ui/view3d.h"
#include "platform/clock.h"

namespace vq {

namespace central_area_detail {

constexpr ImU32 conception_blue = IM_COL32(56, 132, 255, 255);
constexpr ImU32 fabrication_green = IM_COL32(52, 180, 100, 255);

// A tab button in the group's colour, filled while it is the shown view.
bool tab_button(std::uint8_t view, bool selected, ImU32 colour) {
    // What follows "##" is not displayed but counts in the button's identifier, so two views whose
    // translated labels read alike remain separate buttons.
    const std::string label = interface_text(view_tab_label(view)) + "##tab" + std::to_string(view);
    if (selected) {
        ImGui::PushStyleColor(ImGuiCol_Button, colour);
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, colour);
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32_WHITE);
    } else {
        ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 0, 0, 0));
        // Keeps the group's colour but replaces its opacity with 0x40, 64 of 255, for a light tint
        // under the pointer.
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, (colour & 0x00FFFFFF) | 0x40000000);
        ImGui::PushStyleColor(ImGuiCol_Text, colour);
    }
    const bool clicked = ImGui::Button(label.c_str());
    // Both branches push three colours, so one count serves for both; a colour added to one must
    // be added to the other.
    ImGui::PopStyleColor(3);
    return clicked;
}

// The side column's width: within 200 … max(200, 0.6 × the area's width),
// at first min(380, that maximum); the handle between the sheet and the
// column moves it. The width the user chose (none before the first drag)
// stays apart from the one shown, so that a narrow area squeezes the column
// only for as long as it is narrow.
void plan_side_column(App& app, std::span<const NestingResult> plans) {
    float& chosen = documents_ui_state().plan_panel_width;
    const ImVec2 area = ImGui::GetContentRegionAvail();
    const float widest = std::max(200.0f, 0.6f * area.x);
    // With an area 500 wide the maximum is 300: a chosen 450 is shown as 300 while `chosen` stays
    // 450, and comes back in full once the area reaches 750.
    const float width = chosen > 0 ? std::clamp(chosen, 200.0f, widest) : std::min(380.0f, widest);
    constexpr float handle = 6;
    // The two spacings are those the two SameLine calls insert. The floor of 1 matters because a
    // child size of zero or less means "fill what is left" to ImGui.
    const float sheet_width = std::max(area.x - width - handle - 2 * ImGui::GetStyle().ItemSpacing.x, 1.0f);
    if (ImGui::BeginChild("##plan_sheet_area", ImVec2(sheet_width, area.y), false)) draw_plan_sheet(app, plans);
    ImGui::EndChild();
    ImGui::SameLine();
    const std::optional<float> moved = edge_handle("##plan_column_handle", handle, area.y);
    // The rectangle is that of the last item, so these two reads must come right after the handle;
    // the separator line runs down its middle.
    const ImVec2 top = ImGui::GetItemRectMin();
    const ImVec2 bottom = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddLine(ImVec2((top.x + bottom.x) / 2, top.y), ImVec2((top.x + bottom.x) / 2, bottom.y),
                                        ImGui::GetColorU32(ImGuiCol_Separator));
    // The column lies to the right of the handle, so a move to the right narrows it. The move
    // counts from the width shown, not the stored one, so that the edge follows the pointer even
    // when the column was squeezed.
    if (moved) chosen = std::clamp(width - *moved, 200.0f, widest);
    ImGui::SameLine();
    summary_scroll_area(app, plans);
}

void cutting_plans_view(App& app) {
    forget_former_project_plans(app);
    const double now = monotonic_seconds();
    // Only a missing result starts a calculation here; an outdated one stays on display with the
    // notice below.
    if (!app.nesting_result) spawn_nesting_job(app, now);
    cutting_plan_settings_panel(app);
    if (const auto progress = nesting_progress(app, now)) {
        ImGui::ProgressBar(progress->fraction, ImVec2(260, 0), progress->text.c_str());
    }
    // The notice waits while a job is running, since a new result is then already on its way.
    if (app.nesting_result && app.nesting_result_revision != app.edit_counter && !app.nesting_job) {
        coloured_wrapped(IM_COL32(230, 140, 40, 255),
                         ui_text("Le projet ou les réglages ont changé depuis le dernier calcul : cliquez « Calculer "
                                 "les plans de coupe »."));
    }
    ImGui::Separator();
    if (!app.nesting_result) return;
    // A copy for the frame: the buttons of the summary may change the project.
    const std::vector<NestingResult> plans = *app.nesting_result;
    // An empty list is a finished calculation with nothing to cut, unlike the missing result
    // handled above.
    if (plans.empty()) {
        ImGui::TextUnformatted(ui_text("Aucune pièce à découper : ajoutez des meubles au projet.").c_str());
        return;
    }
    plan_side_column(app, plans);
}

}  // namespace central_area_detail

// A narrow area keeps the tabs that fit whole and offers the others behind
// the row's "»" menu.
void view_chooser(App& app) {
    using namespace central_area_detail;
    // The enumerator's number is the view's number, cast both ways here: it must agree with the
    // numbering of `view_tab_label` and with the split at 4 between the two groups.
    const auto shown = static_cast<std::uint8_t>(app.central_tab);
    static constexpr std::string_view hovers[4] = {
        "Plan coté d'une pièce : perçages, rainures, chants, détails", "Liste des pièces à débiter",
        "Optimisation des panneaux bruts et ordre de coupe",
        "Liste d'achats, prix de revient, dossier d'atelier, étiquettes"};
    const auto caption = [](std::string_view french, ImU32 colour) {
        const std::string text = ui_text(french);
        // The text and colour are captured by value because the piece is drawn later, after this
        // lambda's locals are gone.
        return RowPiece{text_piece_width(text),
                        [text, colour] {
                            ImGui::AlignTextToFramePadding();
                            ImGui::PushStyleColor(ImGuiCol_Text, colour);
                            ImGui::TextUnformatted(text.c_str());
                            ImGui::PopStyleColor();
                        },
                        true};
    };
    std::vector<RowPiece> pieces;
    std::optional<std::size_t> marked;
    for (std::uint8_t view = 0; view < 8; ++view) {
        const bool fabrication = view >= 4;
        const ImU32 colour = fabrication ? fabrication_green : conception_blue;
        if (view == 0) pieces.push_back(caption("Conception", conception_blue));
        if (view == 4) {
            pieces.push_back({text_piece_width("|"), [] { ImGui::TextDisabled("|"); }, true, true});
            pieces.push_back(caption("Fabrication", fabrication_green));
        }
        // The mark is a place among the pieces, captions and separator included: view 0 is piece
        // 1, and view 4 is piece 7.
        if (view == shown) marked = pieces.size();
        pieces.push_back({button_piece_width(interface_text(view_tab_label(view))), [&app, view, shown, colour] {
                              if (tab_button(view, view == shown, colour)) {
                                  app.central_tab = static_cast<CentralTab>(view);
                                  // Closes the "»" menu when the tab was picked from it; in the
                                  // row itself there is no popup to close.
                                  ImGui::CloseCurrentPopup();
                              }
                              if (view >= 4) hover_text(ui_text(hovers[view - 4]));
                          }});
    }
    overflow_row("onglets_vues", pieces, marked);
}

void draw_central_area(App& app) {
    namespace d = central_area_detail;
    view_chooser(app);
    ImGui::Separator();

    switch (app.central_tab) {
        case CentralTab::View3D: draw_view3d(app); break;
        case CentralTab::Front:
        case CentralTab::Top:
        case CentralTab::Side: draw_view2d(app, app.central_tab); break;
        case CentralTab::Piece: show_part_sheet_view(app); break;
        case CentralTab::Cutlist: show_cut_list_view(app); break;
        case CentralTab::Nesting: d::cutting_plans_view(app); break;
        case CentralTab::Documents:
            ImGui::BeginChild("##documents_view", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
            documents_view(app);
            ImGui::EndChild();
            break;
    }
}

}  // namespace vq
