#pragma once
// The two page-header lines of every production document: who made it and
// when, then which job it belongs to.

#include <string>

#include "export/documents/document_context.h"

namespace vq {

struct DocHeaderLines {
    std::string header_info;   // "company — Corvalinde date", or "Corvalinde date"
    std::string header_title;  // "N° reference — project name — client"
};

// The company and the reference are trimmed and left out when blank; the
// client part appears whenever the client name is not empty.
DocHeaderLines doc_header_lines(const DocumentContext& context);

}  // namespace vq
