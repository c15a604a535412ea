#include "app/ui/unsaved_changes_prompt.h"

#include <imgui.h>

#include "app/state/app.h"
#include "app/ui/interface_fonts.h"
#include "format/language.h"
#include "i18n/translate.h"
#include "project/backups.h"

namespace vq {

namespace unsaved_changes_prompt_detail {

std::string tr(std::string_view text) { return interface_text(translate(text, current_language())); }

}  // namespace unsaved_changes_prompt_detail

std::optional<UnsavedAnswer> unsaved_changes_body() {
    using unsaved_changes_prompt_detail::tr;
    ImGui::TextUnformatted(tr("Le projet contient des modifications non enregistrées.").c_str());
    std::optional<UnsavedAnswer> answer;
    if (ImGui::Button(tr("Enregistrer").c_str())) answer = UnsavedAnswer::Save;
    ImGui::SameLine();
    if (ImGui::Button(tr("Ne pas enregistrer").c_str())) answer = UnsavedAnswer::DontSave;
    ImGui::SameLine();
    if (ImGui::Button(tr("Annuler").c_str())) answer = UnsavedAnswer::Cancel;
    return answer;
}

void show_unsaved_changes_prompt(App& app) {
    using unsaved_changes_prompt_detail::tr;
    if (!app.pending_action) return;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    const std::string title = tr("Modifications non enregistrées") + "###modifications_non_enregistrees";
    std::optional<UnsavedAnswer> answer;
    if (ImGui::Begin(title.c_str(), nullptr,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        answer = unsaved_changes_body();
    }
    ImGui::End();
    if (answer) answer_unsaved_changes(app, *answer, now_milliseconds());
}

}  // namespace vq
