/*
 * Rebuilds the status bar in each frame from the App's cut list, findings, project and status
 * line. Small functions without drawing settle counts, texts and colours; `status_summary` turns
 * them into badges, places these from the right edge leftwards and gives the message the width
 * that remains. The order in which badges are added is therefore their order from the right. A
 * click on the counts badge changes the App by toggling the problems window.
 */
#include "app/ui/status_bar.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/plugins/command_run.h"
#include "app/plugins/notice_board.h"
#include "app/state/app.h"
#include "app/ui/chips.h"
#include "app/ui/interface_fonts.h"
#include "app/ui/ui_text.h"
#include "costing/money.h"
#include "format/language.h"
#include "format/number.h"
#include "i18n/placeholders.h"
#include "i18n/translate.h"
#include "room/room_model.h"

namespace vq {

namespace status_bar_detail {

constexpr Color32 error_red = signal_red;
constexpr Color32 warning_orange = signal_orange;
constexpr Color32 fine_green = signal_green;
constexpr Color32 assistant_blue = rgb(99, 102, 241);
constexpr Color32 room_teal = rgb(0, 168, 150);
constexpr Color32 cabinets_amber = rgb(232, 150, 50);
constexpr std::size_t tooltip_findings = 12;
constexpr float pill_size = 12.0f;

// The width the layout reserves for a pill: its text measured in the pill's font, as
// `interface_text` gives it, plus 16. The placement in `status_summary` relies on the chip being
// drawn this wide.
float pill_width(const std::string& text) {
    ImFont* font = ui_font(FontFamily::Proportional, pill_size);
    const std::string shown = interface_text(text);
    return font->CalcTextSizeA(pill_size, FLT_MAX, 0.0f, shown.c_str()).x + 16;
}

std::string plural(std::string_view singular, std::string_view plural_form, std::uint64_t count) {
    return plural_text(current_language(), singular, plural_form, count, {});
}

void findings_tooltip(std::span<const BilanFinding> findings) {
    ImGui::BeginTooltip();
    // Each finding wraps within the window: a hover text cannot be scrolled,
    // and the end of a message, cut by the screen's edge, names its fix.
    const float padding = ImGui::GetStyle().WindowPadding.x;
    // The wrap position is at least ten font heights, so a tiny display still leaves room for
    // words. On one 1280 wide with a padding of 8 it is 1256.
    ImGui::PushTextWrapPos(std::max(ImGui::GetIO().DisplaySize.x - 3 * padding, ImGui::GetFontSize() * 10));
    for (std::size_t i = 0; i < findings.size() && i < tooltip_findings; ++i) {
        ImGui::TextUnformatted(interface_text("• " + findings[i].message).c_str());
    }
    // Tells the reader that the list goes on: 20 findings give 12 lines and this mark, exactly 12
    // give none.
    if (findings.size() > tooltip_findings) ImGui::TextUnformatted("…");
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

}  // namespace status_bar_detail

DesignCounts design_counts(std::span<const CutListRow> rows, std::span<const BilanFinding> findings) {
    DesignCounts counts;
    for (const CutListRow& row : rows) {
        // Adds quantities, not rows: rows of 2 and 3 beside an excluded row of 4 make 5 parts.
        if (!row.excluded) counts.parts += row.quantity;
    }
    for (const BilanFinding& finding : findings) {
        // Findings of other levels enter neither count, though the tooltip lists them like the
        // rest.
        if (finding.level == BilanLevel::Error) ++counts.errors;
        if (finding.level == BilanLevel::Warning) ++counts.warnings;
    }
    return counts;
}

std::string counts_badge_text(const DesignCounts& counts) {
    using status_bar_detail::plural;
    return plural("{} pièce", "{} pièces", counts.parts) + " · " + plural("{} erreur", "{} erreurs", counts.errors) +
           " · " + plural("{} avertissement", "{} avertissements", counts.warnings);
}

Color32 counts_badge_color(const DesignCounts& counts) {
    using namespace status_bar_detail;
    // Errors outrank warnings whatever their numbers: 1 error and 5 warnings give red.
    if (counts.errors > 0) return error_red;
    if (counts.warnings > 0) return warning_orange;
    return fine_green;
}

std::string room_badge_text(double floor_area) {
    // One decimal, halves away from zero.
    const double rounded = std::round(floor_area * 10.0) / 10.0;
    return fill_placeholders(translate("Pièce {} m²", current_language()), {format_number(rounded)});
}

std::string status_bar_text(std::string_view message, NoticeKind kind) {
    return kind == NoticeKind::success ? std::string(message) : marked_text(message, kind);
}

std::optional<std::string> status_message_to_show(const std::string& message, std::span<const Notice> notices) {
    if (message.empty()) return std::nullopt;
    for (const Notice& notice : notices) {
        // Only an identical text hides the message; one that differs by a single character is
        // shown beside the notice.
        if (notice.text == message) return std::nullopt;
    }
    return message;
}

void status_summary(App& app) {
    using namespace status_bar_detail;
    const DesignCounts counts = design_counts(app.cut_list_rows, app.findings);
    struct Badge {
        std::string text;
        Color32 color;
        // Marks the one badge that answers the mouse.
        bool counts = false;
    };
    std::vector<Badge> badges;
    // Added first, so it takes the right edge; the optional badges that follow shift those after
    // them.
    badges.push_back({counts_badge_text(counts), counts_badge_color(counts), true});
    if (app.mcp.server) badges.push_back({translate("IA connectée", current_language()).data(), assistant_blue});
    if (app.project.room) badges.push_back({room_badge_text(room_floor_area(*app.project.room)), room_teal});
    badges.push_back({plural("{} meuble", "{} meubles", app.project.cabinets.size()), cabinets_amber});

    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float row_height = ImGui::GetFrameHeight();
    const float pill_height = pill_size + 6;
    float right = origin.x + ImGui::GetContentRegionAvail().x;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    for (const Badge& badge : badges) {
        const float width = pill_width(badge.text);
        // `right` is the left edge of the pill now placed. From 800, a pill 100 wide starts at 700
        // and, with a spacing of 8, the next one ends at 692.
        right -= width;
        ImGui::SetCursorScreenPos(ImVec2(right, origin.y + (row_height - pill_height) / 2));
        const ItemResponse response = status_chip(badge.text, badge.color);
        // With neither errors nor warnings the pill ignores both click and hover.
        if (badge.counts && counts.errors + counts.warnings > 0) {
            if (response.clicked) app.show_problems_window = !app.show_problems_window;
            if (response.hovered) findings_tooltip(app.findings);
        }
        right -= spacing;
    }

    // A view of the board, not a copy; without extensions it is empty and hides no message.
    const std::span<const Notice> notices =
        app.extensions ? std::span<const Notice>(app.extensions->notice_board) : std::span<const Notice>();
    if (const std::optional<std::string> message = status_message_to_show(app.status_line, notices)) {
        // What the pills left, less 8 to keep the text off the leftmost one.
        const float room = right - origin.x - 8;
        const NoticeKind kind = status_kind(app);
        const std::string text = interface_text(status_bar_text(*message, kind));
        const std::string fitted = shorten_message(text, room);
        ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + (row_height - ImGui::GetTextLineHeight()) / 2));
        if (kind == NoticeKind::success) {
            ImGui::TextUnformatted(fitted.c_str());
        } else {
            const Color32 colour = kind == NoticeKind::failure ? error_red : warning_orange;
            ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(to_imgui_color(colour)), "%s", fitted.c_str());
        }
        // The hover test concerns the text just drawn, so it must follow it directly. The tooltip
        // gives the whole message only when it was shortened.
        if (fitted != text && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", text.c_str());
    }
    // Placing the pills moved the cursor about. Returning to the origin and adding an item one row
    // high makes the bar count as a single row, so what follows starts below it.
    ImGui::SetCursorScreenPos(origin);
    ImGui::Dummy(ImVec2(1, row_height));
}

}  // namespace vq
