/*
 * Draws the editor of one zone in a cabinet's tree, with the path that leads to it. zone_editor
 * finds the zone by its id and passes its content to one of two editors, one for a split and its
 * parts, the other for a single compartment and its front. Fields write directly into the zone,
 * but removing a list entry, merging or dividing waits until the loops over the old content are
 * done. Moving to another zone is not done here: the choice is returned as a ZoneNavigation or in
 * the outcome, for the caller to act on. New parts take their ids from the counter next_id, which
 * is passed by reference.
 */
#include "app/ui/inspector_zone.h"

#include <imgui.h>

#include <cfloat>
#include <string_view>

#include "app/ui/choosers.h"
#include "app/ui/flow_row.h"
#include "app/ui/inspector_edits.h"
#include "app/ui/inspector_rows.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/overflow_row.h"
#include "app/ui/readable_colors.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "bilan/corrections.h"
#include "format/number.h"
#include "i18n/placeholders.h"

namespace vq {

namespace inspector_zone_detail {

// The least room, in points, that the name field accepts at the end of its caption's line; with
// less it goes to the next line.
constexpr float name_field_width = 100;

// A text in `colour` that behaves as a link, underlined in it while hovered;
// whether it was clicked with the primary button.
bool zone_link(const std::string& text, const std::string& hover, Color32 colour) {
    // The colour is pushed for the text alone and popped at once, so the tooltip keeps the usual
    // one; the underline is given its colour directly.
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(colour));
    ImGui::TextUnformatted(interface_text(text).c_str());
    ImGui::PopStyleColor();
    // Plain text is no button for ImGui and reports no click, so the click is worked out from the
    // hover and the mouse.
    const bool hovered = ImGui::IsItemHovered();
    if (hovered) {
        const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
        // Runs along the bottom edge of the text's rectangle: a text from (10, 20) to (60, 34) is
        // underlined from (10, 34) to (60, 34).
        ImGui::GetWindowDrawList()->AddLine(ImVec2(min.x, max.y), max, to_imgui_color(colour));
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        // The "%s" matters: the hint can hold a zone's name, and a percent sign in it would
        // otherwise be read as a format.
        ImGui::SetTooltip("%s", interface_text(hover).c_str());
    }
    // True in the frame of the press alone, so holding the button down does not follow the link
    // again and again.
    return hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
}

// A radio pair over a two-valued enumeration.
template <typename Enum>
void zone_radio_pair(std::string_view first_label, Enum first, std::string_view second_label, Enum second, Enum& value) {
    // Each caption is also the button's identity, so the captions of pairs drawn in the same ID
    // scope must differ.
    if (ImGui::RadioButton(ui_text(first_label).c_str(), value == first)) value = first;
    // Side by side where the line holds both, the second under the first
    // where it does not.
    const std::string second_shown = ui_text(second_label);
    next_in_flow(checkbox_piece_width(second_shown));
    if (ImGui::RadioButton(second_shown.c_str(), value == second)) value = second;
}

// A caption-less or captioned box over an optional; the setter runs on a change.
template <typename Set>
void zone_presence_box(const std::string& caption, bool present, Set&& set) {
    // A local copy, as the optional itself may be touched by the setter only.
    bool ticked = present;
    if (ImGui::Checkbox(caption.c_str(), &ticked)) set(ticked);
}

// Offers only the systems that suit the drawer's kind, and stores the choice by name in an
// optional whose empty state stands for the default.
void drawer_system_row(std::size_t index, Drawer& drawer, const ZoneChoices& choices) {
    const bool metal = std::holds_alternative<DrawerSystem::Prefab>(drawer.system.value);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Système :").c_str());
    ImGui::SameLine();
    ImGui::PushID(static_cast<int>(index));
    // The stored name is shown as it is, without being looked up in the choices, so a system no
    // longer on offer still appears on the closed box.
    const std::string face = drawer.slide_system ? ui_name(*drawer.slide_system) : ui_text("Par défaut");
    if (begin_combo("##drawer_sys", face)) {
        if (selectable(ui_text("Par défaut").c_str(), !drawer.slide_system)) drawer.slide_system.reset();
        for (std::size_t i = 0; i < choices.drawer_systems.size(); ++i) {
            const DrawerSystemChoice& system = choices.drawer_systems[i];
            // Both flags must agree: a prefabricated drawer lists the systems with a metal box, a
            // drawer built to measure the others.
            if (system.metal_box != metal) continue;
            // Each entry by its place: a system may have an empty name.
            ImGui::PushID(static_cast<int>(i));
            // An empty optional equals no string, not even an empty one, so a system without a
            // name is not marked when "Par défaut" is in force.
            if (selectable(ui_name(system.name).c_str(), drawer.slide_system == system.name)) {
                drawer.slide_system = system.name;
            }
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    ImGui::PopID();
}

// "auto" and, when unticked, the length field of an optional drawer size.
void optional_size_row(std::string_view label, const char* id, std::optional<double>& value, double min, double max,
                       std::string_view hint, void (*set)(Drawer&, bool), Drawer& drawer) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text(label).c_str());
    ImGui::SameLine();
    // The caption "auto" and the field "##valeur" come back in each row of this kind; the row's id
    // keeps them apart.
    ImGui::PushID(id);
    // Ticked while the optional is empty, so ticking it drops the user's length and unticking it
    // asks the setter for one.
    zone_presence_box(ui_text("auto"), !value.has_value(), [&](bool automatic) { set(drawer, automatic); });
    hover_hint(hint);
    // `value` must be a member of `drawer`: the setter changes it through the drawer, and this
    // test sees the result through the reference.
    if (value) {
        ImGui::SameLine();
        mm_field("##valeur", *value, min, max);
    }
    ImGui::PopID();
}

}  // namespace inspector_zone_detail

using inspector_zone_detail::zone_link;
using inspector_zone_detail::zone_presence_box;
using inspector_zone_detail::zone_radio_pair;

std::string zone_node_label(const Zone& zone) { return zone.label + " (" + ui_text(zone_kind_word(zone)) + ")"; }

// Builds the items without drawing them. The path runs from the root to the shown zone and its
// pointers may not be null. Each zone adds a separator and an item after the cabinet's link, so a
// path of three gives 1 + 2 × 3 = 7 items, and an empty one gives the cabinet's link alone.
std::vector<BreadcrumbItem> breadcrumb_items(const Cabinet& cabinet, std::span<const Zone* const> path) {
    using Kind = BreadcrumbItem::Kind;
    std::vector<BreadcrumbItem> items;
    items.push_back({Kind::Link, "« " + cabinet.name, ui_text("Revenir aux réglages du meuble"),
                     {ZoneNavigation::Kind::Cabinet, 0}});
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Zone& zone = *path[i];
        items.push_back({Kind::Separator, "›", {}, {}});
        // The last zone is the one on display: it is named with its kind and leads nowhere, while
        // its ancestors are links.
        if (i + 1 == path.size()) {
            items.push_back({Kind::Current, zone_node_label(zone), {}, {}});
        } else {
            // A zone without a name goes by its kind: an empty link could
            // not be clicked.
            const bool named = zone.label.find_first_not_of(' ') != std::string::npos;
            // A name made of spaces counts as no name too, as it would leave nothing visible to
            // click. The same text goes into the hover hint.
            const std::string name = named ? zone.label : ui_text(zone_kind_word(zone));
            items.push_back({Kind::Link,
                             name,
                             translate_and_fill("Aller à la partie « {} »", {name}),
                             {ZoneNavigation::Kind::Zone, zone.id}});
        }
    }
    return items;
}

void structure_breadcrumb(const Cabinet& cabinet, std::span<const Zone* const> path, ZoneNavigation& navigation) {
    // Draws the items 4 points apart so that they read as one path, and leaves the distance
    // between lines alone. The pop at the end has to match, or the rest of the panel would keep
    // the narrow spacing.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, ImGui::GetStyle().ItemSpacing.y));
    ImGui::PushID("fil");
    // The first item has none before it in this row to continue from, so it starts where the
    // cursor stands.
    bool first = true;
    int index = 0;
    for (const BreadcrumbItem& item : breadcrumb_items(cabinet, path)) {
        // A path longer than the panel is wide goes on over further lines.
        if (!first) next_in_flow(ImGui::CalcTextSize(interface_text(item.text).c_str()).x);
        first = false;
        ImGui::PushID(index++);
        switch (item.kind) {
        case BreadcrumbItem::Kind::Separator: ImGui::TextUnformatted(item.text.c_str()); break;
        case BreadcrumbItem::Kind::Current: strong_text(item.text); break;
        case BreadcrumbItem::Kind::Link: {
            // The way back to the cabinet stands out in the strong text
            // style; the links to the zones keep the link colour.
            const VisualStyle& style = current_visual_style();
            const bool to_cabinet = item.target.kind == ZoneNavigation::Kind::Cabinet;
            if (zone_link(item.text, item.hover, to_cabinet ? style.strong_text : style.hyperlink)) {
                // Written on a click only; otherwise the caller's value stays as it was.
                navigation = item.target;
            }
            break;
        }
        }
        ImGui::PopID();
    }
    ImGui::PopID();
    ImGui::PopStyleVar();
}

// Returns a default ZoneNavigation when nothing is clicked, so the caller can ask in each frame.
ZoneNavigation zone_navigation_row(const Cabinet& cabinet, std::uint32_t zone_id) {
    ZoneNavigation navigation;
    const std::vector<const Zone*> path = zone_path(cabinet.root, zone_id);
    structure_breadcrumb(cabinet, path, navigation);
    // The root's path has one entry and no zone above it, so the button is left out; from there
    // only the cabinet's link leads up.
    if (path.size() > 1) {
        if (ImGui::SmallButton(ui_text("Partie parente (niveau supérieur)").c_str())) {
            // The parent is the entry before the last: for root, A, B the size is 3 and path[1] is
            // A. The test above keeps the index from going below zero.
            navigation = {ZoneNavigation::Kind::Zone, path[path.size() - 2]->id};
        }
        hover_hint("Remonter d'un niveau dans la structure");
    }
    return navigation;
}

// Edits a part's size in place but only notes a removal or a move to the part, because the caller
// is walking the list that holds it.
void split_part_row(std::size_t position, Part& part, std::size_t part_count,
                    std::optional<std::uint32_t>& configure_request, std::optional<std::size_t>& delete_request) {
    // Rows repeat the same captions and ids; the position's scope tells them apart.
    ImGui::PushID(static_cast<int>(position));
    ImGui::AlignTextToFramePadding();
    // Counted from 1 for the user, while the requests keep the position counted from 0.
    ImGui::Text("%zu.", position + 1);
    ImGui::SameLine();
    // Asks by the zone's id and not by its position, which shifts when a part before it is
    // removed.
    if (literal_button("##partie", interface_text(part.zone.label + " ›"))) configure_request = part.zone.id;
    hover_hint("Configurer cette partie");
    // In a narrow panel the row goes on to the next line between its
    // pieces, rather than leaving its field and its removal past the edge.
    const bool fixed = std::holds_alternative<PartSize::Fixed>(part.size.value);
    const std::string fixed_text = ui_text("Taille fixe");
    next_in_flow(text_piece_width(fixed_text));
    // The size is given because a selectable without one stretches over the rest of the line and
    // would leave no room for the pieces after it.
    if (selectable(fixed_text.c_str(), fixed, 0, ImGui::CalcTextSize(fixed_text.c_str()))) {
        choose_part_size(part.size, true);
    }
    // Read after the first choice has been handled, so a click on "Taille fixe" already unmarks
    // this one in the same frame.
    const bool weight = std::holds_alternative<PartSize::Weight>(part.size.value);
    const std::string weight_text = ui_text("Part du reste");
    next_in_flow(text_piece_width(weight_text));
    if (selectable(weight_text.c_str(), weight, 0, ImGui::CalcTextSize(weight_text.c_str()))) {
        choose_part_size(part.size, false);
    }
    next_in_flow(ImGui::CalcItemWidth());
    // The variant is examined anew here, so the field shown belongs to the kind just picked: a
    // share of the rest, or a length from 10 to 5 000 mm.
    if (auto* share = std::get_if<PartSize::Weight>(&part.size.value)) {
        share_field("##part", share->weight);
    } else if (auto* size = std::get_if<PartSize::Fixed>(&part.size.value)) {
        mm_field("##taille", size->length, 10, 5000);
    }
    // Removal is offered from three parts on, so at least two remain; getting back to one is the
    // work of the merge button in split_editor.
    if (part_count >= 3) {
        next_in_flow(small_button_piece_width("✖"));
        if (ImGui::SmallButton("✖")) delete_request = position;
        hover_hint("Supprimer cette partie");
    }
    ImGui::PopID();
}

void compartment_settings(Leaf& leaf) {
    // The body asks for three columns at its end: the shelf depth and the rail height each have a
    // label, a switch and a field.
    section_body("##compartiment", [&] {
        row_begin("Étagères réglables");
        count_field("##etageres", leaf.mobile_shelves, 0, 30, ParameterKind::MobileShelves);
        row_end();

        row_begin("Profondeur des étagères (sinon celle du meuble)");
        zone_presence_box("##prof_etageres", leaf.shelf_depth.has_value(), [&](bool own) { set_own_shelf_depth(leaf, own); });
        // Read after the switch, so the field comes and goes with the tick and an empty optional
        // is never dereferenced.
        if (leaf.shelf_depth) {
            row_next_cell();
            mm_field("##prof", *leaf.shelf_depth, 20, 1500);
        }
        row_end();

        checkbox_row("Fond intérieur (panneau rapporté)", "##fond_interieur", leaf.inner_back);

        row_begin("Penderie (tringle)");
        zone_presence_box("##penderie", leaf.rail.has_value(), [&](bool present) { set_hanging_rail(leaf, present); });
        row_end();
        // Leaves the lambda and not the whole function, so section_body still finishes its
        // arrangement. It must stay after row_end, or the rail's row would be left open.
        if (!leaf.rail) return;
        // Refers into the optional, which has a value past the return above; nothing below empties
        // it.
        HangingRail& rail = *leaf.rail;
        checkbox_row("Penderie double (tringles à 1 000 et 2 000 mm)", "##double_tringle", rail.double_rail);
        row_begin("Hauteur de la tringle haute (mm du sol)");
        // The hidden suffix gives the box a fixed part in its identity beside the translated
        // caption. Unticked, the height is left to the rule told in the hint.
        zone_presence_box(ui_text("Réglée") + "##reglee", rail.height.has_value(),
                     [&](bool fixed) { set_rail_height_fixed(rail, fixed); });
        hover_hint("Sinon : 1 700 mm, ou sous la tablette haute − 60 mm si la partie est plus basse.");
        if (rail.height) {
            row_next_cell();
            mm_field("##hauteur_tringle", *rail.height, 300, 2600);
        }
        row_end();
    }, 3);
}

void door_settings(Door& door, const ZoneChoices& choices) {
    section_body("##porte", [&] {
        checkbox_row("Porte double", "##double", door.double_door);
        row_begin("Pose de la porte");
        // The mount is written directly, with no setter: both values use the same fields of the
        // door.
        zone_radio_pair("Devant le caisson (en applique)", DoorMount::Overlay, "Dans le caisson (encastrée)",
                   DoorMount::Inset, door.mount);
        row_end();
        row_begin("Charnières");
        zone_radio_pair("À gauche", HingeSide::Left, "À droite", HingeSide::Right, door.hinge_side);
        row_end();
        row_begin("Modèle de charnière");
        // The last argument is the text of "no choice of its own": this door then takes the
        // cabinet's hinge. The material and the handle below work alike.
        fitting_combo("##door_hinge", door.hinge, choices.hinges, ui_text("Celui du meuble"));
        // Keeps the mark in the combo's cell; the long hint hangs on it and not on the box.
        ImGui::SameLine();
        weak_text("(?)");
        hover_hint("110° : usage courant. 155° : tiroir intérieur derrière la porte, meuble d'angle en L. 95° : "
                   "réfrigérateur intégré. 45° : meuble haut d'angle.");
        row_end();
        row_begin("Matériau particulier");
        fitting_combo("##door_mat", door.material, choices.materials, ui_text("Celui des façades"));
        row_end();
        row_begin("Poignée");
        handle_combo("##door_handle", door.handle, choices.handles, ui_text("Celle du meuble"));
        row_end();
    });
}

// A sliding front has two to four panels, and their overlap goes from 0 to 100 mm.
void sliding_settings(Sliding& sliding, const ZoneChoices& choices) {
    section_body("##coulissantes", [&] {
        row_begin("Nombre de portes coulissantes");
        count_field("##nombre", sliding.panels, 2, 4, ParameterKind::Leaves);
        row_end();
        length_row("Chevauchement des portes coulissantes", "##chevauchement", sliding.overlap, 0, 100);
        row_begin("Matériau particulier");
        fitting_combo("##sl_mat", sliding.material, choices.materials, ui_text("Celui des façades"));
        row_end();
    });
}

// Draws one drawer and edits it in place. Its removal is only requested, because the caller still
// holds references into the list.
void drawer_row(std::size_t index, Drawer& drawer, std::optional<std::size_t>& remove_request,
                const ZoneChoices& choices) {
    using inspector_zone_detail::optional_size_row;
    // The scope must surround the whole row: "##hauteur", "##drawer_handle" and the buttons have
    // the same ids in each drawer.
    ImGui::PushID(static_cast<int>(index));
    const std::string number = std::to_string(index + 1);
    // Header: number, automatic height, height, removal.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(interface_text(translate_and_fill("Tiroir {}", {number})).c_str());
    const std::string automatic_text = ui_text("Hauteur automatique");
    next_in_flow(checkbox_piece_width(automatic_text));
    // Ticked while the front has no height of its own; the field below shows once the setter has
    // given it one.
    zone_presence_box(automatic_text, !drawer.front_height.has_value(),
                      [&](bool automatic) { set_drawer_auto_height(drawer, automatic); });
    if (drawer.front_height) {
        next_in_flow(ImGui::CalcItemWidth());
        mm_field("##hauteur", *drawer.front_height, 40, 1500);
    }
    next_in_flow(small_button_piece_width("✖"));
    if (ImGui::SmallButton("✖")) remove_request = index;
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s", interface_text(translate_and_fill("Supprimer le tiroir {}", {number})).c_str());
    }
    // Only a drawer built to measure has a thickness to set, so the row is missing for a
    // prefabricated one.
    if (auto* built = std::get_if<DrawerSystem::Built>(&drawer.system.value)) {
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(ui_text("Épaisseur des éléments (mm)").c_str());
        ImGui::SameLine();
        mm_field("##epaisseur", built->thickness, 8, 30);
    }
    inspector_zone_detail::drawer_system_row(index, drawer, choices);
    // Looks at the system in force and not at the name stored in the drawer, which may be empty.
    // The line is left out when no system is found or when it states no load.
    if (const DrawerSystemChoice* system = effective_drawer_system(drawer, choices.drawer_systems);
        system && system->max_load) {
        weak_wrapped(translate_and_fill("Charge maxi : {} kg par tiroir (valeur générique, à recontrôler sur la fiche)",
                                        {format_number(*system->max_load)}));
    }
    optional_size_row("Coulisse (mm)", "coulisse", drawer.slide_length, 200, 1000,
                      "La plus longue coulisse du système qui tient dans la profondeur du meuble (5 mm de jeu devant "
                      "le fond).",
                      set_drawer_auto_slide, drawer);
    // The hint's example worked out: a front of 189 less the 50 mm kept free leaves 139, and 120
    // is a side height that fits below that.
    optional_size_row("Hauteur du coffre (mm)", "coffre", drawer.box_height, 30, 400,
                      "La plus grande hauteur de côté du système qui laisse 50 mm sous la façade (façade 189 → coffre "
                      "120).",
                      set_drawer_auto_box, drawer);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Poignée").c_str());
    ImGui::SameLine();
    handle_combo("##drawer_handle", drawer.handle, choices.handles, ui_text("Celle du meuble"));
    const bool built = std::holds_alternative<DrawerSystem::Built>(drawer.system.value);
    // The caption names the kind the drawer would become, the opposite of the one it has.
    if (wrapped_button(ui_text(built ? "Passer en tiroir préfabriqué (kit du commerce)"
                                     : "Passer en tiroir fabriqué sur mesure"))) {
        // Comes last because it changes the drawer's kind: the rows above were drawn for the old
        // one, and the next frame draws those of the new.
        switch_drawer_kind(drawer);
    }
    ImGui::PopID();
}

namespace inspector_zone_detail {

// `split` lives inside zone.content, so whatever replaces that content has to be the last thing
// done here.
void split_editor(Zone& zone, Split& split, std::uint32_t& next_id, ZoneEditorOutcome& outcome) {
    strong_text(ui_text("Partie divisée"));
    section_body("##division", [&] {
        row_begin("Sens");
        zone_radio_pair("Colonnes", SplitAxis::SideBySide, "Niveaux (de bas en haut)", SplitAxis::Stacked, split.axis);
        row_end();
        row_begin("Épaisseur des séparateurs");
        divider_thickness_field("##separateurs", split.divider_thickness);
        row_end();
        row_begin("Portes coulissantes devant l'ensemble");
        zone_presence_box("##devant", split.sliding.has_value(), [&](bool present) { set_sliding_in_front(split, present); });
        if (split.sliding) {
            // The count and the word after it stay in the switch's cell, to be read as one phrase.
            ImGui::SameLine();
            count_field("##portes_devant", split.sliding->panels, 2, 4, ParameterKind::Leaves);
            ImGui::SameLine();
            ImGui::TextUnformatted(ui_text("portes").c_str());
        }
        row_end();
    });
    ImGui::Separator();
    std::optional<std::size_t> delete_request;
    // The count is taken once, so each row of this frame decides on its removal button from the
    // same number.
    const std::size_t count = split.parts.size();
    for (std::size_t i = 0; i < split.parts.size(); ++i) {
        // The part to open goes straight to the outcome, the part to delete to a local handled
        // below.
        split_part_row(i, split.parts[i], count, outcome.open_zone, delete_request);
    }
    // Erased only after the loop: doing it inside would shift the parts not yet drawn and leave
    // the row's reference pointing at another part.
    if (delete_request && *delete_request < split.parts.size()) {
        split.parts.erase(split.parts.begin() + static_cast<std::ptrdiff_t>(*delete_request));
    }
    bool merge = false;
    // next_id goes along because the new part brings a zone that needs an id of its own.
    if (ImGui::Button(ui_text("Ajouter une partie").c_str())) add_part(split, next_id);
    const std::string merge_label = ui_text("Fusionner en une seule partie");
    next_in_flow(button_piece_width(merge_label));
    if (ImGui::Button(merge_label.c_str())) merge = true;
    // Merging replaces the zone's content and with it `split`, which may not be used after this
    // line; hence the flag instead of a call at the button.
    if (merge) merge_zone(zone);
}

// Settings of the compartment come first, then its front, then the buttons that divide it. The
// division is carried out at the very end, since it does away with the leaf being edited.
void leaf_editor(Cabinet& cabinet, Zone& zone, Leaf& leaf, std::uint32_t& next_id, const ZoneChoices& choices,
                 ZoneEditorOutcome& outcome) {
    strong_text(ui_text("Compartiment"));
    compartment_settings(leaf);
    ImGui::Separator();
    strong_text(ui_text("Façade"));
    const FrontKind current = front_kind(leaf.front);
    if (begin_combo("##facade", ui_text(front_kind_label(current)))) {
        for (const FrontKind kind : {FrontKind::Open, FrontKind::Door, FrontKind::Sliding, FrontKind::Drawers}) {
            if (selectable(ui_text(front_kind_label(kind)).c_str(), kind == current)) {
                choose_front_kind(leaf.front, kind);
            }
        }
        ImGui::EndCombo();
    }
    hover_hint("Type de façade");
    // The variant is tested after the combo, so a newly picked front shows its settings at once.
    // An open front matches none of the branches and has no settings.
    if (auto* door = std::get_if<Door>(&leaf.front.value)) {
        door_settings(*door, choices);
    } else if (auto* drawers = std::get_if<std::vector<Drawer>>(&leaf.front.value)) {
        std::optional<std::size_t> remove_request;
        for (std::size_t i = 0; i < drawers->size(); ++i) {
            // The group makes the drawer's many widgets count as one item, whose rectangle is then
            // read to draw the frame around it.
            ImGui::BeginGroup();
            drawer_row(i, (*drawers)[i], remove_request, choices);
            ImGui::EndGroup();
            const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
            ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - 3, min.y - 3), ImVec2(max.x + 3, max.y + 3),
                                                ImGui::GetColorU32(ImGuiCol_Border), 4.0f);
            // Each frame reaches 3 points beyond its drawer, so two neighbours need 3 + 3 = 6
            // points between them.
            ImGui::Dummy(ImVec2(0, 6));
        }
        // Done once the loop has finished with the list. The buttons that add, spread or replace
        // drawers follow, and so work on the shortened list.
        if (remove_request && *remove_request < drawers->size()) {
            drawers->erase(drawers->begin() + static_cast<std::ptrdiff_t>(*remove_request));
        }
        // The list's buttons wrap when the panel is narrow.
        if (ImGui::Button(ui_text("Ajouter un tiroir").c_str())) drawers->push_back(default_drawer_list().front());
        const std::string spread = ui_text("Répartir le reste");
        // A button is as wide as its text plus the padding on both sides: 90 points of text with a
        // padding of 4 make 98.
        next_in_flow(ImGui::CalcTextSize(spread.c_str()).x + ImGui::GetStyle().FramePadding.x * 2);
        if (ImGui::Button(spread.c_str())) spread_drawer_rest(*drawers);
        hover_hint("Les façades en hauteur automatique se partagent la hauteur restante ; si toutes sont fixées, celle "
                   "du bas devient automatique.");
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(ui_text("Modèles prêts :").c_str());
        const std::vector<std::string_view> layouts = drawer_layout_labels();
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const std::string layout = ui_text(layouts[i]);
            next_in_flow(button_piece_width(layout));
            // The layout is passed by its place in the list of labels, so drawer_layout_labels and
            // apply_drawer_layout must keep the same order.
            if (ImGui::Button(layout.c_str())) apply_drawer_layout(*drawers, i);
        }
    } else if (auto* sliding = std::get_if<Sliding>(&leaf.front.value)) {
        sliding_settings(*sliding, choices);
        weak_text(ui_text("Prévoir un recul avant des étagères fixes (réglage « Séparations et espaces ») pour le "
                          "passage des rails."));
    }
    ImGui::Separator();
    strong_text(ui_text("Diviser cette partie"));
    struct Choice {
        const char* label;
        SplitAxis axis;
        unsigned count;
    };
    // Holds the division asked for until the four buttons are drawn, as the zone can't change
    // while they are still being laid out.
    std::optional<Choice> request;
    bool first = true;
    for (const Choice choice : {Choice{"En colonnes (2)", SplitAxis::SideBySide, 2},
                                Choice{"En niveaux (2)", SplitAxis::Stacked, 2},
                                Choice{"En colonnes (3)", SplitAxis::SideBySide, 3},
                                Choice{"En niveaux (3)", SplitAxis::Stacked, 3}}) {
        // The four on one line where it holds them, else on as many as needed.
        const std::string label = ui_text(choice.label);
        if (!first) next_in_flow(button_piece_width(label));
        first = false;
        if (ImGui::Button(label.c_str())) request = choice;
    }
    // Past this call `leaf` may no longer exist, since a divided zone holds a split in its place.
    // When split_zone refuses, the outcome says so and the caller can tell the user.
    if (request && !split_zone(cabinet.root, zone.id, request->axis, request->count, next_id)) {
        outcome.split_refused = true;
    }
}

}  // namespace inspector_zone_detail

// Keeps nothing from one frame to the next: the caller passes the id each time and reads the
// outcome for a zone to open or a refused division.
ZoneEditorOutcome zone_editor(Cabinet& cabinet, std::uint32_t zone_id, std::uint32_t& next_id,
                              const ZoneChoices& choices) {
    using inspector_zone_detail::name_field_width;
    ZoneEditorOutcome outcome;
    // Looked up by id in each frame, because a pointer kept from an earlier one could dangle after
    // the tree was edited.
    Zone* zone = find_zone_by_id(cabinet.root, zone_id);
    // Returns before the PushID below, so there is no scope to close on this way out.
    if (!zone) {
        ImGui::TextUnformatted(ui_text("Partie introuvable.").c_str());
        return outcome;
    }
    // Gives each zone its own widget identities, so a field being edited in one zone is not taken
    // for the same field of the next.
    ImGui::PushID(static_cast<int>(zone_id));
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Nom de la partie :").c_str());
    // The field takes the rest of the line, or the next line when too little
    // is left of this one.
    next_in_flow(name_field_width);
    // A tiny negative width means "up to the right edge" for ImGui, so the 100 points above are a
    // minimum and not the field's size.
    ImGui::SetNextItemWidth(-FLT_MIN);
    text_field("##nom_partie", &zone->label);
    ImGui::Separator();
    // The two editors may replace the zone's content, which leaves `split` or `leaf` dangling
    // afterwards; nothing below uses them.
    if (auto* split = std::get_if<Split>(&zone->content)) {
        inspector_zone_detail::split_editor(*zone, *split, next_id, outcome);
    } else if (auto* leaf = std::get_if<Leaf>(&zone->content)) {
        inspector_zone_detail::leaf_editor(cabinet, *zone, *leaf, next_id, choices, outcome);
    }
    ImGui::PopID();
    return outcome;
}

}  // namespace vq
