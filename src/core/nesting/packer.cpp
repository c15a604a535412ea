#include "nesting/packer.h"

#include <algorithm>
#include <array>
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

struct Fit {
    std::size_t rect = 0;
    Turn orientation;
    double score = 0;
};

// An orientation with the room it takes in a free rectangle (its sizes plus
// one kerf), worked out once per piece.
struct Need {
    Turn turn;
    double width = 0;
    double height = 0;
};

int needs_of(const NestPiece& piece, double kerf, Need (&out)[2]) {
    Turn turns[2];
    const int count = orientations_of(piece, turns);
    for (int k = 0; k < count; ++k) out[k] = {turns[k], kerf + turns[k].width, kerf + turns[k].height};
    return count;
}

// Written as "fits" so that a size that is not a number fits nowhere.
bool fits_in(const Need& need, double reach_width, double reach_height) {
    return need.width <= reach_width && need.height <= reach_height;
}

template <FitRule Rule>
double fit_score_of(const FreeRect& r, const Need& n) {
    const double dw = r.width - n.width;
    const double dh = r.height - n.height;
    const double short_side = std::min(dw, dh);
    const double long_side = std::max(dw, dh);
    if constexpr (Rule == FitRule::ShortSide) return short_side * 1000000 + long_side;
    if constexpr (Rule == FitRule::LongSide) return short_side + long_side * 1000000;
    return short_side + (r.width * r.height - n.width * n.height) * 1000;
}

// The best fit of the piece among the free rectangles: the first fit, replaced
// only by a strictly lower score.
template <FitRule Rule>
std::optional<Fit> best_fit_by(std::span<const FreeRect> rects, std::span<const Need> needs) {
    bool found = false;
    double best_score = 0;
    std::size_t best_rect = 0;
    std::size_t best_need = 0;
    for (std::size_t r = 0; r < rects.size(); ++r) {
        const double reach_width = rects[r].width + fit_tolerance;
        const double reach_height = rects[r].height + fit_tolerance;
        for (std::size_t k = 0; k < needs.size(); ++k) {
            if (!fits_in(needs[k], reach_width, reach_height)) continue;
            const double score = fit_score_of<Rule>(rects[r], needs[k]);
            if (found && !(score < best_score)) continue;
            found = true;
            best_score = score;
            best_rect = r;
            best_need = k;
        }
    }
    if (!found) return std::nullopt;
    return Fit{best_rect, needs[best_need].turn, best_score};
}

std::optional<Fit> best_fit(std::span<const FreeRect> rects, std::span<const Need> needs, FitRule rule) {
    switch (rule) {
        case FitRule::ShortSide:
            return best_fit_by<FitRule::ShortSide>(rects, needs);
        case FitRule::LongSide:
            return best_fit_by<FitRule::LongSide>(rects, needs);
        default:
            return best_fit_by<FitRule::Area>(rects, needs);
    }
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

// The reach of a free rectangle: its sizes plus the fit tolerance, which a
// piece's need must not pass.
struct Reach {
    double width = 0;
    double height = 0;
};

Reach reach_of(const FreeRect& r) { return {r.width + fit_tolerance, r.height + fit_tolerance}; }

// The reaches of a sheet's rectangles that no other one covers in both sizes:
// a piece fits some rectangle of the sheet exactly when it fits one of these,
// so a sheet where it cannot fit is passed over without a look at its
// rectangles. That leaves every choice as it was and spares most of the work
// once the first sheets are full.
class Frontier {
public:
    void add(Reach reach) {
        // A size that is not a number fits nothing.
        if (std::isnan(reach.width) || std::isnan(reach.height)) return;
        for (std::size_t k = 0; k < count_; ++k) {
            if (reaches_[k].width >= reach.width && reaches_[k].height >= reach.height) return;
        }
        std::size_t kept = 0;
        for (std::size_t k = 0; k < count_; ++k) {
            if (!(reach.width >= reaches_[k].width && reach.height >= reaches_[k].height)) reaches_[kept++] = reaches_[k];
        }
        count_ = kept;
        if (count_ == reaches_.size()) {
            // Rarely so many: the sheet is then looked at whole until it is rebuilt.
            overflow_ = true;
            return;
        }
        reaches_[count_++] = reach;
    }
    // Whether the reach of a rectangle that leaves may have been one of these.
    bool holds(Reach reach) const {
        if (overflow_) return true;
        for (std::size_t k = 0; k < count_; ++k) {
            if (reaches_[k].width == reach.width && reaches_[k].height == reach.height) return true;
        }
        return false;
    }
    void rebuild(std::span<const FreeRect> rects) {
        count_ = 0;
        overflow_ = false;
        for (const FreeRect& r : rects) add(reach_of(r));
    }
    // Looked at whole, without a branch per reach: most sheets refuse most
    // pieces, and a branch per comparison would mostly be mispredicted. A
    // piece that may turn fits a reach one way or the other exactly when its
    // shorter and longer sides fit the reach's.
    bool admits(std::span<const Need> needs) const {
        bool any = overflow_;
        if (needs.size() == 2) {
            const double shorter = std::min(needs[0].width, needs[0].height);
            const double longer = std::max(needs[0].width, needs[0].height);
            for (std::size_t k = 0; k < count_; ++k) {
                const double reach_shorter = std::min(reaches_[k].width, reaches_[k].height);
                const double reach_longer = std::max(reaches_[k].width, reaches_[k].height);
                any |= (shorter <= reach_shorter) & (longer <= reach_longer);
            }
            // Sizes that are not numbers may pass here: `best_fit` refuses them.
            return any;
        }
        for (const Need& n : needs) {
            for (std::size_t k = 0; k < count_; ++k)
                any |= (n.width <= reaches_[k].width) & (n.height <= reaches_[k].height);
        }
        return any;
    }

private:
    std::array<Reach, 12> reaches_;
    std::size_t count_ = 0;
    bool overflow_ = false;
};

// Room for the placements and rectangles of a sheet of ordinary parts, so
// that they seldom move as the sheet fills.
constexpr std::size_t sheet_reserve = 32;

// Places the piece and brings the sheet's frontier up to date.
void place_piece(PackedLayout& layout, Frontier& frontier, std::size_t sheet, const Fit& fit, std::uint64_t piece,
                 double kerf) {
    std::vector<FreeRect>& free = layout.free_rects[sheet];
    const FreeRect r = free[fit.rect];
    const std::size_t kept = free.size() - 1;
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
    if (frontier.holds(reach_of(r))) {
        frontier.rebuild(free);
    } else {
        for (std::size_t k = kept; k < free.size(); ++k) frontier.add(reach_of(free[k]));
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
    std::vector<Frontier> frontiers;
    for (const std::uint64_t i : order) {
        Need options[2];
        const int count = needs_of(pieces[i], kerf, options);
        const std::span<const Need> orientations(options, static_cast<std::size_t>(count));

        std::optional<Fit> chosen;
        std::size_t chosen_sheet = 0;
        double running_best = std::numeric_limits<double>::max();
        for (std::size_t s = 0; s < layout.sheets.size(); ++s) {
            if (!frontiers[s].admits(orientations)) continue;
            const std::optional<Fit> fit = best_fit(layout.free_rects[s], orientations, params.fit_rule);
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
            chosen = best_fit(std::span(&fresh, 1), orientations, params.fit_rule);
            if (!chosen) {
                layout.unplaced.push_back(i);
                continue;
            }
            layout.sheets.emplace_back().reserve(sheet_reserve);
            layout.free_rects.emplace_back().reserve(sheet_reserve);
            layout.free_rects.back().push_back(fresh);
            frontiers.emplace_back().add(reach_of(fresh));
            chosen_sheet = layout.sheets.size() - 1;
        }
        place_piece(layout, frontiers[chosen_sheet], chosen_sheet, *chosen, i, kerf);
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
