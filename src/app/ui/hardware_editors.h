#pragma once
// The editors of the hardware library page, one per kind of catalogue entry
// or table, and the placement-rule editor that the fittings section of a
// cabinet borrows. Each draws into the current window, writes the record in
// place (the frame's end records the project in the undo history) and
// reports list requests through the caller's slots; none adds or removes an
// entry itself. Rows follow the inspector's arrangement: a grid of label
// and fields, or each label above its fields in a narrow area.

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "app/state/hardware_actions.h"
#include "model/enums_market.h"
#include "model/material_library.h"

namespace vq {

// A catalogue entry's name typed in a text field, which shows it in the
// interface language (`translate_compound`): the text is kept while the field
// is being typed in and given back, as the new name, when the typing ends
// with another name than the entry's, as stored or as shown.
std::optional<std::string> entry_name_field(const char* id, const std::string& name, float width = 260);

// The header of a list entry: its name field, "Dupliquer" and "✖" (which
// set the requests to `index`). The new name, as `entry_name_field`.
std::optional<std::string> entry_header_row(const std::string& name, std::size_t index, ListRequests& requests);
// The same with the name shown translated in bold instead of a field.
void entry_header_label_row(const std::string& name, std::size_t index, ListRequests& requests);

// Draws the rows of a list of `rows` entries, whose fields (and a refusal left
// on one of them) are keyed by their place in it. Once rows come or go
// (removed, duplicated, undone), the places name other entries: the rows
// then take a new key, so that a refusal does not stand on the entry that
// took the place of its own.
void rows_keyed_by_place(const char* id, std::size_t rows, const std::function<void()>& draw);

// A rule's kind in a combo box ("Répartition" on hover), then its fields.
void placement_rule_editor(const char* id, PlacementRule& rule);

// The rows of one entry, inside the grid the page opens for it.
void hinge_editor(HingeDef& hinge, std::size_t index, Currency currency);
void shelf_pin_editor(ShelfPinDef& pin, Currency currency);
void runner_editor(RunnerDef& runner, Currency currency);
void sliding_kit_editor(SlidingDef& kit, Currency currency);
void drawer_system_editor(DrawerSystemDef& system, std::size_t index, std::span<const std::string> runner_names);

// The tables: hinge chart, shelf spans, kitchen thresholds (rows of a grid).
void hinge_chart_editor(HingeChart& chart);
void shelf_span_editor(ShelfSpanTable& spans);
void kitchen_thresholds_grid(SeuilsImplantation& thresholds);

// "Poignées et boutons": the handle settings grid, then the handle models.
void handle_settings_grid(HandleSettings& settings, std::span<const std::string> handle_names);
void handle_rows(std::vector<HandleDef>& handles, Currency currency);

// The price lists: fasteners (with their requests) and accessories.
// Fasteners renamed this frame come back as (index, new name).
std::optional<std::pair<std::size_t, std::string>> fastener_rows(std::vector<FastenerDef>& fasteners,
                                                                 ListRequests& requests, Currency currency);
void accessory_rows(std::vector<AccessoryDef>& accessories, Currency currency);

// The finish labels of the handle models, in the order of `HandleFinish`.
std::string_view handle_finish_label(HandleFinish finish);

}  // namespace vq
