#include "nesting/packer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vq {
namespace {

constexpr double fit_tolerance = 0.000001;

struct Turn {
    double width = 0;
    double height = 0;
    bool rotated = false;
};

// The allowed orientations of a piece, unrotated first.
int orientations_of(const NestPiece& piece, Turn (&out)[2]) {
    int count = 0;
    if (piece.allow_unrotated) out[count++] = {piece.width, piece.height, false};
    if (piece.allow_rotated) out[count++] = {piece.height, piece.width, true};
    return count;
}

double fit_score(FitRule rule, const FreeRect& r, double kerf, double pw, double ph) {
    const double dw = r.width - (kerf + pw);
    const double dh = r.height - (kerf + ph);
    const double short_side = std::min(dw, dh);
    const double long_side = std::max(dw, dh);
    switch (rule) {
        case FitRule::ShortSide:
            return short_side * 1000000 + long_side;
        case FitRule::LongSide:
            return short_side + long_side * 1000000;
        default:
            return short_side + (r.width * r.height - (kerf + pw) * (kerf + ph)) * 1000;
    }
}

struct Fit {
    std::size_t rect = 0;
    Turn orientation;
    double score = 0;
};

// The best fit of the piece among the free rectangles: the first fit, replaced
// only by a strictly lower score.
std::optional<Fit> best_fit(std::span<const FreeRect> rects, std::span<const Turn> orientations, double kerf,
                            FitRule rule) {
    std::optional<Fit> best;
    for (std::size_t r = 0; r < rects.size(); ++r) {
        for (const Turn& o : orientations) {
            // Written as "fits" so that a size that is not a number fits nowhere.
            const bool fits =
                kerf + o.width <= rects[r].width + fit_tolerance && kerf + o.height <= rects[r].height + fit_tolerance;
            if (!fits) continue;
            const double score = fit_score(rule, rects[r], kerf, o.width, o.height);
            if (!best || score < best->score) best = Fit{r, o, score};
        }
    }
    return best;
}

bool split_vertically(SplitRule rule, double rw, double rh, double wu, double hu) {
    switch (rule) {
        case SplitRule::Horizontal:
            return false;
        case SplitRule::Vertical:
            return true;
        case SplitRule::EvenAreas:
            return (rw - wu) * hu <= (rh - hu) * wu;
        default:
            return (rh - hu) * wu < (rw - wu) * hu;
    }
}

void place_piece(PackedLayout& layout, std::size_t sheet, const Fit& fit, std::uint64_t piece, double kerf) {
    std::vector<FreeRect>& free = layout.free_rects[sheet];
    const FreeRect r = free[fit.rect];
    free[fit.rect] = free.back();
    free.pop_back();
    const double pw = fit.orientation.width;
    const double ph = fit.orientation.height;
    layout.sheets[sheet].push_back({piece, r.x, r.y, pw, ph, fit.orientation.rotated});
    const double wu = kerf + pw;
    const double hu = kerf + ph;
    const bool vertical = split_vertically(layout.params.split_rule, r.width, r.height, wu, hu);
    const double hr = vertical ? r.height : hu;
    const double wt = vertical ? wu : r.width;
    if (r.width - wu > fit_tolerance && hr > fit_tolerance) {
        free.push_back({r.x + wu, r.y, r.width - wu, hr});
        ++layout.cut_count;
    }
    if (r.height - hu > fit_tolerance && wt > fit_tolerance) {
        free.push_back({r.x, r.y + hu, wt, r.height - hu});
        ++layout.cut_count;
    }
}

// Area in score_hundredths of mm², rounded half away from zero, saturated.
std::int64_t score_hundredths(double area) {
    const double v = std::round(area / 100);
    if (v >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    if (std::isnan(v)) return 0;
    return static_cast<std::int64_t>(v);
}

}  // namespace

PackedLayout pack_pieces(std::span<const NestPiece> pieces, std::vector<std::uint64_t> order, double sheet_width,
                         double sheet_height, double kerf, PackParams params) {
    PackedLayout layout;
    layout.params = params;
    const double full_width = sheet_width + kerf;
    const double full_height = sheet_height + kerf;
    for (const std::uint64_t i : order) {
        Turn options[2];
        const int count = orientations_of(pieces[i], options);
        const std::span<const Turn> orientations(options, static_cast<std::size_t>(count));

        std::optional<Fit> chosen;
        std::size_t chosen_sheet = 0;
        double running_best = std::numeric_limits<double>::max();
        for (std::size_t s = 0; s < layout.sheets.size(); ++s) {
            if (layout.free_rects[s].empty()) continue;
            const std::optional<Fit> fit = best_fit(layout.free_rects[s], orientations, kerf, params.fit_rule);
            if (!fit) continue;
            if (!params.best_sheet) {
                chosen = fit;
                chosen_sheet = s;
                break;
            }
            if (fit->score < running_best) {
                running_best = fit->score;
                chosen = fit;
                chosen_sheet = s;
            }
        }
        if (!chosen) {
            const FreeRect fresh{0, 0, full_width, full_height};
            chosen = best_fit(std::span(&fresh, 1), orientations, kerf, params.fit_rule);
            if (!chosen) {
                layout.unplaced.push_back(i);
                continue;
            }
            layout.sheets.emplace_back();
            layout.free_rects.push_back({fresh});
            chosen_sheet = layout.sheets.size() - 1;
        }
        place_piece(layout, chosen_sheet, *chosen, i, kerf);
    }
    layout.order = std::move(order);
    return layout;
}

double placed_area(std::span<const PlacedPiece> sheet) {
    double area = 0;
    for (const PlacedPiece& p : sheet) area += p.width * p.height;
    return area;
}

LayoutScore score_layout(const PackedLayout& layout, double kerf) {
    LayoutScore score;
    score.unplaced_count = layout.unplaced.size();
    score.sheet_count = layout.sheets.size();
    if (!layout.sheets.empty()) {
        double lightest = std::numeric_limits<double>::infinity();
        for (const auto& sheet : layout.sheets) lightest = std::min(lightest, placed_area(sheet));
        score.lightest_sheet_area = score_hundredths(lightest);
    }
    bool any_free = false;
    double largest = 0;
    for (const auto& rects : layout.free_rects) {
        for (const FreeRect& r : rects) {
            any_free = true;
            largest = std::max(largest, std::max(r.width - kerf, 0.0) * std::max(r.height - kerf, 0.0));
        }
    }
    if (any_free) score.largest_offcut_neg = -score_hundredths(largest);
    score.cut_count = layout.cut_count;
    return score;
}

}  // namespace vq
