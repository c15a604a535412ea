/*
 * Checks the limits put on the numbers in a tool call before the tool runs. A lookup turns tool,
 * parent object and argument name into a kind and optional limits, which are then combined with
 * the kind's own range to judge a value. The tests follow that path: the lookup alone, the range
 * each row ends up with, the French refusal built from whole argument texts, and last the caps on
 * nesting depth and number of values. Arguments arrive either as text or as a JSON tree already in
 * memory, and both ways must give the same verdict.
 */
#include "bilan/tool_arguments.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "../no_break_space.h"
#include "bilan/numeric_input.h"
#include "format/language.h"
#include "i18n/parameter_kind.h"

namespace vq::tool_arguments_test {

using test::nbsp;
using Kind = ParameterKind;

// Stands for a row that sets no limit of its own, so that the range of the kind applies unchanged.
constexpr double inf = std::numeric_limits<double>::infinity();

// One lookup with the raw answer it must give, before the range of the kind is mixed in.
struct LookupCase {
    const char* tool;
    // Name of the object or list member that holds the argument, empty at the top level of the
    // call.
    const char* parent;
    const char* name;
    // Empty when no rule matches. Such an argument is not judged at all and goes to the tool as it
    // is.
    std::optional<ArgumentBounds> bounds;
};

// The order of the rules matters because many names match several. "width" under "clearance" is a
// clearance even for set_room, which has its own "width" row. A tool's own row wins over the
// shared one, and within set_room a row tied to a parent wins over the one without. Moving a
// general rule ahead of a specific one would change the limits without any error.
TEST(ToolArgumentBounds, FirstMatchingRuleWins) {
    // The name "height" shows the whole chain. For set_room it is a ceiling height, under
    // "ceiling_zones" a wall or slope height, for render_view an image size from 200 to 1200, and
    // for "Set_room", which matches no tool row because of its capital, the shared cabinet height.
    // The name endings "_id" and "_ids" match even with nothing before them, while "ids" without
    // the underscore does not.
    const LookupCase cases[] = {
        // Any number directly under "clearance", whatever the tool and the name.
        {"set_room", "clearance", "width", ArgumentBounds{Kind::Clearance, -inf, inf}},
        {"anything", "clearance", "", ArgumentBounds{Kind::Clearance, -inf, inf}},
        {"x", "edge_matching", "front", ArgumentBounds{Kind::EdgeThickness, 0.3, 3}},
        {"x", "edge_matching", "inner", ArgumentBounds{Kind::EdgeThickness, 0.3, 3}},
        {"x", "edge_matching", "hidden", ArgumentBounds{Kind::EdgeThickness, 0, 3}},
        {"x", "edge_matching", "width", ArgumentBounds{Kind::Width, -inf, inf}},  // on to the other rules
        // A tool's own rows, some only under one parent.
        {"set_room", "", "height", ArgumentBounds{Kind::CeilingHeight, -inf, inf}},
        {"set_room", "walls", "height", ArgumentBounds{Kind::CeilingHeight, -inf, inf}},
        {"set_room", "ceiling_zones", "height", ArgumentBounds{Kind::WallOrSlopeHeight, -inf, inf}},
        {"set_room", "wall_specs", "bulge", ArgumentBounds{Kind::CurvedWallBulge, -inf, inf}},
        {"set_room", "", "bulge", std::nullopt},
        {"set_room", "ceiling_zones", "x0", ArgumentBounds{Kind::Position, -inf, inf}},
        {"set_room", "", "x0", std::nullopt},
        {"set_room", "ceiling_zones", "x", ArgumentBounds{Kind::Position, -inf, inf}},  // general row
        {"add_room_item", "", "depth", ArgumentBounds{Kind::ObjectDimension, 20, 6000}},
        {"render_view", "", "height", ArgumentBounds{Kind::ImageSize, 200, 1200}},
        {"render_photo", "", "width", ArgumentBounds{Kind::ImageSize, -inf, inf}},
        {"production_status", "", "limit", ArgumentBounds{Kind::Rank, 1, 200}},
        {"list_parts", "", "limit", ArgumentBounds{Kind::Rank, -inf, inf}},
        {"other_tool", "", "limit", std::nullopt},
        {"update_simple_panel", "", "width", ArgumentBounds{Kind::Length, -inf, inf}},
        {"Set_room", "", "height", ArgumentBounds{Kind::Height, -inf, inf}},  // names compared exactly
        // The rows shared by every tool.
        {"add_cabinet", "", "rail_height", ArgumentBounds{Kind::DimensionOrAuto, 0, 2600}},
        {"add_cabinet", "", "max", ArgumentBounds{Kind::ResultCount, -inf, inf}},
        {"add_cabinet", "", "wall_index", ArgumentBounds{Kind::Rank, -inf, inf}},
        {"add_cabinet", "", "Width", std::nullopt},
        // Identifiers by their name's ending.
        {"add_cabinet", "", "cabinet_id", ArgumentBounds{Kind::Identifier, -inf, inf}},
        {"add_cabinet", "", "_id", ArgumentBounds{Kind::Identifier, -inf, inf}},
        {"add_cabinet", "", "part_ids", ArgumentBounds{Kind::Identifier, -inf, inf}},
        {"add_cabinet", "", "_ids", ArgumentBounds{Kind::Identifier, -inf, inf}},
        {"add_cabinet", "", "id_", std::nullopt},
        {"add_cabinet", "", "ids", std::nullopt},
        {"add_cabinet", "", "", std::nullopt},
    };
    for (const LookupCase& c : cases) {
        // Comparing the optionals covers both outcomes at once: a rule found where none should
        // apply fails just like a wrong kind or limit.
        EXPECT_EQ(tool_argument_bounds(c.tool, c.parent, c.name), c.bounds)
            << c.tool << " / " << c.parent << " / " << c.name;
    }
}

// One argument with the range the user is finally held to, where LookupCase holds the limits of
// the row alone.
struct RangeCase {
    const char* tool;
    const char* parent;
    const char* name;
    // Compared as the displayed label, so a renamed label fails here as well as a wrong kind.
    const char* kind;  // French display name
    double min, max;   // the effective range: the kind's, narrowed by the row's own limits
    // Empty for kinds without a unit, such as ranks, prices and scales.
    const char* unit;
    // True where a fraction is refused even inside the range, as for ranks, identifiers, counts
    // and pixel sizes.
    bool whole;
};

// Every row of the tool's own bounds and of the bounds shared by all tools,
// each argument it names, with the range it must end up with.
const RangeCase ranges[] = {
        {"set_room", "", "width", "Dimension de la pièce", 500, 50000, "mm", false},
        {"set_room", "", "depth", "Dimension de la pièce", 500, 50000, "mm", false},
        {"set_room", "", "length", "Dimension de la pièce", 500, 50000, "mm", false},
        {"set_room", "", "height", "Hauteur sous plafond", 1000, 10000, "mm", false},
        {"set_room", "ceiling_zones", "height", "Hauteur de mur ou de rampant", 100, 10000, "mm", false},
        {"set_room", "", "knee", "Hauteur de mur ou de rampant", 100, 10000, "mm", false},
        {"set_room", "", "ridge", "Hauteur de mur ou de rampant", 100, 10000, "mm", false},
        {"set_room", "", "height_start", "Hauteur de mur ou de rampant", 100, 10000, "mm", false},
        {"set_room", "", "height_end", "Hauteur de mur ou de rampant", 100, 10000, "mm", false},
        {"set_room", "", "angle_deg", "Pente du rampant", 5, 80, "°", false},
        {"set_room", "", "thickness", "Dimension de l'objet", 5, 6000, "mm", false},
        {"set_room", "", "wall_thickness", "Dimension de l'objet", 5, 6000, "mm", false},
        {"set_room", "wall_specs", "bulge", "Flèche du mur courbe", -15000, 15000, "mm", false},
        {"set_room", "ceiling_zones", "x0", "Position", -100000, 100000, "mm", false},
        {"set_room", "ceiling_zones", "x1", "Position", -100000, 100000, "mm", false},
        {"set_room", "ceiling_zones", "z0", "Position", -100000, 100000, "mm", false},
        {"set_room", "ceiling_zones", "z1", "Position", -100000, 100000, "mm", false},
        {"add_appliance", "", "width", "Dimension de l'objet", 5, 6000, "mm", false},
        {"add_appliance", "", "depth", "Dimension de l'objet", 5, 6000, "mm", false},
        {"add_appliance", "", "height", "Dimension de l'objet", 5, 6000, "mm", false},
        {"update_appliance", "", "width", "Dimension de l'objet", 5, 6000, "mm", false},
        {"update_appliance", "", "depth", "Dimension de l'objet", 5, 6000, "mm", false},
        {"update_appliance", "", "height", "Dimension de l'objet", 5, 6000, "mm", false},
        {"add_decor", "", "height", "Dimension de l'objet", 5, 6000, "mm", false},
        {"update_decor", "", "height", "Dimension de l'objet", 5, 6000, "mm", false},
        {"add_room_item", "", "width", "Dimension de l'objet", 20, 6000, "mm", false},
        {"add_room_item", "", "depth", "Dimension de l'objet", 20, 6000, "mm", false},
        {"add_room_item", "", "height", "Dimension de l'objet", 20, 6000, "mm", false},
        {"add_simple_panel", "", "width", "Longueur", 1, 6000, "mm", false},
        {"update_simple_panel", "", "width", "Longueur", 1, 6000, "mm", false},
        {"render_view", "", "width", "Taille de l'image", 200, 1600, "px", true},
        {"render_view", "", "height", "Taille de l'image", 200, 1200, "px", true},
        {"render_photo", "", "width", "Taille de l'image", 64, 3840, "px", true},
        {"render_photo", "", "height", "Taille de l'image", 64, 2160, "px", true},
        {"generate_plinths", "", "height", "Hauteur de socle", 30, 300, "mm", false},
        {"generate_plinths", "", "setback", "Recul", 0, 150, "mm", false},
        {"generate_plinths", "", "thickness", "Épaisseur", 6, 40, "mm", false},
        {"generate_finishes", "", "backsplash_height", "Cote", 100, 1500, "mm", false},
        {"generate_finishes", "", "socket_spacing", "Cote", 0, 5000, "mm", false},
        {"generate_finishes", "", "corner_filler", "Débord", 0, 150, "mm", false},
        {"generate_finishes", "", "cornice_overhang", "Débord", 0, 100, "mm", false},
        {"generate_finishes", "", "filler_oversize", "Débord", 0, 30, "mm", false},
        {"generate_finishes", "", "end_panel_thickness", "Épaisseur", 6, 40, "mm", false},
        {"generate_finishes", "", "light_rail_height", "Hauteur de socle", 10, 150, "mm", false},
        {"generate_finishes", "", "socket_height", "Hauteur de socle", 50, 500, "mm", false},
        {"set_clearances", "", "doors", "Jeu de façade", 0, 10, "mm", false},
        {"set_clearances", "", "drawers", "Jeu de façade", 0, 10, "mm", false},
        {"set_clearances", "", "door_leaves", "Jeu de façade", 0, 10, "mm", false},
        {"set_clearances", "", "shelves", "Jeu des étagères mobiles", 0, 5, "mm", false},
        {"set_drawer_heights", "", "heights", "Cote intérieure", 10, 6000, "mm", false},
        {"set_handles", "", "column_height", "Cote", 0, 100000, "mm", false},
        {"set_handles", "", "double_above", "Cote", 0, 100000, "mm", false},
        {"set_handles", "", "drawer_top", "Cote", 0, 100000, "mm", false},
        {"set_handles", "", "edge_distance", "Recul", 0, 500, "mm", false},
        {"set_handles", "", "drawer", "Rang", 0, 10000, "", true},
        {"list_parts", "", "limit", "Rang", 0, 10000, "", true},
        {"list_parts", "", "offset", "Rang", 0, 10000, "", true},
        {"list_materials", "", "limit", "Rang", 0, 10000, "", true},
        {"list_materials", "", "offset", "Rang", 0, 10000, "", true},
        {"get_cutlist", "", "limit", "Rang", 0, 10000, "", true},
        {"get_cutlist", "", "offset", "Rang", 0, 10000, "", true},
        {"get_cutting_order", "", "limit", "Rang", 0, 10000, "", true},
        {"get_cutting_order", "", "offset", "Rang", 0, 10000, "", true},
        {"production_status", "", "limit", "Rang", 1, 200, "", true},
        {"fix_check", "", "fix", "Rang", 0, 10000, "", true},
        {"any_tool", "", "width", "Largeur", 100, 6000, "mm", false},
        {"any_tool", "", "depth", "Profondeur", 50, 2000, "mm", false},
        {"any_tool", "", "height", "Hauteur", 100, 3500, "mm", false},
        {"any_tool", "", "roof_low_height", "Hauteur", 100, 3500, "mm", false},
        {"any_tool", "", "thickness", "Épaisseur", 0.5, 120, "mm", false},
        {"any_tool", "", "column_widths", "Cote intérieure", 10, 6000, "mm", false},
        {"any_tool", "", "drawer_heights", "Cote intérieure", 10, 6000, "mm", false},
        {"any_tool", "", "row_heights", "Cote intérieure", 10, 6000, "mm", false},
        {"any_tool", "", "drawer_box_height", "Cote (0 = automatique)", 0, 3000, "mm", false},
        {"any_tool", "", "drawer_slide_length", "Cote (0 = automatique)", 0, 3000, "mm", false},
        {"any_tool", "", "rail_height", "Cote (0 = automatique)", 0, 2600, "mm", false},
        {"any_tool", "", "length", "Longueur", 1, 6000, "mm", false},
        {"any_tool", "", "offset", "Position", -100000, 100000, "mm", false},
        {"any_tool", "", "start", "Position", -100000, 100000, "mm", false},
        {"any_tool", "", "x", "Position", -100000, 100000, "mm", false},
        {"any_tool", "", "z", "Position", -100000, 100000, "mm", false},
        {"any_tool", "", "elevation", "Hauteur au-dessus du sol", 0, 10000, "mm", false},
        {"any_tool", "", "sill", "Hauteur au-dessus du sol", 0, 10000, "mm", false},
        {"any_tool", "", "wall_unit_elevation", "Hauteur au-dessus du sol", 0, 10000, "mm", false},
        {"any_tool", "", "y", "Hauteur au-dessus du sol", 0, 10000, "mm", false},
        {"any_tool", "", "rotation_y_deg", "Rotation", -360, 360, "°", false},
        {"any_tool", "", "sun_azimuth_deg", "Rotation", -360, 360, "°", false},
        {"any_tool", "", "sun_elevation_deg", "Hauteur du soleil", 0, 90, "°", false},
        {"any_tool", "", "plinth_elevation", "Hauteur de socle", 0, 500, "mm", false},
        {"any_tool", "", "front_overhang", "Débord", 0, 500, "mm", false},
        {"any_tool", "", "side_overhang", "Débord", 0, 500, "mm", false},
        {"any_tool", "", "panel_length", "Longueur du panneau brut", 1000, 6000, "mm", false},
        {"any_tool", "", "depth_tolerance", "Écart de profondeur toléré", 0.5, 50, "mm", false},
        {"any_tool", "", "back", "Dégagement", 0, 3000, "mm", false},
        {"any_tool", "", "front", "Dégagement", 0, 3000, "mm", false},
        {"any_tool", "", "left", "Dégagement", 0, 3000, "mm", false},
        {"any_tool", "", "right", "Dégagement", 0, 3000, "mm", false},
        {"any_tool", "", "top", "Dégagement", 0, 3000, "mm", false},
        {"any_tool", "", "shelf_clearance", "Jeu des étagères mobiles", 0, 5, "mm", false},
        {"any_tool", "", "back_groove_depth", "Profondeur de rainure", 0, 30, "mm", false},
        {"any_tool", "", "back_setback", "Recul", 0, 500, "mm", false},
        {"any_tool", "", "edge_trim", "Enlèvement de l'affleureuse", 0, 1, "mm", false},
        {"any_tool", "", "recut_oversize", "Surcote de recoupe", 0, 10, "mm", false},
        {"any_tool", "", "kerf", "Trait de scie", 0, 10, "mm", false},
        {"any_tool", "", "trim", "Délignage", 0, 50, "mm", false},
        {"any_tool", "", "min_offcut", "Chute réutilisable minimale", 50, 1500, "mm", false},
        {"any_tool", "", "effort", "Effort d'optimisation", 1, 5, "", true},
        {"any_tool", "", "max_levels", "Niveaux de coupe de la scie verticale", 0, 9, "", true},
        {"any_tool", "", "density", "Densité", 50, 9000, "kg/m³", false},
        {"any_tool", "", "hole_diameter", "Diamètre de perçage", 1, 50, "mm", false},
        {"any_tool", "", "delivery_flat", "Prix", 0, 100000, "", false},
        {"any_tool", "", "price", "Prix", 0, 100000, "", false},
        {"any_tool", "", "price_per_m", "Prix", 0, 100000, "", false},
        {"any_tool", "", "price_per_m2", "Prix", 0, 100000, "", false},
        {"any_tool", "", "purchase_price", "Prix", 0, 100000, "", false},
        {"any_tool", "", "site_rate", "Taux horaire", 0, 10000, "", false},
        {"any_tool", "", "workshop_rate", "Taux horaire", 0, 10000, "", false},
        {"any_tool", "", "delivery_per_km", "Prix au km", 0, 1000, "", false},
        {"any_tool", "", "deposit_pct", "Taux", 0, 100, "%", false},
        {"any_tool", "", "discount_pct", "Taux", 0, 100, "%", false},
        {"any_tool", "", "offcut_reuse_pct", "Taux", 0, 100, "%", false},
        {"any_tool", "", "waste_pct", "Taux", 0, 100, "%", false},
        {"any_tool", "", "labor_vat_pct", "TVA", 0, 30, "%", false},
        {"any_tool", "", "vat_pct", "TVA", 0, 30, "%", false},
        {"any_tool", "", "margin_pct", "Marge", -90, 500, "%", false},
        {"any_tool", "", "rate", "Taux de change", 0.0001, 10000, "", false},
        {"any_tool", "", "edge_overlength_mm", "Surlongueur par chant posé", 0, 300, "mm", false},
        {"any_tool", "", "edge_roll_m", "Rouleau de chant", 0, 500, "m", false},
        {"any_tool", "", "quantity", "Quantité", 0, 10000, "", false},
        {"any_tool", "", "minutes", "Durée", 0, 10000, "min", false},
        {"any_tool", "", "validity_days", "Validité (jours)", 1, 365, "", true},
        {"any_tool", "", "quote_digits", "Chiffres du numéro", 1, 9, "", true},
        {"any_tool", "", "quote_next", "Prochain numéro", 1, 999999, "", true},
        {"any_tool", "", "columns", "Colonnes", 1, 12, "", true},
        {"any_tool", "", "rows", "Rangées", 1, 20, "", true},
        {"any_tool", "", "drawers", "Tiroirs", 1, 12, "", true},
        {"any_tool", "", "mobile_shelves", "Étagères mobiles", 0, 30, "", true},
        {"any_tool", "", "scale", "Échelle", 0.01, 100, "", false},
        {"any_tool", "", "explode", "Éclaté", 0, 1, "", false},
        {"any_tool", "", "samples", "Échantillons", 1, 4000, "", true},
        {"any_tool", "", "max", "Nombre de résultats", 1, 300, "", true},
        {"any_tool", "", "id", "Identifiant", 0, 4294967295, "", true},
        {"any_tool", "", "index", "Rang", 0, 10000, "", true},
        {"any_tool", "", "wall_index", "Rang", 0, 10000, "", true},
};

// Complements the lookup test: that one settles which rule wins, this one settles the numbers that
// result. A row added to the bounds should get a line in the table, since nothing here detects a
// row that the table leaves out.
TEST(ToolArgumentBounds, EveryRowGivesItsKindAndRange) {
    // Needed because the expected labels are the French ones.
    const LanguageOverride french(Language::French);
    for (const RangeCase& c : ranges) {
        const auto bounds = tool_argument_bounds(c.tool, c.parent, c.name);
        // Must stop the test, as the lines below dereference the optional. Rows after a missing
        // one are therefore not checked in that run.
        ASSERT_TRUE(bounds.has_value()) << c.tool << " / " << c.name;
        EXPECT_EQ(param_kind_label(bounds->kind), c.kind) << c.tool << " / " << c.name;
        // Only the range is of interest, so the value passed is not a number. The result carries
        // the limits, unit and whole flag even though the value cannot be accepted. For
        // production_status "limit", the kind allows 0 to 10000 and the row 1 to 200, so 1 to 200
        // comes back. For list_parts the row is unlimited and 0 to 10000 remains.
        const NumericInputResult range =
            judge_numeric_value(bounds->kind, std::numeric_limits<double>::quiet_NaN(), bounds->min, bounds->max);
        // The comparison is exact, also for fractions such as 0.0001 or 0.3, so a limit must come
        // through as the very number in the row or the kind, without any unit conversion on the
        // way.
        EXPECT_EQ(range.min, c.min) << c.tool << " / " << c.name;
        EXPECT_EQ(range.max, c.max) << c.tool << " / " << c.name;
        EXPECT_EQ(range.unit, c.unit) << c.tool << " / " << c.name;
        EXPECT_EQ(range.whole, c.whole) << c.tool << " / " << c.name;
    }
}

// One complete call, from the argument text to the refusal the caller reads.
struct CallCase {
    const char* tool;
    // Raw JSON text, so the parsing and the check are exercised together.
    const char* arguments;
    std::string refusal;  // French, "_" a no-break space; empty: the tool may run
};

// Shared by the cases where text is given in place of a number. Text that reads as a number is
// refused even when its value would fit: "90" in quotes lies within 30 to 300 and still gives this
// message. So do a blank, "-Infinity" and an overflowing "1e999" between blanks. Text that is no
// plain number, such as "haute", "9,5" or "90 mm", is left for the tool to judge.
std::string plinth_height_unreadable() {
    return nbsp("[-32602] « height » : Hauteur de socle : valeur vide ou non numérique refusée. "
                "Saisissez une valeur de 30 mm à 300 mm.");
}

// Fixes the refusal word for word: one code in front, then each offending argument with its name,
// kind, value and allowed range, joined by " ; ". All violations are reported together, so the
// caller can correct them in one go. Limits themselves are allowed: 1 and 200 pass where 0 and 201
// do not.
TEST(CheckToolArguments, RefusalTextsAtEachLimit) {
    const LanguageOverride french(Language::French);
    // List items are judged under the name of their list, so [120, 5, 140] reports 5 as "heights".
    // Objects inside a list take the list's name as parent: "x0" in a ceiling zone is refused at
    // -200000, while the same value at the top level matches no rule and passes. Some subtrees are
    // left out for certain tools: set_cabinet_json does not report the "width" of 50 inside
    // "cabinet", nor set_panel_shape the "length" inside "shape", though update_cabinet does judge
    // the content of "cabinet".
    const CallCase cases[] = {
        {"production_status", R"({"limit": 1})", ""},
        {"production_status", R"({"limit": 200})", ""},
        {"production_status", R"({"limit": 0})",
         "[-32602] « limit » : Rang : 0 refusé. Saisissez une valeur de 1 à 200."},
        {"production_status", R"({"limit": 201})",
         "[-32602] « limit » : Rang : 201 refusé. Saisissez une valeur de 1 à 200."},
        {"production_status", R"({"limit": 2.5})",
         "[-32602] « limit » : Rang : 2,5 refusé, un nombre entier est attendu. Saisissez un entier de 1 à 200."},
        {"generate_plinths", R"({"setback": 200, "height": 20})",
         nbsp("[-32602] « height » : Hauteur de socle : 20 mm refusé. Saisissez une valeur de 30 mm à 300 mm. ; "
              "« setback » : Recul : 200 mm refusé. Saisissez une valeur de 0 mm à 150 mm.")},
        {"generate_plinths", R"({"height": "90"})", plinth_height_unreadable()},
        {"generate_plinths", R"({"height": " "})", plinth_height_unreadable()},
        {"generate_plinths", R"({"height": "\u00a01e999 "})", plinth_height_unreadable()},
        {"generate_plinths", R"({"height": "-Infinity"})", plinth_height_unreadable()},
        {"generate_plinths", R"({"height": "haute"})", ""},
        {"generate_plinths", R"({"height": "9,5"})", ""},
        {"generate_plinths", R"({"height": "90 mm"})", ""},
        {"generate_plinths", R"({"height": null, "setback": true})", ""},
        {"set_drawer_heights", R"({"heights": [120, 5, 140]})",
         "[-32602] « heights » : Cote intérieure : 5 mm refusé. Saisissez une valeur de 10 mm à 6\u00a0000 mm."},
        {"set_room", R"({"ceiling_zones": [{"height": 50, "x0": -200000}], "bulge": 99999, "x0": -200000})",
         nbsp("[-32602] « height » : Hauteur de mur ou de rampant : 50 mm refusé. Saisissez une valeur de 100 mm "
              "à 10_000 mm. ; « x0 » : Position : -200_000 mm refusé. Saisissez une valeur de -100_000 mm à "
              "100_000 mm.")},
        {"set_room", R"({"height": 50, "wall_specs": [{"bulge": 20000}]})",
         nbsp("[-32602] « height » : Hauteur sous plafond : 50 mm refusé. Saisissez une valeur de 1_000 mm à "
              "10_000 mm. ; « bulge » : Flèche du mur courbe : 20_000 mm refusé. Saisissez une valeur de -15_000 "
              "mm à 15_000 mm.")},
        {"add_appliance", R"({"clearance": {"width": 3500, "sides": [10, -1]}})",
         nbsp("[-32602] « sides » : Dégagement : -1 mm refusé. Saisissez une valeur de 0 mm à 3_000 mm. ; "
              "« width » : Dégagement : 3_500 mm refusé. Saisissez une valeur de 0 mm à 3_000 mm.")},
        {"apply_edges", R"({"edge_matching": {"front": 0.2, "inner": 3, "hidden": 0}})",
         "[-32602] « front » : Épaisseur de chant : 0,2 mm refusé. Saisissez une valeur de 0,3 mm à 3 mm."},
        {"set_cabinet_json", R"({"width": 50, "cabinet": {"width": 50, "zones": [{"depth": 1}]}})",
         "[-32602] « width » : Largeur : 50 mm refusé. Saisissez une valeur de 100 mm à 6\u00a0000 mm."},
        {"set_panel_shape", R"({"row_heights": [5], "shape": {"length": 0}})",
         "[-32602] « row_heights » : Cote intérieure : 5 mm refusé. Saisissez une valeur de 10 mm à 6\u00a0000 mm."},
        {"update_cabinet", R"({"cabinet": {"length": 0}})",
         nbsp("[-32602] « length » : Longueur : 0 mm refusé. Saisissez une valeur de 1 mm à 6_000 mm.")},
        {"any_tool", R"({"width": 50})",
         nbsp("[-32602] « width » : Largeur : 50 mm refusé. Saisissez une valeur de 100 mm à 6_000 mm.")},
        {"delete_cabinet", R"({"cabinet_id": 1.5})",
         "[-32602] « cabinet_id » : Identifiant : 1,5 refusé, un nombre entier est attendu. Saisissez un entier "
         "de 0 à 4\u00a0294\u00a0967\u00a0295."},
        {"delete_cabinets", R"({"cabinet_ids": [3, -1]})",
         "[-32602] « cabinet_ids » : Identifiant : -1 refusé. Saisissez une valeur de 0 à "
         "4\u00a0294\u00a0967\u00a0295."},
        {"delete_cabinet", R"({"cabinet_id": 4294967295, "id": 0})", ""},
        // Member order in the request does not count: ascending byte order of the names.
        {"x", R"({"z": 1e9, "depth": 1, "Width": 1, "b_id": -1})",
         "[-32602] « b_id » : Identifiant : -1 refusé. Saisissez une valeur de 0 à 4\u00a0294\u00a0967\u00a0295. ; " +
             nbsp("« depth » : Profondeur : 1 mm refusé. Saisissez une valeur de 50 mm à 2_000 mm. ; « z » : "
                  "Position : 1_000_000_000 mm refusé. Saisissez une valeur de -100_000 mm à 100_000 mm.")},
        // The arguments value itself, or a member without a name, is never judged.
        {"x", "5", ""},
        {"x", R"({"": 5, "note": "12"})", ""},
    };
    for (const CallCase& c : cases) {
        // Reads the text and checks the values in one call. The result holds either the arguments
        // or the refusal text, never both.
        const auto checked = read_tool_arguments(c.tool, c.arguments);
        if (c.refusal.empty()) {
            // The error is streamed only if the expectation fails, so it is not read from a result
            // that holds a value.
            EXPECT_TRUE(checked.has_value()) << c.tool << " " << c.arguments << ": " << checked.error();
        } else {
            // Guards the read of error() on the next line, and so ends the test at the first call
            // that is wrongly let through.
            ASSERT_FALSE(checked.has_value()) << c.tool << " " << c.arguments;
            EXPECT_EQ(checked.error(), c.refusal) << c.tool << " " << c.arguments;
        }
    }
}

// Calls the check below the level of the message, to see the recorded fields themselves. The
// parent and the name are empty because the value passed is the arguments object itself.
TEST(CheckToolArguments, ViolationCarriesTheEffectiveRange) {
    std::vector<ArgumentViolation> violations;
    check_tool_arguments("render_view", "", "", nlohmann::json::parse(R"({"width": 1700, "height": "x"})"), 0,
                         violations);
    // "x" is not a number: left to the tool. 1700 is above the row's 1600.
    ASSERT_EQ(violations.size(), 1u);
    // The recorded range is the combined one, 200 to 1600, not the 64 to 3840 pixels that the kind
    // alone allows for a width. The message can then be built from the violation without a second
    // lookup.
    EXPECT_EQ(violations[0], (ArgumentViolation{"width", {NumericInputResult::Variant::Refused, 1700, "px", 200,
                                                          1600, true, Kind::ImageSize}}));
}

// Builds the text form of nested lists: depth 2 around "50" gives "[[50]]". The brackets are added
// as plain text, so the helper has no depth limit of its own.
std::string nested_lists(std::size_t depth, std::string_view inner) {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

// The same shape as nested_lists, but built directly as a tree, so that no reader has a chance to
// refuse it first. The number at the centre is 50, below the minimum of 100 for "width": a check
// that gets that far has something to report.
nlohmann::json nested_tree(std::size_t depth) {
    nlohmann::json value = 50;
    // array() wraps the value in a list of one item, adding one level per turn. Moving the value
    // hands over the subtree built so far; copying it would walk all its levels again on each
    // turn.
    for (std::size_t i = 0; i < depth; ++i) value = nlohmann::json::array({std::move(value)});
    return value;
}

// A walk that calls itself for each level could exhaust the stack on input this deep. The limit
// therefore has to hold on both routes: in the reader for text, and in the check itself for a tree
// that never went through the reader.
TEST(ToolArgumentLimits, DeepArgumentsRefusedWithoutACrash) {
    const LanguageOverride french(Language::French);
    // 100,000 lists is far past the 126 that fit under the arguments object, so neither route can
    // pass by a small margin.
    const std::string deep = "{\"width\": " + nested_lists(100'000, "50") + "}";
    const auto from_text = read_tool_arguments("add_cabinet", deep);
    ASSERT_FALSE(from_text.has_value());
    // The object and 126 lists are read; the 127th list opens at column 137.
    EXPECT_EQ(from_text.error(), "[-32602] Paramètres invalides : recursion limit exceeded at line 1 column 137");

    nlohmann::json in_memory = nlohmann::json::object();
    in_memory["width"] = nested_tree(100'000);
    // Same wording as for the text, but without line and column, because a tree in memory has no
    // position to name.
    EXPECT_EQ(tool_argument_refusal("add_cabinet", in_memory),
              "[-32602] Paramètres invalides : recursion limit exceeded");
    std::vector<ArgumentViolation> violations;
    check_tool_arguments("add_cabinet", "", "", in_memory, 0, violations);  // stops at the limit
    // The 50 at the bottom is out of range but is never reached, and the low-level check leaves no
    // trace of having stopped. An empty list alone is therefore no proof that the arguments are
    // acceptable; the depth refusal comes from tool_argument_refusal.
    EXPECT_TRUE(violations.empty());
}

// Tests the limit from both sides. If the check stopped earlier than the reader, a number on the
// deepest levels would reach the tool unjudged; the two limits must stay equal.
TEST(ToolArgumentLimits, EveryLevelTheReaderAdmitsIsChecked) {
    const LanguageOverride french(Language::French);
    // The arguments object and 126 lists: 127 levels, the most the reader reads.
    const auto deepest = read_tool_arguments("add_cabinet", "{\"width\": " + nested_lists(126, "50") + "}");
    ASSERT_FALSE(deepest.has_value());
    // A range refusal, not a depth one, proves that the innermost 50 was read and judged. The name
    // "width" is carried down through all 126 lists.
    EXPECT_EQ(deepest.error(),
              nbsp("[-32602] « width » : Largeur : 50 mm refusé. Saisissez une valeur de 100 mm à 6_000 mm."));
    nlohmann::json in_memory = nlohmann::json::object();
    in_memory["width"] = nested_tree(126);
    // Comparing with the message from the text route ties the two routes together at the deepest
    // level both allow.
    EXPECT_EQ(tool_argument_refusal("add_cabinet", in_memory), deepest.error());
    // One list more makes 128 levels with the object, the first depth refused.
    in_memory["width"] = nested_tree(127);
    EXPECT_EQ(tool_argument_refusal("add_cabinet", in_memory),
              "[-32602] Paramètres invalides : recursion limit exceeded");
}

// Caps the size of wide arguments, which the depth limit does not touch: the tree here is only two
// levels deep. Containers count as values too, not just the numbers in them.
TEST(ToolArgumentLimits, ValueCount) {
    const LanguageOverride french(Language::French);
    // The arguments object, one list and its numbers.
    nlohmann::json arguments = nlohmann::json::object();
    arguments["heights"] = nlohmann::json::array();
    // Leaves two places for the object and the list. With the limit of 200000 the loop adds 199998
    // numbers, which makes exactly 200000 values. Adding 2 to the index, rather than taking 2 from
    // the limit, keeps the unsigned arithmetic from wrapping below zero.
    for (std::size_t i = 0; i + 2 < tool_argument_value_limit; ++i) arguments["heights"].push_back(100);
    // Exactly at the limit is still allowed. Each item is 100, inside the 10 to 6000 mm for drawer
    // heights, so a range violation cannot be mistaken for the count.
    EXPECT_EQ(tool_argument_refusal("set_drawer_heights", arguments), std::nullopt);
    // The value that tips the total to 200001. It is as valid as the others, so the refusal that
    // follows can only come from the count.
    arguments["heights"].push_back(100);
    EXPECT_EQ(tool_argument_refusal("set_drawer_heights", arguments),
              "[-32602] Paramètres invalides : more than 200000 values");
}

}  // namespace vq::tool_arguments_test
