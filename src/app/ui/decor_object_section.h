#pragma once
// The decor object section of the properties panel: the object's name,
// place, turn, scale or height and hidden flag; its actions (duplicate,
// against the wall, delete); and the colour and look of each part of its
// model, which every object of that model shows.

#include <cstddef>
#include <string>
#include <vector>

#include "app/session/decor_edits.h"
#include "model/decor.h"

namespace vq {

struct App;
struct Room;

// The section for the selected decor object; nothing when it names none.
void decor_object_section(App& app);

// The size of the object as the "Taille" row shows it: width, height, depth.
struct DecorSize {
    double width = 0;
    double height = 0;
    double depth = 0;
};

// The rows of the "Réglages" grid; a height typed in "Taille" changes the
// scale so that the object keeps its proportions.
void decor_properties_grid(std::string& name, V3& position, double& rotation_y_deg, double& scale, bool& hidden,
                           const DecorSize& size);
void decor_position_fields(double& x, double& z);
void decor_size_row(const DecorSize& size, double& scale);

// "📋 Dupliquer", "📌 Contre le mur" (only with a room) and "🗑 Supprimer".
void decor_object_actions(DecorActions& actions, const Room* room);

// One row of the parts grid, copied from the model's part before drawing.
struct DecorPartRow {
    std::string name;
    Rgb color;
    DecorSurface surface = DecorSurface::Matte;
};

// The rows, at most the first 24 (the caller says how many more there are);
// a colour or surface changed appends an edit with the part's index.
void decor_parts_grid(const std::vector<DecorPartRow>& rows, std::vector<DecorPartEdit>& edits);
// The entries of a part's surface combo; `changed` when another one is picked.
void decor_surface_choices(DecorSurface& surface, bool& changed);

// How many parts the grid shows at most.
inline constexpr std::size_t decor_parts_shown = 24;

}  // namespace vq
