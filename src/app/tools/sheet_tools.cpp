/*
 * Turns the cut list and the built parts into two replies. list_parts_tool makes one entry per
 * machining group of each row and returns a page of them; the panel_id of an entry is what
 * get_workshop_sheet_tool takes to describe that part's sheet in full. Both call commit_edit
 * before they read builds, rows or groups, so that order must be kept. The sheet's operations and
 * print scale come from the same computed page layout.
 */
#include "app/tools/sheet_tools.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "app/state/app.h"
#include "app/tools/argument_readers.h"
#include "app/tools/edit_steps.h"
#include "app/tools/table_replies.h"
#include "export/documents/machining_lines.h"
#include "export/documents/part_sheet.h"
#include "export/documents/part_sheet_page.h"
#include "export/documents/sheet_marks.h"
#include "finishing/free_panel_sides.h"
#include "i18n/placeholders.h"

namespace vq::mcp {

namespace sheet_tools_detail {

using nlohmann::json;

// Codes other than 1 and 2, including 0, read as no grain.
const char* grain_text(std::uint8_t grain) { return grain == 1 ? "Length" : grain == 2 ? "Width" : "None"; }

const char* side_kind_key(SideKind kind) {
    switch (kind) {
        case SideKind::LongFront: return "long_front";
        case SideKind::LongBack: return "long_back";
        case SideKind::ShortLeft: return "short_left";
        case SideKind::ShortRight: return "short_right";
    }
    // Reached only by a value outside the four enumerators.
    return "long_front";
}

// The entries of one cut-list row: one per group of its parts machined alike.
void row_entries(const CutListRow& row, std::span<const MachiningGroup> groups, bool full, std::vector<json>& entries) {
    // Five parts in two groups of three and two give two entries with quantities 3 and 2. Each
    // group must hold at least one part, because its first part is read below.
    for (const MachiningGroup& group : groups) {
        json variant = nullptr;
        // The labels are needed only to tell the groups of a split row apart; a row with a single
        // group keeps a null variant.
        if (groups.size() > 1) {
            variant = json::array();
            for (const BuiltPart* part : group) variant.push_back(part->label);
        }
        // The parts of a group are machined alike, so the first one's id and operation count stand
        // for the whole group.
        const BuiltPart& first = *group.front();
        if (full) {
            entries.push_back({{"cabinet", row.cabinet},
                               {"length", number_or_null(row.length)},
                               {"material", row.material},
                               {"name", row.name},
                               {"number", row.mark},
                               {"operations", first.machining.size()},
                               {"panel_id", first.id},
                               {"quantity", group.size()},
                               {"thickness", number_or_null(row.thickness)},
                               {"variant", std::move(variant)},
                               {"width", number_or_null(row.width)}});
        } else {
            // The cells follow the column names given to table_result in list_parts_tool; a cell
            // added or moved here needs the same change there.
            entries.push_back(json::array({first.id, row.cabinet, row.mark, row.name, std::move(variant), group.size(),
                                           number_or_null(row.length), number_or_null(row.width),
                                           number_or_null(row.thickness), row.material, first.machining.size()}));
        }
    }
}

}  // namespace sheet_tools_detail

ToolResult list_parts_tool(App& app, nlohmann::json& arguments) {
    using namespace sheet_tools_detail;
    // Read first, so that a bad detail argument is refused before commit_edit runs.
    const auto detail = detail_arg(arguments);
    if (!detail) return ToolResult::fail(detail.error());
    commit_edit(app);
    const bool full = *detail == DetailLevel::Full;
    std::vector<json> entries;
    // Indexed in step with app.cut_list_rows: groups[r] belongs to row r. The loop therefore runs
    // on an index, and skipped rows still advance it.
    const std::vector<std::vector<MachiningGroup>>& groups = row_machining_groups(app);
    for (std::size_t r = 0; r < app.cut_list_rows.size(); ++r) {
        const CutListRow& row = app.cut_list_rows[r];
        // Excluded rows, rows marked 0 and rows with no part or no group give no entry. This
        // happens before paging, so they do not count in the page's total either.
        if (row.excluded || row.mark == 0 || row.part_ids.empty() || groups[r].empty()) continue;
        row_entries(row, groups[r], full, entries);
    }
    // Paging works on entries, not on cut-list rows: a row split into two groups takes two places,
    // and may be divided between two pages. The default page holds 50 entries.
    auto page = page_rows(std::move(entries), arguments, 50);
    if (!page) return ToolResult::fail(page.error());
    json parts = full ? json(std::move(page->rows))
                      : table_result({"panel_id", "cabinet", "mark", "name", "variant", "quantity", "length", "width",
                                      "thickness", "material", "operations"},
                                     std::move(page->rows));
    return tool_result_json({{"page", std::move(page->page)}, {"parts", std::move(parts)}});
}

ToolResult get_workshop_sheet_tool(App& app, nlohmann::json& arguments) {
    using namespace sheet_tools_detail;
    commit_edit(app);
    const auto id = arguments.is_object() ? arguments.find("panel_id") : arguments.end();
    // The order of these tests matters: the iterator is dereferenced only once the arguments are
    // known to be an object that has the key.
    if (!arguments.is_object() || id == arguments.end() || !id->is_string()) {
        return ToolResult::fail("« panel_id » est obligatoire (voir list_parts).");
    }
    // A reference into the arguments, not a copy, so they must stay unchanged while it is in use.
    const std::string& part_id = id->get_ref<const std::string&>();
    const auto sheet = build_piece_sheets(app.project, app.builds, app.cut_list_rows, part_id);
    if (!sheet) return ToolResult::fail(fill_placeholders("Pièce « {} » introuvable ou non fabriquée.", {part_id}));
    const PieceSheetInfo& info = sheet->info;
    const BuiltPart& part = sheet->part;
    // The layout's drill groups and areas feed machining_lines below, and its scale becomes
    // "print_scale".
    const PieceSheetLayout layout = piece_sheet_page(info, part, 523, 760);

    // The drawing's sides top, bottom, left, right are the part's ends and sides haut, bas, gauche, droite.
    constexpr std::array<const char*, 4> side_keys{"top", "bottom", "left", "right"};
    constexpr std::array<const char*, 4> orientation_keys{"top_edge", "bottom_edge", "left_edge", "right_edge"};
    json edges = json::array();
    json orientation = {{"face1", info.face1_orientation}};
    // One index serves the edge enumeration, the directions, the bands and both key tables, so all
    // of them must keep the order top, bottom, left, right.
    for (std::size_t i = 0; i < 4; ++i) {
        const auto edge = static_cast<PanelEdge>(i);
        // The side's kind is worked out from the part's dimensions as well as its edge, since
        // which sides are the long ones depends on them.
        const SideKind kind = side_kind(edge, part.length, part.width);
        const std::string& in_cabinet = info.edge_directions[i];
        // When the direction in the cabinet is known it leads the label, with the edge name in
        // brackets. Otherwise the edge name leads and the side of the drawing is in brackets, so
        // the label is never left with an empty half.
        const std::string label = in_cabinet.empty()
                                      ? fill_placeholders("{} ({})", {panel_edge_name(kind), panel_side_name(edge)})
                                      : fill_placeholders("{} ({})", {in_cabinet, panel_edge_name(kind)});
        const PieceSheetBand& band = info.edge_bands[i];
        // A side without a band name gives a null "edge". Top and bottom measure the part's width,
        // left and right its length: a part 800 long and 400 wide has 400 on the first two and 800
        // on the others.
        edges.push_back({{"edge", band.band_name ? json{{"name", *band.band_name},
                                                        {"thickness", number_or_null(band.band_thickness)}}
                                                 : json(nullptr)},
                         {"in_cabinet", in_cabinet},
                         {"label", label},
                         {"length", number_or_null(i < 2 ? part.width : part.length)},
                         {"name", side_kind_key(kind)},
                         {"side", side_keys[i]}});
        orientation[orientation_keys[i]] = in_cabinet;
    }
    json operations = json::array();
    for (const MachiningLine& line : machining_lines(part, layout.drill_groups, layout.areas)) {
        const std::array<std::string_view, 9> cells = machining_line_cells(line);
        json operation = json::object();
        // Cells and keys are paired by position, so the key table needs an entry for each of the
        // nine cells, in the same order.
        for (std::size_t c = 0; c < cells.size(); ++c) operation[std::string(machining_line_keys[c])] = cells[c];
        operations.push_back(std::move(operation));
    }
    // The "cut" sizes come from the sheet's info and the "finished" sizes from the part itself, so
    // the two may differ. Absent notes are sent as null rather than left out, which keeps the same
    // keys in each reply.
    const json reply = {
        {"cabinet", info.cabinet_name},
        {"conventions",
         "Cotes en mm depuis le coin bas gauche de la vue de la face indiquée ; face 2 = pièce retournée. "
         "reference_point : « centre » (perçage, découpe ronde) ou « coin bas gauche » (rainure, poche, découpe "
         "rectangulaire)."},
        {"cut",
         {{"length", number_or_null(info.cut_length)},
          {"recut_per_side", number_or_null(info.recut_per_side)},
          {"width", number_or_null(info.cut_width)}}},
        {"edges", std::move(edges)},
        {"finished",
         {{"length", number_or_null(part.length)},
          {"thickness", number_or_null(part.thickness)},
          {"width", number_or_null(part.width)}}},
        {"grain", grain_text(part.grain)},
        {"material", info.material},
        {"name", info.label},
        {"number", info.mark_number},
        {"operations", std::move(operations)},
        {"orientation", std::move(orientation)},
        {"print_scale", scale_label(layout.scale)},
        {"project", info.project_text},
        {"quantity", info.quantity},
        {"variant", info.variant_note ? json(*info.variant_note) : json(nullptr)}};
    return tool_result_json(reply);
}

}  // namespace vq::mcp
