#pragma once
// Small read-only questions on the lists of a project and its libraries, for
// the pickers, messages and replies of the assistant's tools: names, choices,
// keyword look-ups and selections. Nothing they are given is changed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/appliance.h"
#include "model/bilan_finding.h"
#include "model/cabinet.h"
#include "model/free_panel.h"
#include "model/hardware.h"
#include "model/materials.h"
#include "model/plinth.h"

namespace vq {

// The `name` of each record, in their order.
template <class Record>
std::vector<std::string> record_names(std::span<const Record> records) {
    std::vector<std::string> names;
    names.reserve(records.size());
    for (const Record& record : records) names.push_back(record.name);
    return names;
}

// The names of the records, in their order.
std::vector<std::string> hinge_names(std::span<const HingeDef> hinges);
std::vector<std::string> edge_names(std::span<const EdgeMaterial> edges);
std::vector<std::string> panel_material_names(std::span<const PanelMaterial> panels);
// The runners' names as views of their records.
std::vector<std::string_view> runner_names(std::span<const RunnerDef> runners);
// The messages of the findings, in their order.
std::vector<std::string> finding_messages(std::span<const BilanFinding> findings);
// The texts, then the messages of the findings.
std::vector<std::string> texts_then_finding_messages(std::vector<std::string> texts,
                                                     std::span<const BilanFinding> findings);
// The texts of a set in its ascending order.
std::vector<std::string> set_texts_to_list(const std::set<std::string>& texts);

// One drawer system as the drawer settings offer it.
struct DrawerSystemChoice {
    std::string name;
    bool metal_box = false;
    std::optional<double> max_load;  // kg

    bool operator==(const DrawerSystemChoice&) const = default;
};

// The drawer systems in their order, each with its maximum load: its own, or
// for a system without one the load of the built-in systems of that exact
// name ("Coulisse invisible sous tiroir" and "Coffre métal préfabriqué" 30 kg,
// "Coulisse à billes" 45 kg), else none.
std::vector<DrawerSystemChoice> drawer_system_choices(std::span<const DrawerSystemDef> systems);

// Selections that go through a list one match at a time: each call gives a
// copy of the next record after `cursor` that matches and moves the cursor
// past it, or none once the list is exhausted (the cursor then stands at its end).
std::optional<Cabinet> next_selected_cabinet(std::span<const Cabinet> cabinets, std::span<const std::uint32_t> ids,
                                             std::size_t& cursor);
std::optional<EdgeMaterial> next_edge_by_name(std::span<const EdgeMaterial> edges, std::span<const std::string> names,
                                              std::size_t& cursor);

// Whether the requested documents hold the labels document "pdf_labels", spelt exactly so.
bool contains_pdf_labels(std::span<const std::string> documents);
// Whether an integrable dishwasher stands on the floor: its base below
// 300 mm, its top at most 1200 mm, not a built-in model (a plinth runs in
// front of it).
bool any_plinth_dishwasher(std::span<const Appliance> appliances);
// The length of a plinth's segments, each along X or Z: the sum of |x1 − x0| + |z1 − z0|.
double plinth_segments_length(std::span<const PlinthSegment> segments);
// The first cabinet, in project order, whose id is one of `ids`.
const Cabinet* find_cabinet_in_ids(std::span<const Cabinet> cabinets, std::span<const std::uint32_t> ids);

// The assistant's keywords of an appliance's integration ("built_in",
// "semi_integrated", "fully_integrated") and of a sheet material's finish
// ("matt", "satin", "gloss", "textured", "brushed"), compared exactly: the
// first of the candidates whose keyword is the text, or none.
std::optional<Integration> find_integration_by_name(std::span<const Integration> candidates, std::string_view text);
std::optional<Finish> find_finish_by_name(std::span<const Finish> candidates, std::string_view text);

// How far to the right the cabinets and free panels reach: the largest
// position x + width (a sum that is not a number is passed over), and 0 when
// nothing reaches beyond 0.
double rightmost_extent(std::span<const Cabinet> cabinets, std::span<const SimplePanel> panels);

// The level of a finding as its name, "Info", "Warning" or "Error".
std::string_view finding_level_text(BilanLevel level);
// The grain of a part (0 none, 1 along its length, 2 along its width) as
// "None", "Length" or "Width".
std::string_view grain_text(std::uint8_t grain);

}  // namespace vq
