#pragma once
// The cutting plans of an example kitchen, computed once per test program:
// its items built, its cut list and the nesting of every material.

#include <vector>

#include "room/project_build.h"
#include "examples/builtin_examples.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "nesting/nest_parts.h"

namespace vq::kitchen_plans {

struct KitchenPlans {
    Project project;
    std::vector<CabinetBuild> items;
    std::vector<CutListRow> rows;
    std::vector<NestingResult> plans;
};

inline const KitchenPlans& line_kitchen() {
    static const KitchenPlans kitchen = [] {
        KitchenPlans k;
        k.project = build_example_project(ExampleProject::LineKitchen);
        k.items = build_item_parts(k.project);
        std::vector<CutListItem> views;
        for (const CabinetBuild& item : k.items) views.push_back({item.name, item.parts});
        k.rows = build_cut_list(views);
        k.plans = nest_parts(k.rows, k.project.library.panels, k.project.nesting);
        return k;
    }();
    return kitchen;
}

}  // namespace vq::kitchen_plans
