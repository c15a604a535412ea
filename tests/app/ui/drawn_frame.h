#pragma once
// A frame as the design program writes it to VQ_TEXTES: its windows and the
// texts it drew, each with its box and whether it is cut or covered.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vq::test {

struct FrameText {
    float x0, y0, x1, y1;
    bool cut_sideways, cut_vertically, covered;
    std::string text;  // spaces run together into one
};

struct FrameWindow {
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
};

struct DrawnFrame {
    std::vector<FrameWindow> windows;
    std::vector<FrameText> texts;
};

// Spaces of any kind (a no-break one is drawn as a gap too) run together.
inline std::string single_spaced(std::string text) {
    for (const std::string_view wide : {std::string_view("\u00a0"), std::string_view("\u202f")}) {
        for (std::size_t at = text.find(wide); at != std::string::npos; at = text.find(wide, at))
            text.replace(at, wide.size(), " ");
    }
    std::string out;
    for (const char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

inline DrawnFrame read_drawn_frame(const std::filesystem::path& file) {
    DrawnFrame frame;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
        if (fields.size() == 6 && fields[0] == "fenetre") {
            frame.windows.push_back(
                {fields[1], std::stof(fields[2]), std::stof(fields[3]), std::stof(fields[4]), std::stof(fields[5])});
        } else if (fields.size() == 9 && fields[0] == "texte") {
            frame.texts.push_back({std::stof(fields[1]), std::stof(fields[2]), std::stof(fields[3]),
                                   std::stof(fields[4]), fields[5] == "1", fields[6] == "1", fields[7] == "1",
                                   single_spaced(fields[8])});
        }
    }
    return frame;
}

inline const FrameWindow* window_named(const DrawnFrame& frame, std::string_view title) {
    for (const FrameWindow& window : frame.windows) {
        if (window.name.starts_with(title)) return &window;
    }
    return nullptr;
}

// The first text drawn that reads `text`, or null.
inline const FrameText* text_reading(const DrawnFrame& frame, std::string_view text) {
    for (const FrameText& drawn : frame.texts) {
        if (drawn.text == text) return &drawn;
    }
    return nullptr;
}

inline bool inside(const FrameText& text, const FrameWindow& window) {
    return text.x0 >= window.x && text.x1 <= window.x + window.width && text.y0 >= window.y &&
           text.y1 <= window.y + window.height;
}

// The texts drawn from the height `top` down to `bottom` that begin within
// the window's width, joined by spaces in drawing order, and those of them
// that run past the window's edge or are cut.
struct TextsWithin {
    std::string joined;
    std::vector<std::string> past_the_edge;
};

inline TextsWithin texts_within(const DrawnFrame& frame, const FrameWindow& window, float top, float bottom) {
    TextsWithin within;
    for (const FrameText& text : frame.texts) {
        if (text.y0 < top || text.y1 > bottom) continue;
        if (text.x0 < window.x || text.x0 >= window.x + window.width) continue;
        within.joined += (within.joined.empty() ? "" : " ") + text.text;
        if (!inside(text, window) || text.cut_sideways || text.cut_vertically)
            within.past_the_edge.push_back(text.text);
    }
    return within;
}

}  // namespace vq::test
