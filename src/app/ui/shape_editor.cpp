/*
 * Draws and edits a free panel's outline in immediate mode: each frame shape_ui reads the caller's
 * ShapeSpec, draws the corners, the schematic, the notch rows and the cut-out rows, and writes
 * edits straight back into it. No copy of the shape is kept between frames; the one thing
 * remembered is the index of the ticked notch, held as text in a program-wide slot. The schematic
 * and the rows share that index, so a click on a side moves the notch ticked in the list. The
 * functions outside the detail namespace hold the geometry and default sizes and draw nothing. The
 * outline is checked last, after the frame's edits, and a failed check only shows a message: the
 * values stay as entered.
 */
#include "app/ui/shape_editor.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/readable_colors.h"
#include "app/ui/selection_rows.h"
#include "app/ui/ui_memory.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "construction/free_part_helpers.h"
#include "finishing/free_panel_shape.h"
#include "finishing/free_panel_sides.h"
#include "format/number.h"
#include "geom/poly.h"
#include "i18n/placeholders.h"
#include "nesting/cut_list.h"

namespace vq {

namespace shape_editor_detail {

// In the order of ShapeSpec's corners array: clockwise from the bottom left as the panel is drawn.
constexpr std::array<std::string_view, 4> corner_names{"bas gauche", "haut gauche", "haut droit", "bas droit"};

// One slot for the whole program: the notch a click on the schematic moves.
const ImGuiID ticked_slot = ImHashStr("shape_editor/encoche_cochee");

// Relies on store_ticked being the writer of the slot: the text is the plain decimal index that
// std::stoull expects. No text means that no notch was ticked, which ticked_notch turns into the
// last one.
std::optional<std::size_t> stored_ticked() {
    const std::optional<std::string> text = stored_text(ticked_slot);
    if (!text) return std::nullopt;
    return static_cast<std::size_t>(std::stoull(*text));
}

// Having none is stored as the absence of the text, not as a special number, so that stored_ticked
// gives nullopt again.
void store_ticked(std::optional<std::size_t> ticked) {
    if (ticked) {
        store_text(ticked_slot, std::to_string(*ticked));
    } else {
        forget_text(ticked_slot);
    }
}

double round_mm(double value) { return std::round(value); }

ImU32 rgb(int r, int g, int b) { return IM_COL32(r, g, b, 255); }

// A label, then a shape field on the value.
void value_row(std::string_view label, const char* id, double& value, double min, double max) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text(label).c_str());
    ImGui::SameLine();
    name_fields_here(ui_text(label));
    ImGui::SetNextItemWidth(100);
    drag_mm_shape(id, value, min, max);
}

// The angle is not stored: it is worked out from the two sides each frame. It is written back only
// on a change, since set_chamfer_angle rounds b to a tenth: with a = 30 and b = 33.33, writing it
// every frame would turn b into 33.3 without any edit.
void chamfer_angle_row(CornerTreatment::Chamfer& chamfer) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Angle").c_str());
    ImGui::SameLine();
    double angle = chamfer_angle(chamfer);
    ImGui::SetNextItemWidth(100);
    const bool changed = number_field("##angle", angle, {ParameterKind::CutAngle, 5, 85, 0.5, 0, 1, "°"}).changed;
    hover_hint("Angle de la coupe avec le bord horizontal ; la cote verticale est conservée");
    if (changed) set_chamfer_angle(chamfer, angle);
}

void corner_treatment_editor(std::size_t corner_number, double length, double width, CornerTreatment& corner) {
    // The four editors use the same field names ("##a", "##b", "##r"); the corner number on the ID
    // stack keeps their states apart.
    ImGui::PushID(static_cast<int>(corner_number));
    strong_text(ui_text(corner_name(corner_number)));
    // The position in this list is the entry number: it must follow the order of the alternatives
    // in CornerTreatment's variant, which corner_entry returns, and the cases of
    // choose_corner_entry.
    static constexpr std::array<std::string_view, 4> entries{"Droit", "Pan coupé", "Arrondi", "Angle rentrant (L)"};
    const std::size_t current = corner_entry(corner);
    ImGui::SetNextItemWidth(150);
    const std::string combo_id = "##corner" + std::to_string(corner_number);
    if (begin_combo(combo_id.c_str(), interface_text(corner_shape_label(corner)))) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (selectable(ui_text(entries[i]).c_str(), i == current)) {
                choose_corner_entry(corner, i, length, width);
            }
        }
        ImGui::EndCombo();
    }
    // Tested after the list, so a treatment chosen this frame shows its own fields at once. The
    // fields edit the variant's content in place, through the pointer.
    if (auto* chamfer = std::get_if<CornerTreatment::Chamfer>(&corner.value)) {
        value_row("Vertical", "##a", chamfer->a, 1, 6000);
        value_row("Horizontal", "##b", chamfer->b, 1, 6000);
        chamfer_angle_row(*chamfer);
    } else if (auto* radius = std::get_if<CornerTreatment::Radius>(&corner.value)) {
        value_row("Rayon", "##r", radius->r, 1, 3000);
    } else if (auto* inset = std::get_if<CornerTreatment::Inset>(&corner.value)) {
        value_row("Vertical", "##a", inset->a, 1, 6000);
        value_row("Horizontal", "##b", inset->b, 1, 6000);
    }
    ImGui::PopID();
}

void corner_grid(std::array<CornerTreatment, 4>& corners, double length, double width) {
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(12, 4));
    if (ImGui::BeginTable("##coins", 2, ImGuiTableFlags_SizingFixedFit)) {
        // The cells lie as the corners do on the panel: top left (1) and top right (2) on the
        // first row, bottom left (0) and bottom right (3) below.
        for (const std::array<std::size_t, 2> row : {std::array<std::size_t, 2>{1, 2}, std::array<std::size_t, 2>{0, 3}}) {
            ImGui::TableNextRow();
            for (const std::size_t corner : row) {
                ImGui::TableNextColumn();
                ImGui::BeginGroup();
                corner_treatment_editor(corner, length, width, corners[corner]);
                ImGui::EndGroup();
            }
        }
        ImGui::EndTable();
    }
    // Outside the test on BeginTable: the style was pushed before it and must be popped even when
    // the table is not drawn. EndTable, on the contrary, may be called only when BeginTable gave
    // true.
    ImGui::PopStyleVar();
}

// The side of the drawn rectangle, corner to corner.
std::pair<ImVec2, ImVec2> side_segment(const SchematicFrame& f, PanelEdge edge) {
    switch (edge) {
    case PanelEdge::Haut: return {ImVec2(f.left, f.top), ImVec2(f.right, f.top)};
    case PanelEdge::Bas: return {ImVec2(f.left, f.bottom), ImVec2(f.right, f.bottom)};
    case PanelEdge::Gauche: return {ImVec2(f.left, f.bottom), ImVec2(f.left, f.top)};
    // The right side leaves the switch for the last return, which also gives the function a result
    // for a value outside the four sides.
    case PanelEdge::Droite: break;
    }
    return {ImVec2(f.right, f.bottom), ImVec2(f.right, f.top)};
}

// An invisible button takes the room and the mouse, then everything is painted over it through the
// draw list. The shape is read while drawing and changed only at the very end, by a click on a
// side: the picture shows the result on the next frame, while the notch rows, drawn later by
// shape_ui, already show it in this one.
void shape_schematic(ShapeSpec& shape, double length, double width, std::optional<std::size_t>& ticked) {
    const float view_width = std::min(ImGui::GetContentRegionAvail().x, 320.0f);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // At least 1 point wide even when no room is left: the toolkit refuses an invisible button of
    // zero size.
    const ImVec2 size(std::max(view_width, 1.0f), 170);
    ImGui::InvisibleButton("##schema", size);
    // Both questions concern the last item submitted, so they must stay right after the button.
    const bool clicked = ImGui::IsItemClicked(ImGuiMouseButton_Left);
    const bool hovered_view = ImGui::IsItemHovered();
    const SchematicFrame f = schematic_frame(origin.x, origin.y, size.x, size.y, length, width);
    std::optional<PanelEdge> hovered;
    if (hovered_view) {
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        hovered = hovered_side(f, mouse.x, mouse.y, length, width);
    }
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 end(origin.x + size.x, origin.y + size.y);
    draw->PushClipRect(origin, end, true);
    const ImU32 background = current_visual_style().dark_mode ? rgb(34, 34, 34) : rgb(245, 245, 245);
    draw->AddRectFilled(origin, end, background, 6.0f);
    // Panel millimetres to screen points: b goes right from the left edge, a goes up from the
    // bottom, hence the minus sign. With scale 0.2, left 100 and bottom 300, the point (500, 200)
    // lands at x = 140, y = 200.
    const auto screen = [&](double a, double b) {
        return ImVec2(f.left + f.scale * static_cast<float>(b), f.bottom - f.scale * static_cast<float>(a));
    };
    std::vector<Point2> outline;
    if (const auto built = validate_shape_spec(shape, length, width)) {
        outline = built->points;
    } else {
        // An outline that cannot be built is drawn as the plain rectangle, so the sides stay
        // visible and clickable while the user corrects the values.
        outline = {{0, 0}, {length, 0}, {length, width}, {0, width}};
    }
    std::vector<Point2> screen_points;
    for (const Point2& p : outline) {
        const ImVec2 s = screen(p.x, p.y);
        screen_points.push_back({s.x, s.y});
    }
    // Twice the signed area, by the shoelace sum; the modulo joins the last point to the first. A
    // negative sum means the points turn the other way, and they are reversed so that the
    // triangulation gets them in one direction whatever the outline's own.
    double area = 0;
    for (std::size_t i = 0; i < screen_points.size(); ++i) {
        const Point2& a = screen_points[i];
        const Point2& b = screen_points[(i + 1) % screen_points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::ranges::reverse(screen_points);
    const ImU32 fill = rgb(232, 214, 180);
    // The toolkit's convex fill cannot paint a notched or L-shaped outline, which is concave, so
    // it is cut into triangles. Each triangle holds three indices into screen_points, which must
    // therefore not change order after this.
    for (const Triangle& triangle : triangulate_polygon(screen_points)) {
        std::array<ImVec2, 3> corners;
        for (std::size_t i = 0; i < 3; ++i) {
            const Point2& p = screen_points[triangle[i]];
            corners[i] = ImVec2(static_cast<float>(p.x), static_cast<float>(p.y));
        }
        draw->AddConvexPolyFilled(corners.data(), 3, fill);
        // A thin line in the fill's own colour covers the faint seams that smoothed edges leave
        // between neighbouring triangles.
        draw->AddPolyline(corners.data(), 3, fill, ImDrawFlags_Closed, 0.5f);
    }
    std::vector<ImVec2> line;
    for (const Point2& p : screen_points) line.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
    draw->AddPolyline(line.data(), static_cast<int>(line.size()), rgb(40, 40, 40), ImDrawFlags_Closed, 1.6f);
    // Openings are not cut out of the triangles: they are painted over them in the view's
    // background colour, so they must come after the fill.
    for (const Cutout& cutout : shape.cutouts) {
        if (const auto* circle = std::get_if<Cutout::Circle>(&cutout.value)) {
            // At most a million points: far past the view, and within the
            // toolkit's integer reach, which a diameter read from a file can
            // exceed (its circles then read outside their table).
            const float radius = std::clamp(f.scale * static_cast<float>(circle->d) / 2, 2.0f, 1e6f);
            draw->AddCircleFilled(screen(circle->u, circle->v), radius, background);
            draw->AddCircle(screen(circle->u, circle->v), radius, rgb(40, 40, 40), 0, 1.2f);
        } else if (const auto* rect = std::get_if<Cutout::Rect>(&cutout.value)) {
            const ImVec2 a = screen(rect->u - rect->du / 2, rect->v - rect->dv / 2);
            const ImVec2 b = screen(rect->u + rect->du / 2, rect->v + rect->dv / 2);
            // The corner a is the lower one on the panel and so has the larger screen y; the
            // rectangle calls want the top left corner first, hence the sorting.
            const ImVec2 min(std::min(a.x, b.x), std::min(a.y, b.y)), max(std::max(a.x, b.x), std::max(a.y, b.y));
            draw->AddRectFilled(min, max, background);
            draw->AddRect(min, max, rgb(40, 40, 40), 0, 0, 1.2f);
        }
    }
    const std::string size_text = fill_placeholders("{} × {} mm", {format_number(length), format_number(width)});
    const ImVec2 text_size = ImGui::CalcTextSize(size_text.c_str());
    const VisualStyle& look = current_visual_style();
    draw->AddText(ImVec2(origin.x + size.x / 2 - text_size.x / 2, end.y - 2 - text_size.y),
                  to_imgui_color(look.weak_text.value_or(look.text)), interface_text(size_text).c_str());
    // The ticked notch's side is marked in green unless the pointer is on that same side, where
    // the thicker hover line takes its place.
    if (ticked && *ticked < shape.notches.size() && !(hovered && *hovered == shape.notches[*ticked].edge)) {
        const auto [a, b] = side_segment(f, shape.notches[*ticked].edge);
        draw->AddLine(a, b, rgb(0, 168, 150), 2.5f);
    }
    if (hovered) {
        const auto [a, b] = side_segment(f, *hovered);
        draw->AddLine(a, b, rgb(214, 134, 58), 4.0f);
    }
    draw->PopClipRect();
    if (hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        hover_text(fill_placeholders("{} — {} mm", {side_display_name(*hovered, length, width),
                                                     format_number(side_length(*hovered, length, width))}));
        // Clicks count only within reach of a side; one in the middle of the panel changes
        // nothing.
        if (clicked) place_notch_on_side(shape, ticked, *hovered, length, width);
    }
}

// A label then its number field, 90 points wide, as one piece of a wrapping
// row; the piece that starts the row has nothing before it.
void flowing_field(const std::string& label, const char* id, double& value, double min, double max,
                   bool starts_row = false) {
    if (!starts_row) next_in_flow(labelled_width(label, 90));
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label.c_str());
    ImGui::SameLine();
    name_fields_here(label);
    ImGui::SetNextItemWidth(90);
    drag_mm_shape(id, value, min, max);
}

// The row's "✖", last piece of its wrapping row.
bool flowing_delete_button() {
    next_in_flow(ImGui::CalcTextSize("✖").x + ImGui::GetStyle().FramePadding.x * 2);
    const bool clicked = ImGui::SmallButton("✖");
    hover_hint("Supprimer");
    return clicked;
}

// Edits the notch in place, but only notes a deletion: erasing here would shift the vector under
// the caller's loop and leave `notch` referring to another element or to none.
void notch_row(std::optional<std::size_t>& ticked, std::size_t i, EdgeNotch& notch, double length, double width,
               std::optional<std::size_t>& deletion) {
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::RadioButton("##cochee", ticked == i)) ticked = i;
    hover_text(translate_and_fill("Encoche {} : celle que le schéma déplace", {std::to_string(i + 1)}));
    next_in_flow(ImGui::CalcItemWidth());
    const std::string combo_id = "##notch_edge" + std::to_string(i);
    if (begin_combo(combo_id.c_str(), interface_text(side_display_name(notch.edge, length, width)))) {
        // The list is ordered by role, and each role is turned into a side for the current
        // dimensions. What is kept in the notch is the side, not the role.
        for (const SideKind role : {SideKind::LongFront, SideKind::LongBack, SideKind::ShortLeft, SideKind::ShortRight}) {
            const PanelEdge side = edge_of_side_kind(role, length, width);
            if (selectable(interface_text(side_display_name(side, length, width)).c_str(), side == notch.edge)) {
                notch.edge = side;
            }
        }
        ImGui::EndCombo();
    }
    // Built after the list above, so the label names the right end as soon as the side changes.
    flowing_field(interface_text(translate_and_fill("centre {}", {ui_text(notch_reference(notch.edge, length, width))})),
                  "##at", notch.at, 0, 6000);
    flowing_field(ui_text("largeur"), "##largeur", notch.width, 1, 6000);
    flowing_field(ui_text("profondeur"), "##profondeur", notch.depth, 1, 6000);
    if (flowing_delete_button()) deletion = i;
    ImGui::PopID();
}

void cutout_row(Cutout& cutout, std::optional<std::size_t>& deletion, std::size_t i) {
    ImGui::PushID(static_cast<int>(i));
    // The first piece starts the row: nothing stands before it.
    bool first = true;
    const auto field = [&](const std::string& label, const char* id, double& value, double min, double max) {
        flowing_field(label, id, value, min, max, first);
        first = false;
    };
    if (auto* circle = std::get_if<Cutout::Circle>(&cutout.value)) {
        field(ui_text("Rond — centre : depuis le bas"), "##u", circle->u, 0, 6000);
        field(ui_text("depuis la gauche"), "##v", circle->v, 0, 6000);
        field("Ø", "##d", circle->d, 1, 3000);
    } else if (auto* rect = std::get_if<Cutout::Rect>(&cutout.value)) {
        field(ui_text("Rectangle — centre : depuis le bas"), "##u", rect->u, 0, 6000);
        field(ui_text("depuis la gauche"), "##v", rect->v, 0, 6000);
        field(ui_text("hauteur"), "##du", rect->du, 1, 6000);
        field(ui_text("largeur"), "##dv", rect->dv, 1, 6000);
    }
    // A cut-out of neither kind draws no field, and then no button either, as the button has to
    // follow another piece on its row.
    if (!first && flowing_delete_button()) deletion = i;
    ImGui::PopID();
}

}  // namespace shape_editor_detail

std::string side_display_name(PanelEdge edge, double length, double width) {
    return fill_placeholders("{} ({})", {panel_edge_name(side_kind(edge, length, width)), panel_side_name(edge)});
}

// The words depend on which dimension is the longer. For 2000 × 600 the top side joins the long
// back side to the long front one and reads "depuis l'arrière", the right side "depuis la gauche".
// For 600 × 2000 the top is itself a long side and reads "depuis la gauche", the right side
// "depuis l'avant". A square panel follows the first case.
std::string_view notch_reference(PanelEdge edge, double length, double width) {
    const bool long_vertical = length >= width;
    const bool across = edge == PanelEdge::Haut || edge == PanelEdge::Bas;
    if (across) return long_vertical ? "depuis l'arrière" : "depuis la gauche";
    return long_vertical ? "depuis la gauche" : "depuis l'avant";
}

double side_length(PanelEdge edge, double length, double width) {
    return edge == PanelEdge::Gauche || edge == PanelEdge::Droite ? length : width;
}

// An index past 3 gives the last name instead of reading outside the array.
std::string_view corner_name(std::size_t corner) { return shape_editor_detail::corner_names[std::min<std::size_t>(corner, 3)]; }

double corner_default_size(double length, double width) {
    // 600 × 400 gives 400 / 6 = 66.7, so 67; a smaller side of 1500 gives 250, brought down to
    // 200; one of 40 gives 6.7, brought up to 10.
    return std::round(std::min(std::max(std::min(length, width) / 6, 10.0), 200.0));
}

// The variant's own index serves as the entry number, so reordering its alternatives would change
// what each list entry means.
std::size_t corner_entry(const CornerTreatment& corner) { return corner.value.index(); }

void choose_corner_entry(CornerTreatment& corner, std::size_t entry, double length, double width) {
    if (entry == corner_entry(corner)) return;
    // A new chamfer takes this size on both sides and so starts at 45°. An inset takes a third of
    // each dimension instead: 667 × 200 on a 2000 × 600 panel.
    const double q = corner_default_size(length, width);
    switch (entry) {
    case 1: corner.value = CornerTreatment::Chamfer{q, q}; break;
    case 2: corner.value = CornerTreatment::Radius{q}; break;
    case 3: corner.value = CornerTreatment::Inset{std::round(length / 3), std::round(width / 3)}; break;
    default: corner.value = CornerTreatment::Square{}; break;
    }
}

double chamfer_angle(const CornerTreatment::Chamfer& chamfer) {
    // The two-argument form needs no division, so b = 0 gives 90° rather than a failure. 50 and 50
    // give 45°, 100 and 50 about 63.4°.
    return std::atan2(chamfer.a, chamfer.b) * 180 / std::numbers::pi;
}

// The vertical side a is kept and b = a / tan(angle) follows: a = 100 at 60° gives 57.735, stored
// as 57.7, which then reads back as slightly more than 60°. The angle must lie strictly between 0
// and 90°, as the tangent is 0 at one end and has no finite value at the other.
void set_chamfer_angle(CornerTreatment::Chamfer& chamfer, double degrees) {
    chamfer.b = std::round(chamfer.a / std::tan(degrees * std::numbers::pi / 180) * 10) / 10;
}

std::optional<std::size_t> ticked_notch(std::optional<std::size_t> stored, std::size_t count) {
    // Must come first: with no notches, count - 1 would wrap round to a huge index. Otherwise a
    // stored index that is too high falls back to the last notch, so 5 among 3 notches gives 2.
    if (count == 0) return std::nullopt;
    return std::min(stored.value_or(count - 1), count - 1);
}

// Both choices of side run along the longer dimension, so position and width come from it and
// depth from the shorter. For 2000 × 600: right side, centre at 1000, 400 wide, 75 deep.
EdgeNotch new_notch(double length, double width) {
    const double longer = std::max(length, width);
    const double shorter = std::min(length, width);
    return EdgeNotch{.edge = length >= width ? PanelEdge::Droite : PanelEdge::Bas,
                     .at = std::round(longer / 2),
                     .width = std::max(std::round(longer / 5), 20.0),
                     .depth = std::max(std::round(shorter * 0.125), 10.0)};
}

// `ticked` is also a result: after a creation it names the new notch, so the next click moves that
// one instead of adding another.
void place_notch_on_side(ShapeSpec& shape, std::optional<std::size_t>& ticked, PanelEdge side, double length,
                         double width) {
    const double along = side_length(side, length, width);
    // The dimension at right angles to the side, into which the depth goes. On the top of a 2000 ×
    // 600 panel, along is 600 and across 2000: a new notch is centred at 300, 120 wide and 250
    // deep.
    const double across = side == PanelEdge::Gauche || side == PanelEdge::Droite ? width : length;
    if (!ticked || *ticked >= shape.notches.size()) {
        shape.notches.push_back(EdgeNotch{.edge = side,
                                          .at = std::round(along * 0.5),
                                          .width = std::max(std::round(along / 5), 20.0),
                                          .depth = std::max(std::round(across * 0.125), 10.0)});
        ticked = shape.notches.size() - 1;
        return;
    }
    EdgeNotch& notch = shape.notches[*ticked];
    notch.edge = side;
    // Only the position is adjusted; width and depth stay as the user set them. A notch centred at
    // 1000 and 400 wide, moved to a side of 600, would end at 1200 and goes back to 300. One that
    // just touches an end of the side stays where it is.
    if (notch.at < notch.width / 2 || notch.at + notch.width / 2 > along) notch.at = std::round(along * 0.5);
}

Cutout new_rect_cutout(double length, double width) {
    // The first coordinate runs up the length, the second along the width: 2000 × 600 gives a
    // centre at (1000, 300).
    return Cutout{Cutout::Rect{std::round(length * 0.5), std::round(width * 0.5), 80, 80}};
}

Cutout new_round_cutout(double length, double width) {
    return Cutout{Cutout::Circle{std::round(length * 0.5), std::round(width * 0.5), 60}};
}

// Takes the largest scale that fits both dimensions with 15 points of margin on every side, then
// centres the panel. A view of 320 × 170 with 2000 × 600 gives 290 / 600 = 0.48 and 140 / 2000 =
// 0.07; the smaller wins, and the panel is drawn 42 × 140 points.
SchematicFrame schematic_frame(float view_x, float view_y, float view_width, float view_height, double length,
                               double width) {
    double scale = std::numeric_limits<double>::infinity();
    for (const double quotient : {(view_width - 30.0) / width, (view_height - 30.0) / length}) {
        // A zero dimension makes its quotient infinite, which never wins the minimum, or not a
        // number when the room is zero as well, which is skipped. If no finite quotient remains,
        // the scale becomes 0 and the frame shrinks to a point at the centre.
        if (!std::isnan(quotient)) scale = std::min(scale, quotient);
    }
    if (!std::isfinite(scale)) scale = 0;
    SchematicFrame frame;
    frame.scale = static_cast<float>(scale);
    const float cx = view_x + view_width / 2, cy = view_y + view_height / 2;
    frame.left = cx - static_cast<float>(width) * frame.scale / 2;
    frame.right = frame.left + static_cast<float>(width) * frame.scale;
    frame.bottom = cy + static_cast<float>(length) * frame.scale / 2;
    frame.top = frame.bottom - static_cast<float>(length) * frame.scale;
    return frame;
}

// Works in panel millimetres: the pointer is brought back through the frame's scale, and the reach
// of 8 points becomes 8 / scale, about 114 mm at scale 0.07.
std::optional<PanelEdge> hovered_side(const SchematicFrame& frame, float x, float y, double length, double width) {
    // A frame without a usable scale would otherwise divide by zero.
    const double s = std::max(static_cast<double>(frame.scale), 0.000001);
    const double px = (x - frame.left) / s;
    const double py = (frame.bottom - y) / s;
    const double tolerance = 8 / s;
    // Each side reaches past its two ends by the tolerance, so a pointer just outside a corner
    // still finds one.
    const bool along_vertical = py >= -tolerance && py <= length + tolerance;
    const bool along_horizontal = px >= -tolerance && px <= width + tolerance;
    const std::array<std::pair<PanelEdge, std::optional<double>>, 4> candidates{{
        {PanelEdge::Gauche, along_vertical ? std::optional(std::abs(px)) : std::nullopt},
        {PanelEdge::Droite, along_vertical ? std::optional(std::abs(px - width)) : std::nullopt},
        {PanelEdge::Bas, along_horizontal ? std::optional(std::abs(py)) : std::nullopt},
        {PanelEdge::Haut, along_horizontal ? std::optional(std::abs(py - length)) : std::nullopt},
    }};
    std::optional<PanelEdge> best;
    double best_distance = 0;
    for (const auto& [edge, distance] : candidates) {
        if (!distance || *distance > tolerance) continue;
        // The strict comparison keeps the earlier candidate on equal distances, so the order of
        // the array is the order of preference: exactly on the bottom left corner, the left side
        // wins.
        if (!best || *distance < best_distance) {
            best = edge;
            best_distance = *distance;
        }
    }
    return best;
}

// The outline comes first because the openings are tested against its points; when it cannot be
// built, only its own message is given.
std::optional<std::string> shape_check_message(const ShapeSpec& shape, double length, double width) {
    const auto outline = validate_shape_spec(shape, length, width);
    if (!outline) return outline.error();
    const auto openings = check_drillings_and_cutouts(shape.cutouts, outline->points, 19);
    if (!openings) return error_message(openings.error());
    return std::nullopt;
}

// The steps follow an order: the ticked index is read before the schematic uses it, lists are
// drawn before anything is erased from them, the index is stored once the notches are settled, and
// the check runs last.
void shape_ui(ShapeSpec& shape, double length, double width) {
    using namespace shape_editor_detail;
    ImGui::PushID("forme");
    weak_wrapped(ui_text("Pièce vue de sa face 1, comme sur la fiche d'atelier : 1re cote verticale, 2e cote "
                         "horizontale."));
    corner_grid(shape.corners, length, width);
    // The slot is shared by the whole program, so the stored index may come from a panel with more
    // notches; it is brought within this one's count before use.
    std::optional<std::size_t> ticked = ticked_notch(stored_ticked(), shape.notches.size());
    shape_schematic(shape, length, width, ticked);
    weak_wrapped(ui_text("Cliquez un bord du schéma pour y placer l'encoche cochée (ou en créer une)."));
    ImGui::Dummy(ImVec2(0, 4));

    strong_text(ui_text("Encoches sur les bords"));
    std::optional<std::size_t> deletion;
    // Each list under its own name: a notch row and a cut-out row of the same
    // number would otherwise share their "✖", and the cut-out's would do nothing.
    ImGui::PushID("encoches");
    for (std::size_t i = 0; i < shape.notches.size(); ++i) notch_row(ticked, i, shape.notches[i], length, width, deletion);
    ImGui::PopID();
    // Erased only once the loop is over, as it goes by index over the same vector.
    if (deletion && *deletion < shape.notches.size()) {
        shape.notches.erase(shape.notches.begin() + static_cast<std::ptrdiff_t>(*deletion));
    }
    if (ImGui::Button(ui_text("+ Encoche").c_str())) {
        shape.notches.push_back(new_notch(length, width));
        ticked = shape.notches.size() - 1;
    }
    hover_hint("Passage de tuyau, de plinthe, de poutre…");
    // Stored after the schematic, the rows and the button, each of which can change it. After a
    // deletion it may be one past the end; ticked_notch brings it back on the next frame.
    store_ticked(ticked);
    ImGui::Dummy(ImVec2(0, 4));

    strong_text(ui_text("Découpes intérieures (obstacles)"));
    // The variable served the notches above: left set, a deleted notch number 1 would also erase
    // cut-out number 1.
    deletion.reset();
    ImGui::PushID("decoupes");
    for (std::size_t i = 0; i < shape.cutouts.size(); ++i) cutout_row(shape.cutouts[i], deletion, i);
    ImGui::PopID();
    if (deletion && *deletion < shape.cutouts.size()) {
        shape.cutouts.erase(shape.cutouts.begin() + static_cast<std::ptrdiff_t>(*deletion));
    }
    if (ImGui::Button(ui_text("+ Découpe rectangulaire").c_str())) shape.cutouts.push_back(new_rect_cutout(length, width));
    hover_hint("Prise, boîtier, passage technique…");
    ImGui::SameLine();
    if (ImGui::Button(ui_text("+ Perçage rond").c_str())) shape.cutouts.push_back(new_round_cutout(length, width));
    hover_hint("Passe-câble, tuyau…");

    // Judges the shape with all of this frame's edits, including an opening just added, whose row
    // appears only on the next frame.
    if (const std::optional<std::string> message = shape_check_message(shape, length, width)) {
        coloured_wrapped(IM_COL32(222, 80, 80, 255), fill_placeholders("⚠ {}", {*message}));
    }
    ImGui::PopID();
}

}  // namespace vq
