// A sink: a thin deck with rounded corners at the appliance's height, a bowl
// hanging below it, a drain, a tap behind the bowl and, on wide sinks, a
// grooved drainer beside a smaller bowl.

#include <algorithm>

#include "render/scene/appliance_pieces.h"

namespace vq {

// Heights build up from h downwards: the deck fills the top 4, the bowl's walls run from yb up to
// yt, and its floor lies on yb. The tap alone rises above h.
void sink_pieces(AppliancePieces& p) {
    const float w = p.w, d = p.d, h = p.h;
    const bool wide = w >= 700;
    const float xl = wide ? 0.05f * w : 0.06f * w;
    const float xr = wide ? 0.56f * w : 0.94f * w;
    const float zb0 = 0.16f * d, zb1 = 0.9f * d;
    // A quarter of the bowl's width caps the corner radius, so a narrow bowl keeps a straight
    // stretch between its corners.
    const float rb = std::min((xr - xl) / 4, 30.0f);
    const float xc = (xl + xr) / 2;
    const float yt = h - 4;
    // The bowl is 190 deep where the height allows, else it stops 8 above the base, with 60 as the
    // least depth: h = 150 gives yt = 146, depth 138 and yb = 8.
    const float depth = std::min(190.0f, std::max(60.0f, yt - 8));
    const float yb = yt - depth;
    const float zt = std::max(0.5f * zb0, 22.0f);
    const float spout = 0.55f * (zb1 - zt);

    const std::vector<Vec2f> deck = rounded_rect_outline(0, 0, w, d, 12);
    const std::vector<Vec2f> bowl = rounded_rect_outline(xl, zb0, xr, zb1, rb);
    // The radius shrinks with the 1.2 inset, so the wall keeps its thickness round the corners.
    const std::vector<Vec2f> inner =
        rounded_rect_outline(xl + 1.2f, zb0 + 1.2f, xr - 1.2f, zb1 - 1.2f, std::max(rb - 1.2f, 1.0f));
    const auto finished = [](const Rgb3& rgb, float gloss) { return Appearance{rgb, automatic_pattern(rgb), gloss}; };

    p.flat_plate(deck, {bowl}, yt, 4, finished(p.c, 0.6f));
    p.flat_plate(bowl, {inner}, yb, depth, finished(p.shade(0.85f), 0.5f));
    p.flat_plate(inner, {}, yb, 1.2f, finished(p.shade(0.72f), 0.45f));
    const float drain_z = zb0 + 0.62f * (zb1 - zb0);
    p.flat_ring(24, 42, std::nullopt, xc, drain_z, yb + 1.2f, 0.8f, {palette::metal_grey, 7, 0.8f});
    p.flat_ring(20, 26, std::nullopt, xc, drain_z, yb + 2, 0.4f, {palette::control_grey, 0, 0.2f});
    if (wide) {
        for (int k = 0; k <= 6; ++k) {
            // Seven evenly spaced ridges: d = 600 puts them from z = 132 to 504, 62 apart.
            const float zk = 0.22f * d + (0.62f * d * static_cast<float>(k)) / 6;
            p.finished_box({0.62f * w, h, zk - 3}, {0.95f * w, h + 0.6f, zk + 3}, p.shade(0.8f), 0.5f);
        }
    }
    const Appearance tap{palette::metal_grey, 7, 0.9f};
    p.flat_ring(24, 26, std::nullopt, xc, zt, h, 40, tap);
    p.flat_ring(20, 15, std::nullopt, xc, zt, h + 40, 230, tap);
    // The spout leaves the column 15 below its top, and the outlet under its far end spans h + 200
    // to h + 255.
    p.front_ring(16, 12, std::nullopt, xc, h + 255, zt, spout, tap);
    p.flat_ring(16, 10, std::nullopt, xc, zt + spout, h + 200, 55, tap);
    p.box({xc + 14, h + 80, zt - 8}, {xc + 90, h + 92, zt + 8}, tap.rgb, tap.pattern, tap.gloss);
}

}  // namespace vq
