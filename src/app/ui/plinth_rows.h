#pragma once
// The editor of a selected plinth run in the properties panel: its heading
// and name, its material and board sizes, one row per segment of its front
// face and the run's buttons. A removal, a rebuild or a deletion is only
// requested by its widget and carried out once the rows are drawn.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/plinth.h"

namespace vq {

struct Session;

// "Matériau" (the library's names as stored), "Hauteur" 20 to 500 mm,
// "Épaisseur" 3 to 50 mm, in the section arrangement the width asks for.
void plinth_body(std::string& material, double& height, double& thickness, std::span<const std::string> materials);

// "= {} mm": the segment's length along the plan axes, |x1 − x0| + |z1 − z0|.
std::string plinth_segment_length_text(const PlinthSegment& segment);

// "1.", "de", x0, z0, "à", x1, z1, the length, "planche côté +" and "✖",
// which asks for the segment's removal.
void plinth_segment_row(std::size_t index, PlinthSegment& segment, std::optional<std::size_t>& remove_request);

// The segment "Ajouter un tronçon" appends: (0, 500) to (600, 500).
PlinthSegment new_plinth_segment();

// "Ajouter un tronçon", "Mettre à jour d'après les meubles" (sets `rebuild`),
// "Supprimer" (sets `erase`), each going on to the next line when the one
// before has no room left for it.
void plinth_segment_actions(std::vector<PlinthSegment>& segments, bool& rebuild, bool& erase);

// What the plinth view asks once drawn.
struct PlinthRequests {
    std::optional<std::size_t> remove_segment;
    bool rebuild = false;
    bool erase = false;
};

// The whole view of the plinth at that index of the project's runs, then
// its requests carried out: the segment removed, else the plinths rebuilt
// from the cabinets, else the selected plinth deleted.
void plinth_inspector(Session& session, std::size_t index);
void carry_out_plinth_requests(Session& session, std::size_t index, const PlinthRequests& requests);

}  // namespace vq
