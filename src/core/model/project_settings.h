#pragma once
// The project's settings records: row installation (`pose`), placement
// (`placement`), finishing parts (`finitions`) and worktops (`plan_travail`).
// Lengths in millimetres; the defaults are those of a new project and of a
// member missing from a file.

#include <cstdint>
#include <optional>
#include <string>

namespace vq {

struct PoseRangee {
    bool pieds_partages = false;      // feet shared between adjoining cabinets
    bool rail_meubles_bas = false;    // a rail is fitted for the base cabinets
    double rail_sous_le_dessus = 30;  // from the cabinet top down to the rail

    bool operator==(const PoseRangee&) const = default;
};

struct ReglagesPlacement {
    double hauteur_pose_hauts = 1450;  // underside of wall units above the floor

    bool operator==(const ReglagesPlacement&) const = default;
};

struct ReglagesFinitions {
    bool actif = false;
    bool fileurs = true;
    double fileur_angle = 50;
    double surcote_fileur = 10;
    bool joues = true;
    double epaisseur_joue = 19;
    bool joue_au_sol = true;
    bool corniche = true;
    double debord_corniche = 20;
    bool cache_lumiere = false;
    double hauteur_cache = 40;
    bool bandeau_lumineux = true;
    bool credence = true;
    double hauteur_credence = 600;
    std::optional<std::string> materiau_credence;
    double ecart_prises = 1200;
    double hauteur_prise = 150;
    bool retours_plinthe = true;

    bool operator==(const ReglagesFinitions&) const = default;
};

// How two worktop runs meet at a corner. The JSON names follow this order.
enum class JonctionPlan : std::uint8_t { JointDroit = 0, Onglet = 1, AssemblageFraise = 2 };

struct ReglagesPlan {
    JonctionPlan jonction = JonctionPlan::JointDroit;
    double longueur_panneau = 4100;   // longest piece the workshop can cut
    double debord_avant = 20;         // overhang in front of the cabinets' fronts
    double debord_cotes = 0;          // overhang beyond both ends of every run
    bool suivre_meubles = true;       // the pieces are regenerated when the cabinets change
    bool chants_auto = true;          // matching edge bands on the front and free ends
    double tolerance_profondeur = 5;  // how far front lines may lie apart in one run

    bool operator==(const ReglagesPlan&) const = default;
};

}  // namespace vq
