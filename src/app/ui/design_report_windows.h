#pragma once
// The windows of the design report: "Problèmes détectés" (the findings, a
// click selecting and framing an element, fix buttons under each finding),
// "Tout corriger" (the corrections the fix-all command would apply) and
// "Valeurs corrigées à l'ouverture" (the values the reader corrected when
// the project file was opened). The bodies leave requests; the window
// functions carry them out once the window is drawn.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/session/bilan_fixes.h"
#include "i18n/correction.h"
#include "model/bilan_finding.h"
#include "model/project.h"

namespace vq {

struct App;

// The line of a finding: the severity's symbol ("ℹ", "⚠", "✖"), a space,
// then the element's name and " : " when the message does not already hold
// it, then the message.
std::string finding_line_text(const Project& project, const BilanFinding& finding);

// "🛠 " and the correction's label.
std::string fix_button_text(const BilanFix& fix);

// The body of "Problèmes détectés": the all-well line, the fix-all button,
// then the findings with their fix buttons.
void problems_window_body(App& app, std::size_t fixable, std::optional<std::uint32_t>& select_request,
                          std::optional<FixRequest>& fix_request);

// The body of "Tout corriger": the count line, the planned corrections and
// "Appliquer" / "Annuler".
void fix_all_preview_body(std::span<const PlannedFix> plan, App& app, bool& apply);

enum class LoadCorrectionsDecision : std::uint8_t { None, Accept, Close };

// The body of "Valeurs corrigées à l'ouverture": the explanation, the table
// of corrections, the note and the two decision buttons.
void load_corrections_body(std::span<const Correction> corrections, LoadCorrectionsDecision& decision);

// The three windows, each drawn while its flag is set (the last while the
// opening corrections are not empty), its requests carried out after it.
void draw_problems_window(App& app);
void draw_fix_all_window(App& app);
void draw_load_corrections_window(App& app);

}  // namespace vq
