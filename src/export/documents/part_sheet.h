#pragma once
// The part sheet of one machining group: the parts of one cabinet that share
// a cut-list row and are machined exactly alike. The record holds what the
// sheet shows beside the part (row, edge bands, orientation, quantity…) and a
// copy of the part; the drawing and the machining table read it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/built_part.h"

namespace vq {

struct CabinetBuild;
struct CutListRow;
struct EdgeMaterial;
struct Project;

struct PieceSheetBand {
    std::optional<std::string> band_name;  // none for an edge without band
    double band_thickness = 0;             // of the library's first band of that name; 0 when none
};

struct PieceSheetInfo {
    bool is_mobile_shelf = false;  // the group's first part is a mobile shelf
    double shelf_play = 0;         // the cabinet's play per side of its mobile shelves
    std::string label;             // the row's designation
    std::string cabinet_name;      // the row's cabinet text
    std::string material;          // the row's material in the current language
    std::array<std::string, 4> edge_directions;  // by edge (haut, bas, gauche, droite): the room direction it faces
    std::string face1_orientation;               // where face 1 looks; may be empty
    std::string project_text;                    // the "Projet" cell
    std::string date_text;                       // the "Date" cell, filled by the caller that prints
    std::optional<std::string> variant_note;     // when the row's parts of the cabinet form two groups or more
    std::array<PieceSheetBand, 4> edge_bands;    // by edge: haut, bas, gauche, droite
    double cut_length = 0;                       // the row's cutting sizes, oversize included
    double cut_width = 0;
    double recut_per_side = 0;
    std::uint32_t mark_number = 0;
    std::uint32_t quantity = 0;  // parts in the group
};

struct PieceSheet {
    PieceSheetInfo info;
    BuiltPart part;
};

// Parts of one cabinet machined alike, in the cabinet's order.
using MachiningGroup = std::vector<const BuiltPart*>;

// The sheet of the part with that identifier: the first cabinet holding it,
// the first row not excluded from production that lists it, and the group of
// that row's parts of the cabinet that holds it. `part` is the asked part;
// `project_text` is filled, `date_text` left empty. None when no cabinet holds
// the part or no such row lists it.
std::optional<PieceSheet> build_piece_sheets(const Project& project, std::span<const CabinetBuild> cabinets,
                                             std::span<const CutListRow> cut_list, std::string_view part_id);

// For each cut-list row, the index of the first of `builds` holding one of
// its parts, or `builds.size()` when none does: each part is looked up once,
// rather than every row searching every build.
std::vector<std::size_t> row_holders(std::span<const CutListRow> rows, std::span<const CabinetBuild> builds);

// The machining groups of the cabinet's parts whose identifier is listed, in
// the order of their first parts: a part joins the first group whose
// machining key equals its own, else opens a new group. Each listed part's
// key is built once.
std::vector<MachiningGroup> part_sheet_key(std::span<const std::string> part_ids, std::span<const BuiltPart> parts);

// The machining groups (`part_sheet_key`) of each cut-list row's parts in the
// build that holds the row (`row_holders`), in row order; none for a row no
// build holds.
std::vector<std::vector<MachiningGroup>> cut_list_machining_groups(std::span<const CutListRow> rows,
                                                                   std::span<const CabinetBuild> builds);

// What the sheet of a group shows beside the part; the group is not empty.
// `project_text` and `date_text` are left empty.
PieceSheetInfo piece_sheet_info(const CutListRow& row, std::span<const BuiltPart* const> group,
                                std::size_t group_count, const CabinetBuild& cabinet,
                                std::span<const EdgeMaterial> edge_bands);

// The edge's room direction when known, else its plain word: "haut", "bas",
// "gauche" or "droit". `side` is an edge.
std::string edge_direction_word(const PieceSheetInfo& info, PartSide side);

// The sheets' project text: the trimmed project reference, " — " and the
// project name; the name alone when the reference is blank.
std::string piece_sheet_project_text(const Project& project);

// The rows of a cut list that list each part identifier, rows excluded from
// production and rows without parts left out. Views into the rows.
using PartRowIndex = std::unordered_map<std::string_view, std::vector<std::size_t>>;
PartRowIndex part_row_index(std::span<const CutListRow> cut_list);

// The sheets of one built item in print order: by the cut-list rows it has
// parts in, in list order, and within a row by machining group, each sheet
// holding the group's first part. `project_text` is filled. Every part's key
// is built once, so that printing the sheets of a whole project stays linear
// in its parts.
std::vector<PieceSheet> item_piece_sheets_of(const Project& project, const CabinetBuild& item,
                                             std::span<const CutListRow> cut_list, const PartRowIndex& index);

// The sheets of every built item, item by item.
std::vector<PieceSheet> project_piece_sheets(const Project& project, std::span<const CabinetBuild> items,
                                             std::span<const CutListRow> cut_list);

}  // namespace vq
