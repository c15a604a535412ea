#pragma once
// The build of a whole project: every cabinet, plinth, free panel and
// integrated dishwasher front becomes its item of parts, findings and
// hardware; then the hob and sink cut-outs, the worktop joints and the
// finishing parts' hardware, oversize and socket cut-outs complete them.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "construction/build_state.h"
#include "model/cabinet_build.h"
#include "model/project.h"

namespace vq {

// The items in order: the cabinets, the plinths (1 000 000 + id), the free
// panels (2 000 000 + id), the dishwasher fronts (3 000 000 + the appliance's
// id). Never fails. Pure: texts and lengths follow `settings` alone, so that
// a build gives the same result on any thread whatever the user changes
// meanwhile.
std::vector<CabinetBuild> build_item_parts(const Project& project, const BuildSettings& settings);
// The same with the settings in force on the calling thread when it starts.
std::vector<CabinetBuild> build_item_parts(const Project& project);

// One item per cabinet, in project order; nothing else.
std::vector<CabinetBuild> build_cabinet_items(const Project& project, const BuildSettings& settings);
std::vector<CabinetBuild> build_cabinet_items(const Project& project);

// The cabinets of the last build and their items. A cabinet's item depends on
// the cabinet, the library and the settings alone: the next build of the
// project takes again the item of each cabinet that is as it was, under the
// same library and settings, and builds only the others, so that an edit of
// one cabinet among hundreds builds one cabinet.
struct CabinetBuildMemo {
    MaterialLibrary library;
    BuildSettings settings;
    std::vector<std::shared_ptr<const Cabinet>> cabinets;
    std::vector<std::shared_ptr<const CabinetBuild>> items;  // one per cabinet, in the same order
    std::uint64_t cabinets_built = 0;                        // in all the builds it served
};

// `build_item_parts` and `build_cabinet_items` through the memo, which then
// holds the project's cabinets: the same items.
std::vector<CabinetBuild> build_item_parts(const Project& project, const BuildSettings& settings,
                                           CabinetBuildMemo& memo);
std::vector<CabinetBuild> build_cabinet_items(const Project& project, const BuildSettings& settings,
                                              CabinetBuildMemo& memo);

// The hardware of every finishing part on its item, its oversize on the item's
// parts and the socket cut-outs of a backsplash. Texts in the current language.
void add_finishing_completions(const Project& project, std::span<CabinetBuild> items);

}  // namespace vq
