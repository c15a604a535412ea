/*
 * Draws the floor plan pages: the room seen from above with its cabinets' names, three views of
 * the whole scene, and a page of views and part marks for each cabinet that has a built item.
 * floor_plan_drawings only collects functions, each drawing one piece into the document it is
 * handed. append_floor_plans then joins the drawn pieces in that same order and slips the item
 * sheets in after each cabinet. The functions refer to the caller's context instead of copying it,
 * so the context must stay alive and unchanged until they have run. Within a page, lengths are mm
 * of the room and positions are points from the top left.
 */
#include "export/documents/floor_plans.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "export/documents/document_colours.h"
#include "export/documents/document_image.h"
#include "export/documents/document_text.h"
#include "export/documents/floor_plan_names.h"
#include "export/documents/plan_drawing.h"
#include "export/pdf/drawn_pages.h"
#include "export/pdf/flow.h"
#include "export/pdf/page_drawing.h"
#include "finishing/walls.h"
#include "format/lengths.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "model/cabinet_build.h"
#include "model/project.h"
#include "nesting/cut_list.h"
#include "render/plans/dimensions.h"
#include "room/plan_quad.h"
#include "room/room_arc.h"
#include "room/room_model.h"

namespace vq {

namespace floor_plans_detail {

constexpr double page_width = pdf::a4_long_side;
constexpr double page_height = pdf::a4_short_side;
// Built items with an id from here up get their item sheets after all the cabinets' pages, from
// append_floor_plans.
constexpr std::uint32_t first_free_item_id = 1'000'000;

// Opens a plan page with its title; gives the cursor of the fresh page.
double plan_page(pdf::PdfDocument& document, std::string_view title) {
    // The new page becomes document.current, so everything drawn afterwards through
    // document.current lands on it.
    const double top = pdf::flow_new_page(document, page_width, page_height);
    // A title holding a cabinet's name is cut at the right margin, as the
    // documents' headings are, instead of running off the page.
    pdf::page_text(document.current, document.margin_left, top + 6, 13, pdf::PdfFont::Bold,
                   pdf::wrap_text(pdf::PdfFont::Bold, 13, title, document.page_width - 2 * document.margin_left),
                   document_colours::black, pdf::TextAlign::Left);
    return top;
}

// Maps the points at the moment of the call: shapes made before the caller changes its scale or
// origin are out of date and must be made again.
std::vector<Point2> as_page_points(std::span<const PlanPoint> points, const auto& map) {
    std::vector<Point2> out;
    out.reserve(points.size());
    for (const PlanPoint& p : points) out.push_back(map(p));
    return out;
}

// The text written beside a wall. An outline of more than two points numbers its walls from 1
// (index 0 reads M1); otherwise the wall goes by its cardinal name. A curved wall gives chord,
// bulge and radius, so the length passed in is read as the chord there.
std::string wall_label(const Room& room, std::uint16_t wall, double length) {
    std::string name;
    if (room.outline.size() > 2) {
        name = "M";
        name += std::to_string(wall + 1);
    } else {
        name = cardinal_name(wall);
    }
    if (const std::optional<WallArc> arc = wall_arc(room, wall)) {
        return translate_and_fill("{} : corde {} · flèche {} · R {}",
                                  {name, format_rounded_length(length), format_rounded_length(arc->bulge),
                                   format_rounded_length(arc->radius)});
    }
    return name + " : " + format_rounded_length(length);
}

// A passage leaves the switch and gets white, which over the grey wall reads as a gap.
Rgb opening_colour(OpeningKind kind) {
    switch (kind) {
        case OpeningKind::Door:
            return {0.75f, 0.5f, 0.25f};
        case OpeningKind::Window:
            return {0.35f, 0.65f, 0.9f};
        case OpeningKind::Passage:
            break;
    }
    return {1, 1, 1};
}

// The key under the room plan: columns as wide as its longest line, filled
// top to bottom.
struct PlanKeyColumns {
    double width = 0;
    std::size_t columns = 1;
    std::size_t rows = 0;
};

constexpr double key_line_height = 9;

// Lays the key out in as many columns as fit side by side. With a longest line of 88 pt the width
// is 100; 760 pt available then give 7 columns, and 20 lines take (20 + 6) / 7 = 3 rows. An empty
// key returns early with no rows, before the division by a width that would be 0.
PlanKeyColumns plan_key_columns(std::span<const std::string> key, double available) {
    PlanKeyColumns out;
    if (key.empty()) return out;
    for (const std::string& line : key) {
        out.width = std::max(out.width, pdf::text_width(pdf::PdfFont::Regular, plan_name_size, line) + 12);
    }
    // A line wider than the page makes one column of the full width; its text is fitted to the
    // column when drawn.
    out.width = std::min(out.width, available);
    out.columns = std::max<std::size_t>(1, static_cast<std::size_t>(available / out.width));
    out.rows = (key.size() + out.columns - 1) / out.columns;
    return out;
}

// Settles the layout first, in a loop that draws nothing, then paints from the back to the front:
// floor, walls, openings, cabinets, appliances, names and key. The names are placed on the
// assumption of that order, so changing it can hide them.
void room_page(pdf::PdfDocument& document, const Project& project, const Room& room) {
    const double top = plan_page(document, document_text("Plan d'implantation"));
    pdf::PdfPage& page = document.current;
    const PlanExtent extent = plan_bounds(outer_outline(room));
    const double extent_w = extent.max_x - extent.min_x;
    const double extent_h = extent.max_z - extent.min_z;
    const double avail_w = page.width - 2 * document.margin_left;
    // The height left between the title and a strip of 30 pt above the bottom margin, which holds
    // the floor area line.
    const double plan_h = page.height - document.margin_bottom - (top + 24) - 30;
    double avail_h = plan_h;
    double s = 1;
    double ox = 0;
    double oy = 0;
    // Captures scale and origin by reference: each pass of the loop below sets s, ox and oy anew
    // and the same map follows them.
    const auto map = [&](const PlanPoint& p) {
        return Point2{ox + (p.x - extent.min_x) * s, oy + (p.z - extent.min_z) * s};
    };
    const std::size_t walls = room_wall_count(room);
    std::vector<std::string> wall_labels;
    for (std::size_t n = 0; n < walls; ++n) {
        const auto wall = static_cast<std::uint16_t>(n);
        wall_labels.push_back(wall_label(room, wall, wall_length(room, wall)));
    }
    std::vector<std::string> names;
    for (const Cabinet& cabinet : project.cabinets) names.push_back(cabinet.name);

    // Names that find no place make a key under the plan, which takes its
    // height from the plan: laid out again until the key has the room it needs
    // or half the height, the rest of the key going on to the next pages.
    const auto most_key_rows = static_cast<std::size_t>(std::max((plan_h / 2 - 4) / key_line_height, 1.0));
    // These hold the result of the last pass and are drawn from after the loop, so each pass
    // clears or replaces them.
    std::vector<Point2> wall_label_at;
    std::vector<PagePolygon> cabinet_shapes;
    std::vector<PagePolygon> appliance_shapes;
    PlanNames placed;
    PlanKeyColumns key;
    // A smaller plan may send more names to the key, so one pass is not enough. The rows kept for
    // the key start at 0 and strictly grow from pass to pass up to most_key_rows, which ends the
    // loop. If the first pass needs 3 rows, the second gives up 3 × 9 + 4 = 31 pt of height and
    // places everything again.
    for (std::size_t key_rows = 0;;) {
        avail_h = plan_h - (key_rows > 0 ? static_cast<double>(key_rows) * key_line_height + 4 : 0);
        // The 400 mm added leave at least 200 mm on each side of the outline for the wall labels,
        // and the tighter direction decides. For 4000 × 3000 mm in 700 × 400 pt: 700 / 4400 =
        // 0.159 and 400 / 3400 = 0.118, so the scale is 0.118.
        s = std::min(avail_w / (extent_w + 400), avail_h / (extent_h + 400));
        ox = document.margin_left + (avail_w - extent_w * s) / 2;
        oy = top + 24 + (avail_h - extent_h * s) / 2;
        // Wall pieces in page points at this pass's scale, used only to keep the labels off them;
        // the walls are painted from fresh quads later.
        std::vector<PagePolygon> wall_shapes;
        for (std::size_t n = 0; n < walls; ++n) {
            const auto wall = static_cast<std::uint16_t>(n);
            for (const PlanQuad& quad : wall_piece_quads(room, wall, 0, wall_length(room, wall))) {
                wall_shapes.push_back(as_page_points(quad, map));
            }
        }
        // Each wall's label outside it, moved further out while it runs onto a wall.
        wall_label_at.clear();
        std::vector<Extent2> taken;
        for (std::size_t n = 0; n < walls; ++n) {
            const auto wall = static_cast<std::uint16_t>(n);
            const double middle = wall_length(room, wall) / 2;
            const Point2 inner = map(wall_point(room, wall, middle, 0));
            // Starts 120 mm beyond the wall's outer face, at the middle of its length. The
            // direction from the inner face to this point, made one point long, is the way the
            // label is then pushed.
            Point2 at = map(wall_point(room, wall, middle, wall_thickness_at(room, wall) + 120));
            const double reach = std::hypot(at.x - inner.x, at.y - inner.y);
            // When both points fall together there is no direction to take, and a zero vector
            // avoids dividing by 0; the label then stays where it is.
            const Point2 out = reach > 0 ? Point2{(at.x - inner.x) / reach, (at.y - inner.y) / reach} : Point2{};
            const double width = pdf::text_width(pdf::PdfFont::Regular, 7.5, wall_labels[n]);
            // The box must match how the label is drawn later: centred on at.x, with its baseline
            // 3 pt below at.y. Changing one without the other would let labels and names overlap.
            // It reads at afresh on each call, so it follows the moves.
            const auto box = [&] { return plan_text_box(at.x - width / 2, at.y + 3, 7.5, wall_labels[n]); };
            const auto on_a_wall = [&] {
                Extent2 clear = box();
                clear = {clear.min_x - 2, clear.min_y - 2, clear.max_x + 2, clear.max_y + 2};
                return std::any_of(wall_shapes.begin(), wall_shapes.end(),
                                   [&](const PagePolygon& shape) { return box_meets_polygon(shape, clear); });
            };
            // Moves 1 pt at a time until the label is 2 pt clear of every wall piece, including
            // those of other walls at a corner or a recess. The limit of 200 steps ends the
            // search, and the label keeps the last position reached.
            for (int step = 0; step < 200 && on_a_wall(); ++step) at = {at.x + out.x, at.y + out.y};
            wall_label_at.push_back({at.x, at.y + 3});
            // The names must avoid this box. It goes in without the 2 pt margin, as the search for
            // names adds its own clearance.
            taken.push_back(box());
        }
        cabinet_shapes.clear();
        // Same order as names, since place_plan_names pairs the two by index, and same order as
        // the painting below, since it takes later footprints to cover earlier ones.
        for (const Cabinet& cabinet : project.cabinets) {
            const Placement& at = cabinet.placement;
            cabinet_shapes.push_back(as_page_points(
                footprint_quad(at.position.x, at.position.z, cabinet.width, cabinet.depth, at.rotation_y_deg), map));
        }
        appliance_shapes.clear();
        for (const Appliance& appliance : project.appliances) {
            appliance_shapes.push_back(as_page_points(footprint_quad(appliance.position.x, appliance.position.z,
                                                                     appliance.width, appliance.depth,
                                                                     appliance.rotation_y_deg),
                                                      map));
        }
        // The bounds stop at avail_h, so a number standing outside its footprint cannot run into
        // the strip kept for the key.
        placed = place_plan_names(names, cabinet_shapes, appliance_shapes, taken,
                                  {document.margin_left, top + 24, document.margin_left + avail_w, top + 24 + avail_h});
        key = plan_key_columns(placed.key, avail_w);
        // Done when the key fits the rows kept for it, or when no more rows may be given. The key
        // may end up shorter than the space kept, which then simply stays blank.
        if (key.rows <= key_rows || key_rows == most_key_rows) break;
        key_rows = std::min(key.rows, most_key_rows);
    }

    pdf::page_polyline(page, as_page_points(inner_outline(room), map), Rgb{0.97f, 0.96f, 0.93f}, std::nullopt, true);

    for (std::size_t n = 0; n < walls; ++n) {
        const auto wall = static_cast<std::uint16_t>(n);
        for (const PlanQuad& quad : wall_piece_quads(room, wall, 0, wall_length(room, wall))) {
            pdf::page_polyline(page, as_page_points(quad, map), document_colours::grey,
                               pdf::PdfStroke{document_colours::grey, 0.2}, true);
        }
        pdf::page_text(page, wall_label_at[n].x, wall_label_at[n].y, 7.5, pdf::PdfFont::Regular, wall_labels[n],
                       document_colours::black, pdf::TextAlign::Centre);
    }

    // An opening is a thick line along the middle of the wall, its stroke as wide as the wall,
    // laid over the grey already painted. It is cut at the wall's ends: an offset of 3800 and a
    // width of 900 on a wall of 4000 are drawn from 3800 to 4000.
    for (const Opening& opening : room.openings) {
        const double length = wall_length(room, opening.wall);
        const double start = std::clamp(opening.offset, 0.0, length);
        const double end = std::clamp(opening.offset + opening.width, 0.0, length);
        const double thickness = wall_thickness_at(room, opening.wall);
        std::vector<PlanPoint> line;
        // Thirteen points, so that the line follows a curved wall; from 1000 to 1900 they lie 75
        // mm apart.
        for (int k = 0; k <= 12; ++k) {
            line.push_back(wall_point(room, opening.wall, start + k * (end - start) / 12, thickness / 2));
        }
        // At small scales the stroke is kept at 1.5 pt or more, so that the opening stays visible.
        pdf::page_polyline(page, as_page_points(line, map), std::nullopt,
                           pdf::PdfStroke{opening_colour(opening.kind), std::max(thickness * s, 1.5)}, false);
    }

    for (const PagePolygon& shape : cabinet_shapes) {
        pdf::page_polyline(page, shape, Rgb{1, 1, 1}, pdf::PdfStroke{document_colours::black, 0.6}, true);
    }
    for (const PagePolygon& shape : appliance_shapes) {
        pdf::page_polyline(page, shape, Rgb{0.92f, 0.92f, 0.92f}, pdf::PdfStroke{document_colours::blue, 0.5}, true);
    }
    // The names last, so that no footprint paints over them.
    for (const PlanName& name : placed.names) {
        pdf::page_text(page, name.x, name.y, plan_name_size, pdf::PdfFont::Regular, name.text,
                       document_colours::black, pdf::TextAlign::Left);
    }
    const std::size_t key_rows = std::min(key.rows, most_key_rows);
    // Draws key lines first to last - 1 on the current page, going down each column before the
    // next. With 3 rows, the fifth line (i - first = 4) lands in column 4 / 3 = 1, row 4 % 3 = 1.
    // rows must not be 0, as it divides.
    const auto draw_key = [&](std::size_t first, std::size_t last, double key_top, std::size_t rows) {
        for (std::size_t i = first; i < last; ++i) {
            const double x = document.margin_left + static_cast<double>((i - first) / rows) * key.width;
            const double y = key_top + 7 + static_cast<double>((i - first) % rows) * key_line_height;
            pdf::page_text(document.current, x, y, plan_name_size, pdf::PdfFont::Regular,
                           pdf::wrap_text(pdf::PdfFont::Regular, plan_name_size, placed.key[i], key.width - 12),
                           document_colours::black, pdf::TextAlign::Left);
        }
    };
    // What the plan page can hold; any lines left go on to further pages. Without a key this is 0
    // and nothing is drawn.
    const std::size_t on_plan_page = std::min(placed.key.size(), key_rows * key.columns);
    // The strip begins right under the plan's area as the last pass left it. The minimum of 1
    // keeps the divisor valid when there is no key.
    draw_key(0, on_plan_page, top + 24 + avail_h + 4, std::max<std::size_t>(key_rows, 1));
    const double area = std::round(room_floor_area(room) * 100) / 100;
    // Must come before the loop below: page refers to document.current, which is another page once
    // plan_page has run.
    pdf::page_text(page, document.margin_left, page.height - document.margin_bottom - 8, 8, pdf::PdfFont::Regular,
                   translate_and_fill("Surface au sol : {} m² · cotes en mm, murs courbes cotés sur leur corde",
                                      {format_number(area)}),
                   document_colours::grey, pdf::TextAlign::Left);

    // Each turn opens a page and takes at least one line, since rows and columns are both 1 or
    // more, so the loop ends. The columns keep the width found for the plan page, so the key looks
    // the same throughout.
    for (std::size_t first = on_plan_page; first < placed.key.size();) {
        const double key_top = plan_page(document, document_text("Plan d'implantation")) + 20;
        const auto rows = static_cast<std::size_t>(
            std::max((page.height - document.margin_bottom - key_top - 7) / key_line_height, 1.0));
        const std::size_t last = std::min(placed.key.size(), first + rows * key.columns);
        draw_key(first, last, key_top, rows);
        first = last;
    }
}

// One page for each of three views of the whole scene, with only its overall dimensions and no
// part marks.
void general_views(pdf::PdfDocument& document, const SceneMeshes& scene) {
    static constexpr std::array<std::pair<PlanView, const char*>, 3> views{
        {{PlanView::Front, "Vue de face"}, {PlanView::Top, "Vue de dessus"}, {PlanView::Left, "Vue de gauche"}}};
    for (const auto& [view, name] : views) {
        const double top = plan_page(document, translate_and_fill("Plan général — {}", {document_text(name)}));
        const PlanViewItems drawing = plan_view_items(scene.items, view);
        const PlanBounds& b = drawing.bounds;
        // The extent across is measured along the lower edge of the bounds and the extent upwards
        // along their left edge. The subtraction is done in double before the result is rounded
        // for display.
        const std::vector<PlanDimension> dims{
            {format_rounded_length(static_cast<double>(b.max_h) - b.min_h), b.min_h, b.max_h, b.min_v, true, 0},
            {format_rounded_length(static_cast<double>(b.max_v) - b.min_v), b.min_v, b.max_v, b.min_h, false, 0},
        };
        const pdf::PdfRect rect{document.margin_left, top + 20, document.current.width - 2 * document.margin_left,
                                document.current.height - top - 70};
        draw_plan_view(document.current, rect, drawing, view, dims, nullptr);
    }
}

// At most one note: the anti-tip fixing when the cabinet needs it, else the
// height of the base units' rail.
void fixing_note(pdf::PdfPage& page, double x, double y, const Project& project, const Cabinet& cabinet) {
    SeuilsFixation limits = project.library.hardware.seuils_fixation;
    // A limit that is zero, negative, infinite or not a number cannot be compared against. One
    // such value among the three puts both the height and the slenderness thresholds back to 1500
    // mm and 2.0 together.
    const auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    if (!usable(limits.anti_basculement) || !usable(limits.elancement) || !usable(limits.ecart_vis_rail)) {
        limits = SeuilsFixation{1500, 2.0, limits.ecart_vis_rail};
    }
    const double elevation = cabinet.placement.position.y;
    // The 300 mm of elevation divide low cabinets into wall units (300 and above) and base units
    // (below). A cabinet 1500 mm high or more is neither, so it never gets the rail note.
    const bool wall_unit = elevation >= 300 && cabinet.height < 1500;
    // Either test is enough: 1300 mm high and 600 deep stays under 1500 but exceeds 2.0 × 600 =
    // 1200, so it counts as slender.
    const bool tall_or_slender =
        cabinet.height > limits.anti_basculement || cabinet.height > limits.elancement * cabinet.depth;
    if (cabinet.fittings.mounting.anti_tip && !wall_unit && tall_or_slender) {
        pdf::page_text(page, x, y, 9, pdf::PdfFont::Bold,
                       document_text("Fixation murale anti-basculement obligatoire : équerre en haut du meuble, 2 "
                                     "vis et chevilles adaptées au mur."),
                       document_colours::red, pdf::TextAlign::Left);
        return;
    }
    const bool base_unit = elevation < 300 && cabinet.height < 1500;
    // The rail's height is taken from the cabinet's top: one standing at 0, 870 high, with the
    // rail 100 below the top, gives 770 mm.
    if (project.pose.rail_meubles_bas && base_unit) {
        pdf::page_text(page, x, y, 9, pdf::PdfFont::Bold,
                       translate_and_fill("Rail de meubles bas : dessus du rail à {} mm du sol.",
                                          {format_rounded_length(elevation + cabinet.height -
                                                                 project.pose.rail_sous_le_dessus)}),
                       document_colours::black, pdf::TextAlign::Left);
    }
}

// The rows of the cut list made of the cabinet's own parts, in order. A row
// groups parts of one built item, so its first part tells whose it is: by
// name, cabinets that share one ("Bas à tiroirs") would each list all their
// rows, the marks drawn on the page among many that are not.
std::vector<const CutListRow*> cabinet_rows(std::span<const CutListRow> cut_list, const CabinetBuild& built) {
    // Views of the ids held by the built item, not copies; they serve only within this call. The
    // rows returned point into the cut list, which must outlive them.
    std::unordered_set<std::string_view> own;
    for (const BuiltPart& part : built.parts) own.insert(part.id);
    std::vector<const CutListRow*> rows;
    for (const CutListRow& row : cut_list) {
        if (!row.part_ids.empty() && own.contains(row.part_ids.front())) rows.push_back(&row);
    }
    return rows;
}

// Lists the rows in three columns at the foot of the page, filled downwards. The share of each
// column is rounded up: 7 rows make columns of 3, 3 and 1.
void marks_list(pdf::PdfDocument& document, std::span<const CutListRow* const> rows) {
    pdf::PdfPage& page = document.current;
    const double left = document.margin_left;
    pdf::page_text(page, left, page.height - 118, 8, pdf::PdfFont::Bold, document_text("Repères des pièces"),
                   document_colours::black, pdf::TextAlign::Left);
    const double column_width = (page.width - 2 * left) / 3;
    const std::size_t per_column = std::max<std::size_t>(1, (rows.size() + 2) / 3);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double y = page.height - 107 + 9.0 * static_cast<double>(i % per_column);
        // Eight lines fit in a column: the eighth stands 44 pt above the page's bottom edge, a
        // ninth would stand at 35. The loop goes on instead of stopping because the next column
        // starts again at the top.
        if (y > page.height - 40) continue;
        const CutListRow& row = *rows[i];
        const std::string quantity =
            row.quantity > 1 ? fill_placeholders(" (×{})", {std::to_string(row.quantity)}) : std::string();
        const std::string text =
            fill_placeholders("{}  {} — {} × {}{}", {std::to_string(row.mark), row.name, format_rounded_length(row.length),
                                                     format_rounded_length(row.width), quantity});
        pdf::page_text(page, left + static_cast<double>(i / per_column) * column_width, y, 7,
                       pdf::PdfFont::Regular, pdf::wrap_text(pdf::PdfFont::Regular, 7, text, column_width - 8),
                       document_colours::black, pdf::TextAlign::Left);
    }
}

// Draws the cabinet by itself, without the rest of the room. The same cut list rows supply the
// marks on the front view and the list at the foot, so a number on the drawing always means the
// same row.
void cabinet_page(pdf::PdfDocument& document, const DocumentContext& context, const Cabinet& cabinet,
                  const CabinetBuild& built, DocumentScenes& scenes) {
    const SceneMeshes scene = scenes.alone(cabinet.id);
    const std::vector<const CutListRow*> rows = cabinet_rows(context.cut_list, built);
    // All the parts grouped in a row carry that row's mark, so identical parts show the same
    // number.
    PartMarks marks;
    for (const CutListRow* row : rows) {
        for (const std::string& id : row->part_ids) marks[id] = row->mark;
    }

    const double top = plan_page(
        document, translate_and_fill("{} — {} × {} × {} mm",
                                     {cabinet.name, format_rounded_length(cabinet.width),
                                      format_rounded_length(cabinet.height), format_rounded_length(cabinet.depth)}));
    pdf::PdfPage& page = document.current;
    fixing_note(page, document.margin_left, top + 17, context.project, cabinet);

    const double w = page.width - 2 * document.margin_left;
    const double h = page.height - top;
    const double left = document.margin_left;
    const double half = (h - 130) / 2;
    // The front view takes the left 58 % of the width at full height; the top and left views share
    // a column of 40 %, one above the other, with a 2 % gap between. For 700 pt the front is 406
    // wide and the column starts at 420. Only the front view is given the marks.
    const std::array<std::tuple<PlanView, pdf::PdfRect, const PartMarks*>, 3> views{{
        {PlanView::Front, {left, top + 20, 0.58 * w, h - 130}, &marks},
        {PlanView::Top, {left + 0.6 * w, top + 20, 0.4 * w, half}, nullptr},
        {PlanView::Left, {left + 0.6 * w, top + 20 + half, 0.4 * w, half}, nullptr},
    }};
    for (const auto& [view, rect, view_marks] : views) {
        const PlanViewItems drawing = plan_view_items(scene.items, view);
        const std::vector<PlanDimension> dims = element_dimensions(drawing.items, cabinet.id, view);
        draw_plan_view(page, rect, drawing, view, dims, view_marks);
    }
    marks_list(document, rows);
}

}  // namespace floor_plans_detail

// Collects the pieces without drawing any. The order is a contract with append_floor_plans: the
// room if there is one, the general views, then the cabinets last, one drawing for each entry of
// cabinet_items.
FloorPlanDrawings floor_plan_drawings(const DocumentContext& context) {
    namespace d = floor_plans_detail;
    const Project& project = context.project;
    FloorPlanDrawings plans;
    if (project.room) {
        // project is itself a reference, so the capture leads to the context's project and stays
        // valid after this function returns.
        plans.drawings.push_back([&project](pdf::PdfDocument& document) { d::room_page(document, project, *project.room); });
    }
    if (project.cabinets.empty()) return plans;
    plans.with_cabinets = true;
    // Each piece builds its scenes with a library of its own: a piece may be
    // drawn on any thread.
    plans.drawings.push_back([&project](pdf::PdfDocument& document) {
        DocumentScenes scenes(project);
        d::general_views(document, scenes.whole());
    });
    for (const Cabinet& cabinet : project.cabinets) {
        const auto built = std::find_if(context.built_items.begin(), context.built_items.end(),
                                        [&](const CabinetBuild& item) { return item.cabinet_id == cabinet.id; });
        // A cabinet with no built item is passed over for both lists, which keeps drawings and
        // cabinet_items in step.
        if (built == context.built_items.end()) continue;
        // built is captured as a reference to the item itself, since the iterator of the same name
        // is gone at the end of this turn. The items must therefore not be moved or reallocated
        // before the drawing runs.
        plans.drawings.push_back([&context, &cabinet, &built = *built](pdf::PdfDocument& document) {
            DocumentScenes scenes(context.project);
            d::cabinet_page(document, context, cabinet, built, scenes);
        });
        plans.cabinet_items.push_back(&*built);
    }
    return plans;
}

// Takes the drawn pieces in the order of plans.drawings and moves them into the document, so drawn
// cannot be used again afterwards.
void append_floor_plans(pdf::PdfDocument& document, const FloorPlanDrawings& plans, std::span<pdf::DrawnPages> drawn,
                        const DocumentContext& context, const ItemSheetPages& item_sheets) {
    namespace d = floor_plans_detail;
    // The cabinets are the last pieces: with a room, the general views and 3 cabinets, 5 - 3 = 2,
    // so pieces 0 and 1 go first. drawn must hold every piece, as a shorter one would make this
    // unsigned subtraction wrap around.
    const std::size_t first_cabinet = drawn.size() - plans.cabinet_items.size();
    for (std::size_t k = 0; k < first_cabinet; ++k) pdf::append_drawn(document, std::move(drawn[k]));
    for (std::size_t c = 0; c < plans.cabinet_items.size(); ++c) {
        pdf::append_drawn(document, std::move(drawn[first_cabinet + c]));
        // item_sheets may be empty, in which case the plans are joined without any sheets.
        if (item_sheets) item_sheets(document, context, *plans.cabinet_items[c]);
    }
    // The items that belong to no cabinet page come last, in the order they were built, and only
    // when the project has cabinets.
    if (!item_sheets || !plans.with_cabinets) return;
    for (const CabinetBuild& item : context.built_items) {
        if (item.cabinet_id >= d::first_free_item_id) item_sheets(document, context, item);
    }
}

// Does both steps in one call, for a caller with no other work to run beside the drawings. The
// pieces are drawn with the margins of the document they will join, so that they match its other
// pages.
void floor_plan_pages(pdf::PdfDocument& document, const DocumentContext& context, const ItemSheetPages& item_sheets) {
    const FloorPlanDrawings plans = floor_plan_drawings(context);
    std::vector<pdf::DrawnPages> drawn = pdf::draw_apart_beside([] {}, pdf::margins_of(document), plans.drawings);
    append_floor_plans(document, plans, drawn, context, item_sheets);
}

}  // namespace vq
