/*
 * Draws the room's form and applies its edits within the same frame. room_form takes two copies of
 * the project's room, the sections change one of them or note a wish such as a shape, a wall
 * length or a removal, and commit_room_form writes the outcome to the project in a fixed order.
 * The height at which wall cabinets are placed and the wall display mode bypass this and act on
 * the application directly. The plan's selection is shared with the sections, which use it to
 * highlight rows and to choose the wall for new items. An outline of fewer than three points
 * stands for a rectangle given by width and depth.
 */
#include "app/ui/room_form.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "app/session/session.h"
#include "app/state/app.h"
#include "app/state/item_keys.h"
#include "app/ui/choosers.h"
#include "app/ui/color_picker.h"
#include "app/ui/command_menus.h"
#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/label_column.h"
#include "app/ui/number_field.h"
#include "app/ui/overflow_row.h"
#include "app/ui/plan_placement_panel.h"
#include "app/ui/plan_top_view.h"
#include "app/ui/readable_colors.h"
#include "app/ui/section_headings.h"
#include "app/ui/selection_rows.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "finishing/walls.h"
#include "format/number.h"
#include "i18n/parameter_kind.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/domain_labels.h"
#include "model/project.h"
#include "room/obstacle_footprints.h"
#include "room/room_arc.h"
#include "room/room_edits.h"
#include "room/room_model.h"

namespace vq {

namespace room_form_detail {

struct Swatch {
    std::string_view name;
    Rgb color;
};

// The name is a French key used for the tooltip; what goes into the room is the colour alone, so
// an entry can be renamed without touching any room.
constexpr Swatch wall_palette[] = {
    {"Blanc", {0.95f, 0.95f, 0.93f}},       {"Ivoire", {0.92f, 0.91f, 0.88f}},
    {"Gris clair", {0.80f, 0.81f, 0.82f}},  {"Anthracite", {0.35f, 0.37f, 0.40f}},
    {"Bleu pâle", {0.80f, 0.87f, 0.93f}},   {"Vert sauge", {0.67f, 0.76f, 0.67f}},
    {"Terracotta", {0.80f, 0.52f, 0.42f}},  {"Jaune pâle", {0.96f, 0.91f, 0.70f}},
    {"Rose poudré", {0.93f, 0.80f, 0.78f}},
};
constexpr Swatch floor_palette[] = {
    {"Chêne clair", {0.76f, 0.62f, 0.44f}}, {"Chêne moyen", {0.68f, 0.52f, 0.36f}},
    {"Noyer", {0.42f, 0.29f, 0.19f}},       {"Gris chaud", {0.58f, 0.55f, 0.52f}},
    {"Blanc cassé", {0.90f, 0.90f, 0.88f}}, {"Gris perle", {0.70f, 0.71f, 0.72f}},
    {"Gris béton", {0.55f, 0.55f, 0.55f}},  {"Anthracite", {0.28f, 0.29f, 0.31f}},
    {"Terre cuite", {0.72f, 0.42f, 0.30f}},
};

std::uint8_t channel(float c) { return static_cast<std::uint8_t>(std::clamp(std::lround(c * 255.0f), 0L, 255L)); }

// One row of swatches; whether the colour changed.
bool colour_swatch_row(const char* id, std::span<const Swatch> palette, Rgb& bound) {
    bool changed = false;
    ImGui::PushID(id);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Swatch& swatch = palette[i];
        if (i > 0) ImGui::SameLine(0, 4);
        ImGui::PushID(static_cast<int>(i));
        // Taken before the button, which moves the cursor on; the square is painted at this
        // position afterwards, since an InvisibleButton draws nothing.
        const ImVec2 min = ImGui::GetCursorScreenPos();
        if (ImGui::InvisibleButton("teinte", {20, 20})) {
            bound = swatch.color;
            changed = true;
        }
        // Compared after the click is handled, so the orange frame moves in the same frame. The
        // tolerance lets a colour that was rounded to eight bits per channel, at most about 0.002
        // away, still match its swatch. A colour picked freely may match none.
        const bool chosen = std::fabs(bound.r - swatch.color.r) <= 0.005f &&
                            std::fabs(bound.g - swatch.color.g) <= 0.005f &&
                            std::fabs(bound.b - swatch.color.b) <= 0.005f;
        ImDrawList& painter = *ImGui::GetWindowDrawList();
        painter.AddRectFilled(
            min, {min.x + 20, min.y + 20},
            to_imgui_color(rgb(channel(swatch.color.r), channel(swatch.color.g), channel(swatch.color.b))), 3.0f);
        painter.AddRect(min, {min.x + 20, min.y + 20}, to_imgui_color(chosen ? rgb(255, 140, 0) : rgb(90, 90, 90)),
                        3.0f, 0, chosen ? 2.0f : 0.8f);
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ui_text(swatch.name).c_str());
        ImGui::PopID();
    }
    // Any other colour, from the interface's colour picker.
    ImGui::SameLine(0, 4);
    if (color_menu("##autre", bound)) changed = true;
    ImGui::PopID();
    return changed;
}

std::string wall_short_name(const Room& room, std::size_t wall, std::size_t count) {
    // An item can refer to a wall the room no longer has; its title then simply lacks the wall's
    // name.
    if (wall >= count) return {};
    return wall_button_name(room, static_cast<std::uint16_t>(wall));
}

// The wall chooser of a row, in the form's width.
void wall_combo(const char* label, std::uint16_t& wall, const Room& room) {
    ImGui::SetNextItemWidth(160);
    // The qualification is needed: inside this namespace the unqualified name finds the
    // three-argument function itself and hides the outer one.
    vq::wall_combo(label, 0, wall, room);
}

// The labels of the form's rows outside tables: their fields line up in one
// column after the longest of them. Then those of its tables.
constexpr std::string_view row_labels[] = {"Largeur (mur nord)",
                                           "Profondeur (mur est)",
                                           "Hauteur sous plafond",
                                           "Épaisseur des murs",
                                           "Pose des meubles hauts (dessous)",
                                           "Hauteur au départ",
                                           "Hauteur à l'arrivée",
                                           "Épaisseur du mur",
                                           "Matière",
                                           "Flèche (mur courbe)"};
// This list and the two after it have to repeat the texts given to label_cell in the editors.
// room_form_minimum_width measures the lists, so a longer label added to an editor alone would not
// be counted.
constexpr std::string_view slope_labels[] = {"Mur d'appui", "Jambette (bas du rampant)", "Pente", "Hauteur au faîtage"};
constexpr std::string_view opening_labels[] = {"Type",
                                               "Mur",
                                               "Distance du bord gauche",
                                               "Largeur",
                                               "Hauteur",
                                               "Hauteur du bas de la fenêtre",
                                               "Paumelles",
                                               "Ouvre vers la pièce",
                                               "Couleur"};
constexpr std::string_view obstacle_labels[] = {
    "Mur", "Distance du bord gauche", "Largeur", "Avancée depuis le mur", "Hauteur", "Hauteur du bas"};
// The widest field of the form: a wall's list and the button beside it.
constexpr float widest_field = 190;

// Each row outside the tables asks for this same width, which is what lines their fields up.
float form_label_column() { return label_column_width(row_labels); }

void mm_row(const char* label, const char* id, double& value, double min, double max,
            ParameterKind kind = ParameterKind::Dimension, std::string_view label_hint = {}) {
    label_before_field(label, form_label_column());
    if (!label_hint.empty()) hover_hint(label_hint);
    ImGui::SetNextItemWidth(110);
    drag_mm_wall(id, value, kind, min, max);
}

// Gives new items a wall that exists: the selected one, or wall 0 when something else is selected
// or the index lies beyond the current walls, as it can after the room has changed shape.
std::uint16_t selected_wall_or_zero(const PlanSelection& selection, std::size_t count) {
    if (selection.kind == PlanSelection::Wall && selection.index >= 0 &&
        static_cast<std::size_t>(selection.index) < count)
        return static_cast<std::uint16_t>(selection.index);
    return 0;
}

void shape_section(App& app, RoomFormState& form, PlanState& plan) {
    if (!collapsible_header(translate("Forme de la pièce", current_language()))) return;
    // Empty when the room matches none of the shapes; comparing it with a shape below is then
    // false for every thumbnail and none is marked.
    const std::optional<RoomShape> current = current_room_shape(form.edited);
    // The thumbnails wrap onto further lines in a narrow form.
    for (int s = 0; s < room_shape_count; ++s) {
        if (s > 0) next_in_flow(54);
        // The choice is only noted. Applying a shape can shift the room's origin and with it the
        // furniture, which is left to commit_room_form.
        if (room_shape_thumbnail(static_cast<RoomShape>(s), current == static_cast<RoomShape>(s)))
            form.shape_choice = static_cast<RoomShape>(s);
    }
    wall_drawing_row(plan, form.edited);

    section_title(translate("Dimensions", current_language()));
    Room& room = form.edited;
    // Width and depth describe a rectangle only; a room with a real outline is sized wall by wall
    // in the "Murs" section.
    if (room.outline.size() < 3) {
        mm_row("Largeur (mur nord)", "largeur", room.width, 1000, 20000, ParameterKind::RoomDimension);
        mm_row("Profondeur (mur est)", "profondeur", room.depth, 1000, 20000, ParameterKind::RoomDimension);
    }
    mm_row("Hauteur sous plafond", "hauteur", room.height, 1800, 5000, ParameterKind::CeilingHeight);
    // A wall, not a panel: the panel thickness kind (up to 120 mm) would
    // refuse the 200 or 300 mm of a masonry wall that a single wall takes.
    mm_row("Épaisseur des murs", "epaisseur", room.wall_thickness, 50, 600);
    // Belongs to the project's placement settings, not to the room, so it is changed in place and
    // does not pass through commit_room_form.
    mm_row("Pose des meubles hauts (dessous)", "pose_hauts", app.project.placement.hauteur_pose_hauts, 300, 2500,
           ParameterKind::HeightAboveFloor,
           "Hauteur du dessous des meubles hauts neufs au-dessus du sol. Un meuble neuf se pose à la première place "
           "libre le long des murs : dos au mur, jamais devant une porte, haut au-dessus des bas, colonne en bout de "
           "rangée.");
    ImGui::TextUnformatted(ui_text("Modèle :").c_str());
    ImGui::SameLine();
    if (begin_combo("##modele", ui_text("Remplacer par…"))) {
        for (int t = 0; t < room_template_count; ++t) {
            // Replaces the edited copy at once, so the sections drawn after this one already show
            // the new room. Unlike a shape choice, it leads to no shift of the furniture on
            // commit.
            if (selectable(interface_text(room_template_label(static_cast<RoomTemplate>(t))).c_str()))
                form.edited = room_from_template(static_cast<RoomTemplate>(t));
        }
        ImGui::EndCombo();
    }
}

// The wall's own colour, or the common one; "×" gives the common colour back.
void wall_colour_cell(Room& room, std::uint16_t wall) {
    const bool own = wall < room.wall_colors.size() && room.wall_colors[wall].has_value();
    // A copy for the picker to work on. The room's list is lengthened and written only on a
    // change, so merely showing a wall does not give it a colour of its own.
    Rgb shown = own ? *room.wall_colors[wall] : room.wall_color;
    if (color_menu("##couleur", shown)) {
        // The list may be shorter than the number of walls; a missing entry and an empty one both
        // mean the common colour.
        if (room.wall_colors.size() <= wall) room.wall_colors.resize(wall + 1);
        room.wall_colors[wall] = shown;
    }
    if (!own) return;
    ImGui::SameLine();
    // `own` was read before the picker ran and guarantees that the entry exists. A wall that has
    // just received its first colour gets this button at the next frame.
    if (ImGui::SmallButton(interface_text("×").c_str())) room.wall_colors[wall].reset();
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ui_text("Reprendre la couleur commune").c_str());
}

void wall_length_rows(RoomFormState& form, PlanState& plan) {
    Room& room = form.edited;
    const std::size_t count = room_wall_count(room);
    if (!ImGui::BeginTable("murs", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) return;
    for (std::size_t i = 0; i < count; ++i) {
        const auto wall = static_cast<std::uint16_t>(i);
        // The fixed offsets used for IDs in this form (500 here, then 900, 1300 and 1700) keep
        // rows of different kinds apart: wall 0 and slope 0 would otherwise share the same pushed
        // number.
        ImGui::PushID(static_cast<int>(i) + 500);
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        // Fixed before the row can be clicked, so the colour push and pop stay balanced even when
        // the click changes the selection.
        const bool selected =
            plan.selection.kind == PlanSelection::Wall && plan.selection.index == static_cast<std::int64_t>(i);
        if (selected) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 140, 0, 255));
        if (selectable(interface_text(wall_display_name(room.outline.size(), wall)).c_str(), selected))
            plan.selection = {PlanSelection::Wall, static_cast<std::int64_t>(i)};
        if (selected) ImGui::PopStyleColor();
        ImGui::TableNextColumn();
        // Rounded to a tenth of a millimetre for display, since a slanting wall has an irrational
        // length. The rounded figure reaches the room only if the field is edited.
        double length = std::round(wall_length(room, wall) * 10) / 10;
        ImGui::SetNextItemWidth(110);
        // Noted for the commit, because a new length moves other corners and possibly the
        // furniture. One edit is held per frame.
        if (drag_mm_wall("longueur", length, ParameterKind::WallLength, 200, 30000).changed)
            form.wall_length_edit = std::pair{wall, length};
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip(
                "%s", ui_text("Longueur intérieure du mur ; les murs perpendiculaires suivants se décalent").c_str());
        ImGui::TableNextColumn();
        wall_colour_cell(room, wall);
        ImGui::PopID();
    }
    ImGui::EndTable();
}

// Edits what a single wall has of its own: heights at both ends, thickness, material and bulge.
// The first four go through a copy of the wall's entry, written back if one of them changed; the
// bulge goes through set_wall_bulge, which can refuse it.
void wall_detail_rows(Session& session, Room& room, std::uint16_t wall) {
    ImGui::PushID(static_cast<int>(wall) + 900);
    WallSpec spec = wall < room.wall_specs.size() ? room.wall_specs[wall] : WallSpec{};
    // An absent value shows the common one but stays absent until its own field is edited. With a
    // ceiling of 2500, setting the start to 1800 leaves the end tied to the ceiling, so raising
    // the ceiling to 2700 raises the end as well.
    double start = spec.height_start.value_or(room.height);
    double end = spec.height_end.value_or(room.height);
    double thickness = std::max(spec.thickness.value_or(room.wall_thickness), 10.0);
    bool changed = false;
    const float column = form_label_column();
    label_before_field("Hauteur au départ", column);
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip(
            "%s", ui_text("Hauteur du mur à son extrémité de départ ; différente de l'arrivée = mur rampant").c_str());
    ImGui::SetNextItemWidth(110);
    if (drag_mm_wall("depart", start, ParameterKind::WallOrSlopeHeight, 100, 10000).changed) {
        spec.height_start = start;
        changed = true;
    }
    label_before_field("Hauteur à l'arrivée", column);
    ImGui::SetNextItemWidth(110);
    if (drag_mm_wall("arrivee", end, ParameterKind::WallOrSlopeHeight, 100, 10000).changed) {
        spec.height_end = end;
        changed = true;
    }
    label_before_field("Épaisseur du mur", column);
    ImGui::SetNextItemWidth(110);
    if (drag_mm_room("epaisseur_mur", thickness, 50, 600)) {
        spec.thickness = thickness;
        changed = true;
    }
    label_before_field("Matière", column);
    ImGui::SetNextItemWidth(110);
    if (begin_combo("##wall_mat", ui_text(wall_finish_label(spec.material)))) {
        for (int m = 0; m < wall_material_count; ++m) {
            const auto material = static_cast<WallMaterial>(m);
            if (selectable(ui_text(wall_finish_label(material)).c_str(), material == spec.material) &&
                material != spec.material) {
                spec.material = material;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    if (changed) {
        // The entry is created on the first real change, with default entries filling the gap for
        // the walls before it.
        if (room.wall_specs.size() <= wall) room.wall_specs.resize(wall + 1);
        room.wall_specs[wall] = spec;
    }
    // The limit on either side is half the wall, rounded down, and at most 15000: a wall of 4001
    // allows 2000, one of 40000 allows 15000.
    const double half = std::min(std::floor(wall_length(room, wall) / 2), 15000.0);
    // Read from the room again and not from `spec`, and replaced by 0 when it is not a finite
    // number, so the field starts from a usable figure.
    double bulge =
        wall < room.wall_specs.size() && std::isfinite(room.wall_specs[wall].bulge) ? room.wall_specs[wall].bulge : 0.0;
    label_before_field("Flèche (mur courbe)", column);
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s",
                          ui_text("Écart entre le milieu du mur et la droite qui joint ses angles : 0 = mur droit, "
                                  "positif = arrondi vers l'extérieur, négatif = vers la pièce. Tirez aussi la "
                                  "poignée au milieu du mur sur le plan.")
                              .c_str());
    ImGui::SetNextItemWidth(110);
    // The range holds the bulge within half the wall; an arc that would
    // cross another wall is still refused, and the room says why.
    if (drag_mm_wall("fleche", bulge, ParameterKind::CurvedWallBulge, -half, half).changed) {
        // Works on the edited copy, not on the project's room; a refusal is shown to the user with
        // the reason returned.
        if (const Result<void> bent = set_wall_bulge(room, wall, bulge); !bent)
            notify(session, error_message(bent.error(), current_language()), NoticeKind::failure);
    }
    // No line is shown for a wall without an arc. The developed length is the radius times the
    // whole angle, which is twice half_angle: a radius of 2000 with a half angle of 0.5 rad gives
    // 2000 mm.
    if (const std::optional<WallArc> arc = wall_arc(room, wall)) {
        const double developed = 2 * arc->radius * arc->half_angle;
        ImGui::TextDisabled("%s", interface_text(translate_and_fill("Rayon {} mm · longueur développée {} mm",
                                                                    {format_number(std::round(arc->radius)),
                                                                     format_number(std::round(developed))}))
                                      .c_str());
    }
    // Looked up after the edits above, since lengthening the list can move its entries. The button
    // appears only if something differs from the defaults, and it resets the whole entry, the
    // bulge included.
    const WallSpec* entry = wall < room.wall_specs.size() ? &room.wall_specs[wall] : nullptr;
    if (entry && !(*entry == WallSpec{})) {
        if (ImGui::Button(ui_text("Reprendre les valeurs communes").c_str())) room.wall_specs[wall] = WallSpec{};
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", ui_text("Hauteur sous plafond, épaisseur des murs et peinture communes").c_str());
    }
    ImGui::PopID();
}

// "Affichage :": which walls the 3-D view draws.
void wall_display_row(App& app) {
    static constexpr std::pair<WallDisplayMode, std::string_view> modes[] = {
        {WallDisplayMode::All, "Tous les murs"},
        {WallDisplayMode::CutAway, "Coupe (masque les murs proches)"},
        {WallDisplayMode::None, "Sans murs"}};
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Affichage :").c_str());
    ImGui::SameLine();
    // Searches by the first member of the pairs; a mode missing from the table leaves the closed
    // list without text.
    const auto current =
        std::ranges::find(modes, app.view.wall_display, &std::pair<WallDisplayMode, std::string_view>::first);
    const std::string shown = current != std::end(modes) ? ui_text(current->second) : std::string();
    if (begin_combo("##affichage_murs", shown)) {
        for (const auto& [mode, label] : modes) {
            if (selectable(ui_text(label).c_str(), mode == app.view.wall_display)) {
                // A setting of the view and not of the room, so it takes effect here without
                // waiting for the commit.
                choose_wall_display(app, mode);
            }
        }
        ImGui::EndCombo();
    }
}

void walls_section(App& app, RoomFormState& form, PlanState& plan) {
    if (!collapsible_header(translate("Murs", current_language()))) return;
    Room& room = form.edited;
    wall_length_rows(form, plan);
    const std::size_t count = room_wall_count(room);
    // The selection outlives changes to the room, so its index is checked against the present
    // number of walls before it is used.
    if (plan.selection.kind == PlanSelection::Wall && plan.selection.index >= 0 &&
        static_cast<std::size_t>(plan.selection.index) < count) {
        const auto wall = static_cast<std::uint16_t>(plan.selection.index);
        strong_text(translate_and_fill("Mur sélectionné : {}", {wall_display_name(room.outline.size(), wall)}));
        wall_detail_rows(app, room, wall);
    }
    ImGui::TextDisabled("%s", ui_text("Couleur commune des murs :").c_str());
    colour_swatch_row("murs", wall_palette, room.wall_color);
    wall_display_row(app);
}

// The grey at the end serves passages, whose colour the editor does not offer for change.
Rgb opening_default_colour(OpeningKind kind) {
    switch (kind) {
        case OpeningKind::Door:
            return {0.93f, 0.93f, 0.91f};
        case OpeningKind::Window:
            return {0.96f, 0.96f, 0.96f};
        case OpeningKind::Passage:
            break;
    }
    return {0.90f, 0.90f, 0.90f};
}

// The sizes and colour a kind of opening starts with.
void set_opening_defaults(Opening& opening, OpeningKind kind) {
    // One row per kind in the enum's order, holding width, height and sill: a door is 830 by 2040
    // from the floor, a window 1200 by 1200 starting at 900. A further kind needs a row here, or
    // the index runs past the table.
    static constexpr double sizes[3][3] = {{830, 2040, 0}, {1200, 1200, 900}, {900, 2100, 0}};
    const auto k = static_cast<std::size_t>(kind);
    opening.kind = kind;
    opening.width = sizes[k][0];
    opening.height = sizes[k][1];
    opening.sill = sizes[k][2];
    opening.color = opening_default_colour(kind);
}

void label_cell(std::string_view french) {
    label_row(french);
    // The width applies to the next item alone, so the field must follow its label directly.
    ImGui::SetNextItemWidth(130);
}

// The upper bound of the width of an opening or obstacle on a wall `length`
// mm long: the wall's length, but never past what the project's reader keeps
// for the width of an object in the room, else a file written with a wider
// one would be corrected on opening; never under the field's `least`.
double widest_on_wall(double length, double least) {
    // The lower bound is applied last and wins: on a wall of 200 with a least width of 300 the
    // result is 300, which keeps the field's range from being inverted.
    return std::max(std::min(length, unit_label(ParameterKind::ObjectDimension).max), least);
}

void room_mm(const char* id, double& value, double min, double max) {
    ImGui::SetNextItemWidth(130);
    drag_mm_room(id, value, min, max);
}

void floor_section(RoomFormState& form, PlanState& plan) {
    if (!collapsible_header(translate("Sol", current_language()))) return;
    Room& room = form.edited;
    static constexpr std::pair<FloorKind, std::string_view> kinds[] = {{FloorKind::Parquet, "Parquet"},
                                                                       {FloorKind::Tile, "Carrelage"},
                                                                       {FloorKind::Concrete, "Béton ciré"},
                                                                       {FloorKind::Plain, "Uni"}};
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) ImGui::SameLine();
        const std::string label = ui_text(kinds[i].second);
        // The explicit size keeps each choice as wide as its text; with no size, the first would
        // take the whole line and push the others out.
        if (selectable(label.c_str(), room.floor == kinds[i].first, 0, ImGui::CalcTextSize(label.c_str())))
            room.floor = kinds[i].first;
    }
    colour_swatch_row("sol", floor_palette, room.floor_color);
    ImGui::Checkbox(ui_text("Afficher le plafond").c_str(), &room.show_ceiling);
    if (room.show_ceiling) {
        colour_swatch_row("plafond", wall_palette, room.ceiling_color);
    }

    const std::size_t count = room_wall_count(room);
    section_title(translate("Sous-pente et faux plafond", current_language()));
    if (ImGui::Button(ui_text("+ Rampant").c_str()))
        room.roof_slopes.push_back({selected_wall_or_zero(plan.selection, count), 1000, 45, std::nullopt});
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s",
                          ui_text("Toit en pente qui part du mur sélectionné (jambette) et monte vers l'intérieur de "
                                  "la pièce")
                              .c_str());
    ImGui::SameLine();
    if (ImGui::Button(ui_text("+ Faux plafond").c_str()))
        room.ceiling_zones.push_back({0, 0, 1000, 600, std::max(room.height - 300, 1000.0)});
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", ui_text("Zone rectangulaire où le plafond est plus bas (soffite, coffrage)").c_str());
    for (std::size_t i = 0; i < room.roof_slopes.size(); ++i) {
        RoofSlope& slope = room.roof_slopes[i];
        ImGui::PushID(static_cast<int>(i) + 1300);
        ImGui::Separator();
        if (begin_label_table("slope", slope_labels)) {
            label_cell("Mur d'appui");
            wall_combo("##slope_wall", slope.wall, room);
            ImGui::SameLine();
            // Only the index is kept here. Erasing inside the loop would leave `slope` dangling
            // for the rest of the row and make the loop skip the next slope.
            if (ImGui::SmallButton(interface_text("×").c_str())) form.slope_to_remove = i;
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ui_text("Supprimer ce rampant").c_str());
            label_cell("Jambette (bas du rampant)");
            drag_mm_wall("jambette", slope.knee, ParameterKind::WallOrSlopeHeight, 100, 10000);
            label_cell("Pente");
            NumberFieldSpec angle;
            angle.kind = ParameterKind::SlopeAngle;
            angle.min = 5;
            angle.max = 80;
            angle.speed = 0.5;
            angle.suffix = " °";
            number_field("pente", slope.angle_deg, angle);
            label_cell("Hauteur au faîtage");
            // An absent ridge means the ceiling height, as slope_angle_from_ridge also reads it.
            // Ticking the box starts from that height, so it changes nothing until the field is
            // edited.
            bool has_ridge = slope.ridge.has_value();
            if (ImGui::Checkbox("##faitage_oui", &has_ridge)) {
                if (has_ridge) {
                    slope.ridge = room.height;
                } else {
                    slope.ridge.reset();
                }
            }
            if (ImGui::IsItemHovered())
                ImGui::SetTooltip(
                    "%s", ui_text("Plafond plat au-dessus du faîtage ; décoché = hauteur sous plafond").c_str());
            // Tested again after the checkbox, which may have set or cleared the ridge in this
            // very frame.
            if (slope.ridge) {
                ImGui::SameLine();
                ImGui::SetNextItemWidth(100);
                drag_mm_wall("faitage", *slope.ridge, ParameterKind::WallOrSlopeHeight, 100, 10000);
            }
            ImGui::EndTable();
        }
        if (ImGui::SmallButton(ui_text("Pente d'après le faîtage").c_str())) {
            // When no angle can be worked out, for instance with the ridge at or below the knee,
            // the pitch stays as it was.
            if (const auto computed = slope_angle_from_ridge(room, i)) slope.angle_deg = *computed;
        }
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s",
                              ui_text("Calcule la pente qui relie la jambette au faîtage (au milieu de la pièce si un "
                                      "autre rampant part du mur d'en face)")
                                  .c_str());
        ImGui::PopID();
    }
    // Done after the loop, when no reference into the list is held any more.
    if (form.slope_to_remove && *form.slope_to_remove < room.roof_slopes.size())
        room.roof_slopes.erase(room.roof_slopes.begin() + static_cast<long>(*form.slope_to_remove));
    for (std::size_t i = 0; i < room.ceiling_zones.size(); ++i) {
        CeilingZone& zone = room.ceiling_zones[i];
        ImGui::PushID(static_cast<int>(i) + 1700);
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(ui_text("Faux plafond").c_str());
        // In a narrow form the row goes on over further lines: each label
        // goes where the field that follows it fits too, and stays with it.
        constexpr float zone_field_width = 80;
        const auto field_label = [](const std::string& label) {
            next_in_flow(labelled_width(label, zone_field_width));
            ImGui::AlignTextToFramePadding();
            ImGui::TextUnformatted(label.c_str());
            ImGui::SameLine();
            ImGui::SetNextItemWidth(zone_field_width);
        };
        // Pointers to the zone's own members, so the fields edit it in place. The corners are not
        // put in order here: x0 may be typed larger than x1.
        const std::pair<const char*, double*> fields[] = {
            {"x", &zone.x0}, {"z", &zone.z0}, {"→ x", &zone.x1}, {"z", &zone.z1}};
        for (std::size_t f = 0; f < 4; ++f) {
            field_label(interface_text(fields[f].first));
            // The four fields share the name "coin" and two of them the label "z"; the number
            // tells them apart.
            ImGui::PushID(static_cast<int>(f));
            drag_mm_wall("coin", *fields[f].second, ParameterKind::Position, -100000, 100000);
            ImGui::PopID();
        }
        field_label(ui_text("à"));
        drag_mm_wall("hauteur_zone", zone.height, ParameterKind::WallOrSlopeHeight, 100, 10000);
        const std::string remove = interface_text("×");
        next_in_flow(small_button_piece_width(remove));
        if (ImGui::SmallButton(remove.c_str())) form.zone_to_remove = i;
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ui_text("Supprimer ce faux plafond").c_str());
        ImGui::PopID();
    }
    if (form.zone_to_remove && *form.zone_to_remove < room.ceiling_zones.size())
        room.ceiling_zones.erase(room.ceiling_zones.begin() + static_cast<long>(*form.zone_to_remove));
    if (!room.roof_slopes.empty() || !room.ceiling_zones.empty())
        ImGui::TextDisabled("%s", interface_text(translate_and_fill("Hachures sur le plan : hauteur libre sous {} mm.",
                                                                    {format_number(1800)}))
                                      .c_str());
}

// Indexed by the OpeningKind value, so the order must follow the enum, as must the order of the
// buttons in openings_section.
constexpr std::string_view opening_kind_names[] = {"Porte", "Fenêtre", "Passage"};

void opening_editor(Room& room, Opening& opening, std::size_t index, RoomFormState& form) {
    const std::size_t count = room_wall_count(room);
    // An opening on a wall that does not exist gets a nominal 1000, which keeps the fields' ranges
    // valid so that it can be moved to a real wall or deleted.
    const double length = opening.wall < count ? wall_length(room, opening.wall) : 1000.0;
    if (begin_label_table("opening_grid", opening_labels)) {
        label_cell("Type");
        if (begin_combo("##op_kind", ui_text(opening_kind_names[static_cast<int>(opening.kind)]))) {
            for (int k = 0; k < 3; ++k) {
                // Picking a type also resets width, height, sill and colour to that type's
                // defaults, even when it is the current one. Wall, offset and hinge side are kept.
                if (selectable(ui_text(opening_kind_names[k]).c_str(), static_cast<int>(opening.kind) == k))
                    set_opening_defaults(opening, static_cast<OpeningKind>(k));
            }
            ImGui::EndCombo();
        }
        label_cell("Mur");
        wall_combo("##op_wall", opening.wall, room);
        label_cell("Distance du bord gauche");
        // Offset and width are limited separately, not by their sum: on a wall of 3000 an offset
        // of 2800 is accepted with a width of 830.
        room_mm("offset", opening.offset, 0, std::max(length, 1.0));
        label_cell("Largeur");
        room_mm("largeur", opening.width, 300, widest_on_wall(length, 300));
        label_cell("Hauteur");
        room_mm("hauteur", opening.height, 300, 3500);
        if (opening.kind == OpeningKind::Window) {
            label_cell("Hauteur du bas de la fenêtre");
            room_mm("allege", opening.sill, 0, 2000);
        }
        if (opening.kind == OpeningKind::Door) {
            label_cell("Paumelles");
            if (ImGui::RadioButton(ui_text("à gauche").c_str(), !opening.hinge_right)) opening.hinge_right = false;
            ImGui::SameLine();
            if (ImGui::RadioButton(ui_text("à droite").c_str(), opening.hinge_right)) opening.hinge_right = true;
            label_cell("Ouvre vers la pièce");
            ImGui::Checkbox("##swing", &opening.swing_in);
        }
        if (opening.kind != OpeningKind::Passage) {
            label_cell("Couleur");
            color_menu("##couleur", opening.color);
        }
        ImGui::EndTable();
    }
    push_wrap_at_visible_edge();
    ImGui::TextDisabled("%s", ui_text("Distance mesurée depuis le bord gauche du mur, vu de l'intérieur de la pièce. "
                                      "Astuce : glissez l'ouverture sur le plan.")
                                  .c_str());
    ImGui::PopTextWrapPos();
    // Noted for openings_section, which still holds a reference to this opening while its loop
    // runs.
    if (ImGui::Button(ui_text("Supprimer").c_str())) form.opening_to_remove = index;
}

void openings_section(RoomFormState& form, PlanState& plan) {
    if (!collapsible_header(translate("Portes et fenêtres", current_language()))) return;
    Room& room = form.edited;
    const std::size_t count = room_wall_count(room);
    const std::uint16_t wall = selected_wall_or_zero(plan.selection, count);
    static constexpr std::string_view buttons[] = {"+ Porte", "+ Fenêtre", "+ Passage"};
    for (int k = 0; k < 3; ++k) {
        if (k > 0) ImGui::SameLine();
        if (ImGui::Button(ui_text(buttons[k]).c_str())) {
            Opening opening;
            // Sets kind, sizes and colour together; the wall and the rest are filled in below.
            // With nothing selected on the plan, the opening goes on wall 0.
            set_opening_defaults(opening, static_cast<OpeningKind>(k));
            opening.wall = wall;
            opening.offset = 400;
            opening.hinge_right = false;
            opening.swing_in = true;
            room.openings.push_back(opening);
        }
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", ui_text("Ajoutée sur le mur sélectionné (cliquez un mur sur le plan)").c_str());
    }
    // Static so that the keys last from one frame to the next, while the form's own state is
    // rebuilt each time. follow is called after the buttons above, so that an opening just added
    // has its key before the loop reads key[i].
    static ItemKeys<Opening> keys;
    const std::vector<std::uint32_t>& key = keys.follow(room.openings);
    ImGui::PushID("openings");
    for (std::size_t i = 0; i < room.openings.size(); ++i) {
        Opening& opening = room.openings[i];
        const std::string title = fill_placeholders(
            "{} — {}", {translate(opening_kind_names[static_cast<int>(opening.kind)], current_language()),
                        wall_short_name(room, opening.wall, count)});
        const bool selected =
            plan.selection.kind == PlanSelection::Opening && plan.selection.index == static_cast<std::int64_t>(i);
        // Repeated in every frame while the opening is selected, so its header cannot be folded
        // until the selection changes.
        if (selected) ImGui::SetNextItemOpen(true);
        // The key is used instead of the position: with the position, deleting the first opening
        // would hand its folded or unfolded state to the second.
        ImGui::PushID(static_cast<int>(key[i]));
        // ImGui takes the ID from "###" onwards, so the header stays open when a change of type or
        // wall alters the visible title.
        if (collapsing_header((interface_text(title) + "###opening").c_str())) opening_editor(room, opening, i, form);
        ImGui::PopID();
    }
    ImGui::PopID();
    // The index comes from this frame's loop, and nothing has been inserted or erased since, so it
    // still names the same opening.
    if (form.opening_to_remove && *form.opening_to_remove < room.openings.size())
        room.openings.erase(room.openings.begin() + static_cast<long>(*form.opening_to_remove));
}

void obstacle_editor(Room& room, Obstacle& obstacle, std::size_t index, RoomFormState& form) {
    const std::size_t count = room_wall_count(room);
    // As for openings, a missing wall falls back to 1000 so that the obstacle can still be edited
    // and reassigned.
    const double length = obstacle.wall < count ? wall_length(room, obstacle.wall) : 1000.0;
    if (begin_label_table("obstacle_grid", obstacle_labels)) {
        label_cell("Mur");
        wall_combo("##ob_wall", obstacle.wall, room);
        label_cell("Distance du bord gauche");
        room_mm("offset", obstacle.offset, 0, std::max(length, 1.0));
        label_cell("Largeur");
        room_mm("largeur", obstacle.width, 10, widest_on_wall(length, 10));
        label_cell("Avancée depuis le mur");
        room_mm("profondeur", obstacle.depth, 5, 3000);
        label_cell("Hauteur");
        room_mm("hauteur", obstacle.height, 10, 5000);
        label_cell("Hauteur du bas");
        room_mm("elevation", obstacle.elevation, 0, 5000);
        ImGui::EndTable();
    }
    if (ImGui::Button(ui_text("Supprimer").c_str())) form.obstacle_to_remove = index;
}

void obstacles_section(RoomFormState& form, PlanState& plan) {
    if (!collapsible_header(translate("Obstacles et points techniques", current_language()))) return;
    Room& room = form.edited;
    const std::size_t count = room_wall_count(room);
    const std::uint16_t wall = selected_wall_or_zero(plan.selection, count);
    for (int k = 0; k < 6; ++k) {
        const auto kind = static_cast<ObstacleKind>(k);
        // Two rows of three: kinds 0 and 3 begin a line, the others follow on it.
        if (k % 3 != 0) ImGui::SameLine();
        if (ImGui::Button(interface_text("+ " + std::string(obstacle_kind_name(kind))).c_str()))
            room.obstacles.push_back(new_obstacle(kind, wall, room.height));
    }
    static ItemKeys<Obstacle> keys;
    const std::vector<std::uint32_t>& key = keys.follow(room.obstacles);
    ImGui::PushID("obstacles");
    for (std::size_t i = 0; i < room.obstacles.size(); ++i) {
        Obstacle& obstacle = room.obstacles[i];
        const std::string title = fill_placeholders(
            "{} — {}", {obstacle_kind_name(obstacle.kind), wall_short_name(room, obstacle.wall, count)});
        const bool selected =
            plan.selection.kind == PlanSelection::Obstacle && plan.selection.index == static_cast<std::int64_t>(i);
        // Works as in openings_section: selecting an obstacle on the plan unfolds its header and
        // holds it open.
        if (selected) ImGui::SetNextItemOpen(true);
        ImGui::PushID(static_cast<int>(key[i]));
        if (collapsing_header((interface_text(title) + "###obstacle").c_str()))
            obstacle_editor(room, obstacle, i, form);
        ImGui::PopID();
    }
    ImGui::PopID();
    if (form.obstacle_to_remove && *form.obstacle_to_remove < room.obstacles.size())
        room.obstacles.erase(room.obstacles.begin() + static_cast<long>(*form.obstacle_to_remove));
}

// Tells whether some wall may have become too short for what it carries. A different number of
// walls counts as yes, because walls can then no longer be compared one to one.
bool walls_made_shorter(const Room& before, const Room& after) {
    const std::size_t count = room_wall_count(after);
    if (count != room_wall_count(before)) return true;
    for (std::size_t wall = 0; wall < count; ++wall) {
        const auto n = static_cast<std::uint16_t>(wall);
        // Written as a negated "at least as long", so that a length that is not a number also
        // counts as shorter.
        if (!(wall_length(after, n) >= wall_length(before, n))) return true;
    }
    return false;
}

}  // namespace room_form_detail

Obstacle new_obstacle(ObstacleKind kind, std::uint16_t wall, double room_height) {
    struct Defaults {
        double width, depth, height, elevation;
    };
    // One row per kind in the enum's order; a further kind needs a row. The first two rows run
    // from floor to ceiling and the third hangs from the ceiling: in a room of 2500 it starts at
    // 2250 and is 250 high. The 200 below is the distance from the wall's left edge.
    const Defaults table[] = {
        {300, 300, room_height, 0}, {400, 250, room_height, 0}, {1200, 250, 250, room_height - 250},
        {800, 100, 600, 150},       {150, 40, 150, 450},        {80, 30, 80, 1100}};
    const Defaults& d = table[static_cast<std::size_t>(kind)];
    return {kind, wall, 200, d.width, d.depth, d.height, d.elevation};
}

// Moves cabinets, panels, appliances and decor by the same plan vector, so they keep their place
// relative to the walls when the room's coordinates are shifted. Heights are untouched, and a
// shift below 1e-9 counts as none.
void shift_room_furniture(Project& project, PlanPoint shift) {
    if (std::fabs(shift.x) < 1e-9 && std::fabs(shift.z) < 1e-9) return;
    const auto move = [&](V3& p) {
        p.x += shift.x;
        p.z += shift.z;
    };
    for (Cabinet& c : project.cabinets) move(c.placement.position);
    for (SimplePanel& p : project.panels) move(p.position);
    for (Appliance& a : project.appliances) move(a.position);
    for (DecorObject& d : project.decor) move(d.position);
}

// Gives one wall the wanted inner length and returns the shift the furniture must follow. The room
// is changed directly, which is why commit_room_form passes a copy and keeps it only on success.
Result<PlanPoint> set_wall_inner_length(Room& room, std::uint16_t wall, double length) {
    if (room.outline.size() < 3) {
        room.outline.clear();
        // In a rectangle walls 0 and 2 measure the width, 1 and 3 the depth, so the opposite wall
        // changes too. A result under 500 is raised to 500, whatever length was asked for.
        if (wall % 4 == 0 || wall % 4 == 2) {
            room.width = length;
        } else {
            room.depth = length;
        }
        room.width = std::max(room.width, 500.0);
        room.depth = std::max(room.depth, 500.0);
        // A rectangle has four walls, so further colours are dropped and items recorded on a
        // higher wall number move to the last wall, number 3.
        if (room.wall_colors.size() > 4) room.wall_colors.resize(4);
        for (Opening& o : room.openings) o.wall = std::min<std::uint16_t>(o.wall, 3);
        for (Obstacle& o : room.obstacles) o.wall = std::min<std::uint16_t>(o.wall, 3);
        return PlanPoint{};
    }
    const std::vector<PlanPoint> old = room.outline;
    std::vector<PlanPoint> points = old;
    const std::size_t n = points.size();
    const std::size_t k = wall % n;
    const WallFrame frame = wall_frame(room, static_cast<std::uint16_t>(k));
    // The wall's start stays where it is and its end slides along the wall's direction; `move` is
    // the resulting displacement of that corner.
    const PlanPoint end{frame.start.x + length * frame.direction.x, frame.start.z + length * frame.direction.z};
    const PlanPoint move{end.x - old[(k + 1) % n].x, end.z - old[(k + 1) % n].z};
    points[(k + 1) % n] = end;
    // Carries the same displacement to the following corners as long as the walls leading to them
    // are roughly perpendicular to the edited one. In a 4000 by 3000 outline whose wall 0 runs
    // along x, a length of 5000 moves corner 1 by 1000, then corner 2, since its side is
    // perpendicular; the side to corner 3 is parallel, so the loop stops and that wall takes up
    // the difference. The starting corner is never reached.
    for (std::size_t step = 2; step < n; ++step) {
        const std::size_t i = (k + step) % n;
        const std::size_t prev = (i + n - 1) % n;
        const PlanPoint side{old[i].x - old[prev].x, old[i].z - old[prev].z};
        // Divided by the side's length, this is the absolute cosine of the angle between the two
        // walls; 0.2 admits about 11.5 degrees off the perpendicular. The tiny minimum prevents a
        // division by zero for a side without length, which then counts as perpendicular.
        const double along = std::fabs(side.x * frame.direction.x + side.z * frame.direction.z);
        if (along / std::max(std::hypot(side.x, side.z), 1e-9) >= 0.2) break;
        points[i] = {old[i].x + move.x, old[i].z + move.z};
    }
    return set_room_outline(room, points, OutlinePoints::RoomWalls);
}

// The pitch is the angle whose tangent is rise over run: from the knee up to the ridge, over the
// room's depth seen from the wall. With a knee of 1000, a ridge of 2500 and a depth of 3000 it
// gives 26.6 degrees. Nothing is returned for an unknown slope or wall, a ridge not above the
// knee, or a depth of 1 mm or less.
std::optional<double> slope_angle_from_ridge(const Room& room, std::size_t index) {
    if (index >= room.roof_slopes.size()) return std::nullopt;
    const RoofSlope& slope = room.roof_slopes[index];
    const double ridge = slope.ridge.value_or(room.height);
    const std::size_t count = room_wall_count(room);
    if (ridge <= slope.knee || slope.wall >= count) return std::nullopt;
    const WallFrame frame = wall_frame(room, slope.wall);
    // The distance to the farthest corner, measured along the wall's normal, so it also holds for
    // rooms that are not rectangular.
    double depth = 0;
    for (const PlanPoint& corner : room_outline_points(room))
        depth =
            std::max(depth, (corner.x - frame.start.x) * frame.normal.x + (corner.z - frame.start.z) * frame.normal.z);
    for (std::size_t j = 0; j < room.roof_slopes.size(); ++j) {
        if (j == index || room.roof_slopes[j].wall >= count) continue;
        const WallFrame other = wall_frame(room, room.roof_slopes[j].wall);
        // Normals that point almost against each other, within about 26 degrees, mean a slope
        // rising from the facing wall. The two meet in the middle, so the run is halved, once
        // only: the 3000 above becomes 1500 and the pitch 45 degrees.
        if (other.normal.x * frame.normal.x + other.normal.z * frame.normal.z < -0.9) {
            depth /= 2;
            break;
        }
    }
    if (depth <= 1) return std::nullopt;
    const double angle = std::atan((ridge - slope.knee) / depth) * 180.0 / std::numbers::pi;
    return std::round(angle * 10) / 10;
}

// Applies one frame of the form. The order counts: typed values first, then the shape, then the
// wall length, each starting from the room the previous step left, then the check of the items on
// the walls, and the camera last so that it frames the final room.
void commit_room_form(Session& session, RoomFormState& form) {
    Project& project = session.project;
    // Deletion overrides everything else noted in this frame, the camera request included.
    if (form.delete_room) {
        project.room.reset();
        return;
    }
    // An untouched form writes nothing back, so an idle frame leaves the project's room alone.
    if (!(form.edited == form.before)) project.room = form.edited;
    if (form.shape_choice && project.room) {
        // The shape is tried on a copy: on failure the project keeps its room and furniture, and
        // the user sees the reason. On success room and furniture move together.
        Room copy = *project.room;
        const Result<PlanPoint> shift = apply_room_shape(copy, *form.shape_choice);
        if (shift) {
            project.room = copy;
            shift_room_furniture(project, *shift);
        } else {
            notify(session, error_message(shift.error(), current_language()), NoticeKind::failure);
        }
    }
    if (form.wall_length_edit) {
        if (!project.room) {
            notify(session, std::string(translate("Aucune pièce définie.", current_language())), NoticeKind::failure);
        } else {
            Room copy = *project.room;
            const Result<PlanPoint> shift =
                set_wall_inner_length(copy, form.wall_length_edit->first, form.wall_length_edit->second);
            if (shift) {
                project.room = copy;
                shift_room_furniture(project, *shift);
            } else {
                notify(session, error_message(shift.error(), current_language()), NoticeKind::failure);
            }
        }
    }
    // A width, depth or wall length made shorter can hold no more than a half
    // circle: a bulge left larger would be drawn smaller than it reads, and
    // every later check of the room would refuse it. What stands on the wall
    // stays within it too. Any other edit keeps the figures as they were
    // typed, an opening running past its wall's end among them.
    if (project.room && room_form_detail::walls_made_shorter(form.before, *project.room))
        keep_wall_items_on_their_walls(*project.room);
    if (form.frame_room && project.room) frame_camera_on_room(session.camera, *project.room);
}

std::string room_area_and_walls(const Room& room) {
    // Rounded to two decimals: 12.3456 m² reads 12.35.
    const double area = std::round(room_floor_area(room) * 100) / 100;
    return translate_and_fill("{} m² · {} murs", {format_number(area), std::to_string(room_wall_count(room))});
}

void wall_drawing_row(PlanState& plan, const Room& room) {
    // Both ways drop the corners not yet closed.
    ImGui::PushStyleColor(ImGuiCol_Text, plan.room_tool ? IM_COL32_WHITE : IM_COL32(0, 168, 150, 255));
    // The label's own size is passed on, because a selectable without one would fill the line and
    // leave no room for the area and wall count beside it.
    const std::string label = ui_text("✏ Dessiner les murs");
    if (selectable(label.c_str(), plan.room_tool, 0, ImGui::CalcTextSize(label.c_str()))) {
        plan.room_tool = !plan.room_tool;
        plan.room_draw = {};
    }
    ImGui::PopStyleColor();
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", ui_text("Cliquez les angles un par un sur le plan ; tapez une longueur "
                                        "puis Entrée pour une cote exacte ; Maj = angle libre ; Échap = "
                                        "annuler")
                                    .c_str());
    ImGui::SameLine();
    ImGui::TextDisabled("%s", interface_text(room_area_and_walls(room)).c_str());
}

// The width at which no row has to be cut: the longest label of the form, the widest field, the
// window's padding on both sides and the scrollbar. The scrollbar is counted whether or not it is
// showing.
float room_form_minimum_width() {
    using namespace room_form_detail;
    const float labels = std::max({label_column_width(row_labels), label_column_width(slope_labels),
                                   label_column_width(opening_labels), label_column_width(obstacle_labels)});
    const ImGuiStyle& style = ImGui::GetStyle();
    return labels + widest_field + 2 * style.WindowPadding.x + style.ScrollbarSize;
}

void room_form(App& app) {
    using namespace room_form_detail;
    // Without a room there is nothing to edit, and the copies below need one.
    if (!app.project.room) return;
    PlanState& plan = plan_state(app);
    // Lives for this call alone, so a wish noted in one frame cannot be carried out again in the
    // next. `before` stays untouched and is what the commit compares with.
    RoomFormState form;
    form.before = *app.project.room;
    form.edited = *app.project.room;
    // Drawn first because choosing a template replaces the whole edited room; the sections after
    // it then count and list the walls of the new one.
    shape_section(app, form, plan);
    ImGui::Separator();
    walls_section(app, form, plan);
    ImGui::Separator();
    floor_section(form, plan);
    ImGui::Separator();
    openings_section(form, plan);
    ImGui::Separator();
    obstacles_section(form, plan);
    ImGui::Separator();
    if (ImGui::Button(ui_text("Cadrer la pièce").c_str())) form.frame_room = true;
    ImGui::SameLine();
    if (ImGui::Button(ui_text("Supprimer la pièce").c_str())) form.delete_room = true;
    // Called once all sections are drawn, so no widget still refers to the room it may replace or
    // delete.
    commit_room_form(app, form);
}

}  // namespace vq
