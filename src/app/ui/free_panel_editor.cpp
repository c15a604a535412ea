/*
 * Draws the editing rows of one free panel and holds the rules behind them: which list entry a
 * shape or structure stands for, the values a newly chosen one starts with, and how typed numbers
 * become counts. free_panel_lists gathers what the library offers; simple_panel_editor then lays
 * out the rows and edits the panel in place. Each kind combo is drawn before the rows of its
 * variant, so a kind chosen in this frame already shows its own fields. A new variant or a vertex
 * removal is held in an optional and applied once the list or loop is over.
 */
#include "app/ui/free_panel_editor.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/ui/choosers.h"
#include "app/ui/flow_row.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/selection_rows.h"
#include "app/ui/shape_editor.h"
#include "app/ui/ui_text.h"
#include "construction/free_part_helpers.h"
#include "i18n/placeholders.h"
#include "model/record_lists.h"
#include "nesting/appearance_labels.h"
#include "project/panel_shape_kinds.h"

namespace vq {

namespace free_panel_editor_detail {

// Indexed by the value of PanelShapeKind, which both the combo and panel_shape_kind_label cast
// without a check: a kind added or moved in the enum needs the same change here, at the same
// place.
constexpr std::array<std::string_view, 7> shape_kind_labels{
    "Rectangle", "Forme composée (coins, encoches, découpes)", "En L (angle retiré)", "Pan coupé", "Trapèze (pente)",
    "Encoche", "Contour libre"};
// Same rule with StructureEntry. The two kinds of frame are separate entries here although both
// are stored as PanelStructure::Frame.
constexpr std::array<std::string_view, 4> structure_labels{"Panneau plein", "Cadre",
                                                           "Cadre cintré (chapeau de gendarme)", "Barres"};
constexpr std::array<Orientation, 4> orientations{Orientation::HorizontalX, Orientation::HorizontalZ,
                                                  Orientation::FrontY, Orientation::SideY};

// A plain number (no unit) edited through a temporary copy; whether it changed.
bool plain_number_field(const char* id, double& value, double min, double max) {
    // The field writes through the reference. The callers hold whole numbers, so they pass a
    // double copy and convert it back only when this returns true.
    return number_field(id, value, {ParameterKind::Dimension, min, max, 1, 0, 2, {}}).changed;
}

// The combo's face and its entries go through the same label function. EndCombo is reached only
// when the list is open, as the toolkit requires.
void orientation_combo(Orientation& orientation) {
    if (!begin_combo("##sp_orientation", interface_text(orientation_label(orientation)))) return;
    for (const Orientation entry : orientations) {
        // selectable stands first because it also draws the entry: with the comparison in front,
        // short-circuiting would leave the current orientation out of the list.
        if (selectable(interface_text(orientation_label(entry)).c_str(), entry == orientation) &&
            entry != orientation) {
            orientation = entry;
        }
    }
    ImGui::EndCombo();
}

// The replacement waits in `pending` while the list is drawn, because shape_of_kind reads the
// current shape. Choosing the entry that is already current goes through shape_of_kind as well, so
// a chamfer picked again returns to its starting cuts.
void shape_kind_combo(PanelShape& shape, double length, double width) {
    std::optional<PanelShape> pending;
    const PanelShapeKind current = panel_shape_kind(shape);
    if (begin_combo("##sp_forme", ui_text(panel_shape_kind_label(current)))) {
        for (std::size_t i = 0; i < shape_kind_labels.size(); ++i) {
            const auto kind = static_cast<PanelShapeKind>(i);
            if (selectable(ui_text(shape_kind_labels[i]).c_str(), kind == current)) {
                pending = shape_of_kind(kind, shape, length, width);
            }
        }
        ImGui::EndCombo();
    }
    if (pending) shape = std::move(*pending);
}

// Works as the shape combo does, except that the new structure is computed from the panel's sizes
// alone: nothing of the former structure, such as its infill or bar count, is carried over.
void structure_combo(PanelStructure& structure, double length, double width) {
    std::optional<PanelStructure> pending;
    const StructureEntry current = structure_entry(structure);
    if (begin_combo("##sp_structure", ui_text(structure_entry_label(current)))) {
        for (std::size_t i = 0; i < structure_labels.size(); ++i) {
            const auto entry = static_cast<StructureEntry>(i);
            if (selectable(ui_text(structure_labels[i]).c_str(), entry == current)) {
                pending = structure_of_entry(entry, length, width);
            }
        }
        ImGui::EndCombo();
    }
    if (pending) structure = std::move(*pending);
}

// The combo edits a copy, and the panel's band is overwritten only when a choice is reported. An
// empty optional means the edge has no band.
void edge_row(std::string_view label, const char* id, std::optional<std::string>& band,
              std::span<const std::string> names) {
    row_begin(label);
    std::optional<std::string> copy = band;
    if (fitting_combo(id, copy, names, ui_text("Sans chant"))) band = std::move(copy);
    row_end();
}

// Shows the fields of whichever alternative the shape holds; a plain rectangle matches no branch
// and adds no row. Since one alternative exists at a time, the corner cut and the chamfer can use
// the same field identifiers without clashing.
void shape_rows(PanelShape& shape, double length, double width) {
    if (auto* cut = std::get_if<PanelShape::CornerCut>(&shape.value)) {
        row_begin("Coin (0 à 3)");
        double corner = cut->corner;
        // The corner is a small integer edited as a double, so a typed 2.7 is stored as 2.
        if (plain_number_field("##coin", corner, 0, 3)) cut->corner = corner_number_from(corner);
        row_end();
        length_row("Découpe selon 1re cote", "##coupe_a", cut->a, 1, 6000);
        length_row("Découpe selon 2e cote", "##coupe_b", cut->b, 1, 6000);
    } else if (auto* chamfer = std::get_if<PanelShape::Chamfer>(&shape.value)) {
        row_begin("Coin (0 à 3)");
        double corner = chamfer->corner;
        if (plain_number_field("##coin", corner, 0, 3)) chamfer->corner = corner_number_from(corner);
        row_end();
        length_row("Découpe selon 1re cote", "##coupe_a", chamfer->a, 1, 6000);
        length_row("Découpe selon 2e cote", "##coupe_b", chamfer->b, 1, 6000);
    } else if (auto* trapezoid = std::get_if<PanelShape::Trapezoid>(&shape.value)) {
        length_row("Largeur à l'extrémité", "##extremite", trapezoid->end_width, 1, 6000);
    } else if (auto* notch = std::get_if<PanelShape::Notch>(&shape.value)) {
        length_row("Centre de l'encoche", "##centre", notch->at, 1, 6000);
        length_row("Largeur d'encoche", "##largeur_encoche", notch->a, 1, 6000);
        length_row("Profondeur d'encoche", "##profondeur_encoche", notch->b, 1, 6000);
    } else if (auto* polygon = std::get_if<PanelShape::Polygon>(&shape.value)) {
        // The row only notes which vertex to remove. Erasing inside the loop would shift the later
        // points, and the next one would be skipped in this frame.
        std::optional<std::size_t> deletion;
        for (std::size_t i = 0; i < polygon->points.size(); ++i) {
            row_begin_as_is(translate_and_fill("Sommet {}", {std::to_string(i + 1)}));
            vertex_row(polygon->points[i].first, polygon->points[i].second, i, deletion);
            row_end();
        }
        // The request can be refused: a triangle keeps its three vertices.
        if (deletion) remove_vertex(polygon->points, *deletion);
        row_begin_as_is("");
        // The new vertex lies on the last one until its coordinates are changed, and its row
        // appears in the next frame, the loop being over.
        if (ImGui::Button(ui_text("Ajouter un sommet").c_str())) add_vertex(polygon->points);
        row_end();
    } else if (auto* composite = std::get_if<ShapeSpec>(&shape.value)) {
        // One row of its own in both arrangements: the editor fills the field column.
        if (narrow_rows()) {
            shape_ui(*composite, length, width);
        } else {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(1);
            ImGui::BeginGroup();
            shape_ui(*composite, length, width);
            ImGui::EndGroup();
        }
    }
}

// Shows the fields of a frame or of bars; a solid panel adds no row. The infill rows are drawn
// after its checkbox, so ticking it opens them in the same frame.
void structure_rows(PanelStructure& structure, const FreePanelLists& lists) {
    if (auto* frame = std::get_if<PanelStructure::Frame>(&structure.value)) {
        length_row("Largeur des montants", "##montants", frame->stile, 5, 500);
        length_row("Largeur des traverses", "##traverses", frame->rail, 5, 500);
        // The arch height is also what tells an arched frame from a straight one. Its field starts
        // at 1 rather than 0, so the way back to a straight frame is the structure list, and the
        // mitre option is offered for straight frames only.
        if (frame->arch > 0) {
            length_row("Hauteur de l'arc", "##arc", frame->arch, 1, 1000);
        } else {
            checkbox_row("Assemblage en onglet", "##onglet", frame->mitre);
        }
        row_begin("Remplissage");
        bool present = frame->infill.has_value();
        if (wrapped_checkbox(ui_text("panneau rapporté en feuillure"), present)) {
            set_infill(*frame, present, lists.infill);
        }
        row_end();
        if (frame->infill) {
            Infill& infill = *frame->infill;
            row_begin("Matériau du remplissage");
            if (material_combo("##sp_inf_mat", infill.material, lists.materials)) {
                const auto found = std::ranges::find(lists.materials, infill.material);
                // The thickness follows the newly chosen material. The index found among the names
                // is used in the thicknesses, so both lists must match place for place; with two
                // panels of the same name the first one counts. A name absent from the list leaves
                // the thickness as it was.
                if (found != lists.materials.end()) {
                    infill.thickness = lists.thicknesses[static_cast<std::size_t>(found - lists.materials.begin())];
                }
            }
            row_end();
            length_row("Épaisseur du remplissage", "##epaisseur_remplissage", infill.thickness, 1, 50);
            length_row("Pénétration (feuillure)", "##penetration", infill.overlap, 1, 100);
        }
    } else if (auto* bars = std::get_if<PanelStructure::Bars>(&structure.value)) {
        row_begin("Nombre de barres");
        double count = bars->count;
        if (plain_number_field("##barres", count, 1, 200)) bars->count = bar_count_from(count);
        row_end();
        length_row("Largeur d'une barre", "##barre", bars->bar, 1, 500);
        length_row("Cadre périphérique (0 = sans)", "##cadre", bars->border, 0, 500);
        checkbox_row("Barres selon la 1re cote", "##selon_longueur", bars->along_length);
    }
}

}  // namespace free_panel_editor_detail

// Anything that is none of the tested alternatives counts as a plain rectangle, so a new
// alternative needs its own test here or it would show as "Rectangle".
PanelShapeKind panel_shape_kind(const PanelShape& shape) {
    if (std::holds_alternative<PanelShape::CornerCut>(shape.value)) return PanelShapeKind::CornerCut;
    if (std::holds_alternative<PanelShape::Chamfer>(shape.value)) return PanelShapeKind::Chamfer;
    if (std::holds_alternative<PanelShape::Trapezoid>(shape.value)) return PanelShapeKind::Trapezoid;
    if (std::holds_alternative<PanelShape::Notch>(shape.value)) return PanelShapeKind::Notch;
    if (std::holds_alternative<PanelShape::Polygon>(shape.value)) return PanelShapeKind::Polygon;
    if (std::holds_alternative<ShapeSpec>(shape.value)) return PanelShapeKind::Composite;
    return PanelShapeKind::Rect;
}

// The kind must be one of the enumerators, since the array is indexed without a check.
std::string_view panel_shape_kind_label(PanelShapeKind kind) {
    return free_panel_editor_detail::shape_kind_labels[static_cast<std::size_t>(kind)];
}

// Gives starting sizes in proportion to the panel. For 2000 by 600, the corner cut takes 1000 by
// 300, the chamfer 150 by 150, the trapezoid ends at 300, and the notch is centred at 1000, 400
// wide and 150 deep.
PanelShape shape_of_kind(PanelShapeKind kind, const PanelShape& current, double length, double width) {
    PanelShape shape;
    switch (kind) {
    case PanelShapeKind::Rect: shape.value = PanelShape::Rect{}; break;
    // The one kind that reads `current`; the others start afresh and drop the former outline.
    case PanelShapeKind::Composite: shape.value = shape_to_composite(current); break;
    case PanelShapeKind::CornerCut: shape.value = PanelShape::CornerCut{2, length / 2, width / 2}; break;
    case PanelShapeKind::Chamfer: shape.value = PanelShape::Chamfer{1, width / 4, width / 4}; break;
    case PanelShapeKind::Trapezoid: shape.value = PanelShape::Trapezoid{width / 2}; break;
    case PanelShapeKind::Notch: shape.value = PanelShape::Notch{length / 2, length / 5, width / 4}; break;
    case PanelShapeKind::Polygon:
        // The contour begins as the panel's own four corners in order around it, so the switch
        // alone does not change the outline of a rectangular panel.
        shape.value = PanelShape::Polygon{{{0, 0}, {length, 0}, {length, width}, {0, width}}};
        break;
    }
    return shape;
}

// A frame counts as arched as soon as its arch is above 0; an arch of 0 is an ordinary frame.
StructureEntry structure_entry(const PanelStructure& structure) {
    if (const auto* frame = std::get_if<PanelStructure::Frame>(&structure.value)) {
        return frame->arch > 0 ? StructureEntry::ArchedFrame : StructureEntry::Frame;
    }
    if (std::holds_alternative<PanelStructure::Bars>(structure.value)) return StructureEntry::Bars;
    return StructureEntry::Solid;
}

std::string_view structure_entry_label(StructureEntry entry) {
    return free_panel_editor_detail::structure_labels[static_cast<std::size_t>(entry)];
}

PanelStructure structure_of_entry(StructureEntry entry, double length, double width) {
    // One sixth of the width, held between 20 and 90: a width of 600 gives 100, lowered to 90; 300
    // gives 50; 60 gives 10, raised to 20.
    const double member = std::min(90.0, std::max(20.0, width / 6));
    PanelStructure structure;
    switch (entry) {
    case StructureEntry::Solid: structure.value = PanelStructure::Solid{}; break;
    case StructureEntry::Frame: structure.value = PanelStructure::Frame{member, member, false, 0, std::nullopt}; break;
    // The lower bound of 10 keeps the arch above 0 on the shortest panel, so structure_entry reads
    // the result back as an arched frame. A length of 2000 gives 200, lowered to 120; 800 gives
    // 80.
    case StructureEntry::ArchedFrame:
        structure.value =
            PanelStructure::Frame{member, member, false, std::min(120.0, std::max(10.0, length / 10)), std::nullopt};
        break;
    case StructureEntry::Bars: structure.value = PanelStructure::Bars{4, 30, 0, true}; break;
    }
    return structure;
}

DefaultInfill default_infill(std::span<const PanelMaterial> panels) {
    // An empty library proposes an unnamed material 19 thick, the struct's own defaults.
    if (panels.empty()) return {};
    const bool has_mdf = std::ranges::any_of(panels, [](const PanelMaterial& p) { return p.name == "MDF brut 6mm"; });
    DefaultInfill proposal;
    // The name found for a thickness of 6 is looked up again below, because the proposal must
    // carry the real thickness of that panel, which need not be 6.
    proposal.material = find_material_in_thickness(panels, has_mdf ? "MDF brut 6mm" : panels.front().name, 6);
    const auto named = std::ranges::find(panels, proposal.material, &PanelMaterial::name);
    proposal.thickness = named != panels.end() ? named->thickness : 19;
    return proposal;
}

// Ticking a frame that already has an infill changes nothing, so the material, thickness and
// overlap set by the user are not replaced by the proposal.
void set_infill(PanelStructure::Frame& frame, bool present, const DefaultInfill& proposal) {
    if (!present) {
        frame.infill.reset();
    } else if (!frame.infill) {
        frame.infill = Infill{proposal.material, proposal.thickness, 10};
    }
}

// Written as !(value > 0) so that a NaN also gives 0: value <= 0 would let it through to the cast,
// which is undefined for it. So -3 gives 0, 2.9 gives 2 and 300 gives 255.
std::uint8_t corner_number_from(double value) {
    if (!(value > 0)) return 0;
    return static_cast<std::uint8_t>(std::min(value, 255.0));
}

// The same guards for a wider type. Its largest value is exact in a double, so the bounded number
// still fits when cast.
std::uint32_t bar_count_from(double value) {
    if (!(value > 0)) return 0;
    return static_cast<std::uint32_t>(std::min(value, static_cast<double>(std::numeric_limits<std::uint32_t>::max())));
}

void add_vertex(std::vector<std::pair<double, double>>& points) {
    points.push_back(points.empty() ? std::pair{0.0, 0.0} : points.back());
}

// Four points may become three, the fewest that enclose an area. An index past the end is refused
// like a contour that is too short, and the list stays untouched.
bool remove_vertex(std::vector<std::pair<double, double>>& points, std::size_t index) {
    if (points.size() < 4 || index >= points.size()) return false;
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

// The thicknesses are pushed in the order of the library's panels; structure_rows depends on that
// order when it looks up the thickness of a chosen infill.
FreePanelLists free_panel_lists(const MaterialLibrary& library) {
    FreePanelLists lists;
    lists.materials = panel_material_names(library.panels);
    for (const PanelMaterial& panel : library.panels) lists.thicknesses.push_back(panel.thickness);
    lists.edge_bands = record_names<EdgeMaterial>(library.edges);
    lists.infill = default_infill(library.panels);
    return lists;
}

void vertex_row(double& x, double& y, std::size_t index, std::optional<std::size_t>& delete_request) {
    const NumberFieldSpec spec{ParameterKind::Position, -100000, 100000, 1, 0, 16, {}};
    // Every vertex uses the same "##x" and "##y" identifiers; the index in the identifier stack is
    // what keeps their fields apart.
    ImGui::PushID(static_cast<int>(index));
    ImGui::SetNextItemWidth(90);
    number_field("##x", x, spec);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(90);
    number_field("##y", y, spec);
    ImGui::SameLine();
    // The request is written on a click and otherwise left alone, so the rows drawn after the
    // clicked one do not erase it.
    if (ImGui::SmallButton("✖")) delete_request = index;
    hover_text(translate_and_fill("Supprimer le sommet {}", {std::to_string(index + 1)}));
    ImGui::PopID();
}

// The sizes come before the shape and structure lists, so a kind chosen there starts from the
// length and width as they stand after this frame's edits.
void simple_panel_editor(SimplePanel& panel, const FreePanelLists& lists) {
    using namespace free_panel_editor_detail;
    section_body("##panneau_simple", [&] {
        row_begin("Matériau");
        material_combo("##sp_mat", panel.material, lists.materials);
        row_end();
        length_row("Hauteur (1re cote)", "##longueur", panel.length, 10, 6000);
        length_row("Largeur (2e cote)", "##largeur", panel.width, 10, 6000);
        length_row("Épaisseur", "##epaisseur", panel.thickness, 3, 100);
        row_begin("Orientation");
        orientation_combo(panel.orientation);
        row_end();
        row_begin("Forme");
        shape_kind_combo(panel.shape, panel.length, panel.width);
        row_end();
        shape_rows(panel.shape, panel.length, panel.width);
        row_begin("Structure");
        structure_combo(panel.structure, panel.length, panel.width);
        row_end();
        structure_rows(panel.structure, lists);
        length_row("Position X", "##pos_x", panel.position.x, -50000, 50000);
        length_row("Position Y", "##pos_y", panel.position.y, -5000, 10000);
        length_row("Position Z", "##pos_z", panel.position.z, -50000, 50000);
        edge_row("Chant haut", "##sp_eh", panel.edges.haut, lists.edge_bands);
        edge_row("Chant bas", "##sp_eb", panel.edges.bas, lists.edge_bands);
        edge_row("Chant gauche", "##sp_eg", panel.edges.gauche, lists.edge_bands);
        edge_row("Chant droit", "##sp_ed", panel.edges.droite, lists.edge_bands);
    });
}

}  // namespace vq
