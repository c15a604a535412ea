/*
 * Draws the placement controls beside the plan and applies them to the project in the same frame.
 * The panel goes from the selected appliance and the appliance menu to the selected cabinet's
 * fields and wall buttons, then to the arrangement of all cabinets and the points to check, whose
 * lines select the object concerned. Fields write straight into the cabinet's placement, while
 * additions and arrangements go through functions that take the session and also set its status
 * line. A refused addition is kept between frames in pending_placement, which the menu reads and a
 * successful addition empties.
 */
#include "app/ui/plan_placement_panel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "app/session/scene_item_commands.h"
#include "app/session/session.h"
#include "app/state/app.h"
#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/label_column.h"
#include "app/ui/number_field.h"
#include "app/ui/overflow_row.h"
#include "app/ui/readable_colors.h"
#include "app/ui/section_headings.h"
#include "app/ui/selection_rows.h"
#include "app/ui/tool_window.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "bilan/checks_room_fit.h"
#include "finishing/layout_helpers.h"
#include "finishing/walls.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "model/domain_labels.h"
#include "model/project.h"
#include "room/appliance_additions.h"
#include "room/placement_assistant.h"
#include "room/placement_rules.h"
#include "room/room_arc.h"
#include "room/room_model.h"
#include "room/wall_placement.h"

namespace vq {

namespace plan_placement_panel_detail {

// One clickable line of a list of points to check: the severity's marker and
// colour, then the text; whether it was clicked.
bool finding_line(NoteLevel level, std::string_view text, std::string_view hover) {
    // Levels other than Info and Error share the warning sign and the orange colour.
    const char* marker = level == NoteLevel::Info ? "ℹ " : level == NoteLevel::Error ? "✖ " : "⚠ ";
    const Color32 color = level == NoteLevel::Info    ? rgb(90, 160, 230)
                          : level == NoteLevel::Error ? signal_red
                                                      : signal_orange;
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_color(color));
    // A long point goes on over further lines of the panel, all of them
    // answering the pointer, rather than being cut at its edge.
    const bool clicked = wrapped_selectable(interface_text(marker + std::string(text)), false);
    // Popped before the tooltip is made, since the tooltip's text would otherwise take the
    // severity's colour too.
    ImGui::PopStyleColor();
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ui_text(hover).c_str());
    return clicked;
}


// The pointer leads into project.cabinets and holds only until a cabinet is added or removed; null
// when no cabinet has the id.
Cabinet* find_cabinet(Project& project, std::uint32_t id) {
    const auto it = std::find_if(project.cabinets.begin(), project.cabinets.end(),
                                 [id](const Cabinet& c) { return c.id == id; });
    return it == project.cabinets.end() ? nullptr : &*it;
}

// The refusal the appliance menu shows until an appliance is added.
struct PendingAppliancePlacement {
    ApplianceKind kind = ApplianceKind::Other;
    PlacementError refusal;
};
// A single value for the whole program, kept between frames because the menu is rebuilt in each
// one. A new refusal replaces the one before it, and both functions that add an appliance clear it
// on success.
std::optional<PendingAppliancePlacement>& pending_placement() {
    static std::optional<PendingAppliancePlacement> pending;
    return pending;
}

constexpr float mm_field_width = 90;

// Edits the value in place and returns whether it changed in this frame.
bool mm_field(const char* id, double& value, double min, double max, ParameterKind kind) {
    NumberFieldSpec spec;
    spec.kind = kind;
    spec.min = min;
    spec.max = max;
    spec.speed = 5;
    // Hundredths, as every other millimetre field: a cabinet pushed against a
    // slanted wall stands at an arbitrary fraction, whose full digits would
    // run past the field's edge and hide its unit.
    spec.max_decimals = 2;
    spec.suffix = " mm";
    ImGui::SetNextItemWidth(mm_field_width);
    return number_field(id, value, spec).changed;
}

// One button per wall; the wall clicked, if any.
std::optional<std::uint16_t> wall_buttons(const Room& room, const char* id, std::string_view hover_template) {
    std::optional<std::uint16_t> clicked;
    // The panel shows two rows of these buttons with the same captions, and this id keeps a button
    // of one row apart from its twin in the other.
    ImGui::PushID(id);
    const std::size_t count = room_wall_count(room);
    for (std::size_t i = 0; i < count; ++i) {
        const auto wall = static_cast<std::uint16_t>(i);
        // The part after "##" is not shown; it keeps the ids distinct within the row even if two
        // walls had the same caption.
        const std::string label = interface_text(wall_button_name(room, wall)) + "##" + std::to_string(i);
        // After the caption where the line holds them, else on the next line.
        next_in_flow(button_piece_width(label));
        if (ImGui::SmallButton(label.c_str())) clicked = wall;
        if (ImGui::IsItemHovered()) {
            const std::string name = wall_display_name(room.outline.size(), wall);
            // An empty template shows the wall's name alone; otherwise the name fills the
            // template's placeholder.
            ImGui::SetTooltip("%s", interface_text(hover_template.empty() ? name
                                                                          : translate_and_fill(hover_template, {name}))
                                        .c_str());
        }
    }
    ImGui::PopID();
    return clicked;
}

}  // namespace plan_placement_panel_detail

// std::fmod keeps the sign of its first argument, so a negative remainder is brought back by a
// full turn. From 0 a turn to the right gives -90 and then 270; from 300 a turn to the left gives
// 390 and then 30.
double quarter_turn(double rotation_deg, bool left) {
    double r = std::fmod(rotation_deg + (left ? 90.0 : -90.0), 360.0);
    if (r < 0) r += 360;
    return r;
}

// An outline of fewer than three points encloses nothing, so the walls then go by their cardinal
// names; otherwise they are numbered from one, wall 0 being "M1".
std::string wall_button_name(const Room& room, std::uint16_t wall) {
    if (room.outline.size() < 3) return cardinal_name(wall);
    return "M" + std::to_string(wall + 1);
}

void arrange_all_cabinets(Session& session, std::uint16_t wall) {
    std::vector<std::uint32_t> ids;
    // The ids are passed in project order, not in the order in which the cabinets stand in the
    // room.
    for (const Cabinet& cabinet : session.project.cabinets) ids.push_back(cabinet.id);
    const unsigned placed = place_cabinets_against_wall(session.project, wall, ids, 0);
    // Without a room the name stays empty, as there is no outline to name the wall from.
    const std::string name = session.project.room ? wall_button_name(*session.project.room, wall) : std::string();
    session.status_line =
        translate_and_fill("{} meuble(s) rangé(s) le long du mur {}.", {std::to_string(placed), name});
}

// The result reads the other way round from add_appliance_at_row_end: here an empty result means
// the appliance was added, and a value is the reason it was not.
std::optional<PlacementError> add_appliance_from_menu(Session& session, ApplianceKind kind) {
    // Both calls come before the attempt to add, so they take effect even when the addition is
    // then refused.
    commit_edit(session);
    session.history.break_merge();
    auto added = add_appliance_of_kind(session.project, session.builds, kind, std::nullopt);
    if (!added) return added.error();
    plan_placement_panel_detail::pending_placement().reset();
    select_item(session, ItemKind::Appliance, *added);
    session.status_line = translate_and_fill(
        "Appareil ajouté : {}", {translate(appliance_kind_label(kind), current_language())});
    return std::nullopt;
}

// Returns the new appliance's id, or nothing on failure. The refusal goes out as a notice instead
// of being returned, and the pending refusal is then left as it was.
std::optional<std::uint32_t> add_appliance_at_row_end(Session& session, ApplianceKind kind) {
    const auto added = add_appliance_at_free_place(session.project, session.builds, kind);
    if (!added) {
        notify(session, drop_refusal_text(added.error()), NoticeKind::failure);
        return std::nullopt;
    }
    plan_placement_panel_detail::pending_placement().reset();
    select_item(session, ItemKind::Appliance, *added);
    session.status_line = translate_and_fill(
        "Appareil ajouté : {}", {translate(appliance_kind_label(kind), current_language())});
    return *added;
}

void appliance_position_fields(double& x, double& z) {
    plan_placement_panel_detail::mm_field("appareil_x", x, -20000, 20000, ParameterKind::Position);
    next_in_flow(plan_placement_panel_detail::mm_field_width);
    plan_placement_panel_detail::mm_field("appareil_z", z, -20000, 20000, ParameterKind::Position);
}

// Has to be called between BeginPopup and EndPopup, because it closes the current popup itself.
void add_appliance_menu(App& app) {
    using namespace plan_placement_panel_detail;
    // Casting the counter relies on the kinds being numbered from 0 without gaps.
    for (int k = 0; k < appliance_kind_count; ++k) {
        const auto kind = static_cast<ApplianceKind>(k);
        // The popup stays open on a click so that a refusal can appear below the list; a
        // successful addition closes it explicitly.
        if (selectable(ui_text(appliance_kind_label(kind)).c_str(), false, ImGuiSelectableFlags_DontClosePopups)) {
            if (const auto refusal = add_appliance_from_menu(app, kind)) {
                pending_placement() = PendingAppliancePlacement{kind, *refusal};
            } else {
                ImGui::CloseCurrentPopup();
            }
        }
    }
    // Read after the list, so a refusal from a click in this frame shows at once.
    if (const auto& pending = pending_placement()) {
        ImGui::Separator();
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(to_imgui_color(current_visual_style().warning_text)),
                           "%s",
                           interface_text(translate_and_fill("{} : placement impossible.",
                                                             {translate(appliance_kind_label(pending->kind),
                                                                        current_language())}))
                               .c_str());
        ImGui::TextWrapped("%s", interface_text(pending->refusal.message).c_str());
        coloured_wrapped(to_imgui_color(current_visual_style().strong_text), pending->refusal.hint);
        if (ImGui::Button(ui_text("Ajouter quand même en bout de rangée").c_str())) {
            // The kind is copied into the call before a success empties the pending refusal, so
            // `pending` must not be read after this line. The popup closes whatever the outcome, a
            // failure having been reported by the notice.
            add_appliance_at_row_end(app, pending->kind);
            ImGui::CloseCurrentPopup();
        }
    }
    keep_popup_in_main_window();
}

void appliance_menu_row(App& app) {
    using namespace plan_placement_panel_detail;
    const std::string button = "+ " + ui_text("Électroménager");
    // OpenPopup and BeginPopup must use the same name at the same id level, or the menu would
    // never appear.
    if (ImGui::Button(button.c_str())) ImGui::OpenPopup("menu_electromenager");
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ui_text("Réfrigérateur, four, plaque, évier, hotte…").c_str());
    if (ImGui::BeginPopup("menu_electromenager")) {
        add_appliance_menu(app);
        // Dear ImGui wants EndPopup only when BeginPopup returned true.
        ImGui::EndPopup();
    }
    // The hint wraps beside the button where each of its words fits there,
    // else below it: beside a button that leaves little room, its words
    // would break between their letters, a few of them a line.
    const std::string hint = ui_text("Les appareils se glissent sur le plan ; leurs dégagements sont en orange.");
    next_in_flow(widest_word_width(hint));
    push_wrap_at_visible_edge();
    ImGui::TextDisabled("%s", hint.c_str());
    ImGui::PopTextWrapPos();
}

void plan_placement_panel(App& app) {
    using namespace plan_placement_panel_detail;
    ImGui::Dummy({0, 6});
    Project& project = app.project;
    if (app.selected_appliance) {
        const auto it = std::find_if(project.appliances.begin(), project.appliances.end(),
                                     [&](const Appliance& a) { return a.id == *app.selected_appliance; });
        // The selected id may no longer match an appliance, in which case the lines about it are
        // simply left out.
        if (it != project.appliances.end()) {
            // The note goes beside the name when it fits there, else below.
            push_wrap_at_visible_edge();
            ImGui::TextUnformatted(
                interface_text(translate_and_fill("Appareil sélectionné : {}", {it->name})).c_str());
            const std::string note = ui_text("(réglages dans le panneau Propriétés, à droite)");
            next_in_flow(ImGui::CalcTextSize(note.c_str()).x);
            ImGui::TextDisabled("%s", note.c_str());
            ImGui::PopTextWrapPos();
        }
    }
    appliance_menu_row(app);
    // Selection ids from 1'000'000 up are not looked up among the cabinets, so they lead to the
    // hint in the else branch, as does having no selection.
    Cabinet* cabinet = app.selection && *app.selection < 1'000'000 ? find_cabinet(project, *app.selection) : nullptr;
    if (cabinet && project.room) {
        // The casts drop the fraction instead of rounding: a width of 599.8 is shown as 599.
        strong_text(translate_and_fill("Meuble « {} » — {} × {} mm",
                                       {cabinet->name, std::to_string(static_cast<long long>(cabinet->width)),
                                        std::to_string(static_cast<long long>(cabinet->depth))}));
        V3& position = cabinet->placement.position;
        ImGui::TextUnformatted("X");
        ImGui::SameLine();
        mm_field("pose_x", position.x, -100000, 100000, ParameterKind::Position);
        ImGui::SameLine();
        ImGui::TextUnformatted("Z");
        ImGui::SameLine();
        mm_field("pose_z", position.z, -100000, 100000, ParameterKind::Position);
        ImGui::SameLine();
        ImGui::TextUnformatted(ui_text("Haut").c_str());
        ImGui::SameLine();
        mm_field("pose_y", position.y, 0, 10000, ParameterKind::HeightAboveFloor);

        ImGui::TextUnformatted(ui_text("Rotation").c_str());
        ImGui::SameLine();
        NumberFieldSpec degrees;
        degrees.kind = ParameterKind::Rotation;
        degrees.min = -360;
        degrees.max = 360;
        degrees.suffix = "°";
        ImGui::SetNextItemWidth(80);
        // The field accepts -360 to 360, while the buttons beside it bring the angle back to a
        // positive turn: -90 turned right becomes 180.
        number_field("pose_rotation", cabinet->placement.rotation_y_deg, degrees);
        ImGui::SameLine();
        if (ImGui::SmallButton(interface_text("⟲ 90°").c_str()))
            cabinet->placement.rotation_y_deg = quarter_turn(cabinet->placement.rotation_y_deg, true);
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ui_text("Pivoter de 90° vers la gauche").c_str());
        ImGui::SameLine();
        if (ImGui::SmallButton(interface_text("⟳ 90°").c_str()))
            cabinet->placement.rotation_y_deg = quarter_turn(cabinet->placement.rotation_y_deg, false);
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ui_text("Pivoter de 90° vers la droite").c_str());

        ImGui::TextUnformatted(ui_text("Plaquer contre :").c_str());
        // The click is only remembered here and applied after the check below, so the fields and
        // the warning of one frame describe the same placement. The new position shows in the next
        // frame.
        const std::optional<std::uint16_t> push = wall_buttons(*project.room, "plaquer", {});
        if (footprint_outside_room(*project.room, cabinet->width, cabinet->depth, position.x, position.z,
                                   cabinet->placement.rotation_y_deg))
            ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(to_imgui_color(signal_red)), "%s",
                               ui_text("⚠ Le meuble déborde de la pièce.").c_str());
        if (push) place_cabinet_against_wall(project, cabinet->id, *push);
    } else {
        push_wrap_at_visible_edge();
        ImGui::TextDisabled("%s", ui_text("Cliquez un meuble sur le plan (ou dans la vue 3D) pour le placer.").c_str());
        ImGui::PopTextWrapPos();
    }
    // The captions and headings below wrap at the column's visible edge.
    push_wrap_at_visible_edge();
    if (project.room) {
        ImGui::Separator();
        section_title(ui_text("Ranger tous les meubles en rangée"));
        ImGui::TextUnformatted(ui_text("le long du mur :").c_str());
        if (const auto wall =
                wall_buttons(*project.room, "ranger", "{}, de la gauche vers la droite vue de l'intérieur"))
            arrange_all_cabinets(app, *wall);
    }
    // Both checks run in each frame, after the controls above, so that the lists already take
    // account of a field edited, a cabinet pushed or a row arranged in this frame.
    const std::vector<RoomFitNote> notes = check_room_fit(project);
    const std::vector<ApplianceFinding> appliance_points = appliance_points_to_check(project, app.builds);
    ImGui::Separator();
    if (!appliance_points.empty()) {
        strong_text(interface_text(
            translate_and_fill("Électroménager : points à vérifier ({})", {std::to_string(appliance_points.size())})));
        for (std::size_t i = 0; i < appliance_points.size(); ++i) {
            const ApplianceFinding& point = appliance_points[i];
            // The index serves as id, since two points may carry the same text and would otherwise
            // count as one line.
            ImGui::PushID(static_cast<int>(i));
            if (finding_line(point.advisory ? NoteLevel::Info : NoteLevel::Warning, point.message,
                             "Cliquer pour sélectionner l'appareil")) {
                select_item(app, ItemKind::Appliance, point.appliance_id);
            }
            ImGui::PopID();
        }
    }
    if (notes.empty()) {
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(to_imgui_color(signal_green)), "%s",
                           ui_text("Implantation : rien à signaler.").c_str());
        // The wrap position pushed before the headings is still in force, so this early return has
        // to pop it just as the end of the function does.
        ImGui::PopTextWrapPos();
        return;
    }
    // Sets these lines apart from the appliance points above, which use the same indices from 0 as
    // ids.
    ImGui::PushID("room_fit");
    strong_text(interface_text(translate_and_fill("Points à vérifier ({})", {std::to_string(notes.size())})));
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const RoomFitNote& note = notes[i];
        ImGui::PushID(static_cast<int>(i));
        // finding_line comes first in the condition so that the line is drawn even for a note
        // without an object; clicking such a line changes nothing.
        if (finding_line(note.level, note.message, "Cliquer pour sélectionner le meuble") && note.object_id) {
            app.selection = *note.object_id;
            // The finer and multiple selections are emptied, as they would otherwise still point
            // at what was selected before.
            app.multi_selection.clear();
            app.selected_zone.reset();
            app.selected_parts.clear();
        }
        ImGui::PopID();
    }
    ImGui::PopID();
    ImGui::PopTextWrapPos();
}

}  // namespace vq
