#pragma once
// The text runs of a content stream as our writer forms them, read back for
// the tests: font, size, position in PDF space, orientation and the text in
// UTF-8.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "export/pdf/text_encoding.h"
#include "format/unicode.h"
#include "format/windows_1252.h"

namespace vq::content_runs {

struct TextRun {
    std::string font;  // "F1", "F2" or "F3"
    double size = 0;
    double x = 0;  // PDF space: y from the bottom edge
    double y = 0;
    bool vertical = false;
    std::string text;
};

// The bytes of a literal string body, escapes undone.
inline std::string unescape(std::string_view body) {
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\') {
            out.push_back(body[i]);
        } else if (i + 3 < body.size() && body[i + 1] >= '0' && body[i + 1] <= '7') {
            out.push_back(static_cast<char>(std::strtol(std::string(body.substr(i + 1, 3)).c_str(), nullptr, 8)));
            i += 3;
        } else {
            out.push_back(body[++i]);
        }
    }
    return out;
}

inline std::vector<TextRun> text_runs(std::string_view content) {
    std::vector<TextRun> runs;
    std::size_t at = 0;
    while ((at = content.find("BT /", at)) != std::string_view::npos) {
        const std::size_t end = content.find(") Tj ET\n", at);
        if (end == std::string_view::npos) break;
        const std::string_view line = content.substr(at, end - at);
        const std::size_t open = line.find(" (");
        TextRun run;
        run.font = std::string(line.substr(4, 2));
        const std::string numbers(line.substr(7, open - 7));
        char* p = nullptr;
        run.size = std::strtod(numbers.c_str(), &p);
        const std::size_t rg = numbers.find(" rg ");
        const std::string tail = numbers.substr(rg + 4);
        run.vertical = tail.starts_with("0 1 -1 0 ");
        const char* q = tail.c_str() + (run.vertical ? 9 : 0);
        run.x = std::strtod(q, &p);
        run.y = std::strtod(p, &p);
        // Every byte read as Windows-1252, also where the bytes happen to form UTF-8.
        for (const char b : unescape(line.substr(open + 2))) {
            append_utf8(run.text, windows_1252_character(static_cast<unsigned char>(b)));
        }
        runs.push_back(run);
        at = end;
    }
    return runs;
}

// The runs whose text is exactly `text`.
inline std::vector<TextRun> runs_of(std::string_view content, std::string_view text) {
    std::vector<TextRun> found;
    for (TextRun& run : text_runs(content)) {
        if (run.text == text) found.push_back(std::move(run));
    }
    return found;
}

}  // namespace vq::content_runs
