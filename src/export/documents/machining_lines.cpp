/*
 * Flattens the machining of one part into table lines, in three passes that share one rule for
 * which sides are measured in a mirrored view. Areas and drill groups arrive already marked, while
 * the inclined operations are fetched from the part here and numbered after them. Lengths, numbers
 * and wording are formatted at this point, in the current language, so the callers receive
 * finished text.
 */
#include "export/documents/machining_lines.h"

#include <utility>

#include "export/documents/document_text.h"
#include "export/documents/part_orientation.h"
#include "export/documents/part_sheet_sections.h"
#include "format/lengths.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"

namespace vq {

// The views point into `line`, which must outlive them. Their order must stay that of
// `machining_line_keys` and of the table's titles.
std::array<std::string_view, 9> machining_line_cells(const MachiningLine& line) {
    return {line.mark, line.operation, line.face, line.x, line.y, line.size, line.depth, line.in_thickness,
            line.reference_point};
}

std::vector<MachiningLine> machining_lines(const BuiltPart& part, std::span<const DrillGroup> drill_groups,
                                           std::span<const MachiningArea> areas) {
    const Language language = current_language();
    const double l = part.width;
    // Worked out from the given groups and areas, so passing other ones than the drawing used
    // could put X in a different view from the one drawn.
    const SheetFaces faces = sheet_faces(drill_groups, areas);
    const bool only_face2 = faces.face2 && !faces.face1;
    // Face2 is measured mirrored and Face1 never is. An edge follows the view that shows it:
    // mirrored only when Face2 is the sole face with machining.
    const auto mirrored = [&](PartSide side) {
        if (side == PartSide::Face2) return true;
        if (side == PartSide::Face1) return false;
        return only_face2;
    };
    std::vector<MachiningLine> lines;

    for (const MachiningArea& a : areas) {
        // The reference is either the centre or a corner, as `ref.centre` says, and the last
        // column must name the same point that X and Y were taken from.
        const AreaReference ref = area_reference(a, l, mirrored(a.side));
        MachiningLine line;
        line.mark = a.mark;
        line.operation = fill_placeholders(
            "{} ({})", {translate_compound(a.label, language), document_text(area_kind_word(a.kind))});
        line.face = with_capital_first(edge_or_end_name(a.side, part.length, l));
        line.x = format_rounded_length(ref.x);
        line.y = format_rounded_length(ref.y);
        line.size = fill_placeholders("{} × {}", {format_rounded_length(a.width), format_rounded_length(a.height)});
        line.depth = format_number(a.depth);
        line.reference_point = document_text(ref.centre ? "centre" : "coin bas gauche");
        lines.push_back(std::move(line));
    }

    const std::string centre = document_text("centre");
    for (const DrillGroup& g : drill_groups) {
        const bool face = g.side == PartSide::Face1 || g.side == PartSide::Face2;
        std::string operation = translate_compound(g.label, language);
        // Only edges can carry the mitre note; a group on a face skips the test.
        if (!face && on_slanted_edge(part, g.side))
            operation = translate_and_fill("{} — chant en onglet", {operation});
        // The side starts its cell.
        const std::string side_name =
            with_capital_first(face ? part_side_name(g.side) : edge_or_end_name(g.side, part.length, l));
        const std::string size = fill_placeholders("Ø{}", {format_number(g.diameter)});
        const std::string depth = format_number(g.depth);
        // A face hole counts as through from 0.01 below the thickness, which absorbs rounding: in
        // an 18 mm part 17.995 is through and 17.9 is not. Edge holes leave this text empty and
        // show their distance from F1 instead.
        const std::string through = face && g.depth >= part.thickness - 0.01 ? document_text("débouchant") : "";
        // Every position gives a line of its own under the group's mark; the texts computed above
        // are the same for all of them.
        for (const auto& p : g.positions) {
            MachiningLine line;
            line.mark = g.mark;
            line.operation = operation;
            line.face = side_name;
            // Mirroring turns X around the part's width: with a width of 600, a hole stored at 100
            // reads 500 on Face2. Y is the same in both views.
            line.x = format_rounded_length(mirrored(g.side) ? l - p[0] : p[0]);
            line.y = format_rounded_length(p[1]);
            line.size = size;
            line.depth = depth;
            line.in_thickness = face ? through : translate_and_fill("{} de F1", {format_rounded_length(p[2])});
            line.reference_point = centre;
            lines.push_back(std::move(line));
        }
    }

    // The second argument is the count of marks already used: 3 groups and 2 areas pass 5.
    for (const InclinedOperation& op : inclined_operations(part, drill_groups.size() + areas.size())) {
        const double angle = joint_plane_angle(op);
        std::string operation =
            translate_and_fill("{} ({}, plan de joint à {}°)",
                               {translate_compound(op.name, language),
                                document_text(op.is_drilling ? "perçage incliné" : "rainure de lamelle"),
                                format_number(angle)});
        if (op.manual) operation = translate_and_fill("{} — perçage manuel", {operation});
        std::string face = edge_or_end_name(op.entry_edge, part.length, l);
        // The suffix is added before the first letter is capitalised, so the capital falls on the
        // start of the whole cell.
        if (op.on_joint_edge) face = translate_and_fill("{}, chant de joint", {face});
        MachiningLine line;
        line.mark = op.mark;
        line.operation = std::move(operation);
        line.face = with_capital_first(face);
        // X and Y are printed as the operation holds them; `mirrored` is not applied here.
        line.x = format_rounded_length(op.x);
        line.y = format_rounded_length(op.y);
        // A second size above 0 means two dimensions; otherwise the first one is a diameter.
        line.size = op.size2 > 0 ? fill_placeholders("{} × {}", {format_number(op.size1), format_number(op.size2)})
                                 : fill_placeholders("Ø{}", {format_number(op.size1)});
        line.depth = format_number(op.depth);
        line.in_thickness = translate_and_fill("{} de F1", {format_rounded_length(op.in_thickness)});
        line.reference_point = centre;
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace vq
