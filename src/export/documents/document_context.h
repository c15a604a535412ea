#pragma once
// What every production document is given: the open project, its built items
// and its cut list, and today's date already written for the current
// language. Built by the caller just before the call; no document changes it.

#include <span>
#include <string>

namespace vq {

struct Project;
struct CabinetBuild;
struct CutListRow;

class DrawnSheetPages;

struct DocumentContext {
    const Project& project;
    std::span<const CabinetBuild> built_items;  // one per cabinet and free item
    std::span<const CutListRow> cut_list;       // the one the cutting plans are computed from
    std::string date_text;
    // When given, the documents made with this context share the pages of
    // the items' sheets: each item's sheets are drawn once for all of them.
    DrawnSheetPages* drawn_sheets = nullptr;
};

}  // namespace vq
