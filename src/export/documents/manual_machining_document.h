#pragma once
// The workshop's paper checklist of the machinings the DXF files only mark
// on their ONGLET layer: one line per operation, each opening on an empty
// box to tick once done by hand.

#include <span>
#include <string>

#include "export/documents/document_context.h"
#include "export/machining/machining_checks.h"

namespace vq {

// "{project} — Usinages à faire à la main", A4 portrait, in the current
// language, the project's company as author. Never fails: without any
// operation the page holds the heading and its note only.
std::string manual_machining_pdf(const DocumentContext& context, std::span<const ManualOperation> operations);

}  // namespace vq
