#pragma once
// The toolkit's font atlas built as its own stb_truetype builder builds it,
// the same texels and glyphs, with the glyphs of every face found, measured
// and drawn side by side on the machine's threads: the builder does all of
// it on one thread, some 50 ms for the interface's seven baked sizes, while
// the program's first frame waits.

struct ImFontBuilderIO;

namespace vq {

// The builder to set as `ImFontAtlas::FontBuilderIO` before `Build`.
const ImFontBuilderIO* parallel_font_builder();

}  // namespace vq
