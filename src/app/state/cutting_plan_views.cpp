/*
 * Computes the texts and figures shown for a nesting result, and the frame of the sheet view with
 * its cuts. sheet_view_frame reads the view positions held in App, brings them into range for the
 * present result and writes back only the cut position; show_layout and show_cut store what they
 * are given, leaving the range to the next frame. The summary functions work from the plan passed
 * to them and share the helpers at the top, so sheet counts, areas and rounding agree between the
 * fill, the bound and the tables.
 */
#include "app/state/cutting_plan_views.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "app/state/app.h"
#include "costing/money.h"
#include "costing/sheet_prices.h"
#include "format/language.h"
#include "format/number.h"
#include "format/text_ops.h"
#include "i18n/compound.h"
#include "i18n/messages.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "nesting/saw_instructions.h"

namespace vq {

namespace cutting_plan_views {

// The nudge of 1e-6, given the sign of v, carries over halves that binary arithmetic leaves a hair
// short: 5999.4999999999 becomes 6000, hence 600. A small negative such as -0.04 rounds to -0, and
// the last line turns that into a plain 0 so that no minus sign is written.
double tenth(double v) {
    const double r = std::round(v * 10 + std::copysign(1e-6, v)) / 10;
    return r == 0 ? 0 : r;
}

std::string size_text(double a, double b) { return tenth_mm_text(a) + " × " + tenth_mm_text(b); }

std::string whole(double v) { return format_number(std::round(v)); }

std::uint32_t sheets_of(const NestingResult& plan) {
    std::uint32_t n = 0;
    for (const SheetPlan& sheet : plan.sheets) n += sheet.count;
    return n;
}

double pieces_area(const SheetLayout& layout) {
    double area = 0;
    for (const PlacedPart& p : layout.parts) area += p.length * p.width;
    return area;
}

// A layout is stored once with its number of copies, so its area is multiplied by count: 3
// identical sheets holding 4 m² each give 12 m².
double placed_area(const NestingResult& plan) {
    double area = 0;
    for (const SheetPlan& sheet : plan.sheets) area += pieces_area(sheet.layout) * sheet.count;
    return area;
}

// The clamp keeps the result within 0 to 255 for the cast. For instance, 0.92 encodes to about
// 0.964 and gives 246.
std::uint8_t srgb_byte(double linear) {
    linear = std::clamp(linear, 0.0, 1.0);
    const double encoded = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(encoded * 255));
}

}  // namespace cutting_plan_views

std::string tenth_mm_text(double length) { return format_number(cutting_plan_views::tenth(length)); }

std::vector<SawCut> shown_layout_cuts(const App& app, const NestingResult& plan, const SheetLayout& layout) {
    const NestingSettings& laid_out = app.nesting_result_settings;
    return plan_sheet_cuts(layout, plan.sheet_length, plan.sheet_width, laid_out.trim, laid_out.kerf,
                           app.project.nesting.scie);
}

std::optional<SheetViewFrame> sheet_view_frame(App& app) {
    // The test for an empty list must come before size() - 1 below, which would wrap to a huge
    // index.
    if (!app.nesting_result || app.nesting_result->empty()) return std::nullopt;
    const std::vector<NestingResult>& plans = *app.nesting_result;
    SheetViewFrame frame;
    frame.group = std::min(app.plan_group, plans.size() - 1);
    const NestingResult& plan = plans[frame.group];
    frame.layout_count = plan.sheets.size();
    // Returns before layout_count - 1 could wrap; app.cut_index is left as it was.
    if (frame.layout_count == 0) {
        frame.title = translate("Aucun panneau pour ce matériau.", current_language());
        return frame;
    }
    frame.layout = std::min(app.plan_index, frame.layout_count - 1);
    const SheetPlan& sheet = plan.sheets[frame.layout];
    const std::string repeated =
        sheet.count >= 2 ? translate_and_fill(" (× {} panneaux identiques)", {std::to_string(sheet.count)}) : "";
    frame.title = translate_and_fill(
        "{} — plan {}/{}{} — {} × {} mm",
        {translate_compound(plan.material, current_language()), std::to_string(frame.layout + 1),
         std::to_string(frame.layout_count), repeated, tenth_mm_text(plan.sheet_length),
         tenth_mm_text(plan.sheet_width)});
    frame.previous_layout = frame.layout > 0;
    frame.next_layout = frame.layout + 1 < frame.layout_count;

    frame.cuts = shown_layout_cuts(app, plan, sheet.layout);
    // The upper limit is size(), not size() - 1, because k counts from 1 and 0 means none started:
    // with 5 cuts, a stored 9 becomes 5, the last cut. The list can get shorter when the saw
    // changes, so this is checked on each frame.
    frame.cut = std::min(app.cut_index, frame.cuts.size());
    app.cut_index = frame.cut;
    frame.previous_cut = frame.cut > 0;
    frame.next_cut = frame.cut < frame.cuts.size();
    frame.cut_text =
        frame.cut >= 1
            ? cut_step_text(frame.cuts[frame.cut - 1], frame.cut, frame.cuts.size(), plan.mass_per_m2)
            : translate_and_fill("{} coupes à faire : cliquez « Coupe suivante » pour les suivre une à une.",
                                 {std::to_string(frame.cuts.size())});
    return frame;
}

// A cut number has a meaning only within one layout's list, so it returns to 0 with the change of
// layout.
void show_layout(App& app, std::size_t index) {
    app.plan_index = index;
    app.cut_index = 0;
}

void show_cut(App& app, std::size_t k) { app.cut_index = k; }

// k and count are only printed. The size given is that of the piece before this cut, taken from
// its opposite corners.
std::string cut_step_text(const SawCut& cut, std::size_t k, std::size_t count, double mass_per_m2) {
    std::string text = translate_and_fill(
        "Coupe {}/{} : morceau {} × {} mm. {}.",
        {std::to_string(k), std::to_string(count), tenth_mm_text(cut.piece.x1 - cut.piece.x0),
         tenth_mm_text(cut.piece.y1 - cut.piece.y0), describe_saw_cut(cut)});
    for (const std::string& advice : saw_cut_handling_advice(cut, mass_per_m2)) text += " " + advice;
    if (!cut.part_labels.empty())
        text += " " + translate_and_fill("Pièces finies : {}.", {join_with_separator(cut.part_labels, ", ")});
    return text;
}

// Stepping the hue by 0.618034 of a turn keeps neighbouring rows apart: rows 0, 1 and 2 get 0,
// 0.618 and 0.236. Row 0 falls in sector 0 with f = 0, so r = 0.92 and g = b = 0.92 × 0.65 =
// 0.598, which encode to 246, 203, 203, or 0xF6CBCB. The same row gives the same colour in every
// layout.
std::uint32_t piece_colour(std::uint64_t row_index) {
    const float scaled = static_cast<float>(row_index) * 0.618034f;
    const double h = static_cast<double>(scaled - std::floor(scaled));
    const double s = 0.35;
    const double v = 0.92;
    const double sector = h * 6;
    // Picks one of six hue sectors; the remainder keeps the index within 0 to 5 should sector ever
    // reach 6.
    const int i = static_cast<int>(std::floor(sector)) % 6;
    const double f = sector - std::floor(sector);
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (i) {
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        case 5: r = v, g = p, b = q; break;
        default: break;
    }
    using cutting_plan_views::srgb_byte;
    return static_cast<std::uint32_t>(srgb_byte(r)) << 16 | static_cast<std::uint32_t>(srgb_byte(g)) << 8 |
           srgb_byte(b);
}

// Measured against whole sheets, trimmed margins included, unlike theoretical_bound, which divides
// by the usable area. Without sheets the area is 0 and so is the result.
double plan_fill(const NestingResult& plan) {
    const double sheet_area = cutting_plan_views::sheets_of(plan) * plan.sheet_length * plan.sheet_width;
    return sheet_area > 0 ? cutting_plan_views::placed_area(plan) / sheet_area * 100 : 0;
}

std::uint64_t theoretical_bound(const NestingResult& plan) {
    const double usable = plan.usable_length * plan.usable_width;
    // Written as a negated test so that NaN is refused along with zero and negative areas.
    if (!(usable > 0)) return 0;
    // The 1e-9 stops rounding noise from adding a sheet: a ratio of 2.0000000001 still gives 2,
    // while 2.02 gives 3. Only placed pieces are counted, by area alone, without kerfs or shapes.
    const double bound = std::ceil(cutting_plan_views::placed_area(plan) / usable - 1e-9);
    if (!(bound > 0)) return 0;
    // Capped before the cast, since converting a double too large for the integer type is
    // undefined.
    return static_cast<std::uint64_t>(std::min(bound, 4294967295.0));
}

std::int64_t plan_cost_cents(const NestingResult& plan) {
    return sheets_price_cents(plan, cutting_plan_views::sheets_of(plan));
}

// Concerns one sheet of this layout; the number of copies would cancel out.
double layout_fill(const NestingResult& plan, const SheetLayout& layout) {
    const double area = plan.sheet_length * plan.sheet_width;
    return area > 0 ? cutting_plan_views::pieces_area(layout) / area * 100 : 0;
}

std::string fill_line(const NestingResult& plan) {
    return translate_and_fill("Remplissage global : {} % · borne théorique : {} panneau(x) pour {} obtenu(s)",
                              {cutting_plan_views::whole(plan_fill(plan)), std::to_string(theoretical_bound(plan)),
                               std::to_string(cutting_plan_views::sheets_of(plan))});
}

SummaryNotices summary_notices(const NestingResult& plan) {
    SummaryNotices notices;
    const std::uint64_t bound = theoretical_bound(plan);
    // A plan with nothing placed has a bound of 0 and may have 0 sheets; without the first test
    // that would be announced as optimal.
    if (bound != 0 && bound == cutting_plan_views::sheets_of(plan))
        notices.optimal = translate("Résultat optimal : impossible d'utiliser moins de panneaux.", current_language());
    if (plan.time_limited) {
        notices.time_limited = translate(
            "Recherche arrêtée par sa limite de temps : le résultat est valable, un poste plus rapide pourrait faire "
            "mieux.",
            current_language());
    }
    return notices;
}

std::vector<std::string> unplaced_lines(const NestingResult& plan) {
    std::vector<std::string> lines;
    // Leaves before the heading is added, so a caller can take an empty list to mean there is
    // nothing to show.
    if (plan.unplaced.empty()) return lines;
    lines.push_back(translate_and_fill("{} pièce(s) impossible(s) à placer :", {std::to_string(plan.unplaced.size())}));
    for (const UnplacedPart& part : plan.unplaced) {
        lines.push_back(
            translate_and_fill("• {} n°{} {} ({} × {} mm) : {}",
                               {part.cabinet, std::to_string(part.mark), part.name, tenth_mm_text(part.length),
                                tenth_mm_text(part.width), translate_message(part.reason, current_language())}));
    }
    return lines;
}

std::vector<std::vector<std::string>> synthesis_rows(std::span<const NestingResult> plans, Currency currency) {
    std::vector<std::vector<std::string>> rows;
    std::uint64_t sheets = 0;
    for (const NestingResult& plan : plans) {
        const std::uint32_t n = cutting_plan_views::sheets_of(plan);
        sheets += n;
        rows.push_back({translate_compound(plan.material, current_language()),
                        std::to_string(n) + "  (" + cutting_plan_views::size_text(plan.sheet_length, plan.sheet_width) +
                            ")",
                        cutting_plan_views::whole(plan_fill(plan)) + " %", format_money_cents(currency, plan_cost_cents(plan))});
    }
    // The total price is computed over all the plans by its own function, not by adding up the
    // cells above. The empty third cell keeps the row at four columns.
    rows.push_back({std::string(translate("Total", current_language())), std::to_string(sheets), "",
                    format_money_cents(currency, total_sheets_price_cents(plans))});
    return rows;
}

std::string plan_line(const NestingResult& plan, std::size_t index) {
    // at() throws std::out_of_range for a bad index; unlike sheet_view_frame, nothing is clamped
    // here.
    const SheetPlan& sheet = plan.sheets.at(index);
    const std::string suffix = sheet.count >= 2 ? "  × " + std::to_string(sheet.count) : "";
    return translate_and_fill("Plan {} — {} pièces, {} %{}",
                              {std::to_string(index + 1), std::to_string(sheet.layout.parts.size()),
                               cutting_plan_views::whole(layout_fill(plan, sheet.layout)), suffix});
}

std::string cut_statistics_line(std::span<const SawCut> cuts, double mass_per_m2) {
    std::size_t lifts = 0;
    std::size_t put_backs = 0;
    double heaviest = 0;
    for (const SawCut& cut : cuts) {
        // Cuts of level 0 are left out of the lifts, the put-backs and the heaviest weight, yet
        // they still count in the total printed from cuts.size().
        if (cut.level == 0) continue;
        if (cut.put_back) ++put_backs;
        if (cut.upper_part) {
            ++lifts;
            // Dividing mm² by 1,000,000 gives m²: an upper part of 2000 × 1000 mm is 2 m², which
            // at 12 kg/m² weighs 24 kg.
            heaviest = std::max(heaviest, cut.upper_part->first * cut.upper_part->second / 1'000'000 * mass_per_m2);
        }
    }
    return translate_and_fill("Coupes : {} · levages : {} · reprises : {} · le plus lourd : environ {} kg.",
                              {std::to_string(cuts.size()), std::to_string(lifts), std::to_string(put_backs),
                               cutting_plan_views::whole(heaviest)});
}

// The number printed is the one the cut carries, so a line keeps its number even when written
// apart from its list.
std::string cut_order_line(const SawCut& cut, double mass_per_m2) {
    std::string line = std::to_string(cut.number) + ". " + describe_saw_cut(cut) + " — " +
                       cutting_plan_views::size_text(cut.piece.x1 - cut.piece.x0, cut.piece.y1 - cut.piece.y0);
    if (!cut.part_labels.empty()) line += " → " + join_with_separator(cut.part_labels, ", ");
    for (const std::string& advice : saw_cut_handling_advice(cut, mass_per_m2)) line += "\n   " + advice;
    return line;
}

std::vector<std::vector<std::string>> displayed_plan_pieces(const SheetLayout& layout) {
    std::vector<const PlacedPart*> order;
    for (const PlacedPart& p : layout.parts) order.push_back(&p);
    // Positions are cut to whole tenths of a millimetre before comparing: y = 720.04 and y =
    // 720.00 both give 7200, so x decides between them. Comparing raw doubles would let invisible
    // differences break up a line of pieces.
    const auto key = [](const PlacedPart* p) {
        return std::tuple(p->row, static_cast<std::int64_t>(p->y * 10), static_cast<std::int64_t>(p->x * 10));
    };
    // Stable, so pieces with equal keys keep the layout's order and the list does not shift
    // between calls. Only pointers move; the parts stay in the layout.
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return key(a) < key(b); });
    std::vector<std::vector<std::string>> rows;
    for (const PlacedPart* p : order) {
        // A rotated piece is stored with its sides as laid on the sheet, so they are swapped back
        // to give its own size.
        std::string size = p->rotated ? cutting_plan_views::size_text(p->width, p->length)
                                      : cutting_plan_views::size_text(p->length, p->width);
        if (p->rotated) size += " ⟳";
        rows.push_back({p->label, p->cabinet + " — " + p->name, std::move(size)});
    }
    return rows;
}

}  // namespace vq
