/*
 * Shows the sheet of one part on screen, with a table of its machining beside it.
 * show_part_sheet_view finds the chosen part, draws the toolbar, then builds the sheet and its
 * layout anew in each frame. paint_piece_sheet turns pan and zoom into one scale and one origin,
 * and paints the items and the hover markers with them, so that both stay aligned. Zoom and pan
 * live in the documents' UI state between frames, while the chosen part is held in
 * app.selected_parts. The table measures its texts first and then wraps them to the widths found.
 */
#include "app/ui/documents_sheet_view.h"

#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>

#include "app/state/app.h"
#include "app/state/documents_views.h"
#include "app/state/export_commands.h"
#include "app/ui/documents_widgets.h"
#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/number_field.h"
#include "app/ui/pointer_drag.h"
#include "app/ui/properties_panel.h"
#include "app/ui/selection_rows.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "export/documents/part_sheet.h"
#include "export/documents/part_sheet_page.h"
#include "export/documents/sheet_marks.h"
#include "format/unicode.h"
#include "geom/poly.h"
#include "i18n/context.h"
#include "i18n/placeholders.h"

namespace vq {

namespace documents_sheet_view_detail {

// The largest radius a circle of the sheet is drawn with, in screen points.
constexpr float max_circle_radius = 1e6f;

// Both are in sheet points, before the view's scale. The pattern alternates dash and gap, starting
// with a dash; an empty one means a solid line.
struct StyleStroke {
    float width;
    std::vector<float> pattern;
};

// The line styles of the printed sheet: width and dashes in points.
StyleStroke style_stroke(std::uint8_t style) {
    switch (style) {
        case 1: return {0.45f, {}};
        case 2: return {0.45f, {3.0f, 1.6f}};
        case 3:
        case 5: return {0.45f, {9.0f, 1.6f, 1.2f, 1.6f}};
        case 4: return {2.6f, {}};
        case 6: return {1.1f, {10.0f, 2.0f, 2.0f, 2.0f}};
        default: return {1.0f, {}};
    }
}

ImU32 colour_of(const Rgb& c) {
    const auto byte = [](float v) { return static_cast<int>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), 255);
}

// `width` is already in screen points, whereas the pattern is still in sheet points and is scaled
// by dash_runs.
void paint_dashed_segment(ImDrawList* draw, ImVec2 a, ImVec2 b, std::span<const float> pattern, float scale,
                          float width, ImU32 colour) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (pattern.empty()) {
        draw->AddLine(a, b, colour, width);
        return;
    }
    // The divisions by `length` are safe from zero: dash_runs gives no run for a patterned segment
    // shorter than 0.01.
    for (const auto& [from, to] : dash_runs(length, pattern, scale)) {
        const ImVec2 p(a.x + dx * from / length, a.y + dy * from / length);
        const ImVec2 q(a.x + dx * to / length, a.y + dy * to / length);
        draw->AddLine(p, q, colour, width);
    }
}

void paint_dashed_polyline(ImDrawList* draw, std::span<const ImVec2> points, bool closed, std::span<const float> pattern,
                           float scale, float width, ImU32 colour) {
    if (pattern.empty()) {
        if (points.size() >= 2 && width > 0) {
            draw->AddPolyline(points.data(), static_cast<int>(points.size()), colour,
                              closed ? ImDrawFlags_Closed : ImDrawFlags_None, width);
        }
        return;
    }
    if (points.size() < 2) return;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Each segment starts the pattern afresh, so a dash begins at every corner instead of
        // running on around it.
        paint_dashed_segment(draw, points[i - 1], points[i], pattern, scale, width, colour);
    }
    if (closed) paint_dashed_segment(draw, points.back(), points.front(), pattern, scale, width, colour);
}

void paint_item(ImDrawList* draw, const pdf::DrawItem& item, ImVec2 origin, float s) {
    // Sheet points to screen points: with the origin at (100, 50) and a scale of 2, the point (10,
    // 20) lands on (120, 90).
    const auto map = [&](double x, double y) {
        return ImVec2(origin.x + static_cast<float>(x) * s, origin.y + static_cast<float>(y) * s);
    };
    if (const auto* line = std::get_if<pdf::DrawItem::Line>(&item.shape)) {
        const StyleStroke stroke = style_stroke(pdf::style_byte(line->style));
        // The floor of 0.6 keeps thin lines visible when the sheet is small: a width of 0.45 at
        // scale 1 is drawn at 0.6, at scale 2 at 0.9.
        paint_dashed_segment(draw, map(line->x1, line->y1), map(line->x2, line->y2), stroke.pattern, s,
                             std::max(stroke.width * s, 0.6f), colour_of(line->colour));
    } else if (const auto* poly = std::get_if<pdf::DrawItem::Polyline>(&item.shape)) {
        std::vector<ImVec2> points;
        for (const Point2& p : poly->points) points.push_back(map(p.x, p.y));
        // Cut into triangles because the outline may be concave, which ImGui's convex fill doesn't
        // handle. The triangles' indices count the same points in the same order as `points`.
        if (poly->fill && points.size() >= 3) {
            std::vector<Point2> screen;
            for (const ImVec2& p : points) screen.push_back({p.x, p.y});
            const ImU32 fill = colour_of(*poly->fill);
            for (const Triangle& t : triangulate_polygon(screen)) {
                draw->AddTriangleFilled(points[t[0]], points[t[1]], points[t[2]], fill);
                // A thin line in the fill's own colour covers the hairlines that smoothed edges
                // leave between neighbouring triangles.
                draw->AddTriangle(points[t[0]], points[t[1]], points[t[2]], fill, 0.5f);
            }
        }
        if (poly->style != pdf::no_outline) {
            const StyleStroke stroke = style_stroke(poly->style);
            paint_dashed_polyline(draw, points, poly->closed, stroke.pattern, s, std::max(stroke.width * s, 0.6f),
                                  colour_of(poly->colour));
        }
    } else if (const auto* circle = std::get_if<pdf::DrawItem::Circle>(&item.shape)) {
        const ImVec2 centre = map(circle->cx, circle->cy);
        // At most a million points: far past the view, and within the
        // toolkit's integer reach, which a hole read from a library can
        // exceed (its circles then read outside their table).
        const float radius = std::clamp(static_cast<float>(circle->r) * s, 0.8f, max_circle_radius);
        if (circle->fill) draw->AddCircleFilled(centre, radius, colour_of(*circle->fill));
        // A style above 6 leaves the circle without an outline; its fill, if it has one, is
        // already drawn.
        if (circle->style <= 6) {
            const StyleStroke stroke = style_stroke(circle->style);
            const float width = std::max(stroke.width * s, 0.6f);
            if (stroke.pattern.empty()) {
                // A segment count of 0 lets ImGui choose one to suit the radius.
                draw->AddCircle(centre, radius, colour_of(circle->colour), 0, width);
            } else {
                // ImGui draws no dashed circles, so the ring becomes 36 chords, one every 10
                // degrees, and the dashed polyline does the rest.
                std::vector<ImVec2> ring;
                for (int i = 0; i < 36; ++i) {
                    const float angle = 2 * 3.14159265f * static_cast<float>(i) / 36;
                    ring.emplace_back(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
                }
                paint_dashed_polyline(draw, ring, true, stroke.pattern, s, width, colour_of(circle->colour));
            }
        }
    } else if (const auto* text = std::get_if<pdf::DrawItem::Text>(&item.shape)) {
        float size = std::max(static_cast<float>(text->size) * s, 4.0f);
        // The current font draws every text, whatever the sheet asks for; another font than
        // Regular shows as 6% more size.
        if (text->font != pdf::PdfFont::Regular) size *= 1.06f;
        ImFont* font = ImGui::GetFont();
        std::string shown = interface_text(text->text);
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, shown.c_str());
        // Drawn above its scale (the smallest size), a text that the sheet
        // fitted to a room could run over its neighbour: it is shortened to
        // that room as the sheet shortens what its room cannot hold.
        if (text->room > 0 && extent.x > static_cast<float>(text->room) * s) {
            shown = shortened_to(font, size, shown, static_cast<float>(text->room) * s);
            // Measured again because the placing below uses the extent, which the shortening has
            // changed.
            extent = font->CalcTextSizeA(size, FLT_MAX, 0, shown.c_str());
        }
        const ImVec2 anchor = map(text->x, text->y);
        // The alignment isn't read in this branch. The corner lies half the text's length below
        // the anchor and the turned run climbs from there, so the text is centred on the anchor
        // along its length.
        if (text->vertical) {
            // Turned a quarter turn anticlockwise, reading upwards as on the
            // printed sheet: the labels of a chain stand a text's height
            // apart there, and laid flat they would run over each other. The
            // run is laid out flat from its corner, uncut by the view (which
            // still cuts it once turned), and its points are turned about
            // that corner.
            const ImVec2 corner(anchor.x - 0.8f * extent.y, anchor.y + 0.5f * extent.x);
            // Marks where this text's vertices begin, so that the turn leaves everything drawn
            // earlier in place.
            const int first = draw->VtxBuffer.Size;
            const ImVec4 uncut(corner.x - 1, corner.y - 1, corner.x + extent.x + 1, corner.y + extent.y + 1);
            font->RenderText(draw, size, corner, colour_of(text->colour), uncut, shown.c_str(), nullptr);
            for (int i = first; i < draw->VtxBuffer.Size; ++i) {
                ImVec2& point = draw->VtxBuffer[i].pos;
                // A point 30 to the right of the corner and 5 below it moves to 5 right and 30
                // above. Both new coordinates are computed from the old ones before the assignment
                // overwrites them.
                point = ImVec2(corner.x + (point.y - corner.y), corner.y - (point.x - corner.x));
            }
        } else {
            float x = anchor.x;
            if (text->align == pdf::TextAlign::Centre) x -= 0.5f * extent.x;
            if (text->align == pdf::TextAlign::Right) x -= extent.x;
            // Four fifths of the text's height go above the anchor, which places the anchor near
            // the baseline: a text 20 points high starts 16 above it.
            draw->AddText(font, size, ImVec2(x, anchor.y - 0.8f * extent.y), colour_of(text->colour), shown.c_str());
        }
    }
}

// The tooltip of the first marker under the pointer, highlighted.
void hover_markers(ImDrawList* draw, std::span<const pdf::HoverMarker> markers, ImVec2 origin, float s) {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const ImU32 amber = IM_COL32(0xD6, 0x86, 0x3A, 255);
    // The first marker that matches ends the search, so where several overlap their order in the
    // list decides.
    for (const pdf::HoverMarker& marker : markers) {
        const pdf::HitGeometry hit = pdf::hit_geometry(marker, s);
        if (const auto* box = std::get_if<pdf::HitSegment>(&hit)) {
            const ImVec2 a(origin.x + static_cast<float>(std::min(box->x1, box->x2)) * s,
                           origin.y + static_cast<float>(std::min(box->y1, box->y2)) * s);
            const ImVec2 b(origin.x + static_cast<float>(std::max(box->x1, box->x2)) * s,
                           origin.y + static_cast<float>(std::max(box->y1, box->y2)) * s);
            // The box of a horizontal or vertical segment has no thickness; the margin of 3 screen
            // points on each side gives the pointer something to hit.
            if (mouse.x < a.x - 3 || mouse.x > b.x + 3 || mouse.y < a.y - 3 || mouse.y > b.y + 3) continue;
            draw->AddRectFilled(a, b, IM_COL32(0xD6, 0x86, 0x3A, 46));
            draw->AddRect(a, b, amber, 0, 0, 2);
        } else {
            const auto& point = std::get<pdf::HitPoint>(hit);
            const ImVec2 centre(origin.x + static_cast<float>(point.x) * s, origin.y + static_cast<float>(point.y) * s);
            const float dx = mouse.x - centre.x, dy = mouse.y - centre.y;
            // A small point can still be reached from 6 screen points away: a radius of 2 at scale
            // 1.5 is 3, raised to 6. The circle drawn below keeps the point's own radius.
            if (std::sqrt(dx * dx + dy * dy) > std::max(6.0f, static_cast<float>(point.radius) * s)) continue;
            draw->AddCircle(centre, std::min(static_cast<float>(point.radius) * s, max_circle_radius), amber, 0, 2);
        }
        ImGui::SetTooltip("%s", interface_text(marker.text).c_str());
        return;
    }
}

constexpr std::size_t machining_columns = 7;
using ColumnWidths = std::array<float, machining_columns>;

// How wide a column of the machining table runs: its widest text on one
// line, and its widest word, narrower than which a text breaks inside it.
struct ColumnSpan {
    float whole = 0;
    float word = 0;
};

// The widths the columns wrap at to stand side by side in `room` points:
// each as wide as its widest text when they all fit; otherwise the widest
// ones narrowed to a common width, none below its widest word. A word is
// never broken: when even the words do not fit side by side, each column is
// as wide as its widest word and the table scrolls sideways.
ColumnWidths fitted_column_widths(const std::array<ColumnSpan, machining_columns>& spans, float room) {
    // One cap for all the columns: at 80, a column with a text of 120 and a longest word of 50
    // gets 80, a text of 60 keeps 60, and a text of 150 with a word of 90 gets 90.
    const auto widths_at = [&](float cap) {
        ColumnWidths widths{};
        for (std::size_t i = 0; i < widths.size(); ++i) {
            widths[i] = std::min(spans[i].whole, std::max(cap, spans[i].word));
        }
        return widths;
    };
    const auto fits = [&](const ColumnWidths& widths) {
        return std::accumulate(widths.begin(), widths.end(), 0.0f) <= room;
    };
    float high = 0;
    for (const ColumnSpan& span : spans) high = std::max(high, span.whole);
    // At a cap equal to the widest text no column is narrowed, so this is the case where
    // everything fits on one line.
    if (fits(widths_at(high))) return widths_at(high);
    // A cap of 0 leaves each column its widest word. If even that is too wide, narrowing further
    // would break words.
    if (!fits(widths_at(0))) return widths_at(0);
    float low = 0;
    // The total grows with the cap, so halving closes in on the largest cap that fits. `low` fits
    // at each step and `high` doesn't, which is why `low` gives the result. With 200 points for
    // texts of 150 and 80 and short words, the cap nears 120: 120 + 80 = 200.
    for (int i = 0; i < 32; ++i) {
        const float middle = (low + high) / 2;
        (fits(widths_at(middle)) ? low : high) = middle;
    }
    return widths_at(low);
}

// The width of a text on a line: the spaces that end it take no room, as
// the words a wrapped cell is cut into each keep the one after them.
float text_width(std::string_view text) {
    // For a text of spaces alone find_last_not_of returns npos, and adding one wraps to 0: the
    // text becomes empty and its width 0.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
}

}  // namespace documents_sheet_view_detail

// Returns the stretches to draw, as distances from the segment's start. A length of 10 with the
// pattern 3, 1.6 at scale 1 gives 0 to 3, 4.6 to 7.6 and 9.2 to 10, the last dash being cut at the
// end.
std::vector<std::pair<float, float>> dash_runs(float length, std::span<const float> pattern, float scale) {
    std::vector<std::pair<float, float>> runs;
    if (pattern.empty()) {
        runs.emplace_back(0.0f, length);
        return runs;
    }
    if (length < 0.01f) return runs;
    float at = 0;
    for (std::size_t i = 0; at < length; ++i) {
        // The floor of 0.8 makes a step advance even when a pattern entry is zero or the scale
        // tiny; without it the loop could stay in place or yield a flood of invisible dashes.
        const float step = std::max(pattern[i % pattern.size()] * scale, 0.8f);
        // Dash or gap follows the running index, not the place in the pattern, so a pattern needs
        // an even number of entries to repeat unchanged.
        if (i % 2 == 0) runs.emplace_back(at, std::min(at + step, length));
        at += step;
    }
    return runs;
}

float sheet_view_scale(float w, float h, double W, double H, float zoom) {
    const float fit = std::min((w - 24) / static_cast<float>(W), (h - 24) / static_cast<float>(H));
    return std::max(fit, 0.05f) * zoom;
}

// About a third of the width, between 300 and 480, as long as 248 points remain for the sheet and
// the gap of 8. So 1000 gives 360, 500 gives 252 rather than 300, and 300 falls to the minimum of
// 120.
float machining_side_width(float width) {
    return std::min(std::clamp(0.36f * width, 300.0f, 480.0f), std::max(width - 248, 120.0f));
}

void machining_table_section(float side_width, std::span<const MachiningLine> lines, double print_scale) {
    namespace d = documents_sheet_view_detail;
    ImGui::BeginChild("##machining_side", ImVec2(side_width, 0), false);
    strong_text(ui_text("Tableau d'usinage"));
    weak_wrapped(ui_text("X, Y en coordonnées de la vue de la face indiquée."));
    // Set aside before the table, whose negative height below means "all but this much": the line
    // that counts the machinings stays in view under the scrolling rows.
    const float footer = ImGui::GetTextLineHeightWithSpacing() + 8;
    // Pushed before BeginTable, which reads it, and popped after EndTable. The spacing computed
    // for the columns reads the same value.
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(4, 1.5f));
    if (ImGui::BeginTable(
            "##machining_grid", d::machining_columns,
            ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_ScrollX | ImGuiTableFlags_ScrollY,
            ImVec2(0, -footer))) {
        std::vector<std::string> headers;
        for (const std::string_view title : {"Repère", "Face", "X", "Y", "Ø / dim.", "Prof.", "Point coté"}) {
            // X and Y are shown as they are, and "Face" is translated with a context, since the
            // word alone may call for another translation elsewhere.
            headers.push_back(interface_text(title == "X" || title == "Y" ? std::string(title)
                                             : title == "Face" ? std::string(translate_in_context("usinage", title))
                                                               : ui_text(title)));
        }
        // One fixed order of the fields, used for measuring and for drawing; it must match the
        // headers. The pointers avoid copying the texts and stay good as long as the line does.
        const auto cells = [](const MachiningLine& line) {
            return std::array<const std::string*, d::machining_columns>{
                &line.mark, &line.face, &line.x, &line.y, &line.size, &line.depth, &line.reference_point};
        };
        // A table wider than the column would show its last columns cut at
        // the column's edge: the columns wrap their texts between words so
        // that the whole table stands in the visible width where it can.
        std::array<d::ColumnSpan, d::machining_columns> spans{};
        const auto widen = [&](std::size_t column, std::string_view text) {
            spans[column].whole = std::max(spans[column].whole, d::text_width(text));
            spans[column].word = std::max(spans[column].word, widest_word_width(text));
        };
        for (std::size_t i = 0; i < headers.size(); ++i) widen(i, headers[i]);
        for (const MachiningLine& line : lines) {
            for (std::size_t i = 0; const std::string* cell : cells(line)) widen(i++, *cell);
        }
        // A table with scrolling runs in a child window of its own, so the current window here is
        // the visible grid, and its size and scrollbars give the room for the columns.
        const ImGuiWindow* grid = ImGui::GetCurrentWindow();
        // The cell padding twice between two columns, once after the last.
        const float spacing = ImGui::GetStyle().CellPadding.x * (2 * d::machining_columns - 1);
        // The vertical scrollbar's width and the padding come off first: seven columns with a
        // padding of 4 use 13 × 4 = 52 points.
        const d::ColumnWidths widths = d::fitted_column_widths(spans, grid->Size.x - grid->ScrollbarSizes.x - spacing);
        const auto wrapped = [&](std::size_t column, std::string_view text) {
            // The wrapping measures with the same function as the spans above, so a text counted
            // as fitting its column isn't broken here.
            return d::text_width(text) <= widths[column] ? std::string(text)
                                                         : wrap_to_width(text, widths[column], d::text_width);
        };

        ImGui::TableNextRow();
        for (std::size_t i = 0; i < headers.size(); ++i) {
            ImGui::TableNextColumn();
            strong_text(wrapped(i, headers[i]));
        }
        for (const MachiningLine& line : lines) {
            ImGui::TableNextRow();
            for (std::size_t i = 0; const std::string* cell : cells(line)) {
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(wrapped(i++, *cell).c_str());
                // Compares addresses, not contents: the tooltip belongs to the mark's column even
                // if another cell holds the same text.
                if (cell == &line.mark) hover_text(line.operation);
            }
        }
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
    ImGui::Dummy(ImVec2(0, 6));
    weak_text(translate_and_fill("{} usinage(s) · échelle d'impression {}",
                                  {std::to_string(lines.size()), scale_label(print_scale)}));
    ImGui::EndChild();
}

void paint_piece_sheet(const PieceSheetLayout& layout, float side_width, float& zoom, ImVec2& pan) {
    namespace d = documents_sheet_view_detail;
    const ImVec2 available = ImGui::GetContentRegionAvail();
    // The floors keep the view usable beside a wide table, and keep the size above zero, which
    // ImGui requires of an invisible button.
    const ImVec2 size(std::max(available.x - side_width - 8, 120.0f), std::max(available.y, 50.0f));
    const ImVec2 start = ImGui::GetCursorScreenPos();
    // The button claims the whole view, so a drag that starts there pans the sheet instead of
    // moving the window, and hovering can be tested on it.
    ImGui::InvisibleButton("##piece_sheet", size);
    const ImVec2 end(start.x + size.x, start.y + size.y);
    const bool panning = ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left, 0);
    if (const std::optional<ImVec2> moved = drag_frame_movement(false, panning, ImGui::IsItemDeactivated())) {
        // The pan is in screen points, so the paper follows the pointer one to one at any zoom.
        pan.x += moved->x;
        pan.y += moved->y;
    }
    if (ImGui::IsItemHovered() && ImGui::GetIO().MouseWheel != 0) {
        // One notch of the wheel changes the zoom by 0.002 × 50 = 10%, so 2.0 becomes 2.2. The
        // bounds are those of the toolbar's slider.
        zoom = std::clamp(zoom * (1 + 0.002f * ImGui::GetIO().MouseWheel * 50), 1.0f, 4.0f);
    }
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // A zoomed or panned sheet can extend past its view; the clip keeps it off the table and the
    // toolbar until the matching pop.
    draw->PushClipRect(start, end, true);
    const bool dark = current_visual_style().dark_mode;
    draw->AddRectFilled(start, end, dark ? IM_COL32(0x26, 0x28, 0x2C, 255) : IM_COL32(0xE4, 0xE4, 0xE0, 255), 6);
    // An empty layout could have no height, and the scale divides by it.
    const double height = std::max(layout.height, 1.0);
    const float s = sheet_view_scale(size.x, size.y, layout.width, height, zoom);
    const ImVec2 paper_size(static_cast<float>(layout.width) * s + 24, static_cast<float>(height) * s + 24);
    // The paper is centred in the view, then shifted by the pan. Its size already includes the
    // margins, so the items start 12 points inside it.
    const ImVec2 paper(start.x + size.x / 2 + pan.x - paper_size.x / 2, start.y + size.y / 2 + pan.y - paper_size.y / 2);
    draw->AddRectFilled(paper, ImVec2(paper.x + paper_size.x, paper.y + paper_size.y), IM_COL32_WHITE, 2);
    const ImVec2 origin(paper.x + 12, paper.y + 12);
    for (const pdf::DrawItem& item : layout.items) d::paint_item(draw, item, origin, s);
    // Drawn after the items so that the highlight lies over them.
    if (ImGui::IsItemHovered()) d::hover_markers(draw, layout.markers, origin, s);
    draw->PopClipRect();
}

void show_part_sheet_view(App& app) {
    DocumentsUiState& state = documents_ui_state();
    // Brings a stored zoom below the slider's range up to 1, where the whole sheet fits.
    state.sheet_zoom = std::max(state.sheet_zoom, 1.0f);
    const std::vector<SheetEntry>& entries = part_sheet_entries(app, state.sheet_entries);
    const std::optional<ChosenSheet> chosen = chosen_sheet(app, entries);
    if (!chosen) {
        ImGui::TextUnformatted(ui_text("Aucune pièce à fabriquer : ajoutez un meuble ou un panneau.").c_str());
        return;
    }

    // Toolbar.
    std::optional<std::string> pending;
    ImGui::TextUnformatted(ui_text("Pièce :").c_str());
    ImGui::SameLine();
    // The chosen part may have a key but no place in the list. Both arrows are then disabled and
    // the drop-down shows the key itself.
    const bool has_previous = chosen->index && *chosen->index > 0;
    const bool has_next = chosen->index && *chosen->index + 1 < entries.size();
    ImGui::BeginDisabled(!has_previous);
    // `has_previous` also guards the index: without it, the first entry would lead to one before
    // the list.
    if (ImGui::Button(interface_text("◀").c_str()) && has_previous) pending = entries[*chosen->index - 1].key;
    ImGui::EndDisabled();
    hover_text(ui_text("Pièce précédente"));
    ImGui::SameLine();
    ImGui::SetNextItemWidth(360);
    const std::string closed = chosen->index ? entries[*chosen->index].label : chosen->key;
    if (begin_combo("##piece_picker", closed)) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            if (selectable(entries[i].label.c_str(), entries[i].key == chosen->key)) pending = entries[i].key;
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    ImGui::BeginDisabled(!has_next);
    if (ImGui::Button(interface_text("▶").c_str()) && has_next) pending = entries[*chosen->index + 1].key;
    ImGui::EndDisabled();
    hover_text(ui_text("Pièce suivante"));
    // What no longer fits beside the rest goes to the next line: in a
    // narrow central area the zoom and the buttons would be cut away.
    const ImGuiStyle& style = ImGui::GetStyle();
    const auto button_width = [&](const std::string& label) {
        return ImGui::CalcTextSize(label.c_str()).x + style.FramePadding.x * 2;
    };
    const std::string zoom = ui_text("Zoom");
    // Label, gap and slider are measured as one piece, so they move to the next line together. The
    // 140 must match the slider's width set below.
    next_in_flow(ImGui::CalcTextSize(zoom.c_str()).x + style.ItemSpacing.x + 140);
    ImGui::TextUnformatted(zoom.c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(140);
    number_slider("##sheet_zoom", state.sheet_zoom, 1.0f, 4.0f, 2);
    const std::string fit = ui_text("Ajuster");
    next_in_flow(button_width(fit));
    if (ImGui::Button(fit.c_str())) {
        state.sheet_zoom = 1;
        state.sheet_pan = ImVec2(0, 0);
    }
    hover_text(ui_text("Afficher toute la fiche"));
    const std::string export_label = interface_text(ui_text("Exporter cette fiche (PDF)…"));
    next_in_flow(button_width(export_label));
    if (ImGui::Button(export_label.c_str())) export_piece_sheet(app, chosen->key);
    if (pending) {
        // Replaces the whole selection with this one part. The sheet is skipped for this frame and
        // the next call finds the new choice; the pan returns to the centre while the zoom is
        // kept.
        app.selected_parts = {*pending};
        state.sheet_pan = ImVec2(0, 0);
        return;
    }

    std::optional<PieceSheet> sheet = build_piece_sheets(app.project, app.builds, app.cut_list_rows, chosen->key);
    if (!sheet) {
        ImGui::TextUnformatted(ui_text("Pièce introuvable.").c_str());
        return;
    }
    // Must come before the layout, which takes its texts from `info`.
    sheet->info.date_text = today_document_date();
    const PieceSheetLayout layout = piece_sheet_page(sheet->info, sheet->part, 523.0, 760.0);
    // Built from the layout's own drill groups and areas, hence after it.
    const std::vector<MachiningLine> lines = machining_lines(sheet->part, layout.drill_groups, layout.areas);
    // Without machining the side width is 0 and the sheet takes the room of the table.
    const float side = lines.empty() ? 0.0f : machining_side_width(ImGui::GetContentRegionAvail().x);
    paint_piece_sheet(layout, side, state.sheet_zoom, state.sheet_pan);
    if (!lines.empty()) {
        // Places the table to the right of the sheet's invisible button, the last item submitted.
        ImGui::SameLine();
        machining_table_section(side, lines, layout.scale);
    }
}

}  // namespace vq
