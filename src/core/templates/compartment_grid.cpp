/*
 * Turns the layout arguments into a zone tree of columns and rows. build_compartment_grid checks
 * the counts and sizes, gathers them in a GridContext, and has column_zone stack the cells that
 * compartment_cell makes. Callers count rows from the top while the tree stacks them from the
 * bottom, so sizes, labels and settings must be turned over together. Zones are made with id 0 and
 * numbered once the tree is complete. The first refusal ends the build with its error, and the
 * cabinet itself is only read.
 */
#include "templates/compartment_grid.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "format/language.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "templates/cabinet_templates.h"

namespace vq {

namespace compartment_grid {

// Shared by all cells of one build. It holds the arguments by reference, so it must not outlive
// them.
struct GridContext {
    const CabinetArgs& args;
    std::uint32_t columns = 1;
    std::uint32_t rows = 1;
    std::vector<PartSize> row_sizes;  // from the bottom up
    double compartment_width = 0;
    double depth = 0;
};

// Here row counts from the top, as the list of compartments does, going left to right and then
// down: with 3 columns, column 1 of row 2 has index 7. A cell past the end of the list has no
// settings of its own and uses the general arguments.
Result<Zone> compartment_cell(const GridContext& grid, std::uint32_t column, std::uint32_t row, std::string label) {
    const std::size_t index = static_cast<std::size_t>(row) * grid.columns + column;
    const CompartmentSpec* spec = nullptr;
    if (grid.args.compartments && index < grid.args.compartments->size()) spec = &(*grid.args.compartments)[index];
    Leaf leaf;
    leaf.mobile_shelves =
        (spec && spec->mobile_shelves ? spec->mobile_shelves : grid.args.mobile_shelves).value_or(0);
    // Tested after the cell's own value and the general one are merged, so the limit holds for
    // both.
    if (leaf.mobile_shelves > 30) return std::unexpected(Error{"Disposition : 30 étagères mobiles au plus par compartiment.", {}});
    const std::optional<std::uint32_t> drawers_given =
        spec && spec->drawers ? spec->drawers : grid.args.drawers;
    // No count gives 3 drawers, and a count of 0 is raised to 1.
    const std::uint32_t drawer_count = std::max<std::uint32_t>(1, drawers_given.value_or(3));
    // The cell's own front comes first, then the general one. Without either, giving a drawer
    // count is enough to ask for drawers; with an explicit front such as door, the count has no
    // effect.
    std::string front = spec && spec->front ? *spec->front
                        : grid.args.front  ? *grid.args.front
                        : drawers_given    ? "drawers"
                                           : "open";
    const auto door = [](bool pair) {
        Door d;
        d.double_door = pair;
        d.hinge_side = HingeSide::Right;
        return d;
    };
    if (front == "open") {
        leaf.front.value = LeafFront::Open{};
    } else if (front == "door") {
        leaf.front.value = door(false);
    } else if (front == "double_door") {
        leaf.front.value = door(true);
    } else if (front == "auto") {
        // The one front that depends on the width: a cabinet of 1200 in two columns gives (1200 -
        // 38) / 2 = 581, so a pair of doors.
        leaf.front.value = door(grid.compartment_width > 500);
    } else if (front == "sliding") {
        leaf.front.value = Sliding{.panels = 2, .overlap = 20, .material = {}, .track = {}};
    } else if (front == "drawers") {
        leaf.front.value = std::vector<Drawer>(drawer_count, prefab_drawer(grid.depth));
    } else {
        return std::unexpected(
            Error{"Façade « {} » inconnue : utiliser open, door, double_door, drawers ou sliding.", {front}});
    }
    // The rail is read from the cell's own settings alone, with no general argument behind it, and
    // goes with whichever front was chosen.
    const std::optional<std::string> rail = spec ? spec->rail : std::nullopt;
    if (rail && *rail == "single") {
        leaf.rail = HangingRail{.height = {}, .double_rail = false};
    } else if (rail && *rail == "double") {
        leaf.rail = HangingRail{.height = {}, .double_rail = true};
    } else if (rail && *rail != "none") {
        return std::unexpected(Error{
            "Penderie « {} » inconnue : single (tringle à 1 700 mm), double (1 000 et 2 000 mm) ou none.", {*rail}});
    }
    // The id 0 is provisional; renumber_zones replaces it.
    return make_zone(0, std::move(label), std::move(leaf));
}

std::string numbered(std::string_view pattern, std::uint32_t a) { return fill_placeholders(pattern, {std::to_string(a)}); }

Result<Zone> column_zone(const GridContext& grid, std::uint32_t column) {
    const bool one_column = grid.columns == 1;
    const std::string column_label = one_column ? "Meuble" : numbered("Colonne {}", column + 1);
    // A single row gives the bare leaf, without a split around it; gather_sliding_fronts needs
    // this to find the fronts directly under the root.
    if (grid.rows == 1) return compartment_cell(grid, column, 0, column_label);
    Split split;
    split.axis = SplitAxis::Stacked;
    for (std::uint32_t i = 0; i < grid.rows; ++i) {
        // i climbs from the bottom while labels and settings count from the top: with 3 rows, i =
        // 0 is labelled row 3 and reads settings row 2. row_sizes is already reversed, so it takes
        // i as is.
        const std::uint32_t row_number = grid.rows - i;
        std::string label = one_column ? numbered("Rangée {}", row_number)
                                       : fill_placeholders("Colonne {} – rangée {}", {std::to_string(column + 1),
                                                                                        std::to_string(row_number)});
        Result<Zone> cell = compartment_cell(grid, column, grid.rows - 1 - i, std::move(label));
        if (!cell) return std::unexpected(std::move(cell.error()));
        split.parts.push_back(Part{grid.row_sizes[i], std::move(*cell)});
    }
    return make_zone(0, column_label, std::move(split));
}

// Numbers a zone before its children, with one counter shared by the whole walk. Two columns of
// two rows give root 1, column 2 with cells 3 and 4, then column 5 with cells 6 and 7.
void renumber_from(Zone& zone, std::uint32_t& next) {
    zone.id = next++;
    if (auto* split = std::get_if<Split>(&zone.content)) {
        for (Part& part : split->parts) renumber_from(part.zone, next);
    }
}

// Sliding fronts of a single row of columns become one set of sliding doors
// across the whole cabinet.
void gather_sliding_fronts(Zone& root, std::uint32_t columns) {
    auto* split = std::get_if<Split>(&root.content);
    if (!split) return;
    std::optional<Sliding> first;
    for (Part& part : split->parts) {
        auto* leaf = std::get_if<Leaf>(&part.zone.content);
        if (!leaf) continue;
        if (const auto* sliding = std::get_if<Sliding>(&leaf->front.value)) {
            // The first sliding front found serves as the model for the whole set. It must be
            // copied before the next statement, which replaces the value that the pointer refers
            // to.
            if (!first) first = *sliding;
            leaf->front.value = LeafFront::Open{};
        }
    }
    if (!first) return;
    // One panel per column up to 4: 3 columns give 3 panels, 6 columns give 4.
    first->panels = std::min<std::uint32_t>(columns, 4);
    split->sliding = std::move(first);
}

}  // namespace compartment_grid

// Without a precision, to_chars writes the fewest digits that read back as the same value: 20
// gives "20" and 19.5 gives "19.5". Fixed notation avoids exponents, and 400 characters hold even
// the largest double, which has 309 digits.
std::string shortest_number_text(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "inf" : "-inf");
    std::array<char, 400> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed).ptr;
    return std::string(text.data(), end);
}

// Both bounds are accepted; NaN and infinities are refused.
Result<void> check_range(std::string_view label, double value, double min, double max) {
    if (std::isfinite(value) && value >= min && value <= max) return {};
    return std::unexpected(Error{"{} : {} mm hors de la plage acceptée ({} à {} mm).",
                                 {std::string(translate(label, current_language())), shortest_number_text(value),
                                  shortest_number_text(min), shortest_number_text(max)}});
}

// Tests presence, not value: a count of 0 or an empty list still counts as given.
bool has_layout_args(const CabinetArgs& args) {
    return args.columns || args.rows || args.mobile_shelves || args.drawers || args.front || args.column_widths ||
           args.row_heights || args.compartments;
}

// The last size is always a weight, so the grid fills the space exactly: for n = 3, values 400 and
// 500 give 400, 500 and the rest, and a third value is neither checked nor used. With 400 alone,
// the other two share the rest equally.
Result<std::vector<PartSize>> grid_sizes(std::uint32_t n, const std::optional<std::vector<double>>& values,
                                         std::string_view label) {
    const std::size_t given = values ? values->size() : 0;
    if (given > n) {
        return std::unexpected(Error{"{} : {} valeurs données pour {} compartiments.",
                                     {std::string(translate(label, current_language())), std::to_string(given),
                                      std::to_string(n)}});
    }
    std::vector<PartSize> sizes(n, PartSize{PartSize::Weight{1.0}});
    for (std::size_t i = 0; i < given && i + 1 < n; ++i) {
        const double value = (*values)[i];
        if (auto refused = check_range(label, value, 20, 5000); !refused) return std::unexpected(refused.error());
        sizes[i] = PartSize{PartSize::Fixed{value}};
    }
    return sizes;
}

void renumber_zones(Zone& root) {
    std::uint32_t next = 1;
    compartment_grid::renumber_from(root, next);
}

Result<Zone> build_compartment_grid(const Cabinet& cabinet, const CabinetArgs& args) {
    using namespace compartment_grid;
    const std::uint32_t columns = args.columns.value_or(1);
    const std::uint32_t rows = args.rows.value_or(1);
    // Comes first because the division by columns and the number of cells, at most 240, depend on
    // it.
    if (columns < 1 || columns > 12 || rows < 1 || rows > 20) {
        return std::unexpected(Error{"Disposition : 1 à 12 colonnes et 1 à 20 rangées.", {}});
    }
    const std::size_t cells = static_cast<std::size_t>(columns) * rows;
    if (args.compartments && args.compartments->size() > cells) {
        return std::unexpected(
            Error{"compartments : {} réglages donnés pour {} compartiments ({} colonne(s) × {} rangée(s)).",
                  {std::to_string(args.compartments->size()), std::to_string(cells), std::to_string(columns),
                   std::to_string(rows)}});
    }
    Result<std::vector<PartSize>> column_sizes = grid_sizes(columns, args.column_widths, "Largeur de colonne");
    if (!column_sizes) return std::unexpected(std::move(column_sizes.error()));
    Result<std::vector<PartSize>> row_sizes = grid_sizes(rows, args.row_heights, "Hauteur de rangée");
    if (!row_sizes) return std::unexpected(std::move(row_sizes.error()));
    // Heights are given from the top: 300 and 500 for three rows become rest, 500, 300, so the
    // bottom row takes what is left. This must happen before the list is moved into the context.
    std::ranges::reverse(*row_sizes);
    const GridContext grid{args, columns, rows, std::move(*row_sizes), (cabinet.width - 38) / columns, cabinet.depth};

    Zone root;
    // With one column its zone is the root itself; a column width is then counted but has no
    // effect.
    if (columns == 1) {
        Result<Zone> column = column_zone(grid, 0);
        if (!column) return column;
        root = std::move(*column);
    } else {
        Split split;
        split.axis = SplitAxis::SideBySide;
        for (std::uint32_t c = 0; c < columns; ++c) {
            Result<Zone> column = column_zone(grid, c);
            if (!column) return column;
            split.parts.push_back(Part{(*column_sizes)[c], std::move(*column)});
        }
        root = make_zone(0, "Meuble", std::move(split));
        // With several rows each column is a split of its own, and sliding fronts stay on their
        // cells.
        if (rows == 1) gather_sliding_fronts(root, columns);
    }
    // Must follow assembly, as every zone still has id 0 until here.
    renumber_zones(root);
    return root;
}

}  // namespace vq
