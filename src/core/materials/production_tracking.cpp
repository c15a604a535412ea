/*
 * Changes, reads, filters and exports the four production flags of the pieces. One function maps a
 * step to its flag, and both writing and reading go through it, so the two cannot disagree. The
 * stored map is kept sparse: a piece with nothing done has no entry, which the piece list reads as
 * no step done.
 */
#include "materials/production_tracking.h"

#include "format/csv_field.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/translate.h"
#include "materials/material_labels.h"

namespace vq {

namespace production_tracking {

bool& step_flag(EtatPiece& state, ProductionStep step) {
    switch (step) {
        case ProductionStep::Cut: return state.debitee;
        case ProductionStep::Edged: return state.chantee;
        case ProductionStep::Machined: return state.usinee;
        case ProductionStep::Assembled: return state.montee;
    }
    // Reached only for a value outside the enumeration, which is then treated as Cut; the display
    // name falls back the same way.
    return state.debitee;
}

// The order gives the last four CSV columns and must match the titles written in the header.
constexpr ProductionStep steps[] = {ProductionStep::Cut, ProductionStep::Edged, ProductionStep::Machined,
                                    ProductionStep::Assembled};

}  // namespace production_tracking

void set_piece_step(Suivi& suivi, const std::string& code, ProductionStep step, bool value) {
    // Creates an empty entry for an unknown code. Clearing a step on such a code therefore adds an
    // entry that the comparison with a default state removes again.
    EtatPiece& state = suivi.pieces[code];
    production_tracking::step_flag(state, step) = value;
    if (state == EtatPiece{}) suivi.pieces.erase(code);
}

bool step_done(const EtatPiece& state, ProductionStep step) {
    // The mapping needs a state it may modify, so a copy is read instead of the caller's constant
    // one.
    EtatPiece copy = state;
    return production_tracking::step_flag(copy, step);
}

std::string_view production_step_name(ProductionStep step) {
    switch (step) {
        case ProductionStep::Cut: return "Débitée";
        case ProductionStep::Edged: return "Chants plaqués";
        case ProductionStep::Machined: return "Usinée";
        case ProductionStep::Assembled: return "Montée";
    }
    return "Débitée";
}

std::vector<TrackedPiece> filter_tracked_pieces(std::span<const TrackedPiece> pieces, std::string_view filter) {
    const std::string folded = normalize_for_search(filter);
    std::vector<TrackedPiece> shown;
    for (const TrackedPiece& piece : pieces) {
        if (folded.empty() || normalize_for_search(piece.code).find(folded) != std::string::npos ||
            normalize_for_search(piece.cabinet).find(folded) != std::string::npos ||
            normalize_for_search(piece.name).find(folded) != std::string::npos)
            shown.push_back(piece);
    }
    return shown;
}

bool header_step_value(std::span<const TrackedPiece> shown, ProductionStep step) {
    if (shown.empty()) return true;
    for (const TrackedPiece& piece : shown) {
        // One piece not done is enough: with 4 of 5 pieces done the button completes the fifth,
        // and only the next press clears all five.
        if (!step_done(piece.state, step)) return true;
    }
    return false;
}

std::string tracking_csv_text(std::span<const TrackedPiece> pieces) {
    // Read once, so that the titles and the material names come out in the same language.
    const Language language = current_language();
    std::string text;
    bool first = true;
    for (const char* title : {"Code", "Meuble", "Pièce", "Longueur", "Largeur", "Épaisseur", "Matériau", "Débitée",
                              "Chants plaqués", "Usinée", "Montée"}) {
        if (!first) text += ';';
        first = false;
        text += csv_field(translate(title, language));
    }
    text += '\n';
    for (const TrackedPiece& piece : pieces) {
        // Sizes are written without quoting, so the number format must not yield a semicolon. No
        // separator follows the material, because each step below brings its own.
        text += csv_field(piece.code) + ';' + csv_field(piece.cabinet) + ';' + csv_field(piece.name) + ';' +
                format_number(piece.length) + ';' + format_number(piece.width) + ';' + format_number(piece.thickness) +
                ';' + csv_field(translate_compound(piece.material, language));
        // A piece cut and machined but neither edged nor assembled ends in ";x;;x;", which keeps
        // eleven fields on the line whatever is done.
        for (const ProductionStep step : production_tracking::steps) text += step_done(piece.state, step) ? ";x" : ";";
        text += '\n';
    }
    return text;
}

}  // namespace vq
