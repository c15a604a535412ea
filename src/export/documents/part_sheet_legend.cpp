/*
 * Writes the lower part of a sheet: the line on edge bands, a marked line for each drilling group
 * and machining area, then the notes. The helpers turn records into text, and
 * `push_legend_and_notes` places it, moving a baseline down as it goes. It reads the groups and
 * areas from the layout, so they must be there before the call, and it sets the layout's height at
 * the end. Ahead of each entry it records a place where the sheet may be cut.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "costing/machining_text.h"
#include "export/documents/document_text.h"
#include "export/documents/part_orientation.h"
#include "export/documents/part_sheet.h"
#include "export/documents/part_sheet_sections.h"
#include "export/pdf/flow.h"
#include "format/lengths.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "i18n/compound.h"
#include "i18n/measures.h"
#include "i18n/placeholders.h"

namespace vq {

namespace part_sheet_legend {

using pdf::DrawItem;
using pdf::LineStyle;
using pdf::PdfFont;

// Edges whose bands have the same name; the thickness is that of the first such edge.
struct BandGroup {
    std::string name;
    double thickness = 0;
    std::vector<std::string> words;
};

// Groups follow the order of their first edges. With no room directions known, "Chêne" of 2 mm on
// the top and bottom and "Blanc" of 1 mm on the left read, in French, "Chants — haut, bas : Chêne
// (2 mm) ; gauche : Blanc (1 mm)".
std::string band_line(const PieceSheetInfo& info) {
    std::vector<BandGroup> groups;
    for (std::uint8_t side = 0; side < 4; ++side) {
        const PieceSheetBand& band = info.edge_bands[side];
        if (!band.band_name) continue;
        std::string word = edge_direction_word(info, static_cast<PartSide>(side));
        const auto same = std::find_if(groups.begin(), groups.end(),
                                       [&](const BandGroup& g) { return g.name == *band.band_name; });
        if (same != groups.end())
            same->words.push_back(std::move(word));
        else
            groups.push_back({*band.band_name, band.band_thickness, {std::move(word)}});
    }
    if (groups.empty()) return document_text("Chants : aucun");
    std::vector<std::string> texts;
    for (const BandGroup& g : groups) {
        const std::string words = join_with_separator(g.words, ", ");
        const std::string name = translate_compound(g.name, current_language());
        // The thickness is added only when it is above 0 and the name does not state it already;
        // the test reads the stored name, not its translation.
        if (!label_mentions_measure(g.name, g.thickness) && g.thickness > 0)
            texts.push_back(fill_placeholders("{} : {} ({}\u00A0mm)", {words, name, format_number(g.thickness)}));
        else
            texts.push_back(fill_placeholders("{} : {}", {words, name}));
    }
    return fill_placeholders("{} — {}", {document_text("Chants"), join_with_separator(texts, " ; ")});
}

std::string group_text(const DrillGroup& g, const BuiltPart& part) {
    const bool face = g.side == PartSide::Face1 || g.side == PartSide::Face2;
    // In a face the depth runs through the thickness, so 19 mm in a 19 mm panel is "débouchant",
    // within 0.01 mm; in an edge it runs along the panel and the comparison would mean nothing.
    // The text carries its own leading space, so leaving it empty leaves no gap.
    const std::string through =
        face && g.depth >= part.thickness - 0.01 ? fill_placeholders(" ({})", {document_text("débouchant")}) : "";
    return translate_and_fill("{} — {} × Ø{} prof. {}{} — {} — {}",
                              {g.mark, std::to_string(g.positions.size()), format_number(g.diameter),
                               format_number(g.depth), through, edge_or_end_name(g.side, part.length, part.width),
                               translate_compound(g.label, current_language())});
}

// Only 0 to 3 are cast; a higher kind is described as a groove.
MillingKind milling_kind(std::uint8_t kind) { return kind <= 3 ? static_cast<MillingKind>(kind) : MillingKind::Groove; }

// The shorter side is given as the width of the cut whichever way the area lies, while the closing
// sizes stay in width × height order.
std::string area_text(const MachiningArea& a, const BuiltPart& part) {
    return translate_and_fill(
        "{} — {} — {} — {} × {}",
        {a.mark,
         machining_description(milling_kind(a.kind), translate_compound(a.label, current_language()),
                               std::min(a.width, a.height), a.depth),
         edge_or_end_name(a.side, part.length, part.width), format_rounded_length(a.width),
         format_rounded_length(a.height)});
}

// The first two notes are unconditional, so the list is never empty; its order is the printed
// order.
std::vector<std::string> notes(const PieceSheetInfo& info, const BuiltPart& part,
                               std::span<const DrillGroup> groups, std::span<const MachiningArea> areas,
                               bool face2_content) {
    std::vector<std::string> out;
    out.push_back(document_text("Cotes en mm, dimensions finies chants compris. Origine 0,0 = coin bas gauche de la vue "
                                "(face 1, ou face 2 retournée), X vers la droite, Y vers le haut."));
    out.push_back(document_text("Perçages et découpes rondes cotés au centre ; rainures, poches et découpes "
                                "rectangulaires cotées à leur coin bas gauche (croix)."));
    if (std::any_of(areas.begin(), areas.end(), is_dog_bone_notch))
        out.push_back(document_text(
            "Entailles en os de chien cotées à leur centre (repère), l'angle du joint suit leur nom."));
    // The side is tested first, so `on_slanted_edge` is asked about edges only.
    if (std::any_of(groups.begin(), groups.end(), [&](const DrillGroup& g) {
            return static_cast<std::uint8_t>(g.side) < 4 && on_slanted_edge(part, g.side);
        }))
        out.push_back(document_text("Chant en onglet ou incliné : les perçages de ce chant ne sont pas "
                                    "perpendiculaires à sa face. Percer avant la coupe d'onglet ou avec un gabarit "
                                    "incliné."));
    if (!info.face1_orientation.empty())
        out.push_back(translate_and_fill("Face 1 : {}.", {info.face1_orientation}));
    const auto& d = info.edge_directions;
    // The sentence names all four directions, so a single empty one drops the whole note.
    if (std::none_of(d.begin(), d.end(), [](const std::string& w) { return w.empty(); }))
        out.push_back(translate_and_fill(
            "Position dans le meuble (vue de la face 1) : bord haut = {}, bas = {}, gauche = {}, droit = {}.",
            {d[0], d[1], d[2], d[3]}));
    if (face2_content)
        out.push_back(document_text(
            "Face 2 : pièce retournée autour de son axe vertical ; ses cotes partent de son propre coin bas gauche."));
    // The play is per side and counts twice in the finished size: 1.5 mm gives "intérieur − 3 mm".
    if (info.is_mobile_shelf)
        out.push_back(translate_and_fill("Étagère mobile : jeu {} mm par côté (cote finie = intérieur − {} mm).",
                                         {format_number(info.shelf_play), format_number(2 * info.shelf_play)}));
    if (part.recut_oversize > 0)
        out.push_back(
            translate_and_fill("Recoupe après placage : +{} mm par sens.", {format_number(2 * part.recut_oversize)}));
    // One size exceeding the finished one is enough; the 0.01 mm keeps rounding noise from
    // printing the note.
    if (info.cut_length > part.length + 0.01 || info.cut_width > part.width + 0.01)
        out.push_back(translate_and_fill("Débit avec surcote : {} × {} mm, à recouper aux cotes finies.",
                                         {format_rounded_length(info.cut_length),
                                          format_rounded_length(info.cut_width)}));
    return out;
}

}  // namespace part_sheet_legend

void push_legend_and_notes(PieceSheetLayout& layout, const PieceSheetInfo& info, const BuiltPart& part,
                           bool face2_content, double y) {
    using namespace part_sheet_legend;
    auto& items = layout.items;
    const double text_room = layout.width - 22;
    // Has to run before the entry's items are pushed: the item count it stores is then the index
    // of the first item below the cut.
    const auto cut_here = [&](double at) { layout.breaks.push_back({items.size(), at}); };

    cut_here(y - 1);
    items.push_back({DrawItem::Line{0, y + 3, 16, y + 3, sheet_band_orange, LineStyle::Heavy}});
    items.push_back(fitted_sheet_text(band_line(info), text_room, 22, y + 6, 7.5, PdfFont::Regular, sheet_black));

    double row = y + 17;
    // Moves `row` on after writing, so an entry's marker, placed relative to `row`, must be pushed
    // first.
    const auto push_row_text = [&](const std::string& text) {
        items.push_back(fitted_sheet_text(text, text_room, 22, row, 7.5, PdfFont::Bold, sheet_black));
        row += 10.5;
    };
    for (const DrillGroup& g : layout.drill_groups) {
        // From the second row on, the previous baseline lies at `row` - 10.5: the cut falls 2.25
        // points under it and clears the disc, whose top is at `row` - 6.3.
        cut_here(row - 8.25);
        if (g.side == PartSide::Face1 || g.side == PartSide::Face2) {
            items.push_back(
                {DrawItem::Circle{g.colour, 8, row - 3, 3.3, sheet_black, pdf::style_byte(LineStyle::Thin)}});
        } else {
            DrawItem::Polyline marker;
            marker.points = {{2, row - 5.5}, {14, row - 5.5}, {14, row - 0.5}, {2, row - 0.5}};
            marker.fill = lightened(g.colour);
            marker.colour = g.colour;
            marker.closed = true;
            marker.style = pdf::style_byte(LineStyle::Dashed);
            items.push_back({std::move(marker)});
        }
        push_row_text(group_text(g, part));
    }
    for (const MachiningArea& a : layout.areas) {
        cut_here(row - 8.25);
        pdf::push_bubble(items, 8, row - 3, a.mark, sheet_area_blue);
        push_row_text(area_text(a, part));
    }

    double note_y = row;
    for (const std::string& note : notes(info, part, layout.drill_groups, layout.areas, face2_content)) {
        cut_here(note_y - 7.5);
        items.push_back(fitted_sheet_text(note, text_room, 22, note_y, 6.8, PdfFont::Regular, sheet_grey35));
        note_y += 9.5;
    }
    // The baseline a further note would have had, which leaves 9.5 points under the last one.
    // Items added lower down afterwards would not be counted in the height.
    layout.height = note_y;
}

}  // namespace vq
