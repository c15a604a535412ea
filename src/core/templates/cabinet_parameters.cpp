/*
 * Applies the optional arguments to a cabinet, all or nothing. `cabinet_parameters` runs five
 * steps on a copy and stores it back only when all have succeeded; an absent argument leaves its
 * field alone. The steps run in a fixed order, since later ones read what earlier ones set: the
 * default roof slope depends on the height, and rail and drawer settings go into the compartments
 * just rebuilt. The setters for rails and drawers walk the zone tree and can also be called on
 * their own.
 */
#include "templates/cabinet_parameters.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "format/language.h"
#include "format/unicode.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "templates/compartment_grid.h"
#include "templates/drawer_fronts.h"

namespace vq {

namespace cabinet_parameters_impl {

// Heights go from the top drawer down, and an empty one takes a share of what remains. In
// `graduated4` the first three fronts take 540 mm and the fourth gets the rest.
const std::array<DrawerPreset, 3> kDrawerPresets{{
    {"casserolier", "Casserolier 150 / 250 / 400", {150.0, 250.0, std::nullopt}},
    {"equal3", "3 tiroirs égaux", {std::nullopt, std::nullopt, std::nullopt}},
    {"graduated4", "4 tiroirs dégressifs", {140.0, 180.0, 220.0, std::nullopt}},
}};

// The text keeps its {} placeholders and the arguments travel beside it, so the message can still
// be translated before it is filled in.
std::unexpected<Error> refuse(std::string_view text, std::vector<std::string> args = {}) {
    return std::unexpected(Error{std::string(text), std::move(args)});
}

// The first `count` characters of a UTF-8 text.
std::string first_characters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a character, so the cut can only fall before a lead
        // byte. Two characters of "été" give the three bytes of "ét". Code points are counted, so
        // a combining accent counts as one.
        if ((byte & 0xC0) != 0x80) {
            if (seen == count) return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}

// A keyword looked up in a table of (word, value); none for another word.
template <class T, std::size_t N>
std::optional<T> keyword(std::string_view word, const std::array<std::pair<std::string_view, T>, N>& table) {
    // The match is exact, including case; the callers turn an empty result into a refusal listing
    // the accepted words.
    for (const auto& [key, value] : table) {
        if (key == word) return value;
    }
    return std::nullopt;
}

// Goes depth first in the order of the parts. The visitor receives the leaves of the tree itself,
// so its changes stay in the zone.
void for_each_leaf(Zone& zone, const std::function<void(Leaf&)>& visit) {
    if (auto* leaf = std::get_if<Leaf>(&zone.content)) {
        visit(*leaf);
        return;
    }
    for (Part& part : std::get<Split>(zone.content).parts) for_each_leaf(part.zone, visit);
}

// No value counts as success. The field is written only after the range check, so a refused value
// leaves it as it was.
Result<void> set_checked(double& field, std::optional<double> value, std::string_view label, double min, double max) {
    if (!value) return {};
    if (auto checked = check_range(label, *value, min, max); !checked) return checked;
    field = *value;
    return {};
}

Result<void> apply_sizes_and_mounting(Cabinet& c, const CabinetArgs& a) {
    // Trimming comes before the cut, so that leading spaces do not use up the 80 characters.
    if (a.name) c.name = first_characters(trim_white_space(*a.name), 80);
    // Each row holds a pointer to the field so that the loop can write it. The first refusal ends
    // the loop with earlier fields already written, which the caller absorbs by working on a copy.
    for (const auto& [field, value, label, min, max] :
         {std::tuple{&c.width, a.width, "Largeur", 100.0, largest_cabinet_width},
          std::tuple{&c.height, a.height, "Hauteur", 100.0, largest_cabinet_height},
          std::tuple{&c.depth, a.depth, "Profondeur", 50.0, largest_cabinet_depth},
          std::tuple{&c.plinth_elevation, a.plinth_elevation, "Plinthe", 0.0, 1000.0}}) {
        if (auto checked = set_checked(*field, value, label, min, max); !checked) return checked;
    }
    if (a.reserve_front) c.reserve_front = *a.reserve_front;
    Mounting& mounting = c.fittings.mounting;
    if (a.feet) {
        const auto feet = keyword<FeetKind, 2>(*a.feet, {{{"feet", FeetKind::Feet}, {"none", FeetKind::NoFeet}}});
        if (!feet) return refuse("Pieds « {} » inconnus : feet ou none.", {*a.feet});
        mounting.feet = *feet;
    }
    if (a.hanging) {
        const auto hanging = keyword<HangingKind, 3>(
            *a.hanging,
            {{{"rail", HangingKind::Rail}, {"screws", HangingKind::Screws}, {"none", HangingKind::NoHanging}}});
        if (!hanging) return refuse("Fixation murale « {} » inconnue : rail, screws ou none.", {*a.hanging});
        mounting.hanging = *hanging;
    }
    if (a.dampers) {
        const auto dampers = keyword<DamperKind, 3>(
            *a.dampers,
            {{{"integrated", DamperKind::Integrated}, {"added", DamperKind::Added}, {"none", DamperKind::NoDamper}}});
        if (!dampers) return refuse("Amortisseurs « {} » inconnus : integrated, added ou none.", {*a.dampers});
        mounting.dampers = *dampers;
    }
    if (a.anti_tip) mounting.anti_tip = *a.anti_tip;
    constexpr std::string_view connector_refused =
        "Ferrure d'assemblage d'angle : plus proposée pour un nouveau meuble, aucun produit courant ne correspond à "
        "ses perçages.";
    if (a.slope_joint) {
        // This word is known but refused, so it gets its own explanation ahead of the message for
        // unknown words; `mitre_joint` does the same.
        if (*a.slope_joint == "connector") return refuse(connector_refused);
        if (*a.slope_joint != "fastener") return refuse("Assemblage de toit en pente « {} » inconnu : fastener.", {*a.slope_joint});
        c.fittings.slope_joint = SlopeJoint::Fastener;
    }
    if (a.mitre_joint) {
        if (*a.mitre_joint == "connector") return refuse(connector_refused);
        const auto joint = keyword<MitreJoint, 3>(
            *a.mitre_joint,
            {{{"biscuits", MitreJoint::Biscuits}, {"dowels", MitreJoint::Dowels}, {"glued", MitreJoint::Glued}}});
        if (!joint) return refuse("Assemblage d'onglet « {} » inconnu : biscuits, dowels ou glued.", {*a.mitre_joint});
        c.fittings.mitre_joint = *joint;
    }
    return {};
}

Result<void> apply_back_and_materials(Cabinet& c, const CabinetArgs& a) {
    if (a.shelf_clearance) {
        if (auto checked = check_range("Jeu latéral des étagères mobiles", *a.shelf_clearance, 0, 5); !checked) {
            return checked;
        }
        c.separators.mobile_side_play = *a.shelf_clearance;
    }
    // The style is settled before the groove arguments are read, so `back` = grooved and
    // `back_setback` can come in one call. Naming a style starts from its defaults: grooved given
    // again on a back with a 15 mm setback returns it to 10.
    if (a.back) {
        if (*a.back == "none") {
            c.back.value = BackStyle::None{};
        } else if (*a.back == "applied") {
            c.back.value = BackStyle::Applied{};
        } else if (*a.back == "grooved") {
            c.back.value = BackStyle::Grooved{.setback = 10, .groove_play = 0.5, .overlap = 10, .from_material = true};
        } else if (*a.back == "rebated") {
            c.back.value = BackStyle::Rebated{.rebate_depth = 8, .play = 0.5};
        } else {
            return refuse("Fond « {} » inconnu : none, applied, grooved ou rebated.", {*a.back});
        }
    }
    if (a.back_setback || a.back_groove_depth) {
        // The pointer reaches into the cabinet's current style, whether it was just set or there
        // before.
        auto* grooved = std::get_if<BackStyle::Grooved>(&c.back.value);
        if (!grooved) {
            return refuse("back_groove_depth et back_setback ne s'appliquent qu'à un fond rainuré (back = grooved).");
        }
        if (auto checked =
                set_checked(grooved->setback, a.back_setback, "Distance de la rainure au chant arrière", 0, 100);
            !checked) {
            return checked;
        }
        // 0 lies outside the accepted range of 2 to 18 and is caught first: it gives the depth
        // back to the material.
        if (a.back_groove_depth && *a.back_groove_depth == 0) {
            grooved->from_material = true;
        } else if (a.back_groove_depth) {
            if (auto checked = check_range("Profondeur de la rainure de fond", *a.back_groove_depth, 2, 18); !checked) {
                return checked;
            }
            // The stored overlap is the depth less the play: a 9 mm groove with 0.5 mm of play
            // gives 8.5. The flag must go off with it, as the depth is now set by hand.
            grooved->overlap = *a.back_groove_depth - grooved->groove_play;
            grooved->from_material = false;
        }
    }
    if (a.assembly) {
        const auto priority = keyword<CarcassPriority, 3>(*a.assembly, {{{"sides_over", CarcassPriority::SidesOver},
                                                                         {"top_bottom_over", CarcassPriority::TopBottomOver},
                                                                         {"mitre", CarcassPriority::Mitre}}});
        if (!priority) return refuse("Assemblage « {} » inconnu : sides_over, top_bottom_over ou mitre.", {*a.assembly});
        c.priority = *priority;
    }
    MaterialStyle& m = c.materials;
    // One argument drives two materials here: the drawers' inner material follows the body, and
    // the plinth follows the faces.
    if (a.body_material) m.body = m.drawer_inner = *a.body_material;
    if (a.faces_material) m.faces = m.plinth = *a.faces_material;
    const auto optional_material = [](std::optional<std::string>& field, const std::optional<std::string>& value,
                                      std::string_view clearing_word) {
        if (!value) return;
        // The clearing word empties the field instead of being stored as a material name. It is
        // "auto" for the drawers and "body" for the shelves.
        field = *value == clearing_word ? std::nullopt : value;
    };
    optional_material(m.drawer_bottom, a.drawer_bottom_material, "auto");
    optional_material(m.drawer_box, a.drawer_box_material, "auto");
    optional_material(m.shelves, a.shelf_material, "body");
    if (a.shelf_load) {
        const auto load = keyword<ShelfLoad, 3>(
            *a.shelf_load, {{{"light", ShelfLoad::Light}, {"dishes", ShelfLoad::Dishes}, {"books", ShelfLoad::Books}}});
        if (!load) {
            return refuse(
                "Usage d'étagère « {} » inconnu : light (linge, 15 kg/m), dishes (vaisselle, 30 kg/m) ou books "
                "(livres, 45 kg/m).",
                {*a.shelf_load});
        }
        c.separators.shelf_load = *load;
    }
    if (a.shelf_stiffener) c.separators.shelf_stiffener = *a.shelf_stiffener;
    if (a.back_split) c.back_split = *a.back_split;
    if (a.back_grain_across) c.back_grain_across = *a.back_grain_across;
    if (a.drawer_bottom_fixing) {
        const auto fixing = keyword<DrawerBottomFixing, 2>(
            *a.drawer_bottom_fixing,
            {{{"groove", DrawerBottomFixing::Grooved}, {"screwed", DrawerBottomFixing::ScrewedUnder}}});
        if (!fixing) {
            return refuse(
                "Fixation de fond de tiroir « {} » inconnue : groove (en rainure) ou screwed (vissé sous le coffre).",
                {*a.drawer_bottom_fixing});
        }
        c.drawer_fronts.bottom_fixing = *fixing;
    }
    if (a.back_material) m.back = *a.back_material;
    return {};
}

Result<void> apply_roof(Cabinet& c, const CabinetArgs& a) {
    if (!a.roof_low_height && !a.roof_low_side) return {};
    const auto* current = std::get_if<Roof::Slope>(&c.roof.value);
    // Starts from the slope in place, so giving only the side keeps the height and the reverse.
    // Without a slope, the low side is the left one at 60 % of the cabinet's height, already
    // updated by this call: 2000 gives 1200.
    Roof::Slope slope{current ? current->low : RoofLowSide::Left, current ? current->low_height : 0.6 * c.height};
    if (a.roof_low_side) {
        const auto side = keyword<RoofLowSide, 4>(*a.roof_low_side, {{{"left", RoofLowSide::Left},
                                                                      {"right", RoofLowSide::Right},
                                                                      {"back", RoofLowSide::Back},
                                                                      {"front", RoofLowSide::Front}}});
        if (!side) return refuse("Côté bas « {} » inconnu : left, right, back ou front.", {*a.roof_low_side});
        slope.low = *side;
    }
    if (a.roof_low_height) slope.low_height = *a.roof_low_height;
    c.roof.value = slope;
    return {};
}

Result<void> apply_interior(Cabinet& c, const CabinetArgs& a) {
    if (has_layout_args(a)) {
        if (c.corner) {
            return refuse(
                "Un meuble d'angle ne se compose pas en colonnes et rangées : modifier ses dimensions ou son modèle.");
        }
        // The new grid replaces the whole tree, so it has to be in place before the rail and
        // drawer settings below, which would otherwise go to leaves about to be discarded.
        Result<Zone> root = build_compartment_grid(c, a);
        if (!root) return std::unexpected(std::move(root.error()));
        c.root = std::move(*root);
    }
    if (a.rail_height) {
        const double height = *a.rail_height;
        // 0 passes as the word for automatic. Writing the range as a negated test also refuses a
        // NaN.
        if (height != 0 && !(height >= 300 && height <= 2600)) {
            return refuse("rail_height : {} mm hors de la plage acceptée (300 à 2 600 mm, 0 = automatique).",
                          {shortest_number_text(height)});
        }
        // The call does the work as well as the test, so it must stay on the left of the `&&`.
        // Resetting to automatic is accepted on a cabinet without a rail; asking for a height is
        // not.
        if (!set_rail_heights(c.root, height) && height > 0) {
            return refuse("rail_height : ce meuble n'a pas de penderie (compartments[].rail = single ou double).");
        }
    }
    if (a.drawer_system || a.drawer_box_height || a.drawer_slide_length) {
        // Has no effect, and gives no error, when no compartment has drawers.
        apply_drawer_settings(c.root, a.drawer_system, a.drawer_box_height, a.drawer_slide_length);
    }
    Result<std::optional<std::vector<std::optional<double>>>> heights = drawer_front_heights(a);
    if (!heights) return std::unexpected(std::move(heights.error()));
    // The outer result holds an optional: empty means that no heights were asked for, and nothing
    // is applied. Given heights that reach no drawer compartment are refused rather than dropped.
    if (*heights && apply_drawer_heights(c.root, **heights) == 0) {
        return refuse(
            "drawer_heights : ce meuble n'a aucun compartiment à tiroirs ; donner aussi front = drawers (ou le modèle "
            "base_drawers).");
    }
    return {};
}

Result<void> apply_position(Cabinet& c, const CabinetArgs& a) {
    for (const auto& [field, value, label] : {std::tuple{&c.placement.position.x, a.x, "Position X"},
                                              std::tuple{&c.placement.position.y, a.y, "Position Y"},
                                              std::tuple{&c.placement.position.z, a.z, "Position Z"}}) {
        // The bounds hold for each coordinate on its own, in mm; whether the cabinet stands inside
        // the room is not looked at.
        if (auto checked = set_checked(*field, value, label, -100000, 100000); !checked) return checked;
    }
    return set_checked(c.placement.rotation_y_deg, a.rotation_y_deg, "Rotation", -360, 360);
}

}  // namespace cabinet_parameters_impl

std::span<const DrawerPreset> drawer_presets() { return cabinet_parameters_impl::kDrawerPresets; }

Result<void> cabinet_parameters(Cabinet& cabinet, const CabinetArgs& args) {
    using namespace cabinet_parameters_impl;
    // A step may fail after changing several fields, so the caller's cabinet is touched only by
    // the final move.
    Cabinet copy = cabinet;
    for (const auto step : {apply_sizes_and_mounting, apply_back_and_materials, apply_roof, apply_interior, apply_position}) {
        // The first refusal stops the chain, so a call with several wrong arguments reports one at
        // a time.
        if (Result<void> done = step(copy, args); !done) return done;
    }
    cabinet = std::move(copy);
    return {};
}

bool set_rail_heights(Zone& root, double height) {
    bool met = false;
    cabinet_parameters_impl::for_each_leaf(root, [&](Leaf& leaf) {
        // Leaves without a rail are passed over: the height changes existing rails and never
        // creates one.
        if (!leaf.rail) return;
        met = true;
        // 0 or less empties the height, which stands for automatic.
        leaf.rail->height = height > 0 ? std::optional<double>(height) : std::nullopt;
    });
    return met;
}

void apply_drawer_settings(Zone& root, const std::optional<std::string>& drawer_system,
                           std::optional<double> drawer_box_height, std::optional<double> drawer_slide_length) {
    const auto automatic_when_not_positive = [](std::optional<double>& field, std::optional<double> value) {
        // An absent value keeps the drawer's setting, while 0 or less clears it: 450 is stored, 0
        // makes the field empty.
        if (value) field = *value > 0 ? value : std::nullopt;
    };
    cabinet_parameters_impl::for_each_leaf(root, [&](Leaf& leaf) {
        auto* drawers = std::get_if<std::vector<Drawer>>(&leaf.front.value);
        if (!drawers) return;
        for (Drawer& drawer : *drawers) {
            // "auto" clears the system; another word is stored as given, without a check here.
            if (drawer_system) drawer.slide_system = *drawer_system == "auto" ? std::nullopt : drawer_system;
            automatic_when_not_positive(drawer.box_height, drawer_box_height);
            automatic_when_not_positive(drawer.slide_length, drawer_slide_length);
        }
    });
}

Result<std::optional<std::vector<std::optional<double>>>> drawer_front_heights(const CabinetArgs& args) {
    using cabinet_parameters_impl::refuse;
    std::vector<std::optional<double>> heights;
    // Explicit heights win over a preset, whose key is then not even looked up.
    if (args.drawer_heights) {
        heights = *args.drawer_heights;
    } else if (args.drawer_preset) {
        const DrawerPreset* found = nullptr;
        for (const DrawerPreset& preset : drawer_presets()) {
            if (preset.key == *args.drawer_preset) found = &preset;
        }
        if (!found) return refuse("Modèle de tiroirs « {} » inconnu : casserolier, equal3 ou graduated4.", {*args.drawer_preset});
        heights = found->heights;
    } else {
        // Nothing was asked for, which differs from an empty list: that one goes on to the count
        // check and is refused.
        return std::optional<std::vector<std::optional<double>>>{};
    }
    if (heights.empty() || heights.size() > 20) {
        return refuse("drawer_heights : {} valeurs ; donner de 1 à 20 hauteurs de façade (null = part du reste).",
                      {std::to_string(heights.size())});
    }
    // The label is translated with its placeholder still in it; the drawer number is filled in for
    // each height below.
    const std::string_view label = translate("Façade du tiroir {} (en partant du haut)", current_language());
    for (std::size_t i = 0; i < heights.size(); ++i) {
        // A null height is a share of the rest and has no range to check. With 150, null and 30,
        // the refusal names drawer 3, as 30 is under the minimum of 40.
        if (!heights[i]) continue;
        if (auto checked = check_range(fill_placeholders(label, {std::to_string(i + 1)}), *heights[i], 40, 1500);
            !checked) {
            return std::unexpected(std::move(checked.error()));
        }
    }
    return std::optional(std::move(heights));
}

std::size_t apply_drawer_heights(Zone& root, std::span<const std::optional<double>> heights) {
    std::size_t leaves = 0;
    cabinet_parameters_impl::for_each_leaf(root, [&](Leaf& leaf) {
        auto* drawers = std::get_if<std::vector<Drawer>>(&leaf.front.value);
        if (!drawers) return;
        // Each drawer compartment receives the full list, so two columns of drawers end up with
        // the same fronts.
        set_drawer_fronts(*drawers, heights);
        ++leaves;
    });
    // Counts compartments, not drawers; 0 tells the caller that the heights went nowhere.
    return leaves;
}

}  // namespace vq
