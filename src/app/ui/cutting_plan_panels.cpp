/*
 * Draws the settings of the cutting plans, the summary of their results and the selected sheet
 * with its cuts. The settings are written straight into the project, while results come from the
 * plans passed in and are only read. The panels share the selection kept in the app: a material
 * group, a sheet within it and a cut within that sheet. The summary clamps group and sheet to the
 * plans it has, and the sheet view takes its indexes from a frame worked out from the app. A click
 * changes the app, and what was already drawn in the frame follows in the next one.
 */
#include "app/ui/cutting_plan_panels.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/state/app.h"
#include "app/state/cutting_plan_drawing.h"
#include "app/state/cutting_plan_views.h"
#include "app/state/export_commands.h"
#include "app/state/nesting_job.h"
#include "app/state/workshop_actions.h"
#include "app/ui/flow_row.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/label_column.h"
#include "app/ui/number_field.h"
#include "app/ui/selection_rows.h"
#include "app/ui/text_field.h"
#include "app/ui/ui_text.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/compound.h"
#include "i18n/placeholders.h"
#include "nesting/saw_cut.h"
#include "platform/clock.h"

namespace vq {

namespace cutting_plan_panels {

// The summary uses green for an optimal result, orange for one stopped by the time limit and red
// for the first line about unplaced parts.
constexpr ImU32 green = IM_COL32(0x3C, 0xA0, 0x50, 255);
constexpr ImU32 orange = IM_COL32(0xE6, 0x8C, 0x28, 255);
constexpr ImU32 red = IM_COL32(0xDC, 0x46, 0x46, 255);

// Asks for the room of the label and of the field behind it together, so that a label is not left
// at the end of a line with its field on the next. The caller passes the field's width plus some
// spacing, such as 90 for a field of 80.
void label_in_row(std::string_view french, float following_width) {
    const std::string text = ui_text(french);
    next_in_flow(ImGui::CalcTextSize(text.c_str()).x + following_width);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text.c_str());
}

// A scroll area as tall as its `lines` lines of text, at most 300 points,
// and as wide as its content when that is wider than the column: the
// summary then scrolls sideways to it, where the area would cut it off.
bool begin_short_scroll(const char* id, std::size_t lines, float content_width) {
    // With lines of 17 points, 3 lines ask for 59 points and get them; 30 lines ask for 518 and
    // get 300, and the rest is scrolled to. No lines at all still give 24 points.
    const float wanted = static_cast<float>(lines) * ImGui::GetTextLineHeightWithSpacing() + 8;
    const ImGuiStyle& style = ImGui::GetStyle();
    const float width =
        std::max(ImGui::GetContentRegionAvail().x, content_width + style.ItemSpacing.x + style.ScrollbarSize);
    // The result only tells whether the content is worth drawing: the caller must call EndChild in
    // either case.
    return ImGui::BeginChild(id, ImVec2(width, std::min(300.0f, std::max(wanted, 24.0f))), false);
}

// A table whose columns are as wide as their widest text: in the narrow
// side column the toolkit would otherwise squeeze them to nothing; the
// column scrolls sideways instead.
struct FittedColumns {
    std::vector<float> widths;
    float total = 0;
};
// Rows may differ in length; the widths grow to the longest row. The texts are measured as
// interface_text shows them, not as they are stored. cell_padding must be the horizontal
// CellPadding pushed while the table is drawn, otherwise the total does not match the table's real
// width.
FittedColumns fitted_columns(const std::vector<std::vector<std::string>>& rows, float cell_padding) {
    FittedColumns fitted;
    for (const std::vector<std::string>& row : rows) {
        if (fitted.widths.size() < row.size()) fitted.widths.resize(row.size(), 0);
        for (std::size_t c = 0; c < row.size(); ++c) {
            // A little more for the strong rows.
            fitted.widths[c] = std::max(fitted.widths[c], ImGui::CalcTextSize(interface_text(row[c]).c_str()).x * 1.08f + 2);
        }
    }
    // The total adds the padding on both sides and one more point for each column: a text of 50
    // points gives a column of 56, which counts as 65 with a padding of 4.
    for (const float w : fitted.widths) fitted.total += w + 2 * cell_padding + 1;
    return fitted;
}
void setup_fitted_columns(const FittedColumns& fitted) {
    for (std::size_t c = 0; c < fitted.widths.size(); ++c) {
        ImGui::TableSetupColumn(("##column" + std::to_string(c)).c_str(), ImGuiTableColumnFlags_WidthFixed,
                                fitted.widths[c]);
    }
}

// The colour is packed as 0xRRGGBB and the opacity comes from its own field, not from the top
// byte.
ImU32 colour_of(const SheetColour& c) {
    return IM_COL32((c.rgb >> 16) & 0xFF, (c.rgb >> 8) & 0xFF, c.rgb & 0xFF, c.alpha);
}

// Shape coordinates are relative to the corner of the drawing, so the origin is added here once
// for both points. What they mean depends on the kind: a rectangle and a line use both, while a
// circle and a text are centred on the first one.
void paint(ImDrawList& list, ImVec2 origin, const SheetShape& shape) {
    const ImVec2 a(origin.x + shape.a.x, origin.y + shape.a.y);
    const ImVec2 b(origin.x + shape.b.x, origin.y + shape.b.y);
    switch (shape.kind) {
        case SheetShape::Kind::Rect:
            if (shape.fill) list.AddRectFilled(a, b, colour_of(*shape.fill));
            if (shape.stroke && shape.stroke_width > 0) {
                // Outlines inside their rectangle.
                const float h = shape.stroke_width / 2;
                // The toolkit centres an outline on its path. Moving the path in by half the
                // stroke keeps it inside: a 2 point stroke on a rectangle from 0 to 100 runs from
                // 1 to 99 and covers 0 to 2 and 98 to 100.
                list.AddRect(ImVec2(a.x + h, a.y + h), ImVec2(b.x - h, b.y - h), colour_of(*shape.stroke), 0, 0,
                             shape.stroke_width);
            }
            break;
        case SheetShape::Kind::Line:
            // A line takes its colour from the stroke without a test, and so does a text below:
            // whoever builds such a shape must set the stroke.
            list.AddLine(a, b, colour_of(*shape.stroke), shape.stroke_width);
            break;
        case SheetShape::Kind::Circle:
            // The size field is the radius here, and the font height for a text.
            if (shape.fill) list.AddCircleFilled(a, shape.size, colour_of(*shape.fill), 24);
            if (shape.stroke) list.AddCircle(a, shape.size, colour_of(*shape.stroke), 24, shape.stroke_width);
            break;
        case SheetShape::Kind::Text: {
            ImFont* font = ImGui::GetFont();
            const std::string text = interface_text(shape.text);
            // Measured at the shape's own font size rather than the current one, and without
            // wrapping, so that half of the result centres the text.
            const ImVec2 size = font->CalcTextSizeA(shape.size, FLT_MAX, 0, text.c_str());
            list.AddText(font, shape.size, ImVec2(a.x - size.x / 2, a.y - size.y / 2), colour_of(*shape.stroke),
                         text.c_str());
            break;
        }
    }
}

void cut_order_list(App& app, const NestingResult& plan, std::span<const SawCut> cuts) {
    for (const SawCut& cut : cuts) {
        const bool current = app.cut_index == cut.number;
        // The part after ### alone makes the id, so an entry keeps its identity when its wording
        // changes, for example with the language.
        const std::string line = interface_text(cut_order_line(cut, plan.mass_per_m2)) + "###cut" + std::to_string(cut.number);
        if (selectable(line.c_str(), current)) show_cut(app, cut.number);
        // Its own list follows the cut; the summary around it stays where
        // the user scrolled it.
        if (current) ImGui::ScrollToItem(ImGuiScrollFlags_KeepVisibleEdgeY | ImGuiScrollFlags_NoScrollParent);
    }
}

// The table has three columns, so a row must hold at most three cells. A further cell would start
// a new table row, and setting up a fourth column is an error for the toolkit.
void plan_pieces_grid(const std::vector<std::vector<std::string>>& rows, const FittedColumns& fitted) {
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(4, 1));
    if (ImGui::BeginTable("##plan_pieces", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit,
                          ImVec2(fitted.total, 0))) {
        setup_fitted_columns(fitted);
        for (const std::vector<std::string>& row : rows) {
            ImGui::TableNextRow();
            for (const std::string& cell : row) {
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(interface_text(cell).c_str());
            }
        }
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
}

}  // namespace cutting_plan_panels

// Writes the choice straight into scie; the result is true only when the value really changed, so
// choosing the current machine again reports nothing.
bool saw_kind_choices(SawDirection& scie) {
    struct Choice {
        std::string_view text;
        SawDirection value;
    };
    static constexpr Choice choices[] = {{"Scie à panneaux verticale", SawDirection::Verticale},
                                         {"Scie à format horizontale", SawDirection::Horizontale}};
    bool changed = false;
    for (const Choice& choice : choices) {
        if (selectable(ui_text(choice.text).c_str(), scie == choice.value) && scie != choice.value) {
            scie = choice.value;
            changed = true;
        }
    }
    return changed;
}

void cutting_plan_settings_panel(App& app) {
    namespace d = cutting_plan_panels;
    NestingSettings& settings = app.project.nesting;
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Machine").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(220);
    const std::string closed = ui_text(settings.scie == SawDirection::Horizontale ? "Scie à format horizontale"
                                                                                  : "Scie à panneaux verticale");
    if (begin_combo("##saw_kind", closed)) {
        // The result is not needed, as the setting is already changed through the reference.
        saw_kind_choices(settings.scie);
        ImGui::EndCombo();
    }
    hover_text(ui_text("La disposition des pièces et l'ordre des coupes suivent la machine. Scie verticale : panneau "
                       "debout, coupes verticales d'abord, moins de levages."));

    d::label_in_row("Trait de scie", 90);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(80);
    number_field("##kerf", settings.kerf, {ParameterKind::Kerf, 0, 10, 0.1, 0, 16, " mm"});

    d::label_in_row("Rognage (chute de bord)", 90);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(80);
    number_field("##trim", settings.trim, {ParameterKind::Trim, 0, 50, 0.5, 0, 16, " mm"});

    const std::string rotation = ui_text("Rotation des pièces sans fil");
    // The 30 points added leave room for the box beside its text.
    next_in_flow(ImGui::CalcTextSize(rotation.c_str()).x + 30);
    ImGui::Checkbox(rotation.c_str(), &settings.allow_rotation);

    d::label_in_row("Effort", 160);
    ImGui::SameLine();
    // The slider keeps the value inside its range, also one read from a file.
    // It takes no typed text: the toolkit's box would read "2,5" as 25 and
    // keep 5; the checked field beside it takes typed values.
    int effort = static_cast<int>(std::clamp<std::uint32_t>(settings.effort, 1, 5));
    ImGui::SetNextItemWidth(80);
    ImGui::SliderInt("##effort_slider", &effort, 1, 5, "", ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput);
    // The hover test refers to the last item, so the slider's answer is kept before the field
    // replaces it; slider and field then share one tooltip.
    bool effort_hovered = ImGui::IsItemHovered();
    settings.effort = static_cast<std::uint32_t>(effort);
    ImGui::SameLine();
    // The field works on a double, so it gets a copy, taken after the slider has written its
    // value.
    double typed = settings.effort;
    ImGui::SetNextItemWidth(50);
    const NumberFieldResponse effort_field =
        number_field("##effort", typed, {ParameterKind::Effort, 1, 5, 1.0 / 75, 0, 0, ""});
    // Clamping comes before rounding and conversion, so a negative value cannot turn into a huge
    // unsigned one: 3.6 gives 4 and -2 gives 1.
    if (effort_field.changed) settings.effort = static_cast<std::uint32_t>(std::lround(std::clamp(typed, 1.0, 5.0)));
    effort_hovered = effort_hovered || effort_field.hovered;
    if (effort_hovered) {
        ImGui::SetTooltip("%s", ui_text("1 : 0,2 s · 2 : 0,5 s · 3 : 1 s · 4 : 3 s · 5 : 8 s au plus par matériau. Un "
                                        "effort plus élevé ne donne jamais plus de panneaux. Le calcul s'arrête dès que "
                                        "le résultat est optimal.")
                                    .c_str());
    }

    d::label_in_row("Chute réutilisable dès", 90);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(80);
    const NumberFieldResponse offcut =
        number_field("##min_offcut", settings.min_offcut, {ParameterKind::MinOffcut, 50, 1500, 10, 0, 16, " mm"});
    if (offcut.hovered) {
        ImGui::SetTooltip("%s",
                          ui_text("Plus petit côté d'une chute à conserver (les deux côtés doivent l'atteindre).").c_str());
    }

    const std::string compute = ui_text("Calculer les plans de coupe");
    next_in_flow(ImGui::CalcTextSize(compute.c_str()).x + 16);
    // A job that is still held by the app blocks the button, so a second one cannot be started
    // from here beside it.
    ImGui::BeginDisabled(app.nesting_job.has_value());
    if (ImGui::Button(compute.c_str())) spawn_nesting_job(app, monotonic_seconds());
    ImGui::EndDisabled();
    const std::string export_pdf = interface_text(ui_text("Exporter en PDF…"));
    next_in_flow(ImGui::CalcTextSize(export_pdf.c_str()).x + 16);
    if (ImGui::Button(export_pdf.c_str())) {
        export_document(app, ui_text("Plans de coupe"), "pdf", DocumentKind::CuttingPlans, 0);
    }
}

// The last row is taken as the total and cannot be selected. The others must be in the order of
// the plans, because the row number becomes plan_group. Every row needs four cells.
void synthesis_table(App& app, std::span<const NestingResult> plans) {
    namespace d = cutting_plan_panels;
    const std::vector<std::vector<std::string>> rows = synthesis_rows(plans, app.project.library.pricing.currency);
    std::vector<std::vector<std::string>> measured = rows;
    // The titles are added to a copy that is only measured; they count towards the widths without
    // becoming rows of the table.
    measured.push_back({ui_text("Matériau"), ui_text("Panneaux"), ui_text("Rendement"), ui_text("Coût")});
    const d::FittedColumns fitted = d::fitted_columns(measured, 4);
    // The horizontal padding is the same 4 that the widths were worked out with.
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(4, 1.5f));
    // The cells keep to one line: the summary wraps its lines at the visible
    // edge, which would squeeze a column lying past it to one letter a line.
    ImGui::PushTextWrapPos(-1.0f);
    if (ImGui::BeginTable("##plan_synthesis", 4, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit,
                          ImVec2(fitted.total, 0))) {
        d::setup_fitted_columns(fitted);
        ImGui::TableNextRow();
        for (const std::string_view title : {"Matériau", "Panneaux", "Rendement", "Coût"}) {
            ImGui::TableNextColumn();
            strong_text(ui_text(title));
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const bool total = i + 1 == rows.size();
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            if (total) {
                strong_text(rows[i][0]);
            } else {
                const std::string label = interface_text(rows[i][0]) + "###plan_material" + std::to_string(i);
                if (selectable(label.c_str(), app.plan_group == i)) {
                    app.plan_group = i;
                    // Sheet and cut numbers belong to the material left behind, so the new one
                    // starts at its first sheet with no cut chosen.
                    app.plan_index = 0;
                    app.cut_index = 0;
                }
            }
            for (std::size_t c = 1; c < 4; ++c) {
                ImGui::TableNextColumn();
                if (total) {
                    strong_text(rows[i][c]);
                } else {
                    ImGui::TextUnformatted(interface_text(rows[i][c]).c_str());
                }
            }
        }
        ImGui::EndTable();
    }
    ImGui::PopTextWrapPos();
    ImGui::PopStyleVar();
}

void offcut_location_row(App& app) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(ui_text("Emplacement :").c_str());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(110);
    text_field_with_hint("##offcut_location", ui_text("rack 2").c_str(), &app.offcut_location);
}

// The ticks are positions in the offered list, and the same list goes to the stock command. It
// must therefore be in the same order as when the ticks were made; cutting_plan_summary calls
// keep_offcut_ticks_for with the material before it draws this section.
void plan_offcuts_section(App& app, std::span<const UsableOffcut> offered) {
    if (offered.empty()) {
        weak_text(ui_text("Aucune chute au-dessus du seuil."));
        return;
    }
    // Only the first 40 can be ticked; the title counts them all.
    for (std::size_t i = 0; i < std::min<std::size_t>(offered.size(), 40); ++i) {
        bool kept = app.kept_offcuts.contains(i);
        // The sizes are rounded for display only. Two offcuts can then read alike, so the position
        // after ### gives each box its own id.
        const std::string label =
            translate_and_fill("Garder {} × {} mm", {format_number(std::round(offered[i].width)),
                                                     format_number(std::round(offered[i].height))}) +
            "###keep" + std::to_string(i);
        if (ImGui::Checkbox(label.c_str(), &kept)) {
            if (kept) {
                app.kept_offcuts.insert(i);
            } else {
                app.kept_offcuts.erase(i);
            }
        }
    }
    offcut_location_row(app);
    // Counted after the boxes are drawn, so a tick made in this frame already shows in the button
    // and enables it.
    const std::size_t ticked = app.kept_offcuts.size();
    ImGui::BeginDisabled(ticked == 0);
    const std::string put = translate_and_fill("Mettre au stock ({})", {std::to_string(ticked)}) + "###put_in_stock";
    if (ImGui::Button(put.c_str())) put_kept_offcuts_in_stock(app, offered);
    ImGui::EndDisabled();
    // A disabled button normally does not count as hovered; the flag lets the explanation appear
    // also while nothing is ticked, when it is needed most.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("%s", ui_text("Les chutes cochées entrent au stock de chutes : le prochain calepinage les "
                                        "utilise avant d'entamer un panneau neuf.")
                                    .c_str());
    }
}

void stock_offcuts_used_section(App& app, const NestingResult& plan) {
    for (const OffcutUse& use : plan.offcut_uses) ImGui::TextUnformatted(used_offcut_line(use).c_str());
    if (ImGui::Button(ui_text("Débit fait : retirer ces chutes du stock").c_str())) remove_used_offcuts_from_stock(app);
}

// The plans must not be empty: the last index is worked out as size - 1, which would wrap around
// for none.
void cutting_plan_summary(App& app, std::span<const NestingResult> plans) {
    namespace d = cutting_plan_panels;
    strong_text(ui_text("Synthèse"));
    synthesis_table(app, plans);
    weak_wrapped(ui_text("Coût = panneaux entiers à acheter (hors chants et quincaillerie)."));

    // A group left over from a longer result falls back to the last plan: 5 with three plans shows
    // the one at index 2. The stored selection itself is not changed.
    const NestingResult& plan = plans[std::min(app.plan_group, plans.size() - 1)];
    ImGui::Separator();
    strong_text(translate_compound(plan.material, current_language()));
    ImGui::TextWrapped("%s", fill_line(plan).c_str());
    hover_text(ui_text("Borne théorique = surface des pièces / surface utile du panneau, arrondie au-dessus. Aucun "
                       "calepinage ne peut faire moins ; atteindre la borne signifie que le résultat est optimal."));
    const SummaryNotices notices = summary_notices(plan);
    if (notices.optimal) coloured_wrapped(d::green, *notices.optimal);
    if (notices.time_limited) coloured_wrapped(d::orange, *notices.time_limited);

    const NestingSettings& settings = app.project.nesting;
    // Grouped anew in every frame with the present threshold, so a change of the smallest reusable
    // side shows at once without computing the plans again.
    const std::vector<UsableOffcut> offered = group_usable_offcuts(plan, settings.min_offcut);
    keep_offcut_ticks_for(app, plan.material);
    // The count is part of the title but not of the id, so the section stays open or closed when
    // the number changes.
    const std::string reusable =
        translate_and_fill("Chutes réutilisables ({})", {std::to_string(offered.size())}) + "###reusable_offcuts";
    if (collapsing_header(reusable.c_str())) plan_offcuts_section(app, offered);
    if (!plan.offcut_uses.empty()) {
        const std::string used = translate_and_fill("Chutes du stock utilisées ({})",
                                                    {std::to_string(plan.offcut_uses.size())}) +
                                 "###used_stock_offcuts";
        if (collapsing_header(used.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) stock_offcuts_used_section(app, plan);
    }

    const std::vector<std::string> unplaced = unplaced_lines(plan);
    if (!unplaced.empty()) {
        ImGui::Separator();
        coloured_wrapped(d::red, unplaced.front());
        for (std::size_t i = 1; i < unplaced.size(); ++i) ImGui::TextWrapped("%s", unplaced[i].c_str());
    }

    ImGui::Separator();
    strong_text(ui_text("Plans de ce matériau"));
    for (std::size_t i = 0; i < plan.sheets.size(); ++i) {
        const std::string line = interface_text(plan_line(plan, i)) + "###plan_layout" + std::to_string(i);
        if (selectable(line.c_str(), app.plan_index == i)) show_layout(app, i);
    }
    // A material without sheets has neither cuts nor displayed parts, and the index below would
    // have nothing to point at.
    if (plan.sheets.empty()) return;
    const SheetLayout& layout = plan.sheets[std::min(app.plan_index, plan.sheets.size() - 1)].layout;

    ImGui::Separator();
    strong_text(ui_text("Ordre de coupe"));
    hover_text(
        ui_text(settings.scie == SawDirection::Horizontale
                    ? "À suivre dans l'ordre à la scie à format : une bande coupée est débitée entièrement avant "
                      "de revenir au reste du panneau. Cliquez une coupe pour la voir sur le plan."
                    : "Panneau debout : le bas du plan repose sur l'appui, la gauche contre la butée. Coupes "
                      "verticales d'abord, puis horizontales de haut en bas. Cliquez une coupe pour la voir sur "
                      "le plan."));
    const std::vector<SawCut> cuts = shown_layout_cuts(app, plan, layout);
    // The statistics and the warning about levels are worked out for the vertical saw only.
    if (settings.scie == SawDirection::Verticale) {
        weak_wrapped(cut_statistics_line(cuts, plan.mass_per_m2));
        if (const auto warning = cut_level_warning(layout.parts, cuts, settings.niveaux_max, settings.scie)) {
            warning_text(*warning);
        }
    }
    // The area's size must be known before it is begun, so the lines are built once here for
    // measuring and again when they are listed. A cut whose text contains one line break counts as
    // two lines.
    std::size_t lines = 0;
    float widest = 0;
    for (const SawCut& cut : cuts) {
        const std::string line = cut_order_line(cut, plan.mass_per_m2);
        lines += 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n'));
        widest = std::max(widest, ImGui::CalcTextSize(interface_text(line).c_str()).x);
    }
    if (d::begin_short_scroll("##cut_order", lines, widest)) d::cut_order_list(app, plan, cuts);
    ImGui::EndChild();

    ImGui::Separator();
    strong_text(ui_text("Pièces du plan affiché"));
    const std::vector<std::vector<std::string>> pieces = displayed_plan_pieces(layout);
    const d::FittedColumns fitted = d::fitted_columns(pieces, 4);
    if (d::begin_short_scroll("##plan_pieces_area", layout.parts.size() + 1, fitted.total)) {
        d::plan_pieces_grid(pieces, fitted);
    }
    ImGui::EndChild();
}

void summary_scroll_area(App& app, std::span<const NestingResult> plans) {
    if (ImGui::BeginChild("##plan_summary", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar)) {
        // Its table can be wider than the panel: the wrapped lines wrap at
        // the visible edge rather than at the table's.
        push_wrap_at_visible_edge();
        // The wrap position is pushed inside the child and popped before it ends, only when its
        // content is drawn, so pushes and pops stay paired.
        cutting_plan_summary(app, plans);
        ImGui::PopTextWrapPos();
    }
    ImGui::EndChild();
}

// Without a frame nothing is drawn, and with no layout only the title is. The frame is worked out
// once at the top, so the sheet, the cut and the states of the buttons agree with each other
// during the whole drawing, even when a button changes the app midway.
void draw_plan_sheet(App& app, std::span<const NestingResult> plans) {
    namespace d = cutting_plan_panels;
    const std::optional<SheetViewFrame> frame = sheet_view_frame(app);
    if (!frame) return;
    if (frame->layout_count == 0) {
        ImGui::TextUnformatted(frame->title.c_str());
        return;
    }
    const NestingResult& plan = plans[frame->group];
    const SheetLayout& layout = plan.sheets[frame->layout].layout;

    // Navigation row.
    ImGui::BeginDisabled(!frame->previous_layout);
    // The button is disabled when there is no previous sheet, which also keeps the unsigned index
    // from going below 0.
    if (ImGui::Button("◀##previous_plan")) show_layout(app, frame->layout - 1);
    ImGui::EndDisabled();
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", ui_text("Plan précédent").c_str());
    const std::string title = interface_text(frame->title);
    next_in_flow(ImGui::CalcTextSize(title.c_str()).x);
    ImGui::AlignTextToFramePadding();
    // Longer than a narrow column is wide, it goes on over further lines
    // rather than losing the sheet's size at the edge.
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(title.c_str());
    ImGui::PopTextWrapPos();
    next_in_flow(30);
    ImGui::BeginDisabled(!frame->next_layout);
    if (ImGui::Button("▶##next_plan")) show_layout(app, frame->layout + 1);
    ImGui::EndDisabled();
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", ui_text("Plan suivant").c_str());

    // Cut row.
    ImGui::BeginDisabled(!frame->previous_cut);
    if (flowing_button("◀ Coupe précédente", true)) show_cut(app, frame->cut - 1);
    ImGui::EndDisabled();
    ImGui::BeginDisabled(!frame->next_cut);
    if (flowing_button("Coupe suivante ▶", false)) show_cut(app, frame->cut + 1);
    ImGui::EndDisabled();
    next_in_flow(200);
    // Cut 0 means that no cut is chosen; its text is shown plain, that of a real cut in strong
    // type.
    if (frame->cut >= 1) {
        ImGui::PushTextWrapPos(0);
        strong_text(frame->cut_text);
        ImGui::PopTextWrapPos();
    } else {
        ImGui::TextWrapped("%s", frame->cut_text.c_str());
    }

    // The sheet in the space left.
    const ImVec2 available = ImGui::GetContentRegionAvail();
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // Drawn first without a pointer, because the hover test needs an item of the drawing's size
    // and that size comes out of the drawing itself.
    SheetDrawing drawing = plan_sheet_drawing(plan, layout, frame->cuts, frame->cut, {available.x, available.y}, std::nullopt);
    // Hovering only: the sheet takes no click.
    ImGui::Dummy(ImVec2(std::max(drawing.area.x, 1.0f), std::max(drawing.area.y, 1.0f)));
    if (ImGui::IsItemHovered()) {
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        // The pointer is passed relative to the drawing's corner, as the shapes are: a mouse at x
        // 340 with the origin at 300 gives 40.
        drawing = plan_sheet_drawing(plan, layout, frame->cuts, frame->cut, {available.x, available.y},
                                     Vec2f{mouse.x - origin.x, mouse.y - origin.y});
    }
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const ImVec2 corner(origin.x + drawing.area.x, origin.y + drawing.area.y);
    list.PushClipRect(origin, corner, true);
    for (const SheetShape& shape : drawing.shapes) d::paint(list, origin, shape);
    list.PopClipRect();
    // Painting into the draw list adds no item, so the text still belongs to the Dummy that holds
    // the sheet's place.
    if (drawing.hover) hover_text(*drawing.hover);
}

}  // namespace vq
