#include "design_report.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "bilan/checks_doors.h"
#include "bilan/checks_finishing.h"
#include "bilan/checks_reach.h"
#include "bilan/checks_room_fit.h"
#include "bilan/checks_worktops.h"
#include "construction/build_state.h"
#include "format/language.h"
#include "model/cabinet_build.h"
#include "model/project.h"
#include "panic.h"
#include "room/kitchen_checks.h"
#include "room/placement_rules.h"
#include "room/project_build.h"

namespace vq {

namespace {

using Check = void (*)(const Project&, std::span<const CabinetBuild>, std::vector<BilanFinding>&);

void append_findings(std::vector<BilanFinding>& out, std::vector<BilanFinding>&& found) {
    out.insert(out.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
}

// What building each cabinet reported, cabinet after cabinet, copied unchanged.
void construction_findings(const Project&, std::span<const CabinetBuild> builds, std::vector<BilanFinding>& out) {
    for (const CabinetBuild& build : builds) out.insert(out.end(), build.warnings.begin(), build.warnings.end());
}

// The checks in report order: construction, blocked fronts, appliance
// collisions, room fit, kitchen rules, door swings, finishing, reach heights,
// then worktops, oversized free items, openings, wall mounting and hinges.
// Within one level the report keeps this order, so a check takes its place here.
constexpr Check checks[] = {
    construction_findings,
    [](const Project& p, std::span<const CabinetBuild>, std::vector<BilanFinding>& out) {
        append_findings(out, blocked_front_findings(p));
    },
    appliance_collision_findings,
    [](const Project& p, std::span<const CabinetBuild>, std::vector<BilanFinding>& out) {
        append_findings(out, room_fit_findings(p));
    },
    kitchen_layout_findings,
    [](const Project& p, std::span<const CabinetBuild> b, std::vector<BilanFinding>& out) {
        append_findings(out, door_swing_findings(p, b));
    },
    [](const Project& p, std::span<const CabinetBuild>, std::vector<BilanFinding>& out) {
        append_findings(out, check_finishing(p));
    },
    [](const Project& p, std::span<const CabinetBuild> b, std::vector<BilanFinding>& out) {
        append_findings(out, reach_findings(p, b));
    },
    [](const Project& p, std::span<const CabinetBuild> b, std::vector<BilanFinding>& out) {
        append_findings(out, worktop_and_fixing_findings(p, b));
    },
};

std::string optional_text(const std::optional<std::uint32_t>& value) {
    return value ? "Some(" + std::to_string(*value) + ")" : std::string("None");
}

bool is_group_code(std::string_view rule) {
    return rule.empty() || rule == appliance_group_code || rule == room_fit_group_code || rule == design_group_code;
}

// Runs every check in order; gives where each check's findings end.
std::vector<std::size_t> run_checks(const Project& project, std::span<const CabinetBuild> builds,
                                    std::vector<BilanFinding>& found) {
    std::vector<std::size_t> ends;
    for (const Check check : checks) {
        check(project, builds, found);
        ends.push_back(found.size());
    }
    return ends;
}

// Whether the French build has the same items, each with as many findings, as
// the one the report was made from.
bool same_items(std::span<const CabinetBuild> a, std::span<const CabinetBuild> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CabinetBuild& x, const CabinetBuild& y) {
        return x.cabinet_id == y.cabinet_id && x.warnings.size() == y.warnings.size();
    });
}

// The grouped findings' messages made in French, check by check: the
// project is built and checked again in French, and a check's findings are
// matched in order when it made as many in both languages. The texts of the
// built items (part labels, construction findings) are French only when the
// report was made from the project's whole build.
void add_french_messages(const Project& project, std::span<const CabinetBuild> builds,
                         std::vector<BilanFinding>& found, std::span<const std::size_t> ends) {
    if (std::none_of(found.begin(), found.end(), [](const BilanFinding& f) { return is_group_code(f.rule); })) return;
    const LanguageOverride french(Language::French);
    std::vector<CabinetBuild> french_builds = build_item_parts(project, current_build_settings());
    const bool whole_build = same_items(builds, french_builds);
    std::vector<BilanFinding> twins;
    const std::vector<std::size_t> twin_ends = run_checks(project, whole_build ? french_builds : builds, twins);
    std::size_t from = 0;
    std::size_t twin_from = 0;
    for (std::size_t step = 0; step < ends.size(); ++step) {
        const bool matched = ends[step] - from == twin_ends[step] - twin_from && (step > 0 || whole_build);
        for (std::size_t i = from; matched && i < ends[step]; ++i) {
            if (is_group_code(found[i].rule)) found[i].source_message = std::move(twins[twin_from + (i - from)].message);
        }
        from = ends[step];
        twin_from = twin_ends[step];
    }
}

}  // namespace

std::string finding_key(const BilanFinding& finding) {
    const std::string located = optional_text(finding.object_id) + "|" + optional_text(finding.zone) + "|";
    if (is_group_code(finding.rule))
        return located + source_text(finding);
    std::vector<std::uint32_t> ids = finding.ids;
    std::sort(ids.begin(), ids.end());
    std::string list = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) list += ", ";
        list += std::to_string(ids[i]);
    }
    return finding.rule + "|" + located + list + "]";
}

std::string finding_id(const BilanFinding& finding) {
    std::uint32_t hash = 2166136261u;
    for (const char c : finding_key(finding)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char text[10];
    std::snprintf(text, sizeof text, "c%08x", static_cast<unsigned>(hash));
    return text;
}

std::string_view bilan_level_name(BilanLevel level) {
    switch (level) {
        case BilanLevel::Info:
            return "info";
        case BilanLevel::Warning:
            return "warning";
        case BilanLevel::Error:
            return "error";
    }
    panic("unknown finding level");
}

std::vector<BilanFinding> collect_bilan_findings(const Project& project, std::span<const CabinetBuild> builds) {
    std::vector<BilanFinding> found;
    const std::vector<std::size_t> ends = run_checks(project, builds, found);

    for (BilanFinding& finding : found) {
        if (finding.rule.empty()) finding.rule = design_group_code;
    }
    if (current_language() != Language::French) add_french_messages(project, builds, found, ends);

    // The first of two findings with one key, or with one element and one
    // message, is kept: two checks may word the same fault under two codes.
    std::unordered_set<std::string> keys;
    std::unordered_set<std::string> placed_messages;
    std::vector<BilanFinding> report;
    report.reserve(found.size());
    for (BilanFinding& finding : found) {
        std::string key = finding_key(finding);
        std::string placed = optional_text(finding.object_id) + "|" + finding.message;
        if (keys.contains(key) || placed_messages.contains(placed)) continue;
        keys.insert(std::move(key));
        placed_messages.insert(std::move(placed));
        report.push_back(std::move(finding));
    }

    std::stable_sort(report.begin(), report.end(),
                     [](const BilanFinding& a, const BilanFinding& b) { return a.level > b.level; });
    return report;
}

std::vector<std::pair<BilanFinding, BilanFix>> build_bilan(const Project& project,
                                                           std::span<const CabinetBuild> builds) {
    std::vector<std::pair<BilanFinding, BilanFix>> correctable;
    for (BilanFinding& finding : collect_bilan_findings(project, builds)) {
        if (!finding.fix) continue;
        const BilanFix fix = *finding.fix;
        correctable.emplace_back(std::move(finding), fix);
    }
    return correctable;
}

}  // namespace vq
