/*
 * Draws the start-up questions as centred windows and carries out their answers. The body
 * functions only draw and report a pressed button, the finish functions change the App and save
 * its settings, and `show_startup_prompts` joins the two once the window is ended. The pending
 * question is held in the App, so it is drawn again frame after frame until an answer clears it.
 */
#include "app/ui/startup_prompts.h"

#include <imgui.h>

#include "app/state/app.h"
#include "app/ui/interface_fonts.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "platform/folders.h"
#include "app/ui/ui_text.h"

namespace vq {

namespace startup_prompts_detail {

std::string shown(std::string_view text) { return interface_text(text); }

void weak_label(const std::string& text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
    // Passing the text through "%s" keeps a percent sign in it, as a folder name may have, from
    // being read as a format.
    ImGui::TextWrapped("%s", shown(text).c_str());
    ImGui::PopStyleColor();
}

// Gives back what `Begin` returned; the caller must call `End` in either case.
bool begin_prompt(std::string_view title, const char* id, float width) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // The pivot of one half puts the window's middle, not its corner, at the centre, and the
    // position is imposed again in each frame.
    ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // A height of 0 fits the content. With a work area 500 wide, a prompt asking for 520 gets 460.
    ImGui::SetNextWindowSize(ImVec2(std::min(width, viewport->WorkSize.x - 40), 0));
    // The toolkit identifies the window by what follows "###", so a title in another language
    // still names the same window.
    const std::string label = shown(ui_text(title)) + "###" + id;
    return ImGui::Begin(label.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
}

}  // namespace startup_prompts_detail

// Empty in each frame where no button was pressed.
std::optional<AssociationAnswer> association_prompt_body() {
    using namespace startup_prompts_detail;
    ImGui::TextWrapped("%s", shown(ui_text("Ouvrir les fichiers .quorde avec Corvalinde ?")).c_str());
    weak_label(ui_text("Le double-clic sur un projet l'ouvrira dans la fenêtre déjà ouverte. Réglage pour votre compte "
                  "seulement, modifiable dans Options → Fichiers .quorde."));
    std::optional<AssociationAnswer> answer;
    if (ImGui::Button(shown(ui_text("Oui, associer")).c_str())) answer = AssociationAnswer::Yes;
    ImGui::SameLine();
    if (ImGui::Button(shown(ui_text("Non merci")).c_str())) answer = AssociationAnswer::No;
    return answer;
}

// `root` serves only the wording of the question; no file is touched here.
std::optional<MigrationAnswer> migration_prompt_body(const FolderMigrationPlan& plan,
                                                     const std::filesystem::path& root) {
    using namespace startup_prompts_detail;
    ImGui::TextWrapped("%s", shown(fill_placeholders(ui_text("{} projets trouvés dans l'ancien dossier : les déplacer vers {} ?"),
                                                     {std::to_string(plan.project_files), root.string()}))
                                 .c_str());
    // Counts the whole plan, unlike the question above: 3 projects among 40 planned moves show as
    // 3 there and 40 here.
    weak_label(fill_placeholders(ui_text("{} fichiers en tout (projets, exports, rendus, bibliothèques, extensions). Un "
                                    "fichier déjà présent à l'arrivée n'est jamais écrasé."),
                                 {std::to_string(plan.moves.size())}));
    for (const auto& [folder, kind] : plan.sources) weak_label(folder.string());
    std::optional<MigrationAnswer> answer;
    if (ImGui::Button(shown(ui_text("Déplacer")).c_str())) answer = MigrationAnswer::Move;
    ImGui::SameLine();
    if (ImGui::Button(shown(ui_text("Copier")).c_str())) answer = MigrationAnswer::Copy;
    ImGui::SameLine();
    if (ImGui::Button(shown(ui_text("Laisser")).c_str())) answer = MigrationAnswer::Leave;
    return answer;
}

void finish_association_prompt(App& app, AssociationAnswer answer) {
    app.propose_file_association = false;
    // Set for a refusal too, and saved before the association is attempted.
    app.settings.assoc_asked = true;
    save_settings(app.settings);
    if (answer == AssociationAnswer::Yes) set_file_association(app, true);
}

void finish_migration_prompt(App& app, MigrationAnswer answer) {
    if (!app.folder_migration) return;
    // The plan is moved out before the reset, which would destroy it, and the App's copy is
    // emptied so that the prompt does not come back.
    const FolderMigrationPlan plan = std::move(*app.folder_migration);
    app.folder_migration.reset();
    // Runs for `Leave` as well, which only goes without a notice. It is handed the settings, so
    // they are saved after it.
    const MigrationOutcome outcome = carry_out_folder_migration(app.settings, plan, answer);
    if (answer != MigrationAnswer::Leave) {
        // A single failed file makes the whole notice a failure, even if the others arrived.
        notify(app, folder_migration_notice(outcome, documents_root()),
               outcome.failed > 0 ? NoticeKind::failure : NoticeKind::success);
    }
    save_settings(app.settings);
}

void show_startup_prompts(App& app) {
    using namespace startup_prompts_detail;
    // A question already on screen (the welcome screen, the values corrected
    // while opening, the unsaved changes) is answered first: the start-up
    // prompts stand in the same place and would hide it.
    if (app.show_welcome || !app.opening_corrections.empty() || app.pending_action) return;
    if (app.folder_migration) {
        std::optional<MigrationAnswer> answer;
        if (begin_prompt("Dossiers Corvalinde", "dossiers", 520))
            answer = migration_prompt_body(*app.folder_migration, documents_root());
        // `End` matches `Begin` even when the body was skipped. The answer waits until here
        // because finishing resets the plan the body was reading.
        ImGui::End();
        if (answer) finish_migration_prompt(app, *answer);
        // The association question, if due, waits for a later frame, once the migration has been
        // answered.
        return;
    }
    if (app.propose_file_association) {
        std::optional<AssociationAnswer> answer;
        if (begin_prompt("Fichiers .quorde", "association", 480)) answer = association_prompt_body();
        ImGui::End();
        if (answer) finish_association_prompt(app, *answer);
    }
}

}  // namespace vq
