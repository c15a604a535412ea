#pragma once
// The corrections of the design report carried out on the open project: one
// chosen correction, or every correction the report proposes, each as an
// undo step of its own; the selection of a finding's element; and the answer
// to the values corrected when the project file was opened.

#include <cstdint>
#include <optional>
#include <vector>

#include "app/session/session.h"
#include "model/bilan_finding.h"

namespace vq {

// One correction asked for by a fix button: the finding's element and
// compartment, and the correction.
struct FixRequest {
    std::optional<std::uint32_t> element;
    std::optional<std::uint32_t> zone;
    BilanFix fix;

    bool operator==(const FixRequest&) const = default;
};

// A finding that "Tout corriger" would correct, with its first correction.
struct PlannedFix {
    BilanFinding finding;
    BilanFix fix;
};

// The corrections "Tout corriger" would apply to the open project now, in
// report order: the findings that propose a first correction.
std::vector<PlannedFix> plan_bilan_fixes(const Session& session);

// The number of findings of the open project's report that propose a first correction.
std::size_t fixable_count(const Session& session);

// Applies one correction as an undo step of its own (what the frame changed
// before is recorded first); the derived data and the report follow.
// Whether the project changed.
bool apply_fix_request(Session& session, const FixRequest& request);

// Applies the planned corrections one at a time, the plan made again from
// the corrected project after each, no finding tried twice, at most 64
// attempts; each correction that changes the project is an undo step of its
// own. Posts "{} correction appliquée." / "{} corrections appliquées." and
// gives the count of corrections that changed the project.
std::size_t apply_all_fixes(Session& session);

// Selects the element of a finding and frames the 3-D view on it.
void select_and_frame(Session& session, std::uint32_t element);

// "Accepter les corrections": the list emptied and the project marked as
// modified, so that saving writes the corrected values.
void accept_opening_corrections(Session& session);

// "Fermer le projet": a new empty project replaces the open one (its file is
// not touched).
void close_corrected_project(Session& session);

}  // namespace vq
