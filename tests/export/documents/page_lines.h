#pragma once
// The texts a document draws, read back from its content streams: one line
// per baseline of each page, top to bottom, the runs of a line joined by
// " | " from left to right.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "export/pdf/content_runs.h"
#include "export/pdf/document.h"

namespace vq::page_lines {

inline void append_page_lines(std::string_view content, std::vector<std::string>& lines) {
    auto runs = content_runs::text_runs(content);
    std::stable_sort(runs.begin(), runs.end(),
                     [](const auto& a, const auto& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i > 0 && runs[i].y == runs[i - 1].y) {
            lines.back() += " | ";
            lines.back() += runs[i].text;
        } else {
            lines.push_back(runs[i].text);
        }
    }
}

// The closed pages, then the open one.
inline std::vector<std::string> document_lines(const pdf::PdfDocument& document) {
    std::vector<std::string> lines;
    for (const pdf::PdfPage& page : document.pages) append_page_lines(page.content, lines);
    append_page_lines(document.current.content, lines);
    return lines;
}

// The lines of every page of a written file: its page contents are the
// streams written without a filter.
inline std::vector<std::string> file_lines(std::string_view pdf) {
    std::vector<std::string> lines;
    for (std::size_t at = pdf.find("\nstream\n"); at != std::string_view::npos; at = pdf.find("\nstream\n", at)) {
        const std::size_t object = pdf.rfind(" obj\n", at);
        const std::size_t end = pdf.find("endstream", at);
        if (pdf.substr(object, at - object).find("/Filter") == std::string_view::npos)
            append_page_lines(pdf.substr(at, end - at), lines);
        at = end;
    }
    return lines;
}

inline bool has_line(const std::vector<std::string>& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline bool has_line_starting(const std::vector<std::string>& lines, std::string_view start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
}

inline std::size_t index_of(const std::vector<std::string>& lines, std::string_view line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

// A document wide enough that no paragraph of a test wraps.
inline pdf::PdfDocument wide_document() {
    pdf::PdfDocument document = pdf::pdf_new_document("", "", 3000, 841.89, "", "");
    document.page_open = true;
    document.current.width = 3000;
    document.current.height = 841.89;
    return document;
}

}  // namespace vq::page_lines
