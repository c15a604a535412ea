/*
 * Cuts each run of a plinth into boards that fit the sheet and places them in the room. For a run
 * that is too long, the allowed joints become ascending points, and a shortest-path search over
 * them picks the cuts. Equal pieces are used when no acceptable path exists. All pieces of all
 * segments are collected before any part is made, because labels depend on their total number.
 */
#include "finishing/plinth_pieces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "construction/free_part_helpers.h"
#include "finishing/run_pieces.h"
#include "materials/library_updates.h"

namespace vq {

namespace plinth_pieces {

// The cheapest way from 0 to the run's end over the allowed joints: fewest
// pieces, then the least sum of squared lengths; on a tie the earlier
// predecessor stays.
std::optional<std::vector<double>> cheapest_cuts(const std::vector<double>& points, double limit, double most_pieces) {
    // The best known way to reach one point: an infinite piece count means not reachable yet, and
    // from is the point before it on that way.
    struct Step {
        double pieces = std::numeric_limits<double>::infinity();
        double squares = 0;
        std::size_t from = 0;
    };
    std::vector<Step> best(points.size());
    best[0].pieces = 0;
    // The points ascend: the steps into j come from one window of earlier
    // points, walked in order so that the earlier predecessor still wins a
    // tie, and a run with thousands of allowed joints stays quick.
    std::size_t first = 0;
    for (std::size_t j = 1; j < points.size(); ++j) {
        while (first < j && points[j] - points[first] > limit + 0.5) ++first;
        for (std::size_t k = first; k < j; ++k) {
            const double piece = points[j] - points[k];
            // Later predecessors lie closer still, so once a piece falls under 100 mm no further
            // one can do.
            if (!(piece >= 100)) break;
            if (!std::isfinite(best[k].pieces) || !(piece <= limit + 0.5)) continue;
            const double pieces = best[k].pieces + 1;
            const double squares = best[k].squares + piece * piece;
            // For a run of 5000 with a limit of 2800 and joints at 2200 and 2500, both give two
            // pieces; 2500 wins as its squares sum to 12.5 million against 12.68 million.
            if (pieces < best[j].pieces || (pieces == best[j].pieces && squares < best[j].squares)) {
                best[j] = {pieces, squares, k};
            }
        }
    }
    const Step& end = best.back();
    if (!std::isfinite(end.pieces) || end.pieces > most_pieces) return std::nullopt;
    std::vector<double> cuts;
    // Walks back from the end through the predecessors, so the cuts come out in descending order
    // and are reversed. Neither 0 nor the end is among them.
    for (std::size_t j = best.back().from; j != 0; j = best[j].from) cuts.push_back(points[j]);
    std::reverse(cuts.begin(), cuts.end());
    return cuts;
}

}  // namespace plinth_pieces

std::vector<std::pair<double, double>> plinth_run_pieces(double length, std::optional<double> limit,
                                                         std::vector<double> limites) {
    double count = 1;
    // Half a millimetre over the limit is tolerated: 2800.4 stays whole for a limit of 2800. A
    // limit of 100 or less, or a run over 1000 times the limit, also leaves one piece, which
    // bounds the work and the number of parts.
    if (limit && *limit > 100 && length > *limit + 0.5 && length / *limit <= 1000) count = std::ceil(length / *limit);
    std::vector<double> cuts = {0};
    if (count >= 2) {
        // Values that are no number go before the sort, which could not order them.
        std::erase_if(limites, [&](double t) { return !(t >= 100 && length - t >= 100); });
        std::sort(limites.begin(), limites.end());
        std::vector<double> points = {0};
        for (const double t : limites) {
            // Joints less than 0.5 mm after the last one kept are taken as duplicates.
            if (points.size() > 1 && t - points.back() < 0.5) continue;
            points.push_back(t);
        }
        points.push_back(length);
        // One piece more than the minimum is accepted to respect the allowed joints. For 5000 and
        // a limit of 2800 that means up to 3; if the joints would need 4, they are given up for
        // equal pieces of 2500.
        if (auto path = plinth_pieces::cheapest_cuts(points, *limit, std::ceil(length / *limit) + 1)) {
            cuts.insert(cuts.end(), path->begin(), path->end());
        } else {
            for (double i = 1; i < count; ++i) cuts.push_back(length * i / count);
        }
    }
    std::vector<std::pair<double, double>> pieces;
    // The last piece ends at the given length itself, so the pieces cover the run without gap;
    // with no cut this yields the whole run.
    for (std::size_t i = 0; i < cuts.size(); ++i) pieces.emplace_back(cuts[i], i + 1 < cuts.size() ? cuts[i + 1] : length);
    return pieces;
}

CabinetBuild build_plinth_pieces(const Plinth& plinth, const Project& project) {
    CabinetBuild item;
    item.name = plinth.name;
    item.cabinet_id = kPlinthIdBase + plinth.id;
    item.shelf_side_play = 0;
    const MaterialLibrary& library = project.library;
    const PanelMaterial* material = find_panel_material(library.panels, plinth.material);
    const std::optional<double> limit = usable_sheet_length(project, plinth.material);

    struct Piece {
        std::size_t segment;
        std::size_t index;
        std::size_t of;
        double start;
        double end;
    };
    std::vector<Piece> pieces;
    if (plinth.height > 0) {
        for (std::size_t s = 0; s < plinth.segments.size(); ++s) {
            const PlinthSegment& segment = plinth.segments[s];
            // The sum equals the true length only for a segment parallel to x or z.
            const double length = std::fabs(segment.x1 - segment.x0) + std::fabs(segment.z1 - segment.z0);
            // A skipped segment still keeps its number, as part identifiers use its position in
            // the plinth.
            if (!(length > 0)) continue;
            const auto run = plinth_run_pieces(length, limit, segment.limites);
            for (std::size_t k = 0; k < run.size(); ++k) pieces.push_back({s, k, run.size(), run[k].first, run[k].second});
        }
    }

    const std::string plinth_id = std::to_string(item.cabinet_id);
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        const Piece& piece = pieces[n];
        const PlinthSegment& segment = plinth.segments[piece.segment];
        BuiltPart part;
        part.id = plinth_id + "/segment" + std::to_string(piece.segment + 1);
        // With a first segment in two pieces and a second in one, the identifiers end in
        // segment1-1, segment1-2 and segment2, while the labels count 1, 2, 3 across the plinth.
        if (piece.of > 1) part.id.append("-").append(std::to_string(piece.index + 1));
        part.label = pieces.size() == 1 ? plinth.name : plinth.name + " " + std::to_string(n + 1);
        part.material = plinth.material;
        part.role = PartRole::PlinthPiece;
        part.cabinet_id = item.cabinet_id;
        part.length = piece.end - piece.start;
        part.width = plinth.height;
        part.thickness = plinth.thickness;
        part.width_axis = {0, 1, 0};
        if (std::fabs(segment.x1 - segment.x0) >= std::fabs(segment.z1 - segment.z0)) {
            // Pieces are measured from the lower coordinate, whichever way the segment was drawn,
            // so the joints are too. The thickness grows towards positive z here, so the unflipped
            // board starts one thickness before the line.
            part.origin = {std::min(segment.x0, segment.x1) + piece.start, 0,
                           segment.flip ? segment.z0 : segment.z0 - plinth.thickness};
            part.length_axis = {1, 0, 0};
        } else {
            // Along z the thickness grows towards negative x, hence the shift on the flipped side
            // instead. In both directions, flip puts the board on the positive side of the line.
            part.origin = {segment.flip ? segment.x0 + plinth.thickness : segment.x0, 0,
                           std::min(segment.z0, segment.z1) + piece.start};
            part.length_axis = {0, 0, 1};
        }
        part.grain = material && material->grain ? 1 : 0;
        part.excluded = material && material->excluded;
        item.parts.push_back(std::move(part));
    }
    check_edge_thickness(item.parts, item.cabinet_id, library, item.warnings);
    check_part_thickness(item.parts, item.cabinet_id, library.panels, item.warnings);
    return item;
}

}  // namespace vq
