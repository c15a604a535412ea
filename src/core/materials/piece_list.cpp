/*
 * Builds the piece codes and the per-step counts on which production tracking rests. The code is
 * the key under which a piece's state is looked up, so a change in its format would detach the
 * entries already stored.
 */
#include "materials/piece_list.h"

#include "i18n/placeholders.h"

namespace vq {

std::map<std::string, std::uint32_t, std::less<>> cabinet_numbers(const Project& project) {
    std::map<std::string, std::uint32_t, std::less<>> numbers;
    // Assigning rather than inserting is what lets the later of two cabinets with one name win.
    for (const Cabinet& cabinet : project.cabinets) numbers.insert_or_assign(cabinet.name, cabinet.id);
    return numbers;
}

std::string piece_code(std::uint32_t cabinet, std::uint32_t mark, std::uint32_t copy) {
    // Cabinet 3, mark 12, second copy gives "M3-12-2".
    return fill_placeholders("M{}-{}-{}", {std::to_string(cabinet), std::to_string(mark), std::to_string(copy)});
}

std::vector<std::string> piece_labels(std::span<const TrackedPiece> pieces) {
    std::vector<std::string> codes;
    codes.reserve(pieces.size());
    for (const TrackedPiece& piece : pieces) codes.push_back(piece.code);
    return codes;
}

std::array<StepProgress, 4> count_production_progress(std::span<const TrackedPiece> pieces) {
    // The order of these rows must match the indexes used in the loop. With no pieces every total
    // is 0, so a caller working out a ratio has to handle that.
    std::array<StepProgress, 4> progress{{{ProductionStep::Cut, 0, pieces.size()},
                                          {ProductionStep::Edged, 0, pieces.size()},
                                          {ProductionStep::Machined, 0, pieces.size()},
                                          {ProductionStep::Assembled, 0, pieces.size()}}};
    for (const TrackedPiece& piece : pieces) {
        progress[0].done += piece.state.debitee ? 1 : 0;
        progress[1].done += piece.state.chantee ? 1 : 0;
        progress[2].done += piece.state.usinee ? 1 : 0;
        progress[3].done += piece.state.montee ? 1 : 0;
    }
    return progress;
}

}  // namespace vq
