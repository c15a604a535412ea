#include "app/ui/unsaved_changes_prompt.h"

#include <imgui.h>

#include "app/state/app.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/tool_window.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "project/backups.h"
#include "app/ui/ui_text.h"
#include "app/ui/welcome_screen.h"

namespace vq {

namespace unsaved_changes_prompt_detail {


}  // namespace unsaved_changes_prompt_detail

std::optional<UnsavedAnswer> unsaved_changes_body() {
    ImGui::TextUnformatted(ui_text("Le projet contient des modifications non enregistrées.").c_str());
    std::optional<UnsavedAnswer> answer;
    if (ImGui::Button(ui_text("Enregistrer").c_str())) answer = UnsavedAnswer::Save;
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Ne pas enregistrer").c_str())) answer = UnsavedAnswer::DontSave;
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Annuler").c_str())) answer = UnsavedAnswer::Cancel;
    return answer;
}

void show_unsaved_changes_prompt(App& app) {
    if (!app.pending_action) return;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    const std::string title = ui_text("Modifications non enregistrées") + "###modifications_non_enregistrees";
    // Escape closes the question when it stands highest, as it closes a
    // window: the question is then dropped, as "Annuler" drops it.
    std::optional<UnsavedAnswer> answer;
    if (escape_closes(title)) answer = UnsavedAnswer::Cancel;
    // Shown once more as it closes, it lets the pointer through already.
    const ImGuiWindowFlags closing = answer ? ImGuiWindowFlags_NoMouseInputs : 0;
    if (ImGui::Begin(title.c_str(), nullptr,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                         closing)) {
        const std::optional<UnsavedAnswer> clicked = unsaved_changes_body();
        if (!answer) answer = clicked;
    }
    ImGui::End();
    if (answer) answer_unsaved_question(app, *answer);
}

void answer_unsaved_question(App& app, UnsavedAnswer answer) {
    const std::optional<PendingAction> held = app.pending_action;
    answer_unsaved_changes(app, answer, now_milliseconds());
    // The action ran unless the question was cancelled or the save failed.
    const bool ran = held && answer != UnsavedAnswer::Cancel && !has_unsaved_changes(app);
    if (ran && held->kind == PendingAction::Kind::Welcome) finish_welcome_action(app, held->welcome);
}

}  // namespace vq
