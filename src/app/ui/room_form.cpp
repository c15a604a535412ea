#include "app/ui/room_form.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/session/session.h"
#include "app/state/app.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/plan_placement_panel.h"
#include "app/ui/plan_top_view.h"
#include "app/ui/readable_colors.h"
#include "app/ui/section_headings.h"
#include "app/ui/visual_style.h"
#include "finishing/walls.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/domain_labels.h"
#include "model/project.h"
#include "room/obstacle_footprints.h"
#include "room/room_arc.h"
#include "room/room_model.h"

namespace vq {

namespace room_form_detail {

std::string tr(std::string_view french) { return interface_text(translate(french, current_language())); }

struct Swatch {
    std::string_view name;
    Rgb color;
};

constexpr Swatch wall_palette[] = {
    {"Blanc", {0.95f, 0.95f, 0.93f}},      {"Ivoire", {0.92f, 0.91f, 0.88f}},     {"Gris clair", {0.80f, 0.81f, 0.82f}},
    {"Anthracite", {0.35f, 0.37f, 0.40f}}, {"Bleu pâle", {0.80f, 0.87f, 0.93f}},  {"Vert sauge", {0.67f, 0.76f, 0.67f}},
    {"Terracotta", {0.80f, 0.52f, 0.42f}}, {"Jaune pâle", {0.96f, 0.91f, 0.70f}}, {"Rose poudré", {0.93f, 0.80f, 0.78f}},
};
constexpr Swatch floor_palette[] = {
    {"Chêne clair", {0.76f, 0.62f, 0.44f}}, {"Chêne moyen", {0.68f, 0.52f, 0.36f}}, {"Noyer", {0.42f, 0.29f, 0.19f}},
    {"Gris chaud", {0.58f, 0.55f, 0.52f}},  {"Blanc cassé", {0.90f, 0.90f, 0.88f}}, {"Gris perle", {0.70f, 0.71f, 0.72f}},
    {"Gris béton", {0.55f, 0.55f, 0.55f}},  {"Anthracite", {0.28f, 0.29f, 0.31f}},  {"Terre cuite", {0.72f, 0.42f, 0.30f}},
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
        const ImVec2 min = ImGui::GetCursorScreenPos();
        if (ImGui::InvisibleButton("teinte", {20, 20})) {
            bound = swatch.color;
            changed = true;
        }
        const bool chosen = std::fabs(bound.r - swatch.color.r) <= 0.005f &&
                            std::fabs(bound.g - swatch.color.g) <= 0.005f &&
                            std::fabs(bound.b - swatch.color.b) <= 0.005f;
        ImDrawList& painter = *ImGui::GetWindowDrawList();
        painter.AddRectFilled(min, {min.x + 20, min.y + 20},
                              to_imgui_color(rgb(channel(swatch.color.r), channel(swatch.color.g), channel(swatch.color.b))),
                              3.0f);
        painter.AddRect(min, {min.x + 20, min.y + 20}, to_imgui_color(chosen ? rgb(255, 140, 0) : rgb(90, 90, 90)), 3.0f,
                        0, chosen ? 2.0f : 0.8f);
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tr(swatch.name).c_str());
        ImGui::PopID();
    }
    ImGui::PopID();
    return changed;
}

std::string wall_short_name(const Room& room, std::size_t wall, std::size_t count) {
    if (wall >= count) return {};
    return wall_button_name(room, static_cast<std::uint16_t>(wall));
}

bool wall_combo(const char* label, std::uint16_t& wall, const Room& room) {
    const std::size_t count = room_wall_count(room);
    bool changed = false;
    ImGui::SetNextItemWidth(160);
    const std::string preview =
        wall < count ? interface_text(wall_display_name(room.outline.size(), wall)) : std::string();
    if (ImGui::BeginCombo(label, preview.c_str())) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto w = static_cast<std::uint16_t>(i);
            if (ImGui::Selectable(interface_text(wall_display_name(room.outline.size(), w)).c_str(), w == wall)) {
                wall = w;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    return changed;
}

void mm_row(const char* label, const char* id, double& value, double min, double max,
            ParameterKind kind = ParameterKind::Dimension) {
    ImGui::TextUnformatted(tr(label).c_str());
    ImGui::SameLine(170);
    ImGui::SetNextItemWidth(110);
    drag_mm_wall(id, value, kind, min, max);
}

std::uint16_t selected_wall_or_zero(const PlanSelection& selection, std::size_t count) {
    if (selection.kind == PlanSelection::Wall && selection.index >= 0 && static_cast<std::size_t>(selection.index) < count)
        return static_cast<std::uint16_t>(selection.index);
    return 0;
}

void shape_section(App& app, RoomFormState& form, PlanState& plan) {
    if (!collapsible_header(translate("Forme de la pièce", current_language()))) return;
    const std::optional<RoomShape> current = current_room_shape(form.edited);
    for (int s = 0; s < room_shape_count; ++s) {
        if (s > 0) ImGui::SameLine();
        if (room_shape_thumbnail(static_cast<RoomShape>(s), current == static_cast<RoomShape>(s)))
            form.shape_choice = static_cast<RoomShape>(s);
    }
    // The wall-drawing toggle: both ways drop the corners not yet closed.
    ImGui::PushStyleColor(ImGuiCol_Text, plan.room_tool ? IM_COL32_WHITE : IM_COL32(0, 168, 150, 255));
    if (ImGui::Selectable(tr("✏ Dessiner les murs").c_str(), plan.room_tool, 0, {160, 0})) {
        plan.room_tool = !plan.room_tool;
        plan.room_draw = {};
    }
    ImGui::PopStyleColor();
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", tr("Cliquez les angles un par un sur le plan ; tapez une longueur puis Entrée pour une "
                                   "cote exacte ; Maj = angle libre ; Échap = annuler")
                                    .c_str());
    ImGui::SameLine();
    ImGui::TextDisabled("%s", interface_text(room_area_and_walls(form.edited)).c_str());

    section_title(translate("Dimensions", current_language()));
    Room& room = form.edited;
    if (room.outline.size() < 3) {
        mm_row("Largeur (mur nord)", "largeur", room.width, 1000, 20000, ParameterKind::RoomDimension);
        mm_row("Profondeur (mur est)", "profondeur", room.depth, 1000, 20000, ParameterKind::RoomDimension);
    }
    mm_row("Hauteur sous plafond", "hauteur", room.height, 1800, 5000, ParameterKind::CeilingHeight);
    mm_row("Épaisseur des murs", "epaisseur", room.wall_thickness, 50, 600, ParameterKind::Thickness);
    mm_row("Pose des meubles hauts (dessous)", "pose_hauts", app.project.placement.hauteur_pose_hauts, 300, 2500,
           ParameterKind::HeightAboveFloor);
    ImGui::TextUnformatted(tr("Modèle :").c_str());
    ImGui::SameLine();
    if (ImGui::BeginCombo("##modele", tr("Remplacer par…").c_str())) {
        for (int t = 0; t < room_template_count; ++t) {
            if (ImGui::Selectable(interface_text(room_template_label(static_cast<RoomTemplate>(t))).c_str()))
                form.edited = room_from_template(static_cast<RoomTemplate>(t));
        }
        ImGui::EndCombo();
    }
}

void walls_section(RoomFormState& form, PlanState& plan) {
    if (!collapsible_header(translate("Murs", current_language()))) return;
    Room& room = form.edited;
    const std::size_t count = room_wall_count(room);
    for (std::size_t i = 0; i < count; ++i) {
        const auto wall = static_cast<std::uint16_t>(i);
        ImGui::PushID(static_cast<int>(i) + 500);
        if (ImGui::Selectable(interface_text(wall_display_name(room.outline.size(), wall)).c_str(),
                              plan.selection.kind == PlanSelection::Wall && plan.selection.index == static_cast<std::int64_t>(i),
                              0, {150, 0}))
            plan.selection = {PlanSelection::Wall, static_cast<std::int64_t>(i)};
        ImGui::SameLine(170);
        double length = wall_length(room, wall);
        ImGui::SetNextItemWidth(110);
        if (drag_mm_wall("longueur", length, ParameterKind::WallLength, 100, 100000).changed)
            form.wall_length_edit = std::pair{wall, length};
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", tr("Longueur intérieure du mur ; les murs perpendiculaires suivants se décalent").c_str());
        ImGui::PopID();
    }
    if (plan.selection.kind == PlanSelection::Wall && plan.selection.index >= 0 &&
        static_cast<std::size_t>(plan.selection.index) < count) {
        const auto wall = static_cast<std::uint16_t>(plan.selection.index);
        ImGui::TextUnformatted(
            interface_text(translate_and_fill("Mur sélectionné : {}", {wall_display_name(room.outline.size(), wall)}))
                .c_str());
        ImGui::PushID(static_cast<int>(wall) + 900);
        WallSpec spec = wall < room.wall_specs.size() ? room.wall_specs[wall] : WallSpec{};
        double start = spec.height_start.value_or(room.height);
        double end = spec.height_end.value_or(room.height);
        double thickness = std::max(spec.thickness.value_or(room.wall_thickness), 10.0);
        const WallSpec before = spec;
        mm_row("Hauteur au départ", "depart", start, 100, 10000, ParameterKind::WallOrSlopeHeight);
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", tr("Hauteur du mur à son extrémité de départ ; différente de l'arrivée = mur "
                                       "rampant")
                                        .c_str());
        mm_row("Hauteur à l'arrivée", "arrivee", end, 100, 10000, ParameterKind::WallOrSlopeHeight);
        mm_row("Épaisseur du mur", "epaisseur_mur", thickness, 50, 600, ParameterKind::Thickness);
        if (start != spec.height_start.value_or(room.height)) spec.height_start = start;
        if (end != spec.height_end.value_or(room.height)) spec.height_end = end;
        if (thickness != std::max(spec.thickness.value_or(room.wall_thickness), 10.0)) spec.thickness = thickness;
        ImGui::TextUnformatted(tr("Matière").c_str());
        ImGui::SameLine(170);
        ImGui::SetNextItemWidth(110);
        if (ImGui::BeginCombo("##wall_mat", tr(wall_finish_label(spec.material)).c_str())) {
            for (int m = 0; m < wall_material_count; ++m) {
                const auto material = static_cast<WallMaterial>(m);
                if (ImGui::Selectable(tr(wall_finish_label(material)).c_str(), material == spec.material))
                    spec.material = material;
            }
            ImGui::EndCombo();
        }
        if (!(spec == before)) {
            if (room.wall_specs.size() <= wall) room.wall_specs.resize(wall + 1);
            room.wall_specs[wall] = spec;
        }
        const double half = std::floor(wall_length(room, wall) / 2);
        double bulge = wall < room.wall_specs.size() ? room.wall_specs[wall].bulge : 0.0;
        ImGui::TextUnformatted(tr("Flèche (mur courbe)").c_str());
        ImGui::SameLine(170);
        ImGui::SetNextItemWidth(110);
        if (drag_mm_wall("fleche", bulge, ParameterKind::CurvedWallBulge, -half, half).changed) {
            if (const Result<void> set = set_wall_bulge(room, wall, bulge); !set)
                ImGui::SetTooltip("%s", interface_text(error_message(set.error(), current_language())).c_str());
        }
        if (const std::optional<WallArc> arc = wall_arc(room, wall)) {
            const double developed = 2 * arc->radius * arc->half_angle;
            ImGui::TextDisabled("%s", interface_text(translate_and_fill("Rayon {} mm · longueur développée {} mm",
                                                                        {format_number(std::round(arc->radius)),
                                                                         format_number(std::round(developed))}))
                                          .c_str());
        }
        const bool own = wall < room.wall_specs.size() && !(room.wall_specs[wall] == WallSpec{});
        if (own && ImGui::Button(tr("Reprendre les valeurs communes").c_str())) room.wall_specs[wall] = WallSpec{};
        if (own && ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", tr("Hauteur sous plafond, épaisseur des murs et peinture communes").c_str());
        ImGui::PopID();
    }
    ImGui::TextDisabled("%s", tr("Couleur commune des murs :").c_str());
    colour_swatch_row("murs", wall_palette, room.wall_color);
}

void floor_section(RoomFormState& form, PlanState& plan) {
    if (!collapsible_header(translate("Sol", current_language()))) return;
    Room& room = form.edited;
    static constexpr std::pair<FloorKind, std::string_view> kinds[] = {{FloorKind::Parquet, "Parquet"},
                                                                       {FloorKind::Concrete, "Béton ciré"},
                                                                       {FloorKind::Plain, "Uni"},
                                                                       {FloorKind::Tile, "Carrelage"}};
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) ImGui::SameLine();
        if (ImGui::RadioButton(tr(kinds[i].second).c_str(), room.floor == kinds[i].first)) room.floor = kinds[i].first;
    }
    colour_swatch_row("sol", floor_palette, room.floor_color);
    ImGui::Checkbox(tr("Afficher le plafond").c_str(), &room.show_ceiling);
    if (room.show_ceiling) colour_swatch_row("plafond", wall_palette, room.ceiling_color);

    const std::size_t count = room_wall_count(room);
    section_title(translate("Sous-pente et faux plafond", current_language()));
    if (ImGui::Button(tr("+ Rampant").c_str()))
        room.roof_slopes.push_back({selected_wall_or_zero(plan.selection, count), 1000, 45, std::nullopt});
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", tr("Toit en pente qui part du mur sélectionné (jambette) et monte vers l'intérieur de "
                                   "la pièce")
                                    .c_str());
    ImGui::SameLine();
    if (ImGui::Button(tr("+ Faux plafond").c_str()))
        room.ceiling_zones.push_back({0, 0, 1000, 600, std::max(room.height - 300, 1000.0)});
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", tr("Zone rectangulaire où le plafond est plus bas (soffite, coffrage)").c_str());
    for (std::size_t i = 0; i < room.roof_slopes.size(); ++i) {
        RoofSlope& slope = room.roof_slopes[i];
        ImGui::PushID(static_cast<int>(i) + 1300);
        ImGui::Separator();
        ImGui::TextUnformatted(tr("Mur d'appui").c_str());
        ImGui::SameLine(170);
        wall_combo("##appui", slope.wall, room);
        mm_row("Jambette (bas du rampant)", "jambette", slope.knee, 100, 10000, ParameterKind::WallOrSlopeHeight);
        ImGui::TextUnformatted(tr("Pente").c_str());
        ImGui::SameLine(170);
        NumberFieldSpec angle;
        angle.kind = ParameterKind::SlopeAngle;
        angle.min = 1;
        angle.max = 85;
        angle.speed = 0.5;
        angle.suffix = " °";
        ImGui::SetNextItemWidth(110);
        number_field("pente", slope.angle_deg, angle);
        double ridge = slope.ridge.value_or(room.height);
        mm_row("Hauteur au faîtage", "faitage", ridge, 100, 10000, ParameterKind::WallOrSlopeHeight);
        if (ridge != slope.ridge.value_or(room.height)) slope.ridge = ridge;
        if (ImGui::SmallButton(tr("Pente d'après le faîtage").c_str())) {
            if (const auto computed = slope_angle_from_ridge(room, i)) slope.angle_deg = *computed;
        }
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", tr("Calcule la pente qui relie la jambette au faîtage (au milieu de la pièce si un "
                                       "autre rampant part du mur d'en face)")
                                        .c_str());
        ImGui::SameLine();
        if (ImGui::SmallButton(tr("Supprimer").c_str())) form.slope_to_remove = i;
        ImGui::PopID();
    }
    if (form.slope_to_remove && *form.slope_to_remove < room.roof_slopes.size())
        room.roof_slopes.erase(room.roof_slopes.begin() + static_cast<long>(*form.slope_to_remove));
    for (std::size_t i = 0; i < room.ceiling_zones.size(); ++i) {
        CeilingZone& zone = room.ceiling_zones[i];
        ImGui::PushID(static_cast<int>(i) + 1700);
        ImGui::Separator();
        ImGui::TextUnformatted(tr("Faux plafond").c_str());
        mm_row("X", "x0", zone.x0, -100000, 100000, ParameterKind::Position);
        mm_row("à", "x1", zone.x1, -100000, 100000, ParameterKind::Position);
        mm_row("Z", "z0", zone.z0, -100000, 100000, ParameterKind::Position);
        mm_row("à", "z1", zone.z1, -100000, 100000, ParameterKind::Position);
        mm_row("Hauteur", "hauteur_zone", zone.height, 100, 10000, ParameterKind::WallOrSlopeHeight);
        if (ImGui::SmallButton(tr("Supprimer ce faux plafond").c_str())) form.zone_to_remove = i;
        ImGui::PopID();
    }
    if (form.zone_to_remove && *form.zone_to_remove < room.ceiling_zones.size())
        room.ceiling_zones.erase(room.ceiling_zones.begin() + static_cast<long>(*form.zone_to_remove));
    if (!room.roof_slopes.empty() || !room.ceiling_zones.empty())
        ImGui::TextDisabled("%s", interface_text(translate_and_fill("Hachures sur le plan : hauteur libre sous {} mm.",
                                                                    {format_number(1800)}))
                                      .c_str());
}

constexpr std::string_view opening_kind_names[] = {"Porte", "Fenêtre", "Passage"};

void openings_section(RoomFormState& form, PlanState& plan) {
    if (!collapsible_header(translate("Portes et fenêtres", current_language()))) return;
    Room& room = form.edited;
    const std::size_t count = room_wall_count(room);
    const std::uint16_t wall = selected_wall_or_zero(plan.selection, count);
    static constexpr std::string_view buttons[] = {"+ Porte", "+ Fenêtre", "+ Passage"};
    for (int k = 0; k < 3; ++k) {
        if (k > 0) ImGui::SameLine();
        if (ImGui::Button(tr(buttons[k]).c_str())) {
            Opening opening;
            opening.kind = static_cast<OpeningKind>(k);
            opening.wall = wall;
            opening.offset = 400;
            opening.hinge_right = false;
            opening.swing_in = true;
            if (k == 0) {
                opening.width = 830, opening.height = 2040, opening.sill = 0, opening.color = {0.93f, 0.93f, 0.91f};
            } else if (k == 1) {
                opening.width = 1200, opening.height = 1200, opening.sill = 900, opening.color = {0.96f, 0.96f, 0.96f};
            } else {
                opening.width = 900, opening.height = 2100, opening.sill = 0, opening.color = {0.90f, 0.90f, 0.90f};
            }
            room.openings.push_back(opening);
        }
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", tr("Ajoutée sur le mur sélectionné (cliquez un mur sur le plan)").c_str());
    }
    for (std::size_t i = 0; i < room.openings.size(); ++i) {
        Opening& opening = room.openings[i];
        const std::string title = fill_placeholders(
            "{} — {}", {translate(opening_kind_names[static_cast<int>(opening.kind)], current_language()),
                        wall_short_name(room, opening.wall, count)});
        const bool selected = plan.selection.kind == PlanSelection::Opening && plan.selection.index == static_cast<std::int64_t>(i);
        if (selected) ImGui::SetNextItemOpen(true);
        ImGui::PushID(static_cast<int>(i) + 2100);
        if (ImGui::CollapsingHeader((interface_text(title) + "###opening").c_str())) {
            const double length = opening.wall < count ? wall_length(room, opening.wall) : 1000.0;
            ImGui::TextUnformatted(tr("Mur").c_str());
            ImGui::SameLine(170);
            wall_combo("##mur", opening.wall, room);
            mm_row("Position", "offset", opening.offset, 0, std::max(length, 1.0));
            if (ImGui::IsItemHovered())
                ImGui::SetTooltip("%s", tr("Distance mesurée depuis le bord gauche du mur, vu de l'intérieur de la "
                                           "pièce. Astuce : glissez l'ouverture sur le plan.")
                                            .c_str());
            mm_row("Largeur", "largeur", opening.width, 100, std::max(length, 100.0));
            mm_row("Hauteur", "hauteur", opening.height, 100, 5000);
            if (opening.kind == OpeningKind::Window) mm_row("Allège", "allege", opening.sill, 0, 5000);
            if (opening.kind == OpeningKind::Door) {
                if (ImGui::RadioButton(tr("charnières à gauche").c_str(), !opening.hinge_right))
                    opening.hinge_right = false;
                ImGui::SameLine();
                if (ImGui::RadioButton(tr("charnières à droite").c_str(), opening.hinge_right))
                    opening.hinge_right = true;
                ImGui::Checkbox(tr("Ouvre vers la pièce").c_str(), &opening.swing_in);
            }
            if (ImGui::SmallButton(tr("Supprimer").c_str())) form.opening_to_remove = i;
        }
        ImGui::PopID();
    }
    if (form.opening_to_remove && *form.opening_to_remove < room.openings.size())
        room.openings.erase(room.openings.begin() + static_cast<long>(*form.opening_to_remove));
}

struct ObstacleDefault {
    double width, depth, height, elevation;  // a negative height or elevation counts from the ceiling
};

void obstacles_section(RoomFormState& form, PlanState& plan) {
    if (!collapsible_header(translate("Obstacles et points techniques", current_language()))) return;
    Room& room = form.edited;
    const std::size_t count = room_wall_count(room);
    const std::uint16_t wall = selected_wall_or_zero(plan.selection, count);
    const double h = room.height;
    const ObstacleDefault defaults[] = {{300, 300, h, 0},     {400, 250, h, 0},     {1200, 250, 250, h - 250},
                                        {800, 100, 600, 150}, {150, 40, 150, 450}, {80, 30, 80, 1100}};
    for (int k = 0; k < 6; ++k) {
        const auto kind = static_cast<ObstacleKind>(k);
        if (k > 0) ImGui::SameLine();
        if (k == 3) ImGui::NewLine();
        if (ImGui::Button(interface_text("+ " + std::string(obstacle_kind_name(kind))).c_str())) {
            const ObstacleDefault& d = defaults[k];
            room.obstacles.push_back({kind, wall, 200, d.width, d.depth, d.height, d.elevation});
        }
    }
    for (std::size_t i = 0; i < room.obstacles.size(); ++i) {
        Obstacle& obstacle = room.obstacles[i];
        const std::string title = fill_placeholders(
            "{} — {}", {obstacle_kind_name(obstacle.kind), wall_short_name(room, obstacle.wall, count)});
        const bool selected =
            plan.selection.kind == PlanSelection::Obstacle && plan.selection.index == static_cast<std::int64_t>(i);
        if (selected) ImGui::SetNextItemOpen(true);
        ImGui::PushID(static_cast<int>(i) + 2500);
        if (ImGui::CollapsingHeader((interface_text(title) + "###obstacle").c_str())) {
            const double length = obstacle.wall < count ? wall_length(room, obstacle.wall) : 1000.0;
            ImGui::TextUnformatted(tr("Mur").c_str());
            ImGui::SameLine(170);
            wall_combo("##mur", obstacle.wall, room);
            mm_row("Position", "offset", obstacle.offset, 0, std::max(length, 1.0));
            mm_row("Largeur", "largeur", obstacle.width, 10, std::max(length, 10.0));
            mm_row("Profondeur", "profondeur", obstacle.depth, 5, 5000);
            mm_row("Hauteur", "hauteur", obstacle.height, 10, 10000);
            mm_row("Hauteur du bas", "elevation", obstacle.elevation, 0, 10000, ParameterKind::HeightAboveFloor);
            if (ImGui::SmallButton(tr("Supprimer").c_str())) form.obstacle_to_remove = i;
        }
        ImGui::PopID();
    }
    if (form.obstacle_to_remove && *form.obstacle_to_remove < room.obstacles.size())
        room.obstacles.erase(room.obstacles.begin() + static_cast<long>(*form.obstacle_to_remove));
}

}  // namespace room_form_detail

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

Result<PlanPoint> set_wall_inner_length(Room& room, std::uint16_t wall, double length) {
    if (room.outline.size() < 3) {
        room.outline.clear();
        if (wall % 4 == 0 || wall % 4 == 2) {
            room.width = length;
        } else {
            room.depth = length;
        }
        room.width = std::max(room.width, 500.0);
        room.depth = std::max(room.depth, 500.0);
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
    const PlanPoint end{frame.start.x + length * frame.direction.x, frame.start.z + length * frame.direction.z};
    const PlanPoint move{end.x - old[(k + 1) % n].x, end.z - old[(k + 1) % n].z};
    points[(k + 1) % n] = end;
    for (std::size_t step = 2; step < n; ++step) {
        const std::size_t i = (k + step) % n;
        const std::size_t prev = (i + n - 1) % n;
        const PlanPoint side{old[i].x - old[prev].x, old[i].z - old[prev].z};
        const double along = std::fabs(side.x * frame.direction.x + side.z * frame.direction.z);
        if (along / std::max(std::hypot(side.x, side.z), 1e-9) >= 0.2) break;
        points[i] = {old[i].x + move.x, old[i].z + move.z};
    }
    return set_room_outline(room, points);
}

std::optional<double> slope_angle_from_ridge(const Room& room, std::size_t index) {
    if (index >= room.roof_slopes.size()) return std::nullopt;
    const RoofSlope& slope = room.roof_slopes[index];
    const double ridge = slope.ridge.value_or(room.height);
    const std::size_t count = room_wall_count(room);
    if (ridge <= slope.knee || slope.wall >= count) return std::nullopt;
    const WallFrame frame = wall_frame(room, slope.wall);
    double depth = 0;
    for (const PlanPoint& corner : room_outline_points(room))
        depth = std::max(depth, (corner.x - frame.start.x) * frame.normal.x + (corner.z - frame.start.z) * frame.normal.z);
    for (std::size_t j = 0; j < room.roof_slopes.size(); ++j) {
        if (j == index || room.roof_slopes[j].wall >= count) continue;
        const WallFrame other = wall_frame(room, room.roof_slopes[j].wall);
        if (other.normal.x * frame.normal.x + other.normal.z * frame.normal.z < -0.9) {
            depth /= 2;
            break;
        }
    }
    if (depth <= 1) return std::nullopt;
    const double angle = std::atan((ridge - slope.knee) / depth) * 180.0 / std::numbers::pi;
    return std::round(angle * 10) / 10;
}

void commit_room_form(Session& session, RoomFormState& form) {
    Project& project = session.project;
    if (form.delete_room) {
        project.room.reset();
        return;
    }
    if (!(form.edited == form.before)) project.room = form.edited;
    if (form.shape_choice && project.room) {
        Room copy = *project.room;
        const Result<PlanPoint> shift = apply_room_shape(copy, *form.shape_choice);
        if (shift) {
            project.room = copy;
            shift_room_furniture(project, *shift);
        } else {
            notify(session, error_message(shift.error(), current_language()));
        }
    }
    if (form.wall_length_edit) {
        if (!project.room) {
            notify(session, std::string(translate("Aucune pièce définie.", current_language())));
        } else {
            Room copy = *project.room;
            const Result<PlanPoint> shift =
                set_wall_inner_length(copy, form.wall_length_edit->first, form.wall_length_edit->second);
            if (shift) {
                project.room = copy;
                shift_room_furniture(project, *shift);
            } else {
                notify(session, error_message(shift.error(), current_language()));
            }
        }
    }
    if (form.frame_room && project.room) frame_camera_on_room(session.camera, *project.room);
}

std::string room_area_and_walls(const Room& room) {
    const double area = std::round(room_floor_area(room) * 100) / 100;
    return translate_and_fill("{} m² · {} murs", {format_number(area), std::to_string(room_wall_count(room))});
}

void room_form(App& app) {
    using namespace room_form_detail;
    if (!app.project.room) return;
    PlanState& plan = plan_state();
    RoomFormState form;
    form.before = *app.project.room;
    form.edited = *app.project.room;
    shape_section(app, form, plan);
    ImGui::Separator();
    walls_section(form, plan);
    ImGui::Separator();
    floor_section(form, plan);
    ImGui::Separator();
    openings_section(form, plan);
    ImGui::Separator();
    obstacles_section(form, plan);
    ImGui::Separator();
    if (ImGui::Button(tr("Cadrer la pièce").c_str())) form.frame_room = true;
    ImGui::SameLine();
    if (ImGui::Button(tr("Supprimer la pièce").c_str())) form.delete_room = true;
    commit_room_form(app, form);
}

}  // namespace vq
