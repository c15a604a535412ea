/*
 * Brings the joining and drilling of older cabinets up to date in two independent steps. One
 * renames a fastener in the library and then in the cabinets that refer to it by name; the other
 * changes nothing and only reports that the drilling grid has a new origin.
 */
#include "project/fixing_migrations.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "format/language.h"
#include "i18n/translate.h"

namespace vq {

namespace {

constexpr std::string_view former_cam_name = "Excentrique Ø15 + tourillon Ø8";
constexpr std::string_view current_cam_name = "Excentrique Ø15 + tige, perçage à 34 mm";

}  // namespace

std::vector<Correction> rename_cam_fastener(std::vector<FastenerDef>& fasteners, std::vector<Cabinet>& cabinets) {
    bool renamed = false;
    // Two fasteners of one name would make the cabinets' choice ambiguous.
    if (std::ranges::none_of(fasteners, [](const FastenerDef& f) { return f.name == current_cam_name; })) {
        for (FastenerDef& fastener : fasteners) {
            if (fastener.name != former_cam_name) continue;
            fastener.name = current_cam_name;
            renamed = true;
        }
    }
    // Runs even when no fastener was renamed, so that cabinets still on the former name reach the
    // fastener already bearing the current one. Cabinets without a choice stay without one.
    for (Cabinet& cabinet : cabinets) {
        std::optional<std::string>& chosen = cabinet.fittings.fastener;
        if (chosen && *chosen == former_cam_name) chosen = std::string(current_cam_name);
    }
    // Cabinet choices changed on their own are not reported.
    if (!renamed) return {};
    return {{.object = translated(current_cam_name),
             .field = translated("Désignation de la fixation"),
             .read = translated(former_cam_name),
             .kept = translated(current_cam_name)}};
}

std::vector<Correction> system32_origin_corrections(std::span<const Cabinet> cabinets) {
    std::vector<Correction> corrections;
    for (const Cabinet& cabinet : cabinets) {
        // Cabinets without the grid are drilled as before, so they get no correction.
        if (!cabinet.fittings.system32) continue;
        corrections.push_back({.object = cabinet.name,
                               .field = translated("Grille de perçage de 32 mm"),
                               .read = translated("comptée du bas de chaque zone"),
                               .kept = translated("commune au meuble, depuis le bas de la joue")});
    }
    return corrections;
}

}  // namespace vq
