#pragma once
// The workshop file: the document that stays on the workshop floor. It leads
// the joiner through five ordered steps (prepare, cut, band, machine,
// assemble), each with a box to tick and its volume, and gathers every
// production drawing in that order: purchase checklists, cutting plans, the
// cut list with edge codes, the piece sheets, the cabinet list and the plans.
// It holds no price.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "export/documents/document_context.h"
#include "model/nesting_result.h"
#include "model/nesting_settings.h"

namespace vq {

// The check cell (always empty, ticked by hand), the step, what to do and the
// volume.
std::array<std::string, 4> step_table_row(std::string_view step, std::string_view to_do, std::string volume);

// "{project} — Dossier d'atelier" from the plans the caller computed with
// `settings` on the context's cut list. Never fails: empty inputs give empty
// sections, every section is always there.
std::string workshop_file_pdf(const DocumentContext& context, std::span<const NestingResult> plans,
                              const NestingSettings& settings);

}  // namespace vq
