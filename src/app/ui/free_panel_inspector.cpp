/*
 * Shows the inspector of the selected free panel and carries out the actions it asks for. Drawing
 * edits the panel and the project's settings in place, but whatever adds, removes or regenerates
 * panels is only noted in one optional action. carry_out_panel_action runs it once every row is
 * drawn, so the index used while drawing stays valid throughout.
 */
#include "app/ui/free_panel_inspector.h"

#include <imgui.h>

#include <algorithm>

#include "app/session/edit_commands.h"
#include "app/session/generation_commands.h"
#include "app/session/session.h"
#include "app/ui/free_panel_editor.h"
#include "app/ui/inspector_panel_parts.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/label_column.h"
#include "app/ui/ui_text.h"
#include "app/ui/worktop_settings.h"
#include "finishing/finition_parts.h"
#include "finishing/regeneration.h"
#include "i18n/placeholders.h"
#include "model/common.h"

namespace vq {

namespace free_panel_inspector_detail {

void big_heading(std::string_view french) {
    ImGui::PushFont(ui_font(title_font_family(), 15));
    strong_text(ui_text(french));
    ImGui::PopFont();
}

// Edits the worktop settings, which belong to the whole project, from the inspector of one piece.
// Comparing them with a copy taken just before shows whether this frame changed anything.
void worktop_block(Session& session, std::size_t index, std::optional<std::string>& action) {
    Project& project = session.project;
    ImGui::Separator();
    strong_text(ui_text("Plan de travail"));
    const auto usable = usable_sheet_size(project, project.panels[index].material);
    const ReglagesPlan before = project.plan_travail;
    worktop_settings_section(project.plan_travail, usable);
    // A non-zero signature marks a generated piece: only then does a changed setting ask for
    // regeneration. For a piece entered by hand the settings are still stored, and a note tells
    // which part of it follows them.
    if (project.panels[index].auto_signature != 0) {
        if (project.plan_travail != before) action = "plan";
    } else {
        weak_wrapped(ui_text("Plan saisi à la main : seuls les usinages de jonction suivent ces réglages."));
    }
    for (const std::string& line : worktop_joint_lines(project, index)) {
        ImGui::TextWrapped("%s", interface_text(line).c_str());
    }
}

// The settings are compared as in the worktop block. The button comes after that comparison, so a
// removal asked for in the same frame replaces the regeneration.
void finishes_block(Session& session, std::optional<std::string>& action) {
    Project& project = session.project;
    ImGui::Separator();
    strong_text(ui_text("Finitions générées"));
    const std::vector<std::string> candidates = backsplash_candidates(project.library.panels);
    const ReglagesFinitions before = project.finitions;
    finishing_settings_section(project.finitions, candidates);
    if (project.finitions != before) action = "finitions";
    ImGui::TextWrapped("%s", ui_text("Les finitions suivent les meubles : une retouche à la main est remplacée au "
                                     "prochain recalcul.")
                                 .c_str());
    if (ImGui::Button(ui_text("Retirer les finitions").c_str())) action = "retirer_finitions";
}

}  // namespace free_panel_inspector_detail

// The finishing mark is tested first: a horizontal finishing part 38 thick gets the finishing
// settings, not the worktop ones. An unmarked horizontal panel gets the worktop block at 25 or
// more, and nothing extra at 19.
FreePanelBlock free_panel_block(const SimplePanel& panel) {
    if (panel.finition) return FreePanelBlock::Finishes;
    const bool horizontal =
        panel.orientation == Orientation::HorizontalX || panel.orientation == Orientation::HorizontalZ;
    return horizontal && panel.thickness >= 25 ? FreePanelBlock::Worktop : FreePanelBlock::None;
}

void carry_out_panel_action(Session& session, const std::string& action, const ReglagesPlan& worktop_before) {
    Project& project = session.project;
    if (action == "dup") {
        duplicate_selected(session);
    } else if (action == "del") {
        delete_selected(session);
    } else if (action == "plan") {
        session.history.break_merge();
        // A piece changed by hand since it was made loses that change now: say so.
        for (BilanFinding& edit : worktop_hand_edits(project, worktop_before, worktops_as_made(session))) {
            notify(session, std::move(edit.message), NoticeKind::warning);
        }
        // Must follow the loop above: the hand edits are read from the pieces as they stand, and
        // this call replaces them.
        const WorktopOutcome outcome = ensure_worktops(project);
        note_worktops_made(session);
        set_status(session, worktop_report(outcome, project.plan_travail.debord_avant), worktop_report_kind(outcome));
    } else if (action == "finitions") {
        generate_finishes_command(session);
    } else if (action == "retirer_finitions") {
        session.history.break_merge();
        // The switch goes off together with the parts; left on, it would still ask for the
        // finishes that are being removed.
        project.finitions.actif = false;
        const auto removed = std::erase_if(project.panels, [](const SimplePanel& p) { return p.finition.has_value(); });
        // The selected panel is normally one of those just erased, so its selection number no
        // longer leads to a panel.
        clear_selection(session);
        session.status_line = translate_and_fill("{} finition(s) retirée(s).", {std::to_string(removed)});
    }
}

void simple_panel_inspector(Session& session, std::uint32_t selected_id) {
    using namespace free_panel_inspector_detail;
    Project& project = session.project;
    const FreePanelLists lists = free_panel_lists(project.library);
    // The selection number is the panel's id plus the free item base: id 7 is selected as 2000007.
    const auto found = std::ranges::find_if(
        project.panels, [&](const SimplePanel& p) { return p.id + kFreeItemIdBase == selected_id; });
    if (found == project.panels.end()) {
        clear_selection(session);
        return;
    }
    const auto index = static_cast<std::size_t>(found - project.panels.begin());
    std::optional<std::string> action;
    // Copied before any row is drawn, since the worktop block overwrites the project's settings.
    // The hand edits are judged against these former settings, the ones the pieces were made with.
    const ReglagesPlan worktop_before = project.plan_travail;
    // Keyed by the panel too: a refusal shown under a field belongs to that
    // panel's field, not to the same field of every panel.
    ImGui::PushID("panneau_simple");
    ImGui::PushID(static_cast<int>(found->id));
    // The panel scrolls sideways past the notes beside its fields: its own
    // notes and joint lines wrap at its visible edge, not at its widest row.
    push_wrap_at_visible_edge();
    big_heading("Panneau simple");
    name_row(project.panels[index].name);
    panel_action_buttons(action);
    simple_panel_editor(project.panels[index], lists);
    // Decided after the editor has run, so a horizontal panel thickened from 22 to 25 shows its
    // worktop block in the same frame.
    switch (free_panel_block(project.panels[index])) {
    case FreePanelBlock::Finishes: finishes_block(session, action); break;
    case FreePanelBlock::Worktop: worktop_block(session, index, action); break;
    case FreePanelBlock::None: break;
    }
    ImGui::PopTextWrapPos();
    ImGui::PopID();
    ImGui::PopID();
    // Left until the identifier and wrap stacks are restored and `index` is no longer used: an
    // action may erase or add panels.
    if (action) carry_out_panel_action(session, *action, worktop_before);
}

}  // namespace vq
