#pragma once
// Free items that are not cabinets: worktop pieces, finishing parts and
// panels added by hand, each one flat board placed in the room.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "model/common.h"
#include "model/panel_shape.h"

namespace vq {

// Edge band names of the four sides of a part or board; none for an unbanded
// side. In face coordinates `bas` is the end x = 0, `haut` the end x = L,
// `gauche` the edge y = 0 and `droite` the edge y = W.
struct EdgeBands {
    std::optional<std::string> haut;
    std::optional<std::string> bas;
    std::optional<std::string> gauche;
    std::optional<std::string> droite;

    bool operator==(const EdgeBands&) const = default;
};

// The four sides by number, in the order every consumer numbers them: 0 `haut`
// (x = L), 1 `bas` (x = 0), 2 `gauche` (y = 0), 3 `droite` (y = W).
inline std::array<const std::optional<std::string>*, 4> edge_band_sides(const EdgeBands& edges) {
    return {&edges.haut, &edges.bas, &edges.gauche, &edges.droite};
}

// Which plane a board lies in and which axis its length follows.
enum class Orientation : std::uint8_t {
    HorizontalX,  // length along X, width along Z
    HorizontalZ,  // length along Z, width along X
    FrontY,       // vertical, facing the front: length along Y, width along X
    SideY,        // vertical, facing the side: length along Y, width along Z
};

// The kinds of finishing part.
enum class SorteFinition : std::uint8_t { Fileur, Joue, Corniche, CacheLumiere, Credence, RetourPlinthe };
inline constexpr int sorte_finition_count = 6;

struct Finition {
    SorteFinition sorte = SorteFinition::Fileur;
    double surcote = 0;  // extra length and width added to the cut size when above 0
    std::vector<std::pair<double, double>> prises;  // socket cut-out centres of a backsplash, (u, v)
    bool lumineux = false;  // a cornice or light rail carrying an LED strip

    bool operator==(const Finition&) const = default;
};

// The infill panel of a frame.
struct Infill {
    std::string material;
    double thickness = 0;
    double overlap = 0;  // how far it enters each frame member

    bool operator==(const Infill&) const = default;
};

// The inner make-up of a board.
struct PanelStructure {
    struct Solid {
        bool operator==(const Solid&) const = default;
    };
    struct Frame {
        double stile = 0;  // width of the two members along the length
        double rail = 0;   // width of the two members across
        bool mitre = false;
        double arch = 0;   // rise of an arched top rail; 0 for a straight one
        std::optional<Infill> infill;
        bool operator==(const Frame&) const = default;
    };
    struct Bars {
        std::uint32_t count = 0;
        double bar = 0;
        double border = 0;  // 0 for no border frame
        bool along_length = false;
        bool operator==(const Bars&) const = default;
    };
    std::variant<Solid, Frame, Bars> value;

    bool operator==(const PanelStructure&) const = default;
};

struct SimplePanel {
    std::uint32_t id = 0;  // unique among the project's plinths and free panels together
    std::string name;
    std::string material;  // a sheet material of the library, by exact name
    double length = 0;
    double width = 0;
    double thickness = 0;
    Orientation orientation = Orientation::HorizontalX;
    V3 position;  // the corner of the board's box with the smallest X, Y and Z
    EdgeBands edges;
    PanelShape shape;
    PanelStructure structure;
    std::uint64_t auto_signature = 0;  // non-zero for a worktop piece made by the worktop generation
    std::optional<Finition> finition;  // present only on finishing parts

    bool operator==(const SimplePanel&) const = default;
};

}  // namespace vq
