/*
 * Builds both header lines from the project's info and the context's date, each optional leading
 * part bringing its own separator so that none is left dangling.
 */
#include "i18n/placeholders.h"
#include "export/documents/header_block.h"

#include "format/unicode.h"
#include "model/project.h"
#include "project/core_error.h"

namespace vq {

DocHeaderLines doc_header_lines(const DocumentContext& context) {
    constexpr std::string_view separator = " — ";
    const ProjectInfo& info = context.project.info;
    DocHeaderLines lines;

    const std::string_view company = trim_white_space(info.company);
    if (!company.empty()) {
        // The separator is added with the company, so a blank company leaves the line starting at
        // the next text.
        lines.header_info = std::string(company) + std::string(separator);
    }
    lines.header_info += "Corvalinde " + context.date_text;

    const std::string_view reference = trim_white_space(info.reference);
    if (!reference.empty()) {
        lines.header_title = translate_and_fill("N° {}", {reference}) + std::string(separator);
    }
    lines.header_title += context.project.name;
    // Unlike the reference, the client name is tested and written untrimmed.
    if (!info.client_name.empty()) lines.header_title += std::string(separator) + info.client_name;
    return lines;
}

}  // namespace vq
