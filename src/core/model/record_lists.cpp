/*
 * Answers small questions about cabinets, hardware, materials, findings and appliances by walking
 * spans that the caller owns. Lists come out in the order of their input, and a search stops at
 * its first match; without a match it gives an empty optional, a null pointer or false. Both
 * keyword tables feed one shared look-up, while the table of loads serves only the drawer choices.
 * Nothing is remembered between calls: the functions that step through a list keep their place in
 * the caller's cursor.
 */
#include "model/record_lists.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vq {

namespace {

// The maximum loads of the built-in drawer systems, by their exact names.
constexpr std::array<std::pair<std::string_view, double>, 3> known_drawer_loads{{
    {"Coulisse invisible sous tiroir", 30},
    {"Coffre métal préfabriqué", 30},
    {"Coulisse à billes", 45},
}};

// Each row ties a keyword to its enumerator, so the order of the rows has no effect.
constexpr std::array<std::pair<Integration, std::string_view>, 3> integration_keywords{{
    {Integration::Encastrable, "built_in"},
    {Integration::SemiIntegrable, "semi_integrated"},
    {Integration::ToutIntegrable, "fully_integrated"},
}};

constexpr std::array<std::pair<Finish, std::string_view>, 5> finish_keywords{{
    {Finish::Matt, "matt"},
    {Finish::Satin, "satin"},
    {Finish::Gloss, "gloss"},
    {Finish::Textured, "textured"},
    {Finish::Brushed, "brushed"},
}};

// Walks the candidates rather than the table, so the caller's list decides what may be returned
// and which comes first. With the candidates Satin and Matt, the text "matt" passes over Satin and
// returns Matt; with Satin alone it gives none, although the keyword is known.
template <class E, std::size_t N>
std::optional<E> find_by_keyword(std::span<const E> candidates, std::string_view text,
                                 const std::array<std::pair<E, std::string_view>, N>& keywords) {
    for (const E candidate : candidates) {
        const auto keyword = std::ranges::find(keywords, candidate, &std::pair<E, std::string_view>::first);
        // The end check must come first: a candidate without a row has no keyword to read and is
        // skipped.
        if (keyword != keywords.end() && keyword->second == text) return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> hinge_names(std::span<const HingeDef> hinges) { return record_names(hinges); }
std::vector<std::string> edge_names(std::span<const EdgeMaterial> edges) { return record_names(edges); }
std::vector<std::string> panel_material_names(std::span<const PanelMaterial> panels) { return record_names(panels); }

// The views point into the runners' names, so the records must outlive the result and stay
// unchanged while it is in use.
std::vector<std::string_view> runner_names(std::span<const RunnerDef> runners) {
    std::vector<std::string_view> names;
    names.reserve(runners.size());
    for (const RunnerDef& runner : runners) names.emplace_back(runner.name);
    return names;
}

std::vector<std::string> finding_messages(std::span<const BilanFinding> findings) {
    return texts_then_finding_messages({}, findings);
}

std::vector<std::string> texts_then_finding_messages(std::vector<std::string> texts,
                                                     std::span<const BilanFinding> findings) {
    texts.reserve(texts.size() + findings.size());
    for (const BilanFinding& finding : findings) texts.push_back(finding.message);
    return texts;
}

std::vector<std::string> set_texts_to_list(const std::set<std::string>& texts) {
    return std::vector<std::string>(texts.begin(), texts.end());
}

std::vector<DrawerSystemChoice> drawer_system_choices(std::span<const DrawerSystemDef> systems) {
    std::vector<DrawerSystemChoice> choices;
    choices.reserve(systems.size());
    for (const DrawerSystemDef& system : systems) {
        // Presence decides, not the value: a stored load of 0 is kept. A "Coulisse à billes"
        // without a load gets 45, one with 60 keeps 60.
        std::optional<double> load = system.max_load;
        if (!load) {
            const auto known = std::ranges::find(known_drawer_loads, std::string_view(system.name),
                                                 &std::pair<std::string_view, double>::first);
            if (known != known_drawer_loads.end()) load = known->second;
        }
        choices.push_back({system.name, system.metal_box, load});
    }
    return choices;
}

// The order is that of `cabinets`, not of `ids`. With cabinets 3, 5, 7, ids {7, 3} and the cursor
// at 0, the calls give 3 (cursor 1), 7 (cursor 3), then none. The lists must stay the same between
// calls, since the cursor is a plain index.
std::optional<Cabinet> next_selected_cabinet(std::span<const Cabinet> cabinets, std::span<const std::uint32_t> ids,
                                             std::size_t& cursor) {
    for (; cursor < cabinets.size(); ++cursor) {
        if (std::ranges::find(ids, cabinets[cursor].id) != ids.end()) return cabinets[cursor++];
    }
    return std::nullopt;
}

// Edges that share a name are each returned, on successive calls; a name repeated in `names`
// returns no edge twice.
std::optional<EdgeMaterial> next_edge_by_name(std::span<const EdgeMaterial> edges, std::span<const std::string> names,
                                              std::size_t& cursor) {
    for (; cursor < edges.size(); ++cursor) {
        if (std::ranges::find(names, edges[cursor].name) != names.end()) return edges[cursor++];
    }
    return std::nullopt;
}

bool contains_pdf_labels(std::span<const std::string> documents) {
    return std::ranges::find(documents, std::string_view("pdf_labels")) != documents.end();
}

// One appliance must meet all the conditions itself. A base at 100 with a height of 820 ends at
// 920 and counts; a base at exactly 300 does not, a top at exactly 1200 does.
bool any_plinth_dishwasher(std::span<const Appliance> appliances) {
    return std::ranges::any_of(appliances, [](const Appliance& appliance) {
        return appliance.kind == ApplianceKind::Dishwasher && appliance.position.y < 300 &&
               appliance.position.y + appliance.height <= 1200 && appliance.integration != Integration::Encastrable;
    });
}

double plinth_segments_length(std::span<const PlinthSegment> segments) {
    double length = 0;
    for (const PlinthSegment& segment : segments) {
        // One difference is zero for a segment along an axis, and the absolute values make its
        // direction irrelevant: x from 600 to 0 adds 600.
        length += std::abs(segment.x1 - segment.x0) + std::abs(segment.z1 - segment.z0);
    }
    return length;
}

// The pointer leads into the caller's cabinets and is valid only as long as they are; null means
// no match.
const Cabinet* find_cabinet_in_ids(std::span<const Cabinet> cabinets, std::span<const std::uint32_t> ids) {
    const auto found = std::ranges::find_if(
        cabinets, [&](const Cabinet& cabinet) { return std::ranges::find(ids, cabinet.id) != ids.end(); });
    return found == cabinets.end() ? nullptr : &*found;
}

std::optional<Integration> find_integration_by_name(std::span<const Integration> candidates, std::string_view text) {
    return find_by_keyword(candidates, text, integration_keywords);
}

std::optional<Finish> find_finish_by_name(std::span<const Finish> candidates, std::string_view text) {
    return find_by_keyword(candidates, text, finish_keywords);
}

// Starting at 0 makes 0 the lower bound: x 1200 with width 600 gives 1800, but x -900 with width
// 600 ends at -300 and changes nothing.
double rightmost_extent(std::span<const Cabinet> cabinets, std::span<const SimplePanel> panels) {
    double extent = 0;
    // A sum that is not a number compares false and leaves the extent as it is.
    const auto reach = [&](double end) {
        if (end > extent) extent = end;
    };
    for (const Cabinet& cabinet : cabinets) reach(cabinet.placement.position.x + cabinet.width);
    for (const SimplePanel& panel : panels) reach(panel.position.x + panel.width);
    return extent;
}

std::string_view finding_level_text(BilanLevel level) {
    switch (level) {
        case BilanLevel::Info:
            return "Info";
        case BilanLevel::Warning:
            return "Warning";
        case BilanLevel::Error:
            return "Error";
    }
    // Reached for a value that none of the cases names.
    return "Warning";
}

// Any value other than 1 and 2 reads as "None", not just 0.
std::string_view grain_text(std::uint8_t grain) {
    switch (grain) {
        case 1:
            return "Length";
        case 2:
            return "Width";
        default:
            return "None";
    }
}

}  // namespace vq
