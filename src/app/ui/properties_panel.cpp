#include "app/ui/properties_panel.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <map>
#include <variant>

#include "app/session/edit_commands.h"
#include "app/session/generation_commands.h"
#include "app/state/app.h"
#include "app/ui/appliance_panel.h"
#include "app/ui/cabinet_inspector.h"
#include "app/ui/decor_object_section.h"
#include "app/ui/free_panel_inspector.h"
#include "app/ui/inspector_edits.h"
#include "app/ui/inspector_panel_parts.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/label_column.h"
#include "app/ui/number_field.h"
#include "app/ui/part_inspector.h"
#include "app/ui/plinth_rows.h"
#include "app/ui/readable_colors.h"
#include "app/ui/section_headings.h"
#include "app/ui/text_field.h"
#include "app/ui/ui_text.h"
#include "app/ui/visual_style.h"
#include "costing/edge_band_lengths.h"
#include "costing/machining_text.h"
#include "export/documents/part_orientation.h"
#include "export/documents/sheet_marks.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"

namespace vq {

namespace properties_panel_detail {

std::string shown(std::string_view text) { return interface_text(text); }

void strong_label(std::string_view text, float size) {
    ImGui::PushFont(ui_font(title_font_family(), size));
    ImGui::TextUnformatted(shown(text).c_str());
    ImGui::PopFont();
}

bool zone_in_tree(const Zone& zone, std::uint32_t id) {
    if (zone.id == id) return true;
    if (const Split* split = std::get_if<Split>(&zone.content)) {
        return std::ranges::any_of(split->parts, [&](const Part& part) { return zone_in_tree(part.zone, id); });
    }
    return false;
}

void project_summary(App& app) {
    // The panel scrolls sideways: wrapped at the content's width, these lines
    // would keep the width they had before the panel was made narrower.
    push_wrap_at_visible_edge();
    ImGui::TextWrapped("%s", shown(ui_text("Sélectionnez un meuble, une zone ou une pièce dans l'arborescence ou la vue 3D."))
                                 .c_str());
    ImGui::Dummy(ImVec2(0, 8));
    ImGui::SetNextItemOpen(false, ImGuiCond_Once);
    if (ImGui::TreeNodeEx(shown(ui_text("Pose de la rangée")).c_str(), ImGuiTreeNodeFlags_NoTreePushOnOpen)) {
        row_placement_options(app.project.pose);
    }
    ImGui::Separator();
    const ProjectSummaryLines& lines = project_summary_lines(app, summary_lines_cache());
    ImGui::TextWrapped("%s", shown(lines.counts).c_str());
    ImGui::TextWrapped("%s", shown(lines.area).c_str());
    ImGui::TextWrapped("%s", shown(lines.edges).c_str());
    ImGui::PopTextWrapPos();
}

const BuiltPart* find_built_part(const App& app, const std::string& id) {
    for (const CabinetBuild& build : app.builds) {
        for (const BuiltPart& part : build.parts) {
            if (part.id == id) return &part;
        }
    }
    return nullptr;
}

void part_details_grid(const BuiltPart& part) {
    const std::string table_id = "pinfo" + part.id;
    if (!ImGui::BeginTable(table_id.c_str(), 2, ImGuiTableFlags_RowBg)) return;
    show_part_inspector(part);
    ImGui::EndTable();
}

void selected_parts_view(App& app) {
    ImGui::TextUnformatted(
        shown(fill_placeholders(ui_text("{} pièce(s) sélectionnée(s)"), {std::to_string(app.selected_parts.size())}))
            .c_str());
    if (ImGui::Button(shown(ui_text("Désélectionner")).c_str())) {
        app.selected_parts.clear();
        return;
    }
    bool open_sheet = false;
    for (const std::string& id : app.selected_parts) {
        const BuiltPart* part = find_built_part(app, id);
        if (part == nullptr) continue;
        ImGui::PushID(id.c_str());
        ImGui::Separator();
        strong_label(part->label, 15);
        part_details_grid(*part);
        if (!part->machining.empty()) {
            strong_label(ui_text("Usinages"), ImGui::GetFontSize());
            // The panel scrolls sideways: these lines wrap at its visible
            // edge rather than at the width a wider view left it.
            push_wrap_at_visible_edge();
            for (const DrillGroup& group : drilling_groups(*part)) {
                ImGui::TextWrapped(
                    "%s", shown(fill_placeholders(ui_text("{} — Ø {} × {} prof. — {} — {} — {} trou(s)"),
                                                  {ui_text(group.label), format_number(group.diameter),
                                                   format_number(group.depth),
                                                   edge_or_end_name(group.side, part->length, part->width), group.mark,
                                                   std::to_string(group.positions.size())}))
                              .c_str());
            }
            for (const MachiningArea& area : machining_areas(*part, 0)) {
                const double first = area.width, second = area.height;
                const std::string description =
                    machining_description(static_cast<MillingKind>(std::min<std::uint8_t>(area.kind, 3)),
                                          ui_text(area.label), std::min(first, second), area.depth);
                ImGui::TextWrapped("%s", shown(description + " — " + part_side_name(area.side) + " — X " +
                                               format_number(area.x) + " · Y " + format_number(area.y) + " · " +
                                               format_number(second) + " × " + format_number(first))
                                             .c_str());
            }
            ImGui::PopTextWrapPos();
            if (ImGui::Button(shown(ui_text("Voir la fiche cotée de la pièce")).c_str())) open_sheet = true;
            if (ImGui::IsItemHovered()) {
                ImGui::SetTooltip("%s", shown(ui_text("Dessin à l'échelle avec toutes les cotes de perçage")).c_str());
            }
        }
        ImGui::PopID();
    }
    if (open_sheet) app.central_tab = CentralTab::Piece;
}

// A short section for the selections whose editor is drawn elsewhere.
void named_section(std::string_view title, const std::string& name) {
    strong_label(title, 15);
    ImGui::TextWrapped("%s", shown(name).c_str());
}

// The findings' cards stand above the editor. When a finding of the
// selected element comes or goes while the pointer is over the panel (a
// value just typed raised or cleared it), the rows below stay where they
// were on the screen, under the pointer the user aims with: the panel
// scrolls by the change of the cards' height, with room added above the rows
// when it cannot scroll back so far and below them when it cannot scroll on
// so far. The room goes once the pointer leaves the panel or another element
// is selected. Opening or closing the cards' section moves the rows, as the
// user asked.
struct RowsHoldKeys {
    ImGuiID top, item, zone, count, above, held;
};

RowsHoldKeys rows_hold_keys() {
    return {ImGui::GetID("##haut_de_l_editeur"), ImGui::GetID("##element_de_l_editeur"),
            ImGui::GetID("##zone_de_l_editeur"), ImGui::GetID("##constats_de_l_editeur"),
            ImGui::GetID("##marge_de_l_editeur"), ImGui::GetID("##tenue_de_l_editeur")};
}

bool pointer_over_panel() {
    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    return ImGui::IsMouseHoveringRect(window->Rect().Min, window->Rect().Max, false);
}

void hold_rows_under_the_pointer(const App& app) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const RowsHoldKeys keys = rows_hold_keys();
    const float top = ImGui::GetCursorPosY();  // below the cards, in the content whatever the scroll
    const int item = app.selection ? static_cast<int>(*app.selection) : -1;
    const int zone = app.selected_zone ? static_cast<int>(*app.selected_zone) : -1;
    const int count = static_cast<int>(listed_findings(app.findings, app.selection).size());
    const bool same = storage->GetInt(keys.item, item) == item && storage->GetInt(keys.zone, zone) == zone;
    const bool over = same && pointer_over_panel();
    bool held = over && storage->GetBool(keys.held, false);
    float above = held ? storage->GetFloat(keys.above, 0) : 0;
    const float before = storage->GetFloat(keys.top, top);
    if (over && storage->GetInt(keys.count, count) != count && top != before) {
        // The rows stood at before + above - scroll; they stay there with
        // above' - scroll' = above - scroll - (top - before). The scroll takes
        // effect in this very frame, so that no frame shows the rows moved.
        const float shift = above - window->Scroll.y - (top - before);
        above = std::max(shift, 0.0f);
        window->Scroll.y = std::max(-shift, 0.0f);
        window->ScrollTarget.y = FLT_MAX;
        held = true;
    }
    ImGui::SetCursorPosY(top + above);  // after a change of the scroll, the rows follow it
    storage->SetFloat(keys.top, top);
    storage->SetFloat(keys.above, above);
    storage->SetBool(keys.held, held);
    storage->SetInt(keys.item, item);
    storage->SetInt(keys.zone, zone);
    storage->SetInt(keys.count, count);
}

// After the editor, while rows are held: the content reaches far enough for
// the scroll that holds them not to be cut back.
void room_below_held_rows() {
    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (!ImGui::GetStateStorage()->GetBool(rows_hold_keys().held, false)) return;
    const float bottom = window->Scroll.y + window->InnerRect.GetHeight() - window->WindowPadding.y;
    if (ImGui::GetCursorPosY() < bottom) ImGui::SetCursorPosY(bottom);
}

}  // namespace properties_panel_detail

std::string wrap_to_width(std::string_view text, float width, const std::function<float(std::string_view)>& measure) {
    // The pieces that may end a line: words ended by a space, and inside a
    // word too wide for a line, its parts ended by a no-break space, then its
    // single characters.
    auto char_end = [&](std::size_t i) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        return i;
    };
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view word = text.substr(start, end - start);
        if (measure(word) <= width) {
            pieces.push_back(word);
        } else {
            std::size_t from = 0;
            for (std::size_t i = 0; i < word.size(); i = char_end(i)) {
                const bool no_break = word.substr(i, 2) == "\u00A0" || word.substr(i, 3) == "\u202F";
                const std::size_t next = char_end(i);
                if (no_break || measure(word.substr(from, next - from)) > width) {
                    const std::size_t cut = no_break ? next : i;
                    if (cut > from) pieces.push_back(word.substr(from, cut - from));
                    from = cut;
                }
            }
            if (from < word.size()) pieces.push_back(word.substr(from));
        }
        start = end;
    }
    std::string wrapped, line;
    for (const std::string_view piece : pieces) {
        if (!line.empty() && measure(line + std::string(piece)) > width) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            wrapped += line + "\n";
            line.clear();
        }
        line += piece;
    }
    return wrapped + line;
}

PropertiesView properties_view(const Session& session) {
    if (session.selection) {
        const std::uint32_t id = *session.selection;
        // Parts of a cabinet that an undo or a deletion took away are not
        // shown as selected: the stale selection is cleared first.
        if (id < kPlinthIdBase &&
            !std::ranges::any_of(session.project.cabinets, [&](const Cabinet& c) { return c.id == id; })) {
            return PropertiesView::StaleSelection;
        }
        if (!session.selected_parts.empty()) return PropertiesView::SelectedParts;
        if (id >= kFreeItemIdBase) return PropertiesView::SimplePanel;
        if (id >= kPlinthIdBase) {
            const bool found = std::ranges::any_of(session.project.plinths,
                                                   [&](const Plinth& p) { return p.id + kPlinthIdBase == id; });
            return found ? PropertiesView::Plinth : PropertiesView::StaleSelection;
        }
        const bool found = std::ranges::any_of(session.project.cabinets, [&](const Cabinet& c) { return c.id == id; });
        return found ? PropertiesView::Cabinet : PropertiesView::StaleSelection;
    }
    if (session.selected_appliance) return PropertiesView::Appliance;
    if (session.selected_decor) return PropertiesView::Decor;
    return PropertiesView::Summary;
}

std::vector<BilanFinding> selection_findings(const Session& session) {
    if (!session.selection) return session.findings;
    std::vector<BilanFinding> found;
    for (const BilanFinding& finding : session.findings) {
        if (finding.object_id == session.selection) found.push_back(finding);
    }
    return found;
}

std::string findings_counts_text(std::span<const BilanFinding> findings) {
    std::size_t counts[3] = {0, 0, 0};
    for (const BilanFinding& finding : findings) ++counts[std::min<std::size_t>(static_cast<std::size_t>(finding.level), 2)];
    const std::pair<const char*, std::size_t> parts[3] = {{"✖", counts[2]}, {"⚠", counts[1]}, {"ℹ", counts[0]}};
    std::string text;
    for (const auto& [sign, count] : parts) {
        if (count == 0) continue;
        if (!text.empty()) text += "  ";
        text += std::string(sign) + " " + std::to_string(count);
    }
    return text;
}

bool findings_open_by_default(std::span<const BilanFinding> findings) {
    return findings.size() < 4 ||
           std::ranges::any_of(findings, [](const BilanFinding& f) { return f.level == BilanLevel::Error; });
}

ProjectSummaryLines project_summary_lines(std::size_t cabinets, std::span<const CutListRow> rows) {
    std::uint64_t parts = 0;
    std::map<std::string, double> area_by_material;
    for (const CutListRow& row : rows) {
        if (row.excluded) continue;
        parts += row.quantity;
        area_by_material[row.material] += row.quantity * row.area / 1'000'000.0;
    }
    double area = 0;
    for (const auto& [material, value] : area_by_material) area += value;
    double edges = 0;
    for (const auto& [band, metres] : edge_metres_by_band(rows)) edges += metres;
    // Never "-0,0".
    auto fixed = [](double value, unsigned decimals) { return format_fixed(value > 0 ? value : 0.0, decimals); };
    ProjectSummaryLines lines;
    lines.counts = fill_placeholders(ui_text("{} meuble(s) · {} pièces à fabriquer"),
                                     {std::to_string(cabinets), std::to_string(parts)});
    lines.area = fill_placeholders(ui_text("Surface totale de panneaux : {} m²"), {fixed(area, 2)});
    lines.edges = fill_placeholders(ui_text("Chant total : {} m"), {fixed(edges, 1)});
    return lines;
}

SummaryLinesCache& summary_lines_cache() {
    static SummaryLinesCache cache;
    return cache;
}

const ProjectSummaryLines& project_summary_lines(const App& app, SummaryLinesCache& cache) {
    const Language language = current_language();
    if (cache.derived_revision != app.derived_revision || cache.cabinets != app.project.cabinets.size() ||
        cache.language != language) {
        cache.lines = project_summary_lines(app.project.cabinets.size(), app.cut_list_rows);
        cache.derived_revision = app.derived_revision;
        cache.cabinets = app.project.cabinets.size();
        cache.language = language;
        ++cache.times_made;
    }
    return cache.lines;
}

namespace properties_panel_detail {

App::PanelSubject panel_subject(const App& app) {
    return {app.selection, app.selected_zone, app.selected_parts, app.selected_appliance, app.selected_decor};
}

void set_panel_subject(App& app, App::PanelSubject subject) {
    app.selection = subject.selection;
    app.selected_zone = subject.zone;
    app.selected_parts = std::move(subject.parts);
    app.selected_appliance = subject.appliance;
    app.selected_decor = subject.decor;
}

void draw_properties_of_selection(App& app) {
    problem_cards(app);
    hold_rows_under_the_pointer(app);
    switch (properties_view(app)) {
        case PropertiesView::SelectedParts: selected_parts_view(app); break;
        case PropertiesView::SimplePanel: {
            simple_panel_inspector(app, *app.selection);
            break;
        }
        case PropertiesView::Plinth: {
            const std::uint32_t id = *app.selection - kPlinthIdBase;
            const auto plinth = std::ranges::find(app.project.plinths, id, &Plinth::id);
            plinth_inspector(app, static_cast<std::size_t>(plinth - app.project.plinths.begin()));
            break;
        }
        case PropertiesView::Cabinet: {
            const auto cabinet = std::ranges::find(app.project.cabinets, *app.selection, &Cabinet::id);
            if (app.selected_zone && !zone_in_tree(cabinet->root, *app.selected_zone)) {
                app.selected_zone.reset();
                break;
            }
            // The panel scrolls sideways: its labels and notes wrap at its
            // visible edge rather than at its widest row, which would keep
            // them as wide as that row.
            push_wrap_at_visible_edge();
            draw_cabinet_inspector(app);
            ImGui::PopTextWrapPos();
            break;
        }
        case PropertiesView::Appliance: {
            appliance_panel(app);
            break;
        }
        case PropertiesView::Decor: {
            decor_object_section(app);
            break;
        }
        case PropertiesView::Summary: project_summary(app); break;
        case PropertiesView::StaleSelection: clear_selection(app); break;
    }
    room_below_held_rows();
}

}  // namespace properties_panel_detail

void properties_panel(App& app) {
    using namespace properties_panel_detail;
    // The selection changed under a field being typed (an assistant's call
    // selected another item): the typing ends there, as a click elsewhere
    // ends it, and its text goes to the item it was typed for, drawn once
    // more for that. Otherwise the field would never be drawn again and the
    // text would be lost, or applied when that item is next shown.
    App::PanelSubject subject = panel_subject(app);
    std::optional<App::PanelSubject> lent;
    if (app.properties_subject && *app.properties_subject != subject &&
        typing_in_window(ImGui::GetCurrentWindow()->RootWindow)) {
        App::PanelSubject former = *app.properties_subject;
        set_panel_subject(app, former);
        if (properties_view(app) == PropertiesView::StaleSelection) {
            set_panel_subject(app, subject);
        } else {
            end_typing_under_way();
            lent = std::move(subject);
        }
    }
    app.properties_subject = panel_subject(app);
    draw_properties_of_selection(app);
    if (lent) set_panel_subject(app, std::move(*lent));
}

}  // namespace vq
