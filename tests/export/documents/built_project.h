#pragma once
// A project as the documents receive it: its items built and its cut list,
// with the context that hands them to a document.

#include <vector>

#include "export/documents/document_context.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "room/project_build.h"

namespace vq::built_project {

struct BuiltProject {
    Project project;
    std::vector<CabinetBuild> items;
    std::vector<CutListRow> rows;

    DocumentContext context() const { return {project, items, rows, "17/12/2026"}; }
};

inline BuiltProject built_project(Project project) {
    BuiltProject built{std::move(project), {}, {}};
    built.items = build_item_parts(built.project);
    std::vector<CutListItem> views;
    for (const CabinetBuild& item : built.items) views.push_back({item.name, item.parts});
    built.rows = build_cut_list(views);
    return built;
}

}  // namespace vq::built_project
