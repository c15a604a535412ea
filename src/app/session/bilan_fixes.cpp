#include "app/session/bilan_fixes.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/session/edit_commands.h"
#include "app/session/project_files.h"
#include "bilan/corrections.h"
#include "bilan/design_report.h"
#include "costing/money.h"
#include "format/language.h"

namespace vq {

namespace bilan_fixes_detail {

inline constexpr int most_fix_attempts = 64;

// The correction recorded as a step of its own, not merged with the edit
// before it nor with the next one. Whether it applied, and whether that
// changed the project (a correction may apply and change nothing, such as
// finishing parts generated again).
struct OwnStep {
    bool applied = false;
    bool recorded = false;
};
OwnStep apply_as_own_step(Session& session, const std::optional<std::uint32_t>& element,
                          const std::optional<std::uint32_t>& zone, const BilanFix& fix) {
    if (!apply_bilan_fix(session.project, element, zone, fix)) return {};
    session.history.break_merge();
    const bool recorded = commit_edit(session);
    session.history.break_merge();
    return {true, recorded};
}

}  // namespace bilan_fixes_detail

std::vector<PlannedFix> plan_bilan_fixes(const Session& session) {
    std::vector<PlannedFix> plan;
    for (const BilanFinding& finding : session.findings) {
        if (finding.fix && finding.fix->kind != FixAction::None) plan.push_back({finding, *finding.fix});
    }
    return plan;
}

std::size_t fixable_count(const Session& session) {
    return static_cast<std::size_t>(std::ranges::count_if(session.findings, [](const BilanFinding& finding) {
        return finding.fix && finding.fix->kind != FixAction::None;
    }));
}

bool apply_fix_request(Session& session, const FixRequest& request) {
    commit_edit(session);
    return bilan_fixes_detail::apply_as_own_step(session, request.element, request.zone, request.fix).applied;
}

std::size_t apply_all_fixes(Session& session) {
    commit_edit(session);
    std::set<std::string> tried;
    std::size_t applied = 0;
    for (int attempt = 0; attempt < bilan_fixes_detail::most_fix_attempts; ++attempt) {
        const std::vector<PlannedFix> plan = plan_bilan_fixes(session);
        const auto next = std::ranges::find_if(
            plan, [&](const PlannedFix& planned) { return !tried.contains(finding_key(planned.finding)); });
        if (next == plan.end()) break;
        tried.insert(finding_key(next->finding));
        // Only what made an undo step is counted: one undo for each takes them all back.
        if (bilan_fixes_detail::apply_as_own_step(session, next->finding.object_id, next->finding.zone, next->fix)
                .recorded) {
            ++applied;
        }
    }
    notify(session, plural_text(current_language(), "{} correction appliquée.", "{} corrections appliquées.", applied,
                                {}));
    return applied;
}

void select_and_frame(Session& session, std::uint32_t element) {
    select_only(session, element);
    if (element >= kApplianceIdBase) session.selected_appliance = element - kApplianceIdBase;
    zoom_to_fit(session);
}

void accept_opening_corrections(Session& session) {
    session.opening_corrections.clear();
    session.modified = true;
}

void close_corrected_project(Session& session) {
    new_project(session);
    session.opening_corrections.clear();
}

}  // namespace vq
