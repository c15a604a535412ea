#pragma once
// Production tracking: which workshop steps are done for each piece, keyed by
// the code printed on its label (such as M1-3-2).

#include <map>
#include <string>

namespace vq {

struct EtatPiece {
    bool debitee = false;  // cut
    bool chantee = false;  // edge-banded
    bool usinee = false;   // machined
    bool montee = false;   // assembled

    bool operator==(const EtatPiece&) const = default;
};

struct Suivi {
    std::map<std::string, EtatPiece> pieces;  // in byte order of the codes

    bool operator==(const Suivi&) const = default;
};

// True when no piece has any step done, an empty map included: such a
// tracking is left out of the project file.
inline bool suivi_is_empty(const Suivi& suivi) {
    for (const auto& [code, etat] : suivi.pieces) {
        if (etat.debitee || etat.chantee || etat.usinee || etat.montee) return false;
    }
    return true;
}

}  // namespace vq
