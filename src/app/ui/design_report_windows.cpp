/*
 * Draws three ImGui windows: the findings on a project, the preview of the fixes to apply
 * together, and the values corrected when a file was opened. Each draw function returns at once
 * when its flag is down or its list is empty; otherwise it opens the window, lets a body function
 * fill it and closes it. The bodies don't carry out a fix, a selection or a decision: they write
 * it to an output parameter, and the draw function acts on it after End, when no loop runs over
 * the lists any more. The first window leads to the second through app.fix_all_preview_open, which
 * its button raises.
 */
#include "app/ui/design_report_windows.h"

#include <imgui.h>

#include <cfloat>

#include "app/session/edit_commands.h"
#include "app/session/pending_actions.h"
#include "app/state/app.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/pricing_widgets.h"
#include "app/ui/tool_window.h"
#include "app/ui/visual_style.h"
#include "bilan/corrections.h"
#include "i18n/placeholders.h"

namespace vq {

namespace design_report_windows_detail {

constexpr Color32 all_well_green = signal_green;

// Error leaves the switch by break, so the last return serves it and also a value outside the
// enumeration. With no default label, a compiler that checks switches can report a level added
// later.
Color32 level_color(BilanLevel level) {
    switch (level) {
    case BilanLevel::Info: return rgb(90, 160, 230);
    case BilanLevel::Warning: return signal_orange;
    case BilanLevel::Error: break;
    }
    return signal_red;
}

const char* level_symbol(BilanLevel level) {
    switch (level) {
    case BilanLevel::Info: return "ℹ";
    case BilanLevel::Warning: return "⚠";
    case BilanLevel::Error: break;
    }
    return "✖";
}

// A finding tied to no element gives an empty name, which finding_line_text takes as the sign to
// write the message alone.
std::string element_name(const Project& project, const std::optional<std::uint32_t>& element) {
    return element ? item_name_by_id(project, *element) : std::string();
}

// Lists the main fix first, then the further ones in their order. The test on FixAction::None
// covers the main fix; entries of more_fixes become buttons as they are.
void fix_buttons_row(const BilanFinding& finding, std::optional<FixRequest>& fix_request) {
    std::vector<BilanFix> fixes;
    if (finding.fix && finding.fix->kind != FixAction::None) fixes.push_back(*finding.fix);
    fixes.insert(fixes.end(), finding.more_fixes.begin(), finding.more_fixes.end());
    int index = 0;
    for (const BilanFix& fix : fixes) {
        if (index > 0) ImGui::SameLine();
        // The position serves as ID, so two fixes with the same label on one finding remain
        // separate buttons.
        ImGui::PushID(index++);
        if (ImGui::SmallButton(interface_text(fix_button_text(fix)).c_str())) {
            // The click is noted here and applied by draw_problems_window after the list is drawn:
            // applying it now could change app.findings while report_findings_list is still
            // walking through it.
            fix_request = FixRequest{finding.object_id, finding.zone, fix};
        }
        hover_text(ui_text("Correction automatique (annulable)"));
        ImGui::PopID();
    }
}

void report_findings_list(App& app, std::optional<std::uint32_t>& select_request,
                          std::optional<FixRequest>& fix_request) {
    int index = 0;
    for (const BilanFinding& finding : app.findings) {
        // Fix labels repeat from one finding to the next, and ImGui derives a button's ID from its
        // label. The finding's position on the ID stack keeps them apart.
        ImGui::PushID(index++);
        const std::string line = interface_text(finding_line_text(app.project, finding));
        // A wrapped label that reacts to clicks: long messages stay whole.
        ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(level_color(finding.level)));
        // The line goes through "%s" because a message may hold a percent sign, which would
        // otherwise be read as a format.
        ImGui::TextWrapped("%s", line.c_str());
        ImGui::PopStyleColor();
        // IsItemClicked asks about the last item submitted, here the wrapped text, so this test
        // must come before another item is drawn. A finding without an element ignores the click.
        if (ImGui::IsItemClicked() && finding.object_id) select_request = finding.object_id;
        hover_text(ui_text("Cliquer pour sélectionner et cadrer l'élément"));
        // Fix buttons need an element to act on; a finding without one shows its line alone.
        if (finding.object_id) {
            ImGui::Indent();
            fix_buttons_row(finding, fix_request);
            ImGui::Unindent();
        }
        ImGui::PopID();
    }
}

}  // namespace design_report_windows_detail

// The name is left out when the message already contains it: with the name "Caisson 2", "Caisson 2
// trop large" stays as it is, while "Trop large" gets the name in front. The search is an exact,
// case-sensitive one.
std::string finding_line_text(const Project& project, const BilanFinding& finding) {
    const std::string name = design_report_windows_detail::element_name(project, finding.object_id);
    const std::string line = std::string(design_report_windows_detail::level_symbol(finding.level)) + " ";
    // The separator follows the language: " : " in French, ": " in English.
    if (!name.empty() && finding.message.find(name) == std::string::npos) {
        return line + translate_and_fill("{} : {}", {name, finding.message});
    }
    return line + finding.message;
}

std::string fix_button_text(const BilanFix& fix) { return "🛠 " + fix_action_label(fix); }

void problems_window_body(App& app, std::size_t fixable, std::optional<std::uint32_t>& select_request,
                          std::optional<FixRequest>& fix_request) {
    if (app.findings.empty()) coloured_text(to_imgui_color(design_report_windows_detail::all_well_green), ui_text("✔ Aucun problème."));
    if (fixable > 0) {
        if (ImGui::Button(interface_text(translate_and_fill("🛠 Tout corriger ({})…", {std::to_string(fixable)})).c_str())) {
            // Raising the flag is enough: draw_fix_all_window sees it and works out the plan
            // itself.
            app.fix_all_preview_open = true;
        }
        hover_text(ui_text("Aperçu des corrections avant de les appliquer"));
    }
    // The child takes the height left in the window, so the list scrolls while the button above
    // stays in place. EndChild is due even when BeginChild returns false.
    if (ImGui::BeginChild("##constats")) {
        design_report_windows_detail::report_findings_list(app, select_request, fix_request);
    }
    ImGui::EndChild();
}

// `apply` is overwritten with this frame's click. "Annuler" lowers the window's flag and leaves
// `apply` false, so nothing is applied.
void fix_all_preview_body(std::span<const PlannedFix> plan, App& app, bool& apply) {
    ImGui::TextWrapped("%s", translate_and_fill("{} correction(s) seront appliquées, chacune annulable séparément (Ctrl+Z) :",
                                                {std::to_string(plan.size())})
                                 .c_str());
    // Both texts of an entry wrap at the window's edge: a finding is often a
    // long sentence, and the area scrolls only up and down. The area is as
    // tall as the wrapped entries, up to 300 points.
    std::vector<std::string> lines;
    lines.reserve(plan.size());
    // Measured before the child opens, because its height must be known by then. With lines of 16
    // points and a spacing of 4, two entries of two unwrapped texts ask for 4 + 2 × (16 + 16 + 8)
    // = 84 points; ten ask for 404 and get 300, with scrolling.
    const float width = ImGui::GetContentRegionAvail().x;
    float wanted = 4;
    for (const PlannedFix& planned : plan) {
        lines.push_back(
            interface_text(fix_button_text(planned.fix) + " — " +
                           design_report_windows_detail::element_name(app.project, planned.finding.object_id)));
        wanted += ImGui::CalcTextSize(lines.back().c_str(), nullptr, false, width).y +
                  ImGui::CalcTextSize(interface_text(planned.finding.message).c_str(), nullptr, false, width).y +
                  2 * ImGui::GetStyle().ItemSpacing.y;
    }
    if (ImGui::BeginChild("##corrections_prevues", ImVec2(0, std::min(300.0f, wanted)))) {
        for (std::size_t i = 0; i < plan.size(); ++i) {
            // `lines` was filled in the order of `plan`, so one index serves both.
            ImGui::TextWrapped("%s", lines[i].c_str());
            weak_wrapped(plan[i].finding.message);
        }
    }
    ImGui::EndChild();
    ImGui::Separator();
    apply = ImGui::Button(ui_text("Appliquer").c_str());
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Annuler").c_str())) app.fix_all_preview_open = false;
}

// `decision` is written on a click and otherwise left alone, so the caller must set it to None
// beforehand.
void load_corrections_body(std::span<const Correction> corrections, LoadCorrectionsDecision& decision) {
    ImGui::TextWrapped("%s", ui_text("Des valeurs du fichier sortaient des limites ou étaient incohérentes. Elles ont été "
                                   "ramenées à la limite la plus proche ou réparées :")
                                 .c_str());
    // The added one counts the header row: three corrections at 20 points a line give 4 × 20 + 8 =
    // 88. Wrapped cells need more than this estimate, and the child then scrolls.
    const float wanted = ImGui::GetTextLineHeightWithSpacing() * static_cast<float>(corrections.size() + 1) + 8;
    if (ImGui::BeginChild("##valeurs_corrigees", ImVec2(0, std::min(320.0f, wanted)))) {
        // EndTable belongs inside this test, unlike EndChild below: ImGui wants it only when
        // BeginTable returned true.
        if (ImGui::BeginTable("##corrections", 4, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
            // The columns share the window's width and wrap their texts: a
            // value read may run to hundreds of digits (a number near the
            // largest a file holds), which would push the value kept out of
            // the window.
            for (const float weight : {3.0f, 2.0f, 2.0f, 2.0f})
                ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthStretch, weight);
            // The columns must be set up before this first row, which fixes the table's layout.
            ImGui::TableNextRow();
            for (const char* header : {"Objet", "Champ", "Valeur lue", "Valeur retenue"}) {
                ImGui::TableNextColumn();
                strong_text(ui_text(header));
            }
            for (const Correction& correction : corrections) {
                ImGui::TableNextRow();
                // The fields follow the order of the headers above; change both together.
                for (const std::string* text : {&correction.object, &correction.field, &correction.read, &correction.kept}) {
                    ImGui::TableNextColumn();
                    ImGui::TextWrapped("%s", text->c_str());
                }
            }
            ImGui::EndTable();
        }
    }
    ImGui::EndChild();
    weak_wrapped(ui_text("Le fichier n'est pas modifié tant que vous n'avez pas accepté puis enregistré."));
    if (ImGui::Button(ui_text("Accepter les corrections").c_str())) decision = LoadCorrectionsDecision::Accept;
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Fermer le projet").c_str())) decision = LoadCorrectionsDecision::Close;
}

void draw_problems_window(App& app) {
    if (!app.show_problems_window) return;
    std::optional<std::uint32_t> select_request;
    std::optional<FixRequest> fix_request;
    ImGui::SetNextWindowSize(ImVec2(520, 320), ImGuiCond_FirstUseEver);
    // ImGui takes the ID from the part after "###", so the window keeps its place and size when
    // the title changes with the language.
    if (begin_tool_window(tool_window(ui_text("Problèmes détectés") + "###problems_window"),
                          &app.show_problems_window)) {
        problems_window_body(app, fixable_count(app), select_request, fix_request);
    }
    // End is called whether or not the body was drawn, as ImGui requires for each Begin.
    ImGui::End();
    if (select_request) select_and_frame(app, *select_request);
    if (fix_request) apply_fix_request(app, *fix_request);
}

void draw_fix_all_window(App& app) {
    if (!app.fix_all_preview_open) return;
    bool apply = false;
    // Worked out again in each frame while the window is open, so the preview follows the project.
    // The plan is for display: apply_all_fixes below receives the app, not this list.
    const std::vector<PlannedFix> plan = plan_bilan_fixes(app);
    // Each opening takes the height of what it lists (the list itself
    // scrolls beyond 300 points), so that the buttons under it stay in sight
    // however many fixes came since the last opening.
    ImGui::SetNextWindowSize(ImVec2(480, 0), ImGuiCond_Appearing);
    if (begin_tool_window(tool_window(ui_text("Tout corriger") + "###fix_all_window"), &app.fix_all_preview_open,
                          ImGuiWindowFlags_NoCollapse)) {
        fix_all_preview_body(plan, app, apply);
    }
    ImGui::End();
    if (!apply) return;
    apply_all_fixes(app);
    app.fix_all_preview_open = false;
}

void draw_load_corrections_window(App& app) {
    // The list itself is the flag: the window stays until the corrections are gone. It has no
    // close cross (the null pointer given to Begin), so the two buttons are the way out.
    if (app.opening_corrections.empty()) return;
    LoadCorrectionsDecision decision = LoadCorrectionsDecision::None;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // Equal minimum and maximum widths fix the window at 620 points, while its height follows the
    // content.
    ImGui::SetNextWindowSizeConstraints(ImVec2(620, 0), ImVec2(620, FLT_MAX));
    const std::string title = ui_text("Valeurs corrigées à l'ouverture");
    if (ImGui::Begin(title.c_str(), nullptr,
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
        load_corrections_body(app.opening_corrections, decision);
    }
    ImGui::End();
    // Carried out after End because the body reads app.opening_corrections through a span, which
    // must not change while the table is drawn.
    if (decision == LoadCorrectionsDecision::Accept) accept_opening_corrections(app);
    // Work done behind the window since the opening is asked about first.
    if (decision == LoadCorrectionsDecision::Close) {
        request_action(app, PendingAction(PendingAction::Kind::CloseCorrected));
    }
}

}  // namespace vq
