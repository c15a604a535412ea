#pragma once
// One entry per physical piece of the cut list, under the code printed on its
// label ("M{cabinet}-{mark}-{copy}") and used as the key of its production
// tracking, and the progress of each production step.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/project.h"
#include "model/suivi.h"

namespace vq {

enum class ProductionStep : std::uint8_t { Cut, Edged, Machined, Assembled };

struct TrackedPiece {
    std::string code;
    std::string cabinet;
    std::string name;
    std::string material;
    std::string label;  // the individual label of this copy
    double length = 0;  // finished sizes, mm
    double width = 0;
    double thickness = 0;
    EtatPiece state;

    bool operator==(const TrackedPiece&) const = default;
};

struct StepProgress {
    ProductionStep step = ProductionStep::Cut;
    std::size_t done = 0;
    std::size_t total = 0;

    bool operator==(const StepProgress&) const = default;
};

// Cabinet number by cabinet name; of two cabinets of one name, the later one.
std::map<std::string, std::uint32_t, std::less<>> cabinet_numbers(const Project& project);

// "M{}-{}-{}" in decimal.
std::string piece_code(std::uint32_t cabinet, std::uint32_t mark, std::uint32_t copy);

// One piece per copy of every manufactured row (mark above 0), row by row.
// The rows are the cut list's (`CutListRow`): their cabinet name, name,
// material, individual labels (`part_ids`), finished sizes, quantity, mark and
// `excluded` flag are read (any range of such rows). A code without tracking entry starts with no step done.
template <class Rows>
std::vector<TrackedPiece> list_individual_pieces(const Project& project, const Rows& rows) {
    const std::map<std::string, std::uint32_t, std::less<>> numbers = cabinet_numbers(project);
    std::vector<TrackedPiece> pieces;
    for (const auto& row : rows) {
        if (row.excluded || row.mark == 0) continue;
        const auto number = numbers.find(row.cabinet);
        const std::uint32_t cabinet = number == numbers.end() ? 0 : number->second;
        // A wider counter, so that the largest quantity cannot wrap it around.
        for (std::uint64_t k = 1; k <= row.quantity; ++k) {
            TrackedPiece piece{piece_code(cabinet, row.mark, static_cast<std::uint32_t>(k)), row.cabinet, row.name, row.material, {},
                               row.length, row.width, row.thickness, {}};
            if (row.part_ids.size() >= k)
                piece.label = row.part_ids[k - 1];
            else if (!row.part_ids.empty())
                piece.label = row.part_ids.front();
            if (const auto state = project.suivi.pieces.find(piece.code); state != project.suivi.pieces.end())
                piece.state = state->second;
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

// The codes of the pieces, in their order: the keys that the production
// tracking asks for when it is asked about every piece.
std::vector<std::string> piece_labels(std::span<const TrackedPiece> pieces);

// Cut, Edged, Machined, Assembled: the pieces whose flag is set, out of all.
std::array<StepProgress, 4> count_production_progress(std::span<const TrackedPiece> pieces);

}  // namespace vq
