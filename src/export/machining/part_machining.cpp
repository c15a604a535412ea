/*
 * Turns the machining entries of built parts into one record per machined face. Cut-list rows are
 * grouped by item name, and each part id of a row is looked up among the item's parts and given a
 * name and a number. The part's entries are then sorted into two face lists, ordered by kind, and
 * moved to the origin of the cut piece before they are stored. Edge holes and inclined entries
 * have no face of their own here and always go with face 1.
 */
#include "export/machining/part_machining.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "construction/panel.h"
#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace part_machining {

// Pockets and cut-outs are milled first, then the holes, the edge holes, the
// grooves and last what the router does not do.
int rank(const MachiningOp& op) {
    // Indexed by the variant's alternative, so a new or reordered alternative in MachiningOp needs
    // the same change here; a missing entry would be read past the end of the array.
    constexpr int ranks[] = {1, 2, 3, 0, 0, 4};  // in the order of the variant
    return ranks[op.value.index()];
}

struct FaceLists {
    std::vector<MachiningOp> face1;
    std::vector<MachiningOp> face2;
};

// Face 0 goes to the face 1 list and face 1 to the face 2 list; another face or an unknown kind
// adds nothing. A groove runs along the longer side with the shorter one as its width: an area at
// (10, 20) of 100 × 8 becomes a line from (10, 24) to (110, 24), 8 wide. A square one runs along
// x.
void add_area(const AreaMachining& area, FaceLists& lists) {
    std::vector<MachiningOp>* list = area.face == 0 ? &lists.face1 : area.face == 1 ? &lists.face2 : nullptr;
    if (!list) return;
    const double x = area.start_u;
    const double y = area.start_v;
    const double w = area.extent_u;
    const double h = area.extent_v;
    std::vector<Point2> corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    switch (area.kind) {
        case 0:
            if (w >= h)
                list->push_back({MachiningOp::Groove{area.label, {x, y + h / 2}, {x + w, y + h / 2}, h, area.depth}});
            else
                list->push_back({MachiningOp::Groove{area.label, {x + w / 2, y}, {x + w / 2, y + h}, w, area.depth}});
            break;
        case 1:
        case 2: list->push_back({MachiningOp::Pocket{area.label, std::move(corners), area.depth}}); break;
        case 3: list->push_back({MachiningOp::CutOut{area.label, std::move(corners)}}); break;
        default: break;
    }
}

// Edges 0 and 1 are the ends across x, so the position along them is y; on the two sides it is x.
// The other coordinate is dropped.
MachiningOp::EdgeHole edge_hole(const std::string& label, std::uint8_t edge, double x, double y, double z,
                                double diameter, double depth) {
    return {label, edge, edge <= 1 ? y : x, z, diameter, depth};
}

void add_drilling(const Drilling& drilling, FaceLists& lists) {
    if (drilling.face <= 1) {
        MachiningOp::Hole hole{drilling.label, drilling.u, drilling.v, drilling.diameter, drilling.depth};
        (drilling.face == 0 ? lists.face1 : lists.face2).push_back({std::move(hole)});
        return;
    }
    // Faces 2 to 5 become edges 0 to 3, so face 4 is the side at y = 0. Higher values are dropped
    // before the subtraction.
    if (drilling.face > 5) return;
    const auto edge = static_cast<std::uint8_t>(drilling.face - 2);
    lists.face1.push_back(
        {edge_hole(drilling.label, edge, drilling.u, drilling.v, drilling.level, drilling.diameter, drilling.depth)});
}

// The slot length of a 3-D entry is the cutter's diameter: 0 for a drill.
void add_angled(const AngledMachining& angled, FaceLists& lists) {
    const double dx = angled.dir_u;
    const double dy = angled.dir_v;
    const double dz = angled.dir_n;
    const double slot_length = angled.cutter_diameter;
    // Only a drill lying flat in the part's plane becomes an edge hole; a tilt or a slot length
    // keeps the entry inclined. The larger direction component picks the edge, a tie going to x:
    // direction (0, -1, 0) enters from the side at y = width, edge 3.
    if (!angled.inclined && angled.angle < 0.5 && std::fabs(dz) < 1e-6 && !(slot_length > 0)) {
        std::uint8_t edge = 0;
        if (std::fabs(dx) >= std::fabs(dy))
            edge = dx > 0 ? 0 : 1;
        else
            edge = dy > 0 ? 2 : 3;
        lists.face1.push_back(
            {edge_hole(angled.label, edge, angled.u, angled.v, angled.level, angled.tool_size, angled.depth)});
        return;
    }
    lists.face1.push_back({MachiningOp::Inclined{angled.label,
                                                 {angled.u, angled.v, angled.level},
                                                 {dx, dy, dz},
                                                 angled.tool_size,
                                                 slot_length,
                                                 angled.depth,
                                                 angled.angle,
                                                 angled.inclined}});
}

FaceLists face_lists(const BuiltPart& part) {
    FaceLists lists;
    for (const Machining& entry : part.machining) {
        if (const auto* area = std::get_if<AreaMachining>(&entry))
            add_area(*area, lists);
        else if (const auto* drilling = std::get_if<Drilling>(&entry))
            add_drilling(*drilling, lists);
        else
            add_angled(std::get<AngledMachining>(entry), lists);
    }
    const auto by_rank = [](const MachiningOp& a, const MachiningOp& b) { return rank(a) < rank(b); };
    // The sort must be stable: operations of equal rank, such as a pocket and a cut-out, keep the
    // order of the part's entries.
    std::stable_sort(lists.face1.begin(), lists.face1.end(), by_rank);
    std::stable_sort(lists.face2.begin(), lists.face2.end(), by_rank);
    return lists;
}

// Characters that a file name cannot hold.
std::string record_name(std::string_view piece, std::uint32_t sequence, std::uint8_t face) {
    std::string name = fill_placeholders("{}_{}_f{}", {piece, std::to_string(sequence), std::to_string(face)});
    // Runs on the finished name and replaces byte for byte: piece "Joue 1/2", number 12, face 1
    // gives "Joue 1_2_12_f1". Accented letters survive, as UTF-8 uses no ASCII byte inside them.
    for (char& c : name)
        if (std::string_view("\"*/\\:<>?|").find(c) != std::string_view::npos) c = '_';
    return name;
}

void shift(Point2& p, double ox, double oy) {
    p.x -= ox;
    p.y -= oy;
}

// Into [low, high], also when high is below low or a bound is not a number.
double clamp_into(double value, double low, double high) {
    // std::clamp is undefined when low exceeds high. Here high wins, so 5 in [0, -2] gives -2, and
    // a NaN bound fails its comparison and has no effect.
    return std::min(std::max(value, low), high);
}

void shift_origin(MachiningOp& op, double ox, double oy, double length, double width) {
    std::visit(
        [&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, MachiningOp::Hole>) {
                o.x -= ox;
                o.y -= oy;
            } else if constexpr (std::is_same_v<T, MachiningOp::EdgeHole>) {
                // An edge hole has a single position in the plane, y on the two ends and x on the
                // sides, so it takes only the matching offset.
                o.along -= o.edge <= 1 ? oy : ox;
            } else if constexpr (std::is_same_v<T, MachiningOp::Groove>) {
                shift(o.start, ox, oy);
                shift(o.end, ox, oy);
            } else if constexpr (std::is_same_v<T, MachiningOp::Pocket> || std::is_same_v<T, MachiningOp::CutOut>) {
                for (Point2& p : o.corners) shift(p, ox, oy);
            } else {
                // Inclined entry points are the only ones held within the part: with an offset of
                // 1, a point at x = 0 would land at -1 and is put back to 0.
                o.point[0] = clamp_into(o.point[0] - ox, 0, length);
                o.point[1] = clamp_into(o.point[1] - oy, 0, width);
            }
        },
        op.value);
}

// Holds references and a view, so it must not outlive the item, part and piece name it was made
// from; the record copies what it keeps.
struct RecordSource {
    std::string_view project;
    const CabinetBuild& item;
    const BuiltPart& part;
    const std::string& piece;
    std::uint32_t sequence = 0;
    std::uint32_t row_number = 0;
};

PartMachining make_part_machining(const RecordSource& source, std::uint8_t face, std::vector<MachiningOp> operations,
                                  EdgeBands edges) {
    const BuiltPart& part = source.part;
    PartMachining record;
    record.name = record_name(source.piece, source.sequence, face);
    record.project = std::string(source.project);
    record.cabinet = source.item.name;
    record.piece = source.piece;
    record.material = part.material;
    const auto [length, width] = panel_bounding_size(part);
    record.length = length;
    record.width = width;
    // The oversize applies to rectangles only. It has to be added before the operations are
    // shifted, because the clamping there uses the record's final length and width.
    if (!part.outline) {
        record.length += part.cut_oversize;
        record.width += part.cut_oversize;
    }
    // The Bas allowance is taken off x and the Gauche allowance off y. The operations and the
    // outline get the same shift and so stay aligned: with 0.8 on Bas, a hole at x = 37 moves to
    // 36.2.
    const double ox = part.band_allowance[static_cast<std::size_t>(PartSide::Bas)];
    const double oy = part.band_allowance[static_cast<std::size_t>(PartSide::Gauche)];
    for (MachiningOp& op : operations) shift_origin(op, ox, oy, record.length, record.width);
    record.operations = std::move(operations);
    if (part.outline) {
        std::vector<Point2> outline = cut_outline(part);
        for (Point2& p : outline) shift(p, ox, oy);
        record.outline = std::move(outline);
    }
    record.edges = std::move(edges);
    record.thickness = part.thickness;
    record.item_number = source.item.cabinet_id;
    record.sequence = source.sequence;
    record.row_number = source.row_number;
    record.face = face;
    return record;
}

void add_part_records(const RecordSource& source, std::vector<PartMachining>& out) {
    FaceLists lists = face_lists(source.part);
    // Worked out before the lists are moved from. A part without operations still gets one empty
    // record with face 0, so that it appears in the results; a part with face 1 operations only
    // gets no face 0 record.
    const bool none = lists.face1.empty() && lists.face2.empty();
    if (!lists.face2.empty() || none)
        out.push_back(make_part_machining(source, 0, std::move(lists.face2), source.part.edges));
    if (!lists.face1.empty()) out.push_back(make_part_machining(source, 1, std::move(lists.face1), source.part.edges));
}

}  // namespace part_machining

const std::string& operation_label(const MachiningOp& op) {
    // The explicit reference return type matters: without it the lambda would return a copy and
    // the caller would get a dangling reference. The label lives as long as the operation.
    return std::visit([](const auto& o) -> const std::string& { return o.label; }, op.value);
}

std::vector<PartMachining> part_machining_list(std::string_view project_name, std::span<const CabinetBuild> items,
                                               std::span<const CutListRow> rows) {
    namespace pm = part_machining;
    // The numbered rows of each built-item name, in list order.
    std::unordered_map<std::string_view, std::vector<const CutListRow*>> rows_by_item;
    for (const CutListRow& row : rows)
        if (!row.excluded) rows_by_item[row.cabinet].push_back(&row);
    // This row name is compared in the current language, so it matches only rows named in that
    // language. Their parts go by their own labels instead of the row's name.
    const std::string side_rows(translate("Joue [droite, gauche]", current_language()));

    std::vector<PartMachining> records;
    std::unordered_map<std::string_view, std::uint32_t> free_item_counters;
    for (const CabinetBuild& item : items) {
        if (item.parts.empty()) continue;
        const auto found = rows_by_item.find(item.name);
        if (found == rows_by_item.end()) continue;
        const bool free_item = item.cabinet_id >= kFreeItemIdBase;
        std::uint32_t counter = 0;
        // Free items of one name carry on from the last number used: if the first ends at 3, the
        // next starts at 4.
        if (free_item) {
            const auto earlier = free_item_counters.find(item.name);
            if (earlier != free_item_counters.end()) counter = earlier->second;
        }
        std::unordered_map<std::string_view, const BuiltPart*> parts_by_id;
        // If two parts share an id, the first one is kept.
        for (const BuiltPart& part : item.parts) parts_by_id.emplace(part.id, &part);
        for (const CutListRow* row : found->second) {
            // k counts every id of the row, while the counter grows only for parts found in this
            // item. With three ids of which the second is not found, the pieces end in _1 and _3
            // but are numbered 1 and 2.
            std::uint32_t k = 0;
            for (const std::string& id : row->part_ids) {
                ++k;
                const auto part = parts_by_id.find(id);
                if (part == parts_by_id.end()) continue;
                ++counter;
                std::string piece;
                if (row->name == side_rows)
                    piece = part->second->label;
                else if (row->quantity >= 2)
                    piece = fill_placeholders("{}_{}", {std::string_view(row->name), std::to_string(k)});
                else
                    piece = row->name;
                pm::add_part_records({project_name, item, *part->second, piece, counter, row->mark}, records);
            }
        }
        if (free_item) free_item_counters[item.name] = counter;
    }
    return records;
}

std::vector<std::string_view> row_edge_band_names(std::span<const CutListRow> rows) {
    std::vector<std::string_view> names;
    // The inner loop goes over pointers because a list of the optionals themselves would hold
    // copies, and the returned views would outlive them.
    for (const CutListRow& row : rows)
        for (const std::optional<std::string>* band : {&row.edges.haut, &row.edges.bas, &row.edges.gauche, &row.edges.droite})
            if (*band) names.push_back(**band);
    return names;
}

}  // namespace vq
