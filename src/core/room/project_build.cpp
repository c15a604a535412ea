/*
 * Builds the items of a project in two stages. Each cabinet is built alone, either afresh or taken
 * from a memo; then the plinths, panels and dishwasher fronts are appended and the passes that
 * work on the whole list run over it. The memo holds cabinet items as they are before those
 * passes, and hands out copies, so what the passes add never gets back into it. Finishing details
 * find their item again by id, which is why they come after the panels have been appended.
 */
#include "room/project_build.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "construction/build_cabinet.h"
#include "construction/part_making.h"
#include "finishing/appliance_fronts.h"
#include "finishing/panel_parts.h"
#include "finishing/plinth_pieces.h"
#include "finishing/worktop_joints.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace project_build {

// A count as the tally holds it: clamped to 0 … 4 294 967 295.
std::uint32_t tally_count(double count) {
    // Written as a negation so that NaN gives 0 as well. The upper limit is applied before the
    // cast, since converting a double out of the integer's range is undefined.
    if (!(count > 0)) return 0;
    return static_cast<std::uint32_t>(std::min(count, 4294967295.0));
}

// Quantities follow the panel's longer side or its area, rounded up so that a started step counts
// in full. Each kind of finishing part has its own rule.
void add_finishing_hardware(const SimplePanel& panel, const Finition& finition, CabinetBuild& item) {
    const double longest = std::max(panel.length, panel.width);
    switch (finition.sorte) {
        case SorteFinition::Fileur: add_hardware_count(item.hardware, "Tasseau de fixation de fileur", 2); break;
        case SorteFinition::Joue:
            // Two screws for each started 500 mm: a longest side of 720 mm gives ceil(1.44) = 2
            // steps, so 4 screws.
            add_hardware_count(item.hardware, "Vis de fixation de joue de finition",
                               tally_count(2 * std::ceil(longest / 500)));
            break;
        case SorteFinition::Corniche:
        case SorteFinition::CacheLumiere:
            // One bracket per started 600 mm and one more to close the row: 2400 mm gives 4 + 1 =
            // 5.
            add_hardware_count(item.hardware, "Équerre de corniche", tally_count(std::ceil(longest / 600) + 1));
            if (finition.lumineux) {
                // The strip is tallied by its length in millimetres, not by pieces: 2400 mm adds
                // 2400.
                add_hardware_count(item.hardware, "Ruban lumineux", tally_count(std::round(longest)));
                add_hardware_count(item.hardware, "Alimentation de ruban lumineux", 1);
            }
            break;
        case SorteFinition::Credence:
            // Six fixings per square metre, rounded up: 3000 × 600 mm is 1.8 m², so 10.8 becomes
            // 11.
            add_hardware_count(item.hardware, "Cheville et vis de crédence",
                               tally_count(std::ceil(6 * panel.length * panel.width / 1'000'000)));
            break;
        case SorteFinition::RetourPlinthe: add_hardware_count(item.hardware, "Clip de plinthe", 2); break;
    }
}

// Each socket is a 68 mm square centred on its (u, v) point, cut through the full thickness of the
// part.
void add_socket_cutouts(const Finition& finition, BuiltPart& part) {
    constexpr double half = 34;
    for (const auto& [u, v] : finition.prises) {
        // A socket whose square would pass the part's edge is left out without a finding: u = 34
        // is still accepted, u = 33 is not. NaN coordinates fail the test too.
        if (!(u - half >= 0 && v - half >= 0 && u + half <= part.length && v + half <= part.width)) continue;
        AreaMachining socket;
        socket.label = fill_placeholders(translate("Découpe de prise {} mm", current_language()), {format_number(68)});
        socket.start_u = u - half;
        socket.start_v = v - half;
        socket.extent_u = 2 * half;
        socket.extent_v = 2 * half;
        socket.depth = part.thickness;
        socket.kind = 3;
        part.machining.emplace_back(std::move(socket));
    }
}

}  // namespace project_build

// Meant to run once on a list of items: a second call would append the socket cut-outs again.
void add_finishing_completions(const Project& project, std::span<CabinetBuild> items) {
    for (const SimplePanel& panel : project.panels) {
        if (!panel.finition) continue;
        // A panel's item is recognised by its id, the free-item base plus the panel's id, and not
        // by its place in the list. A panel without an item is skipped.
        const auto item = std::find_if(items.begin(), items.end(), [&](const CabinetBuild& candidate) {
            return candidate.cabinet_id == kFreeItemIdBase + panel.id;
        });
        if (item == items.end()) continue;
        const Finition& finition = *panel.finition;
        project_build::add_finishing_hardware(panel, finition, *item);
        for (BuiltPart& part : item->parts) {
            // Without a positive oversize, the part keeps the values it was built with.
            if (finition.surcote > 0) {
                part.cut_oversize = finition.surcote;
                part.site_oversize = finition.surcote;
            }
            if (finition.sorte == SorteFinition::Credence) project_build::add_socket_cutouts(finition, part);
        }
    }
}

std::vector<CabinetBuild> build_cabinet_items(const Project& project, const BuildSettings& settings) {
    std::vector<CabinetBuild> items;
    items.reserve(project.cabinets.size());
    for (const Cabinet& cabinet : project.cabinets) items.push_back(build_cabinet(cabinet, project.library, settings));
    return items;
}

std::vector<CabinetBuild> build_cabinet_items(const Project& project) {
    return build_cabinet_items(project, current_build_settings());
}

std::vector<CabinetBuild> build_cabinet_items(const Project& project, const BuildSettings& settings,
                                              CabinetBuildMemo& memo) {
    // A changed library or changed settings make every kept item stale, even for a cabinet that is
    // itself unchanged; `kept` then stays empty and all are built.
    const bool same_ground = memo.settings == settings && memo.library == project.library;
    std::unordered_map<std::uint32_t, std::size_t> kept;  // a cabinet's id → its place in the memo
    if (same_ground) {
        // If two cabinets carry the same id, `emplace` keeps the first. The full comparison below
        // still prevents a wrong reuse.
        for (std::size_t i = 0; i < memo.cabinets.size(); ++i) kept.emplace(memo.cabinets[i]->id, i);
    }
    // The new lists are filled aside because the old ones are still read through `kept` during the
    // loop. Cabinets no longer in the project drop out when the lists are swapped in.
    std::vector<std::shared_ptr<const Cabinet>> cabinets;
    std::vector<std::shared_ptr<const CabinetBuild>> built;
    cabinets.reserve(project.cabinets.size());
    built.reserve(project.cabinets.size());
    for (const Cabinet& cabinet : project.cabinets) {
        const auto found = kept.find(cabinet.id);
        // The id only finds the candidate; equality of the whole cabinet decides. After an edit to
        // one of 200 cabinets, 199 items are shared and one is built.
        if (found != kept.end() && *memo.cabinets[found->second] == cabinet) {
            cabinets.push_back(memo.cabinets[found->second]);
            built.push_back(memo.items[found->second]);
            continue;
        }
        cabinets.push_back(std::make_shared<const Cabinet>(cabinet));
        built.push_back(std::make_shared<const CabinetBuild>(build_cabinet(cabinet, project.library, settings)));
        ++memo.cabinets_built;
    }
    if (!same_ground) {
        memo.library = project.library;
        memo.settings = settings;
    }
    memo.cabinets = std::move(cabinets);
    memo.items = std::move(built);
    std::vector<CabinetBuild> items;
    items.reserve(memo.items.size());
    // Copies, because the caller goes on to change the items while the memo must keep them as
    // built.
    for (const std::shared_ptr<const CabinetBuild>& item : memo.items) items.push_back(*item);
    return items;
}

namespace project_build {

// The free items after the cabinets' `items`, then what completes them all.
std::vector<CabinetBuild> add_free_items(const Project& project, std::vector<CabinetBuild> items) {
    // Room for the most items expected, to spare reallocations.
    items.reserve(items.size() + project.plinths.size() + project.panels.size() + project.appliances.size());
    for (const Plinth& plinth : project.plinths) items.push_back(build_plinth_pieces(plinth, project));
    for (const SimplePanel& panel : project.panels) items.push_back(build_structure(panel, project.library));
    for (CabinetBuild& front : build_dishwasher_fronts(project)) items.push_back(std::move(front));
    // These passes change items already in the list, so they must follow all the appends; the last
    // one looks up the panels' items by id.
    add_appliance_cutouts(project, items);
    add_worktop_joint_machining(project, items);
    add_finishing_completions(project, items);
    return items;
}

}  // namespace project_build

std::vector<CabinetBuild> build_item_parts(const Project& project, const BuildSettings& settings,
                                           CabinetBuildMemo& memo) {
    // A named object, so that the language holds until the function returns, for cabinets and free
    // items alike.
    const LanguageOverride language(settings.language);
    return project_build::add_free_items(project, build_cabinet_items(project, settings, memo));
}

std::vector<CabinetBuild> build_item_parts(const Project& project, const BuildSettings& settings) {
    // The free items' texts follow the calling thread's language: hold it at
    // the settings' for the whole build.
    const LanguageOverride language(settings.language);
    return project_build::add_free_items(project, build_cabinet_items(project, settings));
}

std::vector<CabinetBuild> build_item_parts(const Project& project) {
    // The settings are read once here, and the whole build then uses that one copy.
    return build_item_parts(project, current_build_settings());
}

}  // namespace vq
