#pragma once
// The texts a frame draws, read back from its draw data: every glyph quad of
// the font atlas found again by its texture coordinates, glyphs drawn one
// after another on one baseline joined into runs. For each run, whether a
// piece of it falls outside its clip rectangle (cut) and whether anything
// opaque drawn after it lies over it (covered). Automated checks of the
// window read them; nothing of the interface depends on them.

#include <imgui.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vq {

struct DrawnText {
    std::string text;  // UTF-8; gaps of a space's width or more become spaces
    ImVec2 min, max;   // the glyphs' box on screen
    bool cut_sideways = false;
    bool cut_vertically = false;
    bool covered = false;
};

struct DrawnWindow {
    std::string name;
    ImVec2 pos, size;
};

// The runs of `data` in drawing order, glyphs found in `atlas`.
std::vector<DrawnText> drawn_texts(const ImDrawData& data, const ImFontAtlas& atlas);

// The windows shown this frame, outermost ones only, in the current context.
std::vector<DrawnWindow> shown_windows();

// One line per window ("fenetre", name, x, y, width, height) then one per
// text ("texte", x0, y0, x1, y1, cut sideways, cut vertically, covered,
// text; the flags 1 or 0), tab-separated.
std::string drawn_frame_report(const std::vector<DrawnWindow>& windows, const std::vector<DrawnText>& texts);

// Writes this frame's report to `path` when it differs from the last one
// written, replacing the file in one step.
void write_drawn_frame(const std::filesystem::path& path);

}  // namespace vq
