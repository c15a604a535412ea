#pragma once
// The status bar's design summary: from the right, the counts of parts,
// errors and warnings (a click opens or closes the problems window), the
// assistant's server, the room's floor area and the number of cabinets; the
// last status message fills what is left, shortened at its start.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/plugins/notice_board.h"
#include "app/session/session.h"
#include "app/ui/readable_colors.h"
#include "app/ui/ui_text.h"
#include "model/bilan_finding.h"
#include "nesting/cut_list.h"

namespace vq {

struct App;

struct DesignCounts {
    std::uint64_t parts = 0;  // cut-list quantities of the numbered rows
    std::size_t errors = 0;
    std::size_t warnings = 0;
};
DesignCounts design_counts(std::span<const CutListRow> rows, std::span<const BilanFinding> findings);

// "{} pièce · {} erreurs · {} avertissements" in the current language, and
// its colour (red with errors, orange with warnings, green otherwise).
std::string counts_badge_text(const DesignCounts& counts);
Color32 counts_badge_color(const DesignCounts& counts);

// "Pièce {} m²" with the area rounded to one decimal.
std::string room_badge_text(double floor_area);

// The status message as the bar shows it: a failure or a warning behind its
// mark (`marked_text`), a success as it is.
std::string status_bar_text(std::string_view message, NoticeKind kind);

// The status message unless one of the notices shows the same text. The
// notices are read where they lie: a script's may be a megabyte each, a
// board of them hundreds of megabytes, too much to copy in every frame.
std::optional<std::string> status_message_to_show(const std::string& message, std::span<const Notice> notices);

// The bar's content.
void status_summary(App& app);

}  // namespace vq
