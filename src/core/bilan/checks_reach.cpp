/*
 * Checks heights against the user's ergonomic settings and reports at information level only. Each
 * cabinet is reduced to its highest shelf corner and its lowest drawer front corner, which are
 * compared with the two limits. Thick flat panels of the project are then compared with a worktop
 * height worked out from the user's size.
 */
#include "bilan/checks_reach.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bilan/business_rules.h"
#include "bilan/checks_common.h"
#include "bilan/design_report.h"
#include "format/number.h"
#include "model/cabinet_build.h"
#include "model/project.h"

namespace vq {

namespace checks_reach_impl {

// Lowest and highest of the heights of the part's eight corners, in the room.
std::pair<double, double> part_height_range(const BuiltPart& part, double base) {
    // With the length along +x, the width along +z and no vertical part in either, n is -1 and the
    // thickness goes down: an origin at 700, a base of 100 and 18 mm give 782 to 800. The axes
    // must have unit length for the result to stay in millimetres.
    const auto& u = part.length_axis;
    const auto& v = part.width_axis;
    const double n = u[2] * v[0] - u[0] * v[2];  // vertical component of U × V
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const double a : {0.0, part.length}) {
        for (const double b : {0.0, part.width}) {
            for (const double c : {0.0, part.thickness}) {
                const double y = part.origin[1] + a * u[1] + b * v[1] + c * n + base;
                low = std::min(low, y);
                high = std::max(high, y);
            }
        }
    }
    return {low, high};
}

}  // namespace checks_reach_impl

using namespace checks_reach_impl;

std::vector<BilanFinding> reach_findings(const Project& project, std::span<const CabinetBuild> builds) {
    // Settings that fail the check are replaced as a whole by the defaults, not value by value.
    const Ergonomie ergonomie = rule_value_ok(project.library.hardware.ergonomie) ? project.library.hardware.ergonomie
                                                                                  : Ergonomie{};
    const double user = ergonomie.taille;
    const double shelf_limit = ergonomie.etagere_haute_max;
    const double drawer_limit = ergonomie.tiroir_bas_min;
    // Keeps rounding noise from reporting a height that equals its limit.
    constexpr double epsilon = 0.000001;

    std::vector<BilanFinding> found;
    const auto add = [&](std::string message, std::uint32_t object_id, std::string_view code) {
        found.push_back(tag_warning(check_finding(std::move(message), object_id, BilanLevel::Info), code, {}));
    };
    for (const CabinetBuild& build : builds) {
        // Empty means the cabinet has no such part, and then no finding. Otherwise there is at
        // most one finding of each kind per cabinet, for its extreme part.
        std::optional<double> shelf_top;
        std::optional<double> drawer_bottom;
        for (const BuiltPart& part : build.parts) {
            if (part.excluded) continue;
            const bool shelf = part.role == PartRole::FixedShelf || part.role == PartRole::MobileShelf;
            if (!shelf && part.role != PartRole::DrawerFront) continue;
            const auto [low, high] = part_height_range(part, build.position[1]);
            // value_or lets the first part set the value: shelf tops of 1800 then 2100 leave 2100,
            // drawer bottoms of 400 then 120 leave 120.
            if (shelf) shelf_top = std::max(shelf_top.value_or(high), high);
            else drawer_bottom = std::min(drawer_bottom.value_or(low), low);
        }
        if (shelf_top && *shelf_top > shelf_limit + epsilon) {
            add(check_message("« {} » : étagère à {} mm du sol (au-delà de {} mm) : hors d'atteinte sans escabeau pour "
                              "une personne de {} mm. Réservez-la aux objets rarement utilisés ou baissez le meuble.",
                              {build.name, rounded_number(*shelf_top), format_number(shelf_limit), format_number(user)}),
                build.cabinet_id, "etagere_haute");
        }
        if (drawer_bottom && *drawer_bottom < drawer_limit - epsilon) {
            add(check_message("« {} » : tiroir à {} mm du sol (sous {} mm) : il faut s'accroupir pour l'ouvrir. Montez "
                              "les plinthes ou réservez-le aux objets peu utilisés.",
                              {build.name, rounded_number(*drawer_bottom), format_number(drawer_limit)}),
                build.cabinet_id, "tiroir_bas");
        }
    }

    // Rounded to whole millimetres before comparing, so the test and the message use the same
    // figure. A size of 1720 with a coefficient of 0.53 gives 911.6, hence 912.
    const double advised = std::round(user * ergonomie.coef_plan);
    for (const SimplePanel& panel : project.panels) {
        const bool flat = panel.orientation == Orientation::HorizontalX || panel.orientation == Orientation::HorizontalZ;
        // Any flat panel of at least 25 mm is treated as a worktop, whatever its name or finish
        // mark.
        if (!flat || !(panel.thickness >= 25)) continue;
        const double top = panel.position.y + panel.thickness;
        // Too high and too low both count. Against 912 with a tolerance of 30, a top at 950 is 38
        // away and is reported with that adjustment.
        if (!(std::fabs(top - advised) > ergonomie.tolerance_plan + epsilon)) continue;
        // The object id is 0, so the finding doesn't point to the panel.
        add(check_message("Plan de travail à {} mm du sol : pour une personne de {} mm, la hauteur conseillée est {} mm "
                          "(taille × {}). Ajustez la hauteur des plinthes de {} mm ou la taille dans Règles métier.",
                          {rounded_number(top), format_number(user), format_number(advised),
                           format_number(ergonomie.coef_plan), rounded_number(std::fabs(advised - top))}),
            0, "hauteur_plan");
    }
    return found;
}

}  // namespace vq
