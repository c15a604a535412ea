/*
 * Makes the data of the part sheets from the cut list's rows and the built cabinets. The parts of
 * a row are split into groups of equal machining, and each group is described by its first part.
 * One path finds the sheet of a single part asked for by id; the other makes the sheets of whole
 * items, through an index from part id to rows that saves searching the cut list again for each
 * part. Groups hold pointers into the builds, which must outlive them and stay unmoved.
 */
#include "export/documents/part_sheet.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "export/documents/document_text.h"
#include "export/documents/machining_key.h"
#include "export/documents/part_orientation.h"
#include "format/text_ops.h"
#include "format/unicode.h"
#include "i18n/compound.h"
#include "model/cabinet_build.h"
#include "model/materials.h"
#include "model/project.h"
#include "nesting/cut_list.h"

namespace vq {

namespace part_sheet {

// A part's sorted codes in one text, each preceded by its length, so that two
// texts are equal exactly when the code lists are.
std::string packed_key(const BuiltPart& part) {
    // The codes "ab" and "c" pack to "2:ab1:c", while "a" and "bc" pack to "1:a2:bc"; without the
    // lengths both would read "abc".
    std::string packed;
    for (const std::string& code : machining_key(part)) {
        packed += std::to_string(code.size());
        packed += ':';
        packed += code;
    }
    return packed;
}

// Groups parts, given in the cabinet's order, by their machining keys.
class Grouping {
public:
    void add(const BuiltPart& part) { add(part, packed_key(part)); }
    void add(const BuiltPart& part, const std::string& key) {
        // The map keeps a position in `groups_`, not a pointer, so it stays right when the vector
        // grows. A new key takes the next position, which leaves the groups in the order their
        // first parts came.
        const auto [at, added] = group_of_key_.try_emplace(key, groups_.size());
        if (added) groups_.emplace_back();
        groups_[at->second].push_back(&part);
    }
    // Ends the grouping: the map still holds positions in the vector moved away, so nothing may be
    // added afterwards.
    std::vector<MachiningGroup> take() { return std::move(groups_); }

private:
    std::unordered_map<std::string, std::size_t> group_of_key_;
    std::vector<MachiningGroup> groups_;
};

// The group must hold at least one part, whose bands, hinge side and role stand for all of them.
// `project_text` is left for the caller to fill in.
PieceSheetInfo group_info(const CutListRow& row, std::span<const BuiltPart* const> group, std::size_t group_count,
                          const CabinetBuild& cabinet, std::span<const EdgeMaterial> edge_bands,
                          const PartOrientation& orientation) {
    const BuiltPart& first = *group.front();
    PieceSheetInfo info;
    info.label = row.name;
    info.cabinet_name = row.cabinet;
    info.mark_number = row.mark;
    info.cut_length = row.cut_length;
    info.cut_width = row.cut_width;
    info.recut_per_side = row.recut_oversize;
    info.material = translate_compound(row.material, current_language());

    const auto names = edge_band_sides(first.edges);
    for (std::size_t side = 0; side < 4; ++side) {
        PieceSheetBand& band = info.edge_bands[side];
        band.band_name = *names[side];
        if (!band.band_name) continue;
        const auto found = std::find_if(edge_bands.begin(), edge_bands.end(),
                                        [&](const EdgeMaterial& m) { return m.name == *band.band_name; });
        // A band whose name is not in the library keeps its name on the sheet, with the thickness
        // left at its default.
        if (found != edge_bands.end()) band.band_thickness = found->thickness;
    }

    info.edge_directions = orientation.edge_directions;
    info.face1_orientation = orientation.face1_orientation;

    // A row with a single group needs no note, as there is no other sheet of the same row to tell
    // it from. The hinge words are added only for the values 0 and 1.
    if (group_count >= 2) {
        std::vector<std::string> labels;
        labels.reserve(group.size());
        for (const BuiltPart* p : group) labels.push_back(p->label);
        dedup_strings(labels);
        std::string note = join_with_separator(labels, ", ");
        if (first.hinge_side == 0 || first.hinge_side == 1) {
            note += ", ";
            note += document_text(first.hinge_side == 0 ? "charnières à gauche" : "charnières à droite");
        }
        info.variant_note = std::move(note);
    }

    info.is_mobile_shelf = first.role == PartRole::MobileShelf;
    info.shelf_play = cabinet.shelf_side_play;
    // Counts the parts of this group, not the row's quantity: a row of four parts split three and
    // one gives sheets of 3 and 1.
    info.quantity = static_cast<std::uint32_t>(group.size());
    return info;
}

bool lists(const CutListRow& row, std::string_view id) {
    return std::find(row.part_ids.begin(), row.part_ids.end(), id) != row.part_ids.end();
}

}  // namespace part_sheet

std::vector<MachiningGroup> part_sheet_key(std::span<const std::string> part_ids, std::span<const BuiltPart> parts) {
    // The set holds views of the caller's id strings. Groups follow the order of `parts`, not that
    // of the ids, and an id without a part here is passed over.
    const std::unordered_set<std::string_view> listed(part_ids.begin(), part_ids.end());
    part_sheet::Grouping grouping;
    for (const BuiltPart& part : parts) {
        if (listed.contains(part.id)) grouping.add(part);
    }
    return grouping.take();
}

// Works out the cabinet's centre from all its parts at each call; a loop over many groups should
// pass a ready orientation to `group_info` instead, as `item_piece_sheets_of` does.
PieceSheetInfo piece_sheet_info(const CutListRow& row, std::span<const BuiltPart* const> group,
                                std::size_t group_count, const CabinetBuild& cabinet,
                                std::span<const EdgeMaterial> edge_bands) {
    return part_sheet::group_info(row, group, group_count, cabinet, edge_bands,
                                  part_orientation(*group.front(), cabinet));
}

std::string edge_direction_word(const PieceSheetInfo& info, PartSide side) {
    const auto index = static_cast<std::size_t>(side);
    // The side's numeric value is the index, so the edges of PartSide must keep the order of
    // `edge_directions`. An oblique edge, whose direction is empty, falls back to the plain edge
    // name.
    if (index < 4 && !info.edge_directions[index].empty()) return info.edge_directions[index];
    switch (side) {
        case PartSide::Haut: return document_text("haut");
        case PartSide::Bas: return document_text("bas");
        case PartSide::Gauche: return document_text("gauche");
        default: return document_text("droit");
    }
}

std::string piece_sheet_project_text(const Project& project) {
    // A reference of white space alone counts as none; " R12 " with a project "Cuisine" gives "R12
    // — Cuisine".
    const std::string_view reference = trim_white_space(project.info.reference);
    if (reference.empty()) return project.name;
    std::string text(reference);
    text += " — ";
    text += project.name;
    return text;
}

std::vector<std::size_t> row_holders(std::span<const CutListRow> rows, std::span<const CabinetBuild> builds) {
    std::unordered_map<std::string_view, std::size_t> first_build;
    for (std::size_t b = 0; b < builds.size(); ++b) {
        // Builds are visited in rising order and `try_emplace` keeps the first entry, so an id
        // found in several builds belongs to the earliest.
        for (const BuiltPart& part : builds[b].parts) first_build.try_emplace(part.id, b);
    }
    // `builds.size()` stands for "no holder". Being above every real position, it gives way to the
    // first one found: a row with parts in builds 2 and 1 ends with 1.
    std::vector<std::size_t> holders(rows.size(), builds.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const std::string& id : rows[r].part_ids) {
            if (const auto found = first_build.find(id); found != first_build.end()) {
                holders[r] = std::min(holders[r], found->second);
            }
        }
    }
    return holders;
}

std::vector<std::vector<MachiningGroup>> cut_list_machining_groups(std::span<const CutListRow> rows,
                                                                   std::span<const CabinetBuild> builds) {
    const std::vector<std::size_t> holders = row_holders(rows, builds);
    std::vector<std::vector<MachiningGroup>> groups(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Only the holder's parts are grouped, even when the row also lists parts of later builds.
        // A row without a holder keeps an empty list, so the result still lines up with `rows`.
        if (holders[r] != builds.size()) groups[r] = part_sheet_key(rows[r].part_ids, builds[holders[r]].parts);
    }
    return groups;
}

// Takes the first cabinet that has the part and the first row not excluded that lists it; when
// either is lacking there is no sheet.
std::optional<PieceSheet> build_piece_sheets(const Project& project, std::span<const CabinetBuild> cabinets,
                                             std::span<const CutListRow> cut_list, std::string_view part_id) {
    const CabinetBuild* cabinet = nullptr;
    for (const CabinetBuild& c : cabinets) {
        const auto found =
            std::find_if(c.parts.begin(), c.parts.end(), [&](const BuiltPart& p) { return p.id == part_id; });
        if (found != c.parts.end()) {
            cabinet = &c;
            break;
        }
    }
    if (cabinet == nullptr) return std::nullopt;
    const auto row = std::find_if(cut_list.begin(), cut_list.end(), [&](const CutListRow& r) {
        return !r.excluded && part_sheet::lists(r, part_id);
    });
    if (row == cut_list.end()) return std::nullopt;

    const std::vector<MachiningGroup> groups = part_sheet_key(row->part_ids, cabinet->parts);
    for (const MachiningGroup& group : groups) {
        const auto asked =
            std::find_if(group.begin(), group.end(), [&](const BuiltPart* p) { return p->id == part_id; });
        if (asked == group.end()) continue;
        // The sheet carries a copy of the part asked for, while its texts come from the first part
        // of the group.
        PieceSheet sheet{piece_sheet_info(*row, group, groups.size(), *cabinet, project.library.edges), **asked};
        sheet.info.project_text = piece_sheet_project_text(project);
        return sheet;
    }
    return std::nullopt;
}

PartRowIndex part_row_index(std::span<const CutListRow> cut_list) {
    PartRowIndex index;
    for (std::size_t r = 0; r < cut_list.size(); ++r) {
        if (cut_list[r].excluded) continue;
        for (const std::string& id : cut_list[r].part_ids) {
            std::vector<std::size_t>& rows = index[id];
            // Rows are visited in rising order, so a repeated id within one row can only match the
            // last entry; checking that one is enough to list each row once.
            if (rows.empty() || rows.back() != r) rows.push_back(r);
        }
    }
    return index;
}

// `index` must have been made from this same `cut_list`, since its row numbers are used to read
// it.
std::vector<PieceSheet> item_piece_sheets_of(const Project& project, const CabinetBuild& item,
                                             std::span<const CutListRow> cut_list, const PartRowIndex& index) {
    // (row, part) pairs in row order, the item's order kept within a row;
    // the key of a part listed in several rows is built once.
    std::vector<std::pair<std::size_t, const BuiltPart*>> placed;
    std::vector<std::string> keys(item.parts.size());
    for (std::size_t p = 0; p < item.parts.size(); ++p) {
        const auto found = index.find(item.parts[p].id);
        if (found == index.end()) continue;
        keys[p] = part_sheet::packed_key(item.parts[p]);
        for (const std::size_t r : found->second) placed.emplace_back(r, &item.parts[p]);
    }
    // With part A in row 1 and part B in rows 0 and 1, the pairs (1,A), (0,B), (1,B) become (0,B),
    // (1,A), (1,B). An unstable sort could change which part comes first in a group and so
    // describes it.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<PieceSheet> sheets;
    if (placed.empty()) return sheets;
    const std::string project_text = piece_sheet_project_text(project);
    const std::array<double, 3> centre = parts_centre(item);
    // No step in the loop's head: the inner loop moves `at` past the whole run of row `r`, and by
    // at least one pair.
    for (std::size_t at = 0; at < placed.size();) {
        const std::size_t r = placed[at].first;
        part_sheet::Grouping grouping;
        for (; at < placed.size() && placed[at].first == r; ++at) {
            const BuiltPart& part = *placed[at].second;
            // The pointer's distance from the start of `item.parts` is the part's position, which
            // is also that of its key.
            grouping.add(part, keys[static_cast<std::size_t>(&part - item.parts.data())]);
        }
        const std::vector<MachiningGroup> groups = grouping.take();
        for (const MachiningGroup& group : groups) {
            const PartOrientation orientation = part_orientation(*group.front(), item.parts.size(), centre);
            PieceSheet sheet{part_sheet::group_info(cut_list[r], group, groups.size(), item, project.library.edges,
                                                    orientation),
                             *group.front()};
            sheet.info.project_text = project_text;
            sheets.push_back(std::move(sheet));
        }
    }
    return sheets;
}

std::vector<PieceSheet> project_piece_sheets(const Project& project, std::span<const CabinetBuild> items,
                                             std::span<const CutListRow> cut_list) {
    const PartRowIndex index = part_row_index(cut_list);
    std::vector<PieceSheet> sheets;
    for (const CabinetBuild& item : items) {
        // Sheets come item by item, then by row. A row with parts in two items gives sheets under
        // both, each counting its own item's parts.
        std::vector<PieceSheet> of_item = item_piece_sheets_of(project, item, cut_list, index);
        sheets.insert(sheets.end(), std::make_move_iterator(of_item.begin()), std::make_move_iterator(of_item.end()));
    }
    return sheets;
}

}  // namespace vq
