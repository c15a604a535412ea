#pragma once
// The "Propriétés" panel: the design-report findings about the selection,
// then the editor that fits what is selected (selected parts, a simple
// panel, a plinth, a cabinet, an appliance, a decor object) or, with nothing
// selected, the project summary. An item selection has precedence over the
// appliance and decor selections.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "format/language.h"
#include "model/bilan_finding.h"
#include "nesting/cut_list.h"

namespace vq {

struct App;
struct Session;

void properties_panel(App& app);

// The text with line breaks so that no line is wider than `width`: lines
// break at spaces; a word wider than a line breaks after its no-break
// spaces, then between its characters.
std::string wrap_to_width(std::string_view text, float width, const std::function<float(std::string_view)>& measure);

// What the panel shows for the selection.
enum class PropertiesView : std::uint8_t {
    SelectedParts,
    SimplePanel,
    Plinth,
    Cabinet,
    Appliance,
    Decor,
    Summary,
    StaleSelection,  // the selected cabinet or plinth is gone: the selection is cleared
};
PropertiesView properties_view(const Session& session);

// The findings about the selection: those naming the selected item, or all
// of them when no item is selected.
std::vector<BilanFinding> selection_findings(const Session& session);

// "✖ 2  ⚠ 1  ℹ 3": the non-zero counts of errors, warnings and notes.
std::string findings_counts_text(std::span<const BilanFinding> findings);

// The findings section is open at first with fewer than four findings or
// with an error among them.
bool findings_open_by_default(std::span<const BilanFinding> findings);

// The three lines of the project summary: cabinets and parts to make, panel
// area (m², two decimals), edge banding (m, one decimal); rows that are not
// made in the workshop count for nothing.
struct ProjectSummaryLines {
    std::string counts;
    std::string area;
    std::string edges;
};
ProjectSummaryLines project_summary_lines(std::size_t cabinets, std::span<const CutListRow> rows);

// The lines the panel shows at every frame while nothing is selected, made
// again only after a refresh of the derived data (`derived_revision`) or a
// change of the count of cabinets or of the language: summing the edge bands
// reads every row of the cut list.
struct SummaryLinesCache {
    std::optional<std::uint64_t> derived_revision;
    std::size_t cabinets = 0;
    Language language = Language::French;
    ProjectSummaryLines lines;
    std::uint64_t times_made = 0;
};
SummaryLinesCache& summary_lines_cache();
const ProjectSummaryLines& project_summary_lines(const App& app, SummaryLinesCache& cache);

// The plinth's settings stack below this panel width, and sit in a grid from it on.
inline constexpr float plinth_grid_min_width = 520;

}  // namespace vq
