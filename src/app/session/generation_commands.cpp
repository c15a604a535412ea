#include "app/session/generation_commands.h"

#include <algorithm>
#include <string>

#include "app/session/edit_commands.h"
#include "finishing/finition_parts.h"
#include "finishing/plinths.h"
#include "finishing/regeneration.h"
#include "finishing/signatures.h"
#include "finishing/worktop_materials.h"
#include "finishing/worktops.h"
#include "format/language.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/bilan_finding.h"
#include "model/domain_labels.h"
#include "model/item_ids.h"
#include "room/appliance_plinths.h"

namespace vq {

namespace generation_commands_detail {


void record_generated_step(Session& session) {
    session.history.break_merge();
    commit_edit(session);
    session.history.break_merge();
}

}  // namespace generation_commands_detail

void generate_plinths_command(Session& session) {
    using namespace generation_commands_detail;
    Project& project = session.project;
    const auto first = std::ranges::find_if(project.cabinets, is_plinth_cabinet);
    // A generated run keeps its number, so that a selection of it survives.
    // Plinths and simple panels share one number range.
    std::uint32_t id = next_item_id(project);
    for (const Plinth& plinth : project.plinths) {
        if (plinth.signature != 0) {
            id = plinth.id;
            break;
        }
    }
    std::optional<Plinth> run;
    if (first != project.cabinets.end()) {
        run = generate_plinths(id, project.cabinets, first->materials.plinth, 19, 50);
        // The plinth goes on in front of the integrated dishwashers of the row.
        if (run) extend_plinth_over_dishwashers(project.appliances, *run);
    }
    const std::size_t before = project.plinths.size();
    std::erase_if(project.plinths, [](const Plinth& plinth) { return plinth.signature != 0; });
    if (!run) {
        if (project.plinths.size() != before) record_generated_step(session);
        set_status(session, translated("Aucun meuble surélevé : pas de plinthe à générer."), NoticeKind::warning);
        return;
    }
    // The new run covers every raised cabinet: a plinth kept beside it, such as
    // one read from an older file without a signature, would be made twice.
    project.plinths.clear();
    project.plinths.push_back(std::move(*run));
    select_only(session, kPlinthIdBase + id);
    record_generated_step(session);
    session.status_line = translated("Plinthes générées le long des meubles surélevés.");
}

void generate_worktops_command(Session& session) {
    using namespace generation_commands_detail;
    Project& project = session.project;
    const std::optional<std::string> material = default_worktop_material(project.library.panels);
    if (!material) {
        set_status(session, translated("Aucun matériau dans la bibliothèque pour le plan de travail."),
                   NoticeKind::failure);
        return;
    }
    // The pieces changed by hand since they were made lose that change:
    // say so. The undo step of the generation brings them back.
    for (BilanFinding& edit : worktop_hand_edits(project, project.plan_travail, worktops_as_made(session))) {
        notify(session, std::move(edit.message), NoticeKind::warning);
    }
    const double front = project.plan_travail.debord_avant;
    const WorktopOutcome outcome = generate_worktops(project, *material, front, project.plan_travail.debord_cotes);
    note_worktops_made(session);
    record_generated_step(session);
    set_status(session, worktop_report(outcome, front), worktop_report_kind(outcome));
}

NoticeKind worktop_report_kind(const WorktopOutcome& outcome) {
    const bool said_more = !outcome.messages.empty() || !outcome.replaced.empty() || outcome.skipped_rotated > 0;
    return outcome.pieces == 0 || said_more ? NoticeKind::warning : NoticeKind::success;
}

std::string worktop_report(const WorktopOutcome& outcome, double front_overhang) {
    // Cabinets left out and the hand-entered pieces the new ones took the
    // place of are said as well: the user would otherwise see a worktop
    // missing, or one of their own panels gone, with nothing to tell why.
    const std::string skipped =
        outcome.skipped_rotated == 0
            ? std::string()
            : fill_placeholders(translated(" ({} meuble(s) tourné(s) hors multiple de 90° ignoré(s))"),
                                {std::to_string(outcome.skipped_rotated)});
    std::string report;
    if (outcome.pieces == 0) {
        report = fill_placeholders(
            translated(
                "Aucun meuble bas (posé au sol, dessus sous 1,20 m, hors angle) : pas de plan de travail à générer.{}"),
            {skipped});
    } else {
        const std::string_view text =
            outcome.pieces == 1 ? "{} plan de travail généré au-dessus des meubles bas (débord avant {} mm).{}"
                                : "{} plans de travail générés au-dessus des meubles bas (débord avant {} mm).{}";
        report = fill_placeholders(translated(text),
                                   {std::to_string(outcome.pieces), format_number(front_overhang), skipped});
    }
    for (const std::string& message : outcome.messages) report += " " + message;
    if (!outcome.replaced.empty()) {
        report +=
            " " + fill_placeholders(translated("Plan saisi à la main remplacé, pour ne pas le compter deux fois : {}."),
                                    {join_with_separator(outcome.replaced, ", ")});
    }
    return report;
}

void generate_finishes_command(Session& session) {
    using namespace generation_commands_detail;
    Project& project = session.project;
    project.finitions.actif = true;
    regenerate_finitions(project);
    const FinitionParts summary = compute_finition_parts(project);
    record_generated_step(session);
    std::string counts;
    for (const auto& [kind, count] : summary.counts) {
        if (count == 0) continue;
        if (!counts.empty()) counts += ", ";
        counts += std::to_string(count) + " " + std::string(finishing_kind_label(kind));
    }
    if (counts.empty()) {
        set_status(session,
                   translated("Aucune finition à poser : pas de bout de rangée visible, d'écart au mur, de meuble "
                              "haut ni de crédence adossée."),
                   NoticeKind::warning);
        return;
    }
    std::string notice = fill_placeholders(translated("Finitions générées : {}."), {counts});
    if (summary.corners_without_filler > 0) {
        notice += " " + fill_placeholders(translated("{} angle(s) sans fileur : voir le bilan."),
                                          {std::to_string(summary.corners_without_filler)});
    }
    set_status(session, std::move(notice),
               summary.corners_without_filler > 0 ? NoticeKind::warning : NoticeKind::success);
}

}  // namespace vq
