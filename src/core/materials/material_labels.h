#pragma once
// Small text services around materials: the labels of edge-band kinds and of
// material roles, the edge-kind keywords, the folding of a text for loose
// comparison, and the renaming of a material in every slot that names it.

#include <optional>
#include <string>
#include <string_view>

#include "materials/material_roles.h"
#include "model/materials.h"

namespace vq {

// Translated into the current language: "ABS", "PVC", "Mélaminé thermocollant",
// "Placage bois", "Bois massif", "Laser (sans joint)".
std::string_view edge_kind_label(EdgeKind kind);

// "abs", "pvc", "melamine", "veneer", "solid", "laser", as the CSV files write them.
std::string_view edge_kind_keyword(EdgeKind kind);

// One of the six keywords after trimming white space and lower-casing; none
// for anything else, the French labels included.
std::optional<EdgeKind> parse_edge_kind(std::string_view text);

// Translated into the current language.
std::string_view material_role_label(MaterialRole role);

// Where a price comes from, as the French key the windows translate: "prix
// saisi", "prix relevé", "prix estimé".
std::string_view price_source_label(PriceSource source);

// The role's keyword in the assistant's tools: "fronts", "body", "back",
// "drawer_inner", "drawer_bottom", "plinth", "everything".
std::string_view material_role_keyword(MaterialRole role);

// The role of exactly one of those keywords; none for anything else.
std::optional<MaterialRole> parse_material_role(std::string_view keyword);

// The text trimmed, lower-cased, with the common Latin accents removed (ß
// gives s) and every run of spaces, hyphens and underscores made one space;
// other characters (a tab, æ, œ, ø…) are kept. For loose comparisons of names
// and keywords only: materials themselves are found by their exact names.
std::string normalize_for_search(std::string_view text);

// Replaces the slot's text by the new name when it is exactly the old name.
void rename_material_slot(std::string& slot, std::string_view old_name, std::string_view new_name);

}  // namespace vq
