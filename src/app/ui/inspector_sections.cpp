/*
 * Draws the section bodies of the cabinet inspector and writes each edit straight into the record
 * it is given, in the frame of the edit. Most sections hand section_body a lambda that opens a
 * row, draws its fields and closes it, so the same code serves the narrow and the grid
 * arrangement. Plain values are written by their fields, while edits that fill or empty an
 * optional, or swap a variant's alternative, go through a setter. Such an optional or variant is
 * tested again after its switch has been drawn, which lets the dependent fields appear or vanish
 * at once. What concerns other cabinets is left in a RoleRequest for the caller to carry out.
 */
#include "app/ui/inspector_sections.h"

#include <imgui.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "app/ui/choosers.h"
#include "app/ui/flow_row.h"
#include "app/ui/hardware_fittings.h"
#include "app/ui/inspector_edits.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/overflow_row.h"
#include "app/ui/selection_rows.h"
#include "bilan/corrections.h"
#include "construction/construction_steps.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "model/record_lists.h"

namespace vq {

namespace inspector_sections_detail {

// A combo box over a small enumeration whose labels are French source
// texts; whether the value changed.
template <typename Enum, std::size_t N>
bool section_enum_combo(const char* id, Enum& value, const std::array<std::string_view, N>& labels) {
    // The enumerator's value serves as the index, so a label array must follow the order in which
    // its enumeration is declared, counted from 0. In back_kinds, value 2 shows "Glissé dans une
    // rainure".
    const auto index = static_cast<std::size_t>(value);
    // A value past the last label gives an empty face instead of a read beyond the array. No entry
    // is then marked, and choosing one brings the value back into range.
    const std::string face = index < N ? ui_text(labels[index]) : std::string();
    bool changed = false;
    // The labels are long: the box takes the row's whole room.
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (begin_combo(id, face)) {
        for (std::size_t i = 0; i < N; ++i) {
            const bool selected = i == index;
            // The entry is drawn before `selected` is looked at, so the current one stays in the
            // list, but a click on it is not reported as a change. Callers that act on the result
            // are thus not run for a kind already in place.
            if (selectable(ui_text(labels[i]).c_str(), selected) && !selected) {
                value = static_cast<Enum>(i);
                changed = true;
            }
            // Opens the list scrolled to the current entry, with the keyboard starting from it.
            if (selected) ImGui::SetItemDefaultFocus();
        }
        // Belongs inside the branch: ImGui wants EndCombo only after a combo that reported itself
        // open.
        ImGui::EndCombo();
    }
    return changed;
}

// A caption-less switch bound to an optional value: ticked while present.
template <typename Set>
void section_presence_checkbox(const char* id, bool present, Set&& set) {
    // The tick is a local copy because presence is not stored as a bool. The setter receives the
    // new state and does the filling or emptying, in the frame of the click alone.
    bool ticked = present;
    if (ImGui::Checkbox(id, &ticked)) set(ticked);
}

// Indexed by the value of cabinet.priority; reordering the lines would give the stored joints
// other names.
constexpr std::array<std::string_view, 3> carcass_joints{
    "Côtés sur toute la hauteur (assemblage en H)",
    "Dessus et dessous sur toute la largeur (assemblage en I)",
    "Angles coupés à 45° (assemblage en onglet)",
};
// Indexed by the BackKind that back_kind reads from the cabinet.
constexpr std::array<std::string_view, 4> back_kinds{
    "Sans fond",
    "Posé à l'arrière (cloué ou collé)",
    "Glissé dans une rainure",
    "Encastré dans une feuillure (entaille)",
};
// Indexed by the low side that a sloped roof stores.
constexpr std::array<std::string_view, 4> low_sides{
    "Côté bas à gauche",
    "Côté bas à droite",
    "Côté bas à l'arrière",
    "Côté bas à l'avant",
};

// A fitting of the cabinet chosen by name, "Par défaut" for the catalogue's own.
void fitting_row(std::string_view label, const char* id, std::optional<std::string>& value,
                 std::span<const std::string> names, std::string_view none_label) {
    row_begin(label);
    fitting_combo(id, value, names, none_label);
    row_end();
}

// The chooser writes the name into this cabinet's own style; the button asks for that same name in
// every cabinet. `key` must differ from row to row, since it identifies both widgets.
void role_material_row(std::string_view label, const char* key, std::string& name, MaterialRole role,
                       const MaterialLibrary& library, RoleRequest& request) {
    row_begin(label);
    panel_material_combo(key, name, library.panels);
    row_next_cell();
    // ImGui tells widgets apart by their caption, and "→ tous" is the same in each row. The key's
    // scope keeps the button of "m_body" distinct from that of "m_back".
    ImGui::PushID(key);
    // The pair takes a copy of the name as the chooser above left it. Without a click the request
    // keeps what it held, so one row does not wipe out the request of another.
    if (ImGui::Button(ui_text("→ tous").c_str())) request = std::pair{role, name};
    hover_hint("Appliquer ce matériau à tous les meubles du projet");
    ImGui::PopID();
    row_end();
}

// The largest value of the kind a project file keeps: the opening's range
// check cuts a larger one back to it.
double kept_in_file(ParameterKind kind) { return unit_label(kind).max; }

}  // namespace inspector_sections_detail

using inspector_sections_detail::kept_in_file;
using inspector_sections_detail::section_enum_combo;
using inspector_sections_detail::section_presence_checkbox;

void dimensions_section(Cabinet& cabinet) {
    // The body captures its surroundings by reference, here and in the sections below, so
    // section_body has to run it before returning and may not keep it for later.
    section_body("##dimensions", [&] {
        // These three limits come from the ranges in the header, shared with the other places that
        // size a cabinet, so a change belongs there and not in this row.
        length_row("Largeur", "##largeur", cabinet.width, cabinet_width_range.min, cabinet_width_range.max);
        length_row("Hauteur totale", "##hauteur", cabinet.height, cabinet_height_range.min, cabinet_height_range.max);
        length_row("Profondeur totale", "##profondeur", cabinet.depth, cabinet_depth_range.min,
                   cabinet_depth_range.max);
        // The upper limit is the one the project file keeps; a larger value typed here would be
        // cut back when the file is opened again.
        length_row("Hauteur sous le meuble (pieds, plinthe)", "##sous", cabinet.plinth_elevation, 0,
                   kept_in_file(ParameterKind::PlinthHeight));
        length_row("Recul des façades", "##recul", cabinet.front_recess, 0, 200);
    });
    // Stands outside the grid because it carries its own caption and needs no label column.
    wrapped_checkbox(ui_text("Réserver la place d'une façade"), cabinet.reserve_front);
    hover_hint("Retire le recul des façades de la profondeur des joues même sans porte ni tiroir (pour poser une porte "
               "plus tard). Sans façade en applique, les joues gardent toute la profondeur.");
    // Drawn after the fields, so the summary already counts what was edited in this frame.
    weak_text(carcass_summary(cabinet));
}

void construction_section(Cabinet& cabinet, const MaterialLibrary& library) {
    // Three columns are what the fullest row needs: the groove depth has its label, the switch for
    // the material's value and the field for a depth of its own.
    section_body(
        "##construction",
        [&] {
            row_begin("Assemblage du caisson");
            section_enum_combo("##assemblage", cabinet.priority, inspector_sections_detail::carcass_joints);
            row_end();

            row_begin("Fond");
            // A local derived from the variant: writing to it alone changes nothing in the
            // cabinet, hence the call to choose_back_kind when the combo reports a change. The
            // groove and rebate rows come after that call, so they follow the new kind at once.
            BackKind kind = back_kind(cabinet.back);
            if (section_enum_combo("##fond", kind, inspector_sections_detail::back_kinds)) choose_back_kind(cabinet.back, kind);
            row_end();

            // Looked up in each frame from the body material's name, so the caption below follows
            // a change of that material.
            const double material_depth = groove_depth_of(library, cabinet.materials.body);
            // The pointer leads into the variant and is good only while the grooved alternative
            // stays in place. Anything that changes the kind of back must therefore come before
            // this line, as the combo does.
            if (auto* groove = std::get_if<BackStyle::Grooved>(&cabinet.back.value)) {
                length_row("Distance de la rainure au chant arrière", "##retrait", groove->setback, 0, 100);
                row_begin("Profondeur de la rainure");
                bool from_material = groove->from_material;
                const std::string caption =
                    translate_and_fill("Selon le matériau des joues ({} mm)", {format_number(material_depth)});
                // ImGui takes a widget's identity from what follows "###". The caption holds a
                // depth that can change, and the fixed part keeps it the same checkbox when it
                // does.
                if (wrapped_checkbox(interface_text(caption) + "###materiau", from_material)) {
                    set_groove_from_material(*groove, from_material, material_depth);
                }
                hover_hint("Valeur d'atelier : 8 mm en aggloméré ou contreplaqué 19, 9 mm en MDF, 10 mm en massif, 7 mm "
                           "en 16 mm ; réglable par matériau dans la bibliothèque.");
                // Tested after the switch: unticking it brings up the depth field in the same row,
                // and ticking it hides the field, without waiting for another frame.
                if (!groove->from_material) {
                    row_next_cell();
                    // The field works on a local since the depth is read and written through
                    // functions; it goes back to the groove only when the field reports an edit.
                    double depth = groove_depth(*groove);
                    if (mm_field("##rainure", depth, 2, 18)) set_groove_depth(*groove, depth);
                }
                row_end();
                length_row("Jeu dans la rainure", "##jeu_rainure", groove->groove_play, 0, 3);
            }
            // A variant holds one alternative at a time, so the rows of the groove and those of
            // the rebate never show together.
            if (auto* rebate = std::get_if<BackStyle::Rebated>(&cabinet.back.value)) {
                length_row("Profondeur de la feuillure (entaille)", "##feuillure", rebate->rebate_depth, 1, 18);
                length_row("Jeu", "##jeu", rebate->play, 0, 3);
            }
            // Both switches describe a back panel and are hidden without one. Hiding them resets
            // nothing here: the two flags stay in the cabinet.
            if (back_kind(cabinet.back) != BackKind::None) {
                checkbox_row("Fond en deux parties", "##deux_parties", cabinet.back_split,
                             "Pour un fond plus grand que le panneau : joint derrière le montant le plus proche du "
                             "milieu, sinon sur une traverse de fond rapportée.");
                checkbox_row("Fil du fond horizontal", "##fil", cabinet.back_grain_across,
                             "Décor à fil : le fond se pose tourné sur le panneau (fil horizontal sur le meuble).");
            }
            // Shown whatever the kind of back, with the file's own limit at the top, as for the
            // height under the cabinet.
            length_row("Marge de coupe (surcote)", "##surcote", cabinet.cut_oversize, 0,
                       kept_in_file(ParameterKind::RecutOversize));
        },
        3);
}

void roof_section(Cabinet& cabinet) {
    bool sloped = std::holds_alternative<Roof::Slope>(cabinet.roof.value);
    if (wrapped_checkbox(ui_text("Toit incliné"), sloped)) set_sloped_roof(cabinet, sloped);
    // Taken after the switch, because changing the kind of roof replaces the variant's alternative
    // and would leave an earlier pointer dangling.
    auto* slope = std::get_if<Roof::Slope>(&cabinet.roof.value);
    // Without a slope there is nothing more to set, so both the grid and the note below are left
    // out.
    if (!slope) return;
    section_body("##toit", [&] {
        row_begin("Côté bas");
        section_enum_combo("##cote_bas", slope->low, inspector_sections_detail::low_sides);
        row_end();
        length_row("Hauteur du côté bas", "##hauteur_bas", slope->low_height, 50, 4000);
    });
    weak_text(ui_text(
        "La hauteur hors tout est celle du côté haut. Le toit incliné est percé comme les autres assemblages."));
}

void corner_section(Cabinet& cabinet) {
    bool present = cabinet.corner.has_value();
    if (wrapped_checkbox(ui_text("Plan en L (deux bras)"), present)) set_corner(cabinet, present);
    // Tested after the switch, so the frame that unticks the box stops here instead of reading an
    // emptied optional.
    if (!cabinet.corner) return;
    // Refers into the optional: nothing in the body below may empty cabinet.corner while its rows
    // are being drawn.
    CornerSpec& corner = *cabinet.corner;
    section_body("##angle", [&] {
        length_row("Profondeur du bras A (mur du fond)", "##bras_a", corner.depth_a, 100, 1500);
        length_row("Profondeur du bras B (mur de gauche)", "##bras_b", corner.depth_b, 100, 1500);
        row_begin("Étagères d'angle");
        count_field("##etageres_angle", corner.mobile_shelves, 0, 10, ParameterKind::MobileShelves);
        row_end();
        checkbox_row("Une porte par bras", "##portes_bras", corner.doors);
        checkbox_row("Pan coupé (façade en diagonale)", "##pan_coupe", corner.diagonal);
    });
    // Tells the user why the arms' lengths have no row here: they are the cabinet's width and
    // depth, edited in the dimensions section.
    weak_text(ui_text("Largeur = longueur du bras A ; profondeur hors tout = longueur du bras B."));
}

// Adds no row of its own; a change to the hardware rows belongs in fittings_section.
void hardware_section(Cabinet& cabinet, const HardwareLibrary& hardware, bool pro) {
    fittings_section(cabinet, hardware, pro);
}

// Five roles hold a plain name and share one kind of row. The shelves, the drawer bottom and the
// drawer box are optionals: empty means the rule written beside the box, and a chooser shows only
// while a name is held.
void materials_section(MaterialStyle& materials, EdgeStyle& edges, const MaterialLibrary& library,
                       RoleRequest& request) {
    using inspector_sections_detail::role_material_row;
    // The drawer bottom sets the count of four columns: label, "automatique" switch, chooser and
    // "→ tous" button.
    section_body(
        "##materiaux",
        [&] {
            role_material_row("Corps", "m_body", materials.body, MaterialRole::Body, library, request);
            role_material_row("Fond", "m_back", materials.back, MaterialRole::Back, library, request);
            role_material_row("Façades", "m_faces", materials.faces, MaterialRole::Fronts, library, request);
            role_material_row("Intérieur de tiroir", "m_drw", materials.drawer_inner, MaterialRole::DrawerInner, library,
                              request);
            role_material_row("Plinthe", "m_pl", materials.plinth, MaterialRole::Plinth, library, request);

            row_begin("Étagères réglables");
            // The box is ticked while the optional is empty, so ticking it drops the shelves' own
            // material and unticking it gives them one. The "##" suffix is not displayed; it keeps
            // boxes with equal captions apart, as the two "automatique" ones below need.
            section_presence_checkbox((ui_text("comme le corps") + "##shelves").c_str(), !materials.shelves,
                              [&](bool like) { set_shelves_like_body(materials, like); });
            // Guards the dereference, and reads the optional after the setter has run.
            if (materials.shelves) {
                row_next_cell();
                panel_material_combo("m_shelves", *materials.shelves, library.panels);
            }
            row_end();

            row_begin("Fond de tiroir");
            section_presence_checkbox((ui_text("automatique") + "##drwb").c_str(), !materials.drawer_bottom,
                              [&](bool automatic) {
                                  set_drawer_bottom_automatic(materials, automatic, library.panels);
                              });
            hover_hint("Mélaminé blanc 16 mm sous un coffre préfabriqué métal, 10 mm dans un coffre en bois");
            if (materials.drawer_bottom) {
                row_next_cell();
                panel_material_combo("m_drwb", *materials.drawer_bottom, library.panels);
                row_next_cell();
                // Written out here because a switch precedes the chooser, which role_material_row
                // has no place for. The scope is needed for the same reason as there: the button's
                // caption is repeated.
                ImGui::PushID("m_drwb");
                if (ImGui::Button(ui_text("→ tous").c_str())) {
                    // Reached only while a material is named, so "automatique" itself can't be
                    // requested for the other cabinets.
                    request = std::pair{MaterialRole::DrawerBottom, *materials.drawer_bottom};
                }
                hover_hint("Appliquer ce matériau à tous les meubles du projet");
                ImGui::PopID();
            }
            row_end();

            row_begin("Coffre de tiroir en bois");
            section_presence_checkbox((ui_text("automatique") + "##drwbox").c_str(), !materials.drawer_box,
                              [&](bool automatic) { set_drawer_box_automatic(materials, automatic, library.panels); });
            hover_hint("Côtés, dos et contre-façade dans le décor de l'intérieur de tiroir, à l'épaisseur du système "
                       "(16 mm) ; le coffre est coté à l'épaisseur du matériau choisi");
            if (materials.drawer_box) {
                row_next_cell();
                panel_material_combo("m_drwbox", *materials.drawer_box, library.panels);
            }
            row_end();

            row_begin("Chant avant du corps");
            edge_band_combo("e_body", edges.body_front, library.edges);
            row_end();
            row_begin("Chant des façades");
            edge_band_combo("e_faces", edges.faces, library.edges);
            row_end();
            checkbox_row("Chant à l'arrière du dessus et du dessous", "##chant_arriere", edges.band_rear_of_top_bottom);
            checkbox_row("Chant sur tout le tour des côtés", "##chant_tour", edges.sides_all_round);
        },
        4);
}

void separators_section(SeparatorStyle& separators, DoorStyle& doors, DrawerFrontStyle& drawer_fronts,
                        double project_side_play) {
    // Three columns: the groove of a drawer bottom has a label and two lengths, its depth and its
    // height from below.
    section_body(
        "##separations",
        [&] {
            length_row("Recul arrière des étagères fixes", "##recul_fixe_arr", separators.fixed_rear_clearance, 0, 200);
            length_row("Recul avant des étagères fixes", "##recul_fixe_av", separators.fixed_front_setback, 0, 200);
            length_row("Recul avant des étagères réglables", "##recul_mobile", separators.mobile_front_setback, 0, 200);

            row_begin("Jeu sur les côtés des étagères réglables");
            // Ticked while the cabinet has its own value, the reverse of the boxes in the
            // materials section. The setter is also given the project's play.
            section_presence_checkbox((ui_text("propre à ce meuble") + "##jeu_propre").c_str(),
                              separators.mobile_side_play.has_value(),
                              [&](bool own) { set_own_side_play(separators, own, project_side_play); });
            hover_hint("Décoché : jeu du projet (Options → Atelier). Les étagères fixes gardent la cote exacte.");
            // Keeps the value in the cell of its switch, where row_next_cell would move it to the
            // next column.
            ImGui::SameLine();
            if (separators.mobile_side_play) {
                mm_field("##jeu_cotes", *separators.mobile_side_play, 0, 5);
            } else {
                // The project's play is shown as text, not as a field: it is not this cabinet's to
                // edit.
                weak_text(translate_and_fill("{} mm par côté (projet)", {format_number(project_side_play)}));
            }
            row_end();

            row_begin("Usage des étagères");
            // An empty optional shows as Light without being filled. Picking Light in the list
            // does store it, so "never chosen" and "chosen as Light" remain distinct in the
            // record.
            const ShelfLoad load = separators.shelf_load.value_or(ShelfLoad::Light);
            if (begin_combo("##usage", ui_text(shelf_load_label(load)))) {
                for (const ShelfLoad option : {ShelfLoad::Light, ShelfLoad::Dishes, ShelfLoad::Books}) {
                    const std::string entry = translate_and_fill(
                        "{} ({} kg/m)", {ui_text(shelf_load_label(option)), format_number(shelf_load_per_metre(option))});
                    if (selectable(interface_text(entry).c_str(), option == load)) separators.shelf_load = option;
                }
                ImGui::EndCombo();
            }
            hover_hint("Fixe la portée maximale des étagères contrôlée au bilan (Quincaillerie → Portée des étagères).");
            row_end();

            checkbox_row("Raidisseur sous les étagères", "##raidisseur", separators.shelf_stiffener,
                         "Chant massif ou tasseau collé sous chaque étagère : portée × 1,25. Non dessiné en 3D ni "
                         "compté au débit : à prévoir à part.");
            // One upper limit for the five gaps below, the largest front gap that a project file
            // keeps.
            const double gap = kept_in_file(ParameterKind::FrontGap);
            length_row("Espace autour des portes en applique", "##jeu_applique", doors.overlay_gap, 0, gap);
            length_row("Espace autour des portes encastrées", "##jeu_encastre", doors.inset_gap, 0, gap);
            length_row("Espace entre les deux portes", "##jeu_vantaux", doors.leaf_gap, 0, gap);
            length_row("Tiroirs : espace autour des façades", "##jeu_tiroirs", drawer_fronts.outer_gap, 0, gap);
            length_row("Tiroirs : espace entre deux façades", "##entre_tiroirs", drawer_fronts.between_gap, 0, gap);

            row_begin("Tiroirs fabriqués : fixation du fond");
            if (ImGui::RadioButton(ui_text("en rainure").c_str(),
                                   drawer_fronts.bottom_fixing == DrawerBottomFixing::Grooved)) {
                drawer_fronts.bottom_fixing = DrawerBottomFixing::Grooved;
            }
            const std::string screwed = ui_text("vissé sous le coffre");
            // The width is given because a button with its caption is not as wide as an ordinary
            // field; the narrow arrangement uses it to decide whether the piece still fits on the
            // line.
            row_next_cell(checkbox_piece_width(screwed));
            if (ImGui::RadioButton(screwed.c_str(),
                                   drawer_fronts.bottom_fixing == DrawerBottomFixing::ScrewedUnder)) {
                drawer_fronts.bottom_fixing = DrawerBottomFixing::ScrewedUnder;
            }
            row_end();
            // The groove's measures count only for a bottom held in a groove. Choosing the screwed
            // fixing hides them but leaves them stored, so they are back if the user returns to
            // the groove.
            if (drawer_fronts.bottom_fixing == DrawerBottomFixing::Grooved) {
                row_begin("Rainure de fond : profondeur, hauteur depuis le bas");
                mm_field("##rainure_prof", drawer_fronts.bottom_groove_depth, 1, 15);
                row_next_cell();
                mm_field("##rainure_haut", drawer_fronts.bottom_groove_height, 4, 60);
                row_end();
            }
        },
        3);
}

void placement_section(Placement& placement) {
    section_body("##position", [&] {
        // Lengths from the room's origin, never below it.
        row_begin_as_is("X");
        // The limits are in millimetres: 50 m along the floor for X and Z, 10 m in height for Y.
        mm_field("##x", placement.position.x, 0, 50000);
        row_end();
        row_begin("Y (hauteur)");
        mm_field("##y", placement.position.y, 0, 10000);
        row_end();
        row_begin("Z (profondeur)");
        mm_field("##z", placement.position.z, 0, 50000);
        row_end();
        row_begin("Rotation");
        // The angle is kept as entered: 90° and −270° turn the cabinet the same way but stay
        // different numbers in the record.
        degrees_field("##rotation", placement.rotation_y_deg);
        row_end();
    });
}

}  // namespace vq
